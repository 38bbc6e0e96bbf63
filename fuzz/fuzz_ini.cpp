// Any settings file is read without a crash; a written key reads back.
#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdlib>

#include "ini/FichierIni.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* donnees, size_t taille) {
  // One folder serves the whole process; each run truncates and rewrites the same file in it.
  static QTemporaryDir dossier;
  const QString chemin = dossier.filePath(QStringLiteral("Meteo.ini"));
  QFile fichier(chemin);
  if (!fichier.open(QIODevice::WriteOnly)) return 0;
  fichier.write(reinterpret_cast<const char*>(donnees), static_cast<qint64>(taille));
  // Closing flushes the bytes to disk before FichierIni opens the file by its path.
  fichier.close();
  // What these reads return does not matter, only that they return.
  FichierIni::Lit(chemin, QStringLiteral("Démarrage"), QStringLiteral("Fenêtre active"), QString());
  FichierIni::Lit(chemin, QStringLiteral("Statistiques"), QStringLiteral("Pression"), QString());
  // A refused write ends the run without an abort; only a write reported as done must read back.
  if (!FichierIni::Ecrit(chemin, QStringLiteral("Internet"), QStringLiteral("Request"), QStringLiteral("x")))
    return 0;
  if (FichierIni::Lit(chemin, QStringLiteral("Internet"), QStringLiteral("Request"), QString()) !=
      QStringLiteral("x"))
    std::abort();
  return 0;
}
