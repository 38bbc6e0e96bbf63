/*
 * Gives the program's settings named readers over one file path, m_chemin, set by the constructor.
 * Each reader passes its section, key and default to Lit(), which hands them to FichierIni, so a
 * change made in the file shows at the next call and nothing has to be loaded first. Readers that
 * answer true or false compare the text with one exact value. Two free functions complete them: a
 * fallback for folders and the wording of a refusal.
 */
#include "ini/Reglages.h"

#include <QDir>
#include <QStringList>

#include "ini/FichierIni.h"

// The reference is to a constant of namespace Cle, so it outlives the call. Temps leaves the
// switch to share the final return, which gives every path a result.
const QString& CleGroupeStats(GroupeStats groupe) {
  switch (groupe) {
    case GroupeStats::Temperatures: return Cle::Temperatures;
    case GroupeStats::Precipitations: return Cle::Precipitations;
    case GroupeStats::Neige: return Cle::HauteurNeige;
    case GroupeStats::Pression: return Cle::Pression;
    case GroupeStats::Vent: return Cle::Vent;
    case GroupeStats::Temps: break;
  }
  return Cle::Temps;
}

Reglages::Reglages() : m_chemin(FichierIni::CheminIni()) {}
Reglages::Reglages(QString cheminIni) : m_chemin(std::move(cheminIni)) {}

QString Reglages::Lit(const QString& section, const QString& cle, const QString& defaut) const {
  return FichierIni::Lit(m_chemin, section, cle, defaut);
}

bool Reglages::Ecrit(const QString& section, const QString& cle, const QString& valeur,
                     QString* erreur) const {
  return FichierIni::Ecrit(m_chemin, section, cle, valeur, erreur);
}

bool Reglages::Ecrit(const QList<FichierIni::Ecriture>& ecritures, QString* erreur) const {
  return FichierIni::Ecrit(m_chemin, ecritures, erreur);
}

QString Reglages::FenetreActive() const {
  return Lit(Section::Demarrage, Cle::FenetreActive, Valeur::EditionGraphique);
}
QString Reglages::RepertoireOuverture() const {
  return Lit(Section::Demarrage, Cle::RepOuverture, Valeur::MesDocuments);
}
QString Reglages::RepertoireEnregistrement() const {
  return Lit(Section::Demarrage, Cle::RepEnregistrement, Valeur::MesDocuments);
}
// The comparison respects case: "calculer" in the file leaves the group out, as any text but
// "Calculer" does.
bool Reglages::GroupeCalcule(GroupeStats groupe) const {
  return Lit(Section::Statistiques, CleGroupeStats(groupe), Valeur::Calculer) == Valeur::Calculer;
}
bool Reglages::AllerAujourdhui() const {
  return Lit(Section::Divers, Cle::Aujourdhui, Valeur::Aller) == Valeur::Aller;
}
QString Reglages::Commentaires() const {
  return Lit(Section::Divers, Cle::Commentaires, Valeur::Afficher);
}
QString Reglages::PhotoUtil() const { return Lit(Section::PhotoDuJour, Cle::Util, Valeur::Non); }
// The test runs the other way here: any text but exactly "Non", even "non", counts as active.
bool Reglages::PhotoActive() const { return PhotoUtil() != Valeur::Non; }
QString Reglages::PhotoExtension() const {
  return Lit(Section::PhotoDuJour, Cle::Extension, Valeur::Jpg);
}
// Expects 3 or 4: whatever is not 3 reads the key of favourite 4.
QString Reglages::IntituleFavori(int n) const {
  return Lit(Section::Internet, n == 3 ? Cle::Intitule3 : Cle::Intitule4,
             QStringLiteral("Favori%1").arg(n));
}
QString Reglages::LienFavori(int n) const {
  return Lit(Section::Internet, n == 3 ? Cle::Lien3 : Cle::Lien4, QString());
}

QString DossierExistantOuMaison(const QString& dossier) {
  // The empty text is tested first because QDir takes it for the current folder, which would pass
  // as existing.
  return !dossier.isEmpty() && QDir(dossier).exists() ? dossier : QDir::homePath();
}

QString MessageCaracteresImpossibles(const QStringList& caracteres) {
  QStringList noms;
  for (const QString& c : caracteres) noms << QStringLiteral("« %1 »").arg(c);
  return noms.size() == 1
             ? QStringLiteral("Le caractère %1 ne peut pas être enregistré dans le fichier de réglages "
                              "Meteo.ini.").arg(noms.first())
             : QStringLiteral("Les caractères %1 ne peuvent pas être enregistrés dans le fichier de "
                              "réglages Meteo.ini.").arg(noms.join(QStringLiteral(", ")));
}
