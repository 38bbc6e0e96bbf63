/*
 * Checks, without any window, the functions that link a picture's address to its service and day.
 * JourDeLAdresse reads the day out of an address, AdresseDuJour builds the address of a day, and
 * joursVoisins runs one after the other to prove that they agree. NomPropose and PageImageAbsente
 * use that day for a file name and for a page of text. The reference year and the current date are
 * passed as arguments, so results do not depend on the day of the run.
 */
#include <QtTest>

#include "tests/Essais.h"
#include "viewer/JourSatellite.h"

using Satellite::ImageJour;

namespace {
// Written without a scheme, as AdresseDuJour gives its addresses back; rows with http or https
// must match them too.
const BasesJour kBases{"www.meteo-spatiale.fr/quickNoaa/quickFrance",
                       "www.meteocat.com/previsio/resum/imatge"};
// fromUserInput adds the missing http scheme, which the plain QUrl constructor would not do.
QUrl Web(const QString& adresse) { return QUrl::fromUserInput(adresse); }
}  // namespace

class TestJourSatellite : public QObject {
  Q_OBJECT

 private slots:
  void jourDeLAdresse_data() {
    QTest::addColumn<QString>("adresse");
    QTest::addColumn<int>("image");  // -1: not a daily picture
    QTest::addColumn<QDate>("date");
    // The path repeats the date three times: year 2003, then 0312 for year and month, then 031231
    // for the full day.
    QTest::newRow("NOAA") << "www.meteo-spatiale.fr/quickNoaa/quickFrance/2003/0312/031231/"
                          << int(ImageJour::NOAA) << QDate(2003, 12, 31);
    QTest::newRow("NOAA, une image du jour")
        << "https://www.meteo-spatiale.fr/quickNoaa/quickFrance/2026/2612/261215/a.jpg"
        << int(ImageJour::NOAA) << QDate(2026, 12, 15);
    QTest::newRow("Meteosat") << "http://www.meteocat.com/previsio/resum/imatge/04030712.jpg"
                              << int(ImageJour::Meteosat) << QDate(2004, 3, 7);
    // The middle folder says April 2004 and the last one 31 December 2003, so no day is
    // recognised.
    QTest::newRow("NOAA incohérent")
        << "www.meteo-spatiale.fr/quickNoaa/quickFrance/2003/0412/031231/" << -1 << QDate();
    // The three parts agree, but 30 or 31 February is no date: well-formed digits are not enough.
    QTest::newRow("31 février") << "www.meteo-spatiale.fr/quickNoaa/quickFrance/2003/0302/030231/"
                                << -1 << QDate();
    QTest::newRow("autre hôte") << "www.exemple.fr/quickNoaa/quickFrance/2003/0312/031231/" << -1
                                << QDate();
    // Only the ending 12 is a daily picture here; 18 is refused although its date is valid.
    QTest::newRow("autre heure") << "www.meteocat.com/previsio/resum/imatge/04030718.jpg" << -1
                                 << QDate();
    QTest::newRow("racine du service") << "www.meteocat.com/previsio/resum/imatge" << -1 << QDate();
  }
  void jourDeLAdresse() {
    QFETCH(QString, adresse);
    QFETCH(int, image);
    QFETCH(QDate, date);
    const auto jour = JourDeLAdresse(Web(adresse), kBases, 2026);
    QCOMPARE(jour.has_value(), image >= 0);
    // Without a day there is nothing more to compare, and reading the optional would be undefined.
    if (!jour) return;
    QCOMPARE(int(jour->image), image);
    QCOMPARE(jour->date, date);
  }

  // A host setting with a port, as the tests' server has.
  void hoteAvecPort() {
    const BasesJour bases{"127.0.0.1:8080/quickNoaa/quickFrance", "127.0.0.1:8080/imatge"};
    QVERIFY(JourDeLAdresse(Web("127.0.0.1:8080/imatge/26121512.jpg"), bases, 2026));
    // Same host and path, another port: it is not the service in the settings.
    QVERIFY(!JourDeLAdresse(Web("127.0.0.1:8081/imatge/26121512.jpg"), bases, 2026));
  }

  // The day before and after, across months and years, built as Meteo builds them.
  void joursVoisins_data() {
    QTest::addColumn<int>("image");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<int>("jours");
    QTest::addColumn<QString>("adresse");
    QTest::newRow("NOAA, nouvel an")
        << int(ImageJour::NOAA) << QDate(2003, 12, 31) << 1
        << "www.meteo-spatiale.fr/quickNoaa/quickFrance/2004/0401/040101/";
    // 2004 is a leap year, so the day before 1 March is 29 February, written 040229.
    QTest::newRow("NOAA, veille du 1er mars bissextile")
        << int(ImageJour::NOAA) << QDate(2004, 3, 1) << -1
        << "www.meteo-spatiale.fr/quickNoaa/quickFrance/2004/0402/040229/";
    QTest::newRow("Meteosat, nouvel an") << int(ImageJour::Meteosat) << QDate(2003, 12, 31) << 1
                                         << "www.meteocat.com/previsio/resum/imatge/04010112.jpg";
    QTest::newRow("Meteosat, fin de mois") << int(ImageJour::Meteosat) << QDate(2003, 5, 1) << -1
                                           << "www.meteocat.com/previsio/resum/imatge/03043012.jpg";
  }
  void joursVoisins() {
    QFETCH(int, image);
    QFETCH(QDate, date);
    QFETCH(int, jours);
    QFETCH(QString, adresse);
    const JourSatellite jour{ImageJour(image), date.addDays(jours)};
    QCOMPARE(AdresseDuJour(jour, kBases), adresse);
    // Reads the built address back with the year of the starting day, so at New Year the day found
    // lies in the year after the one given.
    QCOMPARE(JourDeLAdresse(Web(adresse), kBases, date.year())->date, jour.date);
  }

  // A recognised day gives a name made of the service and the date, with an extension that follows
  // the type. Otherwise the last part of the path is kept, completed with an extension if it has
  // none: "dernier" served as image/png becomes "dernier.png".
  void nomPropose_data() {
    QTest::addColumn<QString>("adresse");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("nom");
    QTest::newRow("Meteosat") << "www.meteocat.com/previsio/resum/imatge/26121512.jpg"
                              << "image/jpeg"
                              << "Meteosat-2026-12-15.jpg";
    QTest::newRow("image du jour NOAA")
        << "www.meteo-spatiale.fr/quickNoaa/quickFrance/2026/2612/261215/france.jpg"
        << "image/jpeg"
        << "NOAA-2026-12-15.jpg";
    QTest::newRow("page du jour NOAA")
        << "www.meteo-spatiale.fr/quickNoaa/quickFrance/2026/2612/261215/"
        << "text/html"
        << "NOAA-2026-12-15.html";
    QTest::newRow("autre image") << "exemple.fr/radar/dernier.png"
                                 << "image/png"
                                 << "dernier.png";
    QTest::newRow("image sans extension") << "exemple.fr/radar/dernier"
                                          << "image/png"
                                          << "dernier.png";
    // The path ends in a slash and offers no name, hence the fixed one.
    QTest::newRow("page d'accueil") << "exemple.fr/"
                                    << "text/html"
                                    << "page.html";
  }
  void nomPropose() {
    QFETCH(QString, adresse);
    QFETCH(QString, type);
    QFETCH(QString, nom);
    const QUrl url = Web(adresse);
    // For an ordinary page the day is an empty optional, which NomPropose must accept.
    QCOMPARE(NomPropose(url, JourDeLAdresse(url, kBases, 2026), type), nom);
  }

  void pageImageAbsente() {
    const JourSatellite jour{ImageJour::Meteosat, QDate(2026, 12, 16)};
    // The tag at the end shows that the address is escaped before it enters the page.
    const QString adresse = "www.meteocat.com/previsio/resum/imatge/26121612.jpg?<b>";
    const QString passee = PageImageAbsente(jour, adresse, QDate(2026, 12, 20));
    QVERIFY(passee.contains("Pas d'image Meteosat Europe pour le mercredi 16 décembre 2026"));
    QVERIFY(passee.contains("26121612.jpg?&lt;b&gt;"));
    QVERIFY(!passee.contains("n'existe pas encore"));
    // The day before the picture's own date: it is still to come, so the wording changes. With 20
    // December above, it was past.
    QVERIFY(PageImageAbsente(jour, adresse, QDate(2026, 12, 15)).contains("n'existe pas encore"));
  }
};

ESSAI_GUILESS_MAIN(TestJourSatellite)
#include "tst_joursatellite.moc"
