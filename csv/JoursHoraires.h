#pragma once

#include <QString>
#include <QStringList>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

#include "csv/DatesCsv.h"
#include "csv/ImportCsv.h"

class LecteurCsv;

// Files of hourly readings turned into days, as the national service makes
// its days of them. A value labelled HH covers the hour that ends at HH UTC.
// The rain of day J is the sum of the hours labelled 07 on J to 06 on J+1,
// written only when all 24 are there; its minimum the lowest of the hours 19 on
// J-1 to 18 on J, its maximum the highest of the hours 07 on J to 06 on J+1
// (each hour's own minimum or maximum, else its temperature), written when 20
// of their 24 hours are there. Pressure and wind are those of two hours of
// the day, 06 and 15 UTC unless chosen otherwise.

// Fields of the file (-1: none) that hourly reading takes.
struct ColonnesHoraires {
  int date = -1, heure = -1;
  int station = -1, id = -1, latitude = -1, longitude = -1;
  int pluie = -1, temperature = -1, mini = -1, maxi = -1, pression = -1, vent = -1, direction = -1;
  double kmhVent = 1.0;     // km/h in one unit of the wind column
  bool fahrenheit = false;  // temperatures in °F
  bool pouces = false;      // rain in inches
  QStringList noms;         // the header's names
};

struct ReglesHoraires {
  ReglesDates dates;
  QString fuseau;                     // the time zone of the file's hours; empty: UTC
  int heureMatin = 6, heureApm = 15;  // UTC
  QString station;                    // name or identifier; empty: the file must hold one station
  int anneeSeule = 0;                 // 0: every year
};

constexpr int kHeureMatinDefaut = 6, kHeureApmDefaut = 15;

// One hour as a line of the file gives it, in the record's units; NaN when
// the line leaves it out.
struct HeureLue {
  qint64 heure = 0;  // Julian day × 24 + hour of the label, UTC
  int ligne = 0;
  static constexpr float kAbsente = std::numeric_limits<float>::quiet_NaN();
  float pluie = kAbsente, temperature = kAbsente, mini = kAbsente, maxi = kAbsente,
        pression = kAbsente, vent = kAbsente, direction = kAbsente;  // vent in km/h
};

// The days the hours give: one for each day an hour is labelled in. Figures
// the hours cannot give by the rules above are counted in `manquantes`.
std::vector<JourLu> JoursDesHeures(const std::vector<HeureLue>& heures,
                                   const ColonnesHoraires& colonnes, int heureMatin, int heureApm);

// Reads the records after the header as hours, then makes days of them.
LectureJours LitJoursHoraires(LecteurCsv& lecteur, const ColonnesHoraires& colonnes,
                              const ReglesHoraires& regles);

// "--heures 6,15": the morning's and the afternoon's hour, UTC; none when the
// text is not two hours from 0 to 23, the morning's first.
std::optional<std::pair<int, int>> HeuresDeTexte(const QString& texte);
