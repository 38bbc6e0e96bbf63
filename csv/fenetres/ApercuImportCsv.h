#pragma once

#include <QDialog>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "csv/CorrespondanceCsv.h"
#include "csv/ImportCsv.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QTableWidget;
class QThread;
class SuiviLecture;

// What one read of the preview gives.
struct ResultatApercu {
  PlanImport plan;
  QString note;  // a line added to the summary
  // The days read, for a command that writes from them rather than read again.
  std::shared_ptr<const LectureJours> jours;
};

// How the preview reads the file: its first line, then the plan, and the plan
// again each time the person changes a choice; each read on a thread of its own.
struct LectureApercu {
  QString chemin;
  // The options the preview opens with, for the file's first line (a mapping
  // remembered for it). Called on the window's thread.
  std::function<OptionsImport(const EnteteCsv& entete)> optionsDepart;
  // The plan for these options. Called on a reading thread: it works on copies
  // of its own, never on the window nor on the open record, and ends soon once
  // `suivi` is cancelled.
  std::function<ResultatApercu(const OptionsImport& options, SuiviLecture& suivi)> calcule;
};

// Preview of a CSV import, before anything changes: the days to fill, the days
// whose readings would change, the refused lines. The user fills the empty days,
// replaces, or cancels; with refused lines, nothing is imported unless the user
// ticks the box that takes the valid lines only. Given a LectureApercu, the
// user also says what the unrecognised columns hold, the units of the file and
// the station to take, and the preview follows; a file whose temperatures look
// like °F is refused until the units say so. The window never waits for the
// file: a read goes on beside it, with a progress bar for a large file; a new
// choice or « Annuler » stops it, and what it read is dropped.
class ApercuImportCsv : public QDialog {
  Q_OBJECT
 public:
  ApercuImportCsv(const PlanImport& plan, int annee, const QString& nomFichier,
                  QWidget* parent = nullptr);
  ApercuImportCsv(LectureApercu lecture, const QString& titre, const QString& nomFichier,
                  QWidget* parent = nullptr);
  // Stops the reads under way and waits for their threads.
  ~ApercuImportCsv() override;

  // The user's choice once the dialog is closed; none when cancelled.
  std::optional<ModeImport> Choix() const { return m_choix; }
  // The options and the plan shown last.
  const OptionsImport& Options() const { return m_options; }
  const PlanImport& Plan() const { return m_plan; }
  // The days the plan shown last was made from, when its reader kept them.
  const std::shared_ptr<const LectureJours>& Jours() const { return m_jours; }
  // The file's first line, once read.
  const EnteteCsv& Entete() const { return m_entete; }
  // A read is under way whose result the preview will show.
  bool EnLecture() const { return m_suivi != nullptr; }
  // Set when the dialog closed by itself on a file it cannot mend (not a text,
  // no column to map, no choice to make): the message to give.
  const QString& Refus() const { return m_refus; }

  void done(int resultat) override;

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
  QLabel* LabelColonnes = nullptr;
  QLabel* LabelResume;
  QProgressBar* BarreLecture;  // shown while a large file is read
  QTabWidget* Onglets;
  QListWidget* ListeRemplir;
  QListWidget* ListeChanger;
  QListWidget* ListeRefus;
  QListWidget* ListeVerifier;  // readings imported as they are that the year check lists
  QCheckBox* CaseLignesValides;
  QPushButton* BoutonRemplir;
  QPushButton* BoutonRemplacer;
  QPushButton* BoutonAnnuler;

 signals:
  // The result of a read is shown (or the dialog closed on the file's refusal).
  void LectureFinie();
  // A read stopped by a new choice or by « Annuler » has ended, its result
  // dropped; where it stood in the file of that size.
  void LectureAbandonnee(qint64 lus, qint64 taille);

 private:
  struct FilLecture {
    QThread* fil;
    std::shared_ptr<SuiviLecture> suivi;
  };

  void Construit(const QString& nomFichier);
  void ConstruitLecture();
  void Dimensionne(bool avecColonnes);
  void RemplitColonnes(const QStringList& colonnes, const QStringList& exemples);
  void RemplitStations(const QStringList& stations);
  void MontreChoixDates();
  void ColonneChoisie(int ligne);
  void Recalcule();
  void LanceLecture(std::function<void(SuiviLecture&)> travail, std::function<void()> fin);
  void LanceCalcul();
  void EnteteLue(const EnteteCsv& entete);
  void PlanLu(ResultatApercu resultat);
  void Refuse(const QString& refus);
  void MontreProgression(qint64 lus, qint64 taille);
  void MontreEtat();
  void Affiche();
  void MetAJourBoutons();
  void Choisit(ModeImport mode);

  PlanImport m_plan;
  QString m_note;
  std::shared_ptr<const LectureJours> m_jours;
  QString m_nomFichier;
  int m_annee = 0;
  OptionsImport m_options;
  QString m_chemin;
  qint64 m_taille = 0;  // of the file on disk
  std::function<OptionsImport(const EnteteCsv&)> m_optionsDepart;
  std::function<ResultatApercu(const OptionsImport&, SuiviLecture&)> m_calcule;
  EnteteCsv m_entete;
  bool m_enteteLue = false;
  bool m_planLu = false;
  QStringList m_colonnesAChoisir;
  QString m_refus;
  // The read whose result will be shown; every thread still running.
  std::shared_ptr<SuiviLecture> m_suivi;
  int m_numeroLecture = 0;
  std::vector<FilLecture> m_fils;
  std::optional<ModeImport> m_choix;
};
