#pragma once

#include <QDate>
#include <QLabel>

class EtatApplication;

// Under the page-a-day calendar, "Ce jour-là": the warmest and coldest Tx and
// Tn of the selected date over the years of the record's folder, with their
// year, and the date's means. Hidden when the folder holds no other year.
class CeJourLa : public QLabel {
  Q_OBJECT
 public:
  explicit CeJourLa(EtatApplication& etat, QWidget* parent = nullptr);
  void SetDate(const QDate& date);

 private:
  void Actualise();

  EtatApplication& m_etat;
  QDate m_date;
};
