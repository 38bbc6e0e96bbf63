#pragma once

#include "fenetres/BoitesCommunes.h"

// Meteo's questions to the person: Qt's message boxes with French buttons and
// Qt's file dialogs, which speak French through Qt's own translations.
class Boites : public BoitesCommunes {
 public:
  QString EnregistreFichier(QObject* fenetre, const Enregistrement& demande,
                            QString* filtreChoisi = nullptr) override;
  bool Montre(QObject* dialogue) override;
};
