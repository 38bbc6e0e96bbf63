#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sys/mount.h>
#include <sys/statvfs.h>
#include <unistd.h>

// A small disk of its own (a tmpfs) that a test fills up or makes read-only, as
// a full or protected disk would be. Mounting needs root: without it, Pret() is
// false and Raison() says why, for QSKIP.
class DisqueReduit {
 public:
  explicit DisqueReduit(int kilooctets = 64) {
    if (geteuid() != 0) {
      m_raison = "un disque plein se simule par un tmpfs, qu'il faut être root pour monter";
      return;
    }
    const QByteArray options = "size=" + QByteArray::number(kilooctets) + "k";
    if (!m_point.isValid() ||
        ::mount("tmpfs", QFile::encodeName(m_point.path()).constData(), "tmpfs", 0, options.constData()) != 0) {
      m_raison = "montage d'un tmpfs refusé sur cette machine";
      return;
    }
    m_monte = true;
  }
  ~DisqueReduit() {
    if (m_monte) ::umount2(QFile::encodeName(m_point.path()).constData(), MNT_DETACH);
  }
  DisqueReduit(const DisqueReduit&) = delete;
  DisqueReduit& operator=(const DisqueReduit&) = delete;

  bool Pret() const { return m_monte; }
  const char* Raison() const { return m_raison; }
  QString Chemin(const QString& nom) const { return QDir(m_point.path()).filePath(nom); }

  qint64 Libre() const {
    struct statvfs s {};
    if (::statvfs(QFile::encodeName(m_point.path()).constData(), &s) != 0) return -1;
    return qint64(s.f_bavail) * qint64(s.f_frsize);
  }

  // Fills the disk until only `octets` stay free.
  bool Remplit(qint64 octets) {
    QFile plein(Chemin(QStringLiteral("remplissage")));
    if (!plein.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered)) return false;
    const QByteArray page(4096, '\0');
    while (Libre() > octets)
      if (plein.write(page.constData(), qMin<qint64>(page.size(), Libre() - octets)) <= 0) return false;
    return Libre() == octets;
  }

  bool LectureSeule() {
    return ::mount(nullptr, QFile::encodeName(m_point.path()).constData(), nullptr,
                   MS_REMOUNT | MS_RDONLY, nullptr) == 0;
  }

 private:
  QTemporaryDir m_point;
  bool m_monte = false;
  const char* m_raison = "";
};
