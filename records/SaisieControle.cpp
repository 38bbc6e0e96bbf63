/*
 * Maps the path of a record to that of its control keying and back, by the file name alone: the
 * disk is read just to list a folder. EstSaisieControle decides for the other functions which
 * names are control keyings, so converting a path twice gives the same result as once.
 */
#include "records/SaisieControle.h"

#include <QDir>
#include <QFileInfo>

namespace {

const QString kControle = QStringLiteral(".controle");

}  // namespace

bool EstSaisieControle(const QString& chemin) {
  const QFileInfo fichier(chemin);
  // The size test refuses a bare ".controle.met", which would leave no record name once the marker
  // is cut.
  return fichier.suffix().compare(QLatin1String("met"), Qt::CaseInsensitive) == 0 &&
         fichier.completeBaseName().endsWith(kControle, Qt::CaseInsensitive) &&
         fichier.completeBaseName().size() > kControle.size();
}

QString CheminSaisieControle(const QString& chemin) {
  if (chemin.isEmpty() || EstSaisieControle(chemin)) return chemin;
  const QFileInfo fichier(chemin);
  // The record's own extension is kept, in its case: "X.MET" -> "X.controle.MET".
  const QString extension = fichier.suffix().isEmpty() ? QStringLiteral("met") : fichier.suffix();
  // Inner dots survive: "a.b.met" gives "a.b.controle.met", and "Rennes" without extension gives
  // "Rennes.controle.met".
  const QString nom =
      (fichier.suffix().isEmpty() ? fichier.fileName() : fichier.completeBaseName()) + kControle +
      QLatin1Char('.') + extension;
  const QString dossier = fichier.path();
  return dossier == QLatin1String(".") && !chemin.startsWith(QLatin1String("./"))
             ? nom
             : dossier + QLatin1Char('/') + nom;
}

QString CheminReleveControle(const QString& chemin) {
  if (!EstSaisieControle(chemin)) return chemin;
  const QFileInfo fichier(chemin);
  const QString base = fichier.completeBaseName();
  const QString nom =
      base.left(base.size() - kControle.size()) + QLatin1Char('.') + fichier.suffix();
  const QString dossier = fichier.path();
  return dossier == QLatin1String(".") && !chemin.startsWith(QLatin1String("./"))
             ? nom
             : dossier + QLatin1Char('/') + nom;
}

QStringList RelevesDossier(const QString& dossier) {
  QStringList releves;
  // An empty path would make QDir list the current directory.
  if (dossier.isEmpty()) return releves;
  for (const QString& nom :
       QDir(dossier).entryList({QStringLiteral("*.met")}, QDir::Files, QDir::Name))
    if (!EstSaisieControle(nom)) releves << nom;
  return releves;
}
