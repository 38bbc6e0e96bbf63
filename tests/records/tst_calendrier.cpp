/*
 * Checks JourVoisin, which steps a day forward or back within a given year, through a table of
 * month ends, leap days and both ends of the year.
 */
#include <QTest>

#include "records/Calendrier.h"
#include "tests/Essais.h"

// QTest passes column values through the metatype system, so both types must be declared before
// the table uses them.
Q_DECLARE_METATYPE(JourMois)
Q_DECLARE_METATYPE(std::optional<JourMois>)

// Moving from day to day within the record's year.
class TestCalendrier : public QObject {
  Q_OBJECT
 private slots:
  void joursVoisins_data() {
    QTest::addColumn<int>("annee");
    QTest::addColumn<JourMois>("depuis");
    QTest::addColumn<int>("sens");
    QTest::addColumn<std::optional<JourMois>>("attendu");
    QTest::newRow("31 janvier +1") << 2026 << JourMois{1, 31} << 1 << std::optional(JourMois{2, 1});
    QTest::newRow("1er février -1")
        << 2026 << JourMois{2, 1} << -1 << std::optional(JourMois{1, 31});
    QTest::newRow("28 février 2026 +1")
        << 2026 << JourMois{2, 28} << 1 << std::optional(JourMois{3, 1});
    // 2024 is a leap year, so the same start gives 29 February here and 1 March in 2026.
    QTest::newRow("28 février 2024 +1")
        << 2024 << JourMois{2, 28} << 1 << std::optional(JourMois{2, 29});
    QTest::newRow("1er mars 2024 -1")
        << 2024 << JourMois{3, 1} << -1 << std::optional(JourMois{2, 29});
    QTest::newRow("1er mai -1") << 2026 << JourMois{5, 1} << -1 << std::optional(JourMois{4, 30});
    // Past either end of the year the answer is empty, not a day of the neighbouring year.
    QTest::newRow("1er janvier -1") << 2026 << JourMois{1, 1} << -1 << std::optional<JourMois>();
    QTest::newRow("31 décembre +1") << 2026 << JourMois{12, 31} << 1 << std::optional<JourMois>();
  }
  void joursVoisins() {
    QFETCH(int, annee);
    QFETCH(JourMois, depuis);
    QFETCH(int, sens);
    QFETCH(std::optional<JourMois>, attendu);
    QVERIFY(JourVoisin(annee, depuis, sens) == attendu);
  }
};

ESSAI_GUILESS_MAIN(TestCalendrier)
#include "tst_calendrier.moc"
