#include <QtTest>

#include "astro/SoleilLune.h"
#include "entry/ImageLune.h"
#include "entry/PageCalendrier.h"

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
    const QImage sans = page.grab().toImage();
    page.SetTexte(TexteSoleil(QDate(2003, 6, 21), Lieu{48, -2}));
    QCOMPARE(page.Texte(), QStringLiteral("Soleil :\n\rLever 03:52 UTC\n\rCoucher 19:55 UTC"));
    QVERIFY(page.grab().toImage() != sans);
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
    const int gauche = qGray(lune.pixel(16, 40));
    const int droite = qGray(lune.pixel(48, 40));
    QCOMPARE(droite > gauche, droiteClaire);
  }
};

QTEST_MAIN(TestPageCalendrier)
#include "tst_PageCalendrier_ui.moc"
