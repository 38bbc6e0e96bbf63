/*
 * Holds the changes to the record and selection, storing the new state before emitting so that
 * slots read consistent values. Whole-record changes pass through RemplaceReleve, which also
 * bounds the selected day; single-day edits skip it. Neither path touches the modified flag, which
 * SetModifie sets.
 */
#include "document/EtatApplication.h"

#include "ini/CoucheFichier.h"

bool MemeFichier(const QString& a, const QString& b) { return MemeFichierDisque(a, b); }

EtatApplication::EtatApplication(Reglages reglages, QObject* parent)
    : QObject(parent), m_reglages(std::move(reglages)) {}

void EtatApplication::RemplaceReleve(const TReleve& releve) {
  m_releve = releve;
  const bool deplace = BorneSelection();
  emit ReleveChange();
  if (deplace) emit SelectionChange(m_moisCourant, m_jourCourant);
}

void EtatApplication::ModifieReleve(const std::function<void(TReleve&)>& changement) {
  // Working on a copy lets an unchanged result emit nothing, and a callback that throws leaves the
  // record intact.
  TReleve releve = m_releve;
  changement(releve);
  if (releve == m_releve) return;
  RemplaceReleve(releve);
}

void EtatApplication::ModifieJour(int mois, int jour, const std::function<void(TJour&)>& changement) {
  TJour& cible = m_releve.Jour(mois, jour);
  const TJour avant = cible;
  changement(cible);
  if (cible != avant) emit JourModifie(mois, jour);
}

bool EtatApplication::BorneSelection() {
  // With 29 February selected, a record of a common year gives clamp(29, 1, 28) = 28.
  const int jour = std::clamp(m_jourCourant, 1, int(JoursParMois()[m_moisCourant]));
  if (jour == m_jourCourant) return false;
  m_jourCourant = jour;
  return true;
}

void EtatApplication::SelectionneJour(int mois, int jour) {
  // The month is bounded first because it indexes the month lengths: (13, 40) becomes (12, 31).
  mois = std::clamp(mois, 1, 12);
  jour = std::clamp(jour, 1, int(JoursParMois()[mois]));
  if (mois == m_moisCourant && jour == m_jourCourant) return;
  m_moisCourant = mois;
  m_jourCourant = jour;
  emit SelectionChange(mois, jour);
}

QString EtatApplication::LabelMois() const { return NomMoisCapitale(m_moisCourant); }

void EtatApplication::SetModifie(bool modifie) {
  m_modifie = modifie;
  emit ModifieChange(modifie);
}

QDate EtatApplication::DateCourante() const {
  if (m_releve.Annee == 0) return {};
  return QDate(m_releve.Annee, m_moisCourant, m_jourCourant);
}

bool EtatApplication::EstFichierCourant(const QString& chemin) const {
  return m_nomFichier != SansTitre && MemeFichier(chemin, m_nomFichier);
}
