#pragma once

#include <QDialog>
#include <optional>

#include "csv/ImportCsv.h"

class QCheckBox;
class QLabel;
class QListWidget;
class QPushButton;
class QTabWidget;

// Preview of a CSV import, before anything changes: the days to fill, the days
// whose readings would change, the refused lines. The user fills the empty days,
// replaces, or cancels; with refused lines, nothing is imported unless the user
// ticks the box that takes the valid lines only.
class ApercuImportCsv : public QDialog {
  Q_OBJECT
 public:
  ApercuImportCsv(const PlanImport& plan, int annee, const QString& nomFichier,
                  QWidget* parent = nullptr);

  // The user's choice once the dialog is closed; none when cancelled.
  std::optional<ModeImport> Choix() const { return m_choix; }

  QLabel* LabelResume;
  QTabWidget* Onglets;
  QListWidget* ListeRemplir;
  QListWidget* ListeChanger;
  QListWidget* ListeRefus;
  QCheckBox* CaseLignesValides;
  QPushButton* BoutonRemplir;
  QPushButton* BoutonRemplacer;
  QPushButton* BoutonAnnuler;

 private:
  void MetAJourBoutons();
  void Choisit(ModeImport mode);

  const PlanImport& m_plan;
  std::optional<ModeImport> m_choix;
};
