// meteo-cli importe F.met --csv X.csv [--remplacer] --sortie G.met
#include <QJsonArray>
#include <QJsonObject>

#include "cli/Commandes.h"
#include "csv/ImportCsv.h"
#include "csv/LectureCsv.h"
#include "records/FichierMet.h"

namespace {

int Importe(const QStringList& arguments) {
  const QString csv = Cli::Option(arguments, QStringLiteral("--csv"));
  const QString sortie = Cli::Option(arguments, QStringLiteral("--sortie"));
  const bool remplacer = Cli::Drapeau(arguments, QStringLiteral("--remplacer"));
  if (arguments.isEmpty() || arguments.first().startsWith(QLatin1String("--")) || csv.isEmpty() ||
      sortie.isEmpty() || arguments.size() != (remplacer ? 6 : 5))
    return Cli::Usage(
        QStringLiteral("importe attend un fichier, --csv X.csv, --remplacer au besoin, et --sortie."));

  // The record itself may be brought up to date; the CSV file it reads may not be replaced.
  const QString refusSortie = RefusSortie(sortie, {csv});
  if (!refusSortie.isEmpty()) return Cli::Erreur(refusSortie);

  TReleve releve;
  RefusFichier refus;
  if (!ChargeReleve(arguments.first(), releve, &refus)) return Cli::Erreur(refus.texte);
  QByteArray contenu;
  QString erreur;
  if (!LitFichierCsv(csv, &contenu, &erreur)) return Cli::Erreur(erreur);
  const PlanImport plan = PrepareImport(releve, contenu);
  if (!plan.Lisible()) return Cli::Erreur(plan.refusFichier);
  // All or nothing: one refused line and nothing is written.
  if (!plan.refus.empty()) {
    QStringList messages;
    for (const LigneRefusee& ligne : plan.refus) messages.append(ligne.Message());
    return Cli::Erreur(messages.join(QLatin1Char('\n')));
  }
  const ModeImport mode = remplacer ? ModeImport::Remplacer : ModeImport::RemplirVides;
  AppliqueImport(releve, plan, mode);
  if (!EnregistreReleve(sortie, releve, &erreur)) return Cli::Erreur(erreur);

  const int changes = int(plan.aChanger.size());
  Cli::Imprime(QJsonObject{{"jours_remplis", int(plan.aRemplir.size())},
                           {"jours_remplaces", remplacer ? changes : 0},
                           {"jours_laisses", remplacer ? 0 : changes},
                           {"jours_identiques", plan.identiques},
                           {"colonnes_ignorees", QJsonArray::fromStringList(plan.colonnesIgnorees)}});
  return Cli::kOk;
}

const Cli::Inscription kImporte("importe",
                                "importe F.met --csv X.csv [--remplacer] --sortie G.met", Importe);

}  // namespace
