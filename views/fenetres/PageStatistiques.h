#pragma once

#include <QList>
#include <QWidget>
#include <functional>
#include <vector>

#include "bilan/Stats.h"
#include "ini/Reglages.h"

class EtatApplication;
class Questions;
class PanneauRepliable;
class QButtonGroup;
class QDateEdit;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

// Tab "Statistiques": a whole month or a span of days of the record's year, and
// the figures of the groups the settings ask for.
class PageStatistiques : public QWidget {
  Q_OBJECT
 public:
  PageStatistiques(EtatApplication& etat, Questions& questions, QWidget* parent = nullptr);

  // The tab becomes the active page: span 1 January .. selected day, month of
  // the daily-entry tab, settings, figures.
  void RafraichitStats();
  // Computes and shows every group whose setting reads exactly "Calculer".
  void CalculeStats();
  // Date pickers limited to `annee` and set to its span up to the selected day;
  // `anneeAvant` is the year shown before (0: none).
  void BornesDatesPerso(int annee, int anneeAvant);
  void GriseStats();             // greys and empties the groups set to "Ne pas calculer"
  void AppliqueReglagesStats();  // greys and ungreys from the settings after the options
  void ChoisitMois(int mois);    // selects the month in StatsMois (runs StatsMoisClick)
  void ReplieTempsRares();       // folds CPTpsStats
  // A record was loaded or replaced: the date pickers move to its year, the
  // figures follow.
  void PrendReleve();

  TPeriodeStats PeriodeCourante() const;

  // Where a value label finds its figure among the computed ones.
  using LectureChiffre = std::function<const ChiffreStats&(const ChiffresStats&)>;

 protected:
  void showEvent(QShowEvent* evenement) override;

 private:
  // A change of the record: the figures are computed again at once when shown.
  void SuitReleve();

  struct ValeurAffichee {
    QLabel* label;
    LectureChiffre lecture;
  };
  // One group of figures and the labels the settings grey and empty.
  struct GroupeAffiche {
    GroupeStats groupe;
    OperationStats operation;
    QGroupBox* boite;  // greyed as a whole after the options; null when only its captions are
    QList<QLabel*> legendes;
    std::vector<ValeurAffichee> valeurs;
    bool videAuGrisage;  // GriseStats empties the values too
  };

  // Built in PlacementStatistiques.cpp: places follow the widths of the texts.
  void ConstruitPeriode();
  void ConstruitTemperatures();
  void ConstruitPrecipitations();
  void ConstruitNeigeEtPression();
  void ConstruitVents();
  void ConstruitTemps();

  // A value label showing "x" until computed, added to the group being built.
  QLabel* LabelValeur(QWidget* parent, const QString& nom, LectureChiffre lecture,
                      const QColor& couleur, int x, int y, int largeur,
                      Qt::Alignment alignement = Qt::AlignLeft);
  // Closes the group being built with the value labels made since the last one.
  void AjouteGroupe(GroupeStats groupe, OperationStats operation, QGroupBox* boite,
                    QList<QLabel*> legendes, bool videAuGrisage);

  // Span 1 January .. the selected day of the daily-entry tab, in that year.
  void PlaceDatesPerso(int annee);
  void StatsMoisClick();
  void RadioButtonMoisClick();
  void RadioButtonDatePersoClick();
  void ButtonCalculerClick();
  void ActiveDatesPerso(bool actif);

  EtatApplication& m_etat;
  // The figures follow the record and the selected day; redone when the tab is shown.
  bool m_aJour = false;
  Questions& m_questions;

  QGroupBox* PeriodeStats = nullptr;
  QRadioButton* RadioButtonDatePerso = nullptr;
  QRadioButton* RadioButtonMois = nullptr;
  QGroupBox* GroupDatePerso = nullptr;
  QLabel* LabelDu = nullptr;
  QLabel* LabelAu = nullptr;
  QDateEdit* DatePersDeb = nullptr;
  QDateEdit* DatePersFin = nullptr;
  QPushButton* ButtonCalculer = nullptr;
  QGroupBox* StatsMois = nullptr;
  QButtonGroup* m_itemsMois = nullptr;
  QGroupBox* GroupTemper = nullptr;
  QGroupBox* GroupPrec = nullptr;
  QGroupBox* GroupTemps = nullptr;
  QGroupBox* GroupHauteurNeige = nullptr;
  QGroupBox* GroupPression = nullptr;
  QGroupBox* GroupVent = nullptr;
  QWidget* PanelTpsStats = nullptr;
  PanneauRepliable* CPTpsStats = nullptr;

  std::vector<GroupeAffiche> m_groupes;
  std::vector<ValeurAffichee> m_valeursEnCours;  // of the group being built
};
