/*
 * Checks the naming rule that ties a record to its second keying, in both directions, and that
 * listing a folder leaves the second keyings out. The name tests work on path texts alone, row by
 * row from their _data tables; the last test writes real files in a temporary folder and reads the
 * listing back.
 */
#include <QtTest>

#include "records/FichierMet.h"
#include "records/SaisieControle.h"
#include "tests/Essais.h"

// The second keying of a record is named after it, beside it, and is never
// listed among the records of a folder.
class TestSaisieControle : public QObject {
  Q_OBJECT

 private slots:
  void noms_data() {
    QTest::addColumn<QString>("releve");
    QTest::addColumn<QString>("controle");
    QTest::newRow("nom seul") << "Rennes-1957.met"
                              << "Rennes-1957.controle.met";
    QTest::newRow("dossier") << "/carnets/Rennes-1957.met"
                             << "/carnets/Rennes-1957.controle.met";
    QTest::newRow("point") << "./Rennes-1957.met"
                           << "./Rennes-1957.controle.met";
    // The suffix goes before the last dot only; dots in the folder or earlier in the name stay as
    // they are.
    QTest::newRow("points dans le nom") << "/a.b/St. Malo-1957.met"
                                        << "/a.b/St. Malo-1957.controle.met";
    // The extension is recognised in capitals and keeps them, while the inserted part is in small
    // letters.
    QTest::newRow("majuscules") << "/a/RENNES.MET"
                                << "/a/RENNES.controle.MET";
  }
  void noms() {
    QFETCH(QString, releve);
    QFETCH(QString, controle);
    QCOMPARE(CheminSaisieControle(releve), controle);
    QCOMPARE(CheminReleveControle(controle), releve);
    QVERIFY(EstSaisieControle(controle));
    QVERIFY(!EstSaisieControle(releve));
    // A control keying is its own; a record is its own record.
    QCOMPARE(CheminSaisieControle(controle), controle);
    QCOMPARE(CheminReleveControle(releve), releve);
  }

  void pasDesSaisiesDeControle_data() {
    QTest::addColumn<QString>("nom");
    // With nothing before ".controle" there is no record the file could be the second keying of.
    QTest::newRow("controle seul") << ".controle.met";
    QTest::newRow("autre extension") << "Rennes.controle.csv";
    QTest::newRow("dans le nom") << "Rennes.controle-1957.met";
    QTest::newRow("sans point") << "Rennescontrole.met";
  }
  void pasDesSaisiesDeControle() {
    QFETCH(QString, nom);
    QVERIFY(!EstSaisieControle(nom));
  }

  void dossierSansSaisiesDeControle() {
    QTemporaryDir dossier;
    TReleve r;
    r.Lieu = QStringLiteral("Rennes");
    r.Annee = 1957;
    // The five files hold the same valid record of 1957, so the listing is decided by name:
    // "notes.txt" is left out despite its content, "Rennes-1958.met" is kept despite its year, and
    // the control suffix is recognised in capitals too.
    for (const char* nom : {"Rennes-1957.met", "Rennes-1957.controle.met",
                            "Rennes-1958.CONTROLE.MET", "Rennes-1958.met", "notes.txt"})
      QVERIFY(EnregistreReleve(dossier.filePath(QString::fromUtf8(nom)), r, nullptr));
    QCOMPARE(RelevesDossier(dossier.path()),
             (QStringList{QStringLiteral("Rennes-1957.met"), QStringLiteral("Rennes-1958.met")}));
  }
};

ESSAI_GUILESS_MAIN(TestSaisieControle)
#include "tst_saisiecontrole.moc"
