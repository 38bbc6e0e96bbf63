#include "document/VerrouReleve.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QLockFile>

#include <unistd.h>

namespace VerrouReleve {

namespace {

QString Dossier() {
  const QString session = qEnvironmentVariable("XDG_RUNTIME_DIR");
  if (!session.isEmpty() && QFileInfo(session).isDir()) return QDir(session).filePath(QStringLiteral("nimbolet"));
  return QDir::temp().filePath(QStringLiteral("nimbolet-%1").arg(::getuid()));
}

}  // namespace

QString Chemin(const QString& releve) {
  const QFileInfo info(releve);
  QString reel = info.canonicalFilePath();
  if (reel.isEmpty()) reel = QDir::cleanPath(info.absoluteFilePath());
  const QByteArray empreinte =
      QCryptographicHash::hash(QFile::encodeName(reel), QCryptographicHash::Sha256).toHex().left(32);
  return QDir(Dossier()).filePath(QString::fromLatin1(empreinte) + QStringLiteral(".verrou"));
}

std::unique_ptr<QLockFile> Prend(const QString& releve, bool* occupe) {
  if (occupe) *occupe = false;
  const QString chemin = Chemin(releve);
  QDir().mkpath(QFileInfo(chemin).absolutePath());
  auto verrou = std::make_unique<QLockFile>(chemin);
  // A lock is stale when its program is gone, never because of its age.
  verrou->setStaleLockTime(0);
  if (verrou->tryLock(0)) return verrou;
  if (occupe) *occupe = verrou->error() == QLockFile::LockFailedError;
  return nullptr;
}

}  // namespace VerrouReleve
