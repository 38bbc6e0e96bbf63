#pragma once

#include <QFrame>
#include <QStringList>
#include <array>

class QLabel;
class QProgressBar;
class QToolButton;

// The two panels of the viewer's window, with the usual keys of a browser on
// their buttons. They only show: the window gives the buttons their work.

// Top: the four favourites with "Quitter" at the far right; under them the
// address shown and "Enregistrer", so that all fits in 800 pixels.
class BarreHaut : public QFrame {
 public:
  BarreHaut(const std::array<QString, 4>& favoris, QWidget* parent);

  std::array<QToolButton*, 4> Favoris{};
  QLabel* Adresse = nullptr;
  QToolButton* Sauve = nullptr;
  QToolButton* Retour = nullptr;
};

// Bottom: back and progress; the day of a daily picture with its neighbours;
// the zoom of a picture and reload.
class BarreBas : public QFrame {
 public:
  explicit BarreBas(QWidget* parent);

  QToolButton* Precedent = nullptr;
  QProgressBar* Progression = nullptr;
  QToolButton* JourPrecedent = nullptr;
  QLabel* Jour = nullptr;
  QToolButton* JourSuivant = nullptr;
  QToolButton* Ajuster = nullptr;
  QToolButton* ZoomMoins = nullptr;
  QToolButton* ZoomPlus = nullptr;
  QToolButton* Actualiser = nullptr;
};
