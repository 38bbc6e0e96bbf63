#include <QtTest>

#include <QLockFile>
#include <sys/stat.h>
#include <unistd.h>

#include "document/VerrouReleve.h"
#include "tests/Essais.h"

// The lock of an open record lies in this user's private folder, the one the
// viewer's channel uses: made with rights 0700 when missing, and a folder of
// that name that others may enter, or that someone else made, is not used.
class TestVerrouReleve : public QObject {
  Q_OBJECT
  QTemporaryDir m_temporaire;
  QTemporaryDir m_releves;
  QByteArray m_tmpdir;
  QByteArray m_session;

  QString Dossier() const {
    return m_temporaire.filePath(QStringLiteral("nimbolet-%1").arg(quint64(::geteuid())));
  }
  static int Droits(const QString& chemin) {
    struct stat etat {};
    if (::lstat(QFile::encodeName(chemin).constData(), &etat) != 0) return -1;
    return int(etat.st_mode & 0777);
  }
  QString Releve() const { return m_releves.filePath(QStringLiteral("Rennes-2026.met")); }

 private slots:
  void initTestCase() {
    QVERIFY(m_temporaire.isValid());
    QVERIFY(m_releves.isValid());
    QFile f(Releve());
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.close();
    // Without a session folder, the folder goes in the temporary folder: this test's own.
    m_tmpdir = qgetenv("TMPDIR");
    m_session = qgetenv("XDG_RUNTIME_DIR");
    qunsetenv("XDG_RUNTIME_DIR");
    qputenv("TMPDIR", QFile::encodeName(m_temporaire.path()));
  }
  void cleanupTestCase() {
    if (m_tmpdir.isNull()) qunsetenv("TMPDIR"); else qputenv("TMPDIR", m_tmpdir);
    if (!m_session.isNull()) qputenv("XDG_RUNTIME_DIR", m_session);
  }
  void cleanup() {
    QDir dossier(Dossier());
    ::chmod(QFile::encodeName(Dossier()).constData(), 0700);
    dossier.removeRecursively();
  }

  void dossierPriveCree() {
    bool occupe = true;
    const std::unique_ptr<QLockFile> verrou = VerrouReleve::Prend(Releve(), &occupe);
    QVERIFY(verrou);
    QVERIFY(!occupe);
    QCOMPARE(QFileInfo(VerrouReleve::Chemin(Releve())).absolutePath(), Dossier());
    QCOMPARE(Droits(Dossier()), 0700);
    QVERIFY(QFile::exists(VerrouReleve::Chemin(Releve())));
  }

  // Made before by someone else: not used, and nothing is written in it.
  void dossierDAutrui_data() {
    QTest::addColumn<int>("droits");
    QTest::addColumn<bool>("autreProprietaire");
    QTest::newRow("ouvert à tous") << 0777 << false;
    QTest::newRow("lisible par d'autres") << 0755 << false;
    if (::geteuid() == 0) QTest::newRow("à un autre utilisateur") << 0700 << true;
  }
  void dossierDAutrui() {
    QFETCH(int, droits);
    QFETCH(bool, autreProprietaire);
    QVERIFY(QDir().mkdir(Dossier()));
    QVERIFY(::chmod(QFile::encodeName(Dossier()).constData(), mode_t(droits)) == 0);
    if (autreProprietaire) QVERIFY(::chown(QFile::encodeName(Dossier()).constData(), 65534, 65534) == 0);

    QCOMPARE(VerrouReleve::Chemin(Releve()), QString());
    bool occupe = true;
    QVERIFY(!VerrouReleve::Prend(Releve(), &occupe));
    QVERIFY(!occupe);  // opened without the question of a record open elsewhere
    QVERIFY(QDir(Dossier()).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System));
    QCOMPARE(Droits(Dossier()), droits);
  }
};

ESSAI_GUILESS_MAIN(TestVerrouReleve)
#include "tst_verroureleve.moc"
