#include "views/fenetres/PageStatistiques.h"

#include <QButtonGroup>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "document/EtatApplication.h"
#include "fenetres/PanneauRepliable.h"
#include "ini/Questions.h"

namespace {

// The groups have fixed places on a window of fixed size: the tab's texts are at
// most this many pixels high, whatever the screen's resolution, so that the
// widest figures of a year fit them.
constexpr int kPixelsPolice = 12;

}  // namespace

PageStatistiques::PageStatistiques(EtatApplication& etat, Questions& questions, QWidget* parent)
    : QWidget(parent), m_etat(etat), m_questions(questions) {
  setObjectName(QStringLiteral("Statistiques"));
  QFont police = font();
  police.setPixelSize(std::min(QFontInfo(police).pixelSize(), kPixelsPolice));
  setFont(police);
  ConstruitPeriode();
  ConstruitTemperatures();
  ConstruitPrecipitations();
  ConstruitNeigeEtPression();
  ConstruitVents();
  ConstruitTemps();

  connect(&m_etat, &EtatApplication::ReleveChange, this, &PageStatistiques::PrendReleve);
  connect(&m_etat, &EtatApplication::JourModifie, this, &PageStatistiques::SuitReleve);
  connect(&m_etat, &EtatApplication::SelectionChange, this, [this] { m_aJour = false; });
}

// ---- Operations

TPeriodeStats PageStatistiques::PeriodeCourante() const {
  if (RadioButtonMois->isChecked()) return TPeriodeStats::MoisEntier(m_itemsMois->checkedId() + 1);
  const QDate debut = DatePersDeb->date();
  const QDate fin = DatePersFin->date();
  return TPeriodeStats::Dates(debut.day(), debut.month(), fin.day(), fin.month());
}

void PageStatistiques::CalculeStats() {
  const Reglages& reglages = m_etat.Settings();
  std::vector<OperationStats> operations;
  std::vector<const GroupeAffiche*> montres;
  for (const GroupeAffiche& g : m_groupes) {
    if (!reglages.GroupeCalcule(g.groupe)) continue;
    operations.push_back(g.operation);
    montres.push_back(&g);
  }
  const ResultatStats resultat = ::CalculeStats(operations, m_etat.Releve(), PeriodeCourante());
  // A computation that stopped leaves the figures after the error empty: those of an
  // earlier period must not stand under this one's heading.
  for (const GroupeAffiche* g : montres)
    for (const ValeurAffichee& v : g->valeurs) {
      const ChiffreStats& chiffre = v.lecture(resultat.Chiffres);
      v.label->setText(chiffre.Calcule ? chiffre.Texte : QString());
    }
  if (resultat.Erreur) m_questions.Erreur(this, kTitreProgramme, resultat.Erreur->Message());
}

void PageStatistiques::PlaceDatesPerso(int annee) {
  DatePersDeb->setDate(QDate(annee, 1, 1));
  // A day kept past the end of its month (29 February of another year) shows the month's last day.
  const int mois = m_etat.MoisCourant();
  DatePersFin->setDate(
      QDate(annee, mois, std::min(m_etat.JourCourant(), QDate(annee, mois, 1).daysInMonth())));
}

void PageStatistiques::RafraichitStats() {
  PlaceDatesPerso(m_etat.Releve().Annee);
  ChoisitMois(m_etat.MoisCourant());
  GriseStats();
  CalculeStats();
  m_aJour = true;
}

void PageStatistiques::PrendReleve() {
  // The pickers' bounds move from the year they hold now to the record's year.
  if (m_etat.Releve().Annee != 0)
    BornesDatesPerso(m_etat.Releve().Annee, DatePersDeb->minimumDate().year());
  SuitReleve();
}

void PageStatistiques::SuitReleve() {
  if (isVisible())
    CalculeStats();
  else
    m_aJour = false;
}

void PageStatistiques::showEvent(QShowEvent* evenement) {
  QWidget::showEvent(evenement);
  if (!m_aJour) RafraichitStats();
}

void PageStatistiques::BornesDatesPerso(int annee, int anneeAvant) {
  const QDate bas(annee, 1, 1);
  const QDate haut(annee, 12, 31);
  // The lower bound never exceeds the upper one during the change.
  const bool versLePasse = anneeAvant != 0 && annee < anneeAvant;
  for (QDateEdit* date : {DatePersDeb, DatePersFin}) {
    if (versLePasse) {
      date->setMinimumDate(bas);
      date->setMaximumDate(haut);
    } else {
      date->setMaximumDate(haut);
      date->setMinimumDate(bas);
    }
  }
  // The bounds alone would pin the span to one end of the new year.
  PlaceDatesPerso(annee);
}

void PageStatistiques::GriseStats() {
  const Reglages& reglages = m_etat.Settings();
  for (const GroupeAffiche& g : m_groupes) {
    if (reglages.Lit(Section::Statistiques, CleGroupeStats(g.groupe), Valeur::Calculer) !=
        Valeur::NePasCalculer)
      continue;
    for (QLabel* legende : g.legendes) legende->setEnabled(false);
    if (g.videAuGrisage)
      for (const ValeurAffichee& v : g.valeurs) v.label->clear();
  }
}

void PageStatistiques::AppliqueReglagesStats() {
  const Reglages& reglages = m_etat.Settings();
  for (const GroupeAffiche& g : m_groupes) {
    const QString valeur =
        reglages.Lit(Section::Statistiques, CleGroupeStats(g.groupe), Valeur::Calculer);
    // The weather group has no caption to grey and empties only on the exact refusal.
    const bool refuse = g.groupe == GroupeStats::Temps ? valeur == Valeur::NePasCalculer
                                                       : valeur != Valeur::Calculer;
    if (g.boite) g.boite->setEnabled(!refuse);
    for (QLabel* legende : g.legendes) legende->setEnabled(!refuse);
    if (refuse)
      for (const ValeurAffichee& v : g.valeurs) v.label->clear();
  }
}

void PageStatistiques::ChoisitMois(int mois) {
  if (QAbstractButton* item = m_itemsMois->button(mois - 1)) item->setChecked(true);
}

void PageStatistiques::ReplieTempsRares() { CPTpsStats->Replie(); }

// ---- Handlers

void PageStatistiques::StatsMoisClick() { CalculeStats(); }

void PageStatistiques::ActiveDatesPerso(bool actif) {
  for (QWidget* w :
       std::initializer_list<QWidget*>{LabelDu, DatePersDeb, LabelAu, DatePersFin, ButtonCalculer})
    w->setEnabled(actif);
  StatsMois->setEnabled(!actif);
}

void PageStatistiques::RadioButtonMoisClick() {
  ActiveDatesPerso(false);
  CalculeStats();
}

void PageStatistiques::RadioButtonDatePersoClick() {
  ButtonCalculerClick();
  ActiveDatesPerso(true);
}

void PageStatistiques::ButtonCalculerClick() {
  if (DatePersFin->date() < DatePersDeb->date()) {
    m_questions.Erreur(this, kTitreProgramme, kIntervalleInvalide);
    return;
  }
  CalculeStats();
}
