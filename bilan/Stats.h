#pragma once

#include <QLocale>
#include <QString>
#include <functional>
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

// Receives each figure the moment it is produced: the name of the label that
// shows it on the statistics tab, and its text.
using LivraisonChiffre = std::function<void(const QString& nom, const QString& texte)>;

// One group of figures. The figures are delivered in their fixed order; a reading
// that cannot be converted stops the group there and is returned, the figures
// delivered before it stand.
using OperationStats = std::optional<ErreurConversion> (*)(const TReleve& releve,
                                                           const TPeriodeStats& periode,
                                                           const LivraisonChiffre& livre,
                                                           const QLocale& locale);

// ValMinMat ValMaxMat ValMatMoy ValMinApm ValMaxApm ValApmMoy ValMinJour ValMaxJour ValJourMoy
std::optional<ErreurConversion> StatsTemperatures(const TReleve& releve,
                                                  const TPeriodeStats& periode,
                                                  const LivraisonChiffre& livre,
                                                  const QLocale& locale = QLocale());
// LabelTotalPrec2 LabelNbJoursAvecPrec2 LabelNbJoursSansPrec2
std::optional<ErreurConversion> StatsPrecipitations(const TReleve& releve,
                                                    const TPeriodeStats& periode,
                                                    const LivraisonChiffre& livre,
                                                    const QLocale& locale = QLocale());
// HautMin HautMax HautMoy
std::optional<ErreurConversion> StatsNeige(const TReleve& releve, const TPeriodeStats& periode,
                                           const LivraisonChiffre& livre,
                                           const QLocale& locale = QLocale());
// pressmin pressmax pressmoy
std::optional<ErreurConversion> StatsPression(const TReleve& releve, const TPeriodeStats& periode,
                                              const LivraisonChiffre& livre,
                                              const QLocale& locale = QLocale());
// LabelN LabelNE LabelE LabelSE LabelS LabelSO LabelO LabelNO
std::optional<ErreurConversion> StatsVents(const TReleve& releve, const TPeriodeStats& periode,
                                           const LivraisonChiffre& livre,
                                           const QLocale& locale = QLocale());
// nbj0 .. nbj22
std::optional<ErreurConversion> StatsTemps(const TReleve& releve, const TPeriodeStats& periode,
                                           const LivraisonChiffre& livre,
                                           const QLocale& locale = QLocale());

// The six groups in the order the statistics tab computes them.
inline constexpr OperationStats kOperationsStats[] = {
    StatsTemperatures, StatsPrecipitations, StatsNeige, StatsPression, StatsVents, StatsTemps};

// The figures of one group gathered, with the error that stopped it, if any.
struct ResultatStats {
  std::vector<std::pair<QString, QString>> Chiffres;
  std::optional<ErreurConversion> Erreur;
};
ResultatStats RecueilleStats(OperationStats operation, const TReleve& releve,
                             const TPeriodeStats& periode, const QLocale& locale = QLocale());
