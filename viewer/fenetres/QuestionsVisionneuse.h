#pragma once

#include "fenetres/BoitesCommunes.h"

// Orbivue's questions to the person. Its boxes show texts as they are written
// (addresses and page messages are never read as rich text), and its own
// dialogs may stay non-modal: "Quitter" and the addresses Meteo hands over
// remain usable while one waits.
class QuestionsVisionneuse : public BoitesCommunes {
 public:
  QuestionsVisionneuse() : BoitesCommunes(Qt::PlainText) {}

  QString EnregistreFichier(QObject* fenetre, const Enregistrement& demande,
                            QString* filtreChoisi = nullptr) override;
  // A dialog left non-modal is waited for without blocking the other windows;
  // one that goes away while it waits counts as cancelled.
  bool Montre(QObject* dialogue) override;
};
