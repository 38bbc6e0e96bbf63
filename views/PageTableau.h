#pragma once

#include <QWidget>

class EtatApplication;

// Tab "Visualisation par tableau": the monthly table and the spreadsheet export.
class PageTableau : public QWidget {
  Q_OBJECT
 public:
  explicit PageTableau(EtatApplication& etat, QWidget* parent = nullptr);

  void RemplitGrille(int mois);
  void BtnMoisClick();                    // the pressed month button fills the table
  void MontreMois(int mois);              // presses that month's button, nothing else
  void ColonneCourante(int jour);         // when the table has that column
  void DefinitMoisExport(const QString& mois);  // LabelMoisExp

 signals:
  void JourChoisi(int jour);  // a click in a day column
  void MoisChoisi(int mois);  // a month button, 1..12
  // The year export ends on January in the daily-entry tab.
  void ExportAnneeTermine();

 private:
  EtatApplication& m_etat;
};
