#pragma once

#include <QObject>
#include <QStringList>

class ApercuImportCsv;
class EtatApplication;
class Questions;
class QWidget;

// "Importer plusieurs années..." of the File menu: one CSV file of several
// years into one record per year in a folder, <Lieu>-<AAAA>.met, created or
// filled. The preview is the one of a single import; every year is prepared
// before the first record is written.
class CommandeImportAnnees : public QObject {
  Q_OBJECT
 public:
  CommandeImportAnnees(EtatApplication& etat, Questions& questions, QWidget* fenetre);

  void Importe();

 signals:
  // The records of the years are written: the window compares them.
  void AnneesImportees(const QStringList& chemins);

 private:
  void Erreur(const QString& texte);

  EtatApplication& m_etat;
  Questions& m_questions;
  QWidget* m_fenetre;
  QString m_dossier;  // folder of the last file imported during this run
};
