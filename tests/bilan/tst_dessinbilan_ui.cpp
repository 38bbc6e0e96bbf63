#include <QImage>
#include <QPainter>
#include <QtTest>

#include "bilan/Bilan.h"
#include "bilan/TableauBilan.h"
#include "bilan/dessin/DessinBilan.h"
#include "bilan/dessin/DessinGraphiques.h"
#include "records/FichierMet.h"
#include "tests/Essais.h"
#include "tests/PdfEssai.h"

// A printed table is read at 100 %: its text at 8 points at least, its rows as
// tall as their text, the rows and the columns that do not fit a page carried
// to the next one under repeated headings.
class TestDessinBilan : public QObject {
  Q_OBJECT

  static TReleve ReleveRennesImprime() {
    TReleve r;
    RefusFichier refus;
    if (!ChargeReleve(QStringLiteral(SAMPLES_DIR "/Rennes-2026.met"), r, &refus))
      qFatal("exemple illisible");
    return r;
  }

  static QByteArray PdfDeTable(const TableBilan& table) {
    return DocumentPdf(table.Titre, true, [&](QPagedPaintDevice& appareil) {
      Pages pages(appareil);
      ImprimeTable(pages, table, table.Titre, kLegendeBilan);
    });
  }

  // A table of `lignes` rows and `colonnes` columns, "L3" and "Colonne 7".
  static TableBilan TableGrandeImprimee(int lignes, int colonnes) {
    TableBilan t;
    t.Titre = QStringLiteral("Essai");
    for (int c = 1; c <= colonnes; ++c) t.Colonnes.push_back({QStringLiteral("Colonne %1").arg(c)});
    for (int l = 1; l <= lignes; ++l) {
      t.Lignes << QStringLiteral("L%1").arg(l);
      std::vector<CaseBilan> cases;
      for (int c = 1; c <= colonnes; ++c)
        cases.emplace_back(QStringLiteral("%1,5").arg(l * 100 + c));
      t.Cases.push_back(cases);
    }
    return t;
  }

  // Pixels of that colour, give or take the antialiasing.
  static int PixelsDeCouleur(const QImage& image, const QColor& couleur) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) {
        const QColor p = image.pixelColor(x, y);
        if (std::abs(p.red() - couleur.red()) < 30 && std::abs(p.green() - couleur.green()) < 30 &&
            std::abs(p.blue() - couleur.blue()) < 30)
          ++n;
      }
    return n;
  }

 private slots:
  void texteLisible() {
    SAUTE_SANS_PDFTOTEXT();
    const TableBilan table =
        TableMois(CalculeBilan(ReleveRennesImprime()), QLocale(QLocale::French, QLocale::France));
    const QList<MotPdf> mots = MotsPdf(PdfDeTable(table));
    QVERIFY(mots.size() > 100);
    for (const MotPdf& m : mots)
      QVERIFY2(m.Points() >= 7.9,
               qPrintable(QStringLiteral("%1 : %2 pt").arg(m.texte).arg(m.Points())));
    // Rows as tall as their text, not spread over the page.
    const QList<MotPdf> janvier = MotsDisant(mots, QStringLiteral("Janvier"));
    const QList<MotPdf> fevrier = MotsDisant(mots, QStringLiteral("Février"));
    QVERIFY(!janvier.isEmpty() && !fevrier.isEmpty());
    const double ecart = fevrier.first().boite.top() - janvier.first().boite.top();
    QVERIFY2(ecart > 0 && ecart < 2 * janvier.first().boite.height(),
             qPrintable(QString::number(ecart)));
  }

  void pagesSuivantes_data() {
    QTest::addColumn<int>("lignes");
    QTest::addColumn<int>("colonnes");
    QTest::newRow("colonnes en trop") << 5 << 40;
    QTest::newRow("lignes en trop") << 90 << 4;
    QTest::newRow("les deux") << 90 << 40;
  }
  void pagesSuivantes() {
    SAUTE_SANS_PDFTOTEXT();
    QFETCH(int, lignes);
    QFETCH(int, colonnes);
    const QByteArray pdf = PdfDeTable(TableGrandeImprimee(lignes, colonnes));
    const int pages = PagesPdf(pdf);
    QVERIFY(pages > 1);
    const QList<MotPdf> mots = MotsPdf(pdf);
    for (int page = 1; page <= pages; ++page) {
      const QList<MotPdf> surPage = MotsDeLaPage(mots, page);
      // The title, a row heading and a column heading on every page.
      QVERIFY2(!MotsDisant(surPage, QStringLiteral("Essai")).isEmpty(),
               qPrintable(QString::number(page)));
      QVERIFY2(!MotsDisant(surPage, QStringLiteral("Colonne")).isEmpty(),
               qPrintable(QString::number(page)));
      QVERIFY2(std::any_of(surPage.begin(), surPage.end(),
                           [](const MotPdf& m) { return m.texte.startsWith(QLatin1Char('L')); }),
               qPrintable(QString::number(page)));
      for (const MotPdf& m : surPage) {
        QVERIFY2(m.Points() >= 7.9, qPrintable(m.texte));
        QVERIFY2(m.boite.right() <= 842 && m.boite.bottom() <= 595, qPrintable(m.texte));
      }
    }
    // Every cell once, no more.
    for (int l = 1; l <= lignes; ++l)
      for (int c = 1; c <= colonnes; ++c)
        QCOMPARE(MotsDisant(mots, QStringLiteral("%1,5").arg(l * 100 + c)).size(), 1);
  }

  // The temperature line of the diagram grows with the resolution, as the page
  // does: on paper it is as thick as on screen, not a hairline.
  void traitsEpaisSurPapier() {
    BilanAnnee bilan = CalculeBilan(ReleveRennesImprime());
    int pixels[2] = {0, 0};
    const int dpi[2] = {96, 576};
    for (int i = 0; i < 2; ++i) {
      const double f = dpi[i] / 96.0;
      QImage image(QSize(int(900 * f), int(600 * f)), QImage::Format_RGB32);
      image.setDotsPerMeterX(qRound(dpi[i] / 0.0254));
      image.setDotsPerMeterY(qRound(dpi[i] / 0.0254));
      image.fill(Qt::white);
      QPainter peintre(&image);
      DessineOmbrothermique(
          peintre, QRectF(image.rect()).adjusted(10 * f, 10 * f, -10 * f, -10 * f), bilan, nullptr);
      peintre.end();
      pixels[i] = PixelsDeCouleur(image, QColor(200, 30, 30));
    }
    QVERIFY(pixels[0] > 0);
    // 36 times the area; a hairline would give 6 times the pixels.
    QVERIFY2(pixels[1] > 20 * pixels[0],
             qPrintable(QStringLiteral("%1 / %2").arg(pixels[1]).arg(pixels[0])));
  }
};

ESSAI_MAIN(TestDessinBilan)
#include "tst_dessinbilan_ui.moc"
