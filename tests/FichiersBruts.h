#pragma once

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>
#include <algorithm>

// Files named by bytes, as the system names them: Qt cannot make or list a name
// that is not UTF-8, so tests make and look at them through the system's calls.
namespace FichiersBruts {

// The bytes of a path Qt holds.
inline QByteArray Octets(const QString& chemin) { return QFile::encodeName(chemin); }

inline bool Ecrit(const QByteArray& chemin, const QByteArray& contenu) {
  const int fd = ::open(chemin.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0) return false;
  const bool ecrit = ::write(fd, contenu.constData(), size_t(contenu.size())) == contenu.size();
  return ::close(fd) == 0 && ecrit;
}

inline QByteArray Lit(const QByteArray& chemin) {
  const int fd = ::open(chemin.constData(), O_RDONLY);
  if (fd < 0) return {};
  QByteArray contenu;
  char tampon[65536];
  for (ssize_t lu; (lu = ::read(fd, tampon, sizeof tampon)) > 0;) contenu.append(tampon, lu);
  ::close(fd);
  return contenu;
}

inline bool CreeDossier(const QByteArray& chemin) { return ::mkdir(chemin.constData(), 0755) == 0; }

// The names a folder holds, as bytes, in byte order.
inline QList<QByteArray> Entrees(const QByteArray& dossier) {
  QList<QByteArray> noms;
  if (DIR* d = ::opendir(dossier.constData())) {
    while (const dirent* e = ::readdir(d)) {
      const QByteArray nom(e->d_name);
      if (nom != "." && nom != "..") noms << nom;
    }
    ::closedir(d);
  }
  std::sort(noms.begin(), noms.end());
  return noms;
}

// Removes what the folder holds, the names that are not UTF-8 included: Qt's
// removal of a temporary folder cannot reach them.
inline void Vide(const QByteArray& dossier) {
  for (const QByteArray& nom : Entrees(dossier)) {
    const QByteArray chemin = dossier + '/' + nom;
    struct stat etat {};
    if (::lstat(chemin.constData(), &etat) == 0 && S_ISDIR(etat.st_mode)) {
      Vide(chemin);
      ::rmdir(chemin.constData());
    } else {
      ::unlink(chemin.constData());
    }
  }
}

}  // namespace FichiersBruts
