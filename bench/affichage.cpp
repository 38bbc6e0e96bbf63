// Showing records on screen: a month in the table tab and a day in the daily-entry
// tab, each up to its painted pixels (the event loop runs once after each change), next to plain Qt widgets showing the same
// texts (a bare QTableWidget; bare line edits, check boxes and picture labels).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QTableWidget>
#include <memory>

#include "entry/ImagesTemps.h"
#include "entry/PageEdition.h"
#include "records/FichierMet.h"
#include "shell/EtatApplication.h"
#include "views/ContenuGrille.h"
#include "views/PageTableau.h"

namespace {

EtatApplication& Etat() {
  static EtatApplication* etat = [] {
    auto* e = new EtatApplication;
    ChargeReleve(QStringLiteral(SAMPLES_DIR "/Rennes-2026.met"), e->Releve, nullptr);
    e->LabelAn = QString::number(e->Releve.Annee);
    e->RebatJoursParMois();
    return e;
  }();
  return *etat;
}

// What the event loop does next: layouts, then the paint of what changed.
void Affiche() { QCoreApplication::processEvents(); }

void GrilleMois(benchmark::State& etat) {
  PageTableau page(Etat());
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
    moisTextes.push_back(ContenuGrille(Etat().Releve, mois, Etat().JoursParMois));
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
  PageEdition page(Etat());
  page.resize(790, 470);
  page.show();
  int jour = 0;
  for (auto _ : etat) {
    Etat().MoisCourant = jour % 12 + 1;
    Etat().JourCourant = jour % 28 + 1;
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
  for (int i = 0; i < 4; ++i) grille->addWidget(cases.emplace_back(new QCheckBox(QStringLiteral("Vent"))), i, 1);
  QLabel* images[2] = {new QLabel, new QLabel};
  grille->addWidget(images[0], 0, 2);
  grille->addWidget(images[1], 1, 2);
  forme.resize(790, 470);
  forme.show();
  int jour = 0;
  for (auto _ : etat) {
    const TJour& j = Etat().Releve.Jour(jour % 12 + 1, jour % 28 + 1);
    const QString valeurs[] = {j.TprMat, j.TprApm, j.PressMat, j.PressApm, j.Precipitations, j.HautNeige, j.Commentaire};
    for (int i = 0; i < 7; ++i) textes[static_cast<size_t>(i)]->setText(valeurs[i]);
    for (int i = 0; i < 4; ++i) cases[static_cast<size_t>(i)]->setChecked((jour + i) % 2 == 0);
    images[0]->setPixmap(ImageTemps(j.TempsMat, QSize(40, 40)));
    images[1]->setPixmap(ImageTemps(j.TempsApm, QSize(40, 40)));
    Affiche();
    jour += 5;
  }
}

}  // namespace

BENCHMARK(GrilleMois)->Unit(benchmark::kMicrosecond);
BENCHMARK(GrilleNue)->Unit(benchmark::kMicrosecond);
BENCHMARK(JourEdition)->Unit(benchmark::kMicrosecond);
BENCHMARK(JourNu)->Unit(benchmark::kMicrosecond);

int main(int argc, char* argv[]) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  QLocale::setDefault(QLocale(QLocale::French, QLocale::France));  // the sample's decimal commas
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  return 0;
}
