/*
 * Turns a yearly record and a period into the displayed figures: extremes, means, totals and
 * counts of days. `CalculeStats` runs the operations in order on one shared `ChiffresStats` and
 * stops at the first conversion error. An operation lists its days with `ParcoursPeriode`; those
 * that read text fields convert them through `Lectures`, which keeps each result for the figures
 * that follow. Readings are 32-bit values in which a marker stands for absence, and
 * `FormatGeneral` writes the result with a given number of significant digits.
 */
#include "bilan/Stats.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

TPeriodeStats TPeriodeStats::MoisEntier(int mois) {
  TPeriodeStats p;
  p.Type = MoisComplet;
  p.Mois = mois;
  return p;
}

// The arguments go day before month, the reverse of the month-first `JourStats`. Nothing is
// checked here.
TPeriodeStats TPeriodeStats::Dates(int jourDeb, int moisDeb, int jourFin, int moisFin) {
  TPeriodeStats p;
  p.Type = DatesPerso;
  p.JourDeb = jourDeb;
  p.MoisDeb = moisDeb;
  p.JourFin = jourFin;
  p.MoisFin = moisFin;
  return p;
}

// `Extreme` treats `Premier` apart, so it is dropped here to avoid reading it twice. The list need
// not start with it: from 30 February to 5 March the first listed day is 1 March, and the whole
// list is returned. The span points into `Jours` and must not outlive the `TParcours`.
std::span<const JourStats> TParcours::Suivants() const {
  std::span<const JourStats> jours(Jours);
  if (!jours.empty() && jours.front() == Premier) return jours.subspan(1);
  return jours;
}

TParcours ParcoursPeriode(const TPeriodeStats& periode, const TJoursParMois& joursParMois) {
  TParcours parcours;
  const auto ajoute = [&](int mois, int de, int a) {
    for (int jour = de; jour <= a; ++jour) parcours.Jours.push_back({mois, jour});
  };
  if (periode.Type == TPeriodeStats::MoisComplet) {
    parcours.Premier = {periode.Mois, 1};
    ajoute(periode.Mois, 1, joursParMois.at(periode.Mois));
    return parcours;
  }
  // Set whatever the list holds: from the 20th to the 10th of one month no day is listed, yet
  // `Premier` is the 20th.
  parcours.Premier = {periode.MoisDeb, periode.JourDeb};
  if (periode.MoisDeb == periode.MoisFin) {
    ajoute(periode.MoisDeb, periode.JourDeb, periode.JourFin);
    return parcours;
  }
  // A span whose end month comes first keeps only its two end parts.
  ajoute(periode.MoisDeb, periode.JourDeb, joursParMois.at(periode.MoisDeb));
  // Whole months between the two ends. From 28 January to 3 March of a common year the walk has 4
  // + 28 + 3 = 35 days.
  for (int mois = periode.MoisDeb + 1; mois < periode.MoisFin; ++mois)
    ajoute(mois, 1, joursParMois.at(mois));
  ajoute(periode.MoisFin, 1, periode.JourFin);
  return parcours;
}

// ---------------------------------------------------------------------------
// General number format

namespace {

// Decimal digits of a > 0: d.ddd x 10^exposant.
struct Developpement {
  // Without a decimal point, the first digit being the one before it: 0.0125 is "125" with
  // exponent -2.
  std::string chiffres;
  int exposant = 0;
};

// Needs a precision of at least 1, since the second character is skipped as the decimal point.
// 12.5 at precision 3 prints as "1.250e+01" and gives "1250" with exponent 1.
Developpement Developpe(double a, int precision) {
  // The 32 extra characters hold the leading digit, the point, the exponent and the final zero.
  std::string tampon(static_cast<size_t>(precision) + 32, '\0');
  const int n = std::snprintf(tampon.data(), tampon.size(), "%.*e", precision, a);
  tampon.resize(static_cast<size_t>(n));
  const size_t e = tampon.find('e');
  Developpement d;
  d.chiffres = tampon.substr(0, 1) + tampon.substr(2, e - 2);
  d.exposant = std::stoi(tampon.substr(e + 1));
  return d;
}

// printf converts exactly; given as many digits as the exact expansion of the
// value holds, the digits past the p-th decide a half away from zero.
Developpement ArrondiDemiLoin(double a, int p) {
  int exposant2 = 0;
  std::frexp(a, &exposant2);  // a = f x 2^exposant2, f in [0.5, 1)
  // a is a multiple of 2^(exposant2 - 53): as many fraction digits in decimal.
  const int fraction = std::max(0, 53 - exposant2);
  // Digits before the point, estimated from log10(2), about 0.30103, and never too few. For 1000,
  // `exposant2` is 10: 301030 / 100000 + 1 = 4.
  const int entiers = std::max(1, exposant2 * 30103 / 100000 + 1);
  // 767 significant digits at most for a double.
  const int precision = std::clamp(fraction + entiers + 1, p + 1, 800);
  Developpement d = Developpe(a, precision);
  const std::string reste = d.chiffres.substr(static_cast<size_t>(p));
  d.chiffres.resize(static_cast<size_t>(p));
  // One digit is enough because the expansion is exact. 0.125 to 2 digits leaves "12" and a rest
  // starting with 5, hence 0.13, where rounding half to even would give 0.12. 2.675 is stored
  // slightly below its text, so to 3 digits it gives 2.67.
  if (reste.front() >= '5') {
    int i = p - 1;
    while (i >= 0 && d.chiffres[static_cast<size_t>(i)] == '9')
      d.chiffres[static_cast<size_t>(i--)] = '0';
    if (i >= 0) {
      ++d.chiffres[static_cast<size_t>(i)];
    } else {
      // Every kept digit was a 9. 9.96 to 2 digits goes from "99" to "00", then "100", cut back to
      // "10" with the exponent raised to 1: the digit count stays p.
      d.chiffres.insert(d.chiffres.begin(), '1');
      d.chiffres.pop_back();
      ++d.exposant;
    }
  }
  return d;
}

}  // namespace

// Plain notation is used for exponents from -4 to p - 1, the E form outside them; trailing zeros
// of the fraction are dropped. NaN, infinities and zero leave first because `ArrondiDemiLoin`
// works only on a finite value above 0.
QString FormatGeneral(double valeur, int chiffres, const QLocale& locale) {
  if (std::isnan(valeur)) return QStringLiteral("NAN");
  if (std::isinf(valeur)) return valeur < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
  if (valeur == 0) return QStringLiteral("0");
  const int p = std::clamp(chiffres, 1, 20);
  // Rounded before the notation is chosen, since rounding can raise the exponent: 999.5 to 3
  // digits becomes 1 x 10^3, which no longer fits 3 digits and is written "1E3".
  Developpement d = ArrondiDemiLoin(std::fabs(valeur), p);
  while (d.chiffres.size() > 1 && d.chiffres.back() == '0') d.chiffres.pop_back();

  const QString separateur = locale.decimalPoint();
  QString texte = valeur < 0 ? QStringLiteral("-") : QString();
  const QString signes = QString::fromStdString(d.chiffres);
  if (d.exposant < p && d.exposant >= -4) {
    if (d.exposant >= 0) {
      const QString entier = signes.left(d.exposant + 1);
      // Puts back the zeros stripped from the whole part: 120 is held as "12" with exponent 2 and
      // needs one "0" again.
      texte += entier + QString(d.exposant + 1 - entier.size(), QLatin1Char('0'));
      const QString fraction = signes.mid(d.exposant + 1);
      if (!fraction.isEmpty()) texte += separateur + fraction;
    } else {
      // 0.0125 has exponent -2, so one zero goes between the separator and "125".
      texte += QLatin1Char('0') + separateur + QString(-d.exposant - 1, QLatin1Char('0')) + signes;
    }
    return texte;
  }
  texte += signes.left(1);
  if (signes.size() > 1) texte += separateur + signes.mid(1);
  // The exponent has neither plus sign nor padding: 12345 to 3 digits ends in "E4".
  return texte + QLatin1Char('E') + QString::number(d.exposant);
}

// ---------------------------------------------------------------------------
// Figures

namespace {

// These are compared for exact equality with the converted values, and they also start the maxima
// below. A snow depth of 0 is therefore a reading, while a pressure of 0 is an absence.
constexpr float kMarqueurTemperature = -100.0f;
constexpr float kMarqueurPrecipitations = -1.0f;
constexpr float kMarqueurNeige = -1.0f;
constexpr float kMarqueurPression = 0.0f;

// The Mat/Apm twin fields, indexed by Moment.
constexpr TexteCourt<6> TJour::*kTemperature[] = {&TJour::TprMat, &TJour::TprApm};
constexpr TexteCourt<6> TJour::*kPression[] = {&TJour::PressMat, &TJour::PressApm};
constexpr int32_t TJour::*kDirVent[] = {&TJour::DirVentMat, &TJour::DirVentApm};
constexpr int32_t TJour::*kTemps[] = {&TJour::TempsMat, &TJour::TempsApm};
// Morning first: readers that hand over both readings of a day follow this order.
constexpr Moment kMoments[] = {Moment::Mat, Moment::Apm};

int Indice(Moment m) { return m == Moment::Mat ? 0 : 1; }

// A reading as a number; a value equal to its field's marker is absent,
// whatever its text.
struct Mesure {
  float valeur = 0;
  bool presente = false;
};

Mesure Lue(float valeur, float marqueur) { return {valeur, valeur != marqueur}; }

Mesure TemperatureLue(const TJour& j, Moment m) {
  return Lue(ConvertitTemperature(j.*kTemperature[Indice(m)]), kMarqueurTemperature);
}

Mesure PressionLue(const TJour& j, Moment m) {
  return Lue(ConvertitPression(j.*kPression[Indice(m)]), kMarqueurPression);
}

Mesure Neige(const TJour& j) {
  return Lue(ConvertitNeige(j.HautNeige), kMarqueurNeige);
}

Mesure Precipitation(const TJour& j) {
  return Lue(ConvertitPrecipitations(j.Precipitations), kMarqueurPrecipitations);
}

// The readings of a group, each converted once: the figures of a group walk the
// same days again and again. A text that is no number keeps its error, raised
// again wherever a figure meets it, so that each figure stops where it would.
// `convertit(jour, champ)` reads field `champ` (0 or 1, a Mat/Apm twin) of a day.
template <class Convertit>
class Lectures {
 public:
  // Holds the record by reference, so it must not outlive it. There is one cell per month, day and
  // twin field, with 31 days for every month.
  Lectures(const TReleve& releve, Convertit convertit)
      : m_releve(releve), m_convertit(convertit), m_cases(12 * 31 * 2) {}

  Mesure operator()(const JourStats& js, int champ = 0) {
    // A date off the grid has no cell: it goes straight to the record and nothing is kept.
    if (js.Mois < 1 || js.Mois > 12 || js.Jour < 1 || js.Jour > 31)
      return m_convertit(m_releve.Jour(js.Mois, js.Jour), champ);
    // The afternoon of 3 February is cell ((2 - 1) x 31 + 3 - 1) x 2 + 1 = 67.
    Case& c = m_cases[static_cast<size_t>(((js.Mois - 1) * 31 + js.Jour - 1) * 2 + champ)];
    if (!c.faite) {
      // Marked before converting, so that a failed conversion is remembered too and not tried
      // again.
      c.faite = true;
      try {
        c.mesure = m_convertit(m_releve.Jour(js.Mois, js.Jour), champ);
      } catch (const ErreurConversion& erreur) {
        c.erreur = erreur.Texte();
        c.enErreur = true;
      }
    }
    if (c.enErreur) throw ErreurConversion(c.erreur);
    return c.mesure;
  }

 private:
  struct Case {
    Mesure mesure;
    bool faite = false;
    bool enErreur = false;
    QString erreur;
  };
  const TReleve& m_releve;
  Convertit m_convertit;
  std::vector<Case> m_cases;
};

// Defined only when both readings of the day are present.
template <class L>
Mesure TemperatureJour(L& temperatures, const JourStats& js) {
  // Both are read before either is tested: an unreadable afternoon raises its error even when the
  // morning is absent.
  const Mesure mat = temperatures(js, 0);
  const Mesure apm = temperatures(js, 1);
  if (!mat.presente || !apm.presente) return {kMarqueurTemperature, false};
  const float somme = mat.valeur + apm.valeur;
  return {somme / 2.0f, true};
}

// A "reader" hands the readings of a day that a figure takes, in order (the
// morning before the afternoon), to a consumer: lire(jour, prends).

// How a running minimum or maximum starts and what it accepts.
struct RegleExtreme {
  bool minimum;
  float depart;       // m before any reading; the figure is "-" when m ends there
  bool brutPremier;   // first day: m takes its first reading as converted, absent or not
  bool brutSuivants;  // later days: an absent reading competes with its marker value
};

template <class Lire>
float Extreme(const TParcours& p, const RegleExtreme& regle, Lire lire) {
  const auto meilleur = [&](float v, float m) { return regle.minimum ? v < m : v > m; };
  float m = regle.depart;
  bool pris = false;
  // The first day follows its own rule. `pris` matters when the reader hands over two readings:
  // for the pressure maximum, an absent morning sets m to 0, then an afternoon of 1013 competes
  // with it and wins.
  lire(p.Premier, [&](Mesure x) {
    if (!regle.brutPremier && !x.presente) return;
    if (!pris || meilleur(x.valeur, m)) m = x.valeur;
    pris = true;
  });
  for (const JourStats& js : p.Suivants())
    lire(js, [&](Mesure x) {
      // The comparison is strict, and an absent reading is ignored here unless the rule lets its
      // marker compete.
      if ((regle.brutSuivants || x.presente) && meilleur(x.valeur, m)) m = x.valeur;
    });
  return m;
}

// A figure of `chiffres` significant digits, "-" when absent.
ChiffreStats Chiffre(std::optional<double> valeur, int chiffres, const QLocale& l) {
  return {true, valeur, valeur ? FormatGeneral(*valeur, chiffres, l) : Absent::Valeur};
}

// A count of days, "-" when no day has the reading.
ChiffreStats ChiffreCompte(std::optional<int> nombre) {
  if (!nombre) return {true, std::nullopt, Absent::Valeur};
  return {true, double(*nombre), QString::number(*nombre)};
}

template <class Lire>
ChiffreStats ChiffreExtreme(const TParcours& p, const RegleExtreme& regle, int chiffres,
                            const QLocale& l, Lire lire) {
  const float m = Extreme(p, regle, lire);
  return Chiffre(m == regle.depart ? std::nullopt : std::optional<double>(m), chiffres, l);
}

// Mean of the present readings, summed in 32 bits in walk order.
template <class Lire>
ChiffreStats ChiffreMoyenne(const TParcours& p, int chiffres, const QLocale& l, Lire lire) {
  float somme = 0;
  int nombre = 0;
  // Walks `Jours` alone: unlike in `Extreme`, a `Premier` that is not in the list does not count.
  for (const JourStats& js : p.Jours)
    lire(js, [&](Mesure x) {
      if (!x.presente) return;
      somme += x.valeur;
      ++nombre;
    });
  if (nombre == 0) return Chiffre(std::nullopt, chiffres, l);
  return Chiffre(somme / static_cast<float>(nombre), chiffres, l);
}

// Runs a group, turning a conversion error into the returned value.
template <class Corps>
std::optional<ErreurConversion> Groupe(Corps corps) {
  // Only conversion errors are caught. Figures the group stored before the error stay in place,
  // because it writes them one by one.
  try {
    corps();
  } catch (const ErreurConversion& erreur) {
    return erreur;
  }
  return std::nullopt;
}

TParcours Parcours(const TReleve& r, const TPeriodeStats& p) {
  return ParcoursPeriode(p, JoursParMois(r.Annee));
}

// Half-days of a code among the two codes of each day, shown in days.
ChiffreStats ChiffreDemiJournees(const TReleve& r, const TParcours& p,
                                 int32_t TJour::*const (&champs)[2], int code, const QLocale& l) {
  // Counted in whole half-days and halved at the end: 3 become 1.5 days. Four digits are enough
  // for a year, as in 365.5. No match at all gives "-", not 0.
  int demiJournees = 0;
  for (const JourStats& js : p.Jours)
    for (Moment m : kMoments)
      if (r.Jour(js.Mois, js.Jour).*champs[Indice(m)] == code) ++demiJournees;
  return Chiffre(demiJournees == 0 ? std::nullopt : std::optional<double>(demiJournees / 2.0), 4,
                 l);
}

}  // namespace

std::optional<ErreurConversion> StatsTemperatures(const TReleve& releve,
                                                  const TPeriodeStats& periode,
                                                  ChiffresStats& chiffres,
                                                  const QLocale& locale) {
  // Lets one loop fill the morning and the afternoon figures.
  ExtremesStats* const kDemiJournees[] = {&chiffres.TemperatureMat, &chiffres.TemperatureApm};
  constexpr RegleExtreme kMin{true, 100.0f, false, false};
  // An absent half-day reading competes as -100, which is also the starting value, so a period
  // without readings still ends as "-".
  constexpr RegleExtreme kMaxDemiJournee{false, kMarqueurTemperature, true, true};
  constexpr RegleExtreme kMaxJour{false, kMarqueurTemperature, false, false};
  return Groupe([&] {
    const TParcours p = Parcours(releve, periode);
    Lectures temperatures(releve, [&](const TJour& j, int champ) {
      return TemperatureLue(j, kMoments[champ]);
    });
    // The morning pass reads only morning fields: an unreadable afternoon text leaves the three
    // morning figures set and stops the group before the daily ones.
    for (Moment m : kMoments) {
      const auto lire = [&](const JourStats& js, auto&& prends) { prends(temperatures(js, Indice(m))); };
      ExtremesStats& e = *kDemiJournees[Indice(m)];
      e.Minimum = ChiffreExtreme(p, kMin, 3, locale, lire);
      e.Maximum = ChiffreExtreme(p, kMaxDemiJournee, 3, locale, lire);
      e.Moyenne = ChiffreMoyenne(p, 3, locale, lire);
    }
    // Daily means come from the same kept readings, so no text is converted again.
    const auto lire = [&](const JourStats& js, auto&& prends) {
      prends(TemperatureJour(temperatures, js));
    };
    chiffres.TemperatureJour.Minimum = ChiffreExtreme(p, kMin, 3, locale, lire);
    chiffres.TemperatureJour.Maximum = ChiffreExtreme(p, kMaxJour, 3, locale, lire);
    chiffres.TemperatureJour.Moyenne = ChiffreMoyenne(p, 3, locale, lire);
  });
}

std::optional<ErreurConversion> StatsPrecipitations(const TReleve& releve,
                                                    const TPeriodeStats& periode,
                                                    ChiffresStats& chiffres,
                                                    const QLocale& locale) {
  return Groupe([&] {
    const TParcours p = Parcours(releve, periode);
    Lectures precipitations(releve, [&](const TJour& j, int) { return Precipitation(j); });
    // The total adds the 32-bit readings in 64 bits.
    double total = 0;
    // Tells a dry period from one without readings: the first shows "0", the second "-".
    int presentes = 0;
    for (const JourStats& js : p.Jours) {
      const Mesure x = precipitations(js);
      if (!x.presente) continue;
      total += x.valeur;
      ++presentes;
    }
    chiffres.TotalPrecipitations =
        Chiffre(presentes ? std::optional<double>(total) : std::nullopt, 5, locale);
    // A negative reading other than the marker falls in neither count.
    const auto compte = [&](auto retenue) {
      // `lues` counts the present readings and `nombre` those retained. For 0, 0, 2.4 and an
      // absent day, one day has rain and two have none; the absent day is in neither count.
      int nombre = 0;
      int lues = 0;
      for (const JourStats& js : p.Jours) {
        const Mesure x = precipitations(js);
        if (!x.presente) continue;
        ++lues;
        if (retenue(x.valeur)) ++nombre;
      }
      return ChiffreCompte(lues ? std::optional<int>(nombre) : std::nullopt);
    };
    chiffres.JoursAvecPrecipitations = compte([](float v) { return v > 0; });
    chiffres.JoursSansPrecipitations = compte([](float v) { return v == 0; });
  });
}

std::optional<ErreurConversion> StatsNeige(const TReleve& releve, const TPeriodeStats& periode,
                                           ChiffresStats& chiffres, const QLocale& locale) {
  constexpr RegleExtreme kMin{true, 10000.0f, false, false};
  // Starting at the marker, below 0, lets a period without snow show a maximum of 0 instead of
  // "-".
  constexpr RegleExtreme kMax{false, kMarqueurNeige, false, false};
  return Groupe([&] {
    const TParcours p = Parcours(releve, periode);
    Lectures neige(releve, [&](const TJour& j, int) { return Neige(j); });
    const auto lire = [&](const JourStats& js, auto&& prends) { prends(neige(js)); };
    chiffres.Neige.Minimum = ChiffreExtreme(p, kMin, 3, locale, lire);
    chiffres.Neige.Maximum = ChiffreExtreme(p, kMax, 3, locale, lire);
    chiffres.Neige.Moyenne = ChiffreMoyenne(p, 3, locale, lire);
  });
}

std::optional<ErreurConversion> StatsPression(const TReleve& releve, const TPeriodeStats& periode,
                                              ChiffresStats& chiffres, const QLocale& locale) {
  constexpr RegleExtreme kMin{true, 10000.0f, false, false};
  // The first day's morning reading starts the maximum even when absent.
  constexpr RegleExtreme kMax{false, kMarqueurPression, true, false};
  return Groupe([&] {
    const TParcours p = Parcours(releve, periode);
    Lectures pressions(releve, [&](const TJour& j, int champ) {
      return PressionLue(j, kMoments[champ]);
    });
    // Both readings of a day go to the same figures, so the mean weighs readings, not days: 1010
    // and 1020 on one day and 1000 alone on the next give 3030 / 3 = 1010.
    const auto lire = [&](const JourStats& js, auto&& prends) {
      for (Moment m : kMoments) prends(pressions(js, Indice(m)));
    };
    chiffres.Pression.Minimum = ChiffreExtreme(p, kMin, 5, locale, lire);
    chiffres.Pression.Maximum = ChiffreExtreme(p, kMax, 5, locale, lire);
    chiffres.Pression.Moyenne = ChiffreMoyenne(p, 5, locale, lire);
  });
}

// The codes are integers with no text to convert, so no error can arise and no `Groupe` is needed.
// The period is walked once per code; a code outside 0 to `kNbDirVent` - 1 is counted nowhere.
std::optional<ErreurConversion> StatsVents(const TReleve& releve, const TPeriodeStats& periode,
                                           ChiffresStats& chiffres, const QLocale& locale) {
  const TParcours p = Parcours(releve, periode);
  for (int code = 0; code < kNbDirVent; ++code)
    chiffres.Vents[size_t(code)] = ChiffreDemiJournees(releve, p, kDirVent, code, locale);
  return std::nullopt;
}

// Same method as for the winds, on the weather codes of the two half-days.
std::optional<ErreurConversion> StatsTemps(const TReleve& releve, const TPeriodeStats& periode,
                                           ChiffresStats& chiffres, const QLocale& locale) {
  const TParcours p = Parcours(releve, periode);
  for (int code = 0; code < kNbCodesTemps; ++code)
    chiffres.Temps[size_t(code)] = ChiffreDemiJournees(releve, p, kTemps, code, locale);
  return std::nullopt;
}

ResultatStats CalculeStats(std::span<const OperationStats> operations, const TReleve& releve,
                           const TPeriodeStats& periode, const QLocale& locale) {
  ResultatStats resultat;
  // The assignment in the condition stores the error and ends the loop together: figures already
  // written are kept, and the operations after it do not run.
  for (OperationStats operation : operations)
    if ((resultat.Erreur = operation(releve, periode, resultat.Chiffres, locale))) break;
  return resultat;
}

ResultatStats CalculeStats(const TReleve& releve, const TPeriodeStats& periode,
                           const QLocale& locale) {
  return CalculeStats(kOperationsStats, releve, periode, locale);
}

// The pointers lead into `c`, which must outlive the list; a temporary would leave them dangling.
std::vector<std::pair<QString, const ChiffreStats*>> ChiffresNommes(const ChiffresStats& c) {
  std::vector<std::pair<QString, const ChiffreStats*>> noms;
  // Names are passed as minimum, maximum, mean; swapping two would silently attach a figure to the
  // wrong name.
  const auto extremes = [&](const ExtremesStats& e, const char* min, const char* max,
                            const char* moy) {
    noms.emplace_back(QString::fromLatin1(min), &e.Minimum);
    noms.emplace_back(QString::fromLatin1(max), &e.Maximum);
    noms.emplace_back(QString::fromLatin1(moy), &e.Moyenne);
  };
  extremes(c.TemperatureMat, "ValMinMat", "ValMaxMat", "ValMatMoy");
  extremes(c.TemperatureApm, "ValMinApm", "ValMaxApm", "ValApmMoy");
  extremes(c.TemperatureJour, "ValMinJour", "ValMaxJour", "ValJourMoy");
  noms.emplace_back(QStringLiteral("LabelTotalPrec2"), &c.TotalPrecipitations);
  noms.emplace_back(QStringLiteral("LabelNbJoursAvecPrec2"), &c.JoursAvecPrecipitations);
  noms.emplace_back(QStringLiteral("LabelNbJoursSansPrec2"), &c.JoursSansPrecipitations);
  extremes(c.Neige, "HautMin", "HautMax", "HautMoy");
  extremes(c.Pression, "pressmin", "pressmax", "pressmoy");
  for (int code = 0; code < kNbDirVent; ++code)
    noms.emplace_back(QStringLiteral("Label") + QLatin1String(CodeDirVent[size_t(code)]),
                      &c.Vents[size_t(code)]);
  // The name carries the code itself, from "nbj0" upwards.
  for (int code = 0; code < kNbCodesTemps; ++code)
    noms.emplace_back(QStringLiteral("nbj%1").arg(code), &c.Temps[size_t(code)]);
  return noms;
}
