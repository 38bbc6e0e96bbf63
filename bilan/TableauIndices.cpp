/*
 * Builds the table of a year's seasons and indices from one constant list of rows, each pairing a
 * heading with a function that fetches its figure. TableIndices computes the indices of the record
 * and of the other years together, then walks that list: the same function gives the year's own
 * cell and, when there are several years, the values whose median and count fill two more columns.
 * Figures travel as optional doubles until TexteIndice turns them into text: an empty one is
 * unknown, an infinite one is a date that did not occur.
 */
#include "bilan/TableauIndices.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Decides how TexteIndice writes a figure; a Date also leaves its cell without a number.
enum class SorteIndice { Date, Decimal, Jours };

// A date in a line is its day of the year; no such day sorts before every date
// for the last spring frost, after every date for the others.
constexpr double kAucuneAvant = -std::numeric_limits<double>::infinity();
constexpr double kAucuneApres = std::numeric_limits<double>::infinity();

// Keeps three cases apart: not known gives an empty value, which the median leaves out; known but
// without a date gives the infinity passed in `aucune`, which does count as a year; a date gives
// its day of the year.
std::optional<double> JourIndiceTable(const DateIndice& d, double aucune) {
  if (!d.Connue) return std::nullopt;
  return d.Date ? std::optional<double>(JourDeLAnnee(*d.Date)) : aucune;
}

std::optional<double> NombreIndice(const std::optional<int>& n) {
  return n ? std::optional<double>(*n) : std::nullopt;
}

// The summary's own count of the year, left out when some days are missing from it.
std::optional<double> CompteBilan(const BilanPeriode& p, std::optional<int> BilanPeriode::*compte,
                                  const QString& cle) {
  // `Incomplets` holds the keys of the incomplete figures, so `cle` and `compte` must name the
  // same quantity.
  if (p.Incomplets.contains(cle)) return std::nullopt;
  return NombreIndice(p.*compte);
}

// One row of the table. `valeur` is a plain function pointer, so the lambdas given to it can't
// capture anything: all they need must come from the two arguments.
struct LigneIndice {
  const char* libelle;
  SorteIndice sorte;
  std::optional<double> (*valeur)(const IndicesAnnee&, const BilanPeriode&);
  bool propre = false;  // the summary's own count, shown under the published one
};

using I = IndicesAnnee;
using P = BilanPeriode;

// The order here is the order of the rows. Each row marked `true` has to stay right under the
// strict index it is compared with: by their headings, a day with Tn at exactly 0 °C counts in the
// second of the two frost rows but not in FD.
const LigneIndice kLignesIndices[] = {
    {"Dernière gelée de printemps (Tn ≤ 0 °C avant le 1er juillet)", SorteIndice::Date,
     [](const I& i, const P&) { return JourIndiceTable(i.Gel.DernierePrintemps, kAucuneAvant); }},
    {"Première gelée d'automne (Tn ≤ 0 °C dès le 1er juillet)", SorteIndice::Date,
     [](const I& i, const P&) { return JourIndiceTable(i.Gel.PremiereAutomne, kAucuneApres); }},
    {"Saison sans gel (j)", SorteIndice::Jours,
     [](const I& i, const P&) { return NombreIndice(i.Gel.SaisonSansGel); }},
    {"Degrés-jours base 0 °C", SorteIndice::Decimal,
     [](const I& i, const P&) { return i.Sommes.Dj0; }},
    {"Degrés-jours base 5 °C", SorteIndice::Decimal,
     [](const I& i, const P&) { return i.Sommes.Dj5; }},
    {"Degrés-jours base 10 °C", SorteIndice::Decimal,
     [](const I& i, const P&) { return i.Sommes.Dj10; }},
    {"Somme de 200 °C atteinte (T200)", SorteIndice::Date,
     [](const I& i, const P&) { return JourIndiceTable(i.Sommes.T200, kAucuneApres); }},
    {"Indice de Huglin", SorteIndice::Decimal,
     [](const I& i, const P&) { return i.Sommes.Huglin; }},
    {"FD : jours de gel, Tn < 0 °C", SorteIndice::Jours,
     [](const I& i, const P&) { return NombreIndice(i.Etccdi.FD); }},
    {"Gel, Tn ≤ 0 °C (j)", SorteIndice::Jours,
     [](const I&, const P& p) { return CompteBilan(p, &P::JoursGel, Figures::JoursGel); }, true},
    {"SU : jours d'été, Tx > 25 °C", SorteIndice::Jours,
     [](const I& i, const P&) { return NombreIndice(i.Etccdi.SU); }},
    {"Chaleur, Tx ≥ 25 °C (j)", SorteIndice::Jours,
     [](const I&, const P& p) { return CompteBilan(p, &P::JoursChaleur, Figures::JoursChaleur); },
     true},
    {"ID : jours sans dégel, Tx < 0 °C", SorteIndice::Jours,
     [](const I& i, const P&) { return NombreIndice(i.Etccdi.ID); }},
    {"Sans dégel, Tx ≤ 0 °C (j)", SorteIndice::Jours,
     [](const I&, const P& p) {
       return CompteBilan(p, &P::JoursSansDegel, Figures::JoursSansDegel);
     },
     true},
    {"TR : nuits tropicales, Tn > 20 °C", SorteIndice::Jours,
     [](const I& i, const P&) { return NombreIndice(i.Etccdi.TR); }},
    {"Nuits tropicales, Tn ≥ 20 °C", SorteIndice::Jours,
     [](const I&, const P& p) {
       return CompteBilan(p, &P::NuitsTropicales, Figures::NuitsTropicales);
     },
     true},
    {"GSL : saison de croissance (j)", SorteIndice::Jours,
     [](const I& i, const P&) { return NombreIndice(i.Etccdi.GSL); }},
    {"TXx : Tx la plus haute (°C)", SorteIndice::Decimal,
     [](const I& i, const P&) { return i.Etccdi.TXx; }},
    {"TNx : Tn la plus haute (°C)", SorteIndice::Decimal,
     [](const I& i, const P&) { return i.Etccdi.TNx; }},
    {"TXn : Tx la plus basse (°C)", SorteIndice::Decimal,
     [](const I& i, const P&) { return i.Etccdi.TXn; }},
    {"TNn : Tn la plus basse (°C)", SorteIndice::Decimal,
     [](const I& i, const P&) { return i.Etccdi.TNn; }},
    {"DTR : amplitude moyenne Tx − Tn (°C)", SorteIndice::Decimal,
     [](const I& i, const P&) { return i.Etccdi.DTR; }},
    {"Rx1day : pluie d'un jour la plus forte (mm)", SorteIndice::Decimal,
     [](const I& i, const P&) { return i.Etccdi.Rx1day; }},
    {"Rx5day : pluie de 5 jours la plus forte (mm)", SorteIndice::Decimal,
     [](const I& i, const P&) { return i.Etccdi.Rx5day; }},
    {"SDII : pluie moyenne d'un jour ≥ 1 mm (mm)", SorteIndice::Decimal,
     [](const I& i, const P&) { return i.Etccdi.SDII; }},
    {"R10mm : jours de pluie ≥ 10 mm", SorteIndice::Jours,
     [](const I& i, const P&) { return NombreIndice(i.Etccdi.R10mm); }},
    {"R20mm : jours de pluie ≥ 20 mm", SorteIndice::Jours,
     [](const I& i, const P&) { return NombreIndice(i.Etccdi.R20mm); }},
    {"CDD : plus longue suite de jours < 1 mm", SorteIndice::Jours,
     [](const I& i, const P&) { return NombreIndice(i.Etccdi.CDD); }},
    {"CWD : plus longue suite de jours ≥ 1 mm", SorteIndice::Jours,
     [](const I& i, const P&) { return NombreIndice(i.Etccdi.CWD); }},
    {"PRCPTOT : pluie des jours ≥ 1 mm (mm)", SorteIndice::Decimal,
     [](const I& i, const P&) { return i.Etccdi.PRCPTOT; }},
};

// An infinite value has to be caught before the conversion to int, which is undefined for it. A
// median of dates can fall on a half day and is rounded up: days 100 and 103 give 101.5, shown as
// day 102.
QString TexteIndice(const std::optional<double>& v, SorteIndice sorte, const QLocale& locale) {
  if (!v) return Absent::Valeur;
  if (sorte == SorteIndice::Date) {
    if (std::isinf(*v)) return QStringLiteral("aucune");
    return TexteJourDeLAnnee(static_cast<int>(std::floor(*v + 0.5)));
  }
  // Counts are whole for a single year, but a median of 12 and 13 days is 12.5 and goes on to the
  // decimal form below.
  if (sorte == SorteIndice::Jours && *v == std::floor(*v))
    return QString::number(static_cast<int>(*v));
  return TexteValeur(ArrondiDixieme(*v), locale);
}

// Takes its own copy of the values to sort. The infinities take part in the sort, so years without
// a date pull the median to their side: with 95, 101 and +infinity the median is 101.
std::optional<double> MedianeIndice(std::vector<double> valeurs) {
  if (valeurs.empty()) return std::nullopt;
  std::sort(valeurs.begin(), valeurs.end());
  const size_t n = valeurs.size();
  if (n % 2 == 1) return valeurs[n / 2];
  const double a = valeurs[n / 2 - 1], b = valeurs[n / 2];
  // Half-way between "none" and a date is no date: the median is "none".
  if (std::isinf(a)) return a;
  // With 100 and +infinity in the middle the result is +infinity, which TexteIndice writes as
  // "aucune"; averaging would give the same here, but the rule is kept explicit for both ends.
  if (std::isinf(b)) return b;
  return (a + b) / 2;
}

}  // namespace

QString TitreIndices(const QString& lieu, int annee) {
  return QStringLiteral("Saisons et indices de %1 en %2").arg(lieu.trimmed()).arg(annee);
}

TableBilan TableIndices(const TReleve& releve, const BilanAnnee& bilan,
                        const std::vector<TReleve>& autres,
                        const std::vector<BilanAnnee>& bilansAutres, const QLocale& locale) {
  // Only pointers are gathered, so the records stay with the caller. The year of the table comes
  // first and is one of the years the median is taken over.
  std::vector<const TReleve*> releves{&releve};
  for (const TReleve& r : autres) releves.push_back(&r);
  const std::vector<IndicesAnnee> indices = CalculeIndices(releves);
  // Finds the summary that goes with a year of indices, as the rows of own counts read from it.
  // The main summary is tried first, so it wins over one of the same year in `bilansAutres`.
  const auto bilanDe = [&](int annee) -> const BilanPeriode* {
    if (annee == bilan.Annee) return &bilan.AnneeEntiere;
    for (const BilanAnnee& b : bilansAutres)
      if (b.Annee == annee) return &b.AnneeEntiere;
    // A year without a summary adds no value to any row, though it still counts in the total of
    // years.
    return nullptr;
  };
  const auto ceux = std::find_if(indices.begin(), indices.end(),
                                 [&](const IndicesAnnee& i) { return i.Annee == releve.Annee; });

  TableBilan t;
  t.Titre = TitreIndices(releve.Lieu, releve.Annee);
  t.Feuille = QStringLiteral("Indices %1").arg(releve.Annee);
  // With a single year a median would only repeat it, so the two extra columns are left out, here
  // and in every row below, which keeps the cells in step with the headings.
  const bool normales = indices.size() > 1;
  t.Colonnes.push_back({QString::number(releve.Annee)});
  if (normales) {
    t.Colonnes.push_back({QStringLiteral("Normale (médiane)")});
    t.Colonnes.push_back({QStringLiteral("Années")});
  }
  for (const LigneIndice& ligne : kLignesIndices) {
    t.Lignes << QString::fromUtf8(ligne.libelle);
    std::vector<CaseBilan> cases;
    const std::optional<double> valeur = ligne.valeur(*ceux, bilan.AnneeEntiere);
    // The number goes with the text only for finite figures that aren't dates: a day of the year
    // such as 102 would mean nothing as a plain number beside its text.
    CaseBilan cas(
        TexteIndice(valeur, ligne.sorte, locale),
        valeur && !std::isinf(*valeur) && ligne.sorte != SorteIndice::Date ? valeur : std::nullopt);
    if (ligne.propre)
      cas.Infobulle = QStringLiteral("Compte du bilan (≥, ≤), à côté de l'indice publié (<, >).");
    cases.push_back(cas);
    if (normales) {
      // Gathered afresh for each row, since a year may have one figure and lack another.
      std::vector<double> valeurs;
      for (const IndicesAnnee& i : indices)
        if (const BilanPeriode* p = bilanDe(i.Annee))
          if (const std::optional<double> v = ligne.valeur(i, *p)) valeurs.push_back(*v);
      const int nombre = static_cast<int>(valeurs.size());
      // AssezDAnnees weighs the years that have this figure against all the years computed; when
      // it refuses, the median cell shows the absent mark, but the count beside it is still filled
      // in.
      const std::optional<double> mediane = AssezDAnnees(nombre, static_cast<int>(indices.size()))
                                                ? MedianeIndice(valeurs)
                                                : std::nullopt;
      cases.emplace_back(TexteIndice(mediane, ligne.sorte, locale),
                         mediane && !std::isinf(*mediane) && ligne.sorte != SorteIndice::Date
                             ? mediane
                             : std::nullopt);
      cases.emplace_back(QString::number(nombre), std::optional<double>(nombre));
      cases.back().Infobulle = QStringLiteral("%1 années sur %2").arg(nombre).arg(indices.size());
    }
    t.Cases.push_back(std::move(cases));
  }
  return t;
}
