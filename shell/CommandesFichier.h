#pragma once

#include <QObject>
#include <QString>
#include <memory>

namespace Recuperation {
struct Copie;
}  // namespace Recuperation

class Demarrage;
class EtatApplication;
class NouveauReleve;
class QLockFile;
class QWidget;
class Questions;
struct TReleve;

// The file commands of the main window: new, open, recent records, save, the save
// prompt, and the lock that tells two windows on one file apart. They work on the
// document, ask through the questions and read the folders from the settings; what
// the window shows in return follows from their signals.
class CommandesFichier : public QObject {
  Q_OBJECT
 public:
  // `fenetre` is the window the questions are asked over.
  CommandesFichier(EtatApplication& etat, Questions& questions, QWidget* fenetre);
  ~CommandesFichier() override;

  // The dialogs made after the window: "Créer un nouveau relevé" and the welcome.
  void DefinitDialogues(NouveauReleve* nouveau, Demarrage* demarrage);
  // The Open and Save folders, read again from the settings.
  void LitDossiers();

  void Nouveau();
  void Ouvrir();
  // A recent record of the "&Fichier" menu; a vanished file leaves the list with a message.
  void OuvrirRecent(const QString& chemin);
  bool Enregistrer();  // true when the record was written
  bool EnregistrerSous();
  // The save prompt before the window closes; false when it stays open.
  bool AccepteFermeture();

  // Reads a record file and shows it; false when refused.
  bool ChargeReleve(const QString& chemin);
  // Before a recovery copy of the record `nomFichier` is restored: its lock, taken
  // as an open takes it, « déjà ouvert » included; false when the person would
  // rather not restore it here.
  bool AccepteRestauration(const QString& nomFichier, std::unique_ptr<QLockFile>& verrou);
  // A restored recovery copy takes the place of the record shown, under its own
  // file name, with the lock taken for it. Its first save asks before writing
  // over a file changed since the copy was made.
  void PrendCopie(const Recuperation::Copie& copie, std::unique_ptr<QLockFile> verrou);

 signals:
  // A record is there to work on: the pages can be used.
  void ReleveDisponible();
  // The record shown is what its file holds, just read or written: nothing to save.
  void FichierAJour();
  // A record file was opened and named: the window shows its year and place.
  void ReleveOuvert();
  // A new record was made, its year in the document's year label.
  void ReleveCree(int annee, const QString& lieu);
  // The editing page is to show this day.
  void JourDemande(int mois, int jour);

 private:
  void MontreReleve(const TReleve& releve);
  // Save prompt, over `parent` (default: the window); returns the button answered.
  int DemandeEnregistrement(QWidget* parent = nullptr);
  // The prompt and its answers before a command that replaces the record; false on "Annuler".
  bool AccepteRemplacement(QWidget* parent = nullptr);
  // Before "Enregistrer sous" writes over an existing file that is not the record's own.
  bool AccepteEcrasement(const QString& chemin);
  bool AccepteReleveOuvertAilleurs(const QString& chemin, std::unique_ptr<QLockFile>& verrou,
                                   bool restauration = false);
  bool AccepteFichierChange(const QString& chemin);
  bool AccepteFichierChangeDepuisCopie(const QString& chemin);
  void NoteFichierEcrit(const QString& chemin);
  // The file goes to the top of the recent records; a list that cannot be written is said.
  void AjouteRecent(const QString& chemin);
  void AfficheNouveauReleve();
  void NouveauReleveValide(int annee, const QString& lieu);
  void NouveauReleveAnnule();
  void DemarrageOuvrir();
  void DemarrageNouveau();
  void OuvrirDepuis(const QString& depart);  // the Open dialog starts there
  void OuvreChemin(const QString& chemin);   // Open once the file is chosen
  QString DepartBienvenue() const;

  EtatApplication& m_etat;
  Questions& m_questions;
  QWidget* m_fenetre;
  NouveauReleve* m_nouveau = nullptr;
  Demarrage* m_demarrage = nullptr;
  QString m_dossierOuverture;
  QString m_dossierEnregistrement;
  // The lock of the record's file while this window has it open.
  std::unique_ptr<QLockFile> m_verrouReleve;
  // "&Non" was answered to the save prompt and the record has not changed since.
  bool m_changementsAbandonnes = false;
  // The record is a restored recovery copy of its file, not written since.
  bool m_copieRestauree = false;
};
