/*
 * Computes a year's frost dates, heat sums and climate indices from its daily records.
 * `CalculeIndices` turns a record into a `Serie` through `JoursIndices`, then hands it to
 * `GelDeLAnnee`, `SommesDeLAnnee` and `EtccdiDeLAnnee`. The neighbouring years serve only the last
 * of these, for rain runs and 5-day totals that cross 1 January. Missing days are treated
 * differently by each: a sum is emptied by a single gap, a date becomes unknown if the gap could
 * hide it, and the Etccdi figures accept gaps up to a monthly and a yearly limit.
 */
#include "bilan/Indices.h"

#include <QDate>
#include <QHash>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <tuple>

#include "bilan/Horloge.h"
#include "records/Vocabulaire.h"

namespace {

// One day's readings as numbers; empty when missing.
struct JourIndice {
  DateBilan date;
  std::optional<double> tn, tx, rr;
  // Needs both readings; one alone gives no mean.
  std::optional<double> Tm() const {
    if (!tn || !tx) return std::nullopt;
    return (*tn + *tx) / 2;
  }
};

using Serie = std::vector<JourIndice>;

// The days of a record's year in order; days still to come have no reading.
Serie JoursIndices(const TReleve& releve) {
  // Every calendar day gets an entry, even without readings. Runs, 5-day windows and the growing
  // season count positions in the vector as days, so dropping empty days would break them.
  Serie serie;
  const TJoursParMois jours = JoursParMois(releve.Annee);
  const QDate aujourdhui = AujourdHui();
  // Tuples compare year, then month, then day; today itself is not still to come and keeps its
  // readings.
  const auto aVenir = [&](const DateBilan& d) {
    return std::tuple(d.Annee, d.Mois, d.Jour) >
           std::tuple(aujourdhui.year(), aujourdhui.month(), aujourdhui.day());
  };
  // A year repeats the same few hundred texts: each is converted once.
  QHash<QString, std::optional<double>> lus;
  const auto lu = [&lus](const QString& texte) {
    auto it = lus.constFind(texte);
    if (it == lus.cend()) it = lus.insert(texte, NombreLu(texte));
    return it.value();
  };
  serie.reserve(366);
  for (int m = 1; m <= 12; ++m)
    for (int d = 1; d <= jours[m]; ++d) {
      JourIndice j{DateBilan{releve.Annee, m, d}, {}, {}, {}};
      if (!aVenir(j.date)) {
        const TJour& jour = releve.Jour(m, d);
        j.tn = lu(jour.TprMat);
        j.tx = lu(jour.TprApm);
        j.rr = lu(jour.Precipitations);
      }
      serie.push_back(j);
    }
  return serie;
}

// Splits the year for the frosts: January to June holds the last spring one, July to December the
// first autumn one.
bool AvantJuillet(const DateBilan& d) { return d.Mois < 7; }

// Days from `a` to `b`, positive when b is later.
int EcartJours(const DateBilan& a, const DateBilan& b) {
  return static_cast<int>(QDate(a.Annee, a.Mois, a.Jour).daysTo(QDate(b.Annee, b.Mois, b.Jour)));
}

std::optional<double> ArrondiIndice(const std::optional<double>& v) {
  return v ? std::optional<double>(ArrondiDixieme(*v)) : std::nullopt;
}

GelAnnee GelDeLAnnee(const Serie& annee) {
  GelAnnee g;
  // Spring: the last frost, unless a missing Tn comes after it.
  bool manque = false;
  std::optional<DateBilan> derniere;
  for (const JourIndice& j : annee) {
    if (!AvantJuillet(j.date)) break;
    if (!j.tn)
      manque = true;
    else if (*j.tn <= 0) {
      // A frost clears any earlier gap, which can no longer hide the last one: a Tn missing on 3
      // March does not matter once 10 April froze, but one missing on 12 April leaves the date
      // unknown.
      derniere = j.date;
      manque = false;
    }
  }
  // Known without a date means that no frost occurred in these months.
  g.DernierePrintemps.Connue = !manque;
  if (!manque) g.DernierePrintemps.Date = derniere;
  // Autumn: the first frost, unknown when a Tn before it is missing.
  g.PremiereAutomne.Connue = true;
  for (const JourIndice& j : annee) {
    if (AvantJuillet(j.date)) continue;
    // Days still to come have no Tn either, so a running year without an autumn frost yet is
    // unknown, not frost-free.
    if (!j.tn) {
      g.PremiereAutomne.Connue = false;
      break;
    }
    if (*j.tn <= 0) {
      g.PremiereAutomne.Date = j.date;
      break;
    }
  }
  const DateIndice &p = g.DernierePrintemps, &a = g.PremiereAutomne;
  // Days strictly between the two frosts: 20 April to 25 October is 188 days apart, so 187 without
  // frost.
  if (p.Connue && p.Date && a.Connue && a.Date) g.SaisonSansGel = EcartJours(*p.Date, *a.Date) - 1;
  return g;
}

// Sum over the days of `[debut, fin)` of `terme(day)`; empty when a day lacks it.
template <typename Terme>
std::optional<double> SommeJours(Serie::const_iterator debut, Serie::const_iterator fin,
                                 Terme terme) {
  // An empty range gives 0, not an empty figure.
  double somme = 0;
  for (auto j = debut; j != fin; ++j) {
    const std::optional<double> t = terme(*j);
    if (!t) return std::nullopt;
    somme += *t;
  }
  return somme;
}

SommesAnnee SommesDeLAnnee(const Serie& annee, int latitude) {
  SommesAnnee s;
  // Days below the base add 0 and never subtract: a Tm of 8 adds 8 to `Dj0`, 3 to `Dj5` and
  // nothing to `Dj10`. One day without Tm empties all three.
  const auto degresJours = [&](double base) {
    return SommeJours(annee.begin(), annee.end(),
                      [base](const JourIndice& j) -> std::optional<double> {
                        const std::optional<double> tm = j.Tm();
                        if (!tm) return std::nullopt;
                        return std::max(0.0, *tm - base);
                      });
  };
  s.Dj0 = ArrondiIndice(degresJours(0));
  s.Dj5 = ArrondiIndice(degresJours(5));
  s.Dj10 = ArrondiIndice(degresJours(10));

  // Day on which the sum of positive Tm reaches 200. The walk stops there, so only a gap before
  // that day makes it unknown; known without a date means the year ended below 200.
  double cumul = 0;
  s.T200.Connue = true;
  for (const JourIndice& j : annee) {
    const std::optional<double> tm = j.Tm();
    if (!tm) {
      s.T200.Connue = false;
      break;
    }
    cumul += std::max(0.0, *tm);
    // Cleared of the binary noise of the sum, as the figures shown.
    if (std::round(cumul * 1e6) / 1e6 >= 200) {
      s.T200.Date = j.date;
      break;
    }
  }

  // The first of October is the excluded end: the sum runs from 1 April to 30 September. Both
  // searches succeed because a series holds all twelve months.
  const auto avril = std::find_if(annee.begin(), annee.end(),
                                  [](const JourIndice& j) { return j.date.Mois == 4; });
  const auto octobre = std::find_if(annee.begin(), annee.end(),
                                    [](const JourIndice& j) { return j.date.Mois == 10; });
  const std::optional<double> huglin =
      SommeJours(avril, octobre, [](const JourIndice& j) -> std::optional<double> {
        const std::optional<double> tm = j.Tm();
        if (!tm) return std::nullopt;
        // `tx` is present whenever Tm is. With Tn 10 and Tx 24, Tm is 17 and the day adds (7 + 14)
        // / 2 = 10.5.
        return std::max(0.0, ((*tm - 10) + (*j.tx - 10)) / 2);
      });
  // The coefficient is applied to the unrounded sum, so that rounding happens once.
  if (huglin) s.Huglin = ArrondiDixieme(*huglin * CoefficientHuglin(latitude));
  return s;
}

// The published missing-data rule for one quantity.
bool AnneeValide(const Serie& annee, const std::function<bool(const JourIndice&)>& present) {
  // Both limits must hold: a year within the yearly one still fails if a single month has too many
  // gaps. Days to come count as missing.
  std::array<int, 12> parMois{};
  int total = 0;
  for (const JourIndice& j : annee)
    if (!present(j)) {
      ++parMois[j.date.Mois - 1];
      ++total;
    }
  return total <= kEtccdiManquantsAnnee && std::all_of(parMois.begin(), parMois.end(), [](int n) {
           return n <= kEtccdiManquantsMois;
         });
}

// Index of the first day of the first run of `longueur` days meeting `dans`,
// searched from `depuis`; a missing day breaks a run.
std::optional<size_t> DebutSuite(const Serie& annee, size_t depuis, int longueur,
                                 const std::function<bool(double)>& dans) {
  // Counting starts at `depuis`, so days before it do not help a run. With `longueur` 6, a run
  // completed at index 9 gives 10 - 6 = 4, its first day.
  int suite = 0;
  for (size_t i = depuis; i < annee.size(); ++i) {
    const std::optional<double> tg = annee[i].Tm();
    suite = tg && dans(*tg) ? suite + 1 : 0;
    if (suite == longueur) return i + 1 - longueur;
  }
  return std::nullopt;
}

// From the first day of the first six-day run above 5 to the first day of a later six-day run
// below 5, that day excluded: indexes 60 and 300 give 240. A Tm of exactly 5 breaks both kinds of
// run. Without a start the length is 0; without an end it goes to the last day of the year.
int DureeSaisonCroissance(const Serie& annee) {
  const auto debut = DebutSuite(annee, 0, 6, [](double tg) { return tg > 5; });
  if (!debut) return 0;
  const auto juillet =
      static_cast<size_t>(std::find_if(annee.begin(), annee.end(),
                                       [](const JourIndice& j) { return j.date.Mois == 7; }) -
                          annee.begin());
  // The end is sought after the start too: a start in late summer has its own end.
  const auto fin =
      DebutSuite(annee, std::max(juillet, *debut), 6, [](double tg) { return tg < 5; });
  return static_cast<int>(fin.value_or(annee.size()) - *debut);
}

// Longest run of days meeting `dans` that ends in the year (the days given
// before it lengthen a run, those after it carry a run on into the next year,
// which counts it). A missing day breaks a run.
int SuiteMaxPluie(const Serie& avant, const Serie& annee, const Serie& apres,
                  const std::function<bool(double)>& dans) {
  const auto oui = [&](const JourIndice& j) { return j.rr && dans(*j.rr); };
  // Starts with the run under way at the end of the year before: 10 dry days closing December and
  // 5 opening January make 15.
  int suite = 0;
  for (auto j = avant.rbegin(); j != avant.rend() && oui(*j); ++j) ++suite;
  int plusLongue = 0;
  for (size_t i = 0; i < annee.size(); ++i) {
    if (!oui(annee[i])) {
      suite = 0;
      continue;
    }
    ++suite;
    // A run is measured only on its last day. On 31 December the first day of `apres` decides;
    // without a following record the run ends there.
    const bool seProlonge =
        i + 1 < annee.size() ? oui(annee[i + 1]) : !apres.empty() && oui(apres.front());
    if (!seProlonge) plusLongue = std::max(plusLongue, suite);
  }
  return plusLongue;
}

// One pass gathers everything from the readings present, then the four validity flags decide which
// groups are filled in. `Tm` has its own flag because gaps in Tn and Tx on different days add up.
EtccdiAnnee EtccdiDeLAnnee(const Serie& avant, const Serie& annee, const Serie& apres) {
  EtccdiAnnee e;
  const bool tn = AnneeValide(annee, [](const JourIndice& j) { return j.tn.has_value(); });
  const bool tx = AnneeValide(annee, [](const JourIndice& j) { return j.tx.has_value(); });
  const bool tg = AnneeValide(annee, [](const JourIndice& j) { return j.Tm().has_value(); });
  const bool rr = AnneeValide(annee, [](const JourIndice& j) { return j.rr.has_value(); });

  int fd = 0, su = 0, id = 0, tr = 0, r10 = 0, r20 = 0, humides = 0;
  std::optional<double> txx, tnx, txn, tnn, rx1;
  double amplitudes = 0, pluieHumide = 0;
  int nbAmplitudes = 0;
  const auto plusHaut = [](std::optional<double>& m, double v) {
    if (!m || v > *m) m = v;
  };
  const auto plusBas = [](std::optional<double>& m, double v) {
    if (!m || v < *m) m = v;
  };
  for (const JourIndice& j : annee) {
    if (j.tn) {
      // Strict limits: a Tn of 0 is not counted here, though `GelDeLAnnee` takes it as a frost and
      // `JoursGel` in the summary counts it. Likewise a Tx of 25 counts in `JoursChaleur` but not
      // in `su`.
      fd += *j.tn < 0;
      tr += *j.tn > 20;
      plusHaut(tnx, *j.tn);
      plusBas(tnn, *j.tn);
    }
    if (j.tx) {
      su += *j.tx > 25;
      id += *j.tx < 0;
      plusHaut(txx, *j.tx);
      plusBas(txn, *j.tx);
    }
    // The range needs both readings of the same day, so it has its own divisor.
    if (j.tn && j.tx) {
      amplitudes += *j.tx - *j.tn;
      ++nbAmplitudes;
    }
    if (j.rr) {
      plusHaut(rx1, *j.rr);
      r10 += *j.rr >= 10;
      r20 += *j.rr >= 20;
      // Rain under 1 mm is left out of both the total and the day count, so `PRCPTOT` can be less
      // than the sum of all readings.
      if (*j.rr >= 1) {
        ++humides;
        pluieHumide += *j.rr;
      }
    }
  }
  if (tn) {
    e.FD = fd;
    e.TR = tr;
    e.TNx = tnx;
    e.TNn = tnn;
  }
  if (tx) {
    e.SU = su;
    e.ID = id;
    e.TXx = txx;
    e.TXn = txn;
  }
  if (tg) {
    if (nbAmplitudes > 0) e.DTR = ArrondiDixieme(amplitudes / nbAmplitudes);
    e.GSL = DureeSaisonCroissance(annee);
  }
  if (rr) {
    e.Rx1day = rx1;
    // 5-day totals ending on each day of the year, the first ones on the days before it.
    Serie fenetre(avant.end() - std::min<ptrdiff_t>(4, static_cast<ptrdiff_t>(avant.size())),
                  avant.end());
    // Number of days borrowed from the year before, at most 4; 1 January stands at this index, so
    // no window ending in that year is tried.
    const size_t decalage = fenetre.size();
    fenetre.insert(fenetre.end(), annee.begin(), annee.end());
    std::optional<double> rx5;
    for (size_t i = decalage; i < fenetre.size(); ++i) {
      // Without a year before, the first full window ends on 5 January.
      if (i < 4) continue;
      const std::optional<double> total =
          SommeJours(fenetre.begin() + static_cast<ptrdiff_t>(i - 4),
                     fenetre.begin() + static_cast<ptrdiff_t>(i + 1),
                     [](const JourIndice& j) { return j.rr; });
      // A window with a missing day has no total, but the others still compete.
      if (total) plusHaut(rx5, *total);
    }
    e.Rx5day = ArrondiIndice(rx5);
    e.R10mm = r10;
    e.R20mm = r20;
    e.PRCPTOT = ArrondiDixieme(pluieHumide);
    // A valid year without a wet day has a total of 0 but no mean per wet day.
    if (humides > 0) e.SDII = ArrondiDixieme(pluieHumide / humides);
    e.CDD = SuiteMaxPluie(avant, annee, apres, [](double p) { return p < 1; });
    e.CWD = SuiteMaxPluie(avant, annee, apres, [](double p) { return p >= 1; });
  }
  return e;
}

}  // namespace

double CoefficientHuglin(int latitude) {
  // The sign is dropped, so both hemispheres share the bands. Each upper bound belongs to its
  // band: 44 gives 1.03, 45 gives 1.04.
  const int l = std::abs(latitude);
  if (l <= 40) return 1.00;
  if (l <= 42) return 1.02;
  if (l <= 44) return 1.03;
  if (l <= 46) return 1.04;
  if (l <= 48) return 1.05;
  return 1.06;
}

IndicesAnnee CalculeIndices(const TReleve& releve, const TReleve* precedent,
                            const TReleve* suivant) {
  IndicesAnnee r;
  r.Annee = releve.Annee;
  const Serie annee = JoursIndices(releve);
  // A missing neighbour becomes an empty series. The years are not checked here: `precedent` and
  // `suivant` must be the ones directly before and after.
  const Serie avant = precedent ? JoursIndices(*precedent) : Serie{};
  const Serie apres = suivant ? JoursIndices(*suivant) : Serie{};
  r.Gel = GelDeLAnnee(annee);
  r.Sommes = SommesDeLAnnee(annee, releve.Latitude);
  r.Etccdi = EtccdiDeLAnnee(avant, annee, apres);
  return r;
}

std::vector<IndicesAnnee> CalculeIndices(const std::vector<const TReleve*>& releves) {
  std::vector<const TReleve*> parAnnee = releves;
  // Sorts a copy of the pointers, leaving the caller's order alone. Records of the same year keep
  // their given order, and each gets its own result.
  std::stable_sort(parAnnee.begin(), parAnnee.end(),
                   [](const TReleve* a, const TReleve* b) { return a->Annee < b->Annee; });
  // Looks for the exact year, the first given if there are several: with 2019 and 2021 alone,
  // neither serves as the other's neighbour.
  const auto annee = [&](int a) -> const TReleve* {
    for (const TReleve* r : parAnnee)
      if (r->Annee == a) return r;
    return nullptr;
  };
  std::vector<IndicesAnnee> indices;
  indices.reserve(parAnnee.size());
  for (const TReleve* r : parAnnee)
    indices.push_back(CalculeIndices(*r, annee(r->Annee - 1), annee(r->Annee + 1)));
  return indices;
}

int JourDeLAnnee(const DateBilan& date) {
  // 1 January is day 1; 1 March is day 60, or 61 in a leap year.
  return EcartJours(DateBilan{date.Annee, 1, 1}, date) + 1;
}

QString TexteJourDeLAnnee(int jour) {
  // A day number carries no year, so it is counted in 2001, which has 365 days: 60 gives "01/03".
  const QDate d = QDate(2001, 1, 1).addDays(jour - 1);
  return DateBilan{d.year(), d.month(), d.day()}.TexteCourt();
}
