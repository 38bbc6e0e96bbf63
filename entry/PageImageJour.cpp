#include "entry/PageImageJour.h"

PageImageJour::PageImageJour(EtatApplication& etat, QWidget* parent)
    : QWidget(parent), m_etat(etat) {}

void PageImageJour::AfficheImageJour() {}
