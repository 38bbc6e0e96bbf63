#include "entry/ImageJour.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

#include "ini/Reglages.h"

namespace {

// The photo folders are kept as on a platform whose file names ignore case:
// "07032003.JPG" is the photo of 7 March 2003 as much as "07032003.jpg".
QString FichierSansCasse(const QString& dossier, const QString& nom) {
  QDirIterator fichiers(dossier, QDir::Files | QDir::Hidden);
  while (fichiers.hasNext()) {
    fichiers.next();
    if (fichiers.fileName().compare(nom, Qt::CaseInsensitive) == 0) return fichiers.filePath();
  }
  return {};
}

}  // namespace

ImageJour ChercheImageJour(const Reglages& reglages, const QDate& date) {
  const QString util = reglages.PhotoUtil();
  QString dossier = util;
  while (dossier.size() > 1 && dossier.endsWith(QLatin1Char('/'))) dossier.chop(1);
  const QString nom =
      date.toString(QStringLiteral("ddMMyyyy")) + QLatin1Char('.') + reglages.PhotoExtension();
  ImageJour image;
  image.CheminImageJour = dossier + QLatin1Char('/') + nom;
  if (util == Valeur::Non) return image;
  image.ImageJourPresente = QFileInfo(image.CheminImageJour).isFile();
  if (!image.ImageJourPresente) {
    const QString trouve = FichierSansCasse(dossier, nom);
    if (!trouve.isEmpty()) {
      image.CheminImageJour = trouve;
      image.ImageJourPresente = true;
    }
  }
  return image;
}
