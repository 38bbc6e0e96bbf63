#pragma once

#include <QLocale>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <vector>

#include "bilan/Bilan.h"

// The tables of the summary as plain values, shared by the screen, the paper
// and the workbook: texts as shown, numbers as numbers, temperature colours.

struct CaseBilan {
  CaseBilan() = default;
  CaseBilan(QString texte, std::optional<double> nombre = {}, QString date = {},
            std::optional<uint32_t> couleur = {})
      : Texte(std::move(texte)), Nombre(nombre), Date(std::move(date)), Couleur(couleur) {}

  QString Texte;                   // as shown: "-3,3 (12/01)", "-" when empty
  std::optional<double> Nombre;    // the figure itself
  QString Date;                    // day of an extreme, "2024-01-12"; empty otherwise
  std::optional<uint32_t> Couleur; // 0xRRGGBB band of a temperature, or of a departure
  bool Italique = false;           // a total or count some days are missing from
  QString Infobulle;               // why a figure is missing or incomplete
};

struct ColonneTable {
  QString Titre;        // "Tn mini (°C)"
  bool Extreme = false; // cells carry a date
};

struct TableBilan {
  QString Titre;
  QString Feuille;  // short name of its worksheet: "Bilan 2026", "Records"
  std::vector<ColonneTable> Colonnes;
  QStringList Lignes;                         // row headings
  std::vector<std::vector<CaseBilan>> Cases;  // [ligne][colonne]
};

// The twelve months, the whole year and its seasons of one record; with the
// normals of the place, a "Normale" row after the year and, when the months
// have them, the departures. `decades` puts each month's ten-day periods
// below it.
TableBilan TableMois(const BilanAnnee& bilan, const QLocale& locale = QLocale());
TableBilan TableMois(const BilanAnnee& bilan, const std::array<NormaleMois, 12>* normales,
                     const QLocale& locale = QLocale(), bool decades = false);
// One line per year, its whole-year figures.
TableBilan TableAnnees(const ComparaisonAnnees& c, const QLocale& locale = QLocale());
// The records over all years: a value and its day or month.
TableBilan TableRecords(const ComparaisonAnnees& c, const QLocale& locale = QLocale());
// The normals of each month; `avecAnnees` adds, for the workbook, how many
// years each one rests on.
TableBilan TableNormales(const ComparaisonAnnees& c, const QLocale& locale = QLocale(),
                         bool avecAnnees = false);

// What the abbreviations of the headings mean, printed under the title.
inline const QString kLegendeBilan = QStringLiteral(
    "Tn : température du matin, Tx : de l'après-midi, Tm : moyenne de Tn et Tx ; (j) : jours");

// Colours of departures: warmer, colder, wetter, drier.
constexpr uint32_t kPlusChaud = 0xC00000, kPlusFroid = 0x0040C0, kPlusHumide = 0x007060,
                   kPlusSec = 0xA05000;

// "Bilan climatologique de Rennes en 2026"
QString TitreBilan(const QString& lieu, int annee);

// The monthly quantities the comparison chart can show.
enum class GrandeurCourbe { TnMoy, TxMoy, TmMoy, RrTotal };
QString NomGrandeur(GrandeurCourbe g);  // "Tn moyenne (°C)"
std::optional<double> ValeurMois(const BilanPeriode& mois, GrandeurCourbe g);
std::optional<double> ValeurNormale(const NormaleMois& normale, GrandeurCourbe g);
