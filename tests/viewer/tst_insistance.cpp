#include <QtTest>

#include "tests/Essais.h"
#include "viewer/Insistance.h"

// When a page that asks for files by itself is to be stopped: more than a few
// requests a second, for several seconds; never for a page that asks now and
// then, or in one short burst.
class TestInsistance : public QObject {
  Q_OBJECT

  // Requests every `pas` ms from `debut`, `nombre` of them.
  static QList<qint64> Regulieres(qint64 debut, qint64 pas, int nombre) {
    QList<qint64> temps;
    for (int i = 0; i < nombre; ++i) temps << debut + i * pas;
    return temps;
  }

 private slots:
  void arret_data() {
    QTest::addColumn<QList<qint64>>("temps");
    QTest::addColumn<int>("arret");  // index of the request that stops the page, -1: never
    QTest::newRow("20 par seconde") << Regulieres(0, 50, 200) << 40;
    QTest::newRow("8 par seconde") << Regulieres(0, 125, 100) << 16;
    QTest::newRow("5 par seconde") << Regulieres(0, 200, 100) << -1;
    QTest::newRow("rafale courte") << Regulieres(0, 10, 150) << -1;
    QTest::newRow("une par seconde") << Regulieres(0, 1000, 30) << -1;
    // As the engine hands them over: bursts, a few quiet moments between.
    QList<qint64> rafales{332,  385,  399,  465,  503,  553,  658,  699,  720,  744, 1063,
                          1299, 1334, 1520, 1687, 1696, 1784, 2230, 2244, 2739, 3810};
    QTest::newRow("par rafales") << rafales << 19;
    QList<qint64> reprise = Regulieres(0, 100, 20);  // two busy seconds
    reprise << Regulieres(5000, 100, 10);            // long after, one more
    QTest::newRow("reprise après un long calme") << reprise << -1;
  }
  void arret() {
    QFETCH(QList<qint64>, temps);
    QFETCH(int, arret);
    Insistance insistance;
    int premier = -1;
    for (int i = 0; i < temps.size() && premier < 0; ++i)
      if (insistance.Note(temps.at(i))) premier = i;
    QCOMPARE(premier, arret);
  }

  // Another page starts again from nothing.
  void oublie() {
    // Almost two busy seconds, then more that would follow them.
    Insistance insistance;
    for (const qint64 t : Regulieres(0, 50, 40)) QVERIFY(!insistance.Note(t));
    insistance.Oublie();
    for (const qint64 t : Regulieres(2500, 50, 40)) QVERIFY(!insistance.Note(t));
  }
};

ESSAI_GUILESS_MAIN(TestInsistance)
#include "tst_insistance.moc"
