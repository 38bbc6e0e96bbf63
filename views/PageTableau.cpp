/*
 * Builds the monthly table's tab around a reference to application state that must outlive it.
 */
#include "views/PageTableau.h"

PageTableau::PageTableau(EtatApplication& etat, QWidget* parent) : QWidget(parent), m_etat(etat) {}

void PageTableau::RemplitGrille(int) {}
void PageTableau::BtnMoisClick() {}
void PageTableau::MontreMois(int) {}
void PageTableau::ColonneCourante(int) {}
void PageTableau::DefinitMoisExport(const QString&) {}
