// What one day change and one opening of the moon-cycle window cost: the sun text,
// the moon picture's quantities and the texts of a whole lunation.
#include <benchmark/benchmark.h>

#include "astro/SoleilLune.h"

namespace {

const QDate kJour(2003, 6, 21);
const QDateTime kMinuit(kJour, QTime(0, 0), Qt::UTC);

void TexteSoleilDuJour(benchmark::State& etat) {
  for (auto _ : etat) benchmark::DoNotOptimize(TexteSoleil(kJour, Lieu{48, -2}));
}

void AspectDeLaLune(benchmark::State& etat) {
  for (auto _ : etat) {
    benchmark::DoNotOptimize(FractionEclairee(kMinuit));
    benchmark::DoNotOptimize(ElongationLune(kMinuit));
  }
}

void UnePhase(benchmark::State& etat) {
  for (auto _ : etat) benchmark::DoNotOptimize(ProchainePhase(kMinuit, PhaseLune::PleineLune));
}

void FenetreDuCycle(benchmark::State& etat) {
  for (auto _ : etat) benchmark::DoNotOptimize(CalculeCycleLunaire(kJour));
}

}  // namespace

BENCHMARK(TexteSoleilDuJour);
BENCHMARK(AspectDeLaLune);
BENCHMARK(UnePhase);
BENCHMARK(FenetreDuCycle);
