/*
 * Turns the days read from one CSV file into one in-memory record per year. Each year starts from
 * its existing .met file or from a blank record, gets a plan computed against it, and has that
 * plan applied. Nothing is written to disk here, and a refusal in any year drops the years already
 * prepared.
 */
#include "csv/ImportAnnees.h"

#include <QDir>
#include <QFileInfo>
#include <cmath>

#include "records/FichierMet.h"
#include "records/Lieu.h"

std::vector<AnneeImportee> PrepareAnnees(const LectureJours& lecture, const QString& dossier,
                                         const OrigineAnnees& origine, ModeImport mode,
                                         QString* erreur) {
  const auto echec = [erreur](const QString& message) {
    if (erreur) *erreur = message;
    return std::vector<AnneeImportee>();
  };
  const QString lieu = origine.lieu.isEmpty() ? lecture.lieu : origine.lieu;
  // With no valid day read, the result is empty too but `erreur` stays untouched, so emptiness
  // alone does not signal a refusal.
  if (lieu.isEmpty())
    return echec(QStringLiteral("Le fichier ne nomme pas sa station : donnez le nom du lieu."));
  if (const QString refus = RefusLieu(lieu); !refus.isEmpty()) return echec(refus);
  int latitude = 48, longitude = -2;
  // The pair counts only when whole: a latitude given alone is ignored.
  if (origine.latitude && origine.longitude) {
    latitude = *origine.latitude;
    longitude = *origine.longitude;
  } else if (lecture.latitude && lecture.longitude) {
    // The record counts whole degrees, West positive; std::round goes half away from zero.
    latitude = int(std::round(*lecture.latitude));
    // The sign flips: -1.68 in the file rounds to -2 and is stored as 2.
    longitude = -int(std::round(*lecture.longitude));
  }

  std::vector<AnneeImportee> annees;
  bool premiere = true;
  for (const auto& [annee, jours] : lecture.parAnnee) {
    AnneeImportee a;
    a.chemin = QDir(dossier).filePath(QStringLiteral("%1-%2.met")
                                          .arg(LieuPourNomDeFichier(lieu))
                                          .arg(annee, 4, 10, QLatin1Char('0')));
    if (QFileInfo::exists(a.chemin)) {
      RefusFichier refus;
      if (!ChargeReleve(a.chemin, a.releve, &refus))
        return echec(QStringLiteral("%1 : %2").arg(a.chemin, refus.texte));
      // The plan picks its days by the record's own year, so a mismatch would merge the wrong
      // ones.
      if (a.releve.Annee != annee)
        return echec(QStringLiteral("%1 est le relevé de %2, pas de %3.")
                         .arg(a.chemin, QString::number(a.releve.Annee), QString::number(annee)));
    } else {
      a.cree = true;
      a.releve.Lieu = lieu;
      a.releve.Annee = annee;
      a.releve.Latitude = latitude;
      a.releve.Longitude = longitude;
    }
    // Lines without a date, or of a year without a valid line, are reported once,
    // with the first year.
    a.plan = PlanPourReleve(a.releve, lecture, premiere);
    premiere = false;
    // Must follow the plan, which compares the file with the days as they were before.
    AppliqueImport(a.releve, a.plan, mode);
    annees.push_back(std::move(a));
  }
  return annees;
}
