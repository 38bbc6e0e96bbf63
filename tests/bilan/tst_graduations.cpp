/*
 * Checks the month abbreviations, the rounding of a value range to an axis with round steps, and
 * the text of figures in two locales. The range and locale tests are table-driven: a _data method
 * fills the rows and the method of the same name runs once for each.
 */
#include <QtTest>

#include "bilan/Bilan.h"
#include "bilan/Graduations.h"
#include "tests/Essais.h"

// Month names and value axes of the charts, and the figures written beside them.
class TestGraduations : public QObject {
  Q_OBJECT
 private slots:
  void mois() {
    const QStringList attendus = {"janv.", "févr.", "mars", "avr.", "mai", "juin",
                                  "juil.", "août", "sept.", "oct.", "nov.", "déc."};
    for (int m = 1; m <= 12; ++m) QCOMPARE(AbregeMois(m), attendus[m - 1]);
    // Months count from 1; 0 gives an empty text instead of reading outside the names.
    QCOMPARE(AbregeMois(0), QString());
  }

  void pasRonds_data() {
    QTest::addColumn<double>("bas");
    QTest::addColumn<double>("haut");
    QTest::addColumn<double>("mini");
    QTest::addColumn<double>("maxi");
    QTest::addColumn<double>("pas");
    QTest::addColumn<int>("decimales");
    QTest::newRow("températures") << -2.7 << 16.4 << -5.0 << 20.0 << 5.0 << 0;
    QTest::newRow("pas de 2,5") << 0.4 << 18.9 << 0.0 << 20.0 << 2.5 << 1;
    QTest::newRow("étroit") << 11.2 << 12.1 << 11.2 << 12.2 << 0.2 << 1;
    QTest::newRow("pluie") << 3.0 << 187.0 << 0.0 << 200.0 << 25.0 << 0;
    // A range of zero width is widened by 1 on both sides, from 6 to 8, so the step never becomes
    // zero.
    QTest::newRow("une seule valeur") << 7.0 << 7.0 << 6.0 << 8.0 << 0.25 << 2;
  }
  void pasRonds() {
    QFETCH(double, bas);
    QFETCH(double, haut);
    QFETCH(double, mini);
    QFETCH(double, maxi);
    QFETCH(double, pas);
    QFETCH(int, decimales);
    const Graduations g = GraduationsRondes(bas, haut, 8);
    QCOMPARE(g.mini, mini);
    QCOMPARE(g.maxi, maxi);
    QCOMPARE(g.pas, pas);
    QCOMPARE(g.decimales, decimales);
    // Eight steps at most make nine marks: 0 to 200 by 25 gives 200 / 25 + 1 = 9.
    QVERIFY(g.Nombre() <= 9);
    QVERIFY(g.mini <= bas && g.maxi >= haut);
  }

  // The system's decimal separator, and no group separator anywhere.
  void separateurs_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("axe");
    QTest::addColumn<QString>("bilan");
    QTest::newRow("français") << "fr_FR" << "-2,5" << "1263,2";
    QTest::newRow("C") << "C" << "-2.5" << "1263.2";
  }
  void separateurs() {
    QFETCH(QString, locale);
    QFETCH(QString, axe);
    QFETCH(QString, bilan);
    const QLocale l(locale);
    QCOMPARE(TexteGraduation(-2.5, 1, l), axe);
    // At one decimal -0.01 rounds to zero, and must then lose its minus sign.
    QCOMPARE(TexteGraduation(-0.01, 1, l), TexteGraduation(0, 1, l));
    QCOMPARE(TexteValeur(1263.2, l), bilan);
  }
};

ESSAI_GUILESS_MAIN(TestGraduations)
#include "tst_graduations.moc"
