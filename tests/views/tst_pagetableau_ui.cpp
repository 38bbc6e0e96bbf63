/*
 * Drives a PageTableau through its buttons, grid and signals, and checks the pictures it draws
 * with. init() gives each test a fresh state and page and links MoisChoisi to SelectionneMois, so
 * a month button's click reaches the state through the page. The tests then read the outcome from
 * the grid's model, a signal spy or grabbed pixels. Model columns count from 0: day n is in column
 * n - 1.
 */
#include <QAbstractButton>
#include <QButtonGroup>
#include <QHeaderView>
#include <QTableView>
#include <QtTest>

#include "document/EtatApplication.h"
#include "export/fenetres/GroupeExportation.h"
#include "tests/Essais.h"
#include "tests/QuestionsEssai.h"
#include "views/fenetres/PageTableau.h"

namespace {

// Centre of the opaque pixels of a picture, relative to its middle.
QPointF CentreOpaque(const QPixmap& image) {
  const QImage i = image.toImage().convertToFormat(QImage::Format_ARGB32);
  QPointF somme;
  int nombre = 0;
  for (int y = 0; y < i.height(); ++y)
    for (int x = 0; x < i.width(); ++x)
      if (qAlpha(i.pixel(x, y)) > 128) {
        somme += QPointF(x, y);
        ++nombre;
      }
  // Pixels are numbered from 0, so a picture 40 wide has its middle at 40 / 2 - 0.5 = 19.5, and a
  // symmetric one gives (0, 0). A picture with no opaque pixel gives (0, 0) too, which fleches()
  // refuses.
  return nombre ? somme / nombre - QPointF(i.width() / 2.0 - 0.5, i.height() / 2.0 - 0.5)
                : QPointF();
}

}  // namespace

class TestPageTableau : public QObject {
  Q_OBJECT
  std::shared_ptr<QuestionsEssai> m_demandes = std::make_shared<QuestionsEssai>();

  // Made by init() and deleted by cleanup(): neither object is given a parent to own it.
  EtatApplication* m_etat = nullptr;
  PageTableau* m_page = nullptr;

 private slots:
  void initTestCase() { QLocale::setDefault(QLocale(QLocale::French, QLocale::France)); }

  void init() {
    m_etat = new EtatApplication;
    m_etat->ModifieReleve([&](TReleve& r) { r.Annee = 2023; });
    m_page = new PageTableau(*m_etat, *m_demandes);
    // What the daily-entry tab does when its month changes.
    connect(m_page, &PageTableau::MoisChoisi, m_etat,
            [this](int mois) { m_etat->SelectionneMois(mois); });
  }
  void cleanup() {
    // The page goes first, since it was built on a reference to the state.
    delete m_page;
    delete m_etat;
  }

  void grilleAuDepart() {
    QCOMPARE(m_page->NombreColonnes(), 31);
    QCOMPARE(m_page->GrlReleve->model()->rowCount(), 13);
    QCOMPARE(m_page->GrlReleve->verticalHeader()->width(), 125);
    QCOMPARE(m_page->GrlReleve->columnWidth(0), 93);
    // Rows 1, 3, 5 and 7 are 33 high, the others 21.
    for (int ligne = 0; ligne < 13; ++ligne)
      QCOMPARE(m_page->GrlReleve->rowHeight(ligne), ligne % 2 == 1 && ligne < 8 ? 33 : 21);
    QCOMPARE(m_page->GroupeBoutonsMois->checkedId(), 0);
  }

  void remplissage() {
    m_etat->ModifieJour(4, 30, [&](TJour& j) { j.TempsApm = 7; });
    m_etat->ModifieJour(4, 30, [&](TJour& j) { j.TprMat = QStringLiteral("8,5"); });
    m_page->RemplitGrille(4);
    // One more than the days of the month: 31 for the 30 days of April.
    QCOMPARE(m_page->NombreColonnes(), 31);
    const QAbstractItemModel* g = m_page->GrlReleve->model();
    QCOMPARE(g->index(0, 29).data().toString(), QStringLiteral("30"));
    QCOMPARE(g->index(3, 29).data(Qt::UserRole).toInt(), 7);
    QVERIFY(g->index(3, 29).data().toString().isEmpty());
    QCOMPARE(g->index(2, 29).data().toString(), QStringLiteral("8,5"));
    // Day 1 was left untouched, and its code is then 24.
    QCOMPARE(g->index(1, 0).data(Qt::UserRole).toInt(), 24);
    QVERIFY(!(g->flags(g->index(2, 29)) & Qt::ItemIsEditable));
  }

  // The February button takes the length of February from the record's year.
  void fevrierRecalcule() {
    m_etat->ModifieReleve([&](TReleve& r) { r.Annee = 2024; });  // the year alone gives February its length
    // findChild() gives null for an unknown name, so these clicks rely on the page's object names.
    m_page->findChild<QAbstractButton*>(QStringLiteral("BtnFevrier"))->click();
    QCOMPARE(m_etat->MoisCourant(), 2);
    QCOMPARE(m_page->NombreColonnes(), 30);
    QCOMPARE(m_page->GrlReleve->model()->index(0, 28).data().toString(), QStringLiteral("29"));
    QCOMPARE(m_page->GrlReleve->currentIndex().column(), 0);

    m_etat->ModifieReleve([&](TReleve& r) { r.Annee = 2025; });
    // The button is already checked, yet the click must count the days again: 28 in 2025, plus
    // one.
    m_page->findChild<QAbstractButton*>(QStringLiteral("BtnFevrier"))->click();
    QCOMPARE(m_page->NombreColonnes(), 29);
  }

  void memeMoisRecliqueRemplit() {
    QSignalSpy mois(m_page, &PageTableau::MoisChoisi);
    m_page->findChild<QAbstractButton*>(QStringLiteral("BtnJanvier"))->click();
    m_etat->ModifieJour(1, 3, [&](TJour& j) { j.PressMat = QStringLiteral("1020"); });
    // The second click must be announced like the first, and leave the grid showing the reading
    // entered in between.
    m_page->findChild<QAbstractButton*>(QStringLiteral("BtnJanvier"))->click();
    QCOMPARE(mois.count(), 2);
    QCOMPARE(m_page->GrlReleve->model()->index(9, 2).data().toString(), QStringLiteral("1020"));
  }

  void montreMoisSansEffet() {
    QSignalSpy mois(m_page, &PageTableau::MoisChoisi);
    m_page->MontreMois(5);
    // Button ids count from 0: month 5 is button 4.
    QCOMPARE(m_page->GroupeBoutonsMois->checkedId(), 4);
    QCOMPARE(mois.count(), 0);
  }

  void exportationChoisitLeMois() {
    QSignalSpy mois(m_page, &PageTableau::MoisChoisi);
    // The page passes a month asked for by the export group on as its own MoisChoisi, once.
    emit m_page->Exportation->MoisDemande(3);
    QCOMPARE(mois.count(), 1);
    QCOMPARE(mois.takeFirst().at(0).toInt(), 3);
  }

  void clicDansLaGrille() {
    m_page->RemplitGrille(1);
    m_page->resize(795, 480);
    m_page->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_page));
    QSignalSpy jour(m_page, &PageTableau::JourChoisi);
    QTableView* g = m_page->GrlReleve;
    // At 93 pixels a column, a page 795 wide shows about seven days beside the headings, so day 12
    // must be scrolled into view.
    g->scrollTo(g->model()->index(0, 11));
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {},
                      g->visualRect(g->model()->index(0, 11)).center());
    QCOMPARE(jour.count(), 1);
    QCOMPARE(jour.takeFirst().at(0).toInt(), 12);
    // The headings are column 0: a click there chooses nothing.
    QTest::mouseClick(g->verticalHeader()->viewport(), Qt::LeftButton, {}, QPoint(60, 10));
    m_page->GrlReleveClickCell(3, 0);
    // takeFirst() emptied the spy, so this count covers only what came after it.
    QCOMPARE(jour.count(), 0);
  }

  // The cells are painted by the colour rule: a temperature row's background and band.
  void peinture() {
    m_etat->ModifieJour(1, 1, [&](TJour& j) { j.TprMat = QStringLiteral("-5"); });
    m_page->RemplitGrille(1);
    m_page->resize(795, 480);
    m_page->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_page));
    QTableView* g = m_page->GrlReleve;
    // The viewport is grabbed, not the whole table, because visualRect() answers in viewport
    // coordinates.
    const QImage image = g->viewport()->grab().toImage();
    const QRect cellule = g->visualRect(g->model()->index(2, 0));
    QCOMPARE(QColor(image.pixel(cellule.left() + 3, cellule.top() + 3)), QColor(225, 255, 244));
    // The band's place is left open: one navy pixel anywhere in the cell is enough.
    bool marine = false;
    for (int y = cellule.top(); y <= cellule.bottom(); ++y)
      for (int x = cellule.left(); x <= cellule.right(); ++x)
        marine = marine || QColor(image.pixel(x, y)) == QColor(0, 0, 128);
    QVERIFY(marine);
  }

  void images() {
    const ListeImagesGrille images = ImageListGrid();
    for (const QPixmap& image : images) QCOMPARE(image.size(), QSize(40, 30));
    QCOMPARE(images[23].toImage(), images[24].toImage());
  }

  // Each arrow points where the wind blows to: its head, the heavier end, lies there.
  void fleches_data() {
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("dx");
    QTest::addColumn<int>("dy");
    // y grows downwards: a north wind blows south, so its arrow has dy = 1.
    QTest::newRow("N") << 0 << 0 << 1;
    QTest::newRow("NE") << 1 << -1 << 1;
    QTest::newRow("E") << 2 << -1 << 0;
    QTest::newRow("SE") << 3 << -1 << -1;
    QTest::newRow("S") << 4 << 0 << -1;
    QTest::newRow("SO") << 5 << 1 << -1;
    QTest::newRow("O") << 6 << 1 << 0;
    QTest::newRow("NO") << 7 << 1 << 1;
  }
  void fleches() {
    QFETCH(int, code);
    QFETCH(int, dx);
    QFETCH(int, dy);
    const QPointF centre = CentreOpaque(ImageListGrid()[25 + code]);
    // Too near the middle, the angle would mean nothing.
    QVERIFY(std::hypot(centre.x(), centre.y()) > 0.2);
    // remainder() brings the difference between -pi and pi. For an east wind the expected angle is
    // pi: a measured -3.13 differs by -6.27, which becomes 0.01.
    const double ecart =
        std::remainder(std::atan2(centre.y(), centre.x()) - std::atan2(dy, dx), 2 * M_PI);
    QVERIFY2(std::abs(ecart) < 0.1, qPrintable(QString::number(ecart)));
  }
};

ESSAI_MAIN(TestPageTableau)
#include "tst_pagetableau_ui.moc"
