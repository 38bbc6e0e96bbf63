#pragma once

#include <QDate>
#include <QDialog>

class EtatApplication;
class ImageLune;
class Questions;
class QLabel;
class QPushButton;
class QSpinBox;

// The moon-cycle window: the phases of the current lunation for the date of the tab's
// moon, the moon's age and lit percentage, and the place's coordinates.
class FenetrePhaseLune : public QDialog {
  Q_OBJECT
 public:
  FenetrePhaseLune(EtatApplication& etat, Questions& questions, QWidget* parent = nullptr);

  // Shows the window modally for that date (the tab's moon date).
  void Ouvre(const QDate& date);
  void SetDate(const QDate& date) { m_date = date; }
  int DernierPourcentage() const { return m_dernierPourcentage; }

 signals:
  // "Fermer" wrote new coordinates into the record: the day change must run again.
  void CoordonneesAppliquees();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void FormActivate();
  void BtnFermerClick();
  void EdtLatChange();
  void EdtLongChange();
  void MontreSensLongitude();
  // Reads a spin field; shows the error and returns false when it holds no whole number.
  bool LitCoordonnee(QSpinBox* champ, int& valeur);

  EtatApplication& m_etat;
  Questions& m_questions;
  QDate m_date;
  // The lit percentage of the previous opening; 199 so that the first opening redraws.
  int m_dernierPourcentage = 199;
  // Coordinates as shown at opening, so that an untouched field keeps the record's value.
  int m_latAffichee = 0;
  int m_longAffichee = 0;
  bool m_remplissage = false;

  QLabel* val_local;
  QLabel* val_age;
  QLabel* val_phase;
  QLabel* val_moon_phase;
  ImageLune* Moon;
  QLabel* val_newmoon;
  QLabel* val_firstquart;
  QLabel* val_full;
  QLabel* val_lastquart;
  QLabel* val_nextnew;
  QSpinBox* EdtLat;
  QSpinBox* EdtLong;
  QLabel* LblSensLong;  // "(2° E)" beside the longitude
  QPushButton* BtnFermer;
};
