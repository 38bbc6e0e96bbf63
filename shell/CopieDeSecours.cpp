// The main window's recovery copy: written while the record is modified, offered
// again at the next start when the program did not end normally.
#include "shell/FenetrePrincipale.h"

#include <QAction>
#include <algorithm>
#include <utility>
#include <QApplication>
#include <QCloseEvent>
#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QLockFile>
#include <QMenuBar>
#include <QScreen>
#include <QScrollArea>
#include <QStatusBar>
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

const QString& kTitreSecours = FenetrePrincipale::Titre;

}  // namespace

void FenetrePrincipale::SuitModifie(bool modifie) {
  setWindowModified(modifie);
  if (modifie) ToolbarButtonEnregistrer->setEnabled(true);
  // No copy before the start-up question is answered.
  if (!m_minuterieRecuperation) return;
  if (!modifie) {
    m_minuterieRecuperation->stop();
    if (m_recuperation) Recuperation::Efface(m_recuperation->Chemin());
    return;
  }
  // The place that could not be had at start (folder full or read-only) is
  // asked for again now that there is something to lose.
  if (!m_recuperation) {
    QString erreur;
    std::optional<Recuperation::Emplacement> place = Recuperation::Reserve(m_etat.Settings().Chemin(), &erreur);
    if (!place) {
      SecoursImpossible(erreur);
      return;
    }
    m_recuperation = std::make_unique<Recuperation::Emplacement>(std::move(*place));
  }
  m_minuterieRecuperation->start(DelaiRecuperationMs);
}

void FenetrePrincipale::EcritRecuperation(bool question) {
  if (!m_recuperation || !m_etat.Modifie()) return;
  QString erreur;
  if (Recuperation::Ecrit(m_recuperation->Chemin(), m_etat.Releve(), m_etat.NomFichier(),
                          m_etat.OrigineFichier(), &erreur))
    SecoursRetabli();
  else
    SecoursImpossible(erreur, question);
}

void FenetrePrincipale::SecoursImpossible(const QString& cause, bool question) {
  const QString texte = QStringLiteral("La copie de secours ne peut pas être écrite : %1").arg(cause);
  if (!m_etatSecours) {
    m_etatSecours = new QLabel(this);
    m_etatSecours->setTextFormat(Qt::PlainText);
    statusBar()->addPermanentWidget(m_etatSecours, 1);
  }
  m_etatSecours->setText(texte);
  m_etatSecours->show();
  statusBar()->show();
  // Said once: the status bar keeps saying it, a box at every change would only be in the way.
  if (!question || std::exchange(m_secoursSignale, true)) return;
  m_questions->Message(
      this, Questions::Nature::Avertissement, kTitreSecours,
      texte + QStringLiteral(".\n\nLes modifications ne seront pas retrouvées si le programme s'arrête "
                             "brutalement : enregistrez le relevé."),
      Questions::Ok);
}

void FenetrePrincipale::SecoursRetabli() {
  if (m_etatSecours) statusBar()->hide();
}

QString FenetrePrincipale::EtatSecours() const {
  return m_etatSecours && !statusBar()->isHidden() ? m_etatSecours->text() : QString();
}

void FenetrePrincipale::SuitFinDeSession() {
  connect(new FinDeSession(this), &FinDeSession::Demandee, this, &FenetrePrincipale::TermineSession);
  connect(qApp, &QGuiApplication::commitDataRequest, this, &FenetrePrincipale::SauveAvantFinDeSession);
}

void FenetrePrincipale::SauveAvantFinDeSession() {
  // No question and no exit: the session manager may still call the end off.
  EcritRecuperation(false);
}

void FenetrePrincipale::TermineSession() {
  if (m_minuterieRecuperation) m_minuterieRecuperation->stop();
  EcritRecuperation(false);
  QCoreApplication::exit(0);
}

void FenetrePrincipale::ProposeRecuperation() {
  m_minuterieRecuperation = new QTimer(this);
  m_minuterieRecuperation->setSingleShot(true);
  connect(m_minuterieRecuperation, &QTimer::timeout, this, [this] { EcritRecuperation(); });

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
    // The record's lock is taken as an open takes it: "Non" to « déjà ouvert »
    // keeps the copy for the next start, as "Annuler" does.
    std::unique_ptr<QLockFile> verrou;
    if (!m_fichier->AccepteRestauration(copie->nomFichier, verrou)) continue;
    RestaureCopie(*copie, std::move(place), std::move(verrou));
    return;
  }
  if (std::optional<Recuperation::Emplacement> place = Recuperation::Reserve(ini))
    m_recuperation = std::make_unique<Recuperation::Emplacement>(std::move(*place));
}

void FenetrePrincipale::RestaureCopie(const Recuperation::Copie& copie,
                                      Recuperation::Emplacement place,
                                      std::unique_ptr<QLockFile> verrou) {
  // The restored record takes the place of a file named on the command line.
  const QString demarrage = m_etat.FichierDemarrage();
  m_etat.DefinitFichierDemarrage(EtatApplication::SansTitre);
  if (!m_etat.InitFaite()) TravailActivation();
  m_fichier->PrendCopie(copie, std::move(verrou));
  ApresChargement();
  if (DemarrageBox) DemarrageBox->close();
  // The copy stays where it is and becomes this instance's own, only now: the
  // start above clears the modified state, which would remove it.
  m_recuperation = std::make_unique<Recuperation::Emplacement>(std::move(place));
  m_etat.SetModifie(true);
  const QFileInfo demande(demarrage), restaure(copie.nomFichier);
  const bool meme = demarrage == copie.nomFichier ||
                    (demande.exists() && demande.canonicalFilePath() == restaure.canonicalFilePath());
  if (demarrage == EtatApplication::SansTitre || meme) return;
  const bool sansFichier = copie.nomFichier.isEmpty() || copie.nomFichier == EtatApplication::SansTitre;
  m_questions->Information(
      this, kTitreSecours,
      QStringLiteral("Le fichier « %1 » n'a pas été ouvert : c'est la copie de secours du relevé de %2 "
                     "pour l'année %3 (%4) qui est affichée.\n\n"
                     "Enregistrez-la, puis ouvrez « %1 » avec « Ouvrir ».")
          .arg(QDir::toNativeSeparators(demarrage), copie.releve.Lieu, QString::number(copie.releve.Annee),
               sansFichier ? QStringLiteral("jamais enregistré")
                           : QStringLiteral("fichier « %1 »").arg(QDir::toNativeSeparators(copie.nomFichier))));
}
