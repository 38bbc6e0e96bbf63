// Import of a full year from CSV, next to the load of the same year from its record file.
#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>

#include "bench/Exemple.h"
#include "csv/EcritureCsv.h"
#include "csv/ImportCsv.h"
#include "csv/LectureCsv.h"

namespace {

// File read, every line checked, the plan made and applied to an empty record.
void ImportCsvAnnee(benchmark::State& etat) {
  QTemporaryDir dossier;
  const QString chemin = dossier.filePath(QStringLiteral("annee.csv"));
  QFile f(chemin);
  if (!f.open(QIODevice::WriteOnly) || f.write(ContenuCsv(Exemple(), 0)) < 0) etat.SkipWithError("écriture");
  f.close();
  TReleve vide = Exemple();
  EffaceReleve(vide);
  for (auto _ : etat) {
    TReleve releve = vide;
    QByteArray contenu;
    LitFichierCsv(chemin, &contenu, nullptr);
    const PlanImport plan = PrepareImport(releve, contenu);
    benchmark::DoNotOptimize(AppliqueImport(releve, plan, ModeImport::RemplirVides));
  }
}

void ChargementMetAnnee(benchmark::State& etat) {
  TReleve releve;
  for (auto _ : etat)
    benchmark::DoNotOptimize(
        ChargeReleve(QStringLiteral(SAMPLES_DIR "/Rennes-2026.met"), releve, nullptr));
}

void ExportCsvAnnee(benchmark::State& etat) {
  for (auto _ : etat) benchmark::DoNotOptimize(ContenuCsv(Exemple(), 0));
}

}  // namespace

BENCHMARK(ImportCsvAnnee)->Unit(benchmark::kMillisecond);
BENCHMARK(ChargementMetAnnee)->Unit(benchmark::kMillisecond);
BENCHMARK(ExportCsvAnnee)->Unit(benchmark::kMillisecond);
