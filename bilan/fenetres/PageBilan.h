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
class QPagedPaintDevice;
class QPushButton;
class QTableView;

// Tab "Bilan": the twelve months and the year of the record in one table, kept
// current as days are typed; printed (or exported as a PDF) at a readable size
// over as many landscape pages as it needs, exported to a workbook of its own.
class PageBilan : public QWidget {
  Q_OBJECT
 public:
  PageBilan(EtatApplication& etat, Questions& questions, QWidget* parent = nullptr);

  void Recalcule();
  void Imprime();  // print preview
  // The view shown (the table, or a chart) on the pages of a printer or a PDF.
  void ImprimePage(QPagedPaintDevice* appareil);
  // « Exporter en PDF… » of the view shown.
  void ExportePdf();
  void ExporteBilan();
  // The chart shown as a PNG or SVG picture.
  void ExporteImage();

  const TableBilan& Table() const { return m_table; }
  const TableBilan& TableIndices() const { return m_tableIndices; }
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
  QTableView* TableauIndices = nullptr;  // frost and growing seasons, standard indices
  QCheckBox* CaseDecades = nullptr;  // each month's ten-day periods below it

 protected:
  void showEvent(QShowEvent* evenement) override;

 private:
  void SuitModifications();
  void DessineGraphiques();

  EtatApplication& m_etat;
  Questions& m_questions;
  TableBilan m_table;
  TableBilan m_tableIndices;
  BilanAnnee m_bilan;
  ComparaisonAnnees m_comparaison;
  bool m_aJour = false;
};
