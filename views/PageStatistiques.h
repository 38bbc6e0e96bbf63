#pragma once

#include <QWidget>

class EtatApplication;

// Tab "Statistiques".
class PageStatistiques : public QWidget {
  Q_OBJECT
 public:
  explicit PageStatistiques(EtatApplication& etat, QWidget* parent = nullptr);

  void RafraichitStats();
  void CalculeStats();
  // Date pickers limited to `annee`; `anneeAvant` is the year shown before (0: none).
  void BornesDatesPerso(int annee, int anneeAvant);
  void GriseStats();              // greys and empties the groups not computed
  void AppliqueReglagesStats();   // greys and ungreys from the settings
  void ChoisitMois(int mois);     // selects the month in StatsMois (runs StatsMoisClick)
  void ReplieTempsRares();        // folds CPTpsStats

 private:
  EtatApplication& m_etat;
};
