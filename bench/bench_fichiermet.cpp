// Load and save of a full year, next to reading and writing the same bytes.
#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>

#include "records/FichierMet.h"

namespace {

const QString kExemple = QStringLiteral(SAMPLES_DIR "/Rennes-2026.met");

void ChargementReleve(benchmark::State& etat) {
  // One record serves for the whole run, so each load after the first goes into a record that is
  // already filled.
  TReleve releve;
  for (auto _ : etat) benchmark::DoNotOptimize(ChargeReleve(kExemple, releve, nullptr));
}

void LectureOctets(benchmark::State& etat) {
  for (auto _ : etat) {
    // The file is opened anew in each pass and closed by its destructor, so the opening and
    // closing are part of the measure.
    QFile f(kExemple);
    f.open(QIODevice::ReadOnly);
    benchmark::DoNotOptimize(f.readAll());
  }
}

void EnregistrementReleve(benchmark::State& etat) {
  TReleve releve;
  ChargeReleve(kExemple, releve, nullptr);
  QTemporaryDir dossier;
  const QString cible = dossier.filePath(QStringLiteral("copie.met"));
  for (auto _ : etat) benchmark::DoNotOptimize(EnregistreReleve(cible, releve, nullptr));
}

void EcritureOctets(benchmark::State& etat) {
  QFile source(kExemple);
  source.open(QIODevice::ReadOnly);
  const QByteArray octets = source.readAll();
  QTemporaryDir dossier;
  const QString cible = dossier.filePath(QStringLiteral("copie.met"));
  for (auto _ : etat) {
    // WriteOnly truncates the copy, so each pass writes the full length again. The destructor at
    // the end of the pass flushes what QFile still buffers, which keeps that cost inside the
    // timing.
    QFile f(cible);
    f.open(QIODevice::WriteOnly);
    benchmark::DoNotOptimize(f.write(octets));
  }
}

}  // namespace

BENCHMARK(ChargementReleve);
BENCHMARK(LectureOctets);
BENCHMARK(EnregistrementReleve);
BENCHMARK(EcritureOctets);
