#pragma once

#include <QWidget>
#include <functional>

#include "bilan/TableauBilan.h"

class EtatApplication;
class Questions;
class QComboBox;
class QCheckBox;
class QLabel;
class QTabWidget;
class VueGraphique;
class QPrinter;
class QPushButton;
class QTableView;

// Tab "Bilan": the twelve months and the year of the record in one table, kept
// current as days are typed; printed on one landscape page, exported to a
// workbook of its own.
class PageBilan : public QWidget {
  Q_OBJECT
 public:
  PageBilan(EtatApplication& etat, Questions& questions, QWidget* parent = nullptr);

  void Recalcule();
  void Imprime();  // print preview
  void ImprimePage(QPrinter* imprimante);
  void ExporteBilan();
  // The chart shown as a PNG or SVG picture.
  void ExporteImage();
  // Draws the view shown (the table, or a chart) on a page.
  void DessineVue(QPainter& peintre, const QRectF& zone);

  const TableBilan& Table() const { return m_table; }
  // The record's summary, with its departures when the folder holds other years.
  const BilanAnnee& Bilan() const { return m_bilan; }
  // The folder's years and this one; empty without other years.
  const ComparaisonAnnees& Comparaison() const { return m_comparaison; }

  QLabel* LabelTitre = nullptr;
  QTableView* TableauBilan = nullptr;
  QLabel* LabelIllisibles = nullptr;
  QPushButton* ButtonExporter = nullptr;
  QTabWidget* Vues = nullptr;  // the table and the two charts
  VueGraphique* Ombrothermique = nullptr;
  VueGraphique* Rose = nullptr;
  QComboBox* ChoixMoisRose = nullptr;  // "Année entière", then the months
  QPushButton* ButtonImage = nullptr;
  QCheckBox* CaseDecades = nullptr;  // each month's ten-day periods below it

 protected:
  void showEvent(QShowEvent* evenement) override;

 private:
  void SuitModifications();
  void DessineGraphiques();

  EtatApplication& m_etat;
  Questions& m_questions;
  TableBilan m_table;
  BilanAnnee m_bilan;
  ComparaisonAnnees m_comparaison;
  bool m_aJour = false;
};
