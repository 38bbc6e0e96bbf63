/*
 * Builds the printable climate table of one month as formatted cells, with no drawing.
 * CalculeClimat runs first and gives the year's summary, plus normals when other years are
 * supplied; TableClimatologique then takes the day lines from the raw record and the period lines,
 * measures and counts from that summary. Both calls must therefore receive the same record. The
 * small Case functions share one convention: a cell keeps its number apart from its text, and
 * italics mark what is incomplete or not a number.
 */
#include "views/TableauClimatologique.h"

#include <algorithm>
#include <cmath>

#include "bilan/Horloge.h"
#include "records/Vocabulaire.h"

namespace {

// A reading as printed: its figure to one decimal, nothing for "-", and what
// was typed when it is not a number (in italics: it counts nowhere).
CaseBilan CaseLue(const QString& texte, const QLocale& locale) {
  // Tested before parsing, so that an absent reading gives a blank cell and does not reach the
  // branch that echoes unreadable text.
  if (texte == Absent::Valeur) return CaseBilan{QString()};
  const std::optional<double> valeur = NombreLu(texte);
  if (!valeur) {
    CaseBilan cas{texte};
    cas.Italique = true;
    return cas;
  }
  return CaseBilan{TexteValeur(valeur, locale), valeur};
}

CaseBilan CaseCalculee(const std::optional<double>& valeur, const QLocale& locale) {
  if (!valeur) return CaseBilan{QString()};
  // Text and number are both rounded, so the stored value matches the printed one: 7.649 is kept
  // as 7.6.
  return CaseBilan{TexteValeur(ArrondiDixieme(*valeur), locale), ArrondiDixieme(*valeur)};
}

// "Modéré NO", "Nul", nothing when the force is not noted.
QString TexteVent(const TJour& jour, Moment moment) {
  const int force = ForceVent(jour, moment), direction = DirVent(jour, moment);
  // The range checks come before the name lookups, so these receive valid codes only. A direction
  // is added just for a force above 0, and an unknown direction leaves the force alone.
  if (force < 0 || force >= kNbForcesVent) return {};
  QString texte = NomForceVent(force);
  if (force > 0 && direction >= 0 && direction < kNbDirVent)
    texte += QLatin1Char(' ') + NomDirVent(direction);
  return texte;
}

// A total or count some days are missing from: in italics.
CaseBilan CaseFigure(const std::optional<double>& valeur, const BilanPeriode& p, const QString* cle,
                     const QLocale& locale) {
  CaseBilan cas{TexteValeur(valeur, locale), valeur};
  // A null cle means the figure is never marked. The period passed in decides, so a ten-day total
  // can be upright while the month's is in italics.
  if (cle && valeur && p.Incomplets.contains(*cle)) cas.Italique = true;
  return cas;
}

CaseBilan CaseCompte(const std::optional<int>& valeur, const BilanPeriode& p, const QString& cle,
                     int manquants) {
  CaseBilan cas{TexteNombre(valeur), valeur ? std::optional<double>(*valeur) : std::nullopt};
  if (valeur && p.Incomplets.contains(cle)) {
    cas.Italique = true;
    // Only the text gets the suffix, such as " (2 j manq.)"; the number in the cell stays the bare
    // count.
    cas.Texte += QStringLiteral(" (%1 j manq.)").arg(manquants);
  }
  return cas;
}

// "-3,2 le 12": an extreme and the first day of the month that reached it.
CaseBilan CaseExtreme(const std::optional<ExtremeBilan>& e, const QLocale& locale) {
  // A month without this extreme shows the absence mark, not a blank. Otherwise the full date goes
  // along as the third field, while the text gives the day alone.
  if (!e) return CaseBilan{Absent::Valeur};
  return CaseBilan{QStringLiteral("%1 le %2").arg(TexteValeur(e->Valeur, locale)).arg(e->Date.Jour),
                   e->Valeur, e->Date.Texte()};
}

// A departure: "+1,2", in the colour of warmer or colder, wetter or drier.
CaseBilan CaseEcart(const std::optional<double>& ecart, std::optional<bool> temperature,
                    const QLocale& locale) {
  if (!ecart) return CaseBilan{Absent::Valeur};
  CaseBilan cas{(*ecart > 0 ? QStringLiteral("+") : QString()) + TexteValeur(ecart, locale), ecart};
  // temperature has three states: true picks the warm or cold colour, false the wet or dry one,
  // and empty leaves the cell uncoloured, as for counts of days. A zero departure gets neither
  // colour nor plus sign.
  if (temperature && *ecart != 0)
    cas.Couleur = *temperature ? (*ecart > 0 ? kPlusChaud : kPlusFroid)
                               : (*ecart > 0 ? kPlusHumide : kPlusSec);
  return cas;
}

// The departure of a count the summary has no departure for, by the same rule:
// none from an incomplete count.
std::optional<double> EcartCompte(const std::optional<int>& valeur, const BilanPeriode& p,
                                  const QString& cle, const std::optional<double>& normaleBrute) {
  if (!valeur || !normaleBrute || p.Incomplets.contains(cle)) return std::nullopt;
  // Subtracts the unrounded normal and rounds once at the end: 6 days against 4.33 give 1.67,
  // shown as 1.7.
  return ArrondiDixieme(*valeur - *normaleBrute);
}

// The mean of Tx - Tn over the days having both, within the period; empty when
// the mean temperature of the period is (the same days, the same rule).
std::optional<double> AmplitudeMoyenne(const TReleve& releve, int mois, int premier, int dernier,
                                       const BilanPeriode& p) {
  // The summary has already applied the limits on missing days to TmMoy, so its absence is enough
  // to omit the amplitude too.
  if (!p.TmMoy) return std::nullopt;
  const QDate aujourdhui = AujourdHui();
  double somme = 0;
  int nombre = 0;
  for (int jour = premier; jour <= dernier; ++jour) {
    const QDate date(releve.Annee, mois, jour);
    // Days run upwards, so the first one after today ends the loop; today itself still counts. If
    // either date is invalid, nothing is cut off.
    if (aujourdhui.isValid() && date.isValid() && date > aujourdhui) break;
    const TJour& j = releve.Jour(mois, jour);
    const std::optional<double> tn = NombreLu(j.TprMat), tx = NombreLu(j.TprApm);
    // A day lacking either reading enters neither the sum nor the count. Differences of 8 and 11
    // on two complete days give 19 / 2 = 9.5.
    if (!tn || !tx) continue;
    somme += *tx - *tn;
    ++nombre;
  }
  if (nombre == 0) return std::nullopt;
  return ArrondiDixieme(somme / nombre);
}

// Fills the columns that make sense for a period; wind cells, pictures and comment keep their
// defaults. Snow is the highest depth and not a sum, and its cell holds text without a number.
LigneClimatologique LignePeriode(const QString& libelle, const BilanPeriode& p,
                                 const std::optional<double>& amplitude, const QLocale& locale) {
  LigneClimatologique l;
  l.Libelle = libelle;
  l.Cases[CjTn] = CaseBilan{TexteValeur(p.TnMoy, locale), p.TnMoy};
  l.Cases[CjTx] = CaseBilan{TexteValeur(p.TxMoy, locale), p.TxMoy};
  l.Cases[CjTm] = CaseBilan{TexteValeur(p.TmMoy, locale), p.TmMoy};
  l.Cases[CjAmplitude] = CaseBilan{TexteValeur(amplitude, locale), amplitude};
  l.Cases[CjPluie] = CaseFigure(p.RrTotal, p, &Figures::RrTotal, locale);
  l.Cases[CjNeige] = CaseBilan{
      TexteValeur(p.NeigeMax ? std::optional<double>(p.NeigeMax->Valeur) : std::nullopt, locale)};
  return l;
}

// The sign becomes a letter and the figure loses it: longitude 2 reads "2° O" and -2 reads "2° E".
// Zero falls on the N and O side.
QString Coordonnees(const TReleve& r) {
  // The record counts longitudes positive toward the West.
  return QStringLiteral("%1° %2, %3° %4")
      .arg(std::abs(r.Latitude))
      .arg(r.Latitude >= 0 ? QStringLiteral("N") : QStringLiteral("S"))
      .arg(std::abs(r.Longitude))
      .arg(r.Longitude >= 0 ? QStringLiteral("O") : QStringLiteral("E"));
}

}  // namespace

ClimatAnnee CalculeClimat(const TReleve& releve, const std::vector<BilanAnnee>& autresAnnees) {
  ClimatAnnee climat;
  climat.Bilan = CalculeBilan(releve);
  // Without other years the normals stay empty and the year fields stay 0, which later leaves out
  // the normals, the departures and the note about them.
  if (autresAnnees.empty()) return climat;
  std::vector<BilanAnnee> annees = autresAnnees;
  // The record's own year joins the others, so it weighs in the normals it is compared with.
  annees.push_back(climat.Bilan);
  const ComparaisonAnnees c = CompareAnnees(std::move(annees));
  // Replaces the summary computed above with the one returned by the comparison, which carries the
  // departures.
  for (const BilanAnnee& a : c.Annees)
    if (a.Annee == releve.Annee) climat.Bilan = a;
  climat.Normales = c.Normales;
  climat.NbAnnees = int(c.Annees.size());
  // Relies on c.Annees being non-empty and in ascending order of year.
  climat.PremiereAnnee = c.Annees.front().Annee;
  climat.DerniereAnnee = c.Annees.back().Annee;
  return climat;
}

QString TitreTableauClimatologique(const TReleve& releve, int mois) {
  return QStringLiteral("Tableau climatologique de %1 en %2 %3")
      .arg(releve.Lieu.trimmed(), NomMois(mois))
      .arg(releve.Annee);
}

TableauClimatologique TableClimatologique(const TReleve& releve, int mois,
                                          const ClimatAnnee& climat, const QLocale& locale) {
  TableauClimatologique t;
  t.Titre = QStringLiteral("Tableau climatologique mensuel");
  t.SousTitre = QStringLiteral("%1 — %2 %3 — %4")
                    .arg(releve.Lieu.trimmed(), NomMois(mois))
                    .arg(releve.Annee)
                    .arg(Coordonnees(releve));
  t.Colonnes = {
      QStringLiteral("Jour"),       QStringLiteral("Tn (°C)"),    QStringLiteral("Tx (°C)"),
      QStringLiteral("Tm (°C)"),    QStringLiteral("Ampl. (°C)"), QStringLiteral("Pluie (mm)"),
      QStringLiteral("Neige (cm)"), QStringLiteral("Vent matin"), QStringLiteral("Vent après-midi"),
      QStringLiteral("Temps"),      QStringLiteral("Commentaire")};
  // Depends on the year as well as the month, so February gets 28 or 29 lines.
  const int longueur = JoursParMois(releve.Annee).at(mois);
  for (int jour = 1; jour <= longueur; ++jour) {
    const TJour& j = releve.Jour(mois, jour);
    LigneClimatologique l;
    l.Libelle = QString::number(jour);
    l.Cases[CjTn] = CaseLue(j.TprMat, locale);
    l.Cases[CjTx] = CaseLue(j.TprApm, locale);
    const std::optional<double> tn = NombreLu(j.TprMat), tx = NombreLu(j.TprApm);
    // Both readings are required; otherwise the mean and amplitude cells stay blank. Tn 4.2 and Tx
    // 11.8 give a mean of 8.0 and an amplitude of 7.6.
    if (tn && tx) {
      l.Cases[CjTm] = CaseCalculee((*tn + *tx) / 2, locale);
      l.Cases[CjAmplitude] = CaseCalculee(*tx - *tn, locale);
    }
    l.Cases[CjPluie] = CaseLue(j.Precipitations, locale);
    l.Cases[CjNeige] = CaseLue(j.HautNeige, locale);
    l.Cases[CjVentMat] = CaseBilan{TexteVent(j, Moment::Mat)};
    l.Cases[CjVentApm] = CaseBilan{TexteVent(j, Moment::Apm)};
    l.TempsMat = j.TempsMat;
    l.TempsApm = j.TempsApm;
    // simplified() turns line breaks and runs of spaces into single spaces, so the comment fits on
    // one table line.
    l.Commentaire = j.Commentaire.texte().simplified();
    t.Jours.push_back(std::move(l));
  }

  // mois starts at 1 and the summary's months at 0.
  const BilanPeriode& p = climat.Bilan.Mois.at(size_t(mois - 1));
  for (size_t d = 0; d < p.Decades.size(); ++d) {
    // Gives 1 to 10, 11 to 20, then 21 to the end of the month, so the third period has 8 to 11
    // days.
    const int premier = 10 * int(d) + 1, dernier = d == 2 ? longueur : 10 * int(d + 1);
    t.Periodes.push_back(
        LignePeriode(QStringLiteral("%1–%2").arg(premier).arg(dernier), p.Decades[d],
                     AmplitudeMoyenne(releve, mois, premier, dernier, p.Decades[d]), locale));
  }
  // The month must be pushed last: the mean amplitude among the measures is read back from this
  // line.
  t.Periodes.push_back(LignePeriode(QStringLiteral("Mois"), p,
                                    AmplitudeMoyenne(releve, mois, 1, longueur, p), locale));

  // A null n means there are no normals, and it is tested before each use below.
  const NormaleMois* n = climat.Normales ? &climat.Normales->at(size_t(mois - 1)) : nullptr;
  t.AvecNormales = n != nullptr;
  const EcartsMois e = n ? Ecarts(p, *n) : EcartsMois{};
  // Takes a pointer to member, so that one lambda serves for every normal and blanks the cell when
  // there are none.
  const auto normale = [&](std::optional<double> NormaleMois::*figure) {
    return n ? CaseBilan{TexteValeur(n->*figure, locale), n->*figure} : CaseBilan{};
  };
  // Two kinds of absence differ here: without normals the cell is blank, while with normals but no
  // departure CaseEcart prints the absence mark.
  const auto ecart = [&](const std::optional<double>& valeur, std::optional<bool> temperature) {
    return n ? CaseEcart(valeur, temperature, locale) : CaseBilan{};
  };
  // Measures that pass no normal or departure, such as the extremes, get blank cells in those
  // columns.
  const auto mesure = [&](const char* nom, CaseBilan valeur, CaseBilan norm = {},
                          CaseBilan ec = {}) {
    t.Mesures.push_back(
        {QString::fromUtf8(nom), std::move(valeur), std::move(norm), std::move(ec)});
  };
  mesure("Tn moyenne (°C)", CaseBilan{TexteValeur(p.TnMoy, locale), p.TnMoy},
         normale(&NormaleMois::TnMoy), ecart(e.TnMoy, true));
  mesure("Tx moyenne (°C)", CaseBilan{TexteValeur(p.TxMoy, locale), p.TxMoy},
         normale(&NormaleMois::TxMoy), ecart(e.TxMoy, true));
  mesure("Tm moyenne (°C)", CaseBilan{TexteValeur(p.TmMoy, locale), p.TmMoy},
         normale(&NormaleMois::TmMoy), ecart(e.TmMoy, true));
  mesure("Amplitude moyenne (°C)", t.Periodes.back().Cases[CjAmplitude]);
  mesure("Tn la plus basse (°C)", CaseExtreme(p.TnMin, locale));
  mesure("Tn la plus haute (°C)", CaseExtreme(p.TnMax, locale));
  mesure("Tx la plus basse (°C)", CaseExtreme(p.TxMin, locale));
  mesure("Tx la plus haute (°C)", CaseExtreme(p.TxMax, locale));
  CaseBilan pluie = CaseFigure(p.RrTotal, p, &Figures::RrTotal, locale);
  // The number of missing days is added here and not in CaseFigure, so the same total in the
  // period lines shows italics alone.
  if (pluie.Italique) pluie.Texte += QStringLiteral(" (%1 j manq.)").arg(p.Manquants.Rr);
  mesure("Pluie totale (mm)", pluie, normale(&NormaleMois::RrTotal), ecart(e.RrTotal, false));
  mesure("Pluie la plus forte (mm)", CaseExtreme(p.RrMax, locale));
  mesure("Neige la plus haute (cm)", CaseExtreme(p.NeigeMax, locale));

  // A null figure blanks both the normal and the departure, whatever ecartCompte holds. Departures
  // of counts are given no colour.
  const auto compte = [&](const char* nom, const std::optional<int>& valeur, const QString& cle,
                          int manquants, std::optional<double> NormaleMois::*figure = nullptr,
                          std::optional<double> ecartCompte = {}) {
    t.Comptes.push_back({QString::fromUtf8(nom), CaseCompte(valeur, p, cle, manquants),
                         figure ? normale(figure) : CaseBilan{},
                         figure ? ecart(ecartCompte, std::nullopt) : CaseBilan{}});
  };
  const ManquantsBilan& m = p.Manquants;
  // The normal shown is JoursRr1, but the departure starts from JoursRr1Brut. The test on n must
  // guard this argument, since it is evaluated before the lambda runs.
  compte("Pluie ≥ 1 mm (j)", p.JoursRr1, Figures::JoursRr1, m.Rr, &NormaleMois::JoursRr1,
         n ? EcartCompte(p.JoursRr1, p, Figures::JoursRr1, n->JoursRr1Brut) : std::nullopt);
  compte("Pluie ≥ 5 mm (j)", p.JoursRr5, Figures::JoursRr5, m.Rr);
  compte("Pluie ≥ 10 mm (j)", p.JoursRr10, Figures::JoursRr10, m.Rr);
  compte("Tx ≥ 25 °C (j)", p.JoursChaleur, Figures::JoursChaleur, m.Tx);
  compte("Tx ≥ 30 °C (j)", p.JoursForteChaleur, Figures::JoursForteChaleur, m.Tx);
  compte("Tn ≤ 0 °C (j)", p.JoursGel, Figures::JoursGel, m.Tn, &NormaleMois::JoursGel,
         n ? EcartCompte(p.JoursGel, p, Figures::JoursGel, n->JoursGelBrut) : std::nullopt);
  compte("Tx ≤ 0 °C (j)", p.JoursSansDegel, Figures::JoursSansDegel, m.Tx);
  // Index g pairs each group with its entry in Indetermines, so both must keep the same order. The
  // group supplies member pointers to its count, normal and departure; adding a group there adds a
  // row here.
  for (size_t g = 0; g < GroupesTempsVus().size(); ++g) {
    const GroupeTempsVu& groupe = GroupesTempsVus()[g];
    t.Comptes.push_back({QString::fromUtf8(groupe.Titre),
                         CaseCompte(p.*groupe.Jours, p, *groupe.Cle, p.Indetermines[g].Jours),
                         n ? normale(groupe.Normale) : CaseBilan{},
                         n ? ecart(e.*groupe.Ecart, std::nullopt) : CaseBilan{}});
  }

  t.Notes << QStringLiteral(
      "Tn : température du matin, Tx : de l'après-midi, Tm : (Tn + Tx) / 2, amplitude : Tx − Tn "
      "; (j) : jours.");
  // The limits are inserted from the constants, so the note follows if they change.
  t.Notes << QStringLiteral(
                 "Moyennes omises à partir de %1 jours manquants dans une décade, de %2 jours "
                 "(ou %3 de suite) dans le mois ; en italique, un total ou un compte auquel "
                 "manquent des jours (« j manq. » : jours manquants).")
                 .arg(kManquantsDecadeMax)
                 .arg(kManquantsMax)
                 .arg(kSuiteManquanteMax);
  // Printed only with normals, when CalculeClimat has also set the year range quoted here.
  if (n)
    t.Notes << QStringLiteral(
                   "Normales : moyennes des relevés de %1 de %2 à %3 du même dossier (%4 années), "
                   "sur les années où la valeur du mois est complète ; écart : le mois moins sa "
                   "normale, sans écart pour une valeur incomplète.")
                   .arg(releve.Lieu.trimmed())
                   .arg(climat.PremiereAnnee)
                   .arg(climat.DerniereAnnee)
                   .arg(climat.NbAnnees);
  return t;
}
