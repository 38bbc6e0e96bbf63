#pragma once

#include <QDate>
#include <QWidget>

class EtatApplication;

// Tab "L'image du jour": the photo of the selected day.
class PageImageJour : public QWidget {
  Q_OBJECT
 public:
  explicit PageImageJour(EtatApplication& etat, QWidget* parent = nullptr);
  void AfficheImageJour();

 private:
  EtatApplication& m_etat;
};
