#pragma once

#include <QLocale>
#include <QString>
#include <array>
#include <optional>
#include <span>
#include <vector>

#include "records/Conversions.h"
#include "records/Releve.h"
#include "records/Vocabulaire.h"

// Statistics of the yearly record over a period of its year. Every operation
// reads the record only, keeps nothing between calls and hands out finished
// display texts.

// The period of a statistic; it carries no year: every day lies in the record's year.
struct TPeriodeStats {
  enum Genre { MoisComplet, DatesPerso };
  Genre Type = MoisComplet;
  int Mois = 1;                  // MoisComplet: 1..12
  int JourDeb = 1, MoisDeb = 1;  // DatesPerso: first day, both ends included
  int JourFin = 1, MoisFin = 1;

  static TPeriodeStats MoisEntier(int mois);
  static TPeriodeStats Dates(int jourDeb, int moisDeb, int jourFin, int moisFin);
};

struct JourStats {
  int Mois = 1;
  int Jour = 1;
  bool operator==(const JourStats&) const = default;
};

// The days of a period in calendar order, and its first day, which the minima
// and maxima read even when the walk is empty (a span reversed within a month).
struct TParcours {
  JourStats Premier;
  std::vector<JourStats> Jours;
  // The days of the walk after the first one.
  std::span<const JourStats> Suivants() const;
};

TParcours ParcoursPeriode(const TPeriodeStats& periode, const TJoursParMois& joursParMois);

// The general number format: `chiffres` significant digits, a half rounded away
// from zero, fixed notation unless the value needs more digits before the
// separator or is below 0.0001, then "1,23E3". The decimal separator is the locale's.
QString FormatGeneral(double valeur, int chiffres, const QLocale& locale = QLocale());

// The refusal of a span whose last day comes before its first day.
inline const QString kIntervalleInvalide =
    QStringLiteral("L'intervalle de temps séléctionné est invalide. Veuillez en entrer un autre.");

// One figure of the statistics tab.
struct ChiffreStats {
  bool Calcule = false;          // false: its group was not computed, or stopped before it
  std::optional<double> Valeur;  // the number shown; absent when the tab shows "-"
  QString Texte;                 // as the tab shows it, in the locale's format
};

// Minimum, maximum and mean of one quantity over the period.
struct ExtremesStats {
  ChiffreStats Minimum;
  ChiffreStats Maximum;
  ChiffreStats Moyenne;
};

// Every figure of the statistics tab.
struct ChiffresStats {
  ExtremesStats TemperatureMat;   // °C, morning readings
  ExtremesStats TemperatureApm;   // °C, afternoon readings
  ExtremesStats TemperatureJour;  // °C, mean of the two, on days having both
  ChiffreStats TotalPrecipitations;  // mm
  ChiffreStats JoursAvecPrecipitations;
  ChiffreStats JoursSansPrecipitations;
  ExtremesStats Neige;     // cm
  ExtremesStats Pression;  // hPa, both readings of each day
  std::array<ChiffreStats, kNbDirVent> Vents;     // days, by direction code (CodeDirVent)
  std::array<ChiffreStats, kNbCodesTemps> Temps;  // days, by weather code
};

// One group of figures, written into `chiffres` in their fixed order; a reading
// that cannot be converted stops the group there and is returned, the figures
// written before it stand and the others stay not computed.
using OperationStats = std::optional<ErreurConversion> (*)(const TReleve& releve,
                                                           const TPeriodeStats& periode,
                                                           ChiffresStats& chiffres,
                                                           const QLocale& locale);

// TemperatureMat, TemperatureApm, TemperatureJour
std::optional<ErreurConversion> StatsTemperatures(const TReleve& releve,
                                                  const TPeriodeStats& periode,
                                                  ChiffresStats& chiffres,
                                                  const QLocale& locale = QLocale());
// TotalPrecipitations, JoursAvecPrecipitations, JoursSansPrecipitations
std::optional<ErreurConversion> StatsPrecipitations(const TReleve& releve,
                                                    const TPeriodeStats& periode,
                                                    ChiffresStats& chiffres,
                                                    const QLocale& locale = QLocale());
// Neige
std::optional<ErreurConversion> StatsNeige(const TReleve& releve, const TPeriodeStats& periode,
                                           ChiffresStats& chiffres,
                                           const QLocale& locale = QLocale());
// Pression
std::optional<ErreurConversion> StatsPression(const TReleve& releve, const TPeriodeStats& periode,
                                              ChiffresStats& chiffres,
                                              const QLocale& locale = QLocale());
// Vents
std::optional<ErreurConversion> StatsVents(const TReleve& releve, const TPeriodeStats& periode,
                                           ChiffresStats& chiffres,
                                           const QLocale& locale = QLocale());
// Temps
std::optional<ErreurConversion> StatsTemps(const TReleve& releve, const TPeriodeStats& periode,
                                           ChiffresStats& chiffres,
                                           const QLocale& locale = QLocale());

// The six groups in the order the statistics tab computes them.
inline constexpr OperationStats kOperationsStats[] = {
    StatsTemperatures, StatsPrecipitations, StatsNeige, StatsPression, StatsVents, StatsTemps};

// The figures of the groups computed, with the error that stopped them, if any.
struct ResultatStats {
  ChiffresStats Chiffres;
  std::optional<ErreurConversion> Erreur;
};
// Runs the operations in order and stops at the first error.
ResultatStats CalculeStats(std::span<const OperationStats> operations, const TReleve& releve,
                           const TPeriodeStats& periode, const QLocale& locale = QLocale());
// The six groups.
ResultatStats CalculeStats(const TReleve& releve, const TPeriodeStats& periode,
                           const QLocale& locale = QLocale());

// Each figure under its name in the output of meteo-cli ("ValMinMat", "LabelTotalPrec2",
// "pressmoy", "LabelNE", "nbj12"...), in the tab's order.
std::vector<std::pair<QString, const ChiffreStats*>> ChiffresNommes(const ChiffresStats& chiffres);
