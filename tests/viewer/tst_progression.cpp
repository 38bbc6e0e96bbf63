/*
 * Checks how PositionProgression turns a count and its maximum into a bar position from 0 to 100,
 * truncated, or into no value, which the test reads as -1.
 */
#include <QtTest>

#include "tests/Essais.h"
#include "viewer/Progression.h"

class TestProgression : public QObject {
  Q_OBJECT

 private slots:
  void position_data() {
    QTest::addColumn<qint64>("progression");
    QTest::addColumn<qint64>("maximum");
    QTest::addColumn<int>("position");  // -1: the bar is left as it is
    QTest::newRow("50 sur 200") << 50LL << 200LL << 25;
    QTest::newRow("tronquée") << 1LL << 3LL << 33;
    QTest::newRow("presque fini") << 199LL << 200LL << 99;
    QTest::newRow("fini") << 200LL << 200LL << 100;
    QTest::newRow("au-delà du maximum") << 300LL << 200LL << 100;
    QTest::newRow("progression nulle") << 0LL << 200LL << 0;
    QTest::newRow("progression nulle, maximum nul") << 0LL << 0LL << 0;
    // A zero maximum gives 0 when the progression is zero too; 50 out of 0 gives no position.
    QTest::newRow("maximum nul") << 50LL << 0LL << -1;
    QTest::newRow("négative") << -50LL << 200LL << 0;
    QTest::newRow("maximum négatif") << 50LL << -200LL << 0;
    // Both counts exceed a signed 32-bit integer, and 3,000,000,000 of 6,000,000,000 must still
    // give 50.
    QTest::newRow("grands nombres") << 3'000'000'000LL << 6'000'000'000LL << 50;
  }
  void position() {
    QFETCH(qint64, progression);
    QFETCH(qint64, maximum);
    QFETCH(int, position);
    QCOMPARE(PositionProgression(progression, maximum).value_or(-1), position);
  }
};

ESSAI_GUILESS_MAIN(TestProgression)
#include "tst_progression.moc"
