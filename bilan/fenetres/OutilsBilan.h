#pragma once

#include <QString>
#include <functional>
#include <vector>

#include "bilan/TableauBilan.h"
#include "fenetres/Apercu.h"

class QPrinter;
class Questions;
class QTableWidget;
class QWidget;

// What the summary tab and the comparison window share on the window side.

// Fills a table widget with a summary table: headings wrapped on two lines,
// temperatures bold in their band colour, read-only cells.
void RemplitTable(QTableWidget* widget, const TableBilan& table);

// The Save dialog of an .xlsx workbook, opened in `dossier` on `nomPropose`;
// empty when cancelled.
QString DialogueClasseur(QWidget* parent, Questions& questions, const QString& dossier,
                         const QString& nomPropose);

// Writes the tables to the workbook at `chemin` and opens it with the desktop's
// program; a French message box tells a failure, or where the workbook is
// when nothing can open it.
void ExporteTables(QWidget* parent, Questions& questions, const QString& chemin,
                  const std::vector<TableBilan>& tables);
