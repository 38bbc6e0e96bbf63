#pragma once

#include <QObject>

#include "satellite/AdressesSatellite.h"

class EtatApplication;

// The satellite picture commands of the main window: each writes the addresses
// into the settings and starts the viewer Orbivue.
class CommandesSatellite : public QObject {
  Q_OBJECT
 public:
  // A widget parent also parents the error box shown when the settings cannot be written.
  explicit CommandesSatellite(EtatApplication& etat, QObject* parent = nullptr);

  static bool VisionneusePresente();  // Orbivue beside this program

  // The pictures of the selected day; nothing happens while no record is shown.
  void ImageNOAA();
  void ImageMeteosat();
  void Favori(int n);  // 3 or 4

  // Starts a new Orbivue from this program's folder, detached, without arguments.
  // Returns false when it could not be started (the commands do not report it).
  static bool LanceVisualiseur();

 private:
  void ImageJour(Satellite::ImageJour image);
  // Starts the viewer once the settings are written; otherwise says why not.
  void Termine(bool reglagesEcrits);

  EtatApplication& m_etat;
};
