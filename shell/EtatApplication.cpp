/*
 * Keeps the modified flag and answers which day and which file are current; a change of the flag
 * is announced by signal.
 */
#include "shell/EtatApplication.h"

#include <QDir>
#include <QFileInfo>

bool MemeFichier(const QString& a, const QString& b) {
  if (a.isEmpty() || b.isEmpty()) return false;
  const QFileInfo fa(a), fb(b);
  const QString ca = fa.canonicalFilePath(), cb = fb.canonicalFilePath();
  // canonicalFilePath() is empty for a file that does not exist; the cleaned absolute paths are
  // compared then.
  if (!ca.isEmpty() && !cb.isEmpty()) return ca == cb;
  return QDir::cleanPath(fa.absoluteFilePath()) == QDir::cleanPath(fb.absoluteFilePath());
}

EtatApplication::EtatApplication(Reglages reglages, QObject* parent)
    : QObject(parent), m_reglages(std::move(reglages)) {}

void EtatApplication::SetModifie(bool modifie) {
  m_modifie = modifie;
  emit ModifieChange(modifie);
}

QDate EtatApplication::DateCourante() const {
  // Year 0 means no record: the date returned is null.
  if (Releve.Annee == 0) return {};
  return QDate(Releve.Annee, MoisCourant, JourCourant);
}

bool EtatApplication::EstFichierCourant(const QString& chemin) const {
  return NomFichier != SansTitre && MemeFichier(chemin, NomFichier);
}
