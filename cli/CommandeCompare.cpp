// meteo-cli compare A.met B.met [--mois N] | --etat DOSSIER
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>

#include "cli/Commandes.h"
#include "records/Conversions.h"
#include "records/FichierMet.h"
#include "saisie/EcartsSaisies.h"
#include "saisie/EtatSaisies.h"

namespace {

// A reading absent from one of the keyings is written as null, which stays distinct from an empty
// text.
QJsonValue ValeurJson(const std::optional<QString>& valeur) {
  return valeur ? QJsonValue(*valeur) : QJsonValue();
}

// Month by month, how far the second keying of each year of the folder has gone.
int EtatDesSaisies(const QStringList& arguments) {
  const QString dossier = Cli::Option(arguments, QStringLiteral("--etat"));
  // The option must come first with its folder alone after it, so "A.met --etat D" is refused even
  // though the folder is given.
  if (arguments.indexOf(QStringLiteral("--etat")) != 0 || arguments.size() != 2)
    return Cli::Usage(QStringLiteral("compare --etat attend un dossier, sans fichier ni --mois."));
  if (!QFileInfo(dossier).isDir())
    return Cli::Erreur(QStringLiteral("Le dossier « %1 » n'existe pas.").arg(dossier));
  const EtatDossier etat = EtatsDossier(dossier);
  // Any refusal ends the command before the list is built, so a partial state of the folder is
  // never printed.
  if (!etat.Refus.isEmpty()) return Cli::Erreur(etat.Refus.join(QLatin1Char('\n')));
  QJsonArray annees;
  for (const EtatAnnee& a : etat.Annees) {
    QJsonArray mois;
    for (int m = 1; m <= 12; ++m) {
      // Months count from 1 and the array from 0: March, m = 3, is read at index 2.
      const EtatMois e = a.Mois[size_t(m - 1)];
      // Months not yet keyed are left out; a year with none keyed still appears, with an empty
      // "mois" array.
      if (e != EtatMois::NonSaisi)
        mois.append(QJsonObject{{"mois", m}, {"etat", TexteEtatMois(e)}});
    }
    annees.append(
        QJsonObject{{"annee", a.Annee}, {"lieu", a.Lieu}, {"fichier", a.Fichier}, {"mois", mois}});
  }
  Cli::Imprime(annees);
  return Cli::kOk;
}

int CompareDeuxSaisies(const QStringList& arguments) {
  // Tested at any position, so that a misplaced --etat gets the message about folders rather than
  // the one about two records.
  if (arguments.contains(QStringLiteral("--etat"))) return EtatDesSaisies(arguments);
  QStringList fichiers;
  for (const QString& a : arguments) {
    // File names are taken only up to the first option, which keeps the 3 of "--mois 3" from
    // counting as a file. Options placed before the files leave the list empty, and the command is
    // refused.
    if (a.startsWith(QLatin1String("--"))) break;
    fichiers << a;
  }
  if (fichiers.size() != 2)
    return Cli::Usage(QStringLiteral("compare attend deux relevés, ou --etat et un dossier."));
  // Stays 0 when --mois isn't given, which asks for the whole year.
  int mois = 0;
  if (Cli::Drapeau(arguments, QStringLiteral("--mois"))) {
    bool ok = false;
    mois = LitEntier(Cli::Option(arguments, QStringLiteral("--mois")), &ok);
    if (!ok || mois < 1 || mois > 12)
      return Cli::Usage(QStringLiteral("--mois attend un numéro de mois de 1 à 12."));
  }
  TReleve premiere, seconde;
  RefusFichier refus;
  if (!ChargeReleve(fichiers.at(0), premiere, &refus))
    return Cli::Erreur(QStringLiteral("%1 : %2").arg(fichiers.at(0), refus.texte));
  if (!ChargeReleve(fichiers.at(1), seconde, &refus))
    return Cli::Erreur(QStringLiteral("%1 : %2").arg(fichiers.at(1), refus.texte));
  // The pair is checked once both records are loaded and before any reading is compared; an empty
  // message lets the comparison go on.
  if (const QString pas = RefusSaisies(fichiers.at(0), premiere, fichiers.at(1), seconde);
      !pas.isEmpty())
    return Cli::Erreur(pas);
  const std::vector<EcartSaisies> ecarts = CompareSaisies(premiere, seconde, mois);
  QJsonArray liste;
  // A difference holds only its month and day, so the year comes from the first record: 1957, 3
  // and 5 give "1957-03-05".
  for (const EcartSaisies& e : ecarts)
    liste.append(QJsonObject{{"date", QStringLiteral("%1-%2-%3")
                                          .arg(premiere.Annee, 4, 10, QLatin1Char('0'))
                                          .arg(e.mois, 2, 10, QLatin1Char('0'))
                                          .arg(e.jour, 2, 10, QLatin1Char('0'))},
                             {"champ", NomChampEcart(e)},
                             {"a", ValeurJson(e.premiere)},
                             {"b", ValeurJson(e.seconde)}});
  Cli::Imprime(liste);
  // The list is printed in both cases, as [] when the keyings agree; the separate code lets a
  // script tell differences from a failure.
  return ecarts.empty() ? Cli::kOk : Cli::kDifferent;
}

const Cli::Inscription kCompare(
    {.nom = "compare",
     .usage = "compare A.met B.met [--mois N] | --etat DOSSIER",
     .resume = "Les lectures où deux saisies d'un même carnet diffèrent (code 3 s'il y en a), ou "
               "l'avancement de la double saisie d'un dossier.",
     .options = {{"--mois", "N", "ne compare que ce mois (1 à 12)"},
                 {"--etat", "DOSSIER",
                  "chaque année du dossier, mois par mois : « une saisie », « deux saisies » ou "
                  "« concordant »"}},
     .exemple = "compare Rennes-1957.met Rennes-1957.controle.met --mois 3"},
    CompareDeuxSaisies);

}  // namespace
