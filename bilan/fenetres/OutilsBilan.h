#pragma once

#include <QString>
#include <functional>
#include <vector>

#include "bilan/TableauBilan.h"
#include "fenetres/Apercu.h"

class QPagedPaintDevice;
class QPrinter;
class QTableView;
class Questions;
class QWidget;

// What the summary tab and the comparison window share on the window side.

// Shows a summary table in a view made by VueTableBilan, its columns fitted to
// their contents.
void RemplitTable(QTableView* vue, const TableBilan& table);

// The Save dialog of an .xlsx workbook, opened in `dossier` on `nomPropose`;
// empty when cancelled.
QString DialogueClasseur(QWidget* parent, Questions& questions, const QString& dossier,
                         const QString& nomPropose);

// Writes the tables to the workbook at `chemin` and opens it with the desktop's
// program; a French message box tells a failure, or where the workbook is
// when nothing can open it.
// « Exporter en PDF… »: the Save question, then the pages drawn by `dessine`
// written as an A4 PDF through the file layer; a French message tells a
// failure. The path written; empty when cancelled or not written.
QString ExportePdf(QWidget* parent, Questions& questions, const QString& dossier,
                   const QString& nomPropose, const QString& titre,
                   const std::function<void(QPagedPaintDevice&)>& dessine, bool paysage = true);

// Writes the pages drawn as an A4 PDF at `chemin` through the file layer; a
// French message tells a failure. False when not written.
bool EcritPdf(QWidget* parent, Questions& questions, const QString& chemin, const QString& titre,
              const std::function<void(QPagedPaintDevice&)>& dessine, bool paysage = true);

void ExporteTables(QWidget* parent, Questions& questions, const QString& chemin,
                  const std::vector<TableBilan>& tables);
