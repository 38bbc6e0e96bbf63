/*
 * Keeps one AnneesDossier per EtatApplication: the first request creates it as a child of the
 * state, later requests find it there, so callers share it and Qt deletes it with the state.
 */
#include "bilan/fenetres/StationOuverte.h"

#include <QFileInfo>

#include "bilan/AnneesDossier.h"
#include "document/EtatApplication.h"

namespace {

void SuitReleve(AnneesDossier& station, const EtatApplication& etat) {
  // A record that is untitled, or whose file isn't on disk, is followed with an empty path.
  const bool fichier =
      etat.NomFichier() != EtatApplication::SansTitre && QFileInfo(etat.NomFichier()).isFile();
  station.Suit(fichier ? etat.NomFichier() : QString(), etat.Releve().Lieu, etat.Releve().Annee);
}

}  // namespace

AnneesDossier& StationOuverte(EtatApplication& etat) {
  if (auto* station = etat.findChild<AnneesDossier*>(QString(), Qt::FindDirectChildrenOnly))
    return *station;
  auto* station = new AnneesDossier(&etat);
  // An unmodified record has just been opened, saved or made.
  QObject::connect(&etat, &EtatApplication::ModifieChange, station, [station, &etat](bool modifie) {
    if (!modifie) SuitReleve(*station, etat);
  });
  SuitReleve(*station, etat);
  return *station;
}
