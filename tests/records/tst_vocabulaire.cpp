/*
 * Pins down the vocabulary of the records: month lengths, the names behind the weather and wind
 * codes, the reading of typed numbers, and the limits and defaults of a day's fields. Tests with a
 * _data partner run once per row of it. The default locale is shared by the whole process: it is
 * set to French before the first test, and the one test that changes it puts it back at its end,
 * so later tests run under the same settings.
 */
#include <QtTest>

#include "records/Conversions.h"
#include "records/Releve.h"
#include "records/Vocabulaire.h"
#include "tests/Essais.h"

class TestVocabulaire : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() { QLocale::setDefault(QLocale(QLocale::French, QLocale::France)); }

  void joursFevrier_data() {
    QTest::addColumn<int>("annee");
    QTest::addColumn<int>("jours");
    // Both century rules are covered: 1900 and 2100 divide by 100 but not by 400 and have 28 days,
    // while 2000 and 0 divide by 400 and have 29.
    for (auto [a, j] : {std::pair{1900, 28}, {2000, 29}, {2004, 29}, {2003, 28}, {2100, 28}, {0, 29}})
      QTest::addRow("%d", a) << a << j;
  }
  void joursFevrier() {
    QFETCH(int, annee);
    QFETCH(int, jours);
    QCOMPARE(JoursFevrier(annee), jours);
  }

  void joursParMois() {
    const auto jours = JoursParMois(2004);
    const int attendu[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The table is indexed by month number from 1, hence the shift against the plain array.
    for (int m = 1; m <= 12; ++m) QCOMPARE(jours[m], attendu[m - 1]);
    QCOMPARE(JoursParMois(2003)[2], 28);
  }

  void noms() {
    QCOMPARE(NomTemps(0), QStringLiteral("Soleil"));
    QCOMPARE(NomTemps(4), QStringLiteral("Très Nuageux"));
    QCOMPARE(NomTemps(22), QStringLiteral("Av. pluie et neige"));
    // Codes 23 and 24 share a name, so a name does not lead back to a single code. Outside the
    // table, from 25 up or below 0, the name is empty rather than an error.
    QCOMPARE(NomTemps(23), QStringLiteral("Inconnu"));
    QCOMPARE(NomTemps(24), QStringLiteral("Inconnu"));
    QCOMPARE(NomTemps(25), QString());
    QCOMPARE(NomTemps(-1), QString());
    QCOMPARE(IndiceTemps(17), QStringLiteral("Pluie et neige mêlées"));
    QCOMPARE(NomDirVent(5), QStringLiteral("SO"));
    // The wind tables have gaps: direction 12 and force 8 are named "-", yet direction 9 and force
    // 6 have no name.
    QCOMPARE(NomDirVent(12), QStringLiteral("-"));
    QCOMPARE(NomDirVent(9), QString());
    QCOMPARE(NomForceVent(5), QStringLiteral("Tempête"));
    QCOMPARE(NomForceVent(8), QStringLiteral("-"));
    QCOMPARE(NomForceVent(6), QString());
    QCOMPARE(ArticleForceVent(5), QStringLiteral("Tempête (> 100 km/h) "));
    QCOMPARE(NomMois(8), QStringLiteral("août"));
    QCOMPARE(NomMois(13), QString());
    QCOMPARE(NomMoisCapitale(12), QStringLiteral("Décembre"));
  }

  void numeroMois() {
    // The match is exact in case and accents, and 0 means that no month was found.
    QCOMPARE(NumeroMois(QStringLiteral("août")), 8);
    QCOMPARE(NumeroMois(QStringLiteral("Août")), 0);
    QCOMPARE(NumeroMois(QStringLiteral("aout")), 0);
    QCOMPARE(NumeroMois(QStringLiteral("Janvier")), 0);
    QCOMPARE(NumeroMois(QStringLiteral("décembre")), 12);
  }

  void conversions_data() {
    QTest::addColumn<QString>("texte");
    QTest::addColumn<float>("temperature");
    QTest::addColumn<float>("pression");
    QTest::addColumn<float>("precipitations");
    QTest::addColumn<float>("neige");
    QTest::newRow("tiret") << "-" << -100.0f << 0.0f << -1.0f << -1.0f;
    QTest::newRow("virgule") << "12,5" << 12.5f << 12.5f << 12.5f << 12.5f;
    QTest::newRow("negatif") << "-3" << -3.0f << -3.0f << -3.0f << -3.0f;
    QTest::newRow("1013,2") << "1013,2" << 1013.2f << 1013.2f << 1013.2f << 1013.2f;
  }
  void conversions() {
    QFETCH(QString, texte);
    QFETCH(float, temperature);
    QFETCH(float, pression);
    QFETCH(float, precipitations);
    QFETCH(float, neige);
    QCOMPARE(ConvertitTemperature(texte), temperature);
    QCOMPARE(ConvertitPression(texte), pression);
    QCOMPARE(ConvertitPrecipitations(texte), precipitations);
    QCOMPARE(ConvertitNeige(texte), neige);
  }

  void conversionSurFloat() {
    // The result is the nearest 32-bit value, not the double.
    QCOMPARE(static_cast<double>(ConvertitPression(QStringLiteral("1013,2"))), 1013.2000122070312);
    QCOMPARE(static_cast<double>(ConvertitTemperature(QStringLiteral("0,1"))), 0.10000000149011612);
  }

  void conversionsRefusees_data() {
    QTest::addColumn<QString>("texte");
    // The dash counts as missing only when it stands alone: " -" is refused, though blanks around
    // a number are accepted. "1.000,5" and "1,2,3" fail for having two marks, and "1e400" for
    // exceeding even a double.
    for (const char* t : {"", "abc", " -", "1 000", "1.000,5", "1,000.5", "1,2,3", "1..2", ",",
                          "nan", "inf", "1e400", "--"})
      QTest::newRow(t) << QString::fromUtf8(t);
  }
  void conversionsRefusees() {
    QFETCH(QString, texte);
    try {
      ConvertitTemperature(texte);
      QFAIL("conversion acceptée");
    } catch (const ErreurConversion& e) {
      // The exception carries the text as typed, blanks included, so the message for " -" quotes
      // the space too.
      QCOMPARE(e.Texte(), texte);
      QCOMPARE(e.Message(),
               QStringLiteral("'%1' n'est pas une valeur en virgule flottante correcte").arg(texte));
    }
  }

  void conversionSansRegion_data() {
    QTest::addColumn<QLocale>("region");
    QTest::newRow("fr_FR") << QLocale(QLocale::French, QLocale::France);
    QTest::newRow("en_US") << QLocale(QLocale::English, QLocale::UnitedStates);
    QTest::newRow("C") << QLocale::c();
    QTest::newRow("de_DE") << QLocale(QLocale::German, QLocale::Germany);
  }
  void conversionSansRegion() {
    // Readings are text in the file: "," and "." read the same whatever the
    // regional settings, and neither is ever a thousands separator.
    QFETCH(QLocale, region);
    QLocale::setDefault(region);
    QCOMPARE(ConvertitTemperature(QStringLiteral("12.5")), 12.5f);
    QCOMPARE(ConvertitTemperature(QStringLiteral("12,5")), 12.5f);
    QCOMPARE(ConvertitTemperature(QStringLiteral("-0,2")), -0.2f);
    // These two texts are where regions disagree: American settings would read "1,234" as 1234,
    // and German ones "1.234" as 1234. Both must give 1.234 here.
    QCOMPARE(ConvertitPrecipitations(QStringLiteral("1,234")), 1.234f);
    QCOMPARE(ConvertitPrecipitations(QStringLiteral("1.234")), 1.234f);
    QCOMPARE(ConvertitPression(QStringLiteral(" 1013.2 ")), 1013.2f);
    QVERIFY_THROWS_EXCEPTION(ErreurConversion, ConvertitPression(QStringLiteral("1.013,2")));
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
  }

  void textesCourts() {
    TJour jour;
    // Readings are cut to 6 characters on assignment, not rounded: the seventh character of
    // "1013,25" is dropped. Comments are cut at 100.
    jour.PressMat = QStringLiteral("1013,25");
    QCOMPARE(jour.PressMat.texte(), QStringLiteral("1013,2"));
    jour.Commentaire = QString(120, QLatin1Char('x'));
    QCOMPARE(jour.Commentaire.texte().size(), 100);
  }

  void effaceReleve() {
    TReleve r;
    r.Lieu = QStringLiteral("Lyon");
    r.Annee = 2004;
    r.Longitude = 5;
    // April 31 and February 30 are no dates, but their slots exist in the record and have to be
    // cleared with the rest.
    r.Jour(4, 31).TempsMat = 3;
    r.Jour(2, 30).TprMat = QStringLiteral("12");
    r.Jour(12, 31).Commentaire = QStringLiteral("x");
    EffaceReleve(r);
    QCOMPARE(r.Jour(4, 31), TJour{});
    QCOMPARE(r.Jour(2, 30).TprMat.texte(), QStringLiteral("-"));
    QCOMPARE(r.Jour(12, 31).Commentaire.texte(), QString());
    // 24, 12 and 8 are the codes an empty day holds, the ones the names test reads as "Inconnu",
    // "-" and "-". The place, longitude and year are not day data and survive.
    QCOMPARE(r.Jour(1, 1).TempsApm, 24);
    QCOMPARE(r.Jour(1, 1).DirVentMat, 12);
    QCOMPARE(r.Jour(1, 1).ForceVentApm, 8);
    QCOMPARE(r.Lieu, QStringLiteral("Lyon"));
    QCOMPARE(r.Longitude, 5);
    QCOMPARE(r.Annee, 2004);
  }
};

ESSAI_GUILESS_MAIN(TestVocabulaire)
#include "tst_vocabulaire.moc"
