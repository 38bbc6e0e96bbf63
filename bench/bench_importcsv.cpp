// Import of a full year from CSV, next to the load of the same year from its record file.
#include <benchmark/benchmark.h>

#include <QDate>
#include <QFile>
#include <QTemporaryDir>

#include "bench/Exemple.h"
#include "csv/EcritureCsv.h"
#include "csv/ImportAnnees.h"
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
    const PlanImport plan = PrepareImportFichier(releve, chemin);
    benchmark::DoNotOptimize(AppliqueImport(releve, plan, ModeImport::RemplirVides));
  }
}

// A 100 MB file of daily lines over many years, as a national archive gives a
// whole region: read as a stream, one year kept, the other lines refused and
// counted. Memory stays that of one year and a thousand messages.
void ImportCsv100Mo(benchmark::State& etat) {
  QTemporaryDir dossier;
  const QString chemin = dossier.filePath(QStringLiteral("archive.csv"));
  QFile f(chemin);
  if (!f.open(QIODevice::WriteOnly)) etat.SkipWithError("écriture");
  f.write("Date;Temps matin;Température mini;Température maxi;Précipitations;Commentaire\r\n");
  QByteArray bloc;
  qint64 taille = 0;
  for (QDate date(1, 1, 1); taille < 100'000'000; date = date.addDays(1)) {
    bloc += date.toString(Qt::ISODate).toLatin1() + ";Soleil;-3,2;12,5;0,4;Beau temps sec\r\n";
    if (bloc.size() > 1 << 20) {
      taille += f.write(bloc);
      bloc.clear();
    }
  }
  f.write(bloc);
  f.close();
  TReleve vide = Exemple();
  EffaceReleve(vide);
  for (auto _ : etat) {
    const PlanImport plan = PrepareImportFichier(vide, chemin);
    if (plan.aRemplir.size() != 365) etat.SkipWithError("année non lue");
    benchmark::DoNotOptimize(plan.refusNonListes);
  }
  etat.SetBytesProcessed(int64_t(etat.iterations()) * (taille + bloc.size()));
}

// Thirty years of one station in one file, as importe-annees takes them: the
// file read once, thirty records prepared and written; next to loading the
// thirty records it makes.
QString TrenteAns(QTemporaryDir& dossier) {
  const QString chemin = dossier.filePath(QStringLiteral("station.csv"));
  QFile f(chemin);
  if (!f.open(QIODevice::WriteOnly)) return {};
  QByteArray contenu = "date,precipitation,temp_max,temp_min,wind,weather\n";
  for (QDate date(1996, 1, 1); date.year() < 2026; date = date.addDays(1))
    contenu += date.toString(Qt::ISODate).toLatin1() + ",0.3,12.8,5.0,4.7,rain\n";
  f.write(contenu);
  return chemin;
}

void ImporteTrenteAnnees(benchmark::State& etat) {
  QTemporaryDir dossier;
  const QString chemin = TrenteAns(dossier);
  OrigineAnnees origine;
  origine.lieu = QStringLiteral("Station");
  for (auto _ : etat) {
    const LectureJours lecture = LitJoursFichierCsv(chemin, {});
    for (const AnneeImportee& a :
         PrepareAnnees(lecture, dossier.path(), origine, ModeImport::RemplirVides, nullptr))
      EnregistreReleve(a.chemin, a.releve, nullptr);
  }
}

void ChargementTrenteReleves(benchmark::State& etat) {
  QTemporaryDir dossier;
  const LectureJours lecture = LitJoursFichierCsv(TrenteAns(dossier), {});
  QStringList chemins;
  for (const auto& [annee, jours] : lecture.parAnnee) {
    TReleve releve;
    releve.Lieu = QStringLiteral("Station");
    releve.Annee = annee;
    AppliqueImport(releve, PlanPourReleve(releve, lecture), ModeImport::RemplirVides);
    chemins.append(dossier.filePath(QStringLiteral("Station-%1.met").arg(annee)));
    EnregistreReleve(chemins.last(), releve, nullptr);
  }
  TReleve releve;
  for (auto _ : etat)
    for (const QString& c : chemins) benchmark::DoNotOptimize(ChargeReleve(c, releve, nullptr));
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
BENCHMARK(ImportCsv100Mo)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(ImporteTrenteAnnees)->Unit(benchmark::kMillisecond);
BENCHMARK(ChargementTrenteReleves)->Unit(benchmark::kMillisecond);
BENCHMARK(ChargementMetAnnee)->Unit(benchmark::kMillisecond);
BENCHMARK(ExportCsvAnnee)->Unit(benchmark::kMillisecond);
