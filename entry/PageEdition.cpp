/*
 * Stores the chosen month and day in the application state, which the page holds by reference and
 * which must therefore outlive it.
 */
#include "entry/PageEdition.h"

#include "shell/EtatApplication.h"

PageEdition::PageEdition(EtatApplication& etat, QWidget* parent) : QWidget(parent), m_etat(etat) {}

void PageEdition::SelJourChange() {}
void PageEdition::GroupeMoisClick() {}
void PageEdition::MonthCalendarClick() {}
void PageEdition::AujourdhuiClick() {}
void PageEdition::AfficheJour() {}
// Both numbers are stored as given, with no range check, so the caller must pass a day that
// exists.
void PageEdition::PlaceCalendrier(int mois, int jour) {
  m_etat.MoisCourant = mois;
  m_etat.JourCourant = jour;
}
void PageEdition::ChoisitMois(int mois) { m_etat.MoisCourant = mois; }
void PageEdition::ChoisitJour(int jour) { m_etat.JourCourant = jour; }
void PageEdition::ActiveAujourdhui(bool) {}
bool PageEdition::AujourdhuiActif() const { return false; }
void PageEdition::AfficheCommentaires(bool) {}
void PageEdition::ActiveImageJour(bool) {}
