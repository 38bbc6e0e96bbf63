#include "document/EtatApplication.h"

#include "ini/CoucheFichier.h"

#include <QDir>
#include <QFileInfo>

bool MemeFichier(const QString& a, const QString& b) { return MemeFichierDisque(a, b); }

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

bool EtatApplication::EstFichierCourant(const QString& chemin) const {
  return NomFichier != SansTitre && MemeFichier(chemin, NomFichier);
}
