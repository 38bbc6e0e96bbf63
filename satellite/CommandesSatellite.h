#pragma once

#include <QObject>

class EtatApplication;

// The satellite picture commands of the main window: each writes the addresses
// into the settings and starts the viewer Orbivue.
class CommandesSatellite : public QObject {
  Q_OBJECT
 public:
  explicit CommandesSatellite(EtatApplication& etat, QObject* parent = nullptr);

  static bool VisionneusePresente();  // Orbivue beside this program

  void ImageNOAA();
  void ImageMeteosat();
  void Favori(int n);  // 3 or 4

 private:
  EtatApplication& m_etat;
};
