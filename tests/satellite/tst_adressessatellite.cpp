/*
 * Tests how the daily picture addresses are built from a date, how they and the free favourites
 * are stored in the settings file, and how the viewer program is detected. The storing tests each
 * use a settings file in their own temporary folder, write through the functions under test, then
 * read back both the values and the order of the lines. That order is part of what is checked, so
 * the keys are also read from the raw file, without going through Reglages.
 */
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "ini/Cp1252.h"
#include "ini/HotesSatellite.h"
#include "ini/Reglages.h"
#include "satellite/AdressesSatellite.h"
#include "tests/Essais.h"

using namespace Satellite;

namespace {

// Keys of section "Internet" in the order of their lines in the file.
QStringList ClesDansLOrdre(const QString& chemin) {
  // The key is what precedes the first "=" on a line; lines without one, such as section headers,
  // are skipped. Sections are not told apart, which suits these tests because they write to
  // "Internet" alone. A file that cannot be opened gives an empty list.
  QFile fichier(chemin);
  if (!fichier.open(QIODevice::ReadOnly)) return {};
  QStringList cles;
  for (const QByteArray& ligne : fichier.readAll().split('\n'))
    if (ligne.contains('=')) cles << Cp1252::Decode(ligne.left(ligne.indexOf('=')));
  return cles;
}

}  // namespace

class TestAdressesSatellite : public QObject {
  Q_OBJECT

 private slots:
  void adresses_data() {
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("noaa");
    QTest::addColumn<QString>("meteosat");
    // The date appears in several cuts, padded with zeros: December 31, 2003 gives
    // 2003/0312/031231 for NOAA, and 031231 followed by a fixed 12 for Meteosat.
    QTest::newRow("31 décembre 2003")
        << QDate(2003, 12, 31) << "www.meteo-spatiale.fr/quickNoaa/quickFrance/2003/0312/031231/"
        << "www.meteocat.com/previsio/resum/imatge/03123112.jpg";
    QTest::newRow("7 mars 2004")
        << QDate(2004, 3, 7) << "www.meteo-spatiale.fr/quickNoaa/quickFrance/2004/0403/040307/"
        << "www.meteocat.com/previsio/resum/imatge/04030712.jpg";
    QTest::newRow("1er janvier 2026")
        << QDate(2026, 1, 1) << "www.meteo-spatiale.fr/quickNoaa/quickFrance/2026/2601/260101/"
        << "www.meteocat.com/previsio/resum/imatge/26010112.jpg";
  }
  void adresses() {
    QFETCH(QDate, date);
    QFETCH(QString, noaa);
    QFETCH(QString, meteosat);
    // The host and the path pattern are joined first and the date is filled in afterwards, so a
    // host from the settings can take the place of the default one.
    QCOMPARE(AdresseNOAA(HoteNOAAParDefaut + CheminNOAA, date), noaa);
    QCOMPARE(AdresseMeteosat(HoteMeteosatParDefaut + CheminMeteosat, date), meteosat);
  }

  // Each daily command writes its own address first, then "Request", then the
  // other picture's address; a favourite writes "Request" only.
  void commandesEcriventLesCles_data() {
    QTest::addColumn<int>("image");
    QTest::addColumn<QStringList>("ordre");
    QTest::addColumn<QString>("requete");
    QTest::newRow("NOAA") << int(ImageJour::NOAA) << QStringList{"NOAA", "Request", "Meteosat"}
                          << "www.meteo-spatiale.fr/quickNoaa/quickFrance/2003/0312/031231/";
    QTest::newRow("Meteosat") << int(ImageJour::Meteosat)
                              << QStringList{"Meteosat", "Request", "NOAA"}
                              << "www.meteocat.com/previsio/resum/imatge/03123112.jpg";
  }
  void commandesEcriventLesCles() {
    QFETCH(int, image);
    QFETCH(QStringList, ordre);
    QFETCH(QString, requete);
    QTemporaryDir dossier;
    // The file does not exist yet, so the order of its lines is the order in which the keys were
    // first written.
    const Reglages reglages(dossier.filePath("Meteo.ini"));
    QVERIFY(EcritAdressesJour(reglages, ImageJour(image), QDate(2003, 12, 31)));
    QCOMPARE(ClesDansLOrdre(reglages.Chemin()), ordre);
    // The fallback "absent" tells a key that was never written from one written with an empty
    // value.
    QCOMPARE(reglages.Lit(Section::Internet, Cle::Request, "absent"), requete);
    QCOMPARE(reglages.Lit(Section::Internet, Cle::NOAA, "absent"),
             "www.meteo-spatiale.fr/quickNoaa/quickFrance/2003/0312/031231/");
    QCOMPARE(reglages.Lit(Section::Internet, Cle::Meteosat, "absent"),
             "www.meteocat.com/previsio/resum/imatge/03123112.jpg");
  }

  void hotesDesReglages() {
    QTemporaryDir dossier;
    const Reglages reglages(dossier.filePath("Meteo.ini"));
    reglages.Ecrit(Section::Internet, Cle::HoteNOAA, "noaa.exemple.fr");
    // A host from the settings replaces the default for its picture and may carry its own scheme,
    // which is kept in front of the unchanged path.
    reglages.Ecrit(Section::Internet, Cle::HoteMeteosat, "https://meteosat.exemple.eu");
    QVERIFY(EcritAdressesJour(reglages, ImageJour::NOAA, QDate(2004, 3, 7)));
    QCOMPARE(reglages.Lit(Section::Internet, Cle::NOAA, {}),
             "noaa.exemple.fr/quickNoaa/quickFrance/2004/0403/040307/");
    QCOMPARE(reglages.Lit(Section::Internet, Cle::Meteosat, {}),
             "https://meteosat.exemple.eu/previsio/resum/imatge/04030712.jpg");
  }

  void favoriSansLienDonneUneAdresseVide() {
    QTemporaryDir dossier;
    const Reglages reglages(dossier.filePath("Meteo.ini"));
    reglages.Ecrit(Section::Internet, Cle::Request, "ancienne.adresse.fr");
    reglages.Ecrit(Section::Internet, Cle::Lien4, "www.exemple.fr/radar");
    // Favourite 3 has no link, so the request becomes empty; the old address must not stay behind
    // and be opened in its place.
    QVERIFY(EcritRequeteFavori(reglages, 3));
    QCOMPARE(reglages.Lit(Section::Internet, Cle::Request, "absent"), QString());
    QVERIFY(EcritRequeteFavori(reglages, 4));
    QCOMPARE(reglages.Lit(Section::Internet, Cle::Request, "absent"), "www.exemple.fr/radar");
    // "Request" is rewritten on its own line and keeps its place ahead of "Lien4", and looking up
    // favourite 3 did not create its key.
    QCOMPARE(ClesDansLOrdre(reglages.Chemin()), (QStringList{"Request", "Lien4"}));
  }

  // A settings file that cannot be written stops the command (the viewer is not
  // started); one that cannot be read whole is not rewritten, and keeps its bytes.
  void reglagesNonEcrits_data() {
    QTest::addColumn<bool>("gros");
    QTest::newRow("dossier") << false;
    QTest::newRow("plus de 4 Mo") << true;
  }
  void reglagesNonEcrits() {
    QFETCH(bool, gros);
    QTemporaryDir dossier;
    const Reglages reglages(dossier.filePath("Meteo.ini"));
    // The padding alone is 4 << 20 = 4194304 bytes, so with the lines before it the file goes just
    // over the limit.
    QByteArray avant = "[Internet]\r\nIntitule3=Radar\r\nLien3=radar.exemple.fr\r\n" + QByteArray(4 << 20, ' ');
    if (gros) {
      QFile f(reglages.Chemin());
      QVERIFY(f.open(QIODevice::WriteOnly) && f.write(avant) == avant.size());
    } else {
      // A folder bearing the settings file's name cannot be opened as a file, which makes writing
      // fail.
      QVERIFY(QDir(dossier.path()).mkdir("Meteo.ini"));
    }
    QVERIFY(!EcritAdressesJour(reglages, ImageJour::Meteosat, QDate(2004, 3, 7)));
    QVERIFY(!EcritRequeteFavori(reglages, 3));
    QVERIFY(!EcritFavoris(reglages, {"a", "b", "c", "d"}));
    if (gros) {
      QFile f(reglages.Chemin());
      QVERIFY(f.open(QIODevice::ReadOnly));
      QCOMPARE(f.readAll(), avant);
    }
  }

  void favorisLusEtEcritsDansLOrdre() {
    QTemporaryDir dossier;
    const Reglages reglages(dossier.filePath("Meteo.ini"));
    const FavorisLibres vides = LitFavoris(reglages);
    QVERIFY(vides.Intitule3.isEmpty() && vides.Lien3.isEmpty() && vides.Intitule4.isEmpty() &&
            vides.Lien4.isEmpty());
    // "Été" checks that accented text comes back unchanged after being written and read.
    QVERIFY(EcritFavoris(reglages, {"Radar", "www.exemple.fr/radar", "Été", "ete.exemple.fr"}));
    QCOMPARE(ClesDansLOrdre(reglages.Chemin()),
             (QStringList{"Intitule3", "Lien3", "Intitule4", "Lien4"}));
    const FavorisLibres lus = LitFavoris(reglages);
    QCOMPARE(lus.Intitule4, "Été");
    QCOMPARE(lus.Lien3, "www.exemple.fr/radar");
  }

  void visionneusePresente_data() {
    QTest::addColumn<bool>("fichier");
    QTest::addColumn<bool>("executable");
    QTest::addColumn<bool>("presente");
    QTest::newRow("absente") << false << false << false;
    QTest::newRow("non exécutable") << true << false << false;
    QTest::newRow("exécutable") << true << true << true;
  }
  void visionneusePresente() {
    QFETCH(bool, fichier);
    QFETCH(bool, executable);
    QFETCH(bool, presente);
    QTemporaryDir dossier;
    QFile programme(dossier.filePath(NomVisionneuse));
    if (fichier) {
      QVERIFY(programme.open(QIODevice::WriteOnly));
      programme.close();
      // The rights are set outright rather than added to those the file was created with, so the
      // result does not hang on the user's defaults. The file is empty: being present is judged
      // without looking at its content.
      QFile::Permissions droits = QFile::ReadOwner | QFile::WriteOwner;
      if (executable) droits |= QFile::ExeOwner;
      QVERIFY(programme.setPermissions(droits));
    }
    QCOMPARE(VisionneusePresenteDans(dossier.path()), presente);
  }

  void unDossierNommeOrbivueNestPasLaVisionneuse() {
    QTemporaryDir dossier;
    // A folder usually carries the execute right too, so testing that right alone would take it
    // for the program.
    QVERIFY(QDir(dossier.path()).mkdir(NomVisionneuse));
    QVERIFY(!VisionneusePresenteDans(dossier.path()));
  }
};

ESSAI_GUILESS_MAIN(TestAdressesSatellite)
#include "tst_adressessatellite.moc"
