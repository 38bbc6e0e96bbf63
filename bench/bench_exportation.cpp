// The whole-year spreadsheet export (model and styled workbook), next to writing
// the same cell values with libxlsxwriter and no formatting at all.
#include <benchmark/benchmark.h>
#include <xlsxwriter.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <variant>

#include "export/ClasseurMeteo.h"
#include "export/EcritureXlsx.h"
#include "bench/Exemple.h"
#include "records/FichierMet.h"

namespace {

// Each pass builds the model again and writes over the same workbook path, so the figure covers
// both; ModeleSeul gives the model's share of it.
void ExportAnnee(benchmark::State& etat) {
  QTemporaryDir dossier;
  const QString cible = QDir(dossier.path()).filePath(QStringLiteral("Rennes 2026.xlsx"));
  for (auto _ : etat) {
    const std::vector<FeuilleMois> feuilles = ModeleAnnee(Exemple());
    benchmark::DoNotOptimize(EcritClasseur(cible, feuilles, nullptr));
  }
}

// The cells are taken from the model once, outside the measure.
void CellulesSeules(benchmark::State& etat) {
  const std::vector<FeuilleMois> feuilles = ModeleAnnee(Exemple());
  QTemporaryDir dossier;
  // libxlsxwriter takes the path as a C string, so the encoded bytes stay in a variable that
  // outlives the loop: constData() points into them.
  const QByteArray cible = QFile::encodeName(QDir(dossier.path()).filePath(QStringLiteral("brut.xlsx")));
  for (auto _ : etat) {
    lxw_workbook* classeur = workbook_new(cible.constData());
    for (const FeuilleMois& feuille : feuilles) {
      lxw_worksheet* ws = workbook_add_worksheet(classeur, feuille.nom.toUtf8().constData());
      for (size_t r = 0; r < feuille.rangs.size(); ++r)
        for (int c = 0; c < kNbColonnesExport; ++c) {
          // A cell whose variant holds neither a number nor a text is not written at all, so empty
          // cells cost only the test.
          const ValeurCellule& v = feuille.rangs[r][static_cast<size_t>(c)].valeur;
          if (const double* nombre = std::get_if<double>(&v))
            worksheet_write_number(ws, static_cast<lxw_row_t>(r), static_cast<lxw_col_t>(c), *nombre, nullptr);
          else if (const QString* texte = std::get_if<QString>(&v))
            worksheet_write_string(ws, static_cast<lxw_row_t>(r), static_cast<lxw_col_t>(c),
                                   texte->toUtf8().constData(), nullptr);
        }
    }
    // Closing is what assembles the sheets, writes the file and frees the workbook, so it has to
    // stay inside the timed pass; without it the loop would mostly measure filling memory and
    // would leak one workbook per pass.
    benchmark::DoNotOptimize(workbook_close(classeur));
  }
}

void ModeleSeul(benchmark::State& etat) {
  for (auto _ : etat) benchmark::DoNotOptimize(ModeleAnnee(Exemple()));
}

}  // namespace

BENCHMARK(ExportAnnee)->Unit(benchmark::kMillisecond);
BENCHMARK(CellulesSeules)->Unit(benchmark::kMillisecond);
BENCHMARK(ModeleSeul)->Unit(benchmark::kMillisecond);
