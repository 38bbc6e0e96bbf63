#pragma once

#include <QLocale>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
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

// Days of a period without a reading of a quantity ("-" or a text that is not a
// number); for the pressure, days with neither pressure.
struct ManquantsBilan {
  int Tn = 0, Tx = 0, Rr = 0, Neige = 0, P = 0;
  bool operator==(const ManquantsBilan&) const = default;
};

// What a mean rests on: days of the period without its reading and the longest
// run of them (for Tm, days lacking Tn or Tx; for the pressure, both pressures).
struct AbsencesMoyenne {
  int Jours = 0;
  int SuiteMax = 0;
};

// Departures of a month, a season or a year from the normals of all the years
// compared; empty where the figure is empty or incomplete.
struct EcartsMois {
  std::optional<double> TnMoy, TxMoy, TmMoy, RrTotal;
  std::optional<double> JoursOrage, JoursNeigeTombee, JoursBrouillard, JoursVerglas, JoursSoleil,
      JoursCouvert;
};

// The weather seen, counted from the morning and afternoon pictograms.
constexpr int kNbTempsVus = 6;

// A month's mean is left out from this many missing days, or this long a run.
constexpr int kManquantsMax = 11;
constexpr int kSuiteManquanteMax = 5;
// A ten-day period's mean is left out from this many missing days.
constexpr int kManquantsDecadeMax = 4;

// The figures of a month or of the whole year. Means and totals are rounded to
// one decimal; a figure that rests on no reading is empty. Days after today
// are outside the period.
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
  // Days of thunder, falling snow, fog, glaze (either half's pictogram in the
  // group), of sun and overcast (both halves), over the days each is determined on.
  std::optional<int> JoursOrage, JoursNeigeTombee, JoursBrouillard, JoursVerglas, JoursSoleil,
      JoursCouvert;
  // Days each of them could not be told on, in the order of `GroupesTempsVus()`.
  std::array<AbsencesMoyenne, kNbTempsVus> Indetermines{};

  // Sums over the days having Tn and Tx of max(0, 18 - Tm) and max(0, Tm - 18).
  std::optional<double> DjuChauffage, DjuClimatisation;
  // A month whose rain is at most twice its mean temperature; empty for the year.
  std::optional<bool> MoisSec;
  // The year's or a season's dry months among its determined ones, and how many
  // of its months could not be told.
  std::optional<int> MoisSecs, MoisIndetermines;
  ManquantsBilan Manquants;
  AbsencesMoyenne AbsencesTn, AbsencesTx, AbsencesTm, AbsencesP;
  // Totals and counts whose quantity misses a day, by their JSON names.
  QStringList Incomplets;
  // Given by a comparison of several years, for each month.
  std::optional<EcartsMois> Ecarts;

  // Unrounded figures, on which normals and departures rest.
  std::optional<double> TnMoyBrute, TxMoyBrute, TmMoyBrute, RrTotalBrut, DjuChauffageBrut;

  // A month's ten-day periods: 1-10, 11-20, 21 to the end.
  std::vector<BilanPeriode> Decades;
};

// Names of the figures that `Incomplets` may hold.
namespace Figures {
inline const QString RrTotal = QStringLiteral("rr_total");
inline const QString JoursRr1 = QStringLiteral("jours_rr_1");
inline const QString JoursRr5 = QStringLiteral("jours_rr_5");
inline const QString JoursRr10 = QStringLiteral("jours_rr_10");
inline const QString JoursGel = QStringLiteral("jours_gel");
inline const QString NuitsTropicales = QStringLiteral("nuits_tropicales");
inline const QString JoursSansDegel = QStringLiteral("jours_sans_degel");
inline const QString JoursChaleur = QStringLiteral("jours_chaleur");
inline const QString JoursForteChaleur = QStringLiteral("jours_forte_chaleur");
inline const QString JoursNeige = QStringLiteral("jours_neige");
inline const QString DjuChauffage = QStringLiteral("dju_chauffage");
inline const QString DjuClimatisation = QStringLiteral("dju_climatisation");
inline const QString JoursOrage = QStringLiteral("jours_orage");
inline const QString JoursNeigeTombee = QStringLiteral("jours_neige_tombee");
inline const QString JoursBrouillard = QStringLiteral("jours_brouillard");
inline const QString JoursVerglas = QStringLiteral("jours_verglas");
inline const QString JoursSoleil = QStringLiteral("jours_soleil");
inline const QString JoursCouvert = QStringLiteral("jours_couvert");
}  // namespace Figures

// A reading that is neither "-" nor a number: left out of every figure.
struct Illisible {
  DateBilan Date;
  QString Champ;  // name of the TJour field
  QString Texte;
  bool operator==(const Illisible&) const = default;
};

// Meteorological seasons: winter (December of the year before, January,
// February), spring, summer, autumn.
constexpr int kNbSaisons = 4;
QString NomSaison(int saison);  // "hiver", "printemps", "été", "automne"

struct BilanAnnee {
  int Annee = 0;
  QString Lieu;
  std::array<BilanPeriode, 12> Mois;
  BilanPeriode AnneeEntiere;
  // Means of the three monthly means, sums of their totals and counts; empty
  // where a month's figure is (the winter without the December before).
  std::array<BilanPeriode, kNbSaisons> Saisons;
  std::vector<Illisible> Illisibles;  // in date order, fields in TJour order
};

// The summary of one record. Readings are read with either decimal separator;
// days past the end of a month, or after `AujourdHui()`, are never counted.
// Its seasons are reckoned without the December before: see `CalculeSaisons`.
BilanAnnee CalculeBilan(const TReleve& releve);

// The seasons of `bilan`, the winter taking its December from `precedente`,
// the summary of the year before (none: the winter's figures are empty).
void CalculeSaisons(BilanAnnee& bilan, const BilanAnnee* precedente);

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
  // The month with most days of each weather seen, in the order of `GroupesTempsVus()`.
  std::array<std::optional<ExtremeMois>, kNbTempsVus> TempsVusMax;
};

// How many years a month's normals rest on, figure by figure.
struct AnneesNormale {
  int TnMoy = 0, TxMoy = 0, TmMoy = 0, RrTotal = 0, JoursGel = 0, JoursRr1 = 0, DjuChauffage = 0;
  int JoursOrage = 0, JoursNeigeTombee = 0, JoursBrouillard = 0, JoursVerglas = 0, JoursSoleil = 0,
      JoursCouvert = 0;
};

// Mean of the unrounded monthly figures over the years where the figure is
// neither empty nor incomplete; empty unless 80 % of the years have it.
struct NormaleMois {
  std::optional<double> TnMoy, TxMoy, TmMoy, RrTotal, JoursGel, JoursRr1, DjuChauffage;
  AnneesNormale NbAnnees;
  // The same unrounded: the year's normals and the departures rest on them.
  std::optional<double> TnMoyBrute, TxMoyBrute, TmMoyBrute, RrTotalBrut, JoursGelBrut,
      JoursRr1Brut, DjuChauffageBrut;
  std::optional<double> JoursOrage, JoursNeigeTombee, JoursBrouillard, JoursVerglas, JoursSoleil,
      JoursCouvert;
  std::optional<double> JoursOrageBrut, JoursNeigeTombeeBrut, JoursBrouillardBrut, JoursVerglasBrut,
      JoursSoleilBrut, JoursCouvertBrut;
};

// A group of pictograms counted as weather seen, and where its figures go.
struct GroupeTempsVu {
  const QString* Cle;  // its JSON name, among the incomplete figures too
  const char* Titre;   // "Jours d'orage"
  uint32_t Codes;      // bit n set: pictogram code n is in the group
  bool DeuxMoities;    // both halves in the group; otherwise either half
  std::optional<int> BilanPeriode::*Jours;
  std::optional<double> NormaleMois::*Normale;
  std::optional<double> NormaleMois::*NormaleBrute;
  int AnneesNormale::*Annees;
  std::optional<double> EcartsMois::*Ecart;
  const char* Record;  // heading of the month with most such days
};
const std::array<GroupeTempsVu, kNbTempsVus>& GroupesTempsVus();

// Whether a day counts for a group from its two pictogram codes: empty when
// the codes present cannot tell (a code outside 0..22 is no pictogram).
std::optional<bool> JourVu(const GroupeTempsVu& groupe, int32_t tempsMat, int32_t tempsApm);

// The year from the monthly normals: means of the twelve for temperatures, sums
// for rain, days and degree-days, taken on the unrounded normals and rounded
// once; empty unless all twelve are known.
NormaleMois NormaleAnnee(const std::array<NormaleMois, 12>& normales);

// Departures of a month, a season or a year from its normals: its unrounded
// figure less the unrounded normal, empty where either is empty or the figure
// is incomplete.
EcartsMois Ecarts(const BilanPeriode& periode, const NormaleMois& normale);

// Two place names are one place: case and surrounding blanks aside.
bool MemeLieu(const QString& a, const QString& b);

// Share of the years given a normal needs: 4 out of 5.
bool AssezDAnnees(int avecFigure, int annees);

struct ComparaisonAnnees {
  QString Lieu;
  std::vector<BilanAnnee> Annees;  // by year
  RecordsBilan Records;            // the first year, then the first day, wins a tie
  std::array<NormaleMois, 12> Normales;
  std::array<NormaleMois, kNbSaisons> NormalesSaisons;  // from the seasons' own figures
};

// Records and normals of the summaries of one place, taken in any order; with
// several years, each month also gets its departures from the normals.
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

// Reads the record files at `chemins` (named in messages by `noms`) and keeps
// those that can be compared, in their order; `refus` gets why the others not.
// A control keying (".controle.met") is never one of the years.
std::vector<ReleveNomme> ChargeComparables(const QStringList& chemins, const QStringList& noms,
                                           std::vector<RefusComparaison>& refus);

// Reads the record files at `chemins`, named in messages by `noms` (same order),
// and compares those that can be: a refused file is told with its French
// message, the others are still compared.
ResultatComparaison CompareFichiers(const QStringList& chemins, const QStringList& noms);

// A reading as the summary takes it: the decimal typed, with either separator;
// empty for "-" and for a text that is not a number.
std::optional<double> NombreLu(const QString& texte);

// One decimal, half away from zero, after clearing the binary noise of sums
// of decimal readings (0,1 + 0,2 gives 0,3); never -0.
double ArrondiDixieme(double valeur);

// Display of a figure: one decimal with the locale's separator, "-" for an
// empty figure; an extreme followed by its day, "-3,3 (12/01)" or with the year
// "-3,3 (12/01/2024)"; a month's record "182,4 (juillet 2021)".
QString TexteValeur(const std::optional<double>& valeur, const QLocale& locale = QLocale());
QString TexteNombre(const std::optional<int>& valeur);
QString TexteExtremeJour(const std::optional<ExtremeBilan>& extreme, bool avecAnnee = false,
                         const QLocale& locale = QLocale());
QString TexteExtremeMois(const std::optional<ExtremeMois>& extreme,
                         const QLocale& locale = QLocale());
