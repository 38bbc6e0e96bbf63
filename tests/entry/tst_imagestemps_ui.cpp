#include <QApplication>
#include <QImage>
#include <QTest>

#include "entry/ImagesTemps.h"

class TestImagesTemps : public QObject {
  Q_OBJECT
 private slots:
  // Every code has its own picture, drawn (not blank) at the asked size.
  void chaqueCodeASonImage() {
    QList<QImage> vues;
    for (int code = 0; code <= 22; ++code) {
      const QPixmap image = ImageTemps(code, QSize(40, 30));
      QVERIFY2(!image.isNull(), qPrintable(QString::number(code)));
      QCOMPARE(image.size(), QSize(40, 30));
      const QImage pixels = image.toImage();
      int opaques = 0;
      for (int y = 0; y < pixels.height(); ++y)
        for (int x = 0; x < pixels.width(); ++x) opaques += qAlpha(pixels.pixel(x, y)) > 0;
      QVERIFY2(opaques > 40, qPrintable(QString::number(code)));
      for (const QImage& autre : vues) QVERIFY2(autre != pixels, qPrintable(QString::number(code)));
      vues << pixels;
    }
  }

  void horsTableSansImage() {
    QVERIFY(ImageTemps(23, QSize(40, 30)).isNull());
    QVERIFY(ImageTemps(24, QSize(40, 30)).isNull());
    QVERIFY(ImageTemps(-1, QSize(40, 30)).isNull());
  }
};

QTEST_MAIN(TestImagesTemps)
#include "tst_imagestemps_ui.moc"
