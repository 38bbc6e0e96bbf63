/*
 * Builds the statistics tab's widget, handing the parent to QWidget and keeping a reference to the
 * application state, which must outlive the page.
 */
#include "views/PageStatistiques.h"

PageStatistiques::PageStatistiques(EtatApplication& etat, QWidget* parent)
    : QWidget(parent), m_etat(etat) {}

void PageStatistiques::RafraichitStats() {}
void PageStatistiques::CalculeStats() {}
void PageStatistiques::BornesDatesPerso(int, int) {}
void PageStatistiques::GriseStats() {}
void PageStatistiques::AppliqueReglagesStats() {}
void PageStatistiques::ChoisitMois(int) {}
void PageStatistiques::ReplieTempsRares() {}
