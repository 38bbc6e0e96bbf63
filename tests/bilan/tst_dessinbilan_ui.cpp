#include <QtTest>

#include <QImage>
#include <QPainter>

#include "bilan/Bilan.h"
#include "bilan/TableauBilan.h"
#include "bilan/fenetres/DessinBilan.h"
#include "records/FichierMet.h"
#include "tests/Essais.h"

// A printed summary uses its page: the table as wide as the page allows, its
// lines spread over the height.
class TestDessinBilan : public QObject {
  Q_OBJECT

  // The smallest rectangle holding every pixel that is not white.
  static QRect Encre(const QImage& image) {
    int gauche = image.width(), droite = -1, haut = image.height(), bas = -1;
    for (int y = 0; y < image.height(); ++y) {
      const auto* ligne = reinterpret_cast<const QRgb*>(image.constScanLine(y));
      for (int x = 0; x < image.width(); ++x)
        if (ligne[x] != qRgb(255, 255, 255)) {
          gauche = std::min(gauche, x);
          droite = std::max(droite, x);
          haut = std::min(haut, y);
          bas = std::max(bas, y);
        }
    }
    return droite < 0 ? QRect() : QRect(QPoint(gauche, haut), QPoint(droite, bas));
  }

 private slots:
  void pageRemplie_data() {
    QTest::addColumn<QSize>("page");
    QTest::newRow("A4 paysage") << QSize(1754, 1240);
    QTest::newRow("Lettre paysage") << QSize(1650, 1275);
  }
  void pageRemplie() {
    QFETCH(QSize, page);
    TReleve r;
    r.Lieu = QStringLiteral("Rennes");
    r.Annee = 2026;
    EffaceReleve(r);
    for (int m = 1; m <= 12; ++m) r.Jour(m, 3).TprMat = QStringLiteral("-3,5");
    const TableBilan table = TableMois(CalculeBilan(r), QLocale(QLocale::French, QLocale::France));

    QImage image(page, QImage::Format_RGB32);
    image.setDotsPerMeterX(5906);  // 150 dpi
    image.setDotsPerMeterY(5906);
    image.fill(Qt::white);
    const QRectF zone = ZonePage(QRectF(QPointF(0, 0), QSizeF(page)));
    {
      QPainter peintre(&image);
      const double titre = DessineTitre(peintre, zone, table.Titre, QStringLiteral("sous-titre"));
      const double hauteur = DessineTable(peintre, zone.adjusted(0, titre, 0, 0), table);
      QVERIFY(hauteur <= zone.height() - titre + 1);
    }
    const QRect encre = Encre(image);
    QVERIFY2(encre.width() >= 0.97 * zone.width(), qPrintable(QString::number(encre.width())));
    // The lines go down the page, as far as a readable table allows.
    QVERIFY2(encre.height() >= 0.6 * zone.height(), qPrintable(QString::number(encre.height())));
    QVERIFY(QRectF(encre).adjusted(1, 1, -1, -1).intersected(zone) == QRectF(encre).adjusted(1, 1, -1, -1));
  }
};

ESSAI_MAIN(TestDessinBilan)
#include "tst_dessinbilan_ui.moc"
