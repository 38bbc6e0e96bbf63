// Thirty yearly records of one place compared (with missing days, degree-days,
// dry months, normals and departures), the station folder read as the Bilan tab
// reads it and one day across the thirty years, next to loading the same thirty
// files alone.
#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include "bench/Exemple.h"
#include "bilan/AnneesDossier.h"
#include "bilan/Bilan.h"
#include "bilan/JourAnnees.h"
#include "bilan/RoseVents.h"

namespace {

constexpr int kAnnees = 30;

// The sample year written thirty times, as the years 1997 to 2026.
struct Trentaine {
  QTemporaryDir dossier;
  QStringList chemins;
  Trentaine() {
    QLocale::setDefault(kFrancais);
    for (int i = 0; i < kAnnees; ++i) {
      TReleve r = Exemple();
      r.Annee = 2026 - i;
      chemins << dossier.filePath(QStringLiteral("Rennes-%1.met").arg(r.Annee));
      EnregistreReleve(chemins.last(), r, nullptr);
    }
  }
};

const Trentaine& Fichiers() {
  static const Trentaine trentaine;
  return trentaine;
}

void ChargementTrenteAnnees(benchmark::State& etat) {
  const QStringList& chemins = Fichiers().chemins;
  for (auto _ : etat) {
    for (const QString& chemin : chemins) {
      TReleve r;
      benchmark::DoNotOptimize(ChargeReleve(chemin, r, nullptr));
    }
  }
}

void ComparaisonTrenteAnnees(benchmark::State& etat) {
  const QStringList& chemins = Fichiers().chemins;
  for (auto _ : etat) benchmark::DoNotOptimize(CompareFichiers(chemins, chemins));
}

// The other twenty-nine years of the folder, read and summed up.
void DossierTrenteAnnees(benchmark::State& etat) {
  const Trentaine& t = Fichiers();
  for (auto _ : etat)
    benchmark::DoNotOptimize(
        LitAutresAnnees(t.dossier.path(), t.chemins.first(), QStringLiteral("Rennes"), 2026));
}

void JourTrenteAnnees(benchmark::State& etat) {
  std::vector<TReleve> releves;
  for (const QString& chemin : Fichiers().chemins) {
    releves.emplace_back();
    ChargeReleve(chemin, releves.back(), nullptr);
  }
  std::vector<const TReleve*> tous;
  for (const TReleve& r : releves) tous.push_back(&r);
  for (auto _ : etat) benchmark::DoNotOptimize(CalculeJourAnnees(tous, 7, 14));
}

void RoseUneAnnee(benchmark::State& etat) {
  const TReleve r = Exemple();
  for (auto _ : etat) benchmark::DoNotOptimize(CalculeRose(r, 0));
}

void BilanUneAnnee(benchmark::State& etat) {
  QLocale::setDefault(kFrancais);
  for (auto _ : etat) benchmark::DoNotOptimize(CalculeBilan(Exemple()));
}

}  // namespace

BENCHMARK(ChargementTrenteAnnees)->Unit(benchmark::kMillisecond);
BENCHMARK(ComparaisonTrenteAnnees)->Unit(benchmark::kMillisecond);
BENCHMARK(DossierTrenteAnnees)->Unit(benchmark::kMillisecond);
BENCHMARK(JourTrenteAnnees)->Unit(benchmark::kMicrosecond);
BENCHMARK(BilanUneAnnee)->Unit(benchmark::kMicrosecond);
BENCHMARK(RoseUneAnnee)->Unit(benchmark::kMicrosecond);
