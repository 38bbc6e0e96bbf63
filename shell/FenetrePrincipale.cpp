#include "shell/FenetrePrincipale.h"

#include <QAction>
#include <algorithm>
#include <QApplication>
#include <QCloseEvent>
#include <QDateTime>
#include <QMenuBar>
#include <QScreen>
#include <QTabWidget>
#include <QThread>

#include "bilan/fenetres/FenetreComparaison.h"
#include "bilan/fenetres/PageBilan.h"
#include "csv/fenetres/CommandeImportAnnees.h"
#include "csv/fenetres/CommandeImportCsv.h"
#include "document/Recuperation.h"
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
#include "shell/NouveauReleve.h"
#include "shell/Options.h"
#include "shell/PlacementFenetres.h"
#include "shell/Presentation.h"
#include "shell/PrioriteRaccourcis.h"
#include "verification/fenetres/FenetreVerification.h"
#include "views/fenetres/PageCourbe.h"
#include "views/fenetres/PageStatistiques.h"
#include "views/fenetres/PageTableau.h"

namespace {

const QString& kTitre = FenetrePrincipale::Titre;

int PauseSplash(int ms) { return PausesDemarrage() ? ms : 0; }

int LargeurEcran() {
  const QScreen* ecran = QGuiApplication::primaryScreen();
  return ecran ? ecran->geometry().width() : 800;
}

}  // namespace

FenetrePrincipale::FenetrePrincipale(Reglages reglages, std::shared_ptr<Questions> questions, QWidget* parent)
    : QMainWindow(parent),
      m_questions(questions ? std::move(questions) : std::make_shared<Boites>()),
      m_etat(std::move(reglages)) {
  DefinitLegende(QStringLiteral("Le Nimbolet "));
  setWindowIcon(QIcon(QStringLiteral(":/icone/nimbolet.svg")));
  m_fichier = new CommandesFichier(m_etat, *m_questions, this);
  RelieLesCommandes();
  m_satellite = new CommandesSatellite(m_etat, *m_questions, this);
  ImportCsv = new CommandeImportCsv(m_etat, *m_questions, this);
  ImportAnnees = new CommandeImportAnnees(m_etat, *m_questions, this);
  ConstruitMenus(*this, m_etat.Settings(), *m_fichier, *m_satellite, *ImportCsv, *ImportAnnees);
  RelieLesMenus();
  ConstruitOnglets();
  RelieLesPages();
  new PrioriteRaccourcis(this);


  EcranDemarrage splash;
  Creation(splash);

  // Client area of 795 x 550 below the menu bar.
  setFixedSize(795, 550 + menuBar()->sizeHint().height());
  AjusteAEcran();
}

FenetrePrincipale::~FenetrePrincipale() = default;

void FenetrePrincipale::ConstruitOnglets() {
  PageControl = new QTabWidget(this);
  Graph = new PageEdition(m_etat, *m_questions, PageControl);
  ImgJour = new PageImageJour(m_etat, PageControl);
  Tableau = new PageTableau(m_etat, *m_questions, PageControl);
  Statistiques = new PageStatistiques(m_etat, *m_questions, PageControl);
  Temper = new PageCourbe(m_etat, PageControl);
  Bilan = new PageBilan(m_etat, *m_questions, PageControl);
  PageControl->addTab(Graph, QStringLiteral("Edition graphique"));
  PageControl->addTab(ImgJour, QStringLiteral("L'image du jour"));
  PageControl->addTab(Tableau, QStringLiteral("Visualisation par tableau"));
  PageControl->addTab(Statistiques, QStringLiteral("Statistiques"));
  PageControl->addTab(Temper, QStringLiteral("Evolution des températures"));
  PageControl->addTab(Bilan, QStringLiteral("Bilan"));
  PageControl->setTabVisible(PageControl->indexOf(ImgJour), false);
  PageControl->setEnabled(false);
  setCentralWidget(PageControl);
  connect(PageControl, &QTabWidget::currentChanged, this, &FenetrePrincipale::OngletChange);
}

void FenetrePrincipale::RelieLesPages() {
  connect(&m_etat, &EtatApplication::ModifieChange, this, &FenetrePrincipale::SuitModifie);
  connect(Graph, &PageEdition::JourChange, this, [this] {
    ActiveSatellite(m_etat.VisionneusePresente());
    Graph->ActiveImageJour(ImageDuJourExiste());
    ActiveJoursVoisins();
  });
  connect(Graph, &PageEdition::ImageJourDemandee, this,
          [this] { PageControl->setCurrentWidget(ImgJour); });
  connect(Tableau, &PageTableau::JourChoisi, Graph, &PageEdition::ChoisitJour);
  connect(Tableau, &PageTableau::MoisChoisi, Graph, &PageEdition::ChoisitMois);
  connect(Tableau->Exportation, &GroupeExportation::MoisDemande, Graph, &PageEdition::ChoisitMois);
}

// What the file commands did, shown by the window.
void FenetrePrincipale::RelieLesCommandes() {
  connect(m_fichier, &CommandesFichier::ReleveDisponible, this, [this] { PageControl->setEnabled(true); });
  connect(m_fichier, &CommandesFichier::FichierAJour, this,
          [this] { ToolbarButtonEnregistrer->setEnabled(false); });
  connect(m_fichier, &CommandesFichier::ReleveOuvert, this, &FenetrePrincipale::ApresChargement);
  connect(m_fichier, &CommandesFichier::ReleveCree, this, [this](int annee, const QString& lieu) {
    DefinitLegende(QStringLiteral(" - Météo de l'année %1 à %2").arg(QString::number(annee), lieu));
    CompareAnnee();
  });
  connect(m_fichier, &CommandesFichier::JourDemande, this,
          [this](int mois, int jour) { Graph->PlaceCalendrier(mois, jour); });
}

// The entries of the menus and of the tool bar that are the window's own commands.
void FenetrePrincipale::RelieLesMenus() {
  for (QAction* imprimer : {MenuImprimer, ToolbarButtonImprimer})
    connect(imprimer, &QAction::triggered, this, &FenetrePrincipale::ImprimeOnglet);
  connect(MenuVerifier, &QAction::triggered, this, &FenetrePrincipale::VerifierReleve);
  connect(MenuComparer, &QAction::triggered, this, &FenetrePrincipale::ComparerAnnees);
  // The years written are compared at once.
  connect(ImportAnnees, &CommandeImportAnnees::AnneesImportees, this, [this](const QStringList& chemins) {
    ComparerAnnees();
    Comparaison->Compare(chemins);
  });
  for (QAction* fermer : {MenuFermer, ToolbarButtonQuitter})
    connect(fermer, &QAction::triggered, this, &FenetrePrincipale::Fermer);
  connect(MenuJourPrecedent, &QAction::triggered, this, [this] { ChangeDeJour(-1); });
  connect(MenuJourSuivant, &QAction::triggered, this, [this] { ChangeDeJour(1); });
  ActiveJoursVoisins();
  connect(MenuAPropos, &QAction::triggered, this, [this] {
    if (!m_aPropos) m_aPropos = new APropos(this);
    m_questions->Montre(m_aPropos);
  });
}

void FenetrePrincipale::Nouveau() { m_fichier->Nouveau(); }
void FenetrePrincipale::Ouvrir() { m_fichier->Ouvrir(); }
void FenetrePrincipale::OuvrirRecent(const QString& chemin) { m_fichier->OuvrirRecent(chemin); }
bool FenetrePrincipale::Enregistrer() { return m_fichier->Enregistrer(); }
bool FenetrePrincipale::EnregistrerSous() { return m_fichier->EnregistrerSous(); }
bool FenetrePrincipale::ChargeReleve(const QString& chemin) { return m_fichier->ChargeReleve(chemin); }
void FenetrePrincipale::Fermer() { close(); }

void FenetrePrincipale::closeEvent(QCloseEvent* evenement) {
  if (!m_fichier->AccepteFermeture()) {
    evenement->ignore();
    return;
  }
  evenement->accept();
  // The program ends with its main window, whatever dialog is still shown.
  for (QWidget* fenetre : QApplication::topLevelWidgets())
    if (fenetre != this && fenetre->isVisible()) fenetre->close();
}

void FenetrePrincipale::Creation(EcranDemarrage& splash) {
  if (LargeurEcran() == 800) setWindowState(Qt::WindowMaximized);
  splash.show();
  splash.repaint();
  TReleve vierge;
  vierge.Longitude = -2;
  vierge.Latitude = 48;
  splash.Avance(PauseSplash(5));
  splash.Avance(PauseSplash(5));
  VerifieResolution();
  if (m_resolutionSuffisante) {
    Statistiques->ReplieTempsRares();
    LitReglages();
    splash.Avance(PauseSplash(5));
    // The table's row titles are written by the table itself.
    splash.Avance(PauseSplash(5));
    EffaceReleve(vierge);
    splash.Avance(PauseSplash(5));
    QThread::msleep(PauseSplash(200));
    m_etat.SetModifie(false);
  }
  m_etat.RemplaceReleve(vierge);
  splash.close();
  m_etat.DefinitVisionneusePresente(CommandesSatellite::VisionneusePresente());
}

void FenetrePrincipale::VerifieResolution() {
  const int largeur = LargeurEcran();
  m_resolutionSuffisante = largeur >= 800;
  if (!m_resolutionSuffisante) {
    m_questions->Erreur(this, kTitre,
                   QStringLiteral("Vous utilisez une résolution inférieure à 800x600. Ce programme est "
                                  "conçu pour une résolution d'au moins 800x600. Il ne va donc pas "
                                  "s'exécuter."));
  } else if (largeur > 800) {
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
  }
}

void FenetrePrincipale::DefinitLigneDeCommande(const QStringList& arguments) {
  // A path with blanks given without quotes arrives in pieces: join them back.
  m_etat.DefinitFichierDemarrage(arguments.isEmpty() ? EtatApplication::SansTitre : arguments.join(QLatin1Char(' ')));
}

void FenetrePrincipale::CreeDialogues() {
  NouvRel = new NouveauReleve(*m_questions, this);
  m_aPropos = new APropos(this);
  OptionsBox = new Options(m_etat.Settings(), *m_questions, this);
  connect(OptionsBox, &Options::Applique, this, &FenetrePrincipale::LitFichierINI);
  connect(MenuGenerales, &QAction::triggered, OptionsBox, &QDialog::exec);
  Editfav = new TEditfav(m_etat.Settings(), *m_questions, this);
  connect(MenuEditerFavoris, &QAction::triggered, Editfav, &QDialog::exec);
  connect(Editfav, &TEditfav::FavorisEnregistres, this, [this] { MetAJourFavoris(); });
  DemarrageBox = new Demarrage(this);
  m_fichier->DefinitDialogues(NouvRel, DemarrageBox);
  if (m_etat.FichierDemarrage() == EtatApplication::SansTitre) DemarrageBox->show();
  m_etat.SetModifie(false);
}

void FenetrePrincipale::ChoisitOngletReglages() {
  const QString onglet = m_etat.Settings().FenetreActive();
  const std::pair<const QString&, QWidget*> onglets[] = {
      {Valeur::EditionGraphique, Graph}, {Valeur::VisualisationTableau, Tableau},
      {Valeur::Statistiques, Statistiques}, {Valeur::EvolutionTemperatures, Temper},
      {Valeur::Bilan, Bilan}};
  for (const auto& [nom, page] : onglets)
    if (onglet == nom) PageControl->setCurrentWidget(page);
}

void FenetrePrincipale::LitReglages(bool parRoutage) {
  if (!parRoutage) ChoisitOngletReglages();
  LitDossiersEtPhoto();
  Statistiques->GriseStats();
}

void FenetrePrincipale::LitFichierINI() {
  ChoisitOngletReglages();
  const bool photo = LitDossiersEtPhoto();
  AppliqueCommentaires();
  Statistiques->AppliqueReglagesStats();
  Graph->ActiveImageJour(photo && ImageDuJourExiste());
}

bool FenetrePrincipale::LitDossiersEtPhoto() {
  m_fichier->LitDossiers();
  const bool photo = m_etat.Settings().PhotoActive();
  PageControl->setTabVisible(PageControl->indexOf(ImgJour), photo);
  return photo;
}

void FenetrePrincipale::AppliqueCommentaires() {
  const QString commentaires = m_etat.Settings().Commentaires();
  if (commentaires == Valeur::Afficher) Graph->AfficheCommentaires(true);
  else if (commentaires == Valeur::NePasAfficher) Graph->AfficheCommentaires(false);
}

void FenetrePrincipale::TravailActivation() {
  m_etat.DefinitInitFaite(true);
  MetAJourFavoris();
  AppliqueCommentaires();

  if (m_etat.FichierDemarrage() != EtatApplication::SansTitre) {
    if (!ChargeReleve(m_etat.FichierDemarrage())) return;
    m_etat.DefinitNomFichier(m_etat.FichierDemarrage());
    ApresChargement();
    // The statistics tab chosen for the start shows the selected month.
    if (m_etat.Settings().FenetreActive() == Valeur::Statistiques)
      Statistiques->ChoisitMois(m_etat.MoisCourant());
  }
  m_etat.SetModifie(false);
  Temper->SetIndexMoisCourbe(0);
  if (!PageControl->isTabVisible(PageControl->indexOf(ImgJour))) Graph->ActiveImageJour(false);
}

void FenetrePrincipale::changeEvent(QEvent* evenement) {
  QMainWindow::changeEvent(evenement);
  if (evenement->type() == QEvent::ActivationChange && isActiveWindow() && !m_etat.InitFaite())
    TravailActivation();
}

void FenetrePrincipale::showEvent(QShowEvent* evenement) {
  QMainWindow::showEvent(evenement);
  AjusteAEcran();
  if (m_premiereApparition) {
    m_premiereApparition = false;
    Tableau->BtnMoisClick();
    activateWindow();
  }
}

void FenetrePrincipale::ApresChargement() {
  DefinitLegende(QStringLiteral(" Le Nimbolet - Météo de l'année %1 à %2")
                     .arg(QString::number(m_etat.Releve().Annee), m_etat.Releve().Lieu));
  m_etat.DefinitLabelAn(QString::number(m_etat.Releve().Annee));
  CompareAnnee();
  if (m_etat.Settings().AllerAujourdhui() && Graph->AujourdhuiActif()) Graph->AujourdhuiClick();
  Graph->PlaceCalendrier(m_etat.MoisCourant(), m_etat.JourCourant());
}

void FenetrePrincipale::CompareAnnee() {
  const QString annee = QString::number(QDateTime::currentDateTimeUtc().date().year());
  Graph->ActiveAujourdhui(annee.left(4) == m_etat.LabelAn().left(4));
}

bool FenetrePrincipale::ImageDuJourExiste() const {
  const QDate date = m_etat.DateCourante();
  return date.isValid() && ChercheImageJour(m_etat.Settings(), date).ImageJourPresente;
}

// The pages follow the document themselves; the tab only chooses what can be printed,
// and the statistics read the settings again.
void FenetrePrincipale::OngletChange(int) {
  QWidget* page = PageControl->currentWidget();
  const bool imprimable = page == Temper || page == Bilan;
  MenuImprimer->setEnabled(imprimable);
  ToolbarButtonImprimer->setEnabled(imprimable);
  if (page == Statistiques) LitReglages(true);
}

void FenetrePrincipale::ImprimeOnglet() {
  if (PageControl->currentWidget() == Bilan)
    Bilan->Imprime();
  else
    Temper->Imprime();
}

void FenetrePrincipale::DefinitLegende(const QString& legende) {
  // The modified mark of the platform follows the caption.
  setWindowTitle(legende + QStringLiteral("[*]"));
}

void FenetrePrincipale::ChangeDeJour(int sens) {
  if (m_etat.Releve().Annee == 0) return;
  const std::optional<JourMois> voisin =
      JourVoisin(m_etat.Releve().Annee, {m_etat.MoisCourant(), m_etat.JourCourant()}, sens);
  if (!voisin) return;
  // The field being typed in is left first, so that its rules apply to its own day.
  QWidget* focus = QApplication::focusWidget();
  if (focus) focus->clearFocus();
  Graph->PlaceCalendrier(voisin->mois, voisin->jour);
  if (focus) focus->setFocus(Qt::ShortcutFocusReason);
}

void FenetrePrincipale::ActiveJoursVoisins() {
  const int annee = m_etat.Releve().Annee;
  const JourMois jour{m_etat.MoisCourant(), m_etat.JourCourant()};
  MenuJourPrecedent->setEnabled(annee != 0 && JourVoisin(annee, jour, -1).has_value());
  MenuJourSuivant->setEnabled(annee != 0 && JourVoisin(annee, jour, 1).has_value());
}

void FenetrePrincipale::AjusteAEcran() { PlacementFenetres::AjusteAEcran(*this, PageControl, m_defilement); }

void FenetrePrincipale::ComparerAnnees() {
  if (!Comparaison) Comparaison = new FenetreComparaison(m_etat, *m_questions, this);
  Comparaison->show();
  PlacementFenetres::GardeDansLEcran(Comparaison);
  Comparaison->raise();
  Comparaison->activateWindow();
}

void FenetrePrincipale::VerifierReleve() {
  if (!Verification) {
    Verification = new FenetreVerification(m_etat.Releve(), this);
    connect(Verification, &FenetreVerification::JourChoisi, this, [this](int mois, int jour) {
      PageControl->setCurrentWidget(Graph);
      Graph->PlaceCalendrier(mois, jour);
      // The list must not hide the day it shows: out of the way when it lies over the window.
      if (Verification->frameGeometry().intersects(frameGeometry())) Verification->showMinimized();
      activateWindow();
    });
  }
  const bool apparait = !Verification->isVisible() || Verification->isMinimized();
  if (Verification->isMinimized())
    Verification->showNormal();
  else
    Verification->show();
  // Beside the window when the screen has room.
  if (apparait)
    PlacementFenetres::PlaceACote(Verification, *this,
                                  Verification->minimumSizeHint().expandedTo(QSize(420, 250)));
  Verification->raise();
  Verification->activateWindow();
}
