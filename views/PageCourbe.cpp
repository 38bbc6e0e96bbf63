/*
 * Builds the chart tab's widget and binds the application state, which must outlive it.
 */
#include "views/PageCourbe.h"

PageCourbe::PageCourbe(EtatApplication& etat, QWidget* parent) : QWidget(parent), m_etat(etat) {}

void PageCourbe::DefinitTitre(const QString&) {}
void PageCourbe::VideSeries() {}
void PageCourbe::TraceCourbe() {}
void PageCourbe::SetIndexMoisCourbe(int) {}
void PageCourbe::Imprime() {}
