#include "ini/FichierEntier.h"

#include <QFile>
#include <QFileInfo>

#include "ini/NomFichier.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

Lecture LitFichierEntier(const QString& chemin, qint64 tailleMax, QByteArray* contenu) {
  // Checked on the opened file: a FIFO put in place after a check by name would block.
  QFile fichier;
  if (const Lecture ouverture = OuvreFichierFlux(chemin, tailleMax, fichier); ouverture != Lecture::Lu)
    return ouverture;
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

Lecture OuvreFichierFlux(const QString& chemin, qint64 tailleMax, QFile& fichier) {
  if (!RefusNomDecode(chemin).isEmpty()) return Lecture::NomIllisible;
  const QFileInfo info(chemin);
  if (!info.exists()) return Lecture::Absent;
  if (!info.isFile()) return Lecture::PasUnFichier;
  // Opened without waiting (a FIFO put in place after the check would block),
  // then checked again on the descriptor.
  const int fd = ::open(QFile::encodeName(chemin).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return errno == ENOENT ? Lecture::Absent : Lecture::Illisible;
  struct stat etat {};
  if (::fstat(fd, &etat) != 0 || !S_ISREG(etat.st_mode)) {
    ::close(fd);
    return Lecture::PasUnFichier;
  }
  if (etat.st_size > tailleMax) {
    ::close(fd);
    return Lecture::TropGros;
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  if (!fichier.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
    ::close(fd);
    return Lecture::Illisible;
  }
  return Lecture::Lu;
}
