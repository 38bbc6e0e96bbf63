// meteo-cli importe F.met --csv X.csv [options] --sortie G.met
#include "cli/Commandes.h"
#include "cli/OptionsImport.h"
#include "csv/ImportCsv.h"
#include "records/FichierMet.h"

namespace {

// Must stay above kImporte, which takes its c_str(): within a file, static objects are initialised
// in order of definition. Being const, the string keeps that pointer valid.
const std::string kUsageImporte =
    std::string("importe F.met --csv X.csv ") + Cli::kOptionsImport + " --sortie G.met";

// Puts this command's own two options ahead of the import options, whose help comes from Cli.
std::vector<Cli::OptionCli> OptionsImporte() {
  std::vector<Cli::OptionCli> options = {
      {"--csv", "X.csv", "fichier CSV à lire"},
      {"--sortie", "G.met", "relevé à écrire (le relevé lu lui-même pour le mettre à jour)"}};
  for (const Cli::OptionCli& o : Cli::AideOptionsImport()) options.push_back(o);
  return options;
}

int Importe(const QStringList& arguments) {
  Cli::ArgumentsImport lus;
  // The two names listed are the options this command adds to the import ones; an empty result
  // means the arguments were read.
  const QString erreurArguments =
      Cli::LitArgumentsImport(arguments, {"--csv", "--sortie"}, lus);
  if (!erreurArguments.isEmpty()) return Cli::Usage(erreurArguments);
  const QString csv = lus.valeurs.value(QStringLiteral("--csv"));
  const QString sortie = lus.valeurs.value(QStringLiteral("--sortie"));
  if (lus.positionnels.size() != 1 || csv.isEmpty() || sortie.isEmpty())
    return Cli::Usage(
        QStringLiteral("importe attend un fichier, --csv X.csv, --remplacer au besoin, et --sortie."));

  // The record itself may be brought up to date; the CSV file it reads may not be replaced.
  const QString refusSortie = RefusSortie(sortie, {csv});
  if (!refusSortie.isEmpty()) return Cli::Erreur(refusSortie);

  TReleve releve;
  RefusFichier refus;
  if (!ChargeReleve(lus.positionnels.first(), releve, &refus)) return Cli::Erreur(refus.texte);
  // The plan is made before the record is changed, so an unreadable CSV or a refused line can
  // still stop the command with nothing written.
  const PlanImport plan = PrepareImportFichier(releve, csv, lus.options);
  if (!plan.Lisible()) return Cli::Erreur(Cli::RefusFichierImport(plan.refusFichier, plan.conseil));
  // All or nothing: one refused line and nothing is written, unless asked.
  if (!plan.refus.empty() && !lus.lignesValides)
    return Cli::Erreur(MessagesRefus(plan).join(QLatin1Char('\n')));
  // By default a day already filled keeps its readings; --remplacer lets the CSV overwrite them.
  AppliqueImport(releve, plan, lus.remplacer ? ModeImport::Remplacer : ModeImport::RemplirVides);
  QString erreur;
  // The output may be the record that was read, since it is fully in memory by now.
  if (!EnregistreReleve(sortie, releve, &erreur)) return Cli::Erreur(erreur);
  // Comes after the save, so a summary is never printed for a record that couldn't be written.
  Cli::Imprime(Cli::ResumeImport(plan, lus.remplacer));
  return Cli::kOk;
}

const Cli::Inscription kImporte(
    {.nom = "importe",
     .usage = kUsageImporte.c_str(),
     .resume = "Remplit les jours vides du relevé (tous les jours avec --remplacer) ; une ligne "
               "refusée et rien n'est écrit, sauf avec --lignes-valides.",
     .options = OptionsImporte(),
     .exemple = "importe Rennes-2026.met --csv station.csv --separateur ',' "
                "--colonne \"tmini=Température mini\" --sortie Rennes-2026.met"},
    Importe);

}  // namespace
