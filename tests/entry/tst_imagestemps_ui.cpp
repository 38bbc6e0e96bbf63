#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QTest>

#include "fenetres/ImagesTemps.h"
#include "tests/Essais.h"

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

  // Each picture is told apart from every other at a glance, at each size it is
  // shown: the table (40 x 30), the daily entry (37 x 37), the statistics (32 x 32).
  // Two pictures differ at a glance when, over white, a good share of their
  // pixels differ clearly in colour.
  void distinctesAuPremierCoupDOeil_data() {
    QTest::addColumn<QSize>("taille");
    QTest::newRow("tableau") << QSize(40, 30);
    QTest::newRow("saisie") << QSize(37, 37);
    QTest::newRow("statistiques") << QSize(32, 32);
  }
  void distinctesAuPremierCoupDOeil() {
    QFETCH(QSize, taille);
    QList<QImage> images;
    for (int code = 0; code <= 22; ++code) {
      QImage image(taille, QImage::Format_RGB32);
      image.fill(Qt::white);
      QPainter p(&image);
      p.drawPixmap(0, 0, ImageTemps(code, taille));
      images << image;
    }
    if (qEnvironmentVariableIsSet("METEO_CAPTURE")) {
      QImage planche(taille.width() * 23 * 3, taille.height() * 3, QImage::Format_RGB32);
      planche.fill(Qt::white);
      QPainter p(&planche);
      for (int code = 0; code <= 22; ++code)
        p.drawImage(QRect(code * taille.width() * 3, 0, taille.width() * 3, taille.height() * 3),
                    images[code]);
      planche.save(qEnvironmentVariable("METEO_CAPTURE") +
                   QStringLiteral("/pictos-%1.png").arg(taille.width()));
    }
    // A twenty-fifth of the square the picture is drawn in: a patch of 5 x 5
    // pixels at the smallest size. Pictures that differ only by their small rain
    // marks stay far below it.
    const int cote = qMin(taille.width(), taille.height()) - 2;
    const int seuil = cote * cote / 25;
    QStringList proches;
    for (int a = 0; a <= 22; ++a)
      for (int b = a + 1; b <= 22; ++b) {
        int differents = 0;
        for (int y = 0; y < taille.height(); ++y)
          for (int x = 0; x < taille.width(); ++x) {
            const QColor u = images[a].pixelColor(x, y), v = images[b].pixelColor(x, y);
            differents +=
                qAbs(u.red() - v.red()) + qAbs(u.green() - v.green()) + qAbs(u.blue() - v.blue()) >
                120;
          }
        if (differents < seuil)
          proches << QStringLiteral("%1/%2 : %3").arg(a).arg(b).arg(differents);
      }
    QVERIFY2(proches.isEmpty(),
             qPrintable(QStringLiteral("seuil %1 ; ").arg(seuil) + proches.join(", ")));
  }

  void horsTableSansImage() {
    QVERIFY(ImageTemps(23, QSize(40, 30)).isNull());
    QVERIFY(ImageTemps(24, QSize(40, 30)).isNull());
    QVERIFY(ImageTemps(-1, QSize(40, 30)).isNull());
  }
};

ESSAI_MAIN(TestImagesTemps)
#include "tst_imagestemps_ui.moc"
