#pragma once

#include <QByteArray>
#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QString>

// How Meteo hands an address to the viewer already running: a local socket of
// this user, one per settings file, with one UTF-8 line per address, each one
// acknowledged. Header only: shared by Meteo and Orbivue.
namespace CanalVisionneuse {

inline const QByteArray kAccuse = QByteArrayLiteral("ok\n");
inline constexpr qsizetype kLongueurMax = 64 * 1024;  // bytes of an address

inline QString Nom(const QString& cheminIni) {
  const QByteArray empreinte =
      QCryptographicHash::hash(QFileInfo(cheminIni).absoluteFilePath().toUtf8(),
                               QCryptographicHash::Sha256)
          .toHex()
          .left(16);
  QString dossier = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
  if (dossier.isEmpty()) dossier = QDir::tempPath();
  return QDir(dossier).filePath(QStringLiteral("nimbolet-orbivue-") +
                                QString::fromLatin1(empreinte));
}

// An address on one line: the line ends that it might hold are left out.
inline QByteArray Requete(const QString& adresse) {
  QString ligne = adresse;
  ligne.remove(QLatin1Char('\n')).remove(QLatin1Char('\r'));
  return ligne.toUtf8() + '\n';
}

}  // namespace CanalVisionneuse
