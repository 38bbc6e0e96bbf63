#include "ini/FichierEntier.h"

#include <QFile>
#include <QFileInfo>

Lecture LitFichierEntier(const QString& chemin, qint64 tailleMax, QByteArray* contenu) {
  const QFileInfo info(chemin);
  if (!info.exists()) return Lecture::Absent;
  if (!info.isFile()) return Lecture::PasUnFichier;
  if (info.size() > tailleMax) return Lecture::TropGros;
  QFile fichier(chemin);
  if (!fichier.open(QIODevice::ReadOnly)) return Lecture::Illisible;
  QByteArray lu = fichier.readAll();
  if (fichier.error() != QFileDevice::NoError) return Lecture::Illisible;
  if (lu.size() > tailleMax) return Lecture::TropGros;
  if (contenu) *contenu = std::move(lu);
  return Lecture::Lu;
}

bool PeutRemplacer(const QString& chemin) {
  const QFileInfo info(chemin);
  return !info.exists() || info.isFile();
}
