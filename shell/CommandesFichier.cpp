// The main window's file commands: new, open, recent records, save, the save
// prompt, and the lock that tells two windows on one file apart.
#include "shell/FenetrePrincipale.h"

#include <QAction>
#include <algorithm>
#include <QApplication>
#include <QCloseEvent>
#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QLockFile>
#include <QMenuBar>
#include <QScreen>
#include <QScrollArea>
#include <QSessionManager>
#include <QStyle>
#include <QTabWidget>
#include <QThread>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include "bilan/fenetres/FenetreComparaison.h"
#include "bilan/fenetres/PageBilan.h"
#include "csv/fenetres/CommandeImportAnnees.h"
#include "csv/fenetres/CommandeImportCsv.h"
#include "document/FinDeSession.h"
#include "document/Recuperation.h"
#include "document/RelevesRecents.h"
#include "document/VerrouReleve.h"
#include "entry/ImageJour.h"
#include "entry/fenetres/PageEdition.h"
#include "entry/fenetres/PageImageJour.h"
#include "export/fenetres/GroupeExportation.h"
#include "fenetres/Boites.h"
#include "records/Calendrier.h"
#include "records/FichierMet.h"
#include "satellite/fenetres/CommandesSatellite.h"
#include "satellite/fenetres/Editfav.h"
#include "shell/Demarrage.h"
#include "shell/MenuRecents.h"
#include "shell/NouveauReleve.h"
#include "shell/Options.h"
#include "shell/Presentation.h"
#include "shell/PrioriteRaccourcis.h"
#include "verification/Placement.h"
#include "verification/fenetres/FenetreVerification.h"
#include "views/fenetres/PageCourbe.h"
#include "views/fenetres/PageStatistiques.h"
#include "views/fenetres/PageTableau.h"

namespace {

const QString& kTitre = FenetrePrincipale::Titre;

}  // namespace

bool FenetrePrincipale::AccepteReleveOuvertAilleurs(const QString& chemin,
                                                    std::unique_ptr<QLockFile>& verrou) {
  if (m_etat.EstFichierCourant(chemin) && m_verrouReleve) {
    verrou = std::move(m_verrouReleve);
    return true;
  }
  bool occupe = false;
  verrou = VerrouReleve::Prend(chemin, &occupe);
  if (!occupe) return true;
  return m_questions->Message(
             this, Questions::Nature::Avertissement, kTitre,
             QStringLiteral("Le relevé « %1 » est déjà ouvert dans un autre Le Nimbolet météo.\n\n"
                            "Si vous l'ouvrez ici aussi, chaque enregistrement pourra remplacer le "
                            "travail de l'autre fenêtre (un enregistrement vous préviendra si le "
                            "fichier a changé).\n\nVoulez-vous l'ouvrir quand même ?")
                 .arg(QDir::toNativeSeparators(chemin)),
             Questions::Oui | Questions::Non) == Questions::Oui;
}

bool FenetrePrincipale::ChargeReleve(const QString& chemin) {
  std::unique_ptr<QLockFile> verrou;
  if (!AccepteReleveOuvertAilleurs(chemin, verrou)) return false;
  // Taken before reading: a write in between is seen as a change at the next save.
  const EmpreinteFichier empreinte = Empreinte(chemin);
  RefusFichier refus;
  TReleve lu;
  if (!::ChargeReleve(chemin, lu, &refus)) {
    if (!m_verrouReleve && m_etat.EstFichierCourant(chemin)) m_verrouReleve = std::move(verrou);
    m_etat.DefinitReleveCharge(false);
    m_questions->Erreur(this, refus.titre, refus.texte);
    return false;
  }
  m_verrouReleve = std::move(verrou);
  m_etat.DefinitEmpreinteLue(empreinte);
  RelevesRecents::Ajoute(m_etat.Settings(), chemin);
  MontreReleve(lu);
  return true;
}

void FenetrePrincipale::MontreReleve(const TReleve& releve) {
  m_etat.DefinitReleveCharge(true);
  PageControl->setEnabled(true);
  ToolbarButtonEnregistrer->setEnabled(false);
  m_etat.RemplaceReleve(releve);
}

int FenetrePrincipale::DemandeEnregistrement(QWidget* parent) {
  return m_questions->OuiNonAnnuler(parent ? parent : this, QStringLiteral("Confirmation"),
                               QStringLiteral("Le fichier ") + m_etat.NomFichier() +
                                   QStringLiteral(" a été modifié.Voulez-vous l'enregistrer ?"));
}

bool FenetrePrincipale::AccepteRemplacement(QWidget* parent) {
  if (!m_etat.Modifie()) return true;
  switch (DemandeEnregistrement(parent)) {
    case Questions::Oui:
      // A save that did not happen (cancelled, failed) keeps the changes on screen.
      return Enregistrer();
    case Questions::Non:
      m_changementsAbandonnes = true;
      return true;
    default:
      return false;
  }
}

void FenetrePrincipale::Nouveau() {
  if (!AccepteRemplacement()) return;
  AfficheNouveauReleve();
}

void FenetrePrincipale::AfficheNouveauReleve() {
  if (!NouvRel) return;
  if (!NouvRel->isVisible()) NouvRel->show();
  NouvRel->raise();
  NouvRel->activateWindow();
}

void FenetrePrincipale::NouveauReleveValide(int annee, const QString& lieu) {
  // The dialog does not block the main window: the record may have changed since
  // New was chosen. Changes the user has already agreed to drop are not asked again.
  if (!m_changementsAbandonnes && !AccepteRemplacement(NouvRel)) return;
  TReleve nouveau = m_etat.Releve();
  nouveau.Annee = annee;
  nouveau.Lieu = lieu;
  EffaceReleve(nouveau);
  DefinitLegende(QStringLiteral(" - Météo de l'année %1 à %2").arg(QString::number(annee), lieu));
  m_etat.DefinitNomFichier(QString());
  m_etat.DefinitEmpreinteLue({});
  m_verrouReleve.reset();
  m_etat.DefinitLabelAn(NouvRel->TexteAnnee->text());
  CompareAnnee();
  m_etat.DefinitInitFaite(false);
  m_etat.DefinitFichierDemarrage(EtatApplication::SansTitre);
  NouvRel->close();
  m_etat.RemplaceReleve(nouveau);
  m_etat.SetModifie(false);
  Graph()->PlaceCalendrier(1, 1);
  m_etat.SetModifie(false);
  if (m_etat.ReleveExiste()) {
    PageControl->setEnabled(true);
    if (DemarrageBox && DemarrageBox->isVisible()) DemarrageBox->close();
  }
}

void FenetrePrincipale::NouveauReleveAnnule() {
  if (!m_etat.ReleveExiste() && DemarrageBox) DemarrageBox->show();
}

void FenetrePrincipale::Ouvrir() { OuvrirDepuis(DossierExistantOuMaison(m_dossierOuverture)); }

void FenetrePrincipale::OuvrirDepuis(const QString& depart) {
  if (!AccepteRemplacement()) return;
  const QString chemin =
      m_questions->OuvreFichier(this, QStringLiteral("Ouvrir un relevé"), depart, kFiltreMet);
  if (chemin.isEmpty()) return;
  m_dossierOuverture = QFileInfo(chemin).absolutePath();
  OuvreChemin(chemin);
}

void FenetrePrincipale::OuvreChemin(const QString& chemin) {
  // The current file, even reached by another path, is not read again.
  if (chemin == EtatApplication::SansTitre || m_etat.EstFichierCourant(chemin)) return;
  if (!ChargeReleve(chemin)) return;
  m_etat.DefinitNomFichier(chemin);
  ApresChargement();
  m_etat.SetModifie(false);
}

bool FenetrePrincipale::Enregistrer() {
  const QString& nom = m_etat.NomFichier();
  if (nom.isEmpty() || nom == EtatApplication::SansTitre) return EnregistrerSous();
  if (!AccepteFichierChange(nom)) return false;
  QString erreur;
  if (!EnregistreReleve(nom, m_etat.Releve(), &erreur)) {
    m_questions->Erreur(this, kTitre, erreur);
    return false;
  }
  NoteFichierEcrit(nom);
  m_etat.SetModifie(false);
  ToolbarButtonEnregistrer->setEnabled(false);
  return true;
}

bool FenetrePrincipale::EnregistrerSous() {
  QString chemin;
  for (QString depart = DossierExistantOuMaison(m_dossierEnregistrement);; depart = chemin) {
    // The program asks itself about an existing file, once ".met" has been added to the name.
    chemin = m_questions->EnregistreFichier(this, {.titre = QStringLiteral("Enregistrer le relevé sous"),
                                                   .dossier = depart,
                                                   .filtres = {kFiltreMet},
                                                   .confirmeEcrasement = false});
    if (chemin.isEmpty()) return false;
    if (QFileInfo(chemin).suffix().isEmpty()) chemin += QStringLiteral(".met");
    if (AccepteEcrasement(chemin)) break;
  }
  QString erreur;
  if (!EnregistreReleve(chemin, m_etat.Releve(), &erreur)) {
    m_questions->Erreur(this, kTitre, erreur);
    return false;
  }
  m_dossierEnregistrement = QFileInfo(chemin).absolutePath();
  if (!m_etat.EstFichierCourant(chemin)) m_verrouReleve = VerrouReleve::Prend(chemin);
  NoteFichierEcrit(chemin);
  m_etat.DefinitNomFichier(chemin);
  RelevesRecents::Ajoute(m_etat.Settings(), chemin);
  m_etat.SetModifie(false);
  ToolbarButtonEnregistrer->setEnabled(false);
  return true;
}

bool FenetrePrincipale::AccepteEcrasement(const QString& chemin) {
  if (!QFileInfo::exists(chemin) || m_etat.EstFichierCourant(chemin)) return true;
  return m_questions->Message(this, Questions::Nature::Question, QStringLiteral("Confirmation"),
                         QStringLiteral("Le fichier %1 existe déjà.\nVoulez-vous le remplacer ?")
                             .arg(QDir::toNativeSeparators(chemin)),
                         Questions::Oui | Questions::Non) == Questions::Oui;
}

// The welcome dialog starts from a clean state, but never drops the changes of a
// record opened meanwhile from the menu: those go through the save prompt.
void FenetrePrincipale::DemarrageNouveau() {
  if (!m_etat.ReleveExiste()) m_etat.SetModifie(false);
  Nouveau();
  if (m_etat.ReleveExiste()) {
    PageControl->setEnabled(true);
    DemarrageBox->close();
  }
}

void FenetrePrincipale::DemarrageOuvrir() {
  if (!m_etat.ReleveExiste()) m_etat.SetModifie(false);
  OuvrirDepuis(DepartBienvenue());
  if (m_etat.NomFichier() != EtatApplication::SansTitre && m_etat.ReleveCharge()) {
    PageControl->setEnabled(true);
    DemarrageBox->close();
  }
}

// Another program (often another Meteo on the same file) wrote the file since
// this window read or saved it: its work would be lost without a word.
bool FenetrePrincipale::AccepteFichierChange(const QString& chemin) {
  const EmpreinteFichier maintenant = Empreinte(chemin);
  if (!m_etat.EmpreinteLue().existe || maintenant == m_etat.EmpreinteLue()) return true;
  const QString texte =
      maintenant.existe
          ? QStringLiteral("Le fichier « %1 » a été modifié sur le disque depuis que ce relevé a "
                           "été ouvert ou enregistré ici, peut-être par un autre Le Nimbolet météo.\n\n"
                           "Écraser : le fichier est remplacé par ce relevé, et ce qui y a été "
                           "enregistré ailleurs est perdu.\nAnnuler : rien n'est écrit.")
          : QStringLiteral("Le fichier « %1 » a été supprimé ou déplacé depuis que ce relevé a été "
                           "ouvert ou enregistré ici.\n\nÉcraser : il est écrit de nouveau.\n"
                           "Annuler : rien n'est écrit.");
  return m_questions->Ecraser(this, kTitre, texte.arg(QDir::toNativeSeparators(chemin)));
}

void FenetrePrincipale::NoteFichierEcrit(const QString& chemin) { m_etat.DefinitEmpreinteLue(Empreinte(chemin)); }

void FenetrePrincipale::Fermer() { close(); }

void FenetrePrincipale::closeEvent(QCloseEvent* evenement) {
  if (m_etat.Modifie()) {
    switch (DemandeEnregistrement()) {
      case Questions::Oui:
        if (!Enregistrer()) {
          evenement->ignore();
          return;
        }
        break;
      case Questions::Non:
        m_etat.SetModifie(false);
        break;
      default:
        evenement->ignore();
        return;
    }
  }
  evenement->accept();
  // The program ends with its main window, whatever dialog is still shown.
  for (QWidget* fenetre : QApplication::topLevelWidgets())
    if (fenetre != this && fenetre->isVisible()) fenetre->close();
}

QString FenetrePrincipale::DepartBienvenue() const {
  // The welcome's Open starts on the last record, or at least in its folder.
  const QString dernier = RelevesRecents::Liste(m_etat.Settings()).value(0);
  const QFileInfo info(dernier);
  if (!dernier.isEmpty() && info.isFile()) return dernier;
  if (!dernier.isEmpty() && info.dir().exists()) return info.absolutePath();
  return DossierExistantOuMaison(m_dossierOuverture);
}

void FenetrePrincipale::OuvrirRecent(const QString& chemin) {
  if (!QFileInfo(chemin).isFile()) {
    RelevesRecents::Retire(m_etat.Settings(), chemin);
    m_questions->Erreur(this, kTitre,
                   QStringLiteral("Le relevé « %1 » est introuvable : il a été déplacé, renommé "
                                  "ou supprimé. Il est retiré de la liste des relevés récents.")
                       .arg(QDir::toNativeSeparators(chemin)));
    return;
  }
  if (!AccepteRemplacement()) return;
  OuvreChemin(chemin);
  if (m_etat.ReleveCharge() && m_etat.NomFichier() == chemin && DemarrageBox) DemarrageBox->close();
}
