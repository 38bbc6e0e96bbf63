// The main window's file commands: new, open, recent records, save, the save
// prompt, and the lock that tells two windows on one file apart.
#include "shell/CommandesFichier.h"

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QLockFile>
#include <QScopedValueRollback>

#include "document/EtatApplication.h"
#include "document/Recuperation.h"
#include "document/RelevesRecents.h"
#include "document/VerrouReleve.h"
#include "ini/NomFichier.h"
#include "ini/Questions.h"
#include "records/FichierMet.h"
#include "shell/Demarrage.h"
#include "shell/NouveauReleve.h"

CommandesFichier::CommandesFichier(EtatApplication& etat, Questions& questions, QWidget* fenetre)
    : QObject(fenetre), m_etat(etat), m_questions(questions), m_fenetre(fenetre) {
  // A "Non" given to the save prompt lasts only until this signal: the New dialog leaves the main
  // window usable, and what changes there has to be asked about again.
  connect(&m_etat, &EtatApplication::ModifieChange, this,
          [this] { m_changementsAbandonnes = false; });
}

// Defined here, where QLockFile is a complete type: the header only declares it, and the
// unique_ptr member needs the full type to delete it.
CommandesFichier::~CommandesFichier() = default;

// Both pointers are null until this call, which is why other methods test them. Calling it twice
// with the same dialogs would run each slot twice per signal.
void CommandesFichier::DefinitDialogues(NouveauReleve* nouveau, Demarrage* demarrage) {
  m_nouveau = nouveau;
  m_demarrage = demarrage;
  connect(m_nouveau, &NouveauReleve::Valide, this, &CommandesFichier::NouveauReleveValide);
  connect(m_nouveau, &NouveauReleve::Annule, this, &CommandesFichier::NouveauReleveAnnule);
  connect(m_demarrage, &Demarrage::OuvrirChoisi, this, &CommandesFichier::DemarrageOuvrir);
  connect(m_demarrage, &Demarrage::NouveauChoisi, this, &CommandesFichier::DemarrageNouveau);
}

// Opening and saving later move these two members without writing to the settings, so another call
// goes back to the configured folders.
void CommandesFichier::LitDossiers() {
  const Reglages& r = m_etat.Settings();
  m_dossierOuverture = r.RepertoireOuverture();
  m_dossierEnregistrement = r.RepertoireEnregistrement();
}

// Puts the file's lock into verrou and asks only when the file is reported busy. A true result
// does not prove that the lock is held: after "Oui", verrou is whatever Prend gave for a busy
// file.
bool CommandesFichier::AccepteReleveOuvertAilleurs(const QString& chemin,
                                                   std::unique_ptr<QLockFile>& verrou,
                                                   bool restauration) {
  // The window's own lock is handed over instead of being taken a second time. m_verrouReleve is
  // null from here on, so a caller that then gives up has to put the lock back.
  if (m_etat.EstFichierCourant(chemin) && m_verrouReleve) {
    verrou = std::move(m_verrouReleve);
    return true;
  }
  bool occupe = false;
  verrou = VerrouReleve::Prend(chemin, &occupe);
  // Only occupe counts: when the file is not busy the answer is yes, even if Prend gave no lock.
  if (!occupe) return true;
  const QString texte =
      restauration
          ? QStringLiteral(
                "Le relevé « %1 » est déjà ouvert dans un autre Le Nimbolet météo.\n\n"
                "Si vous restaurez ici sa copie de secours, chaque enregistrement pourra "
                "remplacer le travail de l'autre fenêtre (un enregistrement vous préviendra "
                "si le fichier a changé).\n\nVoulez-vous la restaurer quand même ? "
                "(Non : la copie est gardée pour le prochain démarrage.)")
          : QStringLiteral(
                "Le relevé « %1 » est déjà ouvert dans un autre Le Nimbolet météo.\n\n"
                "Si vous l'ouvrez ici aussi, chaque enregistrement pourra remplacer le "
                "travail de l'autre fenêtre (un enregistrement vous préviendra si le "
                "fichier a changé).\n\nVoulez-vous l'ouvrir quand même ?");
  return m_questions.Message(m_fenetre, Questions::Nature::Avertissement, kTitreProgramme,
                             texte.arg(QDir::toNativeSeparators(chemin)),
                             Questions::Oui | Questions::Non) == Questions::Oui;
}

// Reads into a local record and replaces the lock, the fingerprint, the origin and the record
// shown only once the read has succeeded. The file name is left to the caller, because the tests
// for the current file made here need the former one.
bool CommandesFichier::ChargeReleve(const QString& chemin) {
  // Before the lock, which would be taken beside the other file the name spells.
  if (const QString refus = RefusNomDecode(chemin); !refus.isEmpty()) {
    m_etat.DefinitReleveCharge(false);
    m_questions.Erreur(m_fenetre, kTitreProgramme, refus);
    return false;
  }
  std::unique_ptr<QLockFile> verrou;
  if (!AccepteReleveOuvertAilleurs(chemin, verrou)) return false;
  // Taken before reading: a write in between is seen as a change at the next save.
  const EmpreinteFichier empreinte = Empreinte(chemin);
  const std::optional<Recuperation::Origine> origine = Recuperation::OrigineDe(chemin);
  RefusFichier refus;
  TReleve lu;
  // The leading :: calls the free function that reads the file; without it the name would mean
  // this method.
  if (!::ChargeReleve(chemin, lu, &refus)) {
    // Reloading the current file moved its lock into verrou. A failed read gives it back, since
    // the record on screen still belongs to that file; the lock of any other file is released with
    // the local variable.
    if (!m_verrouReleve && m_etat.EstFichierCourant(chemin)) m_verrouReleve = std::move(verrou);
    m_etat.DefinitReleveCharge(false);
    m_questions.Erreur(m_fenetre, refus.titre, refus.texte);
    return false;
  }
  // From here on nothing can fail. The assignment also releases the lock of the file shown before.
  m_verrouReleve = std::move(verrou);
  m_etat.DefinitEmpreinteLue(empreinte);
  m_etat.DefinitOrigineFichier(origine);
  m_copieRestauree = false;
  MontreReleve(lu);
  AjouteRecent(chemin);
  return true;
}

// Both signals go out before the record is replaced, so a directly connected slot that reads the
// document still finds the former record, and the former file name too, as the callers set the
// name afterwards.
void CommandesFichier::MontreReleve(const TReleve& releve) {
  m_etat.DefinitReleveCharge(true);
  emit ReleveDisponible();
  emit FichierAJour();
  m_etat.RemplaceReleve(releve);
}

namespace {
bool SansFichier(const QString& nomFichier) {
  return nomFichier.isEmpty() || nomFichier == EtatApplication::SansTitre;
}
}  // namespace

bool CommandesFichier::AccepteRestauration(const QString& nomFichier,
                                           std::unique_ptr<QLockFile>& verrou) {
  // A record without a file needs no lock, so one left over in the caller's variable must not pass
  // for its own.
  verrou.reset();
  return SansFichier(nomFichier) || AccepteReleveOuvertAilleurs(nomFichier, verrou, true);
}

void CommandesFichier::PrendCopie(const Recuperation::Copie& copie,
                                  std::unique_ptr<QLockFile> verrou) {
  MontreReleve(copie.releve);
  m_etat.DefinitNomFichier(copie.nomFichier);
  // The file was not read here: what the copy kept of it stands for that reading.
  m_etat.DefinitEmpreinteLue({});
  m_etat.DefinitOrigineFichier(copie.origine);
  // Sends the next save to the comparison with the copy's origin, as the fingerprint is blank
  // here. A copy without a file name has nothing on disk to compare with.
  m_copieRestauree = !SansFichier(copie.nomFichier);
  m_verrouReleve = std::move(verrou);
}

int CommandesFichier::DemandeEnregistrement(QWidget* parent) {
  return m_questions.OuiNonAnnuler(
      parent ? parent : m_fenetre, QStringLiteral("Confirmation"),
      QStringLiteral("Le fichier ") + m_etat.NomFichier() +
          QStringLiteral(" a été modifié.Voulez-vous l'enregistrer ?"));
}

bool CommandesFichier::AccepteRemplacement(QWidget* parent) {
  if (!m_etat.Modifie()) return true;
  switch (DemandeEnregistrement(parent)) {
    case Questions::Oui:
      // A save that did not happen (cancelled, failed) keeps the changes on screen.
      return Enregistrer();
    case Questions::Non:
      // The modified flag stays set, because the user may still cancel the file or New dialog and
      // keep the record. This note only spares a second prompt in NouveauReleveValide.
      m_changementsAbandonnes = true;
      return true;
    default:
      return false;
  }
}

// Only opens the dialog: the record on screen stays in place until NouveauReleveValide runs.
void CommandesFichier::Nouveau() {
  if (!AccepteRemplacement()) return;
  AfficheNouveauReleve();
}

void CommandesFichier::AfficheNouveauReleve() {
  if (!m_nouveau) return;
  if (!m_nouveau->isVisible()) m_nouveau->show();
  m_nouveau->raise();
  m_nouveau->activateWindow();
}

void CommandesFichier::NouveauReleveValide(int annee, const QString& lieu) {
  // The dialog does not block the main window: the record may have changed since
  // New was chosen. Changes the user has already agreed to drop are not asked again.
  if (!m_changementsAbandonnes && !AccepteRemplacement(m_nouveau)) return;
  // Starts from a copy of the current record, so anything EffaceReleve leaves alone carries over
  // into the new one.
  TReleve nouveau = m_etat.Releve();
  nouveau.Annee = annee;
  nouveau.Lieu = lieu;
  EffaceReleve(nouveau);
  // Everything that ties the document to a file goes together. With an empty name the first save
  // goes through EnregistrerSous, and a fingerprint or origin left behind would compare it with
  // the former file. Dropping the lock frees that file for other windows.
  m_etat.DefinitNomFichier(QString());
  m_etat.DefinitEmpreinteLue({});
  m_etat.DefinitOrigineFichier(std::nullopt);
  m_copieRestauree = false;
  m_verrouReleve.reset();
  m_etat.DefinitLabelAn(m_nouveau->TexteAnnee->text());
  // The document still holds the former record at this point, so slots must take the year and
  // place from the arguments.
  emit ReleveCree(annee, lieu);
  m_etat.DefinitInitFaite(false);
  m_etat.DefinitFichierDemarrage(EtatApplication::SansTitre);
  m_nouveau->close();
  m_etat.RemplaceReleve(nouveau);
  m_etat.SetModifie(false);
  emit JourDemande(1, 1);
  // Cleared a second time because the slots that show the day run inside the emit and may have set
  // the flag again.
  m_etat.SetModifie(false);
  if (m_etat.ReleveExiste()) {
    emit ReleveDisponible();
    if (m_demarrage && m_demarrage->isVisible()) m_demarrage->close();
  }
}

void CommandesFichier::NouveauReleveAnnule() {
  // Without a record the main window has nothing to work on, so cancelling leads back to the
  // welcome box.
  if (!m_etat.ReleveExiste() && m_demarrage) m_demarrage->show();
}

void CommandesFichier::Ouvrir() { OuvrirDepuis(DossierExistantOuMaison(m_dossierOuverture)); }

void CommandesFichier::OuvrirDepuis(const QString& depart) {
  if (!AccepteRemplacement()) return;
  const QString chemin =
      m_questions.OuvreFichier(m_fenetre, QStringLiteral("Ouvrir un relevé"), depart, kFiltreMet);
  if (chemin.isEmpty()) return;
  // Remembered before the file is read, so the next Open starts there even if this file is
  // refused: "/a/b/x.met" gives "/a/b".
  m_dossierOuverture = QFileInfo(chemin).absolutePath();
  OuvreChemin(chemin);
}

void CommandesFichier::OuvreChemin(const QString& chemin) {
  // The current file, even reached by another path, is not read again.
  if (chemin == EtatApplication::SansTitre || m_etat.EstFichierCourant(chemin)) return;
  if (!ChargeReleve(chemin)) return;
  // The name changes only after a successful load; a refused file leaves the former record under
  // its own name.
  m_etat.DefinitNomFichier(chemin);
  emit ReleveOuvert();
  // Comes last, so that a flag set while the slots of ReleveOuvert fill the window does not count
  // as an edit.
  m_etat.SetModifie(false);
}

// Returns true only once the file is written. On a cancel or an error the modified flag stays set,
// which lets the callers that replace the record or close the window stop there.
bool CommandesFichier::Enregistrer() {
  const QString& nom = m_etat.NomFichier();
  if (nom.isEmpty() || nom == EtatApplication::SansTitre) return EnregistrerSous();
  if (!AccepteFichierChange(nom)) return false;
  QString erreur;
  if (!EnregistreReleve(nom, m_etat.Releve(), &erreur)) {
    m_questions.Erreur(m_fenetre, kTitreProgramme, erreur);
    return false;
  }
  // The fingerprint must be taken again after our own write, or the next save would mistake it for
  // a change made by another program.
  NoteFichierEcrit(nom);
  m_etat.SetModifie(false);
  emit FichierAJour();
  return true;
}

bool CommandesFichier::EnregistrerSous() {
  QString chemin;
  // Goes round until a name is accepted. "Non" to overwriting opens the dialog again on the path
  // just refused; cancelling, or a name that is refused, leaves without saving.
  for (QString depart = DossierExistantOuMaison(m_dossierEnregistrement);; depart = chemin) {
    // The program asks itself about an existing file, once ".met" has been added to the name.
    chemin = m_questions.EnregistreFichier(m_fenetre,
                                           {.titre = QStringLiteral("Enregistrer le relevé sous"),
                                            .dossier = depart,
                                            .filtres = {kFiltreMet},
                                            .confirmeEcrasement = false});
    if (chemin.isEmpty()) return false;
    // Only a name without any suffix is completed: "juin" becomes "juin.met", but "juin.2004" is
    // kept, 2004 being its suffix.
    if (QFileInfo(chemin).suffix().isEmpty()) chemin += QStringLiteral(".met");
    // Refused before any question about the other file the name spells.
    if (const QString refus = RefusNomDecode(chemin); !refus.isEmpty()) {
      m_questions.Erreur(m_fenetre, kTitreProgramme, refus);
      return false;
    }
    if (AccepteEcrasement(chemin)) break;
  }
  // The record's own file chosen again is checked as "Enregistrer" checks it.
  if (m_etat.EstFichierCourant(chemin) && !AccepteFichierChange(chemin)) return false;
  QString erreur;
  if (!EnregistreReleve(chemin, m_etat.Releve(), &erreur)) {
    m_questions.Erreur(m_fenetre, kTitreProgramme, erreur);
    return false;
  }
  m_dossierEnregistrement = QFileInfo(chemin).absolutePath();
  // Has to precede DefinitNomFichier: afterwards the chosen path would be the current file and the
  // lock of the former one would be kept.
  if (!m_etat.EstFichierCourant(chemin)) m_verrouReleve = VerrouReleve::Prend(chemin);
  NoteFichierEcrit(chemin);
  m_etat.DefinitNomFichier(chemin);
  AjouteRecent(chemin);
  m_etat.SetModifie(false);
  emit FichierAJour();
  return true;
}

bool CommandesFichier::AccepteEcrasement(const QString& chemin) {
  // The record's own file gets no question here, because EnregistrerSous then passes it through
  // AccepteFichierChange.
  if (!QFileInfo::exists(chemin) || m_etat.EstFichierCourant(chemin)) return true;
  return m_questions.Message(
             m_fenetre, Questions::Nature::Question, QStringLiteral("Confirmation"),
             QStringLiteral("Le fichier %1 existe déjà.\nVoulez-vous le remplacer ?")
                 .arg(QDir::toNativeSeparators(chemin)),
             Questions::Oui | Questions::Non) == Questions::Oui;
}

// The welcome dialog starts from a clean state, but never drops the changes of a
// record opened meanwhile from the menu: those go through the save prompt.
void CommandesFichier::DemarrageNouveau() {
  // Its questions stand above the welcome box that leads to them.
  const QScopedValueRollback<QWidget*> dessus(m_fenetre, m_demarrage);
  // With no record there is nothing to lose, so a flag left set must not raise the save prompt.
  if (!m_etat.ReleveExiste()) m_etat.SetModifie(false);
  Nouveau();
  // Nouveau returns with its dialog still open, so a record found here was there before. For a new
  // one, NouveauReleveValide closes the welcome box.
  if (m_etat.ReleveExiste()) {
    emit ReleveDisponible();
    m_demarrage->close();
  }
}

void CommandesFichier::DemarrageOuvrir() {
  // The rollback puts the main window back into m_fenetre when the method returns, whichever way
  // the opening ended.
  const QScopedValueRollback<QWidget*> dessus(m_fenetre, m_demarrage);
  if (!m_etat.ReleveExiste()) m_etat.SetModifie(false);
  OuvrirDepuis(DepartBienvenue());
  // OuvrirDepuis returns no result, so the outcome is read from the document: a file that was
  // refused or could not be read has cleared ReleveCharge, and the welcome box stays.
  if (m_etat.NomFichier() != EtatApplication::SansTitre && m_etat.ReleveCharge()) {
    emit ReleveDisponible();
    m_demarrage->close();
  }
}

// Another program (often another Meteo on the same file) wrote the file since
// this window read or saved it: its work would be lost without a word.
bool CommandesFichier::AccepteFichierChange(const QString& chemin) {
  if (m_copieRestauree) return AccepteFichierChangeDepuisCopie(chemin);
  const EmpreinteFichier maintenant = Empreinte(chemin);
  // Without a fingerprint of an existing file there is nothing to compare, and the save goes on. A
  // file that has vanished since is asked about as well, with a text of its own.
  if (!m_etat.EmpreinteLue().existe || maintenant == m_etat.EmpreinteLue()) return true;
  const QString texte =
      maintenant.existe
          ? QStringLiteral(
                "Le fichier « %1 » a été modifié sur le disque depuis que ce relevé a "
                "été ouvert ou enregistré ici, peut-être par un autre Le Nimbolet météo.\n\n"
                "Écraser : le fichier est remplacé par ce relevé, et ce qui y a été "
                "enregistré ailleurs est perdu.\nAnnuler : rien n'est écrit.")
          : QStringLiteral(
                "Le fichier « %1 » a été supprimé ou déplacé depuis que ce relevé a été "
                "ouvert ou enregistré ici.\n\nÉcraser : il est écrit de nouveau.\n"
                "Annuler : rien n'est écrit.");
  return m_questions.Ecraser(m_fenetre, kTitreProgramme, texte.arg(QDir::toNativeSeparators(chemin)));
}

// A restored recovery copy was not read from its file: what the copy kept of the
// file tells whether another program wrote it since the copy was made. A copy
// that kept nothing cannot tell, and counts as changed.
bool CommandesFichier::AccepteFichierChangeDepuisCopie(const QString& chemin) {
  const std::optional<Recuperation::Origine>& origine = m_etat.OrigineFichier();
  if (!Recuperation::FichierChange(origine, chemin)) return true;
  QString texte;
  // The order matters, as the second test reads through origine. The last text also covers a file
  // that did not exist when the copy was made and is there now.
  if (!origine)
    texte = QStringLiteral(
        "La copie de secours restaurée ne dit pas ce que contenait le fichier « %1 » quand "
        "elle a été faite : un autre programme a pu l'enregistrer depuis.\n\n"
        "Écraser : le fichier est remplacé par ce relevé, et ce qui a pu y être enregistré "
        "depuis est perdu.\nAnnuler : rien n'est écrit.");
  else if (origine->existe && !QFileInfo::exists(chemin))
    texte = QStringLiteral(
        "Le fichier « %1 » a été supprimé ou déplacé depuis que la copie de secours restaurée "
        "a été faite.\n\nÉcraser : il est écrit de nouveau.\nAnnuler : rien n'est écrit.");
  else
    texte = QStringLiteral(
        "Le fichier « %1 » a été modifié sur le disque depuis que la copie de secours restaurée "
        "a été faite, peut-être par un autre programme.\n\n"
        "Écraser : le fichier est remplacé par ce relevé, et ce qui y a été enregistré depuis "
        "est perdu.\nAnnuler : rien n'est écrit.");
  return m_questions.Ecraser(m_fenetre, kTitreProgramme,
                             texte.arg(QDir::toNativeSeparators(chemin)));
}

// Makes the file as it now stands the reference for later checks, so it may only follow a
// successful write. Clearing m_copieRestauree brings the next save back to the fingerprint
// comparison.
void CommandesFichier::NoteFichierEcrit(const QString& chemin) {
  m_etat.DefinitEmpreinteLue(Empreinte(chemin));
  m_etat.DefinitOrigineFichier(Recuperation::OrigineDe(chemin));
  m_copieRestauree = false;
}

void CommandesFichier::AjouteRecent(const QString& chemin) {
  QString erreur;
  // A failure here is only a warning: the record itself has already been read or written.
  if (!RelevesRecents::Ajoute(m_etat.Settings(), chemin, &erreur))
    m_questions.Message(m_fenetre, Questions::Nature::Avertissement, kTitreProgramme,
                        RelevesRecents::MessageEchec(erreur), Questions::Ok);
}

bool CommandesFichier::AccepteFermeture() {
  if (!m_etat.Modifie()) return true;
  switch (DemandeEnregistrement()) {
    case Questions::Oui:
      return Enregistrer();
    case Questions::Non:
      // Unlike AccepteRemplacement, this drops the flag at once: the answer is final, and a second
      // close request does not ask again.
      m_etat.SetModifie(false);
      return true;
    default:
      return false;
  }
}

QString CommandesFichier::DepartBienvenue() const {
  // The welcome's Open starts on the last record, or at least in its folder.
  const QString dernier = RelevesRecents::Liste(m_etat.Settings()).value(0);
  const QFileInfo info(dernier);
  // If the last record was "/r/a.met", the dialog starts on that file while it exists, and in "/r"
  // once it is gone. The list may be empty, and an empty path could still resolve to the current
  // folder through dir(), hence the isEmpty tests.
  if (!dernier.isEmpty() && info.isFile()) return dernier;
  if (!dernier.isEmpty() && info.dir().exists()) return info.absolutePath();
  return DossierExistantOuMaison(m_dossierOuverture);
}

void CommandesFichier::OuvrirRecent(const QString& chemin) {
  // Checked before the save prompt, so that nobody has to decide about unsaved changes for a file
  // that cannot be opened.
  if (!QFileInfo(chemin).isFile()) {
    QString erreur;
    const bool retire = RelevesRecents::Retire(m_etat.Settings(), chemin, &erreur);
    QString texte = QStringLiteral("Le relevé « %1 » est introuvable : il a été déplacé, renommé "
                                   "ou supprimé.")
                        .arg(QDir::toNativeSeparators(chemin));
    // Added after arg() has run, so a percent sign in the error text is not taken for a
    // placeholder.
    texte += retire ? QStringLiteral(" Il est retiré de la liste des relevés récents.")
                    : QStringLiteral("\n\n") + RelevesRecents::MessageEchec(erreur);
    m_questions.Erreur(m_fenetre, kTitreProgramme, texte);
    return;
  }
  if (!AccepteRemplacement()) return;
  OuvreChemin(chemin);
  // The welcome box closes only if this path is now the document's file, which also holds when it
  // was already open and OuvreChemin returned early.
  if (m_etat.ReleveCharge() && m_etat.NomFichier() == chemin && m_demarrage) m_demarrage->close();
}
