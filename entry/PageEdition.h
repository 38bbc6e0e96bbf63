#pragma once

#include <QDate>
#include <QWidget>

class EtatApplication;

// Tab "Edition graphique": choosing the day and editing its readings.
class PageEdition : public QWidget {
  Q_OBJECT
 public:
  explicit PageEdition(EtatApplication& etat, QWidget* parent = nullptr);

  // Operations of the date area, also run by the main window and other tabs.
  void SelJourChange();
  void GroupeMoisClick();
  void MonthCalendarClick();
  void AujourdhuiClick();
  void AfficheJour();

  // Sets the month calendar to this day of the record's year, then runs the calendar click.
  void PlaceCalendrier(int mois, int jour);
  // Sets the month item / the day field; the change operation runs only on a real change.
  void ChoisitMois(int mois);
  void ChoisitJour(int jour);

  void ActiveAujourdhui(bool actif);
  bool AujourdhuiActif() const;
  void AfficheCommentaires(bool visible);
  void ActiveImageJour(bool actif);

 signals:
  void JourChange(const QDate& date);  // end of every day change
  void MoisChange(int mois);           // a month was chosen (1..12)
  void ImageJourDemandee();            // button "Image du jour"

 private:
  EtatApplication& m_etat;
};
