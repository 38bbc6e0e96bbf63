/*
 * Turns a year of daily readings into summaries by ten-day period, month, season and year, then
 * compares several years through records, normals and departures. Each day is converted from text
 * once and fed to running accumulators, whose results are finished by rules on missing days.
 * Seasons are built from the months, and normals from the months and seasons of all the years
 * given. Unrounded figures travel beside the rounded ones, so that later averages and differences
 * are mostly rounded once. An empty optional means a figure that cannot be told, which is not the
 * same as zero.
 */
#include "bilan/Bilan.h"

#include <QHash>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <tuple>

#include "bilan/Horloge.h"

#include "records/Conversions.h"
#include "records/FichierMet.h"
#include "records/SaisieControle.h"
#include "records/Vocabulaire.h"

// Zero-padded year first: 5 March 2024 gives "2024-03-05", so for four-digit years the order of
// the texts is the order of the dates.
QString DateBilan::Texte() const {
  return QStringLiteral("%1-%2-%3")
      .arg(Annee, 4, 10, QLatin1Char('0'))
      .arg(Mois, 2, 10, QLatin1Char('0'))
      .arg(Jour, 2, 10, QLatin1Char('0'));
}

QString DateBilan::TexteCourt() const {
  return QStringLiteral("%1/%2").arg(Jour, 2, 10, QLatin1Char('0')).arg(Mois, 2, 10, QLatin1Char('0'));
}

QString DateBilan::TexteMois() const {
  return QStringLiteral("%1-%2").arg(Annee, 4, 10, QLatin1Char('0')).arg(Mois, 2, 10, QLatin1Char('0'));
}

// Day 1 is a filler to build a date; TexteMois does not read it.
QString ExtremeMois::Texte() const { return DateBilan{Annee, Mois, 1}.TexteMois(); }

namespace {

// The decimal a reading was typed as: 12,3 read through a float is 12.30000019,
// whose shortest writing gives back 12.3.
double Decimal(float lu) {
  char tampon[32];
  // The float itself must be passed here: widened to double first, its shortest writing would
  // carry the binary noise along. Should the conversion fail, the plain widened value is returned.
  const auto [fin, ec] = std::to_chars(tampon, tampon + sizeof tampon, lu);
  double valeur = lu;
  if (ec == std::errc()) std::from_chars(tampon, fin, valeur);
  return valeur;
}

// Sum and count of the values added. It also serves for totals such as rain and degree days, where
// the count tells a total of zero from no reading at all.
struct Moyenne {
  double somme = 0;
  int nombre = 0;
  void Ajoute(double valeur) {
    somme += valeur;
    ++nombre;
  }
  std::optional<double> Brute() const {
    if (nombre == 0) return std::nullopt;
    return somme / nombre;
  }
  std::optional<double> Valeur() const {
    if (nombre == 0) return std::nullopt;
    return ArrondiDixieme(somme / nombre);
  }
};

// Days without a reading and the longest run of them.
struct Absences {
  // Needs a call for every day, in date order, since a run is broken only by a day noted as
  // present. Absent, absent, present, absent gives jours 3 and suiteMax 2.
  int jours = 0, suite = 0, suiteMax = 0;
  void Note(bool absent) {
    if (!absent) {
      suite = 0;
      return;
    }
    ++jours;
    suiteMax = std::max(suiteMax, ++suite);
  }
  AbsencesMoyenne Valeur() const { return {jours, suiteMax}; }
};

// Both limits are exclusive: a month reaching either the count of missing days or the length of
// run loses its mean.
bool MoyenneRetenue(const AbsencesMoyenne& a) {
  return a.Jours < kManquantsMax && a.SuiteMax < kSuiteManquanteMax;
}

// Days meeting a condition among the days having the reading.
struct Compte {
  // Valeur is empty when no day could be judged, and 0 when days were judged but none met the
  // condition.
  int nombre = 0;
  bool lu = false;
  void Ajoute(bool oui) {
    lu = true;
    if (oui) ++nombre;
  }
  std::optional<int> Valeur() const { return lu ? std::optional<int>(nombre) : std::nullopt; }
};

// Days come in date order: a strict comparison keeps the first day reaching the extreme.
template <typename Extreme, typename... Quand>
void Minimum(std::optional<Extreme>& extreme, double valeur, const Quand&... quand) {
  // Extreme is filled as an aggregate, so its first member must be the value, followed by the date
  // parts in the order of the arguments.
  if (!extreme || valeur < extreme->Valeur) extreme = Extreme{valeur, quand...};
}
template <typename Extreme, typename... Quand>
void Maximum(std::optional<Extreme>& extreme, double valeur, const Quand&... quand) {
  if (!extreme || valeur > extreme->Valeur) extreme = Extreme{valeur, quand...};
}
// Merges an extreme already found. An empty one changes nothing, and on equal values the one
// merged first stays, so callers go through periods in date order.
void Minimum(std::optional<ExtremeBilan>& extreme, const std::optional<ExtremeBilan>& autre) {
  if (autre) Minimum(extreme, autre->Valeur, autre->Date);
}
void Maximum(std::optional<ExtremeBilan>& extreme, const std::optional<ExtremeBilan>& autre) {
  if (autre) Maximum(extreme, autre->Valeur, autre->Date);
}

// One day's readings as numbers; empty for "-" and for an unreadable text.
struct JourLu {
  DateBilan date;
  std::optional<double> tn, tx, pressMat, pressApm, rr, neige;
  int32_t tempsMat = Absent::Temps, tempsApm = Absent::Temps;
};

class Lecteur {
 public:
  // Keeps a reference to the list it reports into, which must outlive the reader.
  explicit Lecteur(std::vector<Illisible>& illisibles) : m_illisibles(illisibles) {}

  JourLu Lit(const TJour& jour, const DateBilan& date) {
    // Set before any conversion, because Nombre reports unreadable texts under this date.
    m_date = date;
    JourLu lu{date, {}, {}, {}, {}, {}, {}, jour.TempsMat, jour.TempsApm};
    lu.tn = Nombre(jour.TprMat, "TprMat");
    lu.tx = Nombre(jour.TprApm, "TprApm");
    lu.pressMat = Nombre(jour.PressMat, "PressMat");
    lu.pressApm = Nombre(jour.PressApm, "PressApm");
    lu.rr = Nombre(jour.Precipitations, "Precipitations");
    lu.neige = Nombre(jour.HautNeige, "HautNeige");
    return lu;
  }

 private:
  std::optional<double> Nombre(const QString& texte, const char* champ) {
    if (texte == Absent::Valeur) return std::nullopt;
    // A year repeats the same few hundred texts: each is converted once.
    auto it = m_lus.constFind(texte);
    if (it == m_lus.cend()) {
      const std::optional<float> nombre = EssaieNombre(texte);
      it = m_lus.insert(texte, nombre ? std::optional<double>(Decimal(*nombre)) : std::nullopt);
    }
    // Failures are cached like numbers, yet reported each time: the same bad text on two days
    // gives two entries, each with its own date and field.
    if (!it.value()) m_illisibles.push_back({m_date, QString::fromLatin1(champ), texte});
    return it.value();
  }

  std::vector<Illisible>& m_illisibles;
  DateBilan m_date;
  QHash<QString, std::optional<double>> m_lus;
};

enum class Periode { Mois, Decade, Annee };

// Running figures of one period. Ajoute takes its days one by one in date order, on which the runs
// of absences and the dates kept for equal extremes depend; Resultat then applies the rules of the
// kind of period. It changes nothing here and can be called at any point.
class Cumul {
 public:
  void Ajoute(const JourLu& j) {
    // Counts the day even when it holds no reading: Jours is the length of the period covered,
    // against which the other counts are read.
    ++m_resultat.Jours;
    if (j.tn) {
      ++m_resultat.JoursTn;
      m_tn.Ajoute(*j.tn);
      Minimum(m_resultat.TnMin, *j.tn, j.date);
      Maximum(m_resultat.TnMax, *j.tn, j.date);
      m_gel.Ajoute(*j.tn <= 0);
      m_nuitsTropicales.Ajoute(*j.tn >= 20);
    }
    if (j.tx) {
      ++m_resultat.JoursTx;
      m_tx.Ajoute(*j.tx);
      Minimum(m_resultat.TxMin, *j.tx, j.date);
      Maximum(m_resultat.TxMax, *j.tx, j.date);
      m_sansDegel.Ajoute(*j.tx <= 0);
      m_chaleur.Ajoute(*j.tx >= 25);
      m_forteChaleur.Ajoute(*j.tx >= 30);
    }
    // A mean temperature needs both readings of the day. With 4 and 10, tm is 7: 11 heating degree
    // days and 0 for cooling. A day at exactly 18 adds 0 to both but still counts as a day told.
    if (j.tn && j.tx) {
      const double tm = (*j.tn + *j.tx) / 2;
      m_tm.Ajoute(tm);
      m_djuChauffage.Ajoute(std::max(0.0, 18 - tm));
      m_djuClimatisation.Ajoute(std::max(0.0, tm - 18));
    }
    m_absTn.Note(!j.tn);
    m_absTx.Note(!j.tx);
    m_absTm.Note(!j.tn || !j.tx);
    m_absRr.Note(!j.rr);
    m_absNeige.Note(!j.neige);
    // A day lacks pressure only when both halves do. Each reading enters the mean by itself below,
    // so a day with two readings weighs twice as much as a day with one.
    m_absP.Note(!j.pressMat && !j.pressApm);
    if (j.rr) {
      ++m_resultat.JoursRr;
      m_rr.Ajoute(*j.rr);
      Maximum(m_resultat.RrMax, *j.rr, j.date);
      // The thresholds overlap: a day with 12 counts in all three.
      m_rr1.Ajoute(*j.rr >= 1);
      m_rr5.Ajoute(*j.rr >= 5);
      m_rr10.Ajoute(*j.rr >= 10);
    }
    if (j.neige) {
      Maximum(m_resultat.NeigeMax, *j.neige, j.date);
      m_neige.Ajoute(*j.neige >= 1);
    }
    if (j.pressMat) m_pression.Ajoute(*j.pressMat);
    if (j.pressApm) m_pression.Ajoute(*j.pressApm);
    for (int g = 0; g < kNbTempsVus; ++g) {
      // Three outcomes: seen, not seen, or undetermined. An undetermined day goes to the absences
      // and is kept out of the count, so it is not taken for a day without that weather.
      const std::optional<bool> vu = JourVu(GroupesTempsVus()[size_t(g)], j.tempsMat, j.tempsApm);
      m_indetermines[size_t(g)].Note(!vu);
      if (vu) m_vus[size_t(g)].Ajoute(*vu);
    }
  }

  // The figures of a month, a ten-day period or the year: the missing days
  // rule of the means applies to months and ten-day periods, a year taking it
  // from its months.
  BilanPeriode Resultat(Periode periode) const {
    const bool mois = periode == Periode::Mois;
    // Works on a copy: the extremes and day counts gathered by Ajoute are already final, and the
    // rest is filled in from the accumulators.
    BilanPeriode r = m_resultat;
    r.Manquants = {m_absTn.jours, m_absTx.jours, m_absRr.jours, m_absNeige.jours, m_absP.jours};
    r.AbsencesTn = m_absTn.Valeur();
    r.AbsencesTx = m_absTx.Valeur();
    r.AbsencesTm = m_absTm.Valeur();
    r.AbsencesP = m_absP.Valeur();
    // A refused mean becomes an empty Moyenne, so its rounded and unrounded forms vanish together.
    // Months are judged on the count of absences and on the longest run, ten-day periods on the
    // count alone. The year passes unfiltered; CalculeBilan withdraws its means afterwards.
    const auto retenue = [periode](const Moyenne& m, const AbsencesMoyenne& a) {
      switch (periode) {
        case Periode::Mois:
          return MoyenneRetenue(a) ? m : Moyenne{};
        case Periode::Decade:
          return a.Jours < kManquantsDecadeMax ? m : Moyenne{};
        case Periode::Annee:
          break;
      }
      return m;
    };
    const Moyenne tn = retenue(m_tn, r.AbsencesTn), tx = retenue(m_tx, r.AbsencesTx),
                  tm = retenue(m_tm, r.AbsencesTm), p = retenue(m_pression, r.AbsencesP);
    r.TnMoy = tn.Valeur();
    r.TxMoy = tx.Valeur();
    r.TmMoy = tm.Valeur();
    r.TnMoyBrute = tn.Brute();
    r.TxMoyBrute = tx.Brute();
    r.TmMoyBrute = tm.Brute();
    // Without any rain reading the total stays empty rather than 0, which would claim a dry
    // period.
    if (m_rr.nombre > 0) {
      r.RrTotal = ArrondiDixieme(m_rr.somme);
      r.RrTotalBrut = m_rr.somme;
    }
    if (m_djuChauffage.nombre > 0) {
      r.DjuChauffage = ArrondiDixieme(m_djuChauffage.somme);
      r.DjuChauffageBrut = m_djuChauffage.somme;
      r.DjuClimatisation = ArrondiDixieme(m_djuClimatisation.somme);
    }
    // Incomplete totals and counts are still given, as a floor over the days read. This list of
    // keys is what tells a reader, or the normals, that they are partial, so any new count needs
    // its key here.
    const auto incomplets = [&r](int manquants, std::initializer_list<const QString*> noms) {
      if (manquants > 0)
        for (const QString* nom : noms) r.Incomplets << *nom;
    };
    incomplets(r.Manquants.Rr, {&Figures::RrTotal, &Figures::JoursRr1, &Figures::JoursRr5,
                                &Figures::JoursRr10});
    incomplets(r.Manquants.Tn, {&Figures::JoursGel, &Figures::NuitsTropicales});
    incomplets(r.Manquants.Tx,
               {&Figures::JoursSansDegel, &Figures::JoursChaleur, &Figures::JoursForteChaleur});
    incomplets(r.Manquants.Neige, {&Figures::JoursNeige});
    // Degree days need both temperatures, so one missing reading of either kind is enough. The sum
    // is only tested against zero: a day lacking both adds 2 to it.
    incomplets(r.Manquants.Tn + r.Manquants.Tx,
               {&Figures::DjuChauffage, &Figures::DjuClimatisation});
    // The ombrothermic rule on the figures as shown, in tenths.
    if (mois && r.RrTotal && r.TmMoy && r.Manquants.Rr == 0)
      r.MoisSec = std::llround(*r.RrTotal * 10) <= std::llround(*r.TmMoy * 20);
    r.JoursRr1 = m_rr1.Valeur();
    r.JoursRr5 = m_rr5.Valeur();
    r.JoursRr10 = m_rr10.Valeur();
    r.JoursGel = m_gel.Valeur();
    r.JoursSansDegel = m_sansDegel.Valeur();
    r.JoursChaleur = m_chaleur.Valeur();
    r.JoursForteChaleur = m_forteChaleur.Valeur();
    r.NuitsTropicales = m_nuitsTropicales.Valeur();
    r.JoursNeige = m_neige.Valeur();
    r.PMoy = p.Valeur();
    // A weather seen is counted over the days it is told on; the count is
    // incomplete on the mean's rule, the year's taken from its months.
    for (int g = 0; g < kNbTempsVus; ++g) {
      const GroupeTempsVu& groupe = GroupesTempsVus()[size_t(g)];
      const AbsencesMoyenne a = m_indetermines[size_t(g)].Valeur();
      r.Indetermines[size_t(g)] = a;
      // The group names its destination by a pointer to member, so a single loop fills the count
      // of each weather group.
      r.*groupe.Jours = m_vus[size_t(g)].Valeur();
      const bool incomplet = periode == Periode::Mois     ? !MoyenneRetenue(a)
                             : periode == Periode::Decade ? a.Jours >= kManquantsDecadeMax
                                                          : false;
      // A count that is already empty is not marked incomplete as well.
      if (incomplet && r.*groupe.Jours) r.Incomplets << *groupe.Cle;
    }
    return r;
  }

 private:
  BilanPeriode m_resultat;
  Moyenne m_tn, m_tx, m_tm, m_rr, m_pression, m_djuChauffage, m_djuClimatisation;
  Absences m_absTn, m_absTx, m_absTm, m_absRr, m_absNeige, m_absP;
  Compte m_rr1, m_rr5, m_rr10, m_gel, m_sansDegel, m_chaleur, m_forteChaleur, m_nuitsTropicales,
      m_neige;
  std::array<Compte, kNbTempsVus> m_vus;
  std::array<Absences, kNbTempsVus> m_indetermines;
};

// Form under which places are compared: outer spaces and letter case are ignored, accents and
// inner spaces are not. " Lyon" and "LYON" are the same place.
QString Repere(const QString& lieu) { return lieu.trimmed().toCaseFolded(); }

// Dry months among those told; a month of the period without its rain or its
// mean cannot be told.
void CompteMoisSecs(BilanPeriode& p, const std::vector<const BilanPeriode*>& liste) {
  // A month with no day in the period is neither dry nor undetermined. For a year followed up to
  // March, the nine later months add nothing to either count.
  int secs = 0, indetermines = 0;
  for (const BilanPeriode* it : liste) {
    const BilanPeriode& mois = *it;
    if (mois.MoisSec)
      secs += *mois.MoisSec;
    else if (mois.Jours > 0)
      ++indetermines;
  }
  p.MoisSecs = secs;
  p.MoisIndetermines = indetermines;
}

// The three months as they come: adds counts and totals, averages the
// unrounded means; a figure one month lacks is lacking for the season.
BilanPeriode Saison(const std::array<const BilanPeriode*, 3>& mois) {
  // Returned untouched when a month is not given, as for a winter without the December before:
  // every figure is then empty and every day count keeps its default.
  BilanPeriode s;
  if (std::any_of(mois.begin(), mois.end(), [](const BilanPeriode* p) { return !p; })) return s;
  // True when the figure, given as a pointer to member, is present in all three months.
  const auto tous = [&mois](auto figure) {
    return std::all_of(mois.begin(), mois.end(),
                       [&](const BilanPeriode* p) { return (p->*figure).has_value(); });
  };
  for (const BilanPeriode* p : mois) {
    s.Jours += p->Jours;
    s.JoursTn += p->JoursTn;
    s.JoursTx += p->JoursTx;
    s.JoursRr += p->JoursRr;
    s.Manquants.Tn += p->Manquants.Tn;
    s.Manquants.Tx += p->Manquants.Tx;
    s.Manquants.Rr += p->Manquants.Rr;
    s.Manquants.Neige += p->Manquants.Neige;
    s.Manquants.P += p->Manquants.P;
    // Day counts add up, but the longest run is the longest found within a single month: runs of 3
    // and 4 days in two months give 4.
    for (AbsencesMoyenne BilanPeriode::*a : {&BilanPeriode::AbsencesTn, &BilanPeriode::AbsencesTx,
                                             &BilanPeriode::AbsencesTm, &BilanPeriode::AbsencesP}) {
      (s.*a).Jours += (p->*a).Jours;
      (s.*a).SuiteMax = std::max((s.*a).SuiteMax, (p->*a).SuiteMax);
    }
    for (size_t g = 0; g < size_t(kNbTempsVus); ++g) {
      s.Indetermines[g].Jours += p->Indetermines[g].Jours;
      s.Indetermines[g].SuiteMax =
          std::max(s.Indetermines[g].SuiteMax, p->Indetermines[g].SuiteMax);
    }
    for (const QString& nom : p->Incomplets)
      if (!s.Incomplets.contains(nom)) s.Incomplets << nom;
  }
  using Reel = std::optional<double> BilanPeriode::*;
  // The three months weigh the same whatever their number of days: 10, 12 and 17 give 13. Pressure
  // has no unrounded field and is paired with itself, so its season mean comes from the rounded
  // monthly ones.
  for (const auto& [moyenne, brute] :
       {std::pair<Reel, Reel>{&BilanPeriode::TnMoy, &BilanPeriode::TnMoyBrute},
        {&BilanPeriode::TxMoy, &BilanPeriode::TxMoyBrute},
        {&BilanPeriode::TmMoy, &BilanPeriode::TmMoyBrute},
        {&BilanPeriode::PMoy, &BilanPeriode::PMoy}})
    if (tous(brute)) {
      double somme = 0;
      for (const BilanPeriode* p : mois) somme += *(p->*brute);
      // For pressure both pointers name the same field, so the rounded value must be written last.
      s.*brute = somme / 3;
      s.*moyenne = ArrondiDixieme(somme / 3);
    }
  // A null second pointer marks a total without an unrounded field: cooling degree days are summed
  // from the rounded monthly totals.
  for (const auto& [total, brut] :
       {std::pair<Reel, Reel>{&BilanPeriode::RrTotal, &BilanPeriode::RrTotalBrut},
        {&BilanPeriode::DjuChauffage, &BilanPeriode::DjuChauffageBrut},
        {&BilanPeriode::DjuClimatisation, nullptr}}) {
    const Reel source = brut ? brut : total;
    if (!tous(source)) continue;
    double somme = 0;
    for (const BilanPeriode* p : mois) somme += *(p->*source);
    if (brut) s.*brut = somme;
    s.*total = ArrondiDixieme(somme);
  }
  using Entier = std::optional<int> BilanPeriode::*;
  // Counts added as they are, even from incomplete months; the merged Incomplets list carries the
  // warning over to the season.
  std::vector<Entier> comptes = {
      &BilanPeriode::JoursRr1,          &BilanPeriode::JoursRr5,        &BilanPeriode::JoursRr10,
      &BilanPeriode::JoursGel,          &BilanPeriode::JoursSansDegel,  &BilanPeriode::JoursChaleur,
      &BilanPeriode::JoursForteChaleur, &BilanPeriode::NuitsTropicales, &BilanPeriode::JoursNeige};
  for (const GroupeTempsVu& g : GroupesTempsVus()) comptes.push_back(g.Jours);
  for (Entier compte : comptes)
    if (tous(compte)) {
      int somme = 0;
      for (const BilanPeriode* p : mois) somme += *(p->*compte);
      s.*compte = somme;
    }
  using Extreme = std::optional<ExtremeBilan> BilanPeriode::*;
  // One month without any reading leaves the season without that extreme. Months are merged in
  // date order, so the earliest date wins on equal values.
  for (Extreme e : {&BilanPeriode::TnMin, &BilanPeriode::TxMin})
    if (tous(e))
      for (const BilanPeriode* p : mois) Minimum(s.*e, p->*e);
  for (Extreme e :
       {&BilanPeriode::TnMax, &BilanPeriode::TxMax, &BilanPeriode::RrMax, &BilanPeriode::NeigeMax})
    if (tous(e))
      for (const BilanPeriode* p : mois) Maximum(s.*e, p->*e);
  CompteMoisSecs(s, {mois.begin(), mois.end()});
  return s;
}

}  // namespace

// An index outside the seasons gives an empty text. The order must match the one CalculeSaisons
// fills, winter first.
QString NomSaison(int saison) {
  static const char* const kNoms[kNbSaisons] = {"hiver", "printemps", "été", "automne"};
  return saison >= 0 && saison < kNbSaisons ? QString::fromUtf8(kNoms[saison]) : QString();
}

// Single description of the weather groups: key, label, codes, rule for the two halves of a day,
// and the fields holding the count, normal and departure. A group's position here is also its
// index in Indetermines and TempsVusMax, so reordering the table changes what those entries mean.
const std::array<GroupeTempsVu, kNbTempsVus>& GroupesTempsVus() {
  const auto codes = [](std::initializer_list<int> liste) {
    uint32_t bits = 0;
    // One bit for each weather code, which limits the codes to 0 through 31. Codes 12 and 13 set
    // bits 12 and 13.
    for (int c : liste) bits |= 1u << c;
    return bits;
  };
  static const std::array<GroupeTempsVu, kNbTempsVus> kGroupes = {{
      {&Figures::JoursOrage, "Jours d'orage", codes({8, 19, 20}), false, &BilanPeriode::JoursOrage,
       &NormaleMois::JoursOrage, &NormaleMois::JoursOrageBrut, &AnneesNormale::JoursOrage,
       &EcartsMois::JoursOrage, "Mois le plus orageux (j)"},
      {&Figures::JoursNeigeTombee, "Jours de neige tombée", codes({10, 11, 15, 16, 17, 22}), false,
       &BilanPeriode::JoursNeigeTombee, &NormaleMois::JoursNeigeTombee,
       &NormaleMois::JoursNeigeTombeeBrut, &AnneesNormale::JoursNeigeTombee,
       &EcartsMois::JoursNeigeTombee, "Mois le plus neigeux (j)"},
      {&Figures::JoursBrouillard, "Jours de brouillard", codes({12, 13}), false,
       &BilanPeriode::JoursBrouillard, &NormaleMois::JoursBrouillard,
       &NormaleMois::JoursBrouillardBrut, &AnneesNormale::JoursBrouillard,
       &EcartsMois::JoursBrouillard, "Mois le plus brumeux (j)"},
      {&Figures::JoursVerglas, "Jours de verglas", codes({14}), false, &BilanPeriode::JoursVerglas,
       &NormaleMois::JoursVerglas, &NormaleMois::JoursVerglasBrut, &AnneesNormale::JoursVerglas,
       &EcartsMois::JoursVerglas, "Mois le plus verglacé (j)"},
      {&Figures::JoursSoleil, "Jours de soleil", codes({0, 1}), true, &BilanPeriode::JoursSoleil,
       &NormaleMois::JoursSoleil, &NormaleMois::JoursSoleilBrut, &AnneesNormale::JoursSoleil,
       &EcartsMois::JoursSoleil, "Mois le plus ensoleillé (j)"},
      {&Figures::JoursCouvert, "Jours couverts", codes({5}), true, &BilanPeriode::JoursCouvert,
       &NormaleMois::JoursCouvert, &NormaleMois::JoursCouvertBrut, &AnneesNormale::JoursCouvert,
       &EcartsMois::JoursCouvert, "Mois le plus couvert (j)"},
  }};
  return kGroupes;
}

// Answers as soon as one half settles the matter, otherwise needs both. For storms, 8 in the
// morning is enough for yes, while 0 with the other half missing stays undetermined. For sunshine,
// 5 in either half is enough for no, and yes takes two codes among 0 and 1.
std::optional<bool> JourVu(const GroupeTempsVu& groupe, int32_t tempsMat, int32_t tempsApm) {
  // The range must be checked before the shift in dedans: shifting by a negative code is
  // undefined.
  const auto present = [](int32_t code) { return code >= 0 && code < kNbCodesTemps; };
  const auto dedans = [&groupe](int32_t code) { return ((groupe.Codes >> code) & 1u) != 0; };
  // A half that is in the group makes the day for "either half"; a half out
  // of it unmakes the day for "both halves".
  for (const int32_t code : {tempsMat, tempsApm})
    if (present(code) && dedans(code) != groupe.DeuxMoities) return !groupe.DeuxMoities;
  // Reaching this line with both halves present means that neither settled it alone: both are in
  // the group when both are required, or neither is when one would do.
  if (present(tempsMat) && present(tempsApm)) return groupe.DeuxMoities;
  return std::nullopt;
}

// Half away from zero. Sums of decimal readings carry binary noise (0,1 + 0,2
// is 0.30000000000000004): it is cleared first, so 2,25 rounds to 2,3.
double ArrondiDixieme(double valeur) {
  // Keeps six decimals of the tenths: a sum leaving 22.499999999 becomes 22.5 here, then 23, hence
  // 2.3. Rounding directly would have given 2.2.
  const double dixiemes = std::round(valeur * 10 * 1e6) / 1e6;
  const double arrondi = std::round(dixiemes) / 10;
  return arrondi == 0 ? 0.0 : arrondi;  // no "-0"
}

// Same conversion as the daily reader's, without its cache or its report: a missing reading and an
// unreadable text both come back empty.
std::optional<double> NombreLu(const QString& texte) {
  if (texte == Absent::Valeur) return std::nullopt;
  const std::optional<float> nombre = EssaieNombre(texte);
  return nombre ? std::optional<double>(Decimal(*nombre)) : std::nullopt;
}

// Goes through the year once, feeding each day to its ten-day period, its month and the year. The
// year's rules come last because they look at the finished months.
BilanAnnee CalculeBilan(const TReleve& releve) {
  BilanAnnee bilan;
  bilan.Annee = releve.Annee;
  bilan.Lieu = releve.Lieu.trimmed();
  const TJoursParMois jours = JoursParMois(releve.Annee);
  // Read once, so that the whole summary stops at the same day even if midnight passes meanwhile.
  const QDate aujourdhui = AujourdHui();
  // Today itself belongs to the period. On 15 March 2024, a 2024 record is read up to 15 March,
  // and April to December keep Jours at 0.
  const auto aVenir = [&](int m, int d) {
    return std::tuple(releve.Annee, m, d) >
           std::tuple(aujourdhui.year(), aujourdhui.month(), aujourdhui.day());
  };
  Lecteur lecteur(bilan.Illisibles);
  Cumul annee;
  for (int m = 1; m <= 12; ++m) {
    Cumul mois;
    std::array<Cumul, 3> decades;
    for (int d = 1; d <= jours[m] && !aVenir(m, d); ++d) {
      const JourLu lu = lecteur.Lit(releve.Jour(m, d), DateBilan{releve.Annee, m, d});
      mois.Ajoute(lu);
      annee.Ajoute(lu);
      // Days 1 to 10 go to index 0, 11 to 20 to index 1 and the rest to index 2. The cap matters
      // for day 31, where 30 / 10 gives 3.
      decades[size_t(std::min(2, (d - 1) / 10))].Ajoute(lu);
    }
    // Months are numbered from 1 in the record and in the table of lengths, but from 0 in the
    // summary.
    BilanPeriode& p = bilan.Mois[m - 1];
    p = mois.Resultat(Periode::Mois);
    for (const Cumul& decade : decades) p.Decades.push_back(decade.Resultat(Periode::Decade));
  }
  BilanPeriode& a = bilan.AnneeEntiere;
  // The means received here cover every day read in the year; they are provisional until the check
  // on the months below.
  a = annee.Resultat(Periode::Annee);
  // A year's weather seen is incomplete when one of its months' is.
  for (const GroupeTempsVu& g : GroupesTempsVus())
    if (a.*g.Jours &&
        std::any_of(bilan.Mois.begin(), bilan.Mois.end(),
                    [&g](const BilanPeriode& p) { return p.Incomplets.contains(*g.Cle); }))
      a.Incomplets << *g.Cle;
  std::vector<const BilanPeriode*> douze;
  for (const BilanPeriode& p : bilan.Mois) douze.push_back(&p);
  // Resultat sets MoisSec for months alone, so the year's dry months are counted from the twelve.
  CompteMoisSecs(a, douze);
  // A year's mean is no mean when one of its months in the period has none.
  using Champ = std::optional<double> BilanPeriode::*;
  for (const auto& [moyenne, brute] : {std::pair<Champ, Champ>{&BilanPeriode::TnMoy, &BilanPeriode::TnMoyBrute},
                                       {&BilanPeriode::TxMoy, &BilanPeriode::TxMoyBrute},
                                       {&BilanPeriode::TmMoy, &BilanPeriode::TmMoyBrute},
                                       {&BilanPeriode::PMoy, &BilanPeriode::PMoy}}) {
    // A month wholly after today has no day in the period: it does not count.
    const bool complete =
        std::all_of(bilan.Mois.begin(), bilan.Mois.end(), [m = moyenne](const BilanPeriode& p) {
          // Tests the rounded mean, which a month loses together with its unrounded one when too
          // many days are missing.
          return p.Jours == 0 || (p.*m).has_value();
        });
    if (!complete) {
      a.*moyenne = std::nullopt;
      a.*brute = std::nullopt;
    }
  }
  // With no earlier year at hand, winter stays empty; CompareAnnees fills it when the year before
  // is among those given.
  CalculeSaisons(bilan, nullptr);
  return bilan;
}

// Rewrites all four seasons, departures included, so it has to run before the departures are
// computed.
void CalculeSaisons(BilanAnnee& bilan, const BilanAnnee* precedente) {
  for (int s = 0; s < kNbSaisons; ++s) {
    // Winter: December before, January, February; then by threes from March.
    std::array<const BilanPeriode*, 3> mois{};
    for (int i = 0; i < 3; ++i) {
      // Winter takes -1, 0 and 1, spring 2 to 4 (March to May), autumn 8 to 10. A year's own
      // December, index 11, falls in none of its seasons: it belongs to the next winter.
      const int m = 3 * s + i - 1;  // 0-based month, -1 for the December before
      mois[size_t(i)] = m >= 0       ? &bilan.Mois[size_t(m)]
                        : precedente ? &precedente->Mois[11]
                                     : nullptr;
    }
    bilan.Saisons[size_t(s)] = Saison(mois);
  }
}

// The order of the steps matters: sort the years, rebuild the seasons with their winters, gather
// the records, compute the normals, and only then the departures, which need those normals. The
// caller must give records of one place, as RetientComparables does.
ComparaisonAnnees CompareAnnees(std::vector<BilanAnnee> annees) {
  ComparaisonAnnees c;
  // The search for the December before looks at the previous entry alone, and equal records go to
  // the first year met: both need the years in ascending order.
  std::stable_sort(annees.begin(), annees.end(),
                   [](const BilanAnnee& a, const BilanAnnee& b) { return a.Annee < b.Annee; });
  c.Annees = std::move(annees);
  if (!c.Annees.empty()) c.Lieu = c.Annees.front().Lieu;
  // The winter takes its December from the year before, when it is given.
  for (size_t i = 0; i < c.Annees.size(); ++i)
    CalculeSaisons(c.Annees[i], i > 0 && c.Annees[i - 1].Annee == c.Annees[i].Annee - 1
                                    ? &c.Annees[i - 1]
                                    : nullptr);

  RecordsBilan& r = c.Records;
  // Comparisons are strict, so a record equalled later keeps its earliest date.
  for (const BilanAnnee& a : c.Annees) {
    const BilanPeriode& p = a.AnneeEntiere;
    Minimum(r.TnMin, p.TnMin);
    Maximum(r.TnMax, p.TnMax);
    Minimum(r.TxMin, p.TxMin);
    Maximum(r.TxMax, p.TxMax);
    Maximum(r.RrMax, p.RrMax);
    Maximum(r.NeigeMax, p.NeigeMax);
    for (int m = 1; m <= 12; ++m) {
      const BilanPeriode& mois = a.Mois[m - 1];
      if (mois.RrTotal) Maximum(r.RrMoisMax, *mois.RrTotal, a.Annee, m);
      if (mois.TmMoy) {
        Maximum(r.TmMoisMax, *mois.TmMoy, a.Annee, m);
        Minimum(r.TmMoisMin, *mois.TmMoy, a.Annee, m);
      }
      // A count over part of the month is a floor of the month's: it can stand
      // as a record; a month without such a day is none.
      for (size_t g = 0; g < size_t(kNbTempsVus); ++g)
        if (const std::optional<int>& jours = mois.*GroupesTempsVus()[g].Jours; jours && *jours > 0)
          Maximum(r.TempsVusMax[g], *jours, a.Annee, m);
    }
  }

  // Each normal: its unrounded monthly figure, the key naming it incomplete,
  // and where the normal and its count of years go.
  struct FigureNormale {
    // Null for the weather groups, whose count is found through the table instead: a plain
    // function pointer cannot capture the group.
    std::optional<double> (*valeur)(const BilanPeriode&);
    const QString* incomplet;
    std::optional<double> NormaleMois::*normale;
    std::optional<double> NormaleMois::*brute;
    int AnneesNormale::*annees;
  };
  static const std::vector<FigureNormale> kFigures = [] {
    // The temperature means have no key: a month with too many missing days already has no mean to
    // offer, so nothing remains to be excluded.
    std::vector<FigureNormale> figures = {
        {[](const BilanPeriode& p) { return p.TnMoyBrute; }, nullptr, &NormaleMois::TnMoy,
         &NormaleMois::TnMoyBrute, &AnneesNormale::TnMoy},
        {[](const BilanPeriode& p) { return p.TxMoyBrute; }, nullptr, &NormaleMois::TxMoy,
         &NormaleMois::TxMoyBrute, &AnneesNormale::TxMoy},
        {[](const BilanPeriode& p) { return p.TmMoyBrute; }, nullptr, &NormaleMois::TmMoy,
         &NormaleMois::TmMoyBrute, &AnneesNormale::TmMoy},
        {[](const BilanPeriode& p) { return p.RrTotalBrut; }, &Figures::RrTotal,
         &NormaleMois::RrTotal, &NormaleMois::RrTotalBrut, &AnneesNormale::RrTotal},
        {[](const BilanPeriode& p) {
           return p.JoursGel ? std::optional<double>(*p.JoursGel) : std::nullopt;
         },
         &Figures::JoursGel, &NormaleMois::JoursGel, &NormaleMois::JoursGelBrut,
         &AnneesNormale::JoursGel},
        {[](const BilanPeriode& p) {
           return p.JoursRr1 ? std::optional<double>(*p.JoursRr1) : std::nullopt;
         },
         &Figures::JoursRr1, &NormaleMois::JoursRr1, &NormaleMois::JoursRr1Brut,
         &AnneesNormale::JoursRr1},
        {[](const BilanPeriode& p) { return p.DjuChauffageBrut; }, &Figures::DjuChauffage,
         &NormaleMois::DjuChauffage, &NormaleMois::DjuChauffageBrut, &AnneesNormale::DjuChauffage},
    };
    for (const GroupeTempsVu& g : GroupesTempsVus())
      figures.push_back({nullptr, g.Cle, g.Normale, g.NormaleBrute, g.Annees});
    return figures;
  }();
  // The figure of a period, unrounded; a weather seen's by its count.
  const auto valeur = [](const FigureNormale& f, const BilanPeriode& p) -> std::optional<double> {
    if (f.valeur) return f.valeur(p);
    // Keys are compared by address, not by text. This works because kFigures copied the very
    // pointers of the table.
    for (const GroupeTempsVu& g : GroupesTempsVus())
      if (g.Cle == f.incomplet && p.*g.Jours) return double(*(p.*g.Jours));
    return std::nullopt;
  };
  const int nombreAnnees = static_cast<int>(c.Annees.size());
  // A normal of a month or a season, from the years where the figure is whole.
  const auto normale = [&](NormaleMois& n, auto periode) {
    for (const FigureNormale& f : kFigures) {
      Moyenne moyenne;
      for (const BilanAnnee& a : c.Annees) {
        const BilanPeriode& p = periode(a);
        const std::optional<double> v = valeur(f, p);
        if (v && !(f.incomplet && p.Incomplets.contains(*f.incomplet))) moyenne.Ajoute(*v);
      }
      // Written before the threshold test, so the number of usable years is known even where the
      // normal is withheld.
      n.NbAnnees.*f.annees = moyenne.nombre;
      if (!AssezDAnnees(moyenne.nombre, nombreAnnees)) continue;
      n.*f.normale = moyenne.Valeur();
      n.*f.brute = moyenne.Brute();
    }
  };
  for (size_t m = 0; m < 12; ++m)
    normale(c.Normales[m], [m](const BilanAnnee& a) -> const BilanPeriode& { return a.Mois[m]; });
  for (size_t s = 0; s < size_t(kNbSaisons); ++s)
    normale(c.NormalesSaisons[s],
            [s](const BilanAnnee& a) -> const BilanPeriode& { return a.Saisons[s]; });

  // With a single year each normal would be that year's own figure and its departures zero:
  // normals are kept, departures stay empty.
  if (c.Annees.size() < 2) return c;
  const NormaleMois normaleAnnee = NormaleAnnee(c.Normales);
  for (BilanAnnee& a : c.Annees) {
    for (size_t m = 0; m < 12; ++m) a.Mois[m].Ecarts = Ecarts(a.Mois[m], c.Normales[m]);
    for (size_t s = 0; s < size_t(kNbSaisons); ++s)
      a.Saisons[s].Ecarts = Ecarts(a.Saisons[s], c.NormalesSaisons[s]);
    // The year is compared with the normal built from the monthly normals, not with an average of
    // the yearly figures.
    a.AnneeEntiere.Ecarts = Ecarts(a.AnneeEntiere, normaleAnnee);
  }
  return c;
}

// Subtracts unrounded figures and rounds once: 12.34 against 11.26 gives 1.1, where the rounded
// 12.3 and 11.3 would give 1.0. The departure is empty when either side is.
EcartsMois Ecarts(const BilanPeriode& p, const NormaleMois& n) {
  // An incomplete figure is no figure to compare: its departure would only
  // tell the days missing.
  const auto ecart = [&p](const std::optional<double>& valeur, const std::optional<double>& normale,
                          const QString* cle = nullptr) {
    if (!valeur || !normale || (cle && p.Incomplets.contains(*cle))) return std::optional<double>();
    return std::optional<double>(ArrondiDixieme(*valeur - *normale));
  };
  // Temperatures pass no key, since an insufficient mean is already empty. The six empty places
  // are the weather groups, filled by the loop below.
  EcartsMois e{ecart(p.TnMoyBrute, n.TnMoyBrute),
               ecart(p.TxMoyBrute, n.TxMoyBrute),
               ecart(p.TmMoyBrute, n.TmMoyBrute),
               ecart(p.RrTotalBrut, n.RrTotalBrut, &Figures::RrTotal),
               {},
               {},
               {},
               {},
               {},
               {}};
  for (const GroupeTempsVu& g : GroupesTempsVus()) {
    const std::optional<int>& jours = p.*g.Jours;
    e.*g.Ecart =
        ecart(jours ? std::optional<double>(*jours) : std::nullopt, n.*g.NormaleBrute, g.Cle);
  }
  return e;
}

// Yearly normal from the twelve monthly ones: temperatures are averaged with equal weight for each
// month, totals and counts are added. The counts of years are not filled in.
NormaleMois NormaleAnnee(const std::array<NormaleMois, 12>& normales) {
  NormaleMois annee;
  const auto cumul = [&](std::optional<double> NormaleMois::*figure,
                         std::optional<double> NormaleMois::*brute, bool moyenne) {
    double somme = 0;
    for (const NormaleMois& n : normales) {
      // One month without a normal leaves the yearly figure empty: eleven months would make a
      // total too low and a biased mean.
      if (!(n.*brute)) return;
      somme += *(n.*brute);
    }
    const double valeur = moyenne ? somme / 12 : somme;
    annee.*brute = valeur;
    annee.*figure = ArrondiDixieme(valeur);
  };
  cumul(&NormaleMois::TnMoy, &NormaleMois::TnMoyBrute, true);
  cumul(&NormaleMois::TxMoy, &NormaleMois::TxMoyBrute, true);
  cumul(&NormaleMois::TmMoy, &NormaleMois::TmMoyBrute, true);
  cumul(&NormaleMois::RrTotal, &NormaleMois::RrTotalBrut, false);
  cumul(&NormaleMois::JoursGel, &NormaleMois::JoursGelBrut, false);
  cumul(&NormaleMois::JoursRr1, &NormaleMois::JoursRr1Brut, false);
  cumul(&NormaleMois::DjuChauffage, &NormaleMois::DjuChauffageBrut, false);
  for (const GroupeTempsVu& g : GroupesTempsVus()) cumul(g.Normale, g.NormaleBrute, false);
  return annee;
}

// Two records whose place is blank count as the same place.
bool MemeLieu(const QString& a, const QString& b) { return Repere(a) == Repere(b); }

// At least four years in five, in whole numbers to avoid any rounding: 4 of 5 passes (20 >= 20), 2
// of 3 does not (10 < 12). Zero years is refused explicitly, as 0 >= 0 would pass.
bool AssezDAnnees(int avecFigure, int annees) { return annees > 0 && 5 * avecFigure >= 4 * annees; }

// Leaves in releves the records that can be compared, in their given order, and returns one reason
// for each record refused. The first record is kept whatever it holds and sets the place for the
// others, so the order of the files decides which are refused.
std::vector<RefusComparaison> RetientComparables(std::vector<ReleveNomme>& releves) {
  std::vector<RefusComparaison> refus;
  std::vector<ReleveNomme> retenus;
  for (ReleveNomme& r : releves) {
    if (!retenus.empty() && Repere(r.Releve.Lieu) != Repere(retenus.front().Releve.Lieu)) {
      const ReleveNomme& premier = retenus.front();
      // The names go in through a single call to arg: chained calls would replace a "%2" found
      // inside a file name.
      refus.push_back({r.Nom, QStringLiteral("Les relevés %1 (%2) et %3 (%4) ne sont pas du même lieu.")
                                  .arg(premier.Nom, premier.Releve.Lieu.trimmed(), r.Nom,
                                       r.Releve.Lieu.trimmed())});
      continue;
    }
    // Compared with kept records only: one refused for its place does not block its year.
    const auto meme = std::find_if(retenus.begin(), retenus.end(), [&r](const ReleveNomme& autre) {
      return autre.Releve.Annee == r.Releve.Annee;
    });
    if (meme != retenus.end()) {
      refus.push_back({r.Nom, QStringLiteral("Les relevés %1 et %2 sont tous deux de l'année %3.")
                                  .arg(meme->Nom, r.Nom, QString::number(r.Releve.Annee))});
      continue;
    }
    retenus.push_back(std::move(r));
  }
  releves = std::move(retenus);
  return refus;
}

// Loads each file and sorts out those that cannot be compared. Refusals of single files come first
// in the list, followed by those found when comparing the records with each other.
std::vector<ReleveNomme> ChargeComparables(const QStringList& chemins, const QStringList& noms,
                                           std::vector<RefusComparaison>& refusFichiers) {
  std::vector<ReleveNomme> releves;
  for (qsizetype i = 0; i < chemins.size(); ++i) {
    // When noms is shorter than chemins, the path itself serves as the name.
    ReleveNomme r{noms.value(i, chemins[i]), {}};
    if (EstSaisieControle(chemins[i])) {
      refusFichiers.push_back(
          {r.Nom,
           QStringLiteral("%1 est une saisie de contrôle : elle ne compte pas parmi les années.")
               .arg(r.Nom)});
      continue;
    }
    // Declared inside the loop so that each file starts with a fresh reason.
    RefusFichier refus;
    if (ChargeReleve(chemins[i], r.Releve, &refus))
      releves.push_back(std::move(r));
    else
      refusFichiers.push_back({r.Nom, QStringLiteral("%1 : %2").arg(r.Nom, refus.texte)});
  }
  for (RefusComparaison& refus : RetientComparables(releves)) refusFichiers.push_back(std::move(refus));
  return releves;
}

// Whole chain from paths to comparison: load and filter, summarise each record, then compare.
// Refused files do not stop it; with none accepted, the comparison holds no year.
ResultatComparaison CompareFichiers(const QStringList& chemins, const QStringList& noms) {
  ResultatComparaison resultat;
  // Also fills resultat.Refus, passed by reference.
  const std::vector<ReleveNomme> releves = ChargeComparables(chemins, noms, resultat.Refus);
  std::vector<BilanAnnee> bilans;
  bilans.reserve(releves.size());
  for (const ReleveNomme& r : releves) bilans.push_back(CalculeBilan(r.Releve));
  resultat.Comparaison = CompareAnnees(std::move(bilans));
  return resultat;
}

// One decimal, with the locale's own decimal sign; an empty figure is written like a missing
// reading.
QString TexteValeur(const std::optional<double>& valeur, const QLocale& locale) {
  if (!valeur) return Absent::Valeur;
  // Figures are written as the readings are typed: "1013,2", never "1 013,2".
  QLocale sansGroupes = locale;
  sansGroupes.setNumberOptions(locale.numberOptions() | QLocale::OmitGroupSeparator);
  return sansGroupes.toString(*valeur, 'f', 1);
}

QString TexteNombre(const std::optional<int>& valeur) {
  return valeur ? QString::number(*valeur) : Absent::Valeur;
}

// The year is added on request, for extremes drawn from several years: 12,3 on 5 March 2024 gives
// "12,3 (05/03/2024)", or "12,3 (05/03)" without it.
QString TexteExtremeJour(const std::optional<ExtremeBilan>& extreme, bool avecAnnee,
                         const QLocale& locale) {
  if (!extreme) return Absent::Valeur;
  const DateBilan& d = extreme->Date;
  const QString jour = avecAnnee ? QStringLiteral("%1/%2").arg(d.TexteCourt()).arg(d.Annee)
                                 : d.TexteCourt();
  return QStringLiteral("%1 (%2)").arg(TexteValeur(extreme->Valeur, locale), jour);
}

// Here the year is part of the text in every case, since a monthly record is picked among several
// years.
QString TexteExtremeMois(const std::optional<ExtremeMois>& extreme, const QLocale& locale) {
  if (!extreme) return Absent::Valeur;
  return QStringLiteral("%1 (%2 %3)")
      .arg(TexteValeur(extreme->Valeur, locale), NomMois(extreme->Mois),
           QString::number(extreme->Annee));
}
