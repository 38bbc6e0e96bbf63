/*
 * Turns climate summaries that are already computed into display tables: months with year and
 * seasons, years side by side, records and normals. Periods go through LignePeriode, which walks
 * kColonnesBilan, reads each figure by its member pointer in CaseFigure and lets Annote explain or
 * mark what is incomplete. A cell carries its text and, when there is one, the plain number behind
 * it; a missing number is what later steps test. Row names and rows of cells are separate lists
 * that must grow together, and cells must follow the order of the headings. The functions at the
 * end give the name and value of a quantity chosen for a curve.
 */
#include "bilan/TableauBilan.h"

#include <algorithm>
#include <variant>

#include "export/ClasseurMeteo.h"
#include "records/Vocabulaire.h"

namespace {

using Figure = std::variant<int BilanPeriode::*, std::optional<int> BilanPeriode::*,
                            std::optional<double> BilanPeriode::*,
                            std::optional<ExtremeBilan> BilanPeriode::*>;

// The quantity a figure rests on, for its missing days.
enum class Quantite { Aucune, Tn, Tx, Tm, Rr, Neige, P, TempsVu };

// The type held by `figure` picks the cell's format, while `quantite` and `cle` pick its
// annotation. With a quantity and no key the figure is treated as a mean; with a key it is a total
// or a count; with neither it is never annotated. A column on TempsVu must also set `vu`, since
// Manquants uses it as an index.
struct Colonne {
  const char* titre;
  Figure figure;
  bool temperature;
  Quantite quantite = Quantite::Aucune;
  const char* cle = nullptr;  // its name among the incomplete figures
  int vu = -1;                // a weather seen: its place in GroupesTempsVus()
};

// The columns of the month and year tables, left to right.
const Colonne kColonnesBilan[] = {
    {"Tn moy. (°C)", &BilanPeriode::TnMoy, true, Quantite::Tn},
    {"Tx moy. (°C)", &BilanPeriode::TxMoy, true, Quantite::Tx},
    {"Tm moy. (°C)", &BilanPeriode::TmMoy, true, Quantite::Tm},
    {"Tn mini (°C)", &BilanPeriode::TnMin, true},
    {"Tn maxi (°C)", &BilanPeriode::TnMax, true},
    {"Tx mini (°C)", &BilanPeriode::TxMin, true},
    {"Tx maxi (°C)", &BilanPeriode::TxMax, true},
    {"Pluie (mm)", &BilanPeriode::RrTotal, false, Quantite::Rr, "rr_total"},
    {"Pluie maxi (mm)", &BilanPeriode::RrMax, false},
    {"Pluie ≥ 1 mm (j)", &BilanPeriode::JoursRr1, false, Quantite::Rr, "jours_rr_1"},
    {"Pluie ≥ 5 mm (j)", &BilanPeriode::JoursRr5, false, Quantite::Rr, "jours_rr_5"},
    {"Pluie ≥ 10 mm (j)", &BilanPeriode::JoursRr10, false, Quantite::Rr, "jours_rr_10"},
    {"Gel, Tn ≤ 0 °C (j)", &BilanPeriode::JoursGel, false, Quantite::Tn, "jours_gel"},
    {"Sans dégel, Tx ≤ 0 °C (j)", &BilanPeriode::JoursSansDegel, false, Quantite::Tx,
     "jours_sans_degel"},
    {"Chaleur, Tx ≥ 25 °C (j)", &BilanPeriode::JoursChaleur, false, Quantite::Tx, "jours_chaleur"},
    {"Forte chaleur, Tx ≥ 30 °C (j)", &BilanPeriode::JoursForteChaleur, false, Quantite::Tx,
     "jours_forte_chaleur"},
    {"Nuits tropicales, Tn ≥ 20 °C", &BilanPeriode::NuitsTropicales, false, Quantite::Tn,
     "nuits_tropicales"},
    {"Neige maxi (cm)", &BilanPeriode::NeigeMax, false},
    {"Neige ≥ 1 cm (j)", &BilanPeriode::JoursNeige, false, Quantite::Neige, "jours_neige"},
    {"Jours d'orage", &BilanPeriode::JoursOrage, false, Quantite::TempsVu, "jours_orage", 0},
    {"Jours de neige tombée", &BilanPeriode::JoursNeigeTombee, false, Quantite::TempsVu,
     "jours_neige_tombee", 1},
    {"Jours de brouillard", &BilanPeriode::JoursBrouillard, false, Quantite::TempsVu,
     "jours_brouillard", 2},
    {"Jours de verglas", &BilanPeriode::JoursVerglas, false, Quantite::TempsVu, "jours_verglas", 3},
    {"Jours de soleil", &BilanPeriode::JoursSoleil, false, Quantite::TempsVu, "jours_soleil", 4},
    {"Jours couverts", &BilanPeriode::JoursCouvert, false, Quantite::TempsVu, "jours_couvert", 5},
    {"Pression moy. (hPa)", &BilanPeriode::PMoy, false, Quantite::P},
    {"DJU chauffage", &BilanPeriode::DjuChauffage, false, Quantite::Tm, "dju_chauffage"},
    {"DJU climatisation", &BilanPeriode::DjuClimatisation, false, Quantite::Tm,
     "dju_climatisation"},
    {"Jours avec Tn", &BilanPeriode::JoursTn, false},
    {"Jours avec Tx", &BilanPeriode::JoursTx, false},
    {"Jours avec pluie relevée", &BilanPeriode::JoursRr, false},
};

// No colour is given to rain, snow or other figures that are not temperatures, nor to a missing
// temperature.
std::optional<uint32_t> Couleur(const std::optional<double>& valeur, bool temperature) {
  if (!temperature || !valeur) return std::nullopt;
  return CouleurTemperature(static_cast<float>(*valeur));
}

// The number is kept beside its text, so an empty value leaves the cell without a number, which
// Annote and AnnoteEcart take as "left out".
CaseBilan CaseValeur(const std::optional<double>& valeur, bool temperature, const QLocale& locale) {
  return CaseBilan{TexteValeur(valeur, locale), valeur, {}, Couleur(valeur, temperature)};
}

// Missing days of a quantity in a period, and what the quantity is called.
std::pair<int, QString> Manquants(const BilanPeriode& p, Quantite q, int vu = -1) {
  switch (q) {
    case Quantite::TempsVu:
      // `vu` is converted to an unsigned index, so the default -1 would land far outside the list;
      // the columns on TempsVu give 0 to 5.
      return {p.Indetermines[size_t(vu)].Jours, QStringLiteral("où le temps ne se dit pas")};
    case Quantite::Tn:
      return {p.Manquants.Tn, QStringLiteral("sans Tn")};
    case Quantite::Tx:
      return {p.Manquants.Tx, QStringLiteral("sans Tx")};
    case Quantite::Tm:
      // Days without Tm have their own count because they cannot be added up from the others: 3
      // days without Tn and 2 without Tx make anything from 3 to 5 days without Tm, depending on
      // how they overlap.
      return {p.AbsencesTm.Jours, QStringLiteral("sans Tn ou sans Tx")};
    case Quantite::Rr:
      return {p.Manquants.Rr, QStringLiteral("sans pluie relevée")};
    case Quantite::Neige:
      return {p.Manquants.Neige, QStringLiteral("sans hauteur de neige")};
    case Quantite::P:
      return {p.Manquants.P, QStringLiteral("sans pression")};
    case Quantite::Aucune:
      break;
  }
  return {0, {}};
}

// The result points into `p` and lives no longer than it. Null means that the quantity has no
// absence record for a mean, which sends Annote on to its branch for totals and counts.
const AbsencesMoyenne* Absences(const BilanPeriode& p, Quantite q) {
  switch (q) {
    case Quantite::Tn:
      return &p.AbsencesTn;
    case Quantite::Tx:
      return &p.AbsencesTx;
    case Quantite::Tm:
      return &p.AbsencesTm;
    case Quantite::P:
      return &p.AbsencesP;
    case Quantite::TempsVu:
    default:
      return nullptr;
  }
}

QString Jours(int n) { return n == 1 ? QStringLiteral("1 jour") : QStringLiteral("%1 jours").arg(n); }

// A mean left out says why; a total or count some days are missing from is in
// italics with their number.
void Annote(CaseBilan& cas, const BilanPeriode& p, const Colonne& c, bool mois) {
  const auto [manquants, sans] = Manquants(p, c.quantite, c.vu);
  // The key is tested first because a count can rest on a quantity that also has a mean:
  // "jours_gel" rests on Tn, yet it must be marked as an incomplete count and not explained as a
  // missing mean.
  if (const AbsencesMoyenne* a = c.cle ? nullptr : Absences(p, c.quantite)) {
    // There is nothing to explain when the mean exists, when the period has no day at all, or when
    // no day is missing.
    if (cas.Nombre || p.Jours == 0 || a->Jours == 0) return;
    // A year or season blames its months, a shorter period its days. For days, the total is tested
    // before the longest run, so only the total is told when both are too high. Each limit is the
    // first number that is too many, hence the "- 1" in the texts, which give the largest number
    // still accepted.
    if (!mois)
      cas.Infobulle = QStringLiteral("Moyenne non calculée : celle d'un mois au moins manque.");
    else if (a->Jours >= kManquantsMax)
      cas.Infobulle = QStringLiteral("Moyenne non calculée : %1 %2 dans le mois (%3 au plus).")
                          .arg(Jours(a->Jours), sans)
                          .arg(kManquantsMax - 1);
    else if (a->SuiteMax >= kSuiteManquanteMax)
      cas.Infobulle = QStringLiteral("Moyenne non calculée : %1 de suite %2 (%3 au plus).")
                          .arg(Jours(a->SuiteMax), sans)
                          .arg(kSuiteManquanteMax - 1);
    return;
  }
  // Missing days alone do not mark a figure: the period must also list its key among the
  // incomplete ones.
  if (!c.cle || manquants == 0 || !p.Incomplets.contains(QString::fromLatin1(c.cle))) return;
  cas.Italique = true;
  cas.Infobulle = QStringLiteral("Incomplet : %1 %2.").arg(Jours(manquants), sans);
  // The suffix goes into the text only. A count of 12 with 2 days missing reads "12 (2 j
  // manquants)" while its number stays 12. A figure without a number keeps its text and gets only
  // the italics and the tooltip.
  if (cas.Nombre)
    cas.Texte += manquants == 1 ? QStringLiteral(" (1 j manquant)")
                                : QStringLiteral(" (%1 j manquants)").arg(manquants);
}

// The annotation comes after the visit because it depends on whether the cell received a number,
// and may extend its text.
CaseBilan CaseFigure(const BilanPeriode& p, const Colonne& c, bool mois, const QLocale& locale) {
  // One overload for each alternative of Figure: a new kind of member pointer needs its own here,
  // or the visit does not compile.
  struct Visiteur {
    const BilanPeriode& p;
    const Colonne& c;
    const QLocale& locale;
    CaseBilan operator()(int BilanPeriode::*f) const {
      return CaseBilan{QString::number(p.*f), double(p.*f), {}, {}};
    }
    CaseBilan operator()(std::optional<int> BilanPeriode::*f) const {
      const std::optional<int>& v = p.*f;
      // An absent count has no number, whereas a count of zero has the number 0; the two must stay
      // distinct for Annote.
      return CaseBilan{TexteNombre(v), v ? std::optional<double>(*v) : std::nullopt, {}, {}};
    }
    CaseBilan operator()(std::optional<double> BilanPeriode::*f) const {
      return CaseValeur(p.*f, c.temperature, locale);
    }
    CaseBilan operator()(std::optional<ExtremeBilan> BilanPeriode::*f) const {
      const std::optional<ExtremeBilan>& e = p.*f;
      if (!e) return CaseBilan{Absent::Valeur, {}, {}, {}};
      // The day's date goes into the tooltip. The columns of minima and maxima name no quantity
      // and no key, so Annote leaves that tooltip in place.
      return CaseBilan{TexteExtremeJour(e, false, locale), e->Valeur, e->Date.Texte(),
                       Couleur(e->Valeur, c.temperature)};
    }
  };
  CaseBilan cas = std::visit(Visiteur{p, c, locale}, c.figure);
  Annote(cas, p, c, mois);
  return cas;
}

// The last two headings have no entry in kColonnesBilan. LignePeriode adds their cells by hand, in
// the same order, so a change here must be made there too.
std::vector<ColonneTable> ColonnesPeriode() {
  std::vector<ColonneTable> colonnes;
  // The flag is true just for the columns whose figure is an extreme with its date.
  for (const Colonne& c : kColonnesBilan)
    colonnes.push_back(
        {QString::fromUtf8(c.titre),
         std::holds_alternative<std::optional<ExtremeBilan> BilanPeriode::*>(c.figure)});
  colonnes.push_back({QStringLiteral("Mois sec"), false});
  colonnes.push_back({QStringLiteral("Jours manquants"), false});
  return colonnes;
}

// "Tn 3, pluie 2": the quantities some days are missing from.
QString TexteManquants(const ManquantsBilan& m) {
  QStringList parties;
  const std::pair<int, const char*> quantites[] = {
      {m.Tn, "Tn"}, {m.Tx, "Tx"}, {m.Rr, "pluie"}, {m.Neige, "neige"}, {m.P, "pression"}};
  // Quantities with no missing day are skipped, and when none is left the text is "aucun" rather
  // than empty.
  for (const auto& [n, nom] : quantites)
    if (n > 0) parties << QStringLiteral("%1 %2").arg(QString::fromUtf8(nom)).arg(n);
  return parties.isEmpty() ? QStringLiteral("aucun") : parties.join(QStringLiteral(", "));
}

// A month: dry or not; the year or a season: how many of its months are dry
// among those that can be told, and how many cannot.
CaseBilan CaseMoisSec(const BilanPeriode& p) {
  // The number of dry months takes precedence; the yes or no of a single month is read only when
  // that number is absent.
  if (p.MoisSecs) {
    CaseBilan cas{QString::number(*p.MoisSecs), double(*p.MoisSecs), {}, {}};
    // An absent number of undetermined months counts as zero. With 3 dry months and 2 undetermined
    // the text is "3 (2 indéterminés)" in italics, and the number stays 3.
    if (const int n = p.MoisIndetermines.value_or(0); n > 0) {
      cas.Texte +=
          n == 1 ? QStringLiteral(" (1 indéterminé)") : QStringLiteral(" (%1 indéterminés)").arg(n);
      cas.Italique = true;
      cas.Infobulle =
          n == 1 ? QStringLiteral("1 mois sans cumul de pluie complet ou sans moyenne.")
                 : QStringLiteral("%1 mois sans cumul de pluie complet ou sans moyenne.").arg(n);
    }
    return cas;
  }
  // Neither value is set: the month cannot be told dry or not, which is shown as absent and not as
  // "non".
  if (!p.MoisSec) return CaseBilan{Absent::Valeur, {}, {}, {}};
  // A yes or no has no number behind it, and only a dry month is coloured.
  return CaseBilan{*p.MoisSec ? QStringLiteral("oui") : QStringLiteral("non"), {}, {},
                   *p.MoisSec ? std::optional<uint32_t>(kPlusSec) : std::nullopt};
}

// The cells follow the headings of ColonnesPeriode one for one. `mois` only chooses how a missing
// mean is explained: by missing days when true, by a missing month when false.
std::vector<CaseBilan> LignePeriode(const BilanPeriode& p, bool mois, const QLocale& locale) {
  std::vector<CaseBilan> ligne;
  for (const Colonne& c : kColonnesBilan) ligne.push_back(CaseFigure(p, c, mois, locale));
  ligne.push_back(CaseMoisSec(p));
  // A period without any day shows an absent value here, since "aucun" would read as a complete
  // record.
  if (p.Jours == 0)
    ligne.push_back(CaseBilan{Absent::Valeur, {}, {}, {}});
  else
    ligne.push_back(CaseBilan{TexteManquants(p.Manquants)});
  return ligne;
}

// Departures of a month: "+1,2" in the colour of warmer or colder, wetter or drier.
CaseBilan CaseEcart(const std::optional<double>& ecart, bool temperature, const QLocale& locale) {
  if (!ecart) return CaseBilan{Absent::Valeur, {}, {}, {}};
  // A departure of exactly zero keeps no colour and gets no plus sign. Above zero means warmer or
  // wetter, below zero colder or drier.
  std::optional<uint32_t> couleur;
  if (*ecart > 0) couleur = temperature ? kPlusChaud : kPlusHumide;
  if (*ecart < 0) couleur = temperature ? kPlusFroid : kPlusSec;
  const QString texte = (*ecart > 0 ? QStringLiteral("+") : QString()) + TexteValeur(ecart, locale);
  return CaseBilan{texte, ecart, {}, couleur};
}

// The departures shown, left to right: a figure, its colours, the normal's unit
// and the name of the figure among the incomplete ones.
struct ColonneEcart {
  // Each column gathers pointers to the same quantity in four structures: the departure, the
  // normal, the years behind it and the period's own value. They must name the same quantity, or
  // the tooltip would describe another column.
  QString titre;
  std::optional<double> EcartsMois::*ecart;
  bool temperature;
  const char* unite;
  std::optional<double> NormaleMois::*normale;
  int AnneesNormale::*annees;
  // Not owned: the text pointed to must outlive the list, which is kept for the whole run.
  const QString* cle;
  // Read only when `cle` is null, and then without a check, so a column without a key must set it.
  std::optional<double> BilanPeriode::*moyenne;
};

const std::vector<ColonneEcart>& ColonnesEcarts() {
  // Built on the first call and shared by later ones, so the headings and the cells of a table
  // come from the same list in the same order.
  static const std::vector<ColonneEcart> kColonnes = [] {
    std::vector<ColonneEcart> colonnes = {
        {QStringLiteral("Écart Tn (°C)"), &EcartsMois::TnMoy, true, "°C", &NormaleMois::TnMoy,
         &AnneesNormale::TnMoy, nullptr, &BilanPeriode::TnMoy},
        {QStringLiteral("Écart Tx (°C)"), &EcartsMois::TxMoy, true, "°C", &NormaleMois::TxMoy,
         &AnneesNormale::TxMoy, nullptr, &BilanPeriode::TxMoy},
        {QStringLiteral("Écart Tm (°C)"), &EcartsMois::TmMoy, true, "°C", &NormaleMois::TmMoy,
         &AnneesNormale::TmMoy, nullptr, &BilanPeriode::TmMoy},
        {QStringLiteral("Écart pluie (mm)"), &EcartsMois::RrTotal, false, "mm",
         &NormaleMois::RrTotal, &AnneesNormale::RrTotal, &Figures::RrTotal, &BilanPeriode::RrTotal},
    };
    for (const GroupeTempsVu& g : GroupesTempsVus()) {
      QString titre = QString::fromUtf8(g.Titre);
      // Lowers the first letter to fit inside the heading: "Jours d'orage" gives "Écart jours
      // d'orage (j)". The title must not be empty.
      titre[0] = titre[0].toLower();
      colonnes.push_back({QStringLiteral("Écart %1 (j)").arg(titre), g.Ecart, false, "j", g.Normale,
                          g.Annees, g.Cle, nullptr});
    }
    return colonnes;
  }();
  return kColonnes;
}

// A departure left out says why when its figure is incomplete.
void AnnoteEcart(CaseBilan& cas, const BilanPeriode& p, const ColonneEcart& c) {
  if (cas.Nombre || p.Jours == 0) return;
  // Totals and counts are looked up by key among the incomplete figures. A mean has no key and
  // counts as incomplete when it is itself absent.
  const bool incomplet = c.cle ? p.Incomplets.contains(*c.cle) : !(p.*c.moyenne);
  if (incomplet)
    cas.Infobulle = QStringLiteral("Pas d'écart : la valeur de la période est incomplète.");
}

}  // namespace

QString TitreBilan(const QString& lieu, int annee) {
  // Both texts go in with a single call, so a place name that contains "%2" is not substituted a
  // second time.
  return QStringLiteral("Bilan climatologique de %1 en %2").arg(lieu, QString::number(annee));
}

// Without normals there is neither a "Normale" row nor a tooltip about normals, but the departure
// columns still appear if a month has departures.
TableBilan TableMois(const BilanAnnee& bilan, const QLocale& locale) {
  return TableMois(bilan, nullptr, locale);
}

// Works in three steps whose order matters: the rows of the periods, then the departure columns
// added to the end of each row, and last the row of normals. `normales` may be null.
TableBilan TableMois(const BilanAnnee& bilan, const std::array<NormaleMois, 12>* normales,
                     const QLocale& locale, bool decades) {
  TableBilan t{TitreBilan(bilan.Lieu, bilan.Annee),
               QStringLiteral("Bilan %1").arg(bilan.Annee), ColonnesPeriode(), {}, {}};
  // Rows in order: the months (each with its ten-day periods if asked), the
  // year, its normals when known, the seasons.
  std::vector<const BilanPeriode*> periodes;
  // `periodes` and this list follow the rows one for one, so each new row must be added to both as
  // well as to the names and cells. The pointers refer to `bilan` and are used only during this
  // call.
  std::vector<int> moisDeLigne;  // the month of a month's row, else -1
  const TJoursParMois longueurs = JoursParMois(bilan.Annee);
  for (int m = 1; m <= 12; ++m) {
    const BilanPeriode& mois = bilan.Mois[m - 1];
    t.Lignes << NomMoisCapitale(m);
    t.Cases.push_back(LignePeriode(mois, true, locale));
    periodes.push_back(&mois);
    moisDeLigne.push_back(m - 1);
    if (!decades) continue;
    for (size_t d = 0; d < mois.Decades.size(); ++d) {
      // The third ten-day period runs to the end of the month: the ranges are 1–10, 11–20, then
      // 21–28 in an ordinary February. Month lengths are indexed from 1, while `bilan.Mois` is
      // indexed from 0.
      const int fin = d == 2 ? longueurs[m] : 10 * int(d + 1);
      t.Lignes << QStringLiteral("%1–%2").arg(10 * int(d) + 1).arg(fin);
      t.Cases.push_back(LignePeriode(mois.Decades[d], true, locale));
      periodes.push_back(&mois.Decades[d]);
      // Normals exist by month only, so a ten-day row is marked -1 and gets no tooltip about them.
      moisDeLigne.push_back(-1);
    }
  }
  t.Lignes << QStringLiteral("Année");
  t.Cases.push_back(LignePeriode(bilan.AnneeEntiere, false, locale));
  periodes.push_back(&bilan.AnneeEntiere);
  moisDeLigne.push_back(-1);
  // Position just after the year and before the seasons: 13 when there are no ten-day rows. It is
  // noted now because the normals are inserted only at the end.
  const size_t ligneNormale = t.Cases.size();
  for (int s = 0; s < kNbSaisons; ++s) {
    QString nom = NomSaison(s);
    nom[0] = nom[0].toUpper();
    t.Lignes << nom;
    t.Cases.push_back(LignePeriode(bilan.Saisons[size_t(s)], false, locale));
    periodes.push_back(&bilan.Saisons[size_t(s)]);
    moisDeLigne.push_back(-1);
    // A winter reckoned without the December before says so.
    if (s == 0 && bilan.Saisons[0].Jours == 0 && bilan.Mois[0].Jours > 0)
      for (CaseBilan& cas : t.Cases.back())
        cas.Infobulle = QStringLiteral(
            "Sans le relevé de l'année précédente, l'hiver n'a pas son mois de décembre.");
  }

  // One month with departures is enough to add the columns to the whole table.
  const bool ecarts = std::any_of(bilan.Mois.begin(), bilan.Mois.end(),
                                  [](const BilanPeriode& p) { return p.Ecarts.has_value(); });
  if (ecarts) {
    for (const ColonneEcart& c : ColonnesEcarts()) t.Colonnes.push_back({c.titre, false});
    for (size_t l = 0; l < periodes.size(); ++l) {
      const BilanPeriode& p = *periodes[l];
      // A period without departures takes an empty set, so its row still receives one cell per
      // added column and keeps the table's width.
      const EcartsMois e = p.Ecarts.value_or(EcartsMois{});
      auto& ligne = t.Cases[l];
      for (const ColonneEcart& c : ColonnesEcarts()) {
        CaseBilan cas = CaseEcart(e.*c.ecart, c.temperature, locale);
        AnnoteEcart(cas, p, c);
        // Only month rows have a normal to quote, and a reason already given by AnnoteEcart is not
        // overwritten.
        if (normales && moisDeLigne[l] >= 0 && cas.Infobulle.isEmpty()) {
          const NormaleMois& n = (*normales)[size_t(moisDeLigne[l])];
          const int annees = n.NbAnnees.*c.annees;
          // The test is on the presence of the normal, not on its value: a normal of 0 days is
          // still quoted as one.
          cas.Infobulle =
              n.*c.normale
                  ? QStringLiteral("Normale : %1 %2 (%3 années)")
                        .arg(TexteValeur(n.*c.normale, locale), QString::fromUtf8(c.unite))
                        .arg(annees)
                  : QStringLiteral("Pas de normale : %1 années seulement ont ce mois complet.")
                        .arg(annees);
        }
        ligne.push_back(std::move(cas));
      }
    }
  }

  // This row comes last for two reasons: its width is taken from the final list of columns, and
  // inserting it shifts the seasons, after which `periodes` and `moisDeLigne` no longer match the
  // row numbers.
  if (normales) {
    // The year's normals where a column has one; the others empty.
    const NormaleMois n = NormaleAnnee(*normales);
    // The headings serve as the search key, so they must be spelled exactly as in kColonnesBilan.
    // A title that matches no column is dropped without notice.
    std::vector<std::pair<QString, std::optional<double>>> valeurs = {
        {QStringLiteral("Tn moy. (°C)"), n.TnMoy},
        {QStringLiteral("Tx moy. (°C)"), n.TxMoy},
        {QStringLiteral("Tm moy. (°C)"), n.TmMoy},
        {QStringLiteral("Pluie (mm)"), n.RrTotal},
        {QStringLiteral("Pluie ≥ 1 mm (j)"), n.JoursRr1},
        {QStringLiteral("Gel, Tn ≤ 0 °C (j)"), n.JoursGel},
        {QStringLiteral("DJU chauffage"), n.DjuChauffage}};
    for (const GroupeTempsVu& g : GroupesTempsVus())
      valeurs.push_back({QString::fromUtf8(g.Titre), n.*g.Normale});
    std::vector<CaseBilan> ligne(t.Colonnes.size(), CaseBilan{QString(), {}, {}, {}});
    for (const auto& [titre, valeur] : valeurs)
      for (size_t c = 0; c < t.Colonnes.size(); ++c)
        if (t.Colonnes[c].Titre == titre) {
          // Relies on the first three columns being the means of Tn, Tx and Tm; moving them would
          // colour the wrong normals.
          const bool temperature = c < 3;
          ligne[c] = CaseValeur(valeur, temperature, locale);
        }
    t.Lignes.insert(qsizetype(ligneNormale), QStringLiteral("Normale"));
    t.Cases.insert(t.Cases.begin() + std::ptrdiff_t(ligneNormale), ligne);
  }
  return t;
}

// Uses only the figures of each whole year, in the order of the list received, and adds no
// departure columns.
TableBilan TableAnnees(const ComparaisonAnnees& c, const QLocale& locale) {
  TableBilan t{QStringLiteral("Les années à %1").arg(c.Lieu), QStringLiteral("Années"),
               ColonnesPeriode(), {}, {}};
  for (const BilanAnnee& a : c.Annees) {
    t.Lignes << QString::number(a.Annee);
    t.Cases.push_back(LignePeriode(a.AnneeEntiere, false, locale));
  }
  return t;
}

TableBilan TableRecords(const ComparaisonAnnees& c, const QLocale& locale) {
  TableBilan t{QStringLiteral("Records de %1").arg(c.Lieu),
               QStringLiteral("Records"),
               {{QStringLiteral("Valeur"), false}, {QStringLiteral("Date"), false}},
               {},
               {}};
  const RecordsBilan& r = c.Records;
  // The row's name is added even when the record is missing, with two cells as for the others, so
  // the rows stay the same whatever the data.
  const auto jour = [&](const char* nom, const std::optional<ExtremeBilan>& e, bool temperature) {
    t.Lignes << QString::fromUtf8(nom);
    if (!e) {
      t.Cases.push_back({CaseValeur({}, false, locale), CaseBilan{Absent::Valeur, {}, {}, {}}});
      return;
    }
    const DateBilan& d = e->Date;
    // The cell shows the short date followed by the year, and the tooltip holds the date's other
    // text.
    t.Cases.push_back({CaseValeur(e->Valeur, temperature, locale),
                       CaseBilan{QStringLiteral("%1/%2").arg(d.TexteCourt()).arg(d.Annee), {},
                                 d.Texte(), {}}});
  };
  // Same layout for a record held by a month: the date cell gives the month's name and the year.
  const auto mois = [&](const char* nom, const std::optional<ExtremeMois>& e, bool temperature) {
    t.Lignes << QString::fromUtf8(nom);
    if (!e) {
      t.Cases.push_back({CaseValeur({}, false, locale), CaseBilan{Absent::Valeur, {}, {}, {}}});
      return;
    }
    t.Cases.push_back(
        {CaseValeur(e->Valeur, temperature, locale),
         CaseBilan{QStringLiteral("%1 %2").arg(NomMois(e->Mois)).arg(e->Annee), {}, e->Texte(), {}}});
  };
  jour("Tn la plus basse (°C)", r.TnMin, true);
  jour("Tn la plus haute (°C)", r.TnMax, true);
  jour("Tx la plus basse (°C)", r.TxMin, true);
  jour("Tx la plus haute (°C)", r.TxMax, true);
  jour("Pluie la plus forte en un jour (mm)", r.RrMax, false);
  jour("Neige au sol la plus haute (cm)", r.NeigeMax, false);
  mois("Mois le plus pluvieux (mm)", r.RrMoisMax, false);
  mois("Mois le plus chaud, Tm moy. (°C)", r.TmMoisMax, true);
  mois("Mois le plus froid, Tm moy. (°C)", r.TmMoisMin, true);
  for (size_t g = 0; g < size_t(kNbTempsVus); ++g) {
    const std::optional<ExtremeMois>& e = r.TempsVusMax[g];
    // This call has just added the row, so the last row is the one whose first cell is then
    // replaced. The replacement writes a value of 7 as "7" instead of using the format of measured
    // values.
    mois(GroupesTempsVus()[g].Record, e, false);
    // A count of days, written as one.
    if (e) t.Cases.back()[0] = CaseBilan{QString::number(int(e->Valeur)), e->Valeur, {}, {}};
  }
  return t;
}

TableBilan TableNormales(const ComparaisonAnnees& c, const QLocale& locale, bool avecAnnees) {
  // Each normal: its heading, its figure, how many years it rests on.
  struct Normale {
    const char* titre;
    std::optional<double> NormaleMois::*valeur;
    int AnneesNormale::*annees;
    bool temperature;
  };
  static const Normale kNormales[] = {
      {"Tn moy. (°C)", &NormaleMois::TnMoy, &AnneesNormale::TnMoy, true},
      {"Tx moy. (°C)", &NormaleMois::TxMoy, &AnneesNormale::TxMoy, true},
      {"Tm moy. (°C)", &NormaleMois::TmMoy, &AnneesNormale::TmMoy, true},
      {"Pluie (mm)", &NormaleMois::RrTotal, &AnneesNormale::RrTotal, false},
      {"Gel, Tn ≤ 0 °C (j)", &NormaleMois::JoursGel, &AnneesNormale::JoursGel, false},
      {"Pluie ≥ 1 mm (j)", &NormaleMois::JoursRr1, &AnneesNormale::JoursRr1, false},
      {"DJU chauffage", &NormaleMois::DjuChauffage, &AnneesNormale::DjuChauffage, false},
  };
  // The fixed normals are copied because the kinds of weather are added to them. This one list
  // then drives headings and cells alike, which keeps them aligned.
  std::vector<Normale> normalesVues(std::begin(kNormales), std::end(kNormales));
  for (const GroupeTempsVu& g : GroupesTempsVus())
    normalesVues.push_back({g.Titre, g.Normale, g.Annees, false});
  TableBilan t{QStringLiteral("Normales de %1").arg(c.Lieu), QStringLiteral("Normales"), {}, {}, {}};
  for (const Normale& n : normalesVues) t.Colonnes.push_back({QString::fromUtf8(n.titre), false});
  // The years form a second block after all the values, not a column beside each one: with n
  // normals, the years of the first are in column n + 1.
  if (avecAnnees)
    for (const Normale& n : normalesVues)
      t.Colonnes.push_back({QStringLiteral("%1 : années").arg(QString::fromUtf8(n.titre)), false});
  for (int m = 1; m <= 12; ++m) {
    const NormaleMois& normale = c.Normales[m - 1];
    t.Lignes << NomMoisCapitale(m);
    std::vector<CaseBilan> ligne;
    for (const Normale& n : normalesVues) {
      CaseBilan cas = CaseValeur(normale.*n.valeur, n.temperature, locale);
      // Tells how many of the compared years the normal rests on, even when the normal itself is
      // absent.
      cas.Infobulle = QStringLiteral("%1 années sur %2").arg(normale.NbAnnees.*n.annees).arg(c.Annees.size());
      ligne.push_back(std::move(cas));
    }
    // A second pass over the same list, so that these cells fall under the block of year headings.
    if (avecAnnees)
      for (const Normale& n : normalesVues) {
        const int annees = normale.NbAnnees.*n.annees;
        ligne.push_back(CaseBilan{QString::number(annees), double(annees), {}, {}});
      }
    t.Cases.push_back(std::move(ligne));
  }
  return t;
}

QString NomGrandeur(GrandeurCourbe g) {
  switch (g) {
    case GrandeurCourbe::TnMoy:
      return QStringLiteral("Tn moyenne (°C)");
    case GrandeurCourbe::TxMoy:
      return QStringLiteral("Tx moyenne (°C)");
    case GrandeurCourbe::TmMoy:
      return QStringLiteral("Tm moyenne (°C)");
    case GrandeurCourbe::RrTotal:
      return QStringLiteral("Cumul de pluie (mm)");
  }
  // Reached only by a value outside the enumeration, which gives an empty name.
  return {};
}

// A missing value is passed on as absent and never as zero, so that a month without data can be
// told from a month without rain.
std::optional<double> ValeurMois(const BilanPeriode& mois, GrandeurCourbe g) {
  switch (g) {
    case GrandeurCourbe::TnMoy:
      return mois.TnMoy;
    case GrandeurCourbe::TxMoy:
      return mois.TxMoy;
    case GrandeurCourbe::TmMoy:
      return mois.TmMoy;
    case GrandeurCourbe::RrTotal:
      return mois.RrTotal;
  }
  return std::nullopt;
}

// Counterpart of ValeurMois for the normals: the same `g` must select the same quantity in both,
// so that a month and its normal can be compared in one unit.
std::optional<double> ValeurNormale(const NormaleMois& normale, GrandeurCourbe g) {
  switch (g) {
    case GrandeurCourbe::TnMoy:
      return normale.TnMoy;
    case GrandeurCourbe::TxMoy:
      return normale.TxMoy;
    case GrandeurCourbe::TmMoy:
      return normale.TmMoy;
    case GrandeurCourbe::RrTotal:
      return normale.RrTotal;
  }
  return std::nullopt;
}
