#pragma once

#include <QLocale>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <vector>

#include "records/Releve.h"

// Climatological summary of yearly records: for each month and for the whole
// year, means, extremes with their dates and day counts; over several years of
// one place, the records and the monthly normals. Tn is the morning reading
// (TprMat), Tx the afternoon reading (TprApm). Pure functions of the records.

// A day of a record, kept apart from QDate, which knows no year 0.
struct DateBilan {
  int Annee = 0;
  int Mois = 1;
  int Jour = 1;
  QString Texte() const;        // "2024-02-29"
  QString TexteCourt() const;   // "29/02"
  QString TexteMois() const;    // "2024-02"
  bool operator==(const DateBilan&) const = default;
};

// An extreme and the first day that reached it.
struct ExtremeBilan {
  double Valeur = 0;
  DateBilan Date;
  bool operator==(const ExtremeBilan&) const = default;
};

// The figures of a month or of the whole year. Means and totals are rounded to
// one decimal; a figure that rests on no reading is empty.
struct BilanPeriode {
  int Jours = 0;  // days in the period
  int JoursTn = 0, JoursTx = 0, JoursRr = 0;  // days with that reading
  std::optional<double> TnMoy, TxMoy, TmMoy;  // TmMoy: (Tn + Tx) / 2 over days having both
  std::optional<ExtremeBilan> TnMin, TnMax, TxMin, TxMax, RrMax, NeigeMax;
  std::optional<double> RrTotal;
  std::optional<int> JoursRr1, JoursRr5, JoursRr10;  // RR >= 1, 5, 10 mm
  std::optional<int> JoursGel;                       // Tn <= 0
  std::optional<int> JoursSansDegel;                 // Tx <= 0
  std::optional<int> JoursChaleur;                   // Tx >= 25
  std::optional<int> JoursForteChaleur;              // Tx >= 30
  std::optional<int> NuitsTropicales;                // Tn >= 20
  std::optional<int> JoursNeige;                     // snow depth >= 1 cm
  std::optional<double> PMoy;                        // all morning and afternoon pressures
};

// A reading that is neither "-" nor a number: left out of every figure.
struct Illisible {
  DateBilan Date;
  QString Champ;  // name of the TJour field
  QString Texte;
  bool operator==(const Illisible&) const = default;
};

struct BilanAnnee {
  int Annee = 0;
  QString Lieu;
  std::array<BilanPeriode, 12> Mois;
  BilanPeriode AnneeEntiere;
  std::vector<Illisible> Illisibles;  // in date order, fields in TJour order
};

// The summary of one record. Readings are read with either decimal separator;
// days past the end of a month are never counted.
BilanAnnee CalculeBilan(const TReleve& releve);

// A month's figure that is a record over all years.
struct ExtremeMois {
  double Valeur = 0;
  int Annee = 0;
  int Mois = 1;
  QString Texte() const;  // "2024-07"
  bool operator==(const ExtremeMois&) const = default;
};

struct RecordsBilan {
  std::optional<ExtremeBilan> TnMin, TnMax, TxMin, TxMax, RrMax, NeigeMax;
  std::optional<ExtremeMois> RrMoisMax, TmMoisMax, TmMoisMin;
};

// Mean over the years that have the figure, for one month.
struct NormaleMois {
  std::optional<double> TnMoy, TxMoy, TmMoy, RrTotal, JoursGel, JoursRr1;
};

struct ComparaisonAnnees {
  QString Lieu;
  std::vector<BilanAnnee> Annees;  // by year
  RecordsBilan Records;            // the first year, then the first day, wins a tie
  std::array<NormaleMois, 12> Normales;
};

// Records and normals of the summaries of one place, taken in any order.
ComparaisonAnnees CompareAnnees(std::vector<BilanAnnee> annees);

// A record file to compare, named as the user knows it (a path or a file name).
struct ReleveNomme {
  QString Nom;
  TReleve Releve;
};

// Why a record is left out of a comparison: a second record of a year, or a
// place other than the first record's (case and surrounding blanks aside).
struct RefusComparaison {
  QString Nom;
  QString Message;
};

// Leaves in `releves` the records that can be compared, in their order, and
// tells why the others were left out.
std::vector<RefusComparaison> RetientComparables(std::vector<ReleveNomme>& releves);

struct ResultatComparaison {
  ComparaisonAnnees Comparaison;
  std::vector<RefusComparaison> Refus;  // refused files first, then left-out records
};

// Reads the record files at `chemins`, named in messages by `noms` (same order),
// and compares those that can be: a refused file is told with its French
// message, the others are still compared.
ResultatComparaison CompareFichiers(const QStringList& chemins, const QStringList& noms);

// Display of a figure: one decimal with the locale's separator, "-" for an
// empty figure; an extreme followed by its day, "-3,3 (12/01)" or with the year
// "-3,3 (12/01/2024)"; a month's record "182,4 (juillet 2021)".
QString TexteValeur(const std::optional<double>& valeur, const QLocale& locale = QLocale());
QString TexteNombre(const std::optional<int>& valeur);
QString TexteExtremeJour(const std::optional<ExtremeBilan>& extreme, bool avecAnnee = false,
                         const QLocale& locale = QLocale());
QString TexteExtremeMois(const std::optional<ExtremeMois>& extreme,
                         const QLocale& locale = QLocale());
