// meteo-cli lire F.met / meteo-cli copie SRC.met DST.met
#include <QJsonArray>
#include <QJsonObject>

#include "cli/Commandes.h"
#include "records/FichierMet.h"

namespace {

// Reads a record and gives it back, either as JSON on the output or as another record file. Both
// commands load through Charge, which reports a refusal itself; Lire then walks the months and
// days with JourJson, while Copie passes the loaded record straight to EnregistreReleve.
QJsonObject JourJson(const TJour& j) {
  return QJsonObject{
      {"TempsMat", j.TempsMat},         {"TempsApm", j.TempsApm},
      {"TprMat", j.TprMat.texte()},     {"TprApm", j.TprApm.texte()},
      {"DirVentMat", j.DirVentMat},     {"ForceVentMat", j.ForceVentMat},
      {"DirVentApm", j.DirVentApm},     {"ForceVentApm", j.ForceVentApm},
      {"PressMat", j.PressMat.texte()}, {"PressApm", j.PressApm.texte()},
      {"Precipitations", j.Precipitations.texte()},
      {"HautNeige", j.HautNeige.texte()},
      {"Commentaire", j.Commentaire.texte()},
  };
}

// Returns false after having printed the refusal, so callers return kErreur directly; calling
// Cli::Erreur again would give a second message.
bool Charge(const QString& chemin, TReleve& releve) {
  RefusFichier refus;
  if (ChargeReleve(chemin, releve, &refus)) return true;
  Cli::Erreur(refus.texte);
  return false;
}

int Lire(const QStringList& arguments) {
  if (arguments.size() != 1) return Cli::Usage(QStringLiteral("lire attend un fichier."));
  TReleve releve;
  if (!Charge(arguments.first(), releve)) return Cli::kErreur;
  QJsonArray mois;
  // Months and days become nested arrays in the order of the record, without filtering. Their
  // position is the only thing that identifies them: "Jours"[2][0] is the first entry of the third
  // month.
  for (const auto& jours : releve.Jours) {
    QJsonArray liste;
    for (const TJour& j : jours) liste.append(JourJson(j));
    mois.append(liste);
  }
  Cli::Imprime(QJsonObject{{"Lieu", releve.Lieu},
                           {"Longitude", releve.Longitude},
                           {"Latitude", releve.Latitude},
                           {"Annee", releve.Annee},
                           {"Jours", mois}});
  return Cli::kOk;
}

int Copie(const QStringList& arguments) {
  if (arguments.size() != 2) return Cli::Usage(QStringLiteral("copie attend deux fichiers."));
  TReleve releve;
  if (!Charge(arguments.at(0), releve)) return Cli::kErreur;
  QString erreur;
  // The copy is written from the record as loaded, not byte by byte, so a source that cannot be
  // read produces no copy.
  if (!EnregistreReleve(arguments.at(1), releve, &erreur)) return Cli::Erreur(erreur);
  return Cli::kOk;
}

const Cli::Inscription kLire(
    {.nom = "lire",
     .usage = "lire F.met",
     .resume = "Écrit en JSON le contenu d'un relevé : lieu, coordonnées, année et relevés de "
               "chaque jour.",
     .options = {},
     .exemple = "lire Rennes-2026.met"},
    Lire);
// The two commands share this file but are registered separately, each with its own handler.
const Cli::Inscription kCopie(
    {.nom = "copie",
     .usage = "copie SRC.met DST.met",
     .resume = "Relit un relevé et l'écrit dans un autre fichier, comme « Enregistrer sous ».",
     .options = {},
     .exemple = "copie Rennes-2026.met Rennes-2026-copie.met"},
    Copie);

}  // namespace
