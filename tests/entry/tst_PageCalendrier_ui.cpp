/*
 * Checks the page-a-day calendar and the moon picture by what they draw. The page must ignore the
 * mouse, show its free text and shrink a heading until it fits its band. The moon is drawn at two
 * known quarters and the brightness of its two sides is compared.
 */
#include <QtTest>

#include "astro/SoleilLune.h"
#include "entry/fenetres/ImageLune.h"
#include "entry/fenetres/PageCalendrier.h"
#include "records/Vocabulaire.h"
#include "tests/Essais.h"

class TestPageCalendrier : public QObject {
  Q_OBJECT

 private slots:
  void neReagitPasAuxClics() {
    PageCalendrier page;
    page.SetDate(QDate(2003, 6, 21));
    QVERIFY(page.testAttribute(Qt::WA_TransparentForMouseEvents));
    QCOMPARE(page.focusPolicy(), Qt::NoFocus);
    page.show();
    const QPoint avant = page.pos();
    QTest::mouseClick(&page, Qt::LeftButton);
    QCOMPARE(page.Date(), QDate(2003, 6, 21));
    QCOMPARE(page.pos(), avant);
  }

  void texteDuSoleil() {
    // The free text is drawn: the same page with and without it differs.
    PageCalendrier page;
    page.resize(150, 190);
    page.SetDate(QDate(2003, 6, 21));
    // Size and date are the same for both captures, so only the text can make them differ.
    const QImage sans = page.grab().toImage();
    page.SetTexte(TexteSoleil(QDate(2003, 6, 21), Lieu{48, -2}));
    QCOMPARE(page.Texte(), QStringLiteral("Soleil :\n\rLever 03:52 UTC\n\rCoucher 19:55 UTC"));
    QVERIFY(page.grab().toImage() != sans);
  }

  // A line that fits once its font is made smaller is drawn whole, whatever the
  // fraction of a pixel the band's width ends with.
  void enTeteEntier() {
    int essais = 0;
    for (int mois = 1; mois <= 12; ++mois) {
      const QString texte = NomMoisCapitale(mois) + QStringLiteral(" 2026");
      for (int pixels = 9; pixels <= 16; ++pixels)
        for (qreal largeur = 50; largeur <= 130; largeur += 0.125) {
          QFont police;
          police.setBold(true);
          police.setPixelSize(8);
          // A text too wide even at 8 pixels is skipped, since it may rightly be cut. The width is
          // rounded down to leave a margin.
          if (QFontMetricsF(police).horizontalAdvance(texte) > int(largeur)) continue;
          police.setPixelSize(pixels);
          const QString dessine = PageCalendrier::AjusteLigne(police, texte, largeur);
          QVERIFY2(dessine == texte, qPrintable(QStringLiteral("%1 en %2 px sur %3 px : %4")
                                                    .arg(texte)
                                                    .arg(pixels)
                                                    .arg(largeur)
                                                    .arg(dessine)));
          // Measured with the font as AjusteLigne left it, because the text only fits at the
          // reduced size.
          QVERIFY(QFontMetricsF(police).horizontalAdvance(dessine) <= largeur);
          ++essais;
        }
    }
    // Keeps the test from passing with nearly every width skipped; the loops offer 12 x 8 x 641 =
    // 61536 cases.
    QVERIFY(essais > 1000);
  }

  void luneCroissanteEclaireeADroite_data() {
    QTest::addColumn<QDateTime>("date");
    QTest::addColumn<bool>("droiteClaire");
    // First quarter 7 June 2003 20:28 UTC, last quarter 21 June 2003 14:45 UTC.
    QTest::newRow("premier quartier")
        << QDateTime(QDate(2003, 6, 7), QTime(20, 28), Qt::UTC) << true;
    QTest::newRow("dernier quartier")
        << QDateTime(QDate(2003, 6, 21), QTime(14, 45), Qt::UTC) << false;
  }
  void luneCroissanteEclaireeADroite() {
    QFETCH(QDateTime, date);
    QFETCH(bool, droiteClaire);
    const QImage lune = ImageLune::Dessine(date, ImageLune::MoonSize).toImage();
    // Two points of the same row, one on each side. At a quarter only one half is lit, so the
    // brighter point tells which.
    const int gauche = qGray(lune.pixel(16, 40));
    const int droite = qGray(lune.pixel(48, 40));
    QCOMPARE(droite > gauche, droiteClaire);
  }
};

ESSAI_MAIN(TestPageCalendrier)
#include "tst_PageCalendrier_ui.moc"
