#include "satellite/CommandesSatellite.h"

CommandesSatellite::CommandesSatellite(EtatApplication& etat, QObject* parent)
    : QObject(parent), m_etat(etat) {}

bool CommandesSatellite::VisionneusePresente() { return false; }
void CommandesSatellite::ImageNOAA() {}
void CommandesSatellite::ImageMeteosat() {}
void CommandesSatellite::Favori(int) {}
