#pragma once

#include <QString>
#include <optional>
#include <utility>
#include <vector>

#include "records/Calendrier.h"
#include "records/Releve.h"
#include "records/Vocabulaire.h"

// Checks of the measured values of a record: what looks like a typing slip.
// They only report; nothing is refused or changed. The same rules serve the
// value fields of the daily-entry tab, the check window and meteo-cli.

// The six measured values, in the order of TJour.
enum class ChampMesure { TprMat, TprApm, PressMat, PressApm, Precipitations, HautNeige };
inline constexpr ChampMesure kChampsMesures[] = {
    ChampMesure::TprMat,   ChampMesure::TprApm,         ChampMesure::PressMat,
    ChampMesure::PressApm, ChampMesure::Precipitations, ChampMesure::HautNeige};

// Why a value is suspicious, from the most to the least basic: a field gets
// only the first that applies.
enum class Motif {
  Illisible,    // neither "-" nor a number
  HorsLimites,  // outside the plausible range of its kind
  MinSupMax,    // the day's minimum above its maximum (both fields)
  Saut,         // a temperature more than 20 °C away from the same reading the day before
};

struct Anomalie {
  JourMois jour;
  ChampMesure champ = ChampMesure::TprMat;
  QString texte;  // the value as stored
  Motif motif = Motif::Illisible;
  QString explication;  // French sentence for the user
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
QString CodeMotif(Motif motif);           // "illisible", "hors_limites", "min_sup_max", "saut"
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

// Every suspicious value of the days of the record's year, in date order, then
// in the order of the fields.
std::vector<Anomalie> VerifieReleve(const TReleve& releve);
