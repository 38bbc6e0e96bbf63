#pragma once

#include <QObject>
#include <functional>
#include <optional>

#include "csv/ImportCsv.h"

class ApercuImportCsv;
class EtatApplication;
class QWidget;

// "Importer un fichier CSV..." of the File menu: asks for the file, shows what
// the import would do, and imports into the open record when the user agrees.
// The record is marked modified; nothing is saved.
class CommandeImportCsv : public QObject {
  Q_OBJECT
 public:
  CommandeImportCsv(EtatApplication& etat, QWidget* fenetre);

  void Importe();

  // The Open dialog, opened in `dossier`; empty when cancelled. Tests answer in its place.
  std::function<QString(const QString& dossier)> DialogueOuvrir;
  // The preview of the plan; none when cancelled. Tests answer in its place.
  std::function<std::optional<ModeImport>(const PlanImport& plan, const QString& chemin)>
      DialogueApercu;
  // Runs the real preview (modal); tests drive its widgets in its place.
  std::function<void(ApercuImportCsv& apercu)> MontreApercu;

 signals:
  // Days of the record were written: the views show them again.
  void ReleveImporte();

 private:
  void Erreur(const QString& texte);

  EtatApplication& m_etat;
  QWidget* m_fenetre;
  QString m_dossier;  // folder of the last file imported during this run
  // What the real preview reads the file with, and what it ends with.
  QStringList m_colonnesAChoisir;
  OptionsImport m_options;
  PlanImport m_plan;
};
