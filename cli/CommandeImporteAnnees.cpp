// meteo-cli importe-annees X.csv --dossier D [--lieu L] [--lat N --lon N] [options]
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <cmath>

#include "cli/Commandes.h"
#include "cli/OptionsImport.h"
#include "csv/ImportAnnees.h"
#include "records/Conversions.h"
#include "records/FichierMet.h"

namespace {

// Splits one CSV of daily readings into yearly records kept in a single folder. Arguments are
// checked first, then the file is read into a LectureJours, and PrepareAnnees turns that into one
// AnneeImportee per year, holding the path, the filled record and the import plan. The folder is
// created and files are written only once all of this has succeeded. The answer is a JSON array
// with one summary for each year written.
const std::string kUsageImporteAnnees =
    std::string("importe-annees X.csv --dossier D [--lieu L] [--lat N --lon N] ") +
    Cli::kOptionsImport;

// The command's own four options come first, then the ones shared by the import commands are
// appended, so the help shows both in one list.
std::vector<Cli::OptionCli> OptionsImporteAnnees() {
  std::vector<Cli::OptionCli> options = {
      {"--dossier", "D", "dossier des relevés, créé s'il manque"},
      {"--lieu", "L", "nom du lieu des relevés (sinon, celui de la station du fichier)"},
      {"--lat", "N", "latitude des relevés créés, en degrés entiers, avec --lon (sinon celle du "
                     "fichier, ou 48)"},
      {"--lon", "N", "longitude en degrés entiers, positive vers l'ouest (sinon celle du fichier, "
                     "ou -2)"}};
  for (const Cli::OptionCli& o : Cli::AideOptionsImport()) options.push_back(o);
  return options;
}

// The refused lines of the file, as the message of a refused run.
int RefuseLignes(const LectureJours& lecture) {
  // MessagesRefus works on a plan, so an otherwise empty one is built to carry the refusals of the
  // reading, including the count of those not listed.
  PlanImport tous;
  tous.refus = lecture.refus;
  tous.refusNonListes = lecture.refusNonListes;
  return Cli::Erreur(MessagesRefus(tous).join(QLatin1Char('\n')));
}

int ImporteAnnees(const QStringList& arguments) {
  Cli::ArgumentsImport lus;
  // The listed names are the options specific to this command; their values come back in
  // lus.valeurs, and a non-empty result is the usage message.
  const QString erreurArguments =
      Cli::LitArgumentsImport(arguments, {"--dossier", "--lieu", "--lat", "--lon"}, lus);
  if (!erreurArguments.isEmpty()) return Cli::Usage(erreurArguments);
  const QString dossier = lus.valeurs.value(QStringLiteral("--dossier"));
  if (lus.positionnels.size() != 1 || dossier.isEmpty())
    return Cli::Usage(QStringLiteral("importe-annees attend un fichier CSV et --dossier."));
  const QString texteLat = lus.valeurs.value(QStringLiteral("--lat"));
  const QString texteLon = lus.valeurs.value(QStringLiteral("--lon"));
  // A null text means the option was not given, so this refuses one coordinate without the other.
  if (texteLat.isNull() != texteLon.isNull())
    return Cli::Usage(QStringLiteral("--lat et --lon vont ensemble."));
  OrigineAnnees origine;
  origine.lieu = lus.valeurs.value(QStringLiteral("--lieu"));
  // Without coordinates both fields of origine stay unset, which leaves the choice to
  // PrepareAnnees.
  if (!texteLat.isNull()) {
    bool okLat = false, okLon = false;
    origine.latitude = LitEntier(texteLat, &okLat);
    origine.longitude = LitEntier(texteLon, &okLon);
    // The bounds are inclusive: 90 and -180 pass, 91 and -181 are refused.
    if (!okLat || !okLon || std::abs(*origine.latitude) > 90 || std::abs(*origine.longitude) > 180)
      return Cli::Usage(QStringLiteral("--lat et --lon attendent des degrés entiers."));
  }

  const LectureJours lecture = LitJoursFichierCsv(lus.positionnels.first(), lus.options);
  if (!lecture.refusFichier.isEmpty())
    return Cli::Erreur(Cli::RefusFichierImport(lecture.refusFichier, lecture.conseil));
  // A single refused line stops the run unless the valid lines were asked for; in that case the
  // run goes on with the others.
  if (!lecture.refus.empty() && !lus.lignesValides) return RefuseLignes(lecture);
  if (origine.lieu.isNull() && lecture.lieu.isEmpty())
    return Cli::Usage(QStringLiteral("Le fichier ne nomme pas sa station : donnez le lieu avec --lieu."));
  QString erreur;
  const std::vector<AnneeImportee> annees = PrepareAnnees(
      lecture, dossier, origine, lus.remplacer ? ModeImport::Remplacer : ModeImport::RemplirVides,
      &erreur);
  if (!erreur.isEmpty()) return Cli::Erreur(erreur);
  // Every line refused: no record would list them, so they are the answer.
  if (annees.empty() && !lecture.refus.empty()) return RefuseLignes(lecture);
  // mkpath also succeeds when the folder already exists. It comes after all the refusals above, so
  // a refused run leaves no new folder behind.
  if (!QDir().mkpath(dossier))
    return Cli::Erreur(QStringLiteral("Impossible de créer le dossier « %1 ».").arg(dossier));
  QJsonArray ecrits;
  for (const AnneeImportee& a : annees) {
    // Writing stops at the first failure; later years are not attempted.
    if (!EnregistreReleve(a.chemin, a.releve, &erreur)) {
      // The years already written stay: they are listed. None: a refusal like any other.
      if (!ecrits.isEmpty()) Cli::Imprime(ecrits);
      return Cli::Erreur(QStringLiteral("%1 : %2").arg(a.chemin, erreur));
    }
    QJsonObject resume = Cli::ResumeImport(a.plan, lus.remplacer);
    resume.insert(QStringLiteral("fichier"), a.chemin);
    resume.insert(QStringLiteral("annee"), a.releve.Annee);
    resume.insert(QStringLiteral("cree"), a.cree);
    ecrits.append(resume);
  }
  // The array is empty when the file gave no year and no refused line.
  Cli::Imprime(ecrits);
  return Cli::kOk;
}

// This object must stay below kUsageImporteAnnees: objects of one file are initialised in order of
// definition, and .usage points into that string.
const Cli::Inscription kImporteAnnees(
    {.nom = "importe-annees",
     .usage = kUsageImporteAnnees.c_str(),
     .resume = "Un relevé par année du fichier, D/<Lieu>-<AAAA>.met, créé s'il manque, rempli sinon.",
     .options = OptionsImporteAnnees(),
     .exemple = "importe-annees station.csv --dossier Releves --lieu Rennes --lat 48 --lon 2"},
    ImporteAnnees);

}  // namespace
