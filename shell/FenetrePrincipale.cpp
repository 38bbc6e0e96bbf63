/*
 * Builds the main window and carries news between the application state, the file commands, the
 * menus and the tabs. The constructor sets up commands, menus and tabs, then Creation installs an
 * empty record; the first activation of the window runs TravailActivation, which loads a file
 * named at start. Tab pages are made on demand: an accessor such as Graph() makes its page if
 * needed, so code that must not cause that asks PageConstruite first. PreparePage then brings a
 * late page up to the current state, which is why several steps here have a twin there.
 */
#include "shell/FenetrePrincipale.h"

#include <QAction>
#include <algorithm>
#include <QApplication>
#include <QCloseEvent>
#include <QDateTime>
#include <QFile>
#include <QMenuBar>
#include <QScreen>
#include <QTabWidget>
#include <QThread>
#include <QWindow>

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
#include "ini/NomFichier.h"
#include "records/Calendrier.h"
#include "records/FichierMet.h"
#include "satellite/fenetres/CommandesSatellite.h"
#include "satellite/fenetres/Editfav.h"
#include "shell/CommandesFichier.h"
#include "shell/Demarrage.h"
#include "shell/NouveauReleve.h"
#include "shell/OngletsALaDemande.h"
#include "shell/Options.h"
#include "shell/PlacementFenetres.h"
#include "shell/Presentation.h"
#include "shell/PrioriteRaccourcis.h"
#include "verification/fenetres/FenetreVerification.h"
#include "views/fenetres/PageCourbe.h"
#include "views/fenetres/PageStatistiques.h"
#include "views/fenetres/PageTableau.h"

namespace {

// A reference rather than a copy, so that the text is not read during static initialisation, whose
// order across source files is not fixed.
const QString& kTitre = FenetrePrincipale::Titre;

// With the pauses off the splash steps still run, each with a wait of 0.
int PauseSplash(int ms) { return PausesDemarrage() ? ms : 0; }

// The tabs, in their order.
enum Onglet { kEdition, kImageJour, kTableau, kStatistiques, kCourbe, kBilan };

// Without a primary screen the answer is 800, which passes the resolution check and makes Creation
// maximise the window.
int LargeurEcran() {
  const QScreen* ecran = QGuiApplication::primaryScreen();
  return ecran ? ecran->geometry().width() : 800;
}

}  // namespace

// A null questions argument selects the real message boxes, so m_questions can be dereferenced
// from here on.
FenetrePrincipale::FenetrePrincipale(Reglages reglages, std::shared_ptr<Questions> questions, QWidget* parent)
    : QMainWindow(parent),
      m_questions(questions ? std::move(questions) : std::make_shared<Boites>()),
      m_etat(std::move(reglages)) {
  DefinitLegende(QStringLiteral("Le Nimbolet "));
  setWindowIcon(QIcon(QStringLiteral(":/icone/nimbolet.svg")));
  // The file commands come first: RelieLesCommandes connects to them and ConstruitMenus receives
  // them, as it does the satellite and import commands made just below.
  m_fichier = new CommandesFichier(m_etat, *m_questions, this);
  RelieLesCommandes();
  m_satellite = new CommandesSatellite(m_etat, *m_questions, this);
  ImportCsv = new CommandeImportCsv(m_etat, *m_questions, this);
  ImportAnnees = new CommandeImportAnnees(m_etat, *m_questions, this);
  ConstruitMenus(*this, m_etat.Settings(), *m_fichier, *m_satellite, *ImportCsv, *ImportAnnees);
  // Must follow ConstruitMenus, because it connects the menu and tool bar actions through their
  // pointers.
  RelieLesMenus();
  ConstruitOnglets();
  new PrioriteRaccourcis(this);


  EcranDemarrage splash;
  Creation(splash);

  // Client area of 795 x 550 below the menu bar.
  setFixedSize(795, 550 + menuBar()->sizeHint().height());
  // After setFixedSize, so that the adjustment to the screen has the last word on the size.
  AjusteAEcran();
  PlacementFenetres::SuitCadre(this, [this] { AjusteAEcran(); });
}

// Members such as m_etat are destroyed before the base classes delete the child widgets, and the
// page makers use m_etat. Removing tabs can still emit currentChanged, hence the disconnection
// here.
FenetrePrincipale::~FenetrePrincipale() {
  // The tabs are taken apart after the document is gone: no page may be made then.
  PageControl->disconnect(m_onglets);
}

void FenetrePrincipale::ConstruitOnglets() {
  PageControl = new QTabWidget(this);
  // Each Ajoute gives a title and a function that makes the page later. The calls must stay in the
  // order of the Onglet enumeration, whose values serve as tab indexes throughout.
  m_onglets = new OngletsALaDemande(PageControl);
  m_onglets->Ajoute(QStringLiteral("Edition graphique"),
                    [this](QWidget* p) { return new PageEdition(m_etat, *m_questions, p); });
  m_onglets->Ajoute(QStringLiteral("L'image du jour"),
                    [this](QWidget* p) { return new PageImageJour(m_etat, p); });
  m_onglets->Ajoute(QStringLiteral("Visualisation par tableau"),
                    [this](QWidget* p) { return new PageTableau(m_etat, *m_questions, p); });
  m_onglets->Ajoute(QStringLiteral("Statistiques"),
                    [this](QWidget* p) { return new PageStatistiques(m_etat, *m_questions, p); });
  m_onglets->Ajoute(QStringLiteral("Evolution des températures"),
                    [this](QWidget* p) { return new PageCourbe(m_etat, p); });
  m_onglets->Ajoute(QStringLiteral("Bilan"),
                    [this](QWidget* p) { return new PageBilan(m_etat, *m_questions, p); });
  connect(m_onglets, &OngletsALaDemande::PageFaite, this, &FenetrePrincipale::PreparePage);
  // The photo tab stays hidden until LitDossiersEtPhoto reads the setting, and the whole tab
  // widget stays disabled until the file commands report ReleveDisponible.
  PageControl->setTabVisible(kImageJour, false);
  PageControl->setEnabled(false);
  setCentralWidget(PageControl);
  // Connected after the tabs are added: QTabWidget emits currentChanged for the first one, which
  // would run OngletChange during construction.
  connect(PageControl, &QTabWidget::currentChanged, this, &FenetrePrincipale::OngletChange);
  connect(&m_etat, &EtatApplication::ModifieChange, this, &FenetrePrincipale::SuitModifie);
}

// The static_cast in these accessors holds because the maker registered at that index returns
// exactly that type. Changing the tab order without the enumeration would break it silently.
PageEdition* FenetrePrincipale::Graph() {
  return static_cast<PageEdition*>(m_onglets->Page(kEdition));
}
PageImageJour* FenetrePrincipale::ImgJour() {
  return static_cast<PageImageJour*>(m_onglets->Page(kImageJour));
}
PageTableau* FenetrePrincipale::Tableau() {
  return static_cast<PageTableau*>(m_onglets->Page(kTableau));
}
PageStatistiques* FenetrePrincipale::Statistiques() {
  return static_cast<PageStatistiques*>(m_onglets->Page(kStatistiques));
}
PageCourbe* FenetrePrincipale::Temper() {
  return static_cast<PageCourbe*>(m_onglets->Page(kCourbe));
}
PageBilan* FenetrePrincipale::Bilan() { return static_cast<PageBilan*>(m_onglets->Page(kBilan)); }

// Asks without making the page, unlike the accessors above.
bool FenetrePrincipale::PageConstruite(int index) const { return m_onglets->Construite(index); }

// Every page is made after the start's empty record has replaced the document's
// first one: each is brought to the state that record and what followed gave the
// pages made at once.
void FenetrePrincipale::PreparePage(int index) {
  switch (index) {
    case kEdition: {
      PageEdition* page = Graph();
      // Connected before PlaceCalendrier below, so that a day change announced by that call
      // already reaches this handler.
      connect(page, &PageEdition::JourChange, this, [this] {
        ActiveSatellite(m_etat.VisionneusePresente());
        Graph()->ActiveImageJour(ImageDuJourExiste());
        ActiveJoursVoisins();
      });
      connect(page, &PageEdition::ImageJourDemandee, this,
              [this] { PageControl->setCurrentWidget(ImgJour()); });
      page->PlaceCalendrier(m_etat.MoisCourant(), m_etat.JourCourant());
      // Before the first activation this is left to TravailActivation, which applies the comments
      // setting itself.
      if (m_etat.InitFaite()) AppliqueCommentaires();
      if (m_etat.ReleveExiste()) CompareAnnee();
      if (m_etat.InitFaite() && !PageControl->isTabVisible(kImageJour))
        page->ActiveImageJour(false);
      break;
    }
    case kTableau: {
      PageTableau* page = Tableau();
      // Its month first: the first showing of the window pressed the month's button.
      page->DefinitMoisExport(m_etat.LabelMois());
      page->MontreMois(m_etat.MoisCourant());
      // Before the window's first showing the grid is only filled, since showEvent will press the
      // month's button. A table made later has missed that press and gets it here.
      if (m_premiereApparition)
        page->RemplitGrille(m_etat.MoisCourant());
      else
        page->BtnMoisClick();
      page->ColonneCourante(m_etat.JourCourant());
      // The table and its export choose days and months on the daily-entry tab.
      connect(page, &PageTableau::JourChoisi, this,
              [this](int jour) { Graph()->ChoisitJour(jour); });
      connect(page, &PageTableau::MoisChoisi, this,
              [this](int mois) { Graph()->ChoisitMois(mois); });
      connect(page->Exportation, &GroupeExportation::MoisDemande, this,
              [this](int mois) { Graph()->ChoisitMois(mois); });
      break;
    }
    case kStatistiques: {
      PageStatistiques* page = Statistiques();
      page->ReplieTempsRares();
      page->PrendReleve();
      page->GriseStats();
      // Set once LitFichierINI has run: a statistics page made after that must receive the
      // settings that an existing page got at the time.
      if (m_reglagesAppliques) page->AppliqueReglagesStats();
      break;
    }
    case kCourbe:
      Temper()->PrendReleve();
      break;
    default:
      break;  // the photo and the summary follow the document from their first showing
  }
}

// What the file commands did, shown by the window.
void FenetrePrincipale::RelieLesCommandes() {
  connect(m_fichier, &CommandesFichier::ReleveDisponible, this, [this] { PageControl->setEnabled(true); });
  // The save button goes off when the file is up to date; SuitModifie turns it on again at the
  // next change.
  connect(m_fichier, &CommandesFichier::FichierAJour, this,
          [this] { ToolbarButtonEnregistrer->setEnabled(false); });
  connect(m_fichier, &CommandesFichier::ReleveOuvert, this, &FenetrePrincipale::ApresChargement);
  connect(m_fichier, &CommandesFichier::ReleveCree, this, [this](int annee, const QString& lieu) {
    // The two-argument arg() replaces both markers in one pass, so a place name that contains "%1"
    // is left as it is.
    DefinitLegende(QStringLiteral(" - Météo de l'année %1 à %2").arg(QString::number(annee), lieu));
    CompareAnnee();
  });
  connect(m_fichier, &CommandesFichier::JourDemande, this,
          [this](int mois, int jour) { Graph()->PlaceCalendrier(mois, jour); });
}

// The entries of the menus and of the tool bar that are the window's own commands.
void FenetrePrincipale::RelieLesMenus() {
  for (QAction* imprimer : {MenuImprimer, ToolbarButtonImprimer})
    connect(imprimer, &QAction::triggered, this, &FenetrePrincipale::ImprimeOnglet);
  connect(MenuExporterPdf, &QAction::triggered, this, &FenetrePrincipale::ExporteOngletPdf);
  // The accessor is called when the action fires, not when it is connected, so this connection
  // does not make the table page.
  connect(MenuTableauClimatologique, &QAction::triggered, this,
          [this] { Tableau()->ImprimeClimatologique(); });
  connect(MenuVerifier, &QAction::triggered, this, &FenetrePrincipale::VerifierReleve);
  connect(MenuComparer, &QAction::triggered, this, &FenetrePrincipale::ComparerAnnees);
  // The years written are compared at once.
  connect(ImportAnnees, &CommandeImportAnnees::AnneesImportees, this, [this](const QStringList& chemins) {
    // ComparerAnnees makes the comparison window if there is none yet, so Comparaison is not null
    // on the next line.
    ComparerAnnees();
    Comparaison->Compare(chemins);
  });
  for (QAction* fermer : {MenuFermer, ToolbarButtonQuitter})
    connect(fermer, &QAction::triggered, this, &FenetrePrincipale::Fermer);
  connect(MenuJourPrecedent, &QAction::triggered, this, [this] { ChangeDeJour(-1); });
  connect(MenuJourSuivant, &QAction::triggered, this, [this] { ChangeDeJour(1); });
  // Sets the starting state of both actions; it needs only the menus and the state, as the tabs do
  // not exist yet.
  ActiveJoursVoisins();
  connect(MenuAPropos, &QAction::triggered, this, [this] {
    // Covers a request that comes before CreeDialogues has made the box.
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
// Through close(), so that the menu, the tool bar and the title bar all pass the same check in
// closeEvent.
void FenetrePrincipale::Fermer() { close(); }

void FenetrePrincipale::closeEvent(QCloseEvent* evenement) {
  // A refusal leaves everything open: the other windows are closed only after this one has
  // accepted.
  if (!m_fichier->AccepteFermeture()) {
    evenement->ignore();
    return;
  }
  evenement->accept();
  // The program ends with its main window, whatever dialog is still shown.
  for (QWidget* fenetre : QApplication::topLevelWidgets())
    if (fenetre != this && fenetre->isVisible()) fenetre->close();
}

// Runs inside the constructor. Settings are read before a page is made, because they choose the
// start tab and only that tab's page is made here.
void FenetrePrincipale::Creation(EcranDemarrage& splash) {
  if (LargeurEcran() == 800) setWindowState(Qt::WindowMaximized);
  splash.show();
  // Painted at once: the events that would normally draw the splash are not being processed during
  // this work.
  splash.repaint();
  TReleve vierge;
  vierge.Longitude = -2;
  vierge.Latitude = 48;
  splash.Avance(PauseSplash(5));
  splash.Avance(PauseSplash(5));
  // Sets m_resolutionSuffisante, tested just below. When the screen is too narrow, the settings
  // are not read, but the empty record is still installed.
  VerifieResolution();
  if (m_resolutionSuffisante) {
    LitReglages();
    splash.Avance(PauseSplash(5));
    // The table's row titles are written by the table itself.
    splash.Avance(PauseSplash(5));
    // Works on the local record; the document receives it from RemplaceReleve below.
    EffaceReleve(vierge);
    splash.Avance(PauseSplash(5));
    QThread::msleep(PauseSplash(200));
    m_etat.SetModifie(false);
  }
  m_etat.RemplaceReleve(vierge);
  // Only the page of the start tab is made now; the others at their first showing.
  m_onglets->Active();
  // Making the page is the purpose of the call; its result is not needed.
  m_onglets->Page(PageControl->currentIndex());
  // When another tab was chosen for the start, the day's dependent commands would otherwise keep a
  // state that does not match the empty record.
  if (!PageConstruite(kEdition)) {
    // What the daily-entry tab announces of the empty record, without it.
    ActiveSatellite(m_etat.VisionneusePresente());
    ActiveJoursVoisins();
  }
  splash.close();
  m_etat.DefinitVisionneusePresente(CommandesSatellite::VisionneusePresente());
}

// Three cases by screen width: below 800 an error is shown and the flag is false; exactly 800 is
// accepted and Creation has already asked for a maximised window; above 800 the maximise button is
// removed. Qt hides a visible window when its flags change, so this belongs before the first
// showing.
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
  m_refusLigneDeCommande.clear();
  // The pieces "Mes" and "releves.met" become "Mes releves.met". Without arguments the name is
  // SansTitre, which TravailActivation and CreeDialogues take to mean that no file was asked for.
  m_etat.DefinitFichierDemarrage(arguments.isEmpty() ? EtatApplication::SansTitre : arguments.join(QLatin1Char(' ')));
}

void FenetrePrincipale::DefinitLigneDeCommandeBrute(const QList<QByteArray>& octets) {
  QStringList arguments;
  for (const QByteArray& argument : octets) arguments << QFile::decodeName(argument);
  DefinitLigneDeCommande(arguments);
  // Has to come after DefinitLigneDeCommande, which clears the refusal. The check reads the bytes
  // as received, joined as the decoded names are; a text that is not empty makes TravailActivation
  // show it instead of loading.
  m_refusLigneDeCommande = RefusNomOctets(octets.join(' '));
}

// The dialogs are children of the window, which deletes them.
void FenetrePrincipale::CreeDialogues() {
  NouvRel = new NouveauReleve(*m_questions, this);
  m_aPropos = new APropos(this);
  OptionsBox = new Options(m_etat.Settings(), *m_questions, this);
  // Applying the options has the window read the settings again, so the change shows without a
  // restart.
  connect(OptionsBox, &Options::Applique, this, &FenetrePrincipale::LitFichierINI);
  connect(MenuGenerales, &QAction::triggered, OptionsBox, &QDialog::exec);
  Editfav = new TEditfav(m_etat.Settings(), *m_questions, this);
  connect(MenuEditerFavoris, &QAction::triggered, Editfav, &QDialog::exec);
  connect(Editfav, &TEditfav::FavorisEnregistres, this, [this] { MetAJourFavoris(); });
  DemarrageBox = new Demarrage(this);
  // The file commands get the dialogs before the welcome box can be shown. The box appears only
  // when no file was named at start.
  m_fichier->DefinitDialogues(NouvRel, DemarrageBox);
  if (m_etat.FichierDemarrage() == EtatApplication::SansTitre) DemarrageBox->show();
  m_etat.SetModifie(false);
}

// An unknown name in the settings matches nothing and leaves the current tab. Choosing the
// statistics tab here can come back through OngletChange to LitReglages(true).
void FenetrePrincipale::ChoisitOngletReglages() {
  const QString onglet = m_etat.Settings().FenetreActive();
  const std::pair<const QString&, int> onglets[] = {
      {Valeur::EditionGraphique, kEdition}, {Valeur::VisualisationTableau, kTableau},
      {Valeur::Statistiques, kStatistiques}, {Valeur::EvolutionTemperatures, kCourbe},
      {Valeur::Bilan, kBilan}};
  for (const auto& [nom, index] : onglets)
    if (onglet == nom) PageControl->setCurrentIndex(index);
}

void FenetrePrincipale::LitReglages(bool parRoutage) {
  // parRoutage is true when a tab change led here. Choosing the tab again would then undo it: with
  // the summary as the start tab, a click on the statistics would jump straight back to the
  // summary.
  if (!parRoutage) ChoisitOngletReglages();
  LitDossiersEtPhoto();
  if (PageConstruite(kStatistiques)) Statistiques()->GriseStats();
}

// The full reading, run when the options are applied. Unlike LitReglages, it also applies the
// comments and the statistics settings, and records that it did so for a page made later.
void FenetrePrincipale::LitFichierINI() {
  ChoisitOngletReglages();
  const bool photo = LitDossiersEtPhoto();
  AppliqueCommentaires();
  m_reglagesAppliques = true;
  if (PageConstruite(kStatistiques)) Statistiques()->AppliqueReglagesStats();
  // The photo button needs both the setting and an image for the current day.
  if (PageConstruite(kEdition)) Graph()->ActiveImageJour(photo && ImageDuJourExiste());
}

// Returns whether photos are active, so that the caller need not read the setting again.
bool FenetrePrincipale::LitDossiersEtPhoto() {
  m_fichier->LitDossiers();
  const bool photo = m_etat.Settings().PhotoActive();
  PageControl->setTabVisible(kImageJour, photo);
  return photo;
}

void FenetrePrincipale::AppliqueCommentaires() {
  // Nothing is lost by leaving: PreparePage calls this again when the page is made after the first
  // activation.
  if (!PageConstruite(kEdition)) return;
  const QString commentaires = m_etat.Settings().Commentaires();
  // A setting that is neither of the two known values leaves the display unchanged.
  if (commentaires == Valeur::Afficher) Graph()->AfficheCommentaires(true);
  else if (commentaires == Valeur::NePasAfficher) Graph()->AfficheCommentaires(false);
}

void FenetrePrincipale::TravailActivation() {
  // Set before the rest, because a message box or a load below can change the active window;
  // changeEvent would then start this work a second time.
  m_etat.DefinitInitFaite(true);
  MetAJourFavoris();
  AppliqueCommentaires();

  if (m_etat.FichierDemarrage() != EtatApplication::SansTitre) {
    // After a refused name or a failed load the method stops, so the file name and the caption are
    // not taken from a file that was not loaded.
    if (!m_refusLigneDeCommande.isEmpty()) {
      m_questions->Erreur(this, kTitre, m_refusLigneDeCommande);
      return;
    }
    if (!ChargeReleve(m_etat.FichierDemarrage())) return;
    m_etat.DefinitNomFichier(m_etat.FichierDemarrage());
    ApresChargement();
    // The statistics tab chosen for the start shows the selected month.
    if (m_etat.Settings().FenetreActive() == Valeur::Statistiques && PageConstruite(kStatistiques))
      Statistiques()->ChoisitMois(m_etat.MoisCourant());
  }
  // Placing the record in the pages must not leave it marked as modified. RestaureCopie counts on
  // this coming before it takes over its copy.
  m_etat.SetModifie(false);
  if (PageConstruite(kCourbe)) Temper()->SetIndexMoisCourbe(0);
  if (!PageControl->isTabVisible(kImageJour) && PageConstruite(kEdition))
    Graph()->ActiveImageJour(false);
}

void FenetrePrincipale::changeEvent(QEvent* evenement) {
  QMainWindow::changeEvent(evenement);
  // ActivationChange is sent both when the window gains and when it loses activation;
  // isActiveWindow keeps the first case, and InitFaite limits the work to one run.
  if (evenement->type() == QEvent::ActivationChange && isActiveWindow() && !m_etat.InitFaite())
    TravailActivation();
}

void FenetrePrincipale::showEvent(QShowEvent* evenement) {
  QMainWindow::showEvent(evenement);
  AjusteAEcran();
  // Showing can happen several times, but this part runs once. The flag also tells PreparePage
  // whether the table still has its first button press to come.
  if (m_premiereApparition) {
    m_premiereApparition = false;
    if (PageConstruite(kTableau)) Tableau()->BtnMoisClick();
    // The activation this asks for is what leads, through changeEvent, to TravailActivation.
    activateWindow();
  }
}

void FenetrePrincipale::ApresChargement() {
  DefinitLegende(QStringLiteral(" Le Nimbolet - Météo de l'année %1 à %2")
                     .arg(QString::number(m_etat.Releve().Annee), m_etat.Releve().Lieu));
  // The label has to be set before CompareAnnee, which compares it with the present year. That in
  // turn decides whether the "today" button tested below is active.
  m_etat.DefinitLabelAn(QString::number(m_etat.Releve().Annee));
  CompareAnnee();
  // Today's day, when asked for, is the selected day: it is placed once.
  if (m_etat.Settings().AllerAujourdhui() && Graph()->AujourdhuiActif())
    Graph()->AujourdhuiClick();
  else
    Graph()->PlaceCalendrier(m_etat.MoisCourant(), m_etat.JourCourant());
}

// For a record of 2023 opened in 2024 the "today" button is turned off. Without the daily-entry
// page there is nothing to set; PreparePage compares again once it is made.
void FenetrePrincipale::CompareAnnee() {
  const QString annee = QString::number(QDateTime::currentDateTimeUtc().date().year());
  if (PageConstruite(kEdition))
    Graph()->ActiveAujourdhui(annee.left(4) == m_etat.LabelAn().left(4));
}

bool FenetrePrincipale::ImageDuJourExiste() const {
  const QDate date = m_etat.DateCourante();
  // An invalid date, such as that of an empty record of year 0, ends the test before any search
  // for an image.
  return date.isValid() && ChercheImageJour(m_etat.Settings(), date).ImageJourPresente;
}

// The pages follow the document themselves; the tab only chooses what can be printed,
// and the statistics read the settings again.
void FenetrePrincipale::OngletChange(int index) {
  // The daily-entry, photo and statistics tabs have nothing to print. ImprimeOnglet relies on
  // this: its last branch takes the curve for whatever is neither summary nor table.
  const bool imprimable = index == kTableau || index == kCourbe || index == kBilan;
  MenuImprimer->setEnabled(imprimable);
  MenuExporterPdf->setEnabled(imprimable);
  MenuTableauClimatologique->setEnabled(index == kTableau);
  ToolbarButtonImprimer->setEnabled(imprimable);
  // True stops LitReglages from choosing the tab again.
  if (index == kStatistiques) LitReglages(true);
}

void FenetrePrincipale::ImprimeOnglet() {
  if (PageControl->currentIndex() == kBilan)
    Bilan()->Imprime();
  else if (PageControl->currentIndex() == kTableau)
    Tableau()->Imprime();
  else
    Temper()->Imprime();
}

void FenetrePrincipale::ExporteOngletPdf() {
  if (PageControl->currentIndex() == kBilan)
    Bilan()->ExportePdf();
  else if (PageControl->currentIndex() == kTableau)
    Tableau()->ExportePdf();
  else if (PageControl->currentIndex() == kCourbe)
    Temper()->ExportePdf(*m_questions);
}

// Qt shows the modified mark at the "[*]" place holder when SuitModifie calls setWindowModified,
// so captions should be set through here.
void FenetrePrincipale::DefinitLegende(const QString& legende) {
  // The modified mark of the platform follows the caption.
  setWindowTitle(legende + QStringLiteral("[*]"));
}

void FenetrePrincipale::ChangeDeJour(int sens) {
  // Year 0 means no record, hence no day to move from; a missing neighbour ends the move in the
  // same way below.
  if (m_etat.Releve().Annee == 0) return;
  const std::optional<JourMois> voisin =
      JourVoisin(m_etat.Releve().Annee, {m_etat.MoisCourant(), m_etat.JourCourant()}, sens);
  if (!voisin) return;
  // The field being typed in is left first, so that its rules apply to its own day.
  QWidget* focus = QApplication::focusWidget();
  // Losing the focus lets the field finish its entry while the old day is still selected. Done
  // after PlaceCalendrier, it would act on the new day.
  if (focus) focus->clearFocus();
  Graph()->PlaceCalendrier(voisin->mois, voisin->jour);
  // The focus returns to the same field, so that typing can go on from day to day.
  if (focus) focus->setFocus(Qt::ShortcutFocusReason);
}

// Asks JourVoisin just as ChangeDeJour does, so an action is enabled exactly when the move would
// find a day.
void FenetrePrincipale::ActiveJoursVoisins() {
  const int annee = m_etat.Releve().Annee;
  const JourMois jour{m_etat.MoisCourant(), m_etat.JourCourant()};
  MenuJourPrecedent->setEnabled(annee != 0 && JourVoisin(annee, jour, -1).has_value());
  MenuJourSuivant->setEnabled(annee != 0 && JourVoisin(annee, jour, 1).has_value());
}

void FenetrePrincipale::AjusteAEcran() {
  // The function passed along makes each page still missing, so that after it runs no tab is
  // without its real content.
  PlacementFenetres::AjusteAEcran(*this, PageControl, m_defilement, [this] {
    for (int index = 0; index < PageControl->count(); ++index) m_onglets->Page(index);
  });
}

void FenetrePrincipale::ComparerAnnees() {
  if (!Comparaison) {
    Comparaison = new FenetreComparaison(m_etat, *m_questions, this);
    // The pointer is copied into the function, which therefore does not depend on the window's
    // member.
    PlacementFenetres::SuitCadre(Comparaison, [c = Comparaison] { PlacementFenetres::GardeDansLEcran(c); });
  }
  // The window is made once and reused; raise and activateWindow bring it forward when it was
  // already open behind others.
  Comparaison->show();
  PlacementFenetres::GardeDansLEcran(Comparaison);
  Comparaison->raise();
  Comparaison->activateWindow();
}

void FenetrePrincipale::VerifierReleve() {
  if (!Verification) {
    Verification = new FenetreVerification(m_etat.Releve(), this);
    // A window of its own for the window manager, not one held above the main
    // window: minimising it, when it steps aside, must not minimise the main
    // window with it, as window managers do with a window and those it holds.
    Verification->winId();
    // windowHandle() is null until the native window exists, which the winId() call above forces.
    Verification->windowHandle()->setTransientParent(nullptr);
    connect(Verification, &FenetreVerification::JourChoisi, this, [this](int mois, int jour) {
      // Graph() makes the daily-entry page if needed, before the tab is switched to it.
      PageControl->setCurrentWidget(Graph());
      Graph()->PlaceCalendrier(mois, jour);
      // The list must not hide the day it shows: out of the way when it lies over the window.
      if (Verification->frameGeometry().intersects(frameGeometry())) Verification->showMinimized();
      activateWindow();
    });
  }
  // Read before the window is shown, which would change the answer. A window already on screen
  // keeps the place the user gave it; only one that appears is placed.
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
