#pragma once

#include <QString>
#include <QStringList>

#include "ini/FichierIni.h"

// The settings of Meteo in "Meteo.ini": every section, key and the default each
// reader uses. Nothing is cached: every call reads or writes the file.
namespace Section {
inline const QString Demarrage = QStringLiteral("Démarrage");
inline const QString Statistiques = QStringLiteral("Statistiques");
inline const QString Divers = QStringLiteral("Divers");
inline const QString PhotoDuJour = QStringLiteral("Photo du jour");
inline const QString Internet = QStringLiteral("Internet");
}  // namespace Section

namespace Cle {
inline const QString FenetreActive = QStringLiteral("Fenêtre active");
inline const QString RepOuverture = QStringLiteral("Répertoire d'ouverture des relevés");
inline const QString RepEnregistrement = QStringLiteral("Répertoire d'enregistrement des relevés");
inline const QString Temperatures = QStringLiteral("Températures");
inline const QString Precipitations = QStringLiteral("Précipitations");
inline const QString HauteurNeige = QStringLiteral("Hauteur de neige");
inline const QString Pression = QStringLiteral("Pression");
inline const QString Vent = QStringLiteral("Vent");
inline const QString Temps = QStringLiteral("Temps");
inline const QString Aujourdhui = QStringLiteral("Aujourd'hui");
inline const QString Commentaires = QStringLiteral("Commentaires");
inline const QString Util = QStringLiteral("Util");
inline const QString Extension = QStringLiteral("Extension");
inline const QString Intitule3 = QStringLiteral("Intitule3");
inline const QString Intitule4 = QStringLiteral("Intitule4");
inline const QString Lien3 = QStringLiteral("Lien3");
inline const QString Lien4 = QStringLiteral("Lien4");
inline const QString NOAA = QStringLiteral("NOAA");
inline const QString Meteosat = QStringLiteral("Meteosat");
inline const QString Request = QStringLiteral("Request");
inline const QString HoteNOAA = QStringLiteral("HoteNOAA");
inline const QString HoteMeteosat = QStringLiteral("HoteMeteosat");
}  // namespace Cle

namespace Valeur {
inline const QString EditionGraphique = QStringLiteral("Edition graphique");
inline const QString VisualisationTableau = QStringLiteral("Visualisation par tableau");
inline const QString Statistiques = QStringLiteral("Statistiques");
inline const QString EvolutionTemperatures = QStringLiteral("Evolution des températures");
inline const QString Bilan = QStringLiteral("Bilan");
inline const QString MesDocuments = QStringLiteral("C:\\Mes Documents");
inline const QString Calculer = QStringLiteral("Calculer");
inline const QString NePasCalculer = QStringLiteral("Ne pas calculer");
inline const QString Aller = QStringLiteral("Aller");
inline const QString NePasAller = QStringLiteral("Ne pas aller");
inline const QString Afficher = QStringLiteral("Afficher");
inline const QString NePasAfficher = QStringLiteral("Ne pas afficher");
inline const QString Non = QStringLiteral("Non");
inline const QString Jpg = QStringLiteral("jpg");
}  // namespace Valeur

// The statistic groups, in the order they are computed and listed.
enum class GroupeStats { Temperatures, Precipitations, Neige, Pression, Vent, Temps };
inline constexpr GroupeStats kGroupesStats[] = {GroupeStats::Temperatures, GroupeStats::Precipitations,
                                                GroupeStats::Neige,        GroupeStats::Pression,
                                                GroupeStats::Vent,         GroupeStats::Temps};
const QString& CleGroupeStats(GroupeStats groupe);

// Where a file dialog starts: the folder of the settings, or the home folder when
// that one does not exist (a setting written on another machine).
QString DossierExistantOuMaison(const QString& dossier);

// Meteo.ini holds Windows-1252 text only: the message naming the characters
// (from Cp1252::Impossibles) a field refuses for that reason.
QString MessageCaracteresImpossibles(const QStringList& caracteres);

class Reglages {
 public:
  // The settings file of the running program.
  Reglages();
  explicit Reglages(QString cheminIni);

  const QString& Chemin() const { return m_chemin; }
  QString Lit(const QString& section, const QString& cle, const QString& defaut) const;
  bool Ecrit(const QString& section, const QString& cle, const QString& valeur,
             QString* erreur = nullptr) const;
  // Several values in one read and one write of the file: all are written or none.
  bool Ecrit(const QList<FichierIni::Ecriture>& ecritures, QString* erreur = nullptr) const;

  // Readers with the defaults of the main window.
  QString FenetreActive() const;         // "Edition graphique"
  QString RepertoireOuverture() const;   // "C:\Mes Documents"
  QString RepertoireEnregistrement() const;
  bool GroupeCalcule(GroupeStats groupe) const;  // exactly "Calculer" (the default)
  bool AllerAujourdhui() const;          // exactly "Aller" (the default)
  QString Commentaires() const;          // "Afficher"
  QString PhotoUtil() const;             // "Non"
  bool PhotoActive() const;              // Util is not "Non"
  QString PhotoExtension() const;        // "jpg"
  QString IntituleFavori(int n) const;   // n = 3 or 4: "Favori3" / "Favori4"
  QString LienFavori(int n) const;       // empty

 private:
  QString m_chemin;
};

// The start-up splash keeps its pauses unless the environment variable
// METEO_SANS_PAUSES is set (tests and benchmarks set it). Read here only.
inline bool PausesDemarrage() { return !qEnvironmentVariableIsSet("METEO_SANS_PAUSES"); }
