/*
 * Reads, writes and moves files, and turns each failure into a French cause for the caller. A
 * write checks the path, fills a temporary file through QSaveFile, syncs it, then renames it; the
 * draft route lets a library write elsewhere, reads the result back and joins that same path. The
 * state shared between calls is the function held by Panne(), which can make a step of a write or
 * a move fail. EntreesDossier has to run before a save of several files, as
 * RetireRestesEnregistrement spares what it listed.
 */
#include "ini/CoucheFichier.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryDir>

#include "ini/NombresC.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace {

PanneFichier::Fonction& Panne() {
  static PanneFichier::Fonction panne;
  return panne;
}

// The error number a test wants at this step, or 0.
int Simule(PanneFichier::Etape etape, const QString& chemin) {
  const PanneFichier::Fonction& panne = Panne();
  return panne ? panne(etape, chemin) : 0;
}

// Below this room, a draft that could not be written is taken for a full disk.
constexpr qint64 kPlaceBrouillon = 64 * 1024;

// Why no draft folder can be made in the temporary folder: the system's cause,
// asked again by making one.
QString CauseDossierBrouillon() {
  QByteArray modele = QFile::encodeName(QDir(QDir::tempPath()).filePath(QStringLiteral("nimbolet-XXXXXX")));
  errno = 0;
  // Success here means the trouble is gone or lay elsewhere: the trial folder is removed, and the
  // empty cause makes the message name the folder alone.
  if (char* dossier = ::mkdtemp(modele.data())) {
    ::rmdir(dossier);
    return {};
  }
  return MessageErreurSysteme(errno ? errno : EACCES);
}

QString MessageDossierBrouillon(const QString& cause) {
  const QString dossier = QDir::toNativeSeparators(QDir::tempPath());
  if (cause.isEmpty())
    return QStringLiteral("Le classeur temporaire n'a pas pu être écrit dans le dossier « %1 »").arg(dossier);
  // Both texts go in with one call to arg: with two calls, a "%2" in the folder's name would be
  // taken for a place to fill.
  return QStringLiteral("Le classeur temporaire n'a pas pu être écrit dans le dossier « %1 » : %2")
      .arg(dossier, cause);
}

}  // namespace

namespace PanneFichier {
void Installe(Fonction panne) { Panne() = std::move(panne); }
void Retire() { Panne() = nullptr; }
}  // namespace PanneFichier

qint64 TailleMax(GenreFichier genre) {
  switch (genre) {
    // No real record comes near this size.
    case GenreFichier::Releve: return 64 * 1024 * 1024;
    case GenreFichier::Reglages: return 4 * 1024 * 1024;
    case GenreFichier::Recuperation: return 1024 * 1024;
    // Twelve sheets of a month or a summary of many years stay far below this.
    case GenreFichier::Classeur: return 256 * 1024 * 1024;
    // A photo of the day from a good camera, or a long animation.
    case GenreFichier::Image: return 256 * 1024 * 1024;
  }
  return 0;
}

QString MessageLecture(Lecture lecture, const QString& chemin) {
  switch (lecture) {
    case Lecture::Lu: return {};
    case Lecture::NomIllisible: {
      const QString refus = RefusNomDecode(chemin);
      return refus.isEmpty() ? MessageNomIllisible(QFile::encodeName(chemin)) : refus;
    }
    case Lecture::Absent: return MessageFichier::Introuvable;
    // Too large to be a file of its kind: the platform has no other word for it.
    case Lecture::TropGros:
    case Lecture::PasUnFichier:
    case Lecture::Illisible: break;
  }
  return MessageFichier::AccesRefuse;
}

// A missing folder counts as a wrong name, while a missing file in a folder that exists gives
// Introuvable. On failure `contenu` keeps what it held.
bool LitFichier(const QString& chemin, GenreFichier genre, QByteArray* contenu, QString* erreur) {
  if (chemin.isEmpty() || !QFileInfo(chemin).dir().exists()) {
    if (erreur) *erreur = MessageFichier::NomIncorrect;
    return false;
  }
  const Lecture lu = LitFichierEntier(chemin, TailleMax(genre), contenu);
  if (lu != Lecture::Lu && erreur) *erreur = MessageLecture(lu, chemin);
  return lu == Lecture::Lu;
}

// The first test that fails picks the message. The answer holds for this moment, since the file is
// not kept open.
bool PeutLire(const QString& chemin, GenreFichier genre, QString* erreur) {
  const QFileInfo info(chemin);
  Lecture lecture = Lecture::Lu;
  if (!RefusNomDecode(chemin).isEmpty())
    lecture = Lecture::NomIllisible;
  else if (!info.exists())
    lecture = Lecture::Absent;
  else if (!info.isFile())
    lecture = Lecture::PasUnFichier;
  else if (info.size() > TailleMax(genre))
    lecture = Lecture::TropGros;
  else if (!info.isReadable())
    lecture = Lecture::Illisible;
  if (lecture != Lecture::Lu && erreur) *erreur = MessageLecture(lecture, chemin);
  return lecture == Lecture::Lu;
}

QString MessageErreurSysteme(int numero) {
  switch (numero) {
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return MessageFichier::DisquePlein;
    case ENOENT: return MessageFichier::Introuvable;
    case ENAMETOOLONG:
    case EINVAL: return MessageFichier::NomIncorrect;
    // Also takes 0, left when a call failed without setting errno: callers of EcritFichierSur read
    // an empty text as success, so each number must give a message.
    default: return MessageFichier::AccesRefuse;
  }
}

// Each step asks Simule first, and a number from it stands in for the real call. Until commit()
// the new bytes lie in a temporary file, so a failure before it leaves `chemin` as it was.
bool EcritFichierEntier(const QString& chemin, const QByteArray& contenu, QString* erreur) {
  using PanneFichier::Etape;
  const auto echec = [erreur](int numero) {
    if (erreur) *erreur = MessageErreurSysteme(numero);
    return false;
  };
  if (const QString refus = RefusNomDecode(chemin); !refus.isEmpty()) {
    if (erreur) *erreur = refus;
    return false;
  }
  const QFileInfo info(chemin);
  if (chemin.isEmpty() || info.fileName().isEmpty() || !info.dir().exists()) return echec(EINVAL);
  if (!PeutRemplacer(chemin)) return echec(EACCES);

  // Unbuffered, so that each write reaches the system at once and its failure
  // is seen here: a buffered tail that fails when the file is closed would
  // still be renamed over the old file.
  QSaveFile fichier(chemin);
  int numero = Simule(Etape::Ouverture, chemin);
  // Cleared before each step because Qt can fail without setting errno, and an older number would
  // then name a wrong cause.
  errno = 0;
  if (numero || !fichier.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
    return echec(numero ? numero : errno);

  numero = Simule(Etape::Ecriture, chemin);
  errno = 0;
  if (numero || fichier.write(contenu) != contenu.size()) {
    numero = numero ? numero : errno;
    fichier.cancelWriting();
    return echec(numero ? numero : ENOSPC);
  }

  // Some file systems only find out at this point that the disk is full.
  numero = Simule(Etape::Vidage, chemin);
  errno = 0;
  // The sync has to come before the rename: after a power cut the name could otherwise lead to a
  // file whose bytes were not stored yet. It needs the handle, which commit() closes.
  if (numero || !fichier.flush() || ::fsync(fichier.handle()) != 0) {
    numero = numero ? numero : errno;
    fichier.cancelWriting();
    return echec(numero ? numero : ENOSPC);
  }

  numero = Simule(Etape::Remplacement, chemin);
  if (numero) {
    fichier.cancelWriting();
    return echec(numero);
  }
  errno = 0;
  if (!fichier.commit()) return echec(errno);
  return true;
}

QString EcritFichierSur(const QString& chemin, const QByteArray& contenu) {
  QString erreur;
  return EcritFichierEntier(chemin, contenu, &erreur) ? QString() : erreur;
}

bool EcritParBrouillon(const QString& chemin, const std::function<bool(const QString&)>& genereBrouillon,
                       QString* erreur) {
  // Checked first, so that a wrong name is not reported as a full disk.
  if (const QString refus = RefusNomDecode(chemin); !refus.isEmpty()) {
    if (erreur) *erreur = refus;
    return false;
  }
  const QFileInfo info(chemin);
  if (chemin.isEmpty() || info.fileName().isEmpty() || !info.dir().exists()) {
    if (erreur) *erreur = MessageFichier::NomIncorrect;
    return false;
  }
  if (!PeutRemplacer(chemin)) {
    if (erreur) *erreur = MessageFichier::AccesRefuse;
    return false;
  }
  // Deletes the folder and the draft on each way out, so the draft is read into memory before the
  // function ends.
  const QTemporaryDir brouillon;
  if (!brouillon.isValid()) {
    if (erreur) *erreur = MessageDossierBrouillon(CauseDossierBrouillon());
    return false;
  }
  // Keeps the extension, which a library may use to choose the format: "bilan.xlsx" gives
  // "brouillon.xlsx".
  const QString cheminBrouillon = brouillon.filePath(QStringLiteral("brouillon") + QLatin1Char('.') +
                                                     info.suffix());
  bool genere = false;
  {
    const PorteeNombresC nombresC;
    genere = genereBrouillon(cheminBrouillon);
  }
  if (!genere) {
    // The draft folder is on another disk, often a small one: a disk without
    // room is said as such, anything else names the folder.
    if (erreur) {
      const QString refus = RefusEnregistrement(cheminBrouillon, kPlaceBrouillon);
      *erreur = refus == MessageFichier::DisquePlein ? refus : MessageDossierBrouillon(refus);
    }
    return false;
  }
  QByteArray contenu;
  if (!LitFichier(cheminBrouillon, GenreFichier::Classeur, &contenu, erreur)) return false;
  return EcritFichierEntier(chemin, contenu, erreur);
}

bool MemeFichierDisque(const QString& a, const QString& b) {
  if (a.isEmpty() || b.isEmpty()) return false;
  struct stat sa {}, sb {};
  // stat follows links, so a link and its target, or two hard links, share one device and inode.
  // Both paths must exist for this test to decide.
  if (::stat(QFile::encodeName(a).constData(), &sa) == 0 &&
      ::stat(QFile::encodeName(b).constData(), &sb) == 0)
    return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
  const QFileInfo fa(a), fb(b);
  // A path not there yet: its folder may be written through a link.
  const auto lieu = [](const QFileInfo& f) {
    // The folder alone is resolved, as the file may not exist: with "/d/lien" leading to
    // "/d/reel", "/d/lien/x.csv" and "/d/reel/x.csv" both become "/d/reel/x.csv". An absent folder
    // gives an empty text, and the path is then just tidied.
    const QString dossier = QFileInfo(f.absolutePath()).canonicalFilePath();
    return dossier.isEmpty() ? QDir::cleanPath(f.absoluteFilePath())
                             : QDir(dossier).filePath(f.fileName());
  };
  return lieu(fa) == lieu(fb);
}

QString RefusSortie(const QString& sortie, const QStringList& entrees) {
  const QFileInfo fichier(sortie);
  if (!sortie.isEmpty() && !fichier.fileName().isEmpty() && !QFileInfo(fichier.absolutePath()).isDir())
    return QStringLiteral("Le dossier « %1 » n'existe pas. Rien n'est écrit.")
        .arg(QDir::toNativeSeparators(fichier.path()));
  for (const QString& entree : entrees)
    if (MemeFichierDisque(sortie, entree))
      return QStringLiteral("« %1 » est aussi un fichier lu : il ne peut pas être écrit par-dessus. "
                            "Rien n'est écrit.")
          .arg(sortie);
  return {};
}

EmpreinteFichier Empreinte(const QString& chemin) {
  struct stat s {};
  // A missing file gives the default value with existe false, so two missing files compare equal
  // and a file that appears compares different.
  if (chemin.isEmpty() || ::stat(QFile::encodeName(chemin).constData(), &s) != 0) return {};
  // Seconds and nanoseconds in one number: 12 s and 5 ns give 12000000005.
  return {true, quint64(s.st_dev), quint64(s.st_ino), qint64(s.st_size),
          qint64(s.st_mtim.tv_sec) * 1000000000 + s.st_mtim.tv_nsec};
}

QString RefusEnregistrement(const QString& chemin, qint64 place) {
  const QFileInfo fichier(chemin);
  const QString dossier = fichier.absolutePath();
  const QString nomDossier = QDir::toNativeSeparators(dossier);
  if (chemin.isEmpty() || fichier.fileName().isEmpty()) return MessageFichier::NomIncorrect;
  if (const QString refus = RefusNomDecode(chemin); !refus.isEmpty()) return refus;
  if (fichier.isDir()) return QStringLiteral("« %1 » est un dossier").arg(chemin);
  if (!QFileInfo(dossier).isDir())
    return QStringLiteral("Le dossier « %1 » n'existe pas").arg(nomDossier);
  const QByteArray dossierSysteme = QFile::encodeName(dossier);
  if (!PeutRemplacer(chemin)) return MessageFichier::AccesRefuse;
  if (::access(dossierSysteme.constData(), W_OK | X_OK) != 0)
    return QStringLiteral("%1 : impossible d'écrire dans le dossier « %2 »")
        .arg(MessageFichier::AccesRefuse, nomDossier);
  // Counts the blocks open to ordinary users: 10 of 4096 bytes make 40960, under the 65536 of
  // kPlaceBrouillon, so DisquePlein. With `place` at 0 a disk without one free block is still
  // refused; when statvfs fails, room is not judged.
  struct statvfs disque {};
  if (::statvfs(dossierSysteme.constData(), &disque) == 0 &&
      qint64(disque.f_bavail) * qint64(disque.f_frsize) < qMax<qint64>(place, 1))
    return MessageFichier::DisquePlein;
  return {};
}

QStringList EntreesDossier(const QString& dossier) {
  return QDir(dossier).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                 QDir::NoDotAndDotDot);
}

// With "page.html" the base is "page": a new "page_files" or "page.html.part" goes, while a
// "page.css" listed in `avant` stays.
void RetireRestesEnregistrement(const QString& chemin, const QStringList& avant) {
  const QFileInfo fichier(chemin);
  const QString base = fichier.completeBaseName();
  // Each name contains the empty text, so a file called ".html" would otherwise make every new
  // entry be deleted.
  if (base.isEmpty()) return;
  const QDir dossier(fichier.absolutePath());
  for (const QString& nom : EntreesDossier(dossier.path())) {
    if (avant.contains(nom) || !nom.contains(base)) continue;
    const QString reste = dossier.filePath(nom);
    const QFileInfo info(reste);
    // isDir follows links: without the second test, a link to a folder would have the contents of
    // its target deleted.
    if (info.isDir() && !info.isSymLink())
      QDir(reste).removeRecursively();
    else
      QFile::remove(reste);
  }
}

// For "page.html" the folder is ".page.html." and six characters chosen by mkdtemp. The 48 UTF-16
// units kept take at most 144 bytes in UTF-8, so the name stays within 152 bytes, under the usual
// limit of 255. The folder stays until the caller removes it.
QString CreeDossierVoisin(const QString& chemin, QString* erreur) {
  const QFileInfo fichier(chemin);
  if (const QString refus = RefusNomDecode(chemin); !refus.isEmpty()) {
    if (erreur) *erreur = refus;
    return {};
  }
  if (chemin.isEmpty() || fichier.fileName().isEmpty() || !fichier.dir().exists()) {
    if (erreur) *erreur = MessageFichier::NomIncorrect;
    return {};
  }
  // Hidden, and short enough under any name the person chose.
  QByteArray modele = QFile::encodeName(fichier.dir().filePath(
      QLatin1Char('.') + fichier.fileName().left(48) + QStringLiteral(".XXXXXX")));
  errno = 0;
  const char* dossier = ::mkdtemp(modele.data());
  if (!dossier) {
    if (erreur) *erreur = MessageErreurSysteme(errno ? errno : EACCES);
    return {};
  }
  return QFile::decodeName(dossier);
}

bool DeplaceEntree(const QString& source, const QString& cible, QString* erreur) {
  const auto echec = [erreur](int numero) {
    if (erreur) *erreur = MessageErreurSysteme(numero);
    return false;
  };
  for (const QString& chemin : {source, cible})
    if (const QString refus = RefusNomDecode(chemin); !refus.isEmpty()) {
      if (erreur) *erreur = refus;
      return false;
    }
  const QByteArray de = QFile::encodeName(source), vers = QFile::encodeName(cible);
  struct stat etat {};
  if (::lstat(de.constData(), &etat) != 0) return echec(errno);
  if (!S_ISREG(etat.st_mode) && !S_ISDIR(etat.st_mode) && !S_ISLNK(etat.st_mode))
    return echec(EACCES);
  if (const int numero = Simule(PanneFichier::Etape::Remplacement, cible)) return echec(numero);
  errno = 0;
  // The kernel tests and renames in one step, so an entry that appears at `cible` in the meantime
  // is not replaced; EEXIST comes back instead.
  if (::renameat2(AT_FDCWD, de.constData(), AT_FDCWD, vers.constData(), RENAME_NOREPLACE) == 0)
    return true;
  // These two mean that the file system or the kernel lacks the flag or the call; others, such as
  // EXDEV for another disk, are final.
  if (errno != EINVAL && errno != ENOSYS) return echec(errno);
  // A file system that cannot refuse to replace by itself: checked just before.
  if (EntreePresente(cible)) return echec(EEXIST);
  errno = 0;
  return ::rename(de.constData(), vers.constData()) == 0 || echec(errno);
}

void RetireEntree(const QString& chemin) {
  const QFileInfo info(chemin);
  if (info.isDir() && !info.isSymLink())
    QDir(chemin).removeRecursively();
  else
    QFile::remove(chemin);
}

bool EntreePresente(const QString& chemin) {
  struct stat etat {};
  // lstat makes a link to nothing count as present: the plain rename in DeplaceEntree would
  // replace it.
  return !chemin.isEmpty() && ::lstat(QFile::encodeName(chemin).constData(), &etat) == 0;
}
