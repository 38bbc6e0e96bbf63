#pragma once

#include <QGroupBox>

class EtatApplication;
class Questions;
class QLabel;
class QPushButton;
class QRadioButton;

// Group "Exportation" of the table tab: exports a month or the whole year to a
// workbook the user names, then opens it with the desktop's program; or, when
// the user picks the CSV type in the Save dialog, to a CSV file of the readings.
class GroupeExportation : public QGroupBox {
  Q_OBJECT
 public:
  GroupeExportation(EtatApplication& etat, Questions& questions, QWidget* parent = nullptr);
  void DefinitMoisExport(const QString& mois);  // LabelMoisExp

  // Months exported so far during a whole-year export, 1 for the first; 0 otherwise.
  int CompteurAnnee() const { return m_compteurAnnee; }

  void ConvExcelClick();

  QLabel* LabelExportExcel;
  QLabel* LabelMoisExp;
  QRadioButton* RadioExpMois;
  QRadioButton* RadioExpAnnee;
  QPushButton* ConvExcel;

 signals:
  // Asks the main window to select this month (1..12) in the daily-entry tab.
  // A whole-year export asks for December down to January, so the tab ends on
  // January.
  void MoisDemande(int mois);

 private:
  QString DemandeChemin(int mois);
  // The Save dialog, opened in `dossier` on the proposed name: the name to
  // write, or empty when cancelled. The file's extension chooses the format.
  QString DialogueExport(const QString& dossier, const QString& nomPropose);
  // Asks before writing over an existing file, by the name actually written.
  bool PeutEcrire(const QString& chemin);
  void ExporteCsv(const QString& chemin, int mois);
  void SignaleErreur(const QString& message);

  EtatApplication& m_etat;
  Questions& m_questions;
  int m_compteurAnnee = 0;
};
