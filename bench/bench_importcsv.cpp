// Import of a full year from CSV, next to the load of the same year from its record file.
#include <benchmark/benchmark.h>

#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <memory>

#include "bench/Exemple.h"
#include "csv/EcritureCsv.h"
#include "csv/ImportAnnees.h"
#include "csv/ImportCsv.h"
#include "csv/LectureCsv.h"
#include "records/FichierMet.h"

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

// A national service's daily file of a whole region, as it is downloaded: 30
// stations one after the other, 70 years each, the service's 58 columns with
// their quality codes, 128 MB. Made once per run.
constexpr int kStationsNationales = 30;
const char* const kStationMesuree = "75121021";

const QString& FichierNational() {
  static std::unique_ptr<QTemporaryDir> dossier;
  static QString chemin;
  if (!chemin.isEmpty()) return chemin;
  dossier = std::make_unique<QTemporaryDir>();
  chemin = dossier->filePath(QStringLiteral("Q_75_previous-1950-2023_RR-T-Vent.csv"));
  QFile f(chemin);
  if (!f.open(QIODevice::WriteOnly)) return chemin;
  f.write(
      "NUM_POSTE;NOM_USUEL;LAT;LON;ALTI;AAAAMMJJ;RR;QRR;TN;QTN;HTN;QHTN;TX;QTX;HTX;QHTX;TM;"
      "QTM;TNTXM;QTNTXM;TAMPLI;QTAMPLI;TNSOL;QTNSOL;TN50;QTN50;DG;QDG;FFM;QFFM;FF2M;QFF2M;"
      "FXY;QFXY;DXY;QDXY;HXY;QHXY;FXI;QFXI;DXI;QDXI;HXI;QHXI;FXI2;QFXI2;DXI2;QDXI2;HXI2;"
      "QHXI2;FXI3S;QFXI3S;DXI3S;QDXI3S;HXI3S;QHXI3S;DRR;QDRR\n");
  quint32 hasard = 12345;
  const auto tirage = [&hasard](int n) {
    hasard = hasard * 1664525u + 1013904223u;
    return int((hasard >> 8) % quint32(n));
  };
  const auto dixiemes = [](int d) {
    return (d < 0 ? QByteArray("-") : QByteArray()) + QByteArray::number(std::abs(d) / 10) + '.' +
           QByteArray::number(std::abs(d) % 10);
  };
  QByteArray bloc;
  for (int s = 0; s < kStationsNationales; ++s) {
    const QByteArray poste = QByteArray::number(75100000 + s * 1001);
    const QByteArray debut = poste + ";PARIS-ST " + QByteArray::number(s) + ";48." +
                             QByteArray::number(800000 + s * 1237) + ";2." +
                             QByteArray::number(300000 + s * 911) + ";" +
                             QByteArray::number(30 + s) + ";";
    for (QDate jour(1954, 1, 1); jour.year() < 2024; jour = jour.addDays(1)) {
      const int tn = tirage(250) - 100, tx = tn + tirage(150);
      const int rr = tirage(3) ? 0 : tirage(400);
      bloc += debut + jour.toString(QStringLiteral("yyyyMMdd")).toLatin1() + ';' + dixiemes(rr) +
              ";1;" + dixiemes(tn) + ";1;0540;9;" + dixiemes(tx) + ";1;1510;9;;;;;" +
              dixiemes(tx - tn) + ";1;;;;;0;1;" + dixiemes(tirage(80)) + ";1;" +
              dixiemes(tirage(60)) + ";1;" + dixiemes(tirage(200)) + ";1;" +
              QByteArray::number(tirage(36) * 10) + ";1;;;" + dixiemes(tirage(250)) + ";1;" +
              QByteArray::number(tirage(36) * 10) + ";1;;;;;;;;;" + dixiemes(tirage(300)) +
              ";1;;;;;" + QByteArray::number(tirage(600)) + ";1\n";
      if (bloc.size() > 1 << 20) {
        f.write(bloc);
        bloc.clear();
      }
    }
  }
  f.write(bloc);
  return chemin;
}

OptionsImport OptionsStationMesuree() {
  OptionsImport options;
  options.station = QString::fromLatin1(kStationMesuree);
  return options;
}

// The station's 70 years read from the 128 MB file, as importe-annees reads
// them: the other stations' lines let go, the kept lines made into days.
void LectureNationale(benchmark::State& etat) {
  const QString& chemin = FichierNational();
  for (auto _ : etat) {
    const LectureJours lecture = LitJoursFichierCsv(chemin, OptionsStationMesuree());
    if (lecture.parAnnee.size() != 70) etat.SkipWithError(qPrintable(lecture.refusFichier));
  }
  etat.SetBytesProcessed(int64_t(etat.iterations()) * QFileInfo(chemin).size());
  etat.SetLabel(
      QStringLiteral("%1 Mo").arg(double(QFileInfo(chemin).size()) / 1e6, 0, 'f', 1).toStdString());
}

// Python's csv module reading the same file and converting the same fields
// (bench/lecture_csv_python.py): the time it gives for its reading, its
// interpreter's start left out.
void LectureNationalePython(benchmark::State& etat) {
  const QString& chemin = FichierNational();
  double processeur = 0;
  for (auto _ : etat) {
    QProcess python;
    python.start(QStringLiteral("python3"), {QStringLiteral(BENCH_DIR "/lecture_csv_python.py"),
                                             chemin, QString::fromLatin1(kStationMesuree)});
    if (!python.waitForFinished(-1) || python.exitCode() != 0) {
      etat.SkipWithError("python3");
      return;
    }
    const QList<QByteArray> sortie = python.readAllStandardOutput().simplified().split(' ');
    if (sortie.size() != 4 || sortie[2] != "70") etat.SkipWithError("python3 : années");
    etat.SetIterationTime(sortie.value(0).toDouble());
    processeur += sortie.value(3).toDouble();
  }
  // Python's own processor time, to set beside ours on a machine shared with others.
  etat.counters["cpu_python_ms"] =
      1000.0 * processeur / double(std::max<int64_t>(1, etat.iterations()));
  etat.SetBytesProcessed(int64_t(etat.iterations()) * QFileInfo(chemin).size());
}

// End to end, as a person runs it: `meteo-cli importe-annees` on the 128 MB
// file writes the station's 70 records, each through the file layer (written
// beside, pushed to the disk, checked, renamed), into a new folder each time.
void ImporteAnneesNationales(benchmark::State& etat) {
  const QString& chemin = FichierNational();
  QTemporaryDir sorties;
  int essai = 0;
  for (auto _ : etat) {
    const QString dossier = sorties.filePath(QString::number(essai++));
    QElapsedTimer chrono;
    chrono.start();
    QProcess cli;
    cli.start(QStringLiteral(METEO_CLI),
              {QStringLiteral("importe-annees"), chemin, QStringLiteral("--dossier"), dossier,
               QStringLiteral("--station"), QString::fromLatin1(kStationMesuree)});
    if (!cli.waitForFinished(-1) || cli.exitCode() != 0) {
      etat.SkipWithError(cli.readAllStandardError().constData());
      return;
    }
    etat.SetIterationTime(double(chrono.nsecsElapsed()) / 1e9);
    if (QDir(dossier).entryList(QDir::Files).size() != 70)
      etat.SkipWithError("70 relevés attendus");
  }
}

}  // namespace

BENCHMARK(LectureNationale)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(LectureNationalePython)->Unit(benchmark::kMillisecond)->Iterations(3)->UseManualTime();
BENCHMARK(ImporteAnneesNationales)->Unit(benchmark::kMillisecond)->Iterations(3)->UseManualTime();

BENCHMARK(ImportCsvAnnee)->Unit(benchmark::kMillisecond);
BENCHMARK(ImportCsv100Mo)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(ImporteTrenteAnnees)->Unit(benchmark::kMillisecond);
BENCHMARK(ChargementTrenteReleves)->Unit(benchmark::kMillisecond);
BENCHMARK(ChargementMetAnnee)->Unit(benchmark::kMillisecond);
BENCHMARK(ExportCsvAnnee)->Unit(benchmark::kMillisecond);
