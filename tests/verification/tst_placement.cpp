/*
 * Checks PlaceACote(), which looks for a free rectangle beside a main window, given a wished size
 * of 720 by 420, a smallest size of 420 by 250 and the screen. Each row gives the expected place;
 * those found must also lie inside the screen and clear of the main window.
 */
#include <QtTest>

#include "tests/Essais.h"
#include "verification/Placement.h"

// A secondary window beside the main window, never over it.
class TestPlacement : public QObject {
  Q_OBJECT
 private slots:
  void aCote_data() {
    QTest::addColumn<QRect>("principale");
    QTest::addColumn<QRect>("ecran");
    QTest::addColumn<QRect>("attendu");  // null: no room
    QTest::newRow("à droite") << QRect(0, 0, 800, 600) << QRect(0, 0, 1920, 1050) << QRect(800, 0, 720, 420);
    // 1300 - 800 leaves 500 pixels, at least the minimum of 420, so the width shrinks from 720 to
    // 500.
    QTest::newRow("droite étroite") << QRect(0, 100, 800, 600) << QRect(0, 0, 1300, 1000)
                                    << QRect(800, 100, 500, 420);
    QTest::newRow("à gauche") << QRect(1000, 50, 800, 600) << QRect(0, 0, 1800, 1000)
                              << QRect(280, 50, 720, 420);
    QTest::newRow("en dessous") << QRect(100, 0, 800, 600) << QRect(0, 0, 1024, 1100)
                                << QRect(100, 600, 720, 420);
    // 240 pixels on either side and 70 below: all under the minimum.
    QTest::newRow("centrée sur 1280") << QRect(240, 100, 800, 600) << QRect(0, 0, 1280, 770) << QRect();
    QTest::newRow("plein écran 800") << QRect(0, 0, 800, 600) << QRect(0, 0, 800, 600) << QRect();
    // Starting at 700 would end at 1120, so the top moves up to 1000 - 420 = 580.
    QTest::newRow("gardée dans l'écran") << QRect(0, 700, 800, 300) << QRect(0, 0, 1600, 1000)
                                         << QRect(800, 580, 720, 420);
  }
  void aCote() {
    QFETCH(QRect, principale);
    QFETCH(QRect, ecran);
    QFETCH(QRect, attendu);
    const std::optional<QRect> place = PlaceACote(principale, QSize(720, 420), QSize(420, 250), ecran);
    QCOMPARE(place.value_or(QRect()), attendu);
    if (place) {
      QVERIFY(ecran.contains(*place));
      QVERIFY(!place->intersects(principale));
    }
  }
};

ESSAI_MAIN(TestPlacement)
#include "tst_placement.moc"
