// meteo-cli exporte F.met --mois N | --annee --sortie F.xlsx | F.csv
#include <QFileInfo>

#include "cli/Commandes.h"
#include "csv/EcritureCsv.h"
#include "export/ClasseurMeteo.h"
#include "export/EcritureXlsx.h"
#include "records/Conversions.h"
#include "records/FichierMet.h"
#include "records/Vocabulaire.h"

namespace {

int Exporte(const QStringList& arguments) {
  const QString sortie = Cli::Option(arguments, QStringLiteral("--sortie"));
  const QString texteMois = Cli::Option(arguments, QStringLiteral("--mois"));
  const bool annee = Cli::Drapeau(arguments, QStringLiteral("--annee"));
  const bool mois = Cli::Drapeau(arguments, QStringLiteral("--mois"));
  // --annee stands alone, giving 4 arguments with the file, --sortie and its name; --mois brings a
  // number with it, hence 5.
  const int attendus = annee ? 4 : 5;  // F.met, the period, --sortie F.xlsx or F.csv
  // The test `annee == mois` refuses two cases at once: neither period given, and both given.
  if (arguments.isEmpty() || arguments.first().startsWith(QLatin1String("--")) ||
      sortie.isEmpty() || annee == mois || arguments.size() != attendus)
    return Cli::Usage(QStringLiteral("exporte attend un fichier, --mois N ou --annee, et --sortie."));
  bool ok = true;
  // For the whole year the number stays 0, and `ok` keeps its initial true because nothing is
  // parsed.
  const int numero = mois ? LitEntier(texteMois, &ok) : 0;
  if (mois && (!ok || numero < 1 || numero > 12))
    return Cli::Usage(QStringLiteral("Le mois doit être un nombre de 1 à 12."));

  // The format follows the extension of the output: no other is guessed.
  const QString extension = QFileInfo(sortie).suffix().toLower();
  if (extension != QLatin1String("xlsx") && extension != QLatin1String("csv"))
    return Cli::Erreur(
        QStringLiteral("« %1 » : la sortie doit se terminer par .xlsx ou .csv. Rien n'est écrit.").arg(sortie));
  // The record read is passed along so that the export can't be written over it; this is settled
  // before anything is loaded.
  const QString refusSortie = RefusSortie(sortie, {arguments.first()});
  if (!refusSortie.isEmpty()) return Cli::Erreur(refusSortie);

  TReleve releve;
  RefusFichier refus;
  if (!ChargeReleve(arguments.first(), releve, &refus)) return Cli::Erreur(refus.texte);
  QString erreur;
  // The CSV takes the month number directly, 0 meaning the year, and returns here without building
  // any sheet.
  if (EstCheminCsv(sortie)) {
    if (!EcritFichierEntier(sortie, ContenuCsv(releve, numero), &erreur)) return Cli::Erreur(erreur);
    return Cli::kOk;
  }
  std::vector<FeuilleMois> feuilles;
  // Building the sheets can throw on a value that doesn't convert. They are all built before
  // EcritClasseur is called, so such a failure leaves the output file untouched.
  try {
    if (annee)
      feuilles = ModeleAnnee(releve);
    else
      feuilles.push_back(ModeleMois(releve, numero, NomMoisCapitale(numero)));
  } catch (const ErreurConversion& e) {
    return Cli::Erreur(e.Message());
  }
  // Both periods end in the same call: the year's sheets, or a list holding the single month.
  if (!EcritClasseur(sortie, feuilles, &erreur)) return Cli::Erreur(erreur);
  return Cli::kOk;
}

const Cli::Inscription kExporte(
    {.nom = "exporte",
     .usage = "exporte F.met --mois N | --annee --sortie F.xlsx | F.csv",
     .resume = "Écrit un mois ou l'année d'un relevé dans un classeur .xlsx ou un fichier .csv, "
               "selon l'extension de la sortie.",
     .options = {{"--mois", "N", "un mois, de 1 à 12"},
                 {"--annee", nullptr, "l'année entière"},
                 {"--sortie", "F.xlsx", "classeur (.xlsx) ou fichier CSV (.csv) à écrire"}},
     .exemple = "exporte Rennes-2026.met --annee --sortie Rennes-2026.xlsx"},
    Exporte);

}  // namespace
