#include <QtTest>

#include <QImage>
#include <QPainter>

#include "bilan/RoseVents.h"
#include "bilan/dessin/DessinGraphiques.h"
#include "tests/Essais.h"

// The shares of the wind rose's rings are written where no petal lies.
class TestPartsRose : public QObject {
  Q_OBJECT

  // A rose whose directions have these numbers of readings (force 1).
  static RoseVents RoseDe(const std::array<int, 8>& nombres) {
    RoseVents rose;
    for (int d = 0; d < 8; ++d) {
      rose.Nombre[size_t(d)][1] = nombres[size_t(d)];
      rose.Total += nombres[size_t(d)];
    }
    return rose;
  }

 private slots:
  void ecart_data() {
    QTest::addColumn<QList<int>>("nombres");
    QTest::addColumn<int>("ecart");
    QTest::newRow("égaux : entre N et NE") << QList<int>{5, 5, 5, 5, 5, 5, 5, 5} << 0;
    QTest::newRow("vents d'ouest") << QList<int>{10, 2, 1, 1, 3, 8, 20, 15} << 2;
    QTest::newRow("nord-est dominant") << QList<int>{12, 30, 9, 4, 2, 2, 3, 5} << 4;
    QTest::newRow("aucun relevé") << QList<int>{0, 0, 0, 0, 0, 0, 0, 0} << 0;
  }
  void ecart() {
    QFETCH(QList<int>, nombres);
    QFETCH(int, ecart);
    std::array<int, 8> n{};
    for (int d = 0; d < 8; ++d) n[size_t(d)] = nombres.at(d);
    QCOMPARE(EcartPartsRose(RoseDe(n)), ecart);
  }

  // The shares of a rose whose North and North-East petals are the longest are
  // not drawn over them: the place the labels used to take stays as the petals
  // paint it.
  void partsHorsDesPetales() {
    const RoseVents rose = RoseDe({30, 25, 3, 2, 2, 2, 3, 4});
    QImage image(700, 450, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
      QPainter peintre(&image);
      DessineRose(peintre, image.rect(), rose, QStringLiteral("Rose"), QLocale(QLocale::French));
    }
    int petales = 0, voiles = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width() - 200; ++x) {
        const QColor c = image.pixelColor(x, y);
        // The force-1 petal colour, and that colour seen through a label's white box.
        if (c == QColor(150, 210, 120)) ++petales;
        const int r = c.red(), g = c.green(), b = c.blue();
        if (g > r && g > b && r > 200 && g > 235 && b > 200 && c != QColor(Qt::white)) ++voiles;
      }
    QVERIFY(petales > 1000);
    QCOMPARE(voiles, 0);
  }
};

ESSAI_MAIN(TestPartsRose)
#include "tst_partsrose_ui.moc"
