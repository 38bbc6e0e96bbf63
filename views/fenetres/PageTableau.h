#pragma once

#include <QWidget>

#include "views/fenetres/ImagesGrille.h"

struct ClimatAnnee;
class EtatApplication;
class Questions;
class GroupeExportation;
class QButtonGroup;
class QPagedPaintDevice;
class ModeleGrille;
class QTableView;

// Tab "Visualisation par tableau": the monthly table and the spreadsheet export.
// The table is read-only; a click in a day's column only chooses that day.
class PageTableau : public QWidget {
  Q_OBJECT
 public:
  PageTableau(EtatApplication& etat, Questions& questions, QWidget* parent = nullptr);

  void RemplitGrille(int mois);
  void BtnMoisClick();  // the pressed month button fills the table
  // Presses that month's button; the grid follows when it held another month, so
  // the table always shows the month its button and export label name.
  void MontreMois(int mois);
  void ColonneCourante(int jour);               // when the table has that column
  void DefinitMoisExport(const QString& mois);  // LabelMoisExp
  // (row, column) as the table counts them: row 0 holds the day numbers, column 0
  // the headings, column d the day d.
  void GrlReleveClickCell(int ligne, int colonne);
  int NombreColonnes() const;  // the heading column and one per day
  // The month shown, printed: the print preview, the pages on a printer or a
  // PDF, « Exporter en PDF… ».
  void Imprime();
  void ImprimePages(QPagedPaintDevice* appareil);
  // « Exporter en PDF… »: the Save dialog offers the month's table (its first
  // type) or its climatological table.
  void ExportePdf();
  // « Tableau climatologique… »: the print preview of the month shown, one A4
  // portrait page, with the normals of the other years of its folder.
  void ImprimeClimatologique();
  void ImprimePagesClimatologiques(QPagedPaintDevice* appareil, const ClimatAnnee& climat);
  // The year and the normals of its folder's other years; a reading of the
  // folder under way is awaited, so that a page never lacks them by chance.
  ClimatAnnee Climat();

  // Day columns only: the headings are the grid's row header, so they stay in
  // view while the days scroll.
  QTableView* GrlReleve = nullptr;
  QButtonGroup* GroupeBoutonsMois = nullptr;  // ids 0..11, BtnJanvier..BtnDecembre
  GroupeExportation* Exportation = nullptr;

 signals:
  void JourChoisi(int jour);  // a click in a day column
  void MoisChoisi(int mois);  // a month button, 1..12

 private:
  void PlaceCourante(int ligne, int colonne);

  EtatApplication& m_etat;
  Questions& m_questions;
  ModeleGrille* m_modele = nullptr;  // what GrlReleve shows
  ListeImagesGrille m_images;
  int m_moisGrille = 0;  // the month the grid was last filled with
};
