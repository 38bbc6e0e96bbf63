#pragma once

#include <QString>
#include <optional>
#include <utility>
#include <vector>

#include "records/Calendrier.h"
#include "records/Releve.h"
#include "records/Vocabulaire.h"

// Checks of the measured values of a record: what looks like a typing slip, and
// what betrays the habits of a notebook kept by hand (rounding, copied values,
// readings put on the wrong day or gathered after a weekend). They only report;
// nothing is refused or changed. The value checks serve the fields of the
// daily-entry tab too; every check serves the check window and meteo-cli.

// The six measured values, in the order of TJour.
enum class ChampMesure { TprMat, TprApm, PressMat, PressApm, Precipitations, HautNeige };
inline constexpr ChampMesure kChampsMesures[] = {
    ChampMesure::TprMat,   ChampMesure::TprApm,         ChampMesure::PressMat,
    ChampMesure::PressApm, ChampMesure::Precipitations, ChampMesure::HautNeige};

// Why something is suspicious. The value checks come first, from the most to
// the least basic: a field gets only the first that applies. The notebook checks
// follow; they compare days with each other and only use plausible values.
enum class Motif {
  Illisible,         // neither "-" nor a number
  HorsLimites,       // outside the plausible range of its kind
  MinSupMax,         // the day's minimum above its maximum (both fields)
  Saut,              // a temperature more than 20 °C away from the same reading the day before
  PluieSansMesure,   // a rain pictogram morning and afternoon, 0 mm
  SoleilEtPluie,     // "Soleil" morning and afternoon, 5 mm or more
  ValeurRepetee,     // the same minimum or maximum 5 days running or more
  Arrondi,           // a month whose readings end in ,0 or ,5 far too often
  DecalageJour,      // a maximum more than 5 °C below the next day's minimum
  PluieJourSemaine,  // one weekday holding more than 35 % of the year's rain
};

// What a finding covers: its day, a run of days, a month or the year.
enum class Etendue { Jour, Suite, Mois, Annee };

struct Anomalie {
  JourMois jour;  // the day of the value, or the first day concerned
  ChampMesure champ = ChampMesure::TprMat;
  QString texte;  // the value as stored; a share ("65 %") for a month or the year
  Motif motif = Motif::Illisible;
  QString explication;  // French sentence for the user
  Etendue etendue = Etendue::Jour;
  JourMois fin;  // the last day of a run; the same as `jour` otherwise
};

// Plausible range of a field, both ends included.
struct Limites {
  double min;
  double max;
  const char* unite;
};
Limites LimitesChamp(ChampMesure champ);

QString NomChamp(ChampMesure champ);      // the TJour field name, "TprMat"
QString LibelleChamp(ChampMesure champ);  // "Minimale", "Pression du matin"...
// The reason as meteo-cli has always printed it for the value checks
// ("illisible", "hors_limites", "min_sup_max", "saut"); the rule for the others.
QString CodeMotif(Motif motif);
// The rule's name: "valeur_illisible", "hors_limites", "minimale_sup_maximale",
// "ecart_veille", "pluie_sans_mesure", "soleil_et_pluie", "valeur_repetee",
// "arrondi", "decalage_jour", "pluie_jour_semaine".
QString CodeRegle(Motif motif);
// The line shown for a finding: the rule's name, then its sentence.
QString MessageAnomalie(const Anomalie& anomalie);
const TexteCourt<6>& ValeurMesure(const TJour& jour, ChampMesure champ);
TexteCourt<6>& ValeurMesure(TJour& jour, ChampMesure champ);
// The measured value that a TJour member holds; nothing for the comment.
std::optional<ChampMesure> ChampMesureDe(TexteCourt<6> TJour::*lecture);

// The checks of a value by itself: readable, within its limits. The reason
// and its French sentence; nothing when the value looks right or is "-".
std::optional<std::pair<Motif, QString>> VerifieValeur(ChampMesure champ, const QString& texte);

// The check of one field of one day; nothing when the value looks right. The
// comparisons (minimum against maximum, day before) only use values that are
// themselves readable and plausible, so one slip is not reported three times.
std::optional<Anomalie> VerifieChamp(const TReleve& releve, JourMois jour, ChampMesure champ);

// Every finding of the record's year, in the order of the days shown (the first
// day concerned for a run, a month or the year); on one day the value checks
// come first, in the order of the fields, then the notebook checks.
std::vector<Anomalie> VerifieReleve(const TReleve& releve);
