#pragma once

#include <QObject>
#include <QStringList>
#include <functional>
#include <optional>

class ApercuImportCsv;
class EtatApplication;
class QWidget;

// "Importer plusieurs années..." of the File menu: one CSV file of several
// years into one record per year in a folder, <Lieu>-<AAAA>.met, created or
// filled. The preview is the one of a single import; every year is prepared
// before the first record is written.
class CommandeImportAnnees : public QObject {
  Q_OBJECT
 public:
  CommandeImportAnnees(EtatApplication& etat, QWidget* fenetre);

  void Importe();

  // The Open dialog and the folder dialog, opened in `dossier`; empty when
  // cancelled. Tests answer in their place.
  std::function<QString(const QString& dossier)> DialogueOuvrir;
  std::function<QString(const QString& dossier)> DialogueDossier;
  // The place of the records; empty: the station the file names; none when cancelled.
  std::function<std::optional<QString>()> DialogueLieu;
  // Runs the preview (modal); tests drive its widgets in its place.
  std::function<void(ApercuImportCsv& apercu)> MontreApercu;

 signals:
  // The records of the years are written: the window compares them.
  void AnneesImportees(const QStringList& chemins);

 private:
  void Erreur(const QString& texte);

  EtatApplication& m_etat;
  QWidget* m_fenetre;
  QString m_dossier;  // folder of the last file imported during this run
};
