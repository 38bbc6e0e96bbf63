// The six statistic groups over the whole year and over one month, next to a
// loop that only converts the 744 temperature readings of the year's 372 day
// slots, so the cost of the statistics shows as a ratio of plain reading.
#include <benchmark/benchmark.h>

#include "bench/Exemple.h"
#include "bilan/Stats.h"
#include "records/FichierMet.h"

namespace {

void LectureSeule(benchmark::State& state) {
  const TReleve& r = Exemple();
  for (auto _ : state) {
    float somme = 0;
    for (const auto& mois : r.Jours)
      for (const TJour& j : mois) {
        somme += ConvertitTemperature(j.TprMat);
        somme += ConvertitTemperature(j.TprApm);
      }
    benchmark::DoNotOptimize(somme);
  }
}

void SixGroupes(benchmark::State& state, const TPeriodeStats& periode) {
  const TReleve& r = Exemple();
  for (auto _ : state) benchmark::DoNotOptimize(CalculeStats(r, periode, kFrancais));
}

void Annee(benchmark::State& state) { SixGroupes(state, TPeriodeStats::Dates(1, 1, 31, 12)); }
void Mois(benchmark::State& state) { SixGroupes(state, TPeriodeStats::MoisEntier(3)); }

void FormatGeneralCinqChiffres(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(FormatGeneral(1013.25f, 5, kFrancais));
}

}  // namespace

BENCHMARK(LectureSeule);
BENCHMARK(Annee);
BENCHMARK(Mois);
BENCHMARK(FormatGeneralCinqChiffres);
