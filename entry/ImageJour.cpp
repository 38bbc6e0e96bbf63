#include "entry/ImageJour.h"

#include <QDir>
#include <QFileInfo>

#include "shell/Reglages.h"

ImageJour ChercheImageJour(const Reglages& reglages, const QDate& date) {
  const QString util = reglages.PhotoUtil();
  QString dossier = util;
  while (dossier.size() > 1 && dossier.endsWith(QLatin1Char('/'))) dossier.chop(1);
  const QString nom =
      date.toString(QStringLiteral("ddMMyyyy")) + QLatin1Char('.') + reglages.PhotoExtension();
  ImageJour image;
  image.CheminImageJour = dossier + QLatin1Char('/') + nom;
  image.ImageJourPresente = util != Valeur::Non && QFileInfo(image.CheminImageJour).isFile();
  return image;
}
