/*
 * Shows the morning and afternoon temperatures of the year in a chart that displays PointsParPage
 * days at a time. `m_navigation` holds the position of that window; after it changes,
 * AppliqueFenetre passes it to the axis and the date labels, and ActiveBoutons to the buttons.
 * VideSeries and TraceCourbe empty and refill the lines, while `m_aJour` lets an edit made on a
 * hidden page wait until the page is shown. Printing and PDF export do not copy this chart: they
 * draw a single month afresh from the record.
 */
#include "views/fenetres/PageCourbe.h"

#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QGraphicsSimpleTextItem>
#include <QHBoxLayout>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QVBoxLayout>
#include <QValueAxis>
#include <algorithm>
#include <cmath>

#include "bilan/fenetres/OutilsBilan.h"
#include "document/EtatApplication.h"
#include "fenetres/Apercu.h"
#include "ini/Reglages.h"
#include "views/dessin/ImpressionReleve.h"

// The chart view tells its page when a drawing is done.
class VueCourbe : public QChartView {
 public:
  VueCourbe(QChart* chart, PageCourbe* page) : QChartView(chart), m_page(page) {}

 protected:
  void paintEvent(QPaintEvent* event) override {
    QChartView::paintEvent(event);
    // Scrolling redraws the chart: it must not run inside this drawing.
    QMetaObject::invokeMethod(m_page, &PageCourbe::Chart1AfterDraw, Qt::QueuedConnection);
  }

 private:
  // The view belongs to the page through its layout, so the page outlives it.
  PageCourbe* m_page;
};

namespace {

// A small line in the series' colour, for the series list box.
QIcon IconeSerie(const QColor& couleur) {
  QPixmap image(16, 10);
  image.fill(Qt::transparent);
  QPainter p(&image);
  p.setPen(QPen(couleur, 3));
  p.drawLine(1, 5, 15, 5);
  return QIcon(image);
}

// The series belongs to nobody until it is added to a chart, which then owns it. Its pen is the
// model for the icon in the series box and for the extra lines of PlaceTroncons.
QLineSeries* NouvelleSerie(const QString& titre, const QColor& couleur) {
  auto* serie = new QLineSeries;
  serie->setName(titre);
  serie->setPen(QPen(couleur, 2));
  serie->setMarkerSize(8);
  return serie;
}

QList<QPointF> Points(const std::vector<PointCourbe>& points) {
  QList<QPointF> liste;
  liste.reserve(static_cast<qsizetype>(points.size()));
  for (const PointCourbe& p : points) liste.append(QPointF(p.position, p.valeur));
  return liste;
}

}  // namespace

PageCourbe::PageCourbe(EtatApplication& etat, QWidget* parent) : QWidget(parent), m_etat(etat) {
  Chart1 = new QChart;
  Chart1->legend()->hide();
  Chart1->setBackgroundBrush(QColor(246, 248, 252));
  Chart1->setPlotAreaBackgroundBrush(Qt::white);
  Chart1->setPlotAreaBackgroundPen(QPen(QColor(150, 150, 150)));
  Chart1->setPlotAreaBackgroundVisible(true);
  QFont titre = Chart1->titleFont();
  titre.setBold(true);
  titre.setPointSize(11);
  Chart1->setTitleFont(titre);
  Chart1->setTitleBrush(QColor(0, 0, 128));

  Series1 = NouvelleSerie(QStringLiteral("Matin"), Qt::blue);
  Series2 = NouvelleSerie(QStringLiteral("Après-Midi"), Qt::red);
  Chart1->addSeries(Series1);
  Chart1->addSeries(Series2);

  // Axes and series must both be in the chart before they are attached to each other, hence the
  // order of the calls here.
  m_axeGauche = new QValueAxis;
  m_axeGauche->setTitleText(QStringLiteral("Température"));
  m_axeGauche->setLabelFormat(QStringLiteral("%.0f"));
  m_axeGauche->setGridLineColor(QColor(215, 215, 215));
  m_axeGauche->setMinorGridLineColor(QColor(238, 238, 238));
  Chart1->addAxis(m_axeGauche, Qt::AlignLeft);
  Series1->attachAxis(m_axeGauche);
  Series2->attachAxis(m_axeGauche);
  // Ticks are anchored on 0 with a step of 1, so the grid lines fall on whole days although the
  // window begins half a day earlier. The axis writes no labels, as EtiquettesAxe places the dates
  // itself.
  m_axeBas = new QValueAxis;
  m_axeBas->setTickType(QValueAxis::TicksDynamic);
  m_axeBas->setTickAnchor(0);
  m_axeBas->setTickInterval(1);
  m_axeBas->setMinorTickCount(0);
  m_axeBas->setLabelsVisible(false);
  m_axeBas->setGridLineColor(QColor(235, 235, 235));
  Chart1->addAxis(m_axeBas, Qt::AlignBottom);
  Series1->attachAxis(m_axeBas);
  Series2->attachAxis(m_axeBas);
  QFont police = Chart1->font();
  police.setPointSize(7);
  // As children of the chart the labels are deleted with it. They are created once and reused for
  // whichever days are visible.
  for (auto& etiquette : m_etiquettes) {
    etiquette = new QGraphicsSimpleTextItem(Chart1);
    etiquette->setFont(police);
    etiquette->setRotation(-90);
  }
  // Labels must follow the plot at once, so this connection is direct, unlike the next one.
  connect(Chart1, &QChart::plotAreaChanged, this, &PageCourbe::EtiquettesAxe);
  // The scale depends on the height of the plot: changed after the layout, not inside it.
  connect(Chart1, &QChart::plotAreaChanged, this, &PageCourbe::EchelleGauche, Qt::QueuedConnection);

  m_vue = new VueCourbe(Chart1, this);
  m_vue->setRenderHint(QPainter::Antialiasing);
  m_vue->setObjectName(QStringLiteral("Chart1"));

  // ChartListBox: shows or hides each series. It lies in the chart's top margin,
  // above the title, where it hides neither the title, the axes nor the lines.
  auto* listeSeries = new QFrame(m_vue);
  listeSeries->setObjectName(QStringLiteral("ChartListBox"));
  listeSeries->setFrameShape(QFrame::StyledPanel);
  listeSeries->setAutoFillBackground(true);
  auto* ligne = new QHBoxLayout(listeSeries);
  ligne->setContentsMargins(6, 1, 6, 1);
  ligne->setSpacing(10);
  for (Moment moment : {Moment::Mat, Moment::Apm}) {
    QLineSeries* serie = moment == Moment::Mat ? Series1 : Series2;
    auto* case_ = new QCheckBox(serie->name(), listeSeries);
    case_->setIcon(IconeSerie(serie->pen().color()));
    case_->setChecked(true);
    // The lines are looked up at each click, so those created after this connection are switched
    // too. `moment` is captured by value because the loop variable is gone by then.
    connect(case_, &QCheckBox::toggled, this, [this, moment](bool visible) {
      for (QLineSeries* troncon : Troncons(moment)) troncon->setVisible(visible);
    });
    ligne->addWidget(case_);
  }
  // The box is in no layout, so it must be sized and placed by hand. Its height is needed just
  // below for the top margin of the chart.
  listeSeries->adjustSize();
  constexpr int kHautListe = 3;
  listeSeries->move(m_vue->frameWidth() + 8, m_vue->frameWidth() + kHautListe);
  // Room above the title for the series box, and under the plot for the turned labels.
  const int place = QFontMetrics(police).horizontalAdvance(QStringLiteral("30 septembre")) + 6;
  Chart1->setMargins(QMargins(10, kHautListe + listeSeries->height() + 2, 10, place));

  auto* boutons = new QHBoxLayout;
  for (const BoutonCourbe& b : kBoutonsCourbe) {
    auto* bouton = new QPushButton(QString::fromUtf8(b.libelle), this);
    bouton->setObjectName(QString::fromLatin1(b.nom));
    // A copy, so that the click handler keeps its own source after the loop ends.
    const SourceDefilement source = b.source;
    connect(bouton, &QPushButton::clicked, this, [this, source] { Clic(source); });
    boutons->addWidget(bouton);
    m_boutons[source] = bouton;
  }

  auto* page = new QVBoxLayout(this);
  page->setContentsMargins(6, 6, 6, 6);
  page->addWidget(m_vue, 1);
  page->addLayout(boutons);
  // These three read the buttons, the labels and the axes, so they can run only once all of them
  // exist.
  ActiveBoutons();
  AppliqueFenetre();
  EchelleGauche();

  // A new record starts again from the first window, an edited day keeps the window, and a change
  // of selection only marks the lines as stale until the page is next shown.
  connect(&m_etat, &EtatApplication::ReleveChange, this, &PageCourbe::PrendReleve);
  connect(&m_etat, &EtatApplication::JourModifie, this, &PageCourbe::SuitReleve);
  connect(&m_etat, &EtatApplication::SelectionChange, this, [this] { m_aJour = false; });
}

// Redraws at once only if the page is visible; otherwise showEvent does it. The window is left
// where it is.
void PageCourbe::SuitReleve() {
  m_aJour = false;
  if (isVisible()) {
    VideSeries();
    TraceCourbe();
  }
}

void PageCourbe::showEvent(QShowEvent* evenement) {
  QWidget::showEvent(evenement);
  if (m_aJour) return;
  VideSeries();
  TraceCourbe();
}

void PageCourbe::DefinitTitre(const QString& titre) { Chart1->setTitle(titre); }

void PageCourbe::PrendReleve() {
  DefinitTitre(TitreCourbe(m_etat.Releve()));
  // Reset before the series are emptied: VideSeries already places the labels from the position
  // held here.
  m_navigation.Reinitialise();
  VideSeries();
  TraceCourbe();
  AppliqueFenetre();
  ActiveBoutons();
}

void PageCourbe::VideSeries() {
  Series1->clear();
  Series2->clear();
  for (auto* suite : {&m_suiteMat, &m_suiteApm}) {
    for (QLineSeries* troncon : *suite) {
      // Removing a series gives it back to the caller, so it must be deleted as well. Series1 and
      // Series2 are only emptied and stay in the chart.
      Chart1->removeSeries(troncon);
      delete troncon;
    }
    suite->clear();
  }
  // The points go before the scale is recomputed, since EchelleGauche reads them. With none left
  // it falls back on its default range.
  m_points1.clear();
  m_points2.clear();
  EtiquettesAxe();
  EchelleGauche();
}

void PageCourbe::TraceCourbe() {
  m_points1 = SerieTemperatures(m_etat.Releve(), m_etat.JoursParMois(), Moment::Mat);
  m_points2 = SerieTemperatures(m_etat.Releve(), m_etat.JoursParMois(), Moment::Apm);
  // Set here, so every path that redraws also clears the stale mark.
  m_aJour = true;
  PlaceTroncons(Series1, m_suiteMat, m_points1);
  PlaceTroncons(Series2, m_suiteApm, m_points2);
  EtiquettesAxe();
  EchelleGauche();
}

// Each run of days with a value is a line of its own; the first is the
// series itself, the others copy its pen and visibility. A line needs two
// points: a run of one is drawn as a mark.
void PageCourbe::PlaceTroncons(QLineSeries* serie, std::vector<QLineSeries*>& suite,
                               const std::vector<PointCourbe>& points) {
  // The `::` is needed: the member of the same name would otherwise hide the free function.
  const std::vector<std::vector<PointCourbe>> troncons = ::Troncons(points);
  // The first run uses `serie` itself, so four runs need three extra lines. Those of an earlier
  // drawing are kept and reused.
  while (suite.size() + 1 < troncons.size()) {
    auto* troncon = new QLineSeries;
    troncon->setName(serie->name());
    troncon->setPen(serie->pen());
    troncon->setMarkerSize(serie->markerSize());
    Chart1->addSeries(troncon);
    troncon->attachAxis(m_axeGauche);
    troncon->attachAxis(m_axeBas);
    troncon->setVisible(serie->isVisible());
    // The extra lines repeat a name already in the legend, so their markers are hidden.
    for (QLegendMarker* marque : Chart1->legend()->markers(troncon)) marque->setVisible(false);
    suite.push_back(troncon);
  }
  // The floor of 1 stands for `serie`, which always remains. Without it, a year with no value
  // would compare with 0 and the loop would go on with an empty `suite`.
  while (suite.size() + 1 > std::max<size_t>(troncons.size(), 1)) {
    Chart1->removeSeries(suite.back());
    delete suite.back();
    suite.pop_back();
  }
  // Runs at least once: with no run at all, `serie` receives an empty list and loses its old
  // points.
  for (size_t i = 0; i < std::max<size_t>(troncons.size(), 1); ++i) {
    QLineSeries* cible = i == 0 ? serie : suite[i - 1];
    const std::vector<PointCourbe> vide;
    const std::vector<PointCourbe>& troncon = i < troncons.size() ? troncons[i] : vide;
    cible->replace(Points(troncon));
    cible->setPointsVisible(troncon.size() == 1);
  }
}

// The main line first, then its extra ones, so that a series is shown or hidden as a whole.
std::vector<QLineSeries*> PageCourbe::Troncons(Moment moment) const {
  std::vector<QLineSeries*> troncons{moment == Moment::Mat ? Series1 : Series2};
  const auto& suite = moment == Moment::Mat ? m_suiteMat : m_suiteApm;
  troncons.insert(troncons.end(), suite.begin(), suite.end());
  return troncons;
}

int PageCourbe::NombrePoints() const { return FinDonnees(m_points1, m_points2); }

// The index counts from 0 and also decides which month is printed. The visible window does not
// move here.
void PageCourbe::SetIndexMoisCourbe(int index) {
  m_navigation.IndexMoisCourbe = index;
  ActiveBoutons();
}

// The bottom axis reads the date of each day of the visible window, turned a
// quarter turn. They are items of the chart, so they are printed with it; only
// the visible ones exist, so scrolling stays fast.
void PageCourbe::EtiquettesAxe() {
  const QRectF zone = Chart1->plotArea();
  // The first whole day in the window: a start of 9.5 gives day 10.
  const int premier = static_cast<int>(std::ceil(m_navigation.Debut));
  // Year 0 is taken as no record: every label is then hidden.
  const bool releve = m_etat.Releve().Annee != 0;
  for (int i = 0; i < PointsParPage; ++i) {
    QGraphicsSimpleTextItem* etiquette = m_etiquettes[i];
    const int position = premier + i;
    const QString date = releve ? EtiquetteJour(position, m_etat.JoursParMois()) : QString();
    // Hidden also when the position has no date or the plot has no size yet.
    etiquette->setVisible(!date.isEmpty() && zone.isValid());
    if (!etiquette->isVisible()) continue;
    etiquette->setText(date);
    // Uses the present range of the axis, so the range must be set before the labels are placed,
    // as AppliqueFenetre does.
    const qreal x = Chart1->mapToPosition(QPointF(position, 0), Series1).x();
    const QRectF boite = etiquette->boundingRect();
    // After the turn the text rises from its position, so it is lowered by its width: with the
    // plot ending at 300 and a text 50 wide, the position is 354 and the text covers 304 to 354.
    // Half its height to the left centres it on the day.
    etiquette->setPos(x - boite.height() / 2, zone.bottom() + 4 + boite.width());
  }
}

// The left axis spans every present temperature of the year, so that it does not
// jump while scrolling. One degree per step, and a label on every step unless the
// labels would overlap: then every 2, 5 or 10 degrees, the degrees between kept
// as minor grid lines.
void PageCourbe::EchelleGauche() {
  double mini = 0, maxi = 10;
  bool premier = true;
  for (const auto* points : {&m_points1, &m_points2}) {
    for (const PointCourbe& p : *points) {
      // The first value replaces the defaults instead of being compared with them; otherwise a
      // year between 15 and 20 degrees would still include 0 and 10.
      mini = premier ? p.valeur : std::min(mini, p.valeur);
      maxi = premier ? p.valeur : std::max(maxi, p.valeur);
      premier = false;
    }
  }
  // Whole degrees with one to spare at each end, which also keeps the range from being zero when
  // all values are equal.
  mini = std::floor(mini) - 1;
  maxi = std::ceil(maxi) + 1;
  // Counts 24 pixels for each label: a plot 360 high has room for 15. A height of zero keeps the
  // step at 1.
  const double libelles = Chart1->plotArea().height() / 24.0;
  int pas = 1;
  for (int p : {2, 5, 10})
    if (libelles > 0 && (maxi - mini) / pas > libelles) pas = p;
  // The ends are widened to multiples of the step. With 15 labels and temperatures from -5 to 30,
  // the range is -6 to 31; 37 and then 18.5 steps are too many, so the step is 5, the range
  // becomes -10 to 35 and there are 10 ticks.
  mini = std::floor(mini / pas) * pas;
  maxi = std::ceil(maxi / pas) * pas;
  const int graduations = static_cast<int>((maxi - mini) / pas) + 1;
  // Leaving when nothing changes matters: a new range may resize the plot, whose signal calls this
  // method again. The second call stops here once the scale is stable.
  if (m_axeGauche->min() == mini && m_axeGauche->max() == maxi &&
      m_axeGauche->tickCount() == graduations)
    return;
  m_axeGauche->setRange(mini, maxi);
  m_axeGauche->setTickCount(graduations);
  // A step of 5 leaves four minor lines between two labels.
  m_axeGauche->setMinorTickCount(pas - 1);
}

// Half a day is added on each side so that the first and last days do not lie on the edges. The
// labels follow, because they depend on this range.
void PageCourbe::AppliqueFenetre() {
  m_axeBas->setRange(m_navigation.Debut - 0.5, m_navigation.Debut + PointsParPage - 0.5);
  EtiquettesAxe();
}

// A button that turns itself off hands the focus to the nearest one still on
// in its row; otherwise Qt gives it to the chart, and pages that scroll jump
// back to the top, the buttons out of view.
void PageCourbe::ActiveBoutons() {
  // Looks for the focus before any button is disabled, while the button about to go off still has
  // it.
  QPushButton* focus = nullptr;
  for (auto& [source, bouton] : m_boutons)
    if (bouton->hasFocus() && !m_navigation.BoutonActif(source)) focus = bouton;
  if (focus) {
    // Rank in kBoutonsCourbe, the order in which the buttons were laid out, so that distance means
    // distance on screen.
    const auto rang = [](SourceDefilement s) {
      return int(std::find_if(kBoutonsCourbe.begin(), kBoutonsCourbe.end(),
                              [s](const BoutonCourbe& b) { return b.source == s; }) -
                 kBoutonsCourbe.begin());
    };
    int depart = 0;
    for (auto& [source, bouton] : m_boutons)
      if (bouton == focus) depart = rang(source);
    QPushButton* voisin = nullptr;
    int distance = 0;
    for (auto& [source, bouton] : m_boutons) {
      if (!m_navigation.BoutonActif(source)) continue;
      const int d = std::abs(rang(source) - depart);
      // At equal distance the first one met is kept.
      if (!voisin || d < distance) voisin = bouton, distance = d;
    }
    if (voisin) voisin->setFocus(Qt::OtherFocusReason);
  }
  // Disabling comes last, after the focus has moved. If no button is active, the focus is left to
  // Qt.
  for (auto& [source, bouton] : m_boutons) bouton->setEnabled(m_navigation.BoutonActif(source));
}

void PageCourbe::Clic(SourceDefilement bouton) {
  AnimatedScroll(bouton, m_navigation.Clic(bouton));
}

// The position changes first; the window and the buttons then read it.
void PageCourbe::AnimatedScroll(SourceDefilement source, int decalage) {
  m_navigation.Defile(source, decalage, NombrePoints());
  AppliqueFenetre();
  ActiveBoutons();
}

// Called after each drawing, to bring the window to the current month. Moving the window causes
// another drawing and so another call: the early return, when there is nothing to move, ends the
// cycle.
void PageCourbe::Chart1AfterDraw() {
  const int mois = m_etat.MoisCourant();
  int premierJour = 0;
  // Days before the current month, which is the position of its first day counted from 0: 31 + 28
  // = 59 for March in a common year.
  for (int m = 1; m < mois; ++m) premierJour += m_etat.JoursParMois()[m];
  if (!m_navigation.PositionneSurMois(mois - 1, NombrePoints(), premierJour)) return;
  AppliqueFenetre();
  ActiveBoutons();
}

// From an index starting at 0 to a month from 1 to 12. An index of -1 prints January and one of 12
// prints December.
int PageCourbe::MoisImprime() const { return std::clamp(m_navigation.IndexMoisCourbe + 1, 1, 12); }

void PageCourbe::DessineCourbe(QPainter& peintre, const QRectF& cible) {
  DessineLignes(peintre, cible, CourbeMois(m_etat.Releve(), m_etat.JoursParMois(), MoisImprime()));
}

void PageCourbe::ImprimePage(QPagedPaintDevice* appareil) {
  // Only a QPrinter has this setting, so any other device skips it. It is made before Pages is
  // built on the device.
  if (auto* imprimante = dynamic_cast<QPrinter*>(appareil)) imprimante->setFullPage(true);
  Pages pages(*appareil);
  ImprimeCourbeMois(pages, m_etat.Releve(), m_etat.JoursParMois(), {MoisImprime()});
}

void PageCourbe::Imprime() {
  // The preview receives a function rather than a finished page, so the month is read again
  // whenever that function runs.
  ApercuImpression(this, TitreCourbeMois(m_etat.Releve(), MoisImprime()),
                   [this](QPrinter* p) { ImprimePage(p); });
}

void PageCourbe::ExportePdf(Questions& questions) {
  // The file name joins place, year and month, as in "Rennes 2026 températures janvier.pdf". The
  // export draws through ImprimePage like the preview, so both show the same chart.
  const TReleve& r = m_etat.Releve();
  ::ExportePdf(this, questions,
               DossierExistantOuMaison(m_etat.Settings().RepertoireEnregistrement()),
               QStringLiteral("%1 %2 températures %3.pdf")
                   .arg(r.Lieu.trimmed())
                   .arg(r.Annee)
                   .arg(NomMois(MoisImprime())),
               TitreCourbeMois(r, MoisImprime()),
               [this](QPagedPaintDevice& appareil) { ImprimePage(&appareil); });
}
