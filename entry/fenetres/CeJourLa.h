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

  // Its lines wrapped to the width of the column it stands in, told to the page's
  // layout as a plain height: a height that depends on the width would make the
  // layout give every neighbour its preferred height, and the page overflow.
  bool hasHeightForWidth() const override { return false; }
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 private:
  void Actualise();

  EtatApplication& m_etat;
  QDate m_date;
};
