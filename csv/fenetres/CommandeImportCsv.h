#pragma once

#include <QObject>
#include <optional>

#include "csv/ImportCsv.h"

class ApercuImportCsv;
class EtatApplication;
class Questions;
class QWidget;

// "Importer un fichier CSV..." of the File menu: asks for the file, shows what
// the import would do, and imports into the open record when the user agrees.
// The record is marked modified; nothing is saved.
class CommandeImportCsv : public QObject {
  Q_OBJECT
 public:
  CommandeImportCsv(EtatApplication& etat, Questions& questions, QWidget* fenetre);

  void Importe();

 signals:
  // Days of the record were written: the views show them again.
  void ReleveImporte();

 private:
  void Erreur(const QString& texte);
  // The preview of the plan read from `chemin`; none when cancelled.
  std::optional<ModeImport> DialogueApercu(const QString& chemin);

  EtatApplication& m_etat;
  Questions& m_questions;
  QWidget* m_fenetre;
  QString m_dossier;  // folder of the last file imported during this run
  // What the real preview reads the file with, and what it ends with.
  QStringList m_colonnesAChoisir;
  QStringList m_exemples;  // the first line of a file without a header line
  OptionsImport m_options;
  PlanImport m_plan;
};
