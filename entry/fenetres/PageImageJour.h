#pragma once

#include <QDate>
#include <QWidget>

#include "entry/ImageJour.h"

class EtatApplication;
class QLabel;
class QMovie;
class ZonePhoto;

// Tab "L'image du jour": the photo of the selected day.
class PageImageJour : public QWidget {
  Q_OBJECT
 public:
  explicit PageImageJour(EtatApplication& etat, QWidget* parent = nullptr);

  // Shows the photo of the selected date; nothing changes while that date stays the
  // one shown, so switching tabs does not reload the picture.
  void AfficheImageJour();

  const ImageJour& Image() const { return m_image; }
  const QDate& DateImageAffichee() const { return m_dateImageAffichee; }

 protected:
  void showEvent(QShowEvent* evenement) override;

 private:
  // Loads the picture area; a file that can not be read leaves it empty.
  void ChargeImage(const QString& chemin);

  EtatApplication& m_etat;
  ImageJour m_image;
  QDate m_dateImageAffichee;  // invalid at start: the first display always loads
  QWidget* PanelImgJour;
  ZonePhoto* ImgeJour;
  QLabel* LabelPasPhoto;
  QMovie* m_film = nullptr;
};
