#pragma once

#include <QDate>
#include <QSet>
#include <QWidget>

class EtatApplication;
class Questions;
class PanneauCarnet;
class PanneauTemps;
class PanneauValeurs;
class PanneauVent;
class QButtonGroup;
class QCalendarWidget;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class SaisieJour;
class SoleilLuneEdition;

// Tab "Edition graphique": choosing the day and editing its readings. Every
// click or key in an editor writes the selected day of the record at once. The
// page holds the date area and the comment; the wind, the weather pictograms and
// the measured values are panels of their own.
class PageEdition : public QWidget {
  Q_OBJECT
 public:
  PageEdition(EtatApplication& etat, Questions& questions, QWidget* parent = nullptr);

  // Operations of the date area, also run by the main window and other tabs.
  void SelJourChange();
  void GroupeMoisClick();
  void MonthCalendarClick();
  void AujourdhuiClick();
  void AfficheJour();

  // Brings the tab to this day of the record's year (a day past the end of the
  // month, 29 February of a common year for instance, becomes the month's last day).
  void PlaceCalendrier(int mois, int jour);
  // Sets the month item / the day field; the change operation runs only on a real change.
  void ChoisitMois(int mois);
  void ChoisitJour(int jour);

  void ActiveAujourdhui(bool actif);
  bool AujourdhuiActif() const;
  void AfficheCommentaires(bool visible);
  void ActiveImageJour(bool actif);

  // Areas filled by the sun-and-moon part: the page-a-day calendar (with the sun
  // text) and the moon picture (64 x 64).
  QWidget* ZoneCalendrier() const { return m_zoneCalendrier; }
  QWidget* ZoneLune() const { return m_zoneLune; }
  SoleilLuneEdition* SoleilLune() const { return m_soleilLune; }
  PanneauCarnet* Carnet() const { return m_carnet; }

 signals:
  void JourChange(const QDate& date);  // end of every day change (invalid without a record)
  void MoisChange(int mois);           // a month was chosen (1..12)
  void ImageJourDemandee();            // button "Image du jour"
  void DetailsLuneDemandes();          // button "Détails ..." of the moon

 protected:
  bool eventFilter(QObject* objet, QEvent* event) override;
  void resizeEvent(QResizeEvent* evenement) override;

 private:
  QWidget* ConstruitZoneDate();
  void OrdreTabulation();

  bool ReleveOuvert() const;
  int LongueurMois(int mois) const;
  void AppliqueLongueurMois();
  void PlaceDateCalendrier(const QDate& date);
  void AfficheDate();
  void EditCommentKeyUp();
  void PlaceCarnet();

  EtatApplication& m_etat;
  SaisieJour* m_saisie;

  // Date area.
  QLabel* m_labelDate = nullptr;
  QSpinBox* m_selJour = nullptr;
  QButtonGroup* m_groupeMois = nullptr;
  QCalendarWidget* m_monthCalendar = nullptr;
  QPushButton* m_aujourdhui = nullptr;
  QPushButton* m_imageJour = nullptr;
  QPushButton* m_detailsLune = nullptr;
  QWidget* m_zoneCalendrier = nullptr;
  QWidget* m_zoneLune = nullptr;
  SoleilLuneEdition* m_soleilLune = nullptr;
  bool m_placeCalendrier = false;  // the calendar is being set from code

  // Editors.
  QLabel* m_labelComment = nullptr;
  QLineEdit* m_editComment = nullptr;
  QSet<int> m_touchesCommentaire;  // keys pressed in the comment field, not yet released
  PanneauVent* m_vent = nullptr;
  PanneauTemps* m_temps = nullptr;
  PanneauValeurs* m_valeurs = nullptr;
  QList<QWidget*> m_ordre;  // visual order, for the Tab key

  // The notebook page: folded, its bar lies under the day; unfolded, it covers the
  // calendars and the moon, the month and the day staying within reach.
  QWidget* m_zoneDate = nullptr;
  PanneauCarnet* m_carnet = nullptr;
};
