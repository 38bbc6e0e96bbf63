/*
 * Pairs the records of a folder with their control keyings and grades the twelve months of each
 * pair. EtatsDossier lists the names, loads the files through LitSaisie, drops pairs that do not
 * match and hands the rest to EtatSaisieMois, which asks MoisSaisi whether each side holds
 * readings before comparing them. Load failures and mismatches gather in `Refus` while the
 * remaining files go on being handled.
 */
#include "saisie/EtatSaisies.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <optional>

#include "csv/FormatCsv.h"
#include "ini/NomFichier.h"
#include "records/FichierMet.h"
#include "records/SaisieControle.h"
#include "records/Vocabulaire.h"
#include "saisie/EcartsSaisies.h"

namespace {

// The keying at `chemin`, when its name is safe and it reads; a refusal goes to `refus`.
std::optional<TReleve> LitSaisie(const QString& chemin, QStringList& refus) {
  TReleve releve;
  RefusFichier raison;
  if (ChargeReleve(chemin, releve, &raison)) return releve;
  refus << QStringLiteral("%1 : %2").arg(QFileInfo(chemin).fileName(), raison.texte);
  return std::nullopt;
}

}  // namespace

QString TexteEtatMois(EtatMois etat) {
  switch (etat) {
    case EtatMois::UneSaisie:
      return QStringLiteral("une saisie");
    case EtatMois::DeuxSaisies:
      return QStringLiteral("deux saisies");
    case EtatMois::Concordant:
      return QStringLiteral("concordant");
    case EtatMois::NonSaisi:
      break;
  }
  return {};
}

bool MoisSaisi(const TReleve& releve, int mois) {
  // A default day stands for "nothing keyed", so fields holding only "-" do not make the month
  // count as keyed.
  static const TJour vide;
  const int longueur = JoursParMois(releve.Annee)[mois];
  for (int j = 1; j <= longueur; ++j)
    for (int c = 1; c < kNbColonnesCsv; ++c)
      if (!MemeValeur(releve.Jour(mois, j), vide, c)) return true;
  return false;
}

EtatMois EtatSaisieMois(const TReleve* releve, const TReleve* controle, int mois) {
  const bool premiere = releve && MoisSaisi(*releve, mois);
  const bool seconde = controle && MoisSaisi(*controle, mois);
  // A null record counts as not keyed. Past these two tests both pointers are set, which is what
  // allows the dereferences below.
  if (!premiere && !seconde) return EtatMois::NonSaisi;
  if (!premiere || !seconde) return EtatMois::UneSaisie;
  return CompareSaisies(*releve, *controle, mois).empty() ? EtatMois::Concordant
                                                          : EtatMois::DeuxSaisies;
}

EtatDossier EtatsDossier(const QString& dossier) {
  EtatDossier etat;
  const QDir d(dossier);
  // Records first, then the control keyings whose record is not there yet.
  QStringList noms = RelevesDossier(dossier);
  // A control keying whose record is listed is left out here, since the loop picks it up beside
  // that record; adding it would show the pair twice.
  for (const QString& nom : d.entryList({QStringLiteral("*.met")}, QDir::Files, QDir::Name))
    if (EstSaisieControle(nom) && !noms.contains(CheminReleveControle(nom))) noms << nom;
  for (const QString& nom : noms) {
    const QString chemin = d.filePath(nom);
    // Passed over without an entry in `Refus`.
    if (!RefusNomDecode(chemin).isEmpty()) continue;
    const bool seulControle = EstSaisieControle(nom);
    const QString cheminControle = CheminSaisieControle(chemin);
    std::optional<TReleve> releve, controle;
    if (!seulControle) {
      releve = LitSaisie(chemin, etat.Refus);
      // An unreadable record drops the whole entry, control included; LitSaisie has already noted
      // why.
      if (!releve) continue;
    }
    if (QFileInfo::exists(cheminControle) && RefusNomDecode(cheminControle).isEmpty()) {
      controle = LitSaisie(cheminControle, etat.Refus);
      if (!controle) continue;
      if (releve) {
        // Place and year must agree before the months are compared, because CompareSaisies applies
        // one year's month lengths to both.
        const QString refus =
            RefusSaisies(nom, *releve, QFileInfo(cheminControle).fileName(), *controle);
        if (!refus.isEmpty()) {
          etat.Refus << refus;
          continue;
        }
      }
    }
    const TReleve& reference = releve ? *releve : *controle;
    EtatAnnee annee{CheminReleveControle(nom), reference.Lieu.trimmed(), reference.Annee, {}};
    // January, month 1, is stored at index 0.
    for (int m = 1; m <= 12; ++m)
      annee.Mois[size_t(m - 1)] =
          EtatSaisieMois(releve ? &*releve : nullptr, controle ? &*controle : nullptr, m);
    etat.Annees.push_back(std::move(annee));
  }
  std::stable_sort(etat.Annees.begin(), etat.Annees.end(),
                   [](const EtatAnnee& a, const EtatAnnee& b) {
                     return a.Annee != b.Annee ? a.Annee < b.Annee : a.Fichier < b.Fichier;
                   });
  return etat;
}
