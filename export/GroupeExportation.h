#pragma once

#include <QGroupBox>

class EtatApplication;

// Group "Exportation" of the table tab: exports a month or the whole year to a workbook.
class GroupeExportation : public QGroupBox {
  Q_OBJECT
 public:
  explicit GroupeExportation(EtatApplication& etat, QWidget* parent = nullptr);
  void DefinitMoisExport(const QString& mois);  // LabelMoisExp

 signals:
  // Asks the main window to select this month (1..12) in the daily-entry tab.
  void MoisDemande(int mois);

 private:
  EtatApplication& m_etat;
};
