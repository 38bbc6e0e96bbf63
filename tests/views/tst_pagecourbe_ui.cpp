/*
 * Exercises the temperature chart page on a full year of known readings: the points drawn, the
 * scrolling window, the buttons, the series box and the printed output. Each test gets its own
 * state and page; it alters readings if needed, calls TraceCourbe to build the lines, then
 * PremierAffichage when the result depends on a shown window. Horizontal positions are day numbers
 * counted from 0 on 1 January, so most expected values are sums of month lengths. Lines are drawn
 * in runs, broken wherever a reading is missing.
 */
#include <QChart>
#include <QChartView>
#include <QFrame>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsTextItem>
#include <QLineSeries>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QValueAxis>
#include <QtTest>

#include <QCheckBox>

#include "document/EtatApplication.h"
#include "records/Conversions.h"
#include "records/FichierMet.h"
#include "tests/Essais.h"
#include "views/fenetres/PageCourbe.h"

namespace {

// Counts the paintings of a widget.
class CompteDessins : public QObject {
 public:
  // Keeps a reference to the caller's counter, which must therefore be declared before the filter
  // and outlive it.
  explicit CompteDessins(int& dessins) : m_dessins(dessins) {}
  // Returning false lets the event go on to the widget, so counting does not prevent the painting.
  bool eventFilter(QObject*, QEvent* evenement) override {
    if (evenement->type() == QEvent::Paint) ++m_dessins;
    return false;
  }

 private:
  int& m_dessins;
};

}  // namespace

// Holds a state and a page rebuilt around each test, so that changed readings or a moved window
// never reach the next one.
class TestPageCourbe : public QObject {
  Q_OBJECT

  EtatApplication* m_etat = nullptr;
  PageCourbe* m_page = nullptr;

  // Finds a button by its object name, not by its visible text; an unknown name gives null, which
  // the callers do not test.
  QPushButton* Bouton(const char* nom) {
    return m_page->findChild<QPushButton*>(QLatin1String(nom));
  }
  // First day shown, as a day number. The axis starts half a day before it, so a minimum of -0.5
  // gives 0, 1 January.
  double DebutAxe() {
    return qobject_cast<QValueAxis*>(m_page->Chart1->axes(Qt::Horizontal).first())->min() + 0.5;
  }
  // Shows the page and lets its first drawing run to its end.
  void PremierAffichage() {
    // The fixed size keeps the layout the same from one run to the next. The grab forces a drawing
    // at once, and the event loop then carries out the work that drawing has queued.
    m_page->resize(795, 480);
    m_page->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_page));
    m_page->grab();
    QCoreApplication::processEvents();
  }

 private slots:
  void initTestCase() { QLocale::setDefault(QLocale(QLocale::French, QLocale::France)); }

  void init() {
    m_etat = new EtatApplication;
    m_etat->ModifieReleve([&](TReleve& r) { r.Annee = 2026; });
    m_etat->ModifieReleve([&](TReleve& r) { r.Lieu = QStringLiteral("Rennes"); });
    // The readings identify their month and moment: mornings hold the month number and afternoons
    // ten more, so January gives 1 and 11, December 12 and 22.
    for (int mois = 1; mois <= 12; ++mois)
      for (int jour = 1; jour <= m_etat->JoursParMois()[mois]; ++jour) {
        m_etat->ModifieJour(mois, jour, [&](TJour& j) { j.TprMat = QString::number(mois); });
        m_etat->ModifieJour(mois, jour, [&](TJour& j) { j.TprApm = QString::number(mois + 10); });
      }
    m_page = new PageCourbe(*m_etat);
  }
  // The page goes first because it was built on the state and may still use it while being
  // destroyed.
  void cleanup() {
    delete m_page;
    delete m_etat;
  }

  // Points of one moment as drawn, run after run.
  QList<QPointF> Dessines(Moment moment) {
    // Joined in the order of the runs, so the last point of the list is the last day drawn. Qt
    // Test calls only slots without parameters, so this helper is not run as a test.
    QList<QPointF> points;
    for (QLineSeries* troncon : m_page->Troncons(moment)) points += troncon->points();
    return points;
  }

  // Each point stands at its own date and a missing day is a gap in its line:
  // no point of the afternoon is drawn against a morning's date.
  void seriesATrous() {
    // Four readings that must not be drawn: two dashes, "-100", and a word that is not a number.
    // The morning loses 2 and 3 January, the afternoon 1 and 4 January, so the gaps of the two
    // lines differ.
    m_etat->ModifieJour(1, 2, [&](TJour& j) { j.TprMat = QStringLiteral("-"); });
    m_etat->ModifieJour(1, 3, [&](TJour& j) { j.TprMat = QStringLiteral("-100"); });
    m_etat->ModifieJour(1, 4, [&](TJour& j) { j.TprApm = QStringLiteral("doux"); });
    m_etat->ModifieJour(1, 1, [&](TJour& j) { j.TprApm = QStringLiteral("-"); });
    m_page->TraceCourbe();
    const std::vector<QLineSeries*> matin = m_page->Troncons(Moment::Mat);
    const std::vector<QLineSeries*> apresMidi = m_page->Troncons(Moment::Apm);
    QCOMPARE(matin.size(), size_t(2));  // 1 January, then from 4 January
    QCOMPARE(matin[0]->points(), QList<QPointF>{QPointF(0, 1)});
    QVERIFY(matin[0]->pointsVisible());  // a lone day is a mark
    // The second run begins on 4 January, which is day number 3; closing up the gap would have put
    // it at 1.
    QCOMPARE(matin[1]->at(0), QPointF(3, 1));
    QVERIFY(!matin[1]->pointsVisible());
    QCOMPARE(apresMidi.size(), size_t(2));  // 2 and 3 January, then from 5 January
    QCOMPARE(apresMidi[0]->points(), (QList<QPointF>{QPointF(1, 11), QPointF(2, 11)}));
    QCOMPARE(apresMidi[1]->at(0), QPointF(4, 11));
    // The 365 days of 2026 less two missing readings leave 363 points for each moment.
    QCOMPARE(Dessines(Moment::Mat).size(), 363);
    QCOMPARE(Dessines(Moment::Apm).size(), 363);
    QCOMPARE(Dessines(Moment::Apm).last(), QPointF(364, 22));
    // Each run is a separate series, so it needs the pen of its moment and both axes; without the
    // axes it would not follow the scrolling window.
    for (QLineSeries* troncon : matin) {
      QCOMPARE(troncon->pen(), m_page->Series1->pen());
      QCOMPARE(troncon->attachedAxes().size(), 2);
    }
    QCOMPARE(m_page->Series1->name(), QStringLiteral("Matin"));
    QCOMPARE(m_page->Series2->name(), QStringLiteral("Après-Midi"));
    QCOMPARE(m_page->Series1->pen().color(), QColor(Qt::blue));
    QCOMPARE(m_page->Series2->pen().width(), 2);
    // Drawn again, and again once the gaps are filled: no line left behind.
    m_page->VideSeries();
    m_page->TraceCourbe();
    QCOMPARE(m_page->Troncons(Moment::Mat).size(), size_t(2));
    // With 2 and 3 January filled in, nothing separates the two morning runs and they must become
    // one.
    m_etat->ModifieJour(1, 2, [&](TJour& j) { j.TprMat = QStringLiteral("1"); });
    m_etat->ModifieJour(1, 3, [&](TJour& j) { j.TprMat = QStringLiteral("1"); });
    m_page->TraceCourbe();
    QCOMPARE(m_page->Troncons(Moment::Mat).size(), size_t(1));
    // One morning run and two afternoon runs make three; a run left from an earlier drawing would
    // raise the count.
    QCOMPARE(m_page->Chart1->series().size(), 3);
  }

  // On a real record, every point drawn is the reading of the day at its place
  // on the axis, and hiding a moment hides all its lines.
  void pointsALeurDate() {
    TReleve lu;
    QVERIFY(ChargeReleve(QStringLiteral(SAMPLES_DIR "/Rennes-2026.met"), lu, nullptr));
    m_etat->RemplaceReleve(lu);
    m_page->TraceCourbe();
    for (Moment moment : {Moment::Mat, Moment::Apm}) {
      const QList<QPointF> points = Dessines(moment);
      QVERIFY(!points.isEmpty());
      for (const QPointF& p : points) {
        // Turns a position back into a date: 31 gives 1 February. The reading is then fetched by
        // date, independently of the order in which the points were built.
        const QDate date = QDate(2026, 1, 1).addDays(qRound(p.x()));
        const TJour& jour = m_etat->Releve().Jour(date.month(), date.day());
        const QString texte = moment == Moment::Mat ? jour.TprMat : jour.TprApm;
        // Narrowed to float before comparing, since a decimal such as 7.1 does not have the same
        // value in float and in double.
        QCOMPARE(float(p.y()), ConvertitTemperature(texte));
      }
    }
    PremierAffichage();
    const QList<QCheckBox*> cases = m_page->findChildren<QCheckBox*>();
    QCOMPARE(cases.size(), 2);
    // The first box governs the morning. The afternoon runs are checked as well, so a box that hid
    // everything would fail.
    cases.first()->click();
    for (QLineSeries* troncon : m_page->Troncons(Moment::Mat)) QVERIFY(!troncon->isVisible());
    for (QLineSeries* troncon : m_page->Troncons(Moment::Apm)) QVERIFY(troncon->isVisible());
  }

  // The labels under the axis are the dates of the window's days, a day
  // without reading included.
  void etiquettesDesJours() {
    // January loses all its readings while the rest of the year keeps them, so its labels can come
    // only from the dates and not from the points.
    for (int jour = 1; jour <= 31; ++jour)
      m_etat->ModifieJour(1, jour, [&](TJour& j) { j.TprMat = j.TprApm = QStringLiteral("-"); });
    m_page->TraceCourbe();
    PremierAffichage();
    QStringList dates;
    // Reads the labels from the scene as they are displayed; hidden items are left out because
    // they may hold text nobody sees.
    for (QGraphicsItem* item : m_page->Chart1->scene()->items())
      if (auto* t = dynamic_cast<QGraphicsSimpleTextItem*>(item); t && t->isVisible()) dates << t->text();
    QVERIFY2(dates.contains(QStringLiteral("1 janvier")), qPrintable(dates.join(u'|')));
    QVERIFY(dates.contains(QStringLiteral("31 janvier")));
    // The window covers 31 days, so opened on 1 January it stops before 1 February.
    QVERIFY(!dates.contains(QStringLiteral("1 février")));
  }

  void titre() {
    QVERIFY(m_page->Chart1->title().isEmpty());
    // Set twice so that the second title must replace the first and not be added to it.
    m_page->DefinitTitre(QStringLiteral("Variation des températures à Rennes en 2026"));
    m_page->DefinitTitre(QStringLiteral("Variation des températures à Brest en 2025"));
    QCOMPARE(m_page->Chart1->title(), QStringLiteral("Variation des températures à Brest en 2025"));
  }

  void premierAffichageEnMai() {
    // The month is chosen before the chart is first shown, since the opening window is taken from
    // it.
    m_etat->SelectionneMois(5);
    m_page->TraceCourbe();
    PremierAffichage();
    // This index counts from 0, so May is 4, whereas SelectionneMois counts from 1.
    QCOMPARE(m_page->Navigation().IndexMoisCourbe, 4);
    // 31 + 28 + 31 + 30 days come before 1 May.
    QCOMPARE(DebutAxe(), 120.0);
    QVERIFY(Bouton("PremJour")->isEnabled());
    QVERIFY(Bouton("MoisPrec")->isEnabled());
    // The series are rebuilt on each visit; the window stays.
    m_page->VideSeries();
    m_page->TraceCourbe();
    // Draws once more and empties the event queue, so a window put back to the selected month by
    // the redraw would be noticed.
    m_page->grab();
    QCoreApplication::processEvents();
    QCOMPARE(DebutAxe(), 120.0);
  }

  // The window opens on the month's first day: the axis counts days.
  void premierAffichageEnFevrier() {
    m_etat->SelectionneMois(2);
    m_page->TraceCourbe();
    PremierAffichage();
    QCOMPARE(DebutAxe(), 31.0);
  }

  void premierAffichageEnJanvier() {
    m_page->TraceCourbe();
    PremierAffichage();
    // At the start of the year there is nothing to the left, so the two buttons leading back are
    // disabled and the two leading on are not.
    QCOMPARE(DebutAxe(), 0.0);
    QVERIFY(!Bouton("PremJour")->isEnabled());
    QVERIFY(!Bouton("MoisPrec")->isEnabled());
    QVERIFY(Bouton("MoisSuivant")->isEnabled());
    QVERIFY(Bouton("DernJour")->isEnabled());
  }

  void trenteJoursEnArriereDepuisUn() {
    m_page->TraceCourbe();
    PremierAffichage();
    // The step is 30 days, not a calendar month: the window starts on 31 January (30) although the
    // month index has already moved to 1.
    Bouton("MoisSuivant")->click();
    QCOMPARE(m_page->Navigation().IndexMoisCourbe, 1);
    QCOMPARE(DebutAxe(), 30.0);
    QVERIFY(Bouton("MoisPrec")->isEnabled());
    // The step back lands exactly on 0, where both backward buttons must be disabled again.
    Bouton("MoisPrec")->click();
    QCOMPARE(m_page->Navigation().IndexMoisCourbe, 0);
    QCOMPARE(DebutAxe(), 0.0);
    QVERIFY(!Bouton("MoisPrec")->isEnabled());
    QVERIFY(!Bouton("PremJour")->isEnabled());
  }

  // The named ends land on a window that holds data, whatever steps came before.
  void decembrePuisJanvier() {
    m_page->TraceCourbe();
    PremierAffichage();
    // A step of one day first puts the window off the 30-day steps, so the jump to the end cannot
    // be a mere sum of steps.
    Bouton("JourSuivant")->click();
    Bouton("DernJour")->click();
    // The last 31-day window of a full year starts at 334, on 1 December.
    QCOMPARE(DebutAxe(), 365.0 - 31);
    QVERIFY(!Bouton("DernJour")->isEnabled());
    QVERIFY(!Bouton("MoisSuivant")->isEnabled());
    Bouton("PremJour")->click();
    QCOMPARE(DebutAxe(), 0.0);
    QVERIFY(Bouton("JourPrec")->isEnabled());
  }

  // ">>> Décembre" shows the last points, however few the year holds.
  void decembreDerniereFenetre_data() {
    QTest::addColumn<int>("jours");  // days with temperatures, from 1 January
    QTest::addColumn<double>("debut");
    // The start is the number of days less the 31 of the window, never under zero: 365 gives 334,
    // 100 gives 69, and 20 would give -11 and so gives 0.
    QTest::newRow("année pleine") << 365 << 334.0;
    QTest::newRow("cent jours") << 100 << 69.0;
    QTest::newRow("vingt jours") << 20 << 0.0;
  }
  void decembreDerniereFenetre() {
    QFETCH(int, jours);
    QFETCH(double, debut);
    // Position of the day in the year, from 0, carried on from month to month. With 100 days kept,
    // positions 0 to 99 stay and clearing begins on 11 April.
    int rang = 0;
    for (int mois = 1; mois <= 12; ++mois)
      for (int jour = 1; jour <= m_etat->JoursParMois()[mois]; ++jour, ++rang)
        if (rang >= jours) {
          m_etat->ModifieJour(mois, jour, [&](TJour& j) { j.TprMat = QStringLiteral("-"); });
          m_etat->ModifieJour(mois, jour, [&](TJour& j) { j.TprApm = QStringLiteral("-"); });
        }
    m_page->TraceCourbe();
    PremierAffichage();
    Bouton("DernJour")->click();
    QCOMPARE(DebutAxe(), debut);
    // The index follows the button, not the data: it is December even when the window shown ends
    // in April.
    QCOMPARE(m_page->Navigation().IndexMoisCourbe, 11);
  }

  // A scroll command only moves the window: the chart is drawn once, by the
  // event loop, whatever the number of steps.
  void unDessinParCommande_data() {
    QTest::addColumn<QString>("bouton");
    QTest::newRow(">>> Décembre") << "DernJour";
    QTest::newRow(">> 30 jours") << "MoisSuivant";
    QTest::newRow("> 1 jour") << "JourSuivant";
  }
  void unDessinParCommande() {
    QFETCH(QString, bouton);
    m_page->TraceCourbe();
    PremierAffichage();
    // A graphics view paints on its viewport, so a filter on the view itself would not see those
    // paint events.
    QWidget* vue = m_page->findChild<QChartView*>(QStringLiteral("Chart1"))->viewport();
    int dessins = 0;
    CompteDessins compteur(dessins);
    vue->installEventFilter(&compteur);
    Bouton(qPrintable(bouton))->click();
    // The click only schedules the drawing; a paint counted here would mean one made during the
    // command.
    QCOMPARE(dessins, 0);
    // Several turns of the loop, so that a second drawing queued by the first would be counted
    // too.
    for (int tour = 0; tour < 3; ++tour) QCoreApplication::processEvents();
    QCOMPARE(dessins, 1);
  }

  // A series of one point is drawn as a mark.
  void pointSeul() {
    for (int mois = 1; mois <= 12; ++mois)
      for (int jour = 1; jour <= m_etat->JoursParMois()[mois]; ++jour) {
        m_etat->ModifieJour(mois, jour, [&](TJour& j) { j.TprMat = QStringLiteral("-"); });
        m_etat->ModifieJour(mois, jour, [&](TJour& j) { j.TprApm = QStringLiteral("-"); });
      }
    // The only reading left in the year. A line needs two points, so without a mark nothing would
    // appear.
    m_etat->ModifieJour(1, 1, [&](TJour& j) { j.TprMat = QStringLiteral("5"); });
    m_page->TraceCourbe();
    PremierAffichage();
    const QImage image =
        m_page->findChild<QChartView*>(QStringLiteral("Chart1"))->viewport()->grab().toImage();
    int bleus = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) {
        const QColor c = image.pixelColor(x, y);
        // Accepts nearly pure blue only: (0, 0, 255) counts, while an edge pixel half mixed with
        // white, about (128, 128, 255), does not.
        if (c.blue() > 200 && c.red() < 80 && c.green() < 80) ++bleus;
      }
    QVERIFY2(bleus >= 20, qPrintable(QString::number(bleus)));
  }

  // The series box lies where it hides nothing: neither the plot, nor the title,
  // nor any label of the axes.
  void boiteDesSeriesACote() {
    m_page->DefinitTitre(QStringLiteral("Variation des températures à Rennes en 2026"));
    m_page->TraceCourbe();
    PremierAffichage();
    auto* vue = m_page->findChild<QChartView*>(QStringLiteral("Chart1"));
    auto* boite = vue->findChild<QFrame*>(QStringLiteral("ChartListBox"));
    QVERIFY(boite && boite->isVisible());
    // Moves the box from the view's coordinates to those of the viewport, the ones mapFromScene
    // returns; without this the frame's width would shift the comparison.
    const QRect place = boite->geometry().translated(-vue->viewport()->pos());
    QVERIFY(vue->viewport()->rect().contains(place));
    const QRect trace = vue->mapFromScene(m_page->Chart1->plotArea()).boundingRect();
    QVERIFY(!place.intersects(trace));
    int textes = 0;
    for (QGraphicsItem* item : vue->scene()->items()) {
      if (!item->isVisible()) continue;
      QString texte;
      // The two kinds of text item do not derive from each other, so both casts are tried; items
      // that are neither leave the text empty and are skipped.
      if (auto* t = dynamic_cast<QGraphicsTextItem*>(item)) texte = t->toPlainText();
      if (auto* t = dynamic_cast<QGraphicsSimpleTextItem*>(item)) texte = t->text();
      if (texte.isEmpty()) continue;
      ++textes;
      const QRect zone = vue->mapFromScene(item->sceneBoundingRect()).boundingRect();
      QVERIFY2(!place.intersects(zone), qPrintable(texte));
    }
    // Makes sure the loop met the day labels and more; with no text found, the checks above would
    // pass for nothing.
    QVERIFY(textes > 31);
  }

  // The printed page holds the chart within its margins and nothing outside.
  void impression() {
    m_page->DefinitTitre(QStringLiteral("Variation des températures à Rennes en 2026"));
    m_page->TraceCourbe();
    PremierAffichage();
    QImage page(1100, 850, QImage::Format_RGB32);
    page.fill(Qt::white);
    {
      // The inner block ends the painter before the pixels of the image are read.
      QPainter peintre(&page);
      m_page->DessineCourbe(peintre, ZoneImpression(page.rect()));
    }
    // Rounds outwards, so a pixel partly covered at a fractional edge counts as inside.
    const QRect zone = ZoneImpression(page.rect()).toAlignedRect();
    int dedans = 0, dehors = 0;
    for (int y = 0; y < page.height(); ++y)
      for (int x = 0; x < page.width(); ++x)
        if (page.pixel(x, y) != qRgb(255, 255, 255)) ++(zone.contains(x, y) ? dedans : dehors);
    QCOMPARE(dehors, 0);
    // At least a fortieth of the zone must be coloured, which a blank or nearly blank drawing
    // would not reach.
    QVERIFY(dedans > zone.width() * zone.height() / 40);

    QTemporaryDir dossier;
    // Prints to a PDF and returns its size. With false it opens and closes a painter without
    // drawing, which gives the size of an empty document for comparison.
    const auto Pdf = [&](const QString& nom, bool courbe) {
      QPrinter imprimante(QPrinter::HighResolution);
      imprimante.setOutputFormat(QPrinter::PdfFormat);
      imprimante.setOutputFileName(dossier.filePath(nom));
      if (courbe) {
        m_page->ImprimePage(&imprimante);
      } else {
        QPainter vide(&imprimante);
      }
      return QFileInfo(dossier.filePath(nom)).size();
    };
    const qint64 vide = Pdf(QStringLiteral("vide.pdf"), false);
    const qint64 courbe = Pdf(QStringLiteral("courbe.pdf"), true);
    // The chart must add more than 5000 bytes to an empty document, which shows that the printed
    // page has real content.
    QVERIFY2(courbe > vide + 5000, qPrintable(QStringLiteral("%1 / %2").arg(courbe).arg(vide)));
  }
};

ESSAI_MAIN(TestPageCourbe)
#include "tst_pagecourbe_ui.moc"
