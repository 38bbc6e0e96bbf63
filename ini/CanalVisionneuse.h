#pragma once

#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QByteArray>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <cerrno>

// How Meteo hands an address to the viewer already running: a local socket of
// this user, one per settings file, with one UTF-8 line per address, each one
// acknowledged. The socket lies in a folder only this user can enter, and each
// end checks that the other runs as the same user. Header only: shared by
// Meteo and Orbivue.
namespace CanalVisionneuse {

inline const QByteArray kAccuse = QByteArrayLiteral("ok\n");
// A line that asks a viewer whether it is alive: acknowledged, nothing shown.
inline const QByteArray kSonde = QByteArrayLiteral("\x05\n");
inline constexpr qsizetype kLongueurMax = 64 * 1024;  // bytes of an address

// A folder that is this user's alone: a real folder (not a link), owned by
// this user, with rights 0700.
inline bool EstPrive(const QString& chemin) {
  struct stat etat {};
  if (::lstat(QFile::encodeName(chemin).constData(), &etat) != 0) return false;
  return S_ISDIR(etat.st_mode) && etat.st_uid == ::geteuid() && (etat.st_mode & 0777) == 0700;
}

// Creates that folder with rights 0700 when it is missing; true when it is then private.
// A folder someone else made, or that others may enter, is not used.
inline bool DossierPrive(const QString& chemin) {
  if (::mkdir(QFile::encodeName(chemin).constData(), 0700) != 0 && errno != EEXIST) return false;
  return EstPrive(chemin);
}

// The folder of the channel: "nimbolet-<uid>" in the session's runtime folder
// when it is private, else in the temporary folder; empty when no private
// folder can be had there (the channel is then not used).
inline QString Dossier() {
  const QString session = qEnvironmentVariable("XDG_RUNTIME_DIR");
  const QString base =
      !session.isEmpty() && QDir::isAbsolutePath(session) && EstPrive(session) ? session
                                                                               : QDir::tempPath();
  const QString dossier =
      QDir(base).filePath(QStringLiteral("nimbolet-%1").arg(quint64(::geteuid())));
  return DossierPrive(dossier) ? dossier : QString();
}

// The socket's name for that settings file; empty when the channel cannot be private.
inline QString Nom(const QString& cheminIni) {
  const QString dossier = Dossier();
  if (dossier.isEmpty()) return {};
  const QByteArray empreinte =
      QCryptographicHash::hash(QFileInfo(cheminIni).absoluteFilePath().toUtf8(),
                               QCryptographicHash::Sha256)
          .toHex()
          .left(16);
  return QDir(dossier).filePath(QStringLiteral("orbivue-") + QString::fromLatin1(empreinte));
}

// The program at the other end of a connected local socket runs as this user.
inline bool PairDeConfiance(qintptr descripteur) {
  struct ucred pair {};
  socklen_t taille = sizeof pair;
  if (descripteur < 0 ||
      ::getsockopt(int(descripteur), SOL_SOCKET, SO_PEERCRED, &pair, &taille) != 0)
    return false;
  return pair.uid == ::geteuid();
}

// An address on one line: the control characters it might hold (line ends
// among them) are left out; no address holds any.
inline QByteArray Requete(const QString& adresse) {
  QString ligne;
  ligne.reserve(adresse.size());
  for (const QChar c : adresse)
    if (c.unicode() >= 0x20 && c.unicode() != 0x7f) ligne += c;
  return ligne.toUtf8() + '\n';
}

}  // namespace CanalVisionneuse
