// Showing records on screen: a month in the table tab, a day in the daily-entry
// tab and ">>> Décembre" on the chart, each up to its painted pixels (the event loop
// runs once after each change), next to plain Qt widgets showing the same things
// (a bare QTableWidget; bare line edits, check boxes and picture labels; a bare
// QChartView whose axis is moved once).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QChartView>
#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QLocale>
#include <QPushButton>
#include <QTableWidget>
#include <QValueAxis>
#include <memory>

#include "document/EtatApplication.h"
#include "entry/fenetres/PageEdition.h"
#include "fenetres/Boites.h"
#include "fenetres/ImagesTemps.h"
#include "records/FichierMet.h"
#include "views/ContenuGrille.h"
#include "views/CourbeTemperatures.h"
#include "views/fenetres/PageCourbe.h"
#include "views/fenetres/PageTableau.h"

namespace {

EtatApplication& Etat() {
  static EtatApplication* etat = [] {
    auto* e = new EtatApplication;
    TReleve releve;
    ChargeReleve(QStringLiteral(SAMPLES_DIR "/Rennes-2026.met"), releve, nullptr);
    e->RemplaceReleve(releve);
    e->DefinitLabelAn(QString::number(releve.Annee));
    return e;
  }();
  return *etat;
}

// Nothing is asked while the pages are drawn.
Questions& Demandes() {
  static Boites boites;
  return boites;
}

// What the event loop does next: layouts, then the paint of what changed.
void Affiche() { QCoreApplication::processEvents(); }

void GrilleMois(benchmark::State& etat) {
  PageTableau page(Etat(), Demandes());
  page.resize(790, 470);
  page.show();
  int mois = 0;
  for (auto _ : etat) {
    page.RemplitGrille(mois % 12 + 1);
    Affiche();
    ++mois;
  }
}

// The same texts in a bare table of the same size, no pictures, no colours.
void GrilleNue(benchmark::State& etat) {
  std::vector<std::vector<ColonneGrille>> moisTextes;
  for (int mois = 1; mois <= 12; ++mois)
    moisTextes.push_back(ContenuGrille(Etat().Releve(), mois, Etat().JoursParMois()));
  QTableWidget table(Grille::NbLignes, 31);
  table.resize(790, 470);
  table.show();
  int mois = 0;
  for (auto _ : etat) {
    const std::vector<ColonneGrille>& colonnes = moisTextes[static_cast<size_t>(mois % 12)];
    for (int c = 0; c < static_cast<int>(colonnes.size()) && c < 31; ++c)
      for (int ligne = 0; ligne < Grille::NbLignes; ++ligne) {
        QTableWidgetItem* item = table.item(ligne, c);
        if (!item) {
          item = new QTableWidgetItem;
          table.setItem(ligne, c, item);
        }
        item->setText(colonnes[static_cast<size_t>(c)][static_cast<size_t>(ligne)].texte);
      }
    Affiche();
    ++mois;
  }
}

void JourEdition(benchmark::State& etat) {
  PageEdition page(Etat(), Demandes());
  page.resize(790, 470);
  page.show();
  int jour = 0;
  for (auto _ : etat) {
    Etat().SelectionneJour(jour % 12 + 1, jour % 28 + 1);
    page.AfficheJour();
    Affiche();
    jour += 5;
  }
}

// The day's texts, two wind ticks and two pictograms in plain widgets.
void JourNu(benchmark::State& etat) {
  QWidget forme;
  auto* grille = new QGridLayout(&forme);
  std::vector<QLineEdit*> textes;
  for (int i = 0; i < 7; ++i) grille->addWidget(textes.emplace_back(new QLineEdit), i, 0);
  std::vector<QCheckBox*> cases;
  for (int i = 0; i < 4; ++i)
    grille->addWidget(cases.emplace_back(new QCheckBox(QStringLiteral("Vent"))), i, 1);
  QLabel* images[2] = {new QLabel, new QLabel};
  grille->addWidget(images[0], 0, 2);
  grille->addWidget(images[1], 1, 2);
  forme.resize(790, 470);
  forme.show();
  int jour = 0;
  for (auto _ : etat) {
    const TJour& j = Etat().Releve().Jour(jour % 12 + 1, jour % 28 + 1);
    const QString valeurs[] = {j.TprMat,         j.TprApm,    j.PressMat,   j.PressApm,
                               j.Precipitations, j.HautNeige, j.Commentaire};
    for (int i = 0; i < 7; ++i) textes[static_cast<size_t>(i)]->setText(valeurs[i]);
    for (int i = 0; i < 4; ++i) cases[static_cast<size_t>(i)]->setChecked((jour + i) % 2 == 0);
    images[0]->setPixmap(ImageTemps(j.TempsMat, QSize(40, 40)));
    images[1]->setPixmap(ImageTemps(j.TempsApm, QSize(40, 40)));
    Affiche();
    jour += 5;
  }
}

// ">>> Décembre" clicked with the chart on January, up to the chart drawn; the way
// back to January is not counted.
void DecembreDepuisJanvier(benchmark::State& etat) {
  Etat().SelectionneMois(1);
  PageCourbe page(Etat());
  page.TraceCourbe();
  page.resize(790, 470);
  page.show();
  Affiche();
  auto* janvier = page.findChild<QPushButton*>(QStringLiteral("PremJour"));
  auto* decembre = page.findChild<QPushButton*>(QStringLiteral("DernJour"));
  for (auto _ : etat) {
    etat.PauseTiming();
    if (janvier->isEnabled()) janvier->click();
    Affiche();
    etat.ResumeTiming();
    decembre->click();
    Affiche();
  }
}

// The same two series in a bare chart of the same size, its axis moved from the
// first 31 points to the last 31 at once.
void DefilementNu(benchmark::State& etat) {
  QChart* graphe = new QChart;
  QValueAxis* axe = new QValueAxis;
  graphe->addAxis(axe, Qt::AlignBottom);
  int points = 0;
  for (Moment moment : {Moment::Mat, Moment::Apm}) {
    auto* serie = new QLineSeries;
    const std::vector<PointCourbe> valeurs =
        SerieTemperatures(Etat().Releve(), Etat().JoursParMois(), moment);
    for (size_t i = 0; i < valeurs.size(); ++i) serie->append(double(i), valeurs[i].valeur);
    points = std::max(points, static_cast<int>(valeurs.size()));
    graphe->addSeries(serie);
    serie->attachAxis(axe);
  }
  QChartView vue(graphe);
  vue.resize(790, 440);
  vue.show();
  Affiche();
  for (auto _ : etat) {
    etat.PauseTiming();
    axe->setRange(-0.5, PointsParPage - 0.5);
    Affiche();
    etat.ResumeTiming();
    axe->setRange(points - PointsParPage - 0.5, points - 0.5);
    Affiche();
  }
}

}  // namespace

BENCHMARK(GrilleMois)->Unit(benchmark::kMicrosecond);
BENCHMARK(GrilleNue)->Unit(benchmark::kMicrosecond);
BENCHMARK(JourEdition)->Unit(benchmark::kMicrosecond);
BENCHMARK(JourNu)->Unit(benchmark::kMicrosecond);
BENCHMARK(DecembreDepuisJanvier)->Unit(benchmark::kMicrosecond);
BENCHMARK(DefilementNu)->Unit(benchmark::kMicrosecond);

int main(int argc, char* argv[]) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  QLocale::setDefault(QLocale(QLocale::French, QLocale::France));  // the sample's decimal commas
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  return 0;
}
