/*
 * Gathers the steps that the summary page and the comparison window share: filling a table view,
 * asking for a file name, then writing a workbook or a PDF. Dialogs and messages go through the
 * Questions object the caller passes, and nothing is kept between calls. A cancelled dialog comes
 * back as an empty path, which the callers test before writing.
 */
#include "bilan/fenetres/OutilsBilan.h"

#include <QDesktopServices>
#include <QDir>
#include <QGuiApplication>
#include <QTableView>
#include <QUrl>

#include "bilan/ClasseurBilan.h"
#include "bilan/dessin/DessinBilan.h"
#include "bilan/fenetres/ModeleTableBilan.h"
#include "ini/CoucheFichier.h"
#include "ini/Questions.h"

void RemplitTable(QTableView* vue, const TableBilan& table) {
  // The model is filled first, since the widths are measured on its contents. A view with another
  // kind of model keeps its contents and only has its columns resized.
  if (auto* modele = qobject_cast<ModeleTableBilan*>(vue->model())) modele->Definit(table);
  vue->resizeColumnsToContents();
  // Room on both sides of the widest of a column's header and cells: a header
  // of one line, such as « Jours avec Tn », would otherwise touch its borders.
  const int marge = vue->fontMetrics().averageCharWidth() * 2;
  // The margin does not build up from one call to the next, because resizeColumnsToContents has
  // just computed the widths afresh. With characters 7 pixels wide on average, each column gains
  // 14.
  for (int colonne = 0; colonne < vue->model()->columnCount(); ++colonne)
    vue->setColumnWidth(colonne, vue->columnWidth(colonne) + marge);
}

QString DialogueClasseur(QWidget* parent, Questions& questions, const QString& dossier,
                         const QString& nomPropose) {
  return questions.EnregistreFichier(parent, {.titre = QStringLiteral("Exporter le bilan"),
                                              .dossier = dossier,
                                              .nomPropose = nomPropose,
                                              .filtres = {QStringLiteral("Classeur Excel (*.xlsx)")},
                                              .nomObjet = QStringLiteral("DialogueExportBilan")});
}

void ExporteTables(QWidget* parent, Questions& questions, const QString& chemin,
                  const std::vector<TableBilan>& tables) {
  QString erreur;
  // The workbook is opened only once written; a failure to open it is no error, just a message
  // giving its path.
  if (!EcritClasseurBilan(chemin, tables, &erreur)) {
    questions.Erreur(parent, QGuiApplication::applicationDisplayName(), erreur);
    return;
  }
  if (!QDesktopServices::openUrl(QUrl::fromLocalFile(chemin)))
    questions.Information(
        parent, QGuiApplication::applicationDisplayName(),
        QStringLiteral("Aucun programme n'a pu ouvrir le classeur.\nIl est enregistré sous :\n%1")
            .arg(QDir::toNativeSeparators(chemin)));
}

QString ExportePdf(QWidget* parent, Questions& questions, const QString& dossier,
                   const QString& nomPropose, const QString& titre,
                   const std::function<void(QPagedPaintDevice&)>& dessine, bool paysage) {
  const QString chemin =
      questions.EnregistreFichier(parent, {.titre = QStringLiteral("Exporter en PDF"),
                                           .dossier = dossier,
                                           .nomPropose = nomPropose,
                                           .filtres = {QStringLiteral("Document PDF (*.pdf)")},
                                           .nomObjet = QStringLiteral("DialogueExportPdf")});
  // Cancelling skips EcritPdf and its message. Both cases return an empty path, but a failed write
  // has already been reported by then.
  if (chemin.isEmpty() || !EcritPdf(parent, questions, chemin, titre, dessine, paysage)) return {};
  return chemin;
}

bool EcritPdf(QWidget* parent, Questions& questions, const QString& chemin, const QString& titre,
              const std::function<void(QPagedPaintDevice&)>& dessine, bool paysage) {
  QString erreur;
  // The document is complete before EcritFichierEntier is called, so `dessine` has finished
  // drawing by the time the file is touched.
  if (EcritFichierEntier(chemin, DocumentPdf(titre, paysage, dessine), &erreur)) return true;
  questions.Erreur(parent, QStringLiteral("Exporter en PDF"),
                   QStringLiteral("Le PDF n'a pas pu être écrit dans %1 :\n%2")
                       .arg(QDir::toNativeSeparators(chemin), erreur));
  return false;
}
