/*
 * Checks that MemeFichier tells whether two paths lead to one file, and that EtatApplication
 * recognises its current file in the same way. The set-up builds a temporary folder of files and
 * links and makes it the current directory; the table of path pairs and the current-file test both
 * rely on it.
 */
#include <QtTest>

#include "document/EtatApplication.h"
#include "tests/Essais.h"

// Paths that name one file, however they are written.
class TestMemeFichier : public QObject {
  Q_OBJECT
  QTemporaryDir m_dossier;

 private slots:
  void initTestCase() {
    QDir racine(m_dossier.path());
    QVERIFY(racine.mkpath(QStringLiteral("sous")));
    // The two a.met files share a name but not a folder, so comparing names alone would fail a row
    // below.
    for (const char* nom : {"a.met", "b.met", "sous/a.met"}) {
      QFile f(racine.filePath(QLatin1String(nom)));
      QVERIFY(f.open(QIODevice::WriteOnly));
    }
    const auto lien = [&racine](const char* cible, const char* nom) {
      return QFile::link(racine.filePath(QLatin1String(cible)), racine.filePath(QLatin1String(nom)));
    };
    QVERIFY(lien("a.met", "lien.met"));
    QVERIFY(lien("sous", "raccourci"));
    // Relative paths such as "a.met" resolve against the current directory, so without this they
    // would miss the files just made.
    QVERIFY(QDir::setCurrent(m_dossier.path()));
  }

  void memeFichier_data() {
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<bool>("meme");
    const QString abs = m_dossier.path() + QLatin1Char('/');
    QTest::newRow("relatif et absolu") << "a.met" << abs + "a.met" << true;
    QTest::newRow("./") << "./a.met" << "a.met" << true;
    QTest::newRow("..") << "sous/../a.met" << abs + "a.met" << true;
    QTest::newRow("lien vers le fichier") << "lien.met" << "a.met" << true;
    QTest::newRow("lien vers le dossier") << "raccourci/a.met" << abs + "sous/a.met" << true;
    QTest::newRow("autre fichier") << "a.met" << "b.met" << false;
    QTest::newRow("même nom, autre dossier") << "a.met" << "sous/a.met" << false;
    // No absent.met is ever created, so this pair has no canonical path to compare.
    QTest::newRow("absent, écrit autrement") << "./absent.met" << abs + "absent.met" << true;
    QTest::newRow("absent et présent") << "absent.met" << "a.met" << false;
    // Equal as strings, but an empty path names no file.
    QTest::newRow("vide") << "" << "" << false;
  }
  void memeFichier() {
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(bool, meme);
    QCOMPARE(MemeFichier(a, b), meme);
    // The answer must not depend on the order of the arguments.
    QCOMPARE(MemeFichier(b, a), meme);
  }

  void fichierCourant() {
    EtatApplication etat;
    QVERIFY(!etat.EstFichierCourant(EtatApplication::SansTitre));  // no file yet
    etat.DefinitNomFichier(QStringLiteral("a.met"));
    // Set as a relative name, asked for as an absolute path through a link: lien.met leads to
    // a.met.
    QVERIFY(etat.EstFichierCourant(m_dossier.filePath(QStringLiteral("lien.met"))));
    QVERIFY(!etat.EstFichierCourant(QStringLiteral("b.met")));
    etat.DefinitNomFichier(QString());  // after New
    QVERIFY(!etat.EstFichierCourant(QString()));
  }
};

ESSAI_GUILESS_MAIN(TestMemeFichier)
#include "tst_memefichier.moc"
