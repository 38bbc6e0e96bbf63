#pragma once

#include <QFrame>
#include <QList>
#include <array>

#include "entry/ReglesSaisie.h"

class CadreSelection;
class PanneauRepliable;
class Pictogramme;
class QCheckBox;
class SaisieJour;

// The weather of the selected day: for the morning and the afternoon a panel of the
// usual pictograms, a fold-out panel of the rarer ones, the red frame around the
// recorded one and the check box. A click writes the day at once.
class PanneauTemps : public QFrame {
  Q_OBJECT
 public:
  explicit PanneauTemps(SaisieJour& saisie, QWidget* parent = nullptr);

  // Shows the recorded weather again, both half-days, unfolding the rare
  // pictograms when the recorded one is among them.
  void Affiche();
  const QList<QWidget*>& Ordre() const { return m_ordre; }

 private:
  // Controls of one half-day, morning and afternoon being exact twins.
  struct DemiJournee {
    QCheckBox* cbTemps = nullptr;
    QWidget* panelTps = nullptr;
    PanneauRepliable* cpTps = nullptr;
    std::array<Pictogramme*, 23> pictos{};
    std::array<CadreSelection*, 4> cadres{};
  };

  QWidget* Construit(Moment m);
  void Montre(Moment m);
  void Plie(Moment m, Pli pli);
  void ImgClick(Moment m, int code);
  void CBTpsClick(Moment m, bool coche);

  SaisieJour& m_saisie;
  std::array<DemiJournee, 2> m_demi;
  QList<QWidget*> m_ordre;
};
