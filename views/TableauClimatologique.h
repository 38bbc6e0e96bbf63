#pragma once

#include <QLocale>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <vector>

#include "bilan/Bilan.h"
#include "bilan/TableauBilan.h"
#include "records/Releve.h"

// The monthly table an observer prints and sends: a line per day, the three
// ten-day periods and the month in the same columns, then the month's figures
// beside their normals and departures. Texts as printed; the pictures of the
// day are left to the page, as codes.

// Columns of the day lines, left to right, before the pictures and the comment.
enum ColonneJour {
  CjTn,
  CjTx,
  CjTm,
  CjAmplitude,
  CjPluie,
  CjNeige,
  CjVentMat,
  CjVentApm,
  kNbColonnesJour
};

struct LigneClimatologique {
  QString Libelle;  // "1".."31", "1–10", "Mois"
  std::array<CaseBilan, kNbColonnesJour> Cases;
  int32_t TempsMat = Absent::Temps, TempsApm = Absent::Temps;
  QString Commentaire;
};

// A figure of the month, its normal and its departure ("" where the place has none).
struct FigureClimatologique {
  QString Nom;
  CaseBilan Valeur, Normale, Ecart;
};

struct TableauClimatologique {
  QString Titre;         // "Tableau climatologique mensuel"
  QString SousTitre;     // "Rennes, mars 2026 (48° N, 2° O)"
  QStringList Colonnes;  // headings of the day lines, then « Temps » and « Commentaire »
  std::vector<LigneClimatologique> Jours;
  std::vector<LigneClimatologique> Periodes;  // the ten-day periods, then the month
  std::vector<FigureClimatologique> Mesures;  // means, extremes, totals
  std::vector<FigureClimatologique> Comptes;  // counts of days and the weather seen
  bool AvecNormales = false;
  QStringList Notes;  // what the figures mean, under the table
};

// The year's summary and, when other years of the place are given, the normals
// of all of them (the year's months then carry their departures).
struct ClimatAnnee {
  BilanAnnee Bilan;
  std::optional<std::array<NormaleMois, 12>> Normales;
  int PremiereAnnee = 0, DerniereAnnee = 0, NbAnnees = 0;  // the years the normals rest on
};
ClimatAnnee CalculeClimat(const TReleve& releve, const std::vector<BilanAnnee>& autresAnnees);

TableauClimatologique TableClimatologique(const TReleve& releve, int mois,
                                          const ClimatAnnee& climat,
                                          const QLocale& locale = QLocale());

// "Tableau climatologique de Rennes en mars 2026"
QString TitreTableauClimatologique(const TReleve& releve, int mois);
