#include "document/VerrouReleve.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QLockFile>

#include "ini/CanalVisionneuse.h"

namespace VerrouReleve {

QString Chemin(const QString& releve) {
  // The folder only this user can enter, the viewer's channel's: a lock in a
  // folder others may write could be faked or removed by them.
  const QString dossier = CanalVisionneuse::Dossier();
  if (dossier.isEmpty()) return {};
  const QFileInfo info(releve);
  QString reel = info.canonicalFilePath();
  if (reel.isEmpty()) reel = QDir::cleanPath(info.absoluteFilePath());
  const QByteArray empreinte =
      QCryptographicHash::hash(QFile::encodeName(reel), QCryptographicHash::Sha256).toHex().left(32);
  return QDir(dossier).filePath(QString::fromLatin1(empreinte) + QStringLiteral(".verrou"));
}

std::unique_ptr<QLockFile> Prend(const QString& releve, bool* occupe) {
  if (occupe) *occupe = false;
  const QString chemin = Chemin(releve);
  // No private folder: no lock, as the channel goes without; a save still sees
  // that the file changed on the disk.
  if (chemin.isEmpty()) return nullptr;
  auto verrou = std::make_unique<QLockFile>(chemin);
  // A lock is stale when its program is gone, never because of its age.
  verrou->setStaleLockTime(0);
  if (verrou->tryLock(0)) return verrou;
  if (occupe) *occupe = verrou->error() == QLockFile::LockFailedError;
  return nullptr;
}

}  // namespace VerrouReleve
