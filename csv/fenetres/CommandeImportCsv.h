#pragma once

#include <QObject>
#include <QString>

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

  EtatApplication& m_etat;
  Questions& m_questions;
  QWidget* m_fenetre;
  QString m_dossier;  // folder of the last file imported during this run
};
