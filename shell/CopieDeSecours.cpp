// The main window's recovery copy: written while the record is modified, offered
// again at the next start when the program did not end normally.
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
#include "shell/CommandesFichier.h"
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

void FenetrePrincipale::SuitModifie(bool modifie) {
  setWindowModified(modifie);
  if (modifie) ToolbarButtonEnregistrer->setEnabled(true);
  if (!m_recuperation) return;
  if (modifie) {
    m_minuterieRecuperation->start(DelaiRecuperationMs);
  } else {
    m_minuterieRecuperation->stop();
    Recuperation::Efface(m_recuperation->Chemin());
  }
}

void FenetrePrincipale::EcritRecuperation() {
  if (m_recuperation && m_etat.Modifie())
    Recuperation::Ecrit(m_recuperation->Chemin(), m_etat.Releve(), m_etat.NomFichier());
}

void FenetrePrincipale::SuitFinDeSession() {
  connect(new FinDeSession(this), &FinDeSession::Demandee, this, &FenetrePrincipale::TermineSession);
  connect(qApp, &QGuiApplication::commitDataRequest, this, &FenetrePrincipale::SauveAvantFinDeSession);
}

void FenetrePrincipale::SauveAvantFinDeSession() {
  // No question and no exit: the session manager may still call the end off.
  EcritRecuperation();
}

void FenetrePrincipale::TermineSession() {
  if (m_minuterieRecuperation) m_minuterieRecuperation->stop();
  EcritRecuperation();
  QCoreApplication::exit(0);
}

void FenetrePrincipale::ProposeRecuperation() {
  m_minuterieRecuperation = new QTimer(this);
  m_minuterieRecuperation->setSingleShot(true);
  connect(m_minuterieRecuperation, &QTimer::timeout, this, &FenetrePrincipale::EcritRecuperation);

  // Only the copies of programs that no longer run are offered; a running one keeps its own.
  const QString ini = m_etat.Settings().Chemin();
  for (Recuperation::Emplacement& place : Recuperation::Abandonnees(ini)) {
    const std::optional<Recuperation::Copie> copie = Recuperation::Lit(place.Chemin());
    if (!copie) {
      Recuperation::Efface(place.Chemin());
      continue;
    }
    const QString question =
        QStringLiteral("Le Nimbolet météo ne s'est pas terminé normalement.\n\n"
                       "Une copie de secours du relevé de %1 pour l'année %2, faite le %3 à %4, "
                       "contient des modifications qui n'ont pas été enregistrées.\n\n"
                       "Voulez-vous la restaurer ? (Non : la copie est supprimée. "
                       "Annuler : elle est gardée pour le prochain démarrage.)")
            .arg(copie->releve.Lieu, QString::number(copie->releve.Annee),
                 copie->quand.toLocalTime().toString(QStringLiteral("dd/MM/yyyy")),
                 copie->quand.toLocalTime().toString(QStringLiteral("HH:mm")));
    // Escape and the close box answer "Annuler": only an explicit "Non" discards the copy.
    const Questions::Bouton reponse =
        m_questions->Message(this, Questions::Nature::Question, QStringLiteral("Récupération du relevé"), question,
                        Questions::Oui | Questions::Non | Questions::Annuler);
    if (reponse == Questions::Non) Recuperation::Efface(place.Chemin());
    if (reponse != Questions::Oui) continue;
    // The restored copy stays where it is and becomes this instance's own.
    m_recuperation = std::make_unique<Recuperation::Emplacement>(std::move(place));
    RestaureCopie(*copie);
    return;
  }
  if (std::optional<Recuperation::Emplacement> place = Recuperation::Reserve(ini))
    m_recuperation = std::make_unique<Recuperation::Emplacement>(std::move(*place));
}

void FenetrePrincipale::RestaureCopie(const Recuperation::Copie& copie) {
  // The restored record takes the place of a file named on the command line.
  const QString demarrage = m_etat.FichierDemarrage();
  m_etat.DefinitFichierDemarrage(EtatApplication::SansTitre);
  if (!m_etat.InitFaite()) TravailActivation();
  m_fichier->PrendCopie(copie.releve, copie.nomFichier);
  ApresChargement();
  if (DemarrageBox) DemarrageBox->close();
  m_etat.SetModifie(true);
  const QFileInfo demande(demarrage), restaure(copie.nomFichier);
  const bool meme = demarrage == copie.nomFichier ||
                    (demande.exists() && demande.canonicalFilePath() == restaure.canonicalFilePath());
  if (demarrage == EtatApplication::SansTitre || meme) return;
  const bool sansFichier = copie.nomFichier.isEmpty() || copie.nomFichier == EtatApplication::SansTitre;
  m_questions->Information(
      this, kTitre,
      QStringLiteral("Le fichier « %1 » n'a pas été ouvert : c'est la copie de secours du relevé de %2 "
                     "pour l'année %3 (%4) qui est affichée.\n\n"
                     "Enregistrez-la, puis ouvrez « %1 » avec « Ouvrir ».")
          .arg(QDir::toNativeSeparators(demarrage), copie.releve.Lieu, QString::number(copie.releve.Annee),
               sansFichier ? QStringLiteral("jamais enregistré")
                           : QStringLiteral("fichier « %1 »").arg(QDir::toNativeSeparators(copie.nomFichier))));
}
