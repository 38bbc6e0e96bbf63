#include "shell/EtatApplication.h"

EtatApplication::EtatApplication(Reglages reglages, QObject* parent)
    : QObject(parent), m_reglages(std::move(reglages)) {}

void EtatApplication::SetModifie(bool modifie) {
  m_modifie = modifie;
  emit ModifieChange(modifie);
}

QDate EtatApplication::DateCourante() const {
  if (Releve.Annee == 0) return {};
  return QDate(Releve.Annee, MoisCourant, JourCourant);
}
