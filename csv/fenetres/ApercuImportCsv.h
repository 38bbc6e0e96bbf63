#pragma once

#include <QDialog>
#include <functional>
#include <optional>

#include "csv/ImportCsv.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QTableWidget;

// How the preview reads the file again when the person changes a choice.
struct LectureApercu {
  QStringList colonnesAChoisir;  // header names the program does not recognise
  // A file without a header line: the columns above are positions ("1", "2"...)
  // and these are the values of its first line, shown beside them.
  QStringList exemples;
  OptionsImport options;         // as the preview opens
  // The plan for these options; `note` gets a line added to the summary.
  std::function<PlanImport(const OptionsImport& options, QString* note)> calcule;
};

// Preview of a CSV import, before anything changes: the days to fill, the days
// whose readings would change, the refused lines. The user fills the empty days,
// replaces, or cancels; with refused lines, nothing is imported unless the user
// ticks the box that takes the valid lines only. Given a LectureApercu, the
// user also says what the unrecognised columns hold, the units of the file and
// the station to take, and the preview follows; a file whose temperatures look
// like °F is refused until the units say so.
class ApercuImportCsv : public QDialog {
  Q_OBJECT
 public:
  ApercuImportCsv(const PlanImport& plan, int annee, const QString& nomFichier,
                  QWidget* parent = nullptr);
  ApercuImportCsv(LectureApercu lecture, const QString& titre, const QString& nomFichier,
                  QWidget* parent = nullptr);

  // The user's choice once the dialog is closed; none when cancelled.
  std::optional<ModeImport> Choix() const { return m_choix; }
  // The options and the plan shown last.
  const OptionsImport& Options() const { return m_options; }
  const PlanImport& Plan() const { return m_plan; }

  // The choice of field for a column of the file; null when it has none.
  QComboBox* ChoixColonne(const QString& source) const;

  QGroupBox* CadreLecture = nullptr;
  QComboBox* ChoixUnites = nullptr;
  QLabel* LabelStation = nullptr;
  QComboBox* ChoixStation = nullptr;
  QLabel* LabelOrdreDates = nullptr;
  QComboBox* ChoixOrdreDates = nullptr;
  QLabel* LabelFuseau = nullptr;
  QComboBox* ChoixFuseau = nullptr;
  QLabel* LabelHeures = nullptr;
  QSpinBox* HeureMatin = nullptr;  // hours UTC of the morning's and the afternoon's
  QSpinBox* HeureApm = nullptr;    // pressure and wind of an hourly file
  QTableWidget* TableColonnes = nullptr;
  QLabel* LabelResume;
  QTabWidget* Onglets;
  QListWidget* ListeRemplir;
  QListWidget* ListeChanger;
  QListWidget* ListeRefus;
  QListWidget* ListeVerifier;  // readings imported as they are that the year check lists
  QCheckBox* CaseLignesValides;
  QPushButton* BoutonRemplir;
  QPushButton* BoutonRemplacer;
  QPushButton* BoutonAnnuler;

 private:
  void Construit(const QString& nomFichier);
  void ConstruitLecture(const QStringList& colonnes, const QStringList& exemples,
                        const QStringList& stations);
  void MontreChoixDates();
  void ColonneChoisie(int ligne);
  void Recalcule();
  void Affiche();
  void MetAJourBoutons();
  void Choisit(ModeImport mode);

  PlanImport m_plan;
  QString m_note;
  QString m_nomFichier;
  int m_annee = 0;
  OptionsImport m_options;
  std::function<PlanImport(const OptionsImport&, QString*)> m_calcule;
  std::optional<ModeImport> m_choix;
};
