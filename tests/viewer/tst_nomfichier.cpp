/*
 * Checks how a suggested file name is cleaned, how the zoom steps from one level to the next, and
 * how a file is written to disk. The first two are table-driven: Qt Test runs the _data slot, then
 * the slot of the same name once per row, where QFETCH finds each column by its name.
 */
#include <QTemporaryDir>
#include <QtTest>

#include "tests/Essais.h"
#include "viewer/Enregistrement.h"

// What the viewer writes when it saves: names a server suggests are reduced to
// a bare file name, the picture is written whole or not at all.
class TestNomFichier : public QObject {
  Q_OBJECT

 private slots:
  void nomDeFichierNu_data() {
    QTest::addColumn<QString>("suggestion");
    QTest::addColumn<QString>("nom");
    QTest::newRow("simple") << "image.jpg" << "image.jpg";
    QTest::newRow("chemin absolu") << "/tmp/x/abs.sh" << "abs.sh";
    QTest::newRow("remontée") << "../../../tmp/x/pwn.sh" << "pwn.sh";
    QTest::newRow("dossier Windows") << "..\\..\\x\\win.sh" << "win.sh";
    QTest::newRow("points seuls") << ".." << "telechargement";
    QTest::newRow("vide") << "" << "telechargement";
    // Nothing follows the last slash, so the fallback name is expected, as for an empty
    // suggestion.
    QTest::newRow("dossier seul") << "/tmp/x/" << "telechargement";
    QTest::newRow("caché") << ".bashrc" << "bashrc";
    QTest::newRow("caractères de contrôle") << "a\nb\tc\x01.jpg" << "abc.jpg";
    // U+202E shows what follows it from right to left: this .exe would read as "imageexe.jpg".
    QTest::newRow("inversion de sens") << QString("image\u202Egpj.exe") << "imagegpj.exe";
    QTest::newRow("accents gardés") << "météo été.png" << "météo été.png";
  }
  void nomDeFichierNu() {
    QFETCH(QString, suggestion);
    QFETCH(QString, nom);
    QCOMPARE(Enregistrement::NomDeFichierNu(suggestion), nom);
  }

  void pasDeZoom_data() {
    QTest::addColumn<double>("zoom");
    QTest::addColumn<int>("sens");
    QTest::addColumn<double>("attendu");
    QTest::newRow("100 % plus") << 1.0 << 1 << 1.1;
    QTest::newRow("100 % moins") << 1.0 << -1 << 0.9;
    // 1.2 is not itself a level: the step goes to the nearest one on the side asked for, 1.25
    // above or 1.1 below.
    QTest::newRow("entre deux plus") << 1.2 << 1 << 1.25;
    QTest::newRow("entre deux moins") << 1.2 << -1 << 1.1;
    // At either end the zoom stays put.
    QTest::newRow("au plus grand") << 3.0 << 1 << 3.0;
    QTest::newRow("au plus petit") << 0.25 << -1 << 0.25;
  }
  void pasDeZoom() {
    QFETCH(double, zoom);
    QFETCH(int, sens);
    QFETCH(double, attendu);
    QCOMPARE(Enregistrement::PasDeZoom(zoom, sens), attendu);
  }

  // Written whole, replacing what was there; a folder that refuses it leaves
  // the old file and no temporary one.
  void ecritureEntiere() {
    QTemporaryDir dossier;
    const QString chemin = dossier.filePath("image.jpg");
    // An empty result means success; a failure returns the message to show.
    QCOMPARE(Enregistrement::EcritFichierEnregistre(chemin, "ancien"), QString());
    QCOMPARE(Enregistrement::EcritFichierEnregistre(chemin, "nouveau"), QString());
    QFile fichier(chemin);
    QVERIFY(fichier.open(QIODevice::ReadOnly));
    QCOMPARE(fichier.readAll(), QByteArray("nouveau"));
    // Hidden files are listed too, so a leftover temporary file with a leading dot would fail the
    // comparison.
    QCOMPARE(QDir(dossier.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"image.jpg"});
    QCOMPARE(Enregistrement::EcritFichierEnregistre(dossier.filePath("absent/x.jpg"), "x"),
             "Nom de fichier incorrect.");
  }
};

ESSAI_GUILESS_MAIN(TestNomFichier)
#include "tst_nomfichier.moc"
