// meteo-cli importe-annees X.csv --dossier D [--lieu L] [--lat N --lon N] [options]
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <cmath>

#include "cli/Commandes.h"
#include "cli/OptionsImport.h"
#include "csv/ImportCsv.h"
#include "records/Conversions.h"
#include "records/FichierMet.h"
#include "records/Lieu.h"

namespace {

const std::string kUsage =
    std::string("importe-annees X.csv --dossier D [--lieu L] [--lat N --lon N] ") +
    Cli::kOptionsImport +
    "\n"
    "      un relevé par année du fichier, D/<Lieu>-<AAAA>.met, créé s'il manque, rempli sinon\n"
    "      exemple : meteo-cli importe-annees station.csv --dossier Releves --lieu Rennes "
    "--lat 48 --lon 2";

struct Annee {
  QString chemin;
  TReleve releve;
  bool cree = false;
  PlanImport plan;
};

int ImporteAnnees(const QStringList& arguments) {
  Cli::ArgumentsImport lus;
  const QString erreurArguments =
      Cli::LitArgumentsImport(arguments, {"--dossier", "--lieu", "--lat", "--lon"}, lus);
  if (!erreurArguments.isEmpty()) return Cli::Usage(erreurArguments);
  const QString dossier = lus.valeurs.value(QStringLiteral("--dossier"));
  if (lus.positionnels.size() != 1 || dossier.isEmpty())
    return Cli::Usage(QStringLiteral("importe-annees attend un fichier CSV et --dossier."));
  const QString texteLat = lus.valeurs.value(QStringLiteral("--lat"));
  const QString texteLon = lus.valeurs.value(QStringLiteral("--lon"));
  if (texteLat.isNull() != texteLon.isNull())
    return Cli::Usage(QStringLiteral("--lat et --lon vont ensemble."));
  bool ok = true;
  int latitude = 48, longitude = -2;
  if (!texteLat.isNull()) {
    bool okLon = false;
    latitude = LitEntier(texteLat, &ok);
    longitude = LitEntier(texteLon, &okLon);
    if (!ok || !okLon || std::abs(latitude) > 90 || std::abs(longitude) > 180)
      return Cli::Usage(QStringLiteral("--lat et --lon attendent des degrés entiers."));
  }

  const LectureJours lecture = LitJoursFichierCsv(lus.positionnels.first(), lus.options);
  if (!lecture.refusFichier.isEmpty()) return Cli::Erreur(lecture.refusFichier);
  if (!lecture.refus.empty() && !lus.lignesValides) {
    PlanImport tous;
    tous.refus = lecture.refus;
    tous.refusNonListes = lecture.refusNonListes;
    return Cli::Erreur(MessagesRefus(tous).join(QLatin1Char('\n')));
  }
  QString lieu = lus.valeurs.value(QStringLiteral("--lieu"));
  if (lieu.isNull()) lieu = lecture.lieu;
  if (lieu.isEmpty())
    return Cli::Usage(QStringLiteral("Le fichier ne nomme pas sa station : donnez le lieu avec --lieu."));
  if (const QString refus = RefusLieu(lieu); !refus.isEmpty())
    return Cli::Erreur(refus + QStringLiteral(" Donnez un autre lieu avec --lieu."));
  if (texteLat.isNull() && lecture.latitude && lecture.longitude) {
    // The record counts whole degrees, West positive.
    latitude = int(std::round(*lecture.latitude));
    longitude = -int(std::round(*lecture.longitude));
  }

  // Every record read and prepared before the first write.
  std::vector<Annee> annees;
  bool premiere = true;
  for (const auto& [annee, jours] : lecture.parAnnee) {
    Annee a;
    a.chemin = QDir(dossier).filePath(
        QStringLiteral("%1-%2.met").arg(LieuPourNomDeFichier(lieu)).arg(annee, 4, 10, QLatin1Char('0')));
    if (QFileInfo::exists(a.chemin)) {
      RefusFichier refus;
      if (!ChargeReleve(a.chemin, a.releve, &refus))
        return Cli::Erreur(QStringLiteral("%1 : %2").arg(a.chemin, refus.texte));
      if (a.releve.Annee != annee)
        return Cli::Erreur(QStringLiteral("%1 est le relevé de %2, pas de %3.")
                               .arg(a.chemin, QString::number(a.releve.Annee), QString::number(annee)));
    } else {
      a.cree = true;
      a.releve.Lieu = lieu;
      a.releve.Annee = annee;
      a.releve.Latitude = latitude;
      a.releve.Longitude = longitude;
    }
    a.plan = PlanPourReleve(a.releve, lecture, premiere);
    premiere = false;
    AppliqueImport(a.releve, a.plan, lus.remplacer ? ModeImport::Remplacer : ModeImport::RemplirVides);
    annees.push_back(std::move(a));
  }
  if (!QDir().mkpath(dossier))
    return Cli::Erreur(QStringLiteral("Impossible de créer le dossier « %1 ».").arg(dossier));
  QJsonArray ecrits;
  for (const Annee& a : annees) {
    QString erreur;
    if (!EnregistreReleve(a.chemin, a.releve, &erreur)) {
      Cli::Imprime(ecrits);
      return Cli::Erreur(QStringLiteral("%1 : %2").arg(a.chemin, erreur));
    }
    QJsonObject resume = Cli::ResumeImport(a.plan, lus.remplacer);
    resume.insert(QStringLiteral("fichier"), a.chemin);
    resume.insert(QStringLiteral("annee"), a.releve.Annee);
    resume.insert(QStringLiteral("cree"), a.cree);
    ecrits.append(resume);
  }
  Cli::Imprime(ecrits);
  return Cli::kOk;
}

const Cli::Inscription kImporteAnnees("importe-annees", kUsage.c_str(), ImporteAnnees);

}  // namespace
