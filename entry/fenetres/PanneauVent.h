#pragma once

#include <QFrame>
#include <QList>
#include <array>

#include "records/Releve.h"

class ListeForces;
class QCheckBox;
class RoseVents;
class SaisieJour;

// The wind of the selected day: for the morning and the afternoon a compass rose
// of direction labels and a list of forces, each with its check box. A click
// writes the day at once.
class PanneauVent : public QFrame {
  Q_OBJECT
 public:
  explicit PanneauVent(SaisieJour& saisie, QWidget* parent = nullptr);

  // Shows the recorded wind again, both half-days.
  void Affiche();
  // Its controls in their visual order, for the Tab key.
  const QList<QWidget*>& Ordre() const { return m_ordre; }

 private:
  struct Vent {
    RoseVents* rose = nullptr;
    QCheckBox* cbDirVent = nullptr;
    ListeForces* force = nullptr;
    QCheckBox* cbForceVent = nullptr;
  };

  void Montre(Moment m);
  void EtiquetteClick(Moment m, int code);
  void CBDirVentClick(Moment m, bool coche);
  void ForceClick(Moment m, int ligne);
  void ForcePassee(Moment m, int ligne);     // arrows passing over a line
  void ForceConfirmee(Moment m, int ligne);  // the person stays on the line passed over
  void CBForceVentClick(Moment m, bool coche);

  SaisieJour& m_saisie;
  std::array<Vent, 2> m_vent;
  QList<QWidget*> m_ordre;
};
