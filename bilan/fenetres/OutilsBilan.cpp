#include "bilan/fenetres/OutilsBilan.h"

#include <QDesktopServices>
#include <QDir>
#include <QGuiApplication>
#include <QHeaderView>
#include <QTableWidget>
#include <QUrl>

#include "bilan/ClasseurBilan.h"
#include "ini/Questions.h"

namespace {

// "Tn mini (°C)" shown as "Tn mini" over "(°C)".
QString EnteteEcran(QString titre) {
  titre.replace(QStringLiteral(", "), QStringLiteral(",\n"));
  titre.replace(QStringLiteral(" ("), QStringLiteral("\n("));
  return titre;
}

}  // namespace

void RemplitTable(QTableWidget* widget, const TableBilan& table) {
  widget->setRowCount(int(table.Cases.size()));
  widget->setColumnCount(int(table.Colonnes.size()));
  QStringList entetes;
  for (const ColonneTable& c : table.Colonnes) entetes << EnteteEcran(c.Titre);
  widget->setHorizontalHeaderLabels(entetes);
  widget->setVerticalHeaderLabels(table.Lignes);
  for (int l = 0; l < widget->rowCount(); ++l) {
    for (int c = 0; c < widget->columnCount(); ++c) {
      const CaseBilan& cas = table.Cases[size_t(l)][size_t(c)];
      auto* item = new QTableWidgetItem(cas.Texte);
      item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
      item->setTextAlignment(Qt::AlignCenter);
      if (cas.Couleur) {
        const uint32_t rgb = *cas.Couleur;
        item->setForeground(QColor((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF));
        QFont police = item->font();
        police.setBold(true);
        item->setFont(police);
      }
      if (cas.Italique) {
        QFont police = item->font();
        police.setItalic(true);
        item->setFont(police);
      }
      if (!cas.Date.isEmpty()) item->setToolTip(cas.Date);
      if (!cas.Infobulle.isEmpty()) item->setToolTip(cas.Infobulle);
      widget->setItem(l, c, item);
    }
  }
  widget->resizeColumnsToContents();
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
