#pragma once

#include <QWidget>
#include <functional>

#include "bilan/Bilan.h"
#include "bilan/TableauBilan.h"

class EtatApplication;
class Questions;
class QChart;
class QChartView;
class QComboBox;
class QLabel;
class QPagedPaintDevice;
class QPushButton;
class QTabWidget;
class QTableView;

// "Comparer les années": several yearly records of one place side by side, the
// records with their dates, the monthly normals and a chart of one monthly
// quantity, a series per year and the normal. Printable, exported to a workbook.
class FenetreComparaison : public QWidget {
  Q_OBJECT
 public:
  FenetreComparaison(EtatApplication& etat, Questions& questions, QWidget* parent = nullptr);

  void ChoisitFichiers();
  void ChoisitDossier();
  // Compares the record files; a French message lists those left out.
  void Compare(const QStringList& chemins);
  void Imprime();  // print preview
  // The tables and the chart of the quantity chosen, on a printer or a PDF.
  void ImprimePages(QPagedPaintDevice* appareil);
  void ExportePdf();  // « Exporter en PDF… »
  void ExporteBilan();
  void TraceCourbe();

  const ComparaisonAnnees& Comparaison() const { return m_comparaison; }

  QLabel* LabelLieu = nullptr;
  QPushButton* ButtonFichiers = nullptr;
  QPushButton* ButtonDossier = nullptr;
  QTabWidget* Onglets = nullptr;
  QTableView* TableauAnnees = nullptr;
  QTableView* TableauRecords = nullptr;
  QTableView* TableauNormales = nullptr;
  QComboBox* ChoixGrandeur = nullptr;
  QChartView* VueCourbe = nullptr;
  QPushButton* ButtonImprimer = nullptr;
  QPushButton* ButtonPdf = nullptr;
  QPushButton* ButtonExporter = nullptr;
  QPushButton* ButtonFermer = nullptr;

 private:
  std::vector<TableBilan> Tables() const;
  QString DossierDepart() const;
  void Affiche();

  EtatApplication& m_etat;
  Questions& m_questions;
  QString m_dossier;
  ComparaisonAnnees m_comparaison;
};

// The chart of a monthly quantity: a series per year and the normal, dashed.
// The same chart is shown and printed.
QChart* CourbeComparaison(const ComparaisonAnnees& c, GrandeurCourbe g);
