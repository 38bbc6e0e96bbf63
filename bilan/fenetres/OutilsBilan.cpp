#include "bilan/fenetres/OutilsBilan.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QGuiApplication>
#include <QTableView>
#include <QUrl>

#include "bilan/ClasseurBilan.h"
#include "bilan/fenetres/ModeleTableBilan.h"
#include "fenetres/Boites.h"

void RemplitTable(QTableView* vue, const TableBilan& table) {
  if (auto* modele = qobject_cast<ModeleTableBilan*>(vue->model())) modele->Definit(table);
  vue->resizeColumnsToContents();
}

QString DialogueClasseur(QWidget* parent, const QString& dossier, const QString& nomPropose) {
  QFileDialog dialogue(parent, QStringLiteral("Exporter le bilan"), dossier,
                       QStringLiteral("Classeur Excel (*.xlsx)"));
  dialogue.setObjectName(QStringLiteral("DialogueExportBilan"));
  dialogue.setAcceptMode(QFileDialog::AcceptSave);
  dialogue.setDefaultSuffix(QStringLiteral("xlsx"));
  dialogue.selectFile(nomPropose);
  if (dialogue.exec() != QDialog::Accepted) return {};
  return dialogue.selectedFiles().value(0);
}

void ExporteTables(QWidget* parent, const QString& chemin, const std::vector<TableBilan>& tables) {
  QString erreur;
  if (!EcritClasseurBilan(chemin, tables, &erreur)) {
    Boites::Erreur(parent, QGuiApplication::applicationDisplayName(), erreur);
    return;
  }
  if (!QDesktopServices::openUrl(QUrl::fromLocalFile(chemin)))
    Boites::Information(
        parent, QGuiApplication::applicationDisplayName(),
        QStringLiteral("Aucun programme n'a pu ouvrir le classeur.\nIl est enregistré sous :\n%1")
            .arg(QDir::toNativeSeparators(chemin)));
}
