// Thirty yearly records of one place compared, next to loading the same thirty
// files alone.
#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include "bench/Exemple.h"
#include "bilan/Bilan.h"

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

void BilanUneAnnee(benchmark::State& etat) {
  QLocale::setDefault(kFrancais);
  for (auto _ : etat) benchmark::DoNotOptimize(CalculeBilan(Exemple()));
}

}  // namespace

BENCHMARK(ChargementTrenteAnnees)->Unit(benchmark::kMillisecond);
BENCHMARK(ComparaisonTrenteAnnees)->Unit(benchmark::kMillisecond);
BENCHMARK(BilanUneAnnee)->Unit(benchmark::kMicrosecond);
