#pragma once

#include <QObject>

#include "satellite/AdressesSatellite.h"

class EtatApplication;
class Questions;
class RemiseVisionneuse;

// The satellite picture commands of the main window: each writes the addresses
// into the settings and hands its own to the viewer Orbivue, running or started.
class CommandesSatellite : public QObject {
  Q_OBJECT
 public:
  // A widget parent also parents the error box shown when the settings cannot be written.
  CommandesSatellite(EtatApplication& etat, Questions& questions, QObject* parent = nullptr);

  static bool VisionneusePresente();  // Orbivue beside this program
  static QString CheminVisionneuse();

  // The pictures of the selected day; nothing happens while no record is shown.
  void ImageNOAA();
  void ImageMeteosat();
  void Favori(int n);  // 3 or 4

 private:
  void ImageJour(Satellite::ImageJour image);
  void SignaleReglagesNonEcrits();

  EtatApplication& m_etat;
  Questions& m_questions;
  RemiseVisionneuse* m_remise = nullptr;
};
