#include <QtTest>

#include <cerrno>

#include "document/RelevesRecents.h"
#include "ini/CoucheFichier.h"
#include "tests/Essais.h"
#include "tests/FichiersBruts.h"

// The recent records never offer a name that may stand for a file whose name is
// not UTF-8: opened from the menu, it would open another file.
class TestRelevesRecents : public QObject {
  Q_OBJECT
  QTemporaryDir m_dossier;

  Reglages ReglagesEssai() const {
    return Reglages(m_dossier.filePath(QStringLiteral("Meteo.ini")));
  }

 private slots:
  void cleanupTestCase() { FichiersBruts::Vide(FichiersBruts::Octets(m_dossier.path())); }

  void initTestCase() {
    const QByteArray brut = FichiersBruts::Octets(m_dossier.path()) + '/';
    QVERIFY(FichiersBruts::Ecrit(brut + "\xfe.met", "illisible"));
    QVERIFY(FichiersBruts::Ecrit(brut + "a.met", "lisible"));
  }

  void nomIllisibleJamaisGarde() {
    const Reglages reglages = ReglagesEssai();
    const QString lisible = m_dossier.filePath(QStringLiteral("a.met"));
    const QString decode =
        m_dossier.filePath(QString(QChar::ReplacementCharacter) + QStringLiteral(".met"));
    RelevesRecents::Ajoute(reglages, lisible);
    RelevesRecents::Ajoute(reglages, decode);
    QCOMPARE(RelevesRecents::Liste(reglages), QStringList{lisible});
  }

  // The Windows-1252 settings file cannot hold "�" at all: what it holds is
  // always a name the system has as UTF-8, and the list keeps it.
  void listeLue() {
    const Reglages reglages = ReglagesEssai();
    const QString accents = m_dossier.filePath(QStringLiteral("été.met"));
    reglages.Ecrit(RelevesRecents::Section, QStringLiteral("Relevé1"), accents);
    QCOMPARE(RelevesRecents::Liste(reglages).value(0), accents);
  }

  // The six keys go in one write of the file; when it fails, the file keeps
  // every byte and the cause is given.
  void uneSeuleEcriture() {
    const Reglages reglages = ReglagesEssai();
    const QString ini = reglages.Chemin();
    struct RetirePanne {
      ~RetirePanne() { PanneFichier::Retire(); }
    } garde;
    int ecritures = 0;
    int panne = 0;
    PanneFichier::Installe([&](PanneFichier::Etape etape, const QString& chemin) {
      if (chemin != ini || etape != PanneFichier::Etape::Ecriture) return 0;
      ++ecritures;
      return panne;
    });
    QString erreur;
    QVERIFY(RelevesRecents::Ajoute(reglages, m_dossier.filePath(QStringLiteral("b.met")), &erreur));
    QCOMPARE(ecritures, 1);
    QFile fichier(ini);
    QVERIFY(fichier.open(QIODevice::ReadOnly));
    const QByteArray avant = fichier.readAll();
    fichier.close();

    panne = ENOSPC;
    QVERIFY(!RelevesRecents::Ajoute(reglages, m_dossier.filePath(QStringLiteral("c.met")), &erreur));
    QCOMPARE(ecritures, 2);
    QCOMPARE(erreur, MessageFichier::DisquePlein);
    QCOMPARE(RelevesRecents::MessageEchec(erreur),
             QStringLiteral("La liste des relevés récents n'a pas pu être enregistrée : Disque plein."));
    QVERIFY(!RelevesRecents::Retire(reglages, m_dossier.filePath(QStringLiteral("b.met")), &erreur));
    QCOMPARE(ecritures, 3);
    QVERIFY(fichier.open(QIODevice::ReadOnly));
    QCOMPARE(fichier.readAll(), avant);
  }

  // Records of the same name are told apart by the shortest end of their folders.
  void nomsDistincts_data() {
    QTest::addColumn<QStringList>("chemins");
    QTest::addColumn<QStringList>("noms");
    QTest::newRow("sans doublon")
        << QStringList{"/home/anne/Releves/Rennes-2026.met", "/home/anne/Brest-2026.met"}
        << QStringList{"Rennes-2026.met", "Brest-2026.met"};
    QTest::newRow("deux du même nom")
        << QStringList{"/home/anne/Releves/Rennes-2026.met", "/home/anne/Rennes-2026.met",
                       "/home/anne/Brest-2026.met"}
        << QStringList{"Rennes-2026.met — Releves", "Rennes-2026.met — anne",
                       "Brest-2026.met"};
    QTest::newRow("trois du même nom")
        << QStringList{"/a/Rennes.met", "/b/Rennes.met", "/c/Rennes.met"}
        << QStringList{"Rennes.met — a", "Rennes.met — b", "Rennes.met — c"};
    QTest::newRow("dossiers du même nom plus loin")
        << QStringList{"/home/anne/Releves/Rennes.met", "/home/paul/Releves/Rennes.met",
                       "/home/paul/Autres/Rennes.met"}
        << QStringList{"Rennes.met — anne/Releves", "Rennes.met — paul/Releves",
                       "Rennes.met — Autres"};
    QTest::newRow("un dossier au bout de l'autre")
        << QStringList{"/Releves/Rennes.met", "/home/Releves/Rennes.met"}
        << QStringList{"Rennes.met — /Releves", "Rennes.met — home/Releves"};
  }
  void nomsDistincts() {
    QFETCH(QStringList, chemins);
    QFETCH(QStringList, noms);
    QCOMPARE(RelevesRecents::Noms(chemins), noms);
  }
};

ESSAI_GUILESS_MAIN(TestRelevesRecents)
#include "tst_relevesrecents.moc"
