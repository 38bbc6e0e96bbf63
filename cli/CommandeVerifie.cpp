// meteo-cli verifie F.met
#include <QJsonArray>
#include <QJsonObject>

#include "cli/Commandes.h"
#include "records/FichierMet.h"
#include "verification/Verification.h"

namespace {

QString DateIso(int annee, JourMois jour) {
  return QStringLiteral("%1-%2-%3")
      .arg(annee, 4, 10, QLatin1Char('0'))
      .arg(jour.mois, 2, 10, QLatin1Char('0'))
      .arg(jour.jour, 2, 10, QLatin1Char('0'));
}

int Verifie(const QStringList& arguments) {
  if (arguments.size() != 1) return Cli::Usage(QStringLiteral("verifie attend un fichier."));
  TReleve releve;
  RefusFichier refus;
  if (!ChargeReleve(arguments.first(), releve, &refus)) return Cli::Erreur(refus.texte);
  QJsonArray liste;
  for (const Anomalie& a : VerifieReleve(releve))
    liste.append(QJsonObject{{"date", DateIso(releve.Annee, a.jour)},
                             {"champ", NomChamp(a.champ)},
                             {"texte", a.texte},
                             {"motif", CodeMotif(a.motif)}});
  Cli::Imprime(liste);
  return Cli::kOk;
}

const Cli::Inscription kVerifie(
    {.nom = "verifie",
     .usage = "verifie F.met",
     .resume = "Liste en JSON les valeurs suspectes d'un relevé, avec les règles de la saisie.",
     .options = {},
     .exemple = "verifie Rennes-2026.met"},
    Verifie);

}  // namespace
