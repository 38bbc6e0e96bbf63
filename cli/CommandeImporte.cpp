// meteo-cli importe F.met --csv X.csv [--remplacer] --sortie G.met
#include <QJsonArray>
#include <QJsonObject>

#include "cli/Commandes.h"
#include "csv/ImportCsv.h"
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

  TReleve releve;
  RefusFichier refus;
  if (!ChargeReleve(arguments.first(), releve, &refus)) return Cli::Erreur(refus.texte);
  const PlanImport plan = PrepareImportFichier(releve, csv);
  if (!plan.Lisible()) return Cli::Erreur(plan.refusFichier);
  // All or nothing: one refused line and nothing is written.
  if (!plan.refus.empty()) return Cli::Erreur(MessagesRefus(plan).join(QLatin1Char('\n')));
  QString erreur;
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

const Cli::Inscription kImporte(
    {.nom = "importe",
     .usage = "importe F.met --csv X.csv [--remplacer] --sortie G.met",
     .resume = "Importe les relevés d'un fichier CSV dans un relevé et écrit le résultat dans "
               "un autre fichier.",
     .options = {{"--csv", "X.csv", "fichier CSV à importer"},
                 {"--remplacer", nullptr, "remplace aussi les jours déjà relevés (sinon, seuls "
                                          "les jours vides sont remplis)"},
                 {"--sortie", "G.met", "relevé à écrire"}},
     .exemple = "importe Rennes-2026.met --csv station.csv --sortie Rennes-2026-complet.met"},
    Importe);

}  // namespace
