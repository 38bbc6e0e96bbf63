#include "shell/FenetrePrincipale.h"

#include <QAction>
#include <algorithm>
#include <QApplication>
#include <QCloseEvent>
#include <QDateTime>
#include <QDir>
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

const QString kTitre = QStringLiteral("Le Nimbolet météo");

// The splash's pauses can be left out (benchmarks, tests) with METEO_SANS_PAUSES.
int PauseSplash(int ms) { return qEnvironmentVariableIsSet("METEO_SANS_PAUSES") ? 0 : ms; }

int LargeurEcran() {
  const QScreen* ecran = QGuiApplication::primaryScreen();
  return ecran ? ecran->geometry().width() : 800;
}

QIcon Icone(const char* theme, QStyle::StandardPixmap secours) {
  return QIcon::fromTheme(QString::fromLatin1(theme), QApplication::style()->standardIcon(secours));
}

}  // namespace

FenetrePrincipale::FenetrePrincipale(Reglages reglages, std::shared_ptr<Questions> questions, QWidget* parent)
    : QMainWindow(parent),
      m_questions(questions ? std::move(questions) : std::make_shared<Boites>()),
      m_etat(std::move(reglages)) {
  DefinitLegende(QStringLiteral("Le Nimbolet "));
  setWindowIcon(QIcon(QStringLiteral(":/icone/nimbolet.svg")));
  m_satellite = new CommandesSatellite(m_etat, *m_questions, this);
  ImportCsv = new CommandeImportCsv(m_etat, *m_questions, this);
  ImportAnnees = new CommandeImportAnnees(m_etat, *m_questions, this);
  ConstruitMenus();
  ConstruitBarreOutils();
  ConstruitOnglets();
  RelieLesPages();
  new PrioriteRaccourcis(this);

  EcranDemarrage splash;
  Creation(splash);

  // Client area of 795 x 550 below the menu bar.
  setFixedSize(795, 550 + menuBar()->sizeHint().height());
  AjusteAEcran();
}

void FenetrePrincipale::AjusteAEcran() {
  const QScreen* ecran = screen();
  if (!ecran) return;
  const QRect dispo = ecran->availableGeometry();
  // The platform's frame, once it is known; nothing before the first showing.
  const QMargins bords(geometry().left() - frameGeometry().left(), geometry().top() - frameGeometry().top(),
                       frameGeometry().right() - geometry().right(),
                       frameGeometry().bottom() - geometry().bottom());
  const QSize place = dispo.size().shrunkBy(bords);
  const bool tient = width() <= place.width() && height() <= place.height();
  if (tient && !m_defilement) return;
  if (!m_defilement) {
    // Too big for the screen: the pages scroll inside a window that fits.
    const QSize pages = isVisible() ? PageControl->size()
                                    : QSize(795, 550 - findChild<QToolBar*>()->sizeHint().height());
    takeCentralWidget();
    m_defilement = new QScrollArea(this);
    m_defilement->setObjectName(QStringLiteral("DefilementPages"));
    m_defilement->setFrameShape(QFrame::NoFrame);
    m_defilement->setWidgetResizable(true);
    PageControl->setMinimumSize(pages);
    m_defilement->setWidget(PageControl);
    setCentralWidget(m_defilement);
    setMinimumSize(0, 0);
    // Room for the scroll bar beside the pages, so that only one direction scrolls when it can.
    const int barre = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_defilement);
    resize(width() + barre, height());
  }
  setMaximumSize(place);
  resize(size().boundedTo(place));
  if (!dispo.contains(frameGeometry())) move(dispo.topLeft());
}

FenetrePrincipale::~FenetrePrincipale() = default;

void FenetrePrincipale::ConstruitMenus() {
  const auto action = [this](QMenu* menu, const char* texte, QKeySequence raccourci,
                             void (FenetrePrincipale::*operation)()) {
    QAction* a = menu->addAction(QString::fromUtf8(texte));
    a->setShortcut(raccourci);
    connect(a, &QAction::triggered, this, operation);
    return a;
  };
  QMenu* fichier = menuBar()->addMenu(QStringLiteral("&Fichier"));
  MenuNouveau = action(fichier, "&Nouveau...", QKeySequence(Qt::CTRL | Qt::Key_N), &FenetrePrincipale::Nouveau);
  MenuOuvrir = action(fichier, "&Ouvrir...", QKeySequence(Qt::CTRL | Qt::Key_O), &FenetrePrincipale::Ouvrir);
  MenuImporterCsv = fichier->addAction(QStringLiteral("I&mporter un fichier CSV..."));
  connect(MenuImporterCsv, &QAction::triggered, ImportCsv, &CommandeImportCsv::Importe);
  // Imported days reach the editors and every view at once, as after a load.
  connect(ImportCsv, &CommandeImportCsv::ReleveImporte, this, [this] {
    Graph->AfficheJour();
    Tableau->RemplitGrille(m_etat.MoisCourant);
    Statistiques->CalculeStats();
    Temper->VideSeries();
    Temper->TraceCourbe();
  });
  MenuImporterAnnees = fichier->addAction(QStringLiteral("Importer plusieurs &années..."));
  connect(MenuImporterAnnees, &QAction::triggered, ImportAnnees, &CommandeImportAnnees::Importe);
  // The years written are compared at once.
  connect(ImportAnnees, &CommandeImportAnnees::AnneesImportees, this, [this](const QStringList& chemins) {
    ComparerAnnees();
    Comparaison->Compare(chemins);
  });
  MenuEnregistrerSous = fichier->addAction(QStringLiteral("&Enregistrer sous..."));
  MenuEnregistrerSous->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
  connect(MenuEnregistrerSous, &QAction::triggered, this, [this] { EnregistrerSous(); });
  fichier->addSeparator();
  MenuImprimer = fichier->addAction(QStringLiteral("&Imprimer"));
  MenuImprimer->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_I));
  MenuImprimer->setEnabled(false);
  connect(MenuImprimer, &QAction::triggered, this, &FenetrePrincipale::ImprimeOnglet);
  fichier->addSeparator();
  MenuVerifier = action(fichier, "&Vérifier le relevé...", QKeySequence(), &FenetrePrincipale::VerifierReleve);
  MenuComparer = action(fichier, "&Comparer les années...", QKeySequence(), &FenetrePrincipale::ComparerAnnees);
  fichier->addSeparator();
  m_recents = new MenuRecents(m_etat.Settings(), fichier);
  connect(m_recents, &MenuRecents::Choisi, this, &FenetrePrincipale::OuvrirRecent);
  MenuFermer = action(fichier, "&Fermer", QKeySequence(Qt::ALT | Qt::Key_F4), &FenetrePrincipale::Fermer);

  // Day to day without leaving the keyboard; Alt keeps the keys clear of text editing.
  QMenu* jour = menuBar()->addMenu(QStringLiteral("&Jour"));
  MenuJourPrecedent = jour->addAction(QStringLiteral("Jour &précédent"));
  MenuJourPrecedent->setShortcut(QKeySequence(Qt::ALT | Qt::Key_PageUp));
  connect(MenuJourPrecedent, &QAction::triggered, this, [this] { ChangeDeJour(-1); });
  MenuJourSuivant = jour->addAction(QStringLiteral("Jour &suivant"));
  MenuJourSuivant->setShortcut(QKeySequence(Qt::ALT | Qt::Key_PageDown));
  connect(MenuJourSuivant, &QAction::triggered, this, [this] { ChangeDeJour(1); });
  ActiveJoursVoisins();

  QMenu* internet = menuBar()->addMenu(QStringLiteral("&Internet"));
  internet->setToolTipsVisible(true);
  MenuNOAA = internet->addAction(QStringLiteral("Image satellite &NOAA France du jour"));
  MenuNOAA->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F));
  MenuMeteosat = internet->addAction(QStringLiteral("Image &Meteosat Europe du jour"));
  MenuMeteosat->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_M));
  MenuFavori3 = internet->addAction(QStringLiteral("Favori3"));
  MenuFavori4 = internet->addAction(QStringLiteral("Favori4"));
  connect(MenuNOAA, &QAction::triggered, m_satellite, &CommandesSatellite::ImageNOAA);
  connect(MenuMeteosat, &QAction::triggered, m_satellite, &CommandesSatellite::ImageMeteosat);
  connect(MenuFavori3, &QAction::triggered, m_satellite, [this] { m_satellite->Favori(3); });
  connect(MenuFavori4, &QAction::triggered, m_satellite, [this] { m_satellite->Favori(4); });

  QMenu* options = menuBar()->addMenu(QStringLiteral("O&ptions"));
  MenuGenerales = options->addAction(QStringLiteral("&Générales"));
  MenuGenerales->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_G));
  MenuEditerFavoris = options->addAction(QStringLiteral("&Editer les favoris"));
  MenuEditerFavoris->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_H));

  MenuAPropos = menuBar()->addAction(QStringLiteral("A propos..."));
  MenuAPropos->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_A));
  addAction(MenuAPropos);
  connect(MenuAPropos, &QAction::triggered, this, [this] {
    if (!m_aPropos) m_aPropos = new APropos(this);
    m_questions->Montre(m_aPropos);
  });
}

void FenetrePrincipale::ConstruitBarreOutils() {
  QToolBar* PanelBouttons = addToolBar(QStringLiteral("Barre d'outils"));
  PanelBouttons->setObjectName(QStringLiteral("PanelBouttons"));
  PanelBouttons->setMovable(false);
  PanelBouttons->setFloatable(false);
  PanelBouttons->setContextMenuPolicy(Qt::PreventContextMenu);
  PanelBouttons->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
  PanelBouttons->setIconSize(QSize(24, 24));

  ToolbarButtonNouveau = PanelBouttons->addAction(Icone("document-new", QStyle::SP_FileIcon),
                                                  QStringLiteral("Nouveau"), this, &FenetrePrincipale::Nouveau);
  ToolbarButtonOuvrir = PanelBouttons->addAction(Icone("document-open", QStyle::SP_DialogOpenButton),
                                                 QStringLiteral("Ouvrir"), this, &FenetrePrincipale::Ouvrir);
  ToolbarButtonEnregistrer = PanelBouttons->addAction(Icone("document-save", QStyle::SP_DialogSaveButton),
                                                      QStringLiteral("Enregistrer"), this,
                                                      [this] { Enregistrer(); });
  ToolbarButtonEnregistrer->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
  // The menu has no save entry: the tool tip is where the shortcut shows.
  ToolbarButtonEnregistrer->setToolTip(QStringLiteral("Enregistrer (Ctrl+S)"));
  ToolbarButtonEnregistrer->setEnabled(false);
  ToolbarButtonImprimer = PanelBouttons->addAction(Icone("document-print", QStyle::SP_FileDialogDetailedView),
                                                   QStringLiteral("Imprimer"), this, &FenetrePrincipale::ImprimeOnglet);
  ToolbarButtonImprimer->setEnabled(false);

  PopupMenu1 = new QMenu(this);
  PopupMenu1->setToolTipsVisible(true);
  PopupNOAA = PopupMenu1->addAction(QStringLiteral("NOAA France"), m_satellite, &CommandesSatellite::ImageNOAA);
  PopupMeteosat = PopupMenu1->addAction(QStringLiteral("Meteosat Europe"), m_satellite,
                                        &CommandesSatellite::ImageMeteosat);
  Favori3 = PopupMenu1->addAction(QStringLiteral("Favori3"), m_satellite, [this] { m_satellite->Favori(3); });
  Favori4 = PopupMenu1->addAction(QStringLiteral("Favori4"), m_satellite, [this] { m_satellite->Favori(4); });
  ToolbarButtonSatellite = new QToolButton(PanelBouttons);
  ToolbarButtonSatellite->setText(QStringLiteral("Image satellite"));
  ToolbarButtonSatellite->setIcon(Icone("network-wireless", QStyle::SP_DriveNetIcon));
  ToolbarButtonSatellite->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
  // The button offers the four entries; its face starts none of them.
  ToolbarButtonSatellite->setPopupMode(QToolButton::InstantPopup);
  ToolbarButtonSatellite->setMenu(PopupMenu1);
  PanelBouttons->addWidget(ToolbarButtonSatellite);

  ToolbarButtonOptions = PanelBouttons->addAction(Icone("preferences-system", QStyle::SP_FileDialogContentsView),
                                                  QStringLiteral("Options"));
  connect(ToolbarButtonOptions, &QAction::triggered, MenuGenerales, &QAction::trigger);
  ToolbarButtonQuitter = PanelBouttons->addAction(Icone("application-exit", QStyle::SP_DialogCloseButton),
                                                  QStringLiteral("Quitter"), this, &FenetrePrincipale::Fermer);
  ActiveSatellite(false);
}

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
  m_ongletPrecedent = Graph;
  setCentralWidget(PageControl);
  connect(PageControl, &QTabWidget::currentChanged, this, &FenetrePrincipale::OngletChange);
}

void FenetrePrincipale::RelieLesPages() {
  connect(&m_etat, &EtatApplication::ModifieChange, this, &FenetrePrincipale::SuitModifie);
  connect(Graph, &PageEdition::JourChange, this, [this](const QDate& date) {
    Tableau->ColonneCourante(date.day());
    ActiveSatellite(m_etat.VisionneusePresente);
    Graph->ActiveImageJour(ImageDuJourExiste());
    ActiveJoursVoisins();
  });
  connect(Graph, &PageEdition::MoisChange, this, [this](int mois) {
    m_etat.LabelMois = NomMoisCapitale(mois);
    Tableau->DefinitMoisExport(NomMoisCapitale(mois));
    Tableau->MontreMois(mois);
  });
  connect(Graph, &PageEdition::ImageJourDemandee, this,
          [this] { PageControl->setCurrentWidget(ImgJour); });
  connect(Tableau, &PageTableau::JourChoisi, Graph, &PageEdition::ChoisitJour);
  connect(Tableau, &PageTableau::MoisChoisi, Graph, &PageEdition::ChoisitMois);
  connect(Tableau->Exportation, &GroupeExportation::MoisDemande, Graph, &PageEdition::ChoisitMois);
}

void FenetrePrincipale::Creation(EcranDemarrage& splash) {
  if (LargeurEcran() == 800) setWindowState(Qt::WindowMaximized);
  splash.show();
  splash.repaint();
  m_etat.Releve.Longitude = -2;
  m_etat.Releve.Latitude = 48;
  splash.Avance(PauseSplash(5));
  m_etat.RebatJoursParMois();
  splash.Avance(PauseSplash(5));
  VerifieResolution();
  if (m_resolutionSuffisante) {
    Statistiques->ReplieTempsRares();
    LitReglages();
    splash.Avance(PauseSplash(5));
    // The table's row titles are written by the table itself.
    splash.Avance(PauseSplash(5));
    EffaceReleve(m_etat.Releve);
    splash.Avance(PauseSplash(5));
    QThread::msleep(PauseSplash(200));
    m_etat.SetModifie(false);
  }
  splash.close();
  m_etat.VisionneusePresente = CommandesSatellite::VisionneusePresente();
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
  m_etat.FichierDemarrage = arguments.isEmpty() ? EtatApplication::SansTitre : arguments.join(QLatin1Char(' '));
}

void FenetrePrincipale::CreeDialogues() {
  NouvRel = new NouveauReleve(*m_questions, this);
  connect(NouvRel, &NouveauReleve::Valide, this, &FenetrePrincipale::NouveauReleveValide);
  connect(NouvRel, &NouveauReleve::Annule, this, &FenetrePrincipale::NouveauReleveAnnule);
  m_aPropos = new APropos(this);
  OptionsBox = new Options(m_etat.Settings(), *m_questions, this);
  connect(OptionsBox, &Options::Applique, this, &FenetrePrincipale::LitFichierINI);
  connect(MenuGenerales, &QAction::triggered, OptionsBox, &QDialog::exec);
  Editfav = new TEditfav(m_etat.Settings(), *m_questions, this);
  connect(MenuEditerFavoris, &QAction::triggered, Editfav, &QDialog::exec);
  connect(Editfav, &TEditfav::FavorisEnregistres, this, &FenetrePrincipale::MetAJourFavoris);
  DemarrageBox = new Demarrage(this);
  connect(DemarrageBox, &Demarrage::OuvrirChoisi, this, &FenetrePrincipale::DemarrageOuvrir);
  connect(DemarrageBox, &Demarrage::NouveauChoisi, this, &FenetrePrincipale::DemarrageNouveau);
  if (m_etat.FichierDemarrage == EtatApplication::SansTitre) DemarrageBox->show();
  m_etat.SetModifie(false);
}

// ---- Settings and activation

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
  const Reglages& r = m_etat.Settings();
  m_dossierOuverture = r.RepertoireOuverture();
  m_dossierEnregistrement = r.RepertoireEnregistrement();
  const bool photo = r.PhotoActive();
  PageControl->setTabVisible(PageControl->indexOf(ImgJour), photo);
  return photo;
}

void FenetrePrincipale::AppliqueCommentaires() {
  const QString commentaires = m_etat.Settings().Commentaires();
  if (commentaires == Valeur::Afficher) Graph->AfficheCommentaires(true);
  else if (commentaires == Valeur::NePasAfficher) Graph->AfficheCommentaires(false);
}

void FenetrePrincipale::MetAJourFavoris() {
  const Reglages& r = m_etat.Settings();
  // A long title ends with "…" in the menus and is whole in the tooltip; a "&"
  // of a title is shown, not taken as the mark of a shortcut letter.
  constexpr int kLongueurMenu = 60;
  const auto montre = [](QAction* menu, QAction* liste, const QString& titre) {
    QString texte =
        titre.size() <= kLongueurMenu ? titre : titre.left(kLongueurMenu - 1).trimmed() + QChar(0x2026);
    texte.replace(QLatin1Char('&'), QStringLiteral("&&"));
    for (QAction* action : {menu, liste}) {
      action->setText(texte);
      action->setToolTip(titre);
    }
  };
  montre(MenuFavori3, Favori3, r.IntituleFavori(3));
  montre(MenuFavori4, Favori4, r.IntituleFavori(4));
}

void FenetrePrincipale::TravailActivation() {
  m_etat.InitFaite = true;
  m_etat.RebatJoursParMois();
  m_etat.LabelMois = QStringLiteral("Janvier");
  Tableau->DefinitMoisExport(QStringLiteral("Janvier"));
  MetAJourFavoris();
  AppliqueCommentaires();

  if (m_etat.FichierDemarrage != EtatApplication::SansTitre) {
    if (!ChargeReleve(m_etat.FichierDemarrage)) return;
    m_etat.NomFichier = m_etat.FichierDemarrage;
    ApresChargement();
    const QString onglet = m_etat.Settings().FenetreActive();
    if (onglet == Valeur::Statistiques) {
      Statistiques->ChoisitMois(m_etat.MoisCourant);
    } else if (onglet == Valeur::EvolutionTemperatures) {
      Temper->VideSeries();
      Temper->TraceCourbe();
    }
  }
  m_etat.SetModifie(false);
  Temper->SetIndexMoisCourbe(0);
  if (!PageControl->isTabVisible(PageControl->indexOf(ImgJour))) Graph->ActiveImageJour(false);
}

void FenetrePrincipale::changeEvent(QEvent* evenement) {
  QMainWindow::changeEvent(evenement);
  if (evenement->type() == QEvent::ActivationChange && isActiveWindow() && !m_etat.InitFaite)
    TravailActivation();
}

void FenetrePrincipale::showEvent(QShowEvent* evenement) {
  QMainWindow::showEvent(evenement);
  AjusteAEcran();
  if (m_premiereApparition) {
    m_premiereApparition = false;
    m_etat.RebatJoursParMois();
    Tableau->BtnMoisClick();
    activateWindow();
  }
}

// ---- Loading

int FenetrePrincipale::AnneeAffichee() const {
  return m_etat.ReleveExiste() ? m_etat.LabelAn.toInt() : 0;
}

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
  const int anneeAvant = AnneeAffichee();
  // Taken before reading: a write in between is seen as a change at the next save.
  const EmpreinteFichier empreinte = Empreinte(chemin);
  RefusFichier refus;
  if (!::ChargeReleve(chemin, m_etat.Releve, &refus)) {
    if (!m_verrouReleve && m_etat.EstFichierCourant(chemin)) m_verrouReleve = std::move(verrou);
    m_etat.ReleveCharge = false;
    m_questions->Erreur(this, refus.titre, refus.texte);
    return false;
  }
  m_verrouReleve = std::move(verrou);
  m_etat.EmpreinteLue = empreinte;
  RelevesRecents::Ajoute(m_etat.Settings(), chemin);
  RafraichitApresChargement(anneeAvant);
  return true;
}

void FenetrePrincipale::RafraichitApresChargement(int anneeAvant) {
  m_etat.ReleveCharge = true;
  PageControl->setEnabled(true);
  m_etat.RebatJoursParMois();
  Statistiques->BornesDatesPerso(m_etat.Releve.Annee, anneeAvant);
  Tableau->RemplitGrille(m_etat.MoisCourant);
  Statistiques->CalculeStats();
  Temper->PrendReleve();
  ToolbarButtonEnregistrer->setEnabled(false);
}

void FenetrePrincipale::ApresChargement() {
  DefinitLegende(QStringLiteral(" Le Nimbolet - Météo de l'année %1 à %2")
                     .arg(QString::number(m_etat.Releve.Annee), m_etat.Releve.Lieu));
  m_etat.LabelAn = QString::number(m_etat.Releve.Annee);
  CompareAnnee();
  if (m_etat.Settings().AllerAujourdhui() && Graph->AujourdhuiActif()) Graph->AujourdhuiClick();
  Graph->PlaceCalendrier(m_etat.MoisCourant, m_etat.JourCourant);
}

void FenetrePrincipale::CompareAnnee() {
  const QString annee = QString::number(QDateTime::currentDateTimeUtc().date().year());
  Graph->ActiveAujourdhui(annee.left(4) == m_etat.LabelAn.left(4));
}

// ---- Commands on the record

int FenetrePrincipale::DemandeEnregistrement(QWidget* parent) {
  return m_questions->OuiNonAnnuler(parent ? parent : this, QStringLiteral("Confirmation"),
                               QStringLiteral("Le fichier ") + m_etat.NomFichier +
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
  const int anneeAvant = AnneeAffichee();
  m_etat.Releve.Annee = annee;
  m_etat.Releve.Lieu = lieu;
  DefinitLegende(QStringLiteral(" - Météo de l'année %1 à %2").arg(QString::number(annee), lieu));
  m_etat.NomFichier.clear();
  m_etat.EmpreinteLue = {};
  m_verrouReleve.reset();
  Statistiques->BornesDatesPerso(annee, anneeAvant);
  m_etat.LabelAn = NouvRel->TexteAnnee->text();
  CompareAnnee();
  m_etat.InitFaite = false;
  m_etat.FichierDemarrage = EtatApplication::SansTitre;
  NouvRel->close();
  EffaceReleve(m_etat.Releve);
  m_etat.SetModifie(false);
  m_etat.RebatJoursParMois();
  Graph->PlaceCalendrier(1, 1);
  Temper->PrendReleve();
  m_etat.SetModifie(false);
  if (m_etat.ReleveExiste()) {
    PageControl->setEnabled(true);
    if (DemarrageBox && DemarrageBox->isVisible()) DemarrageBox->close();
  }
}

void FenetrePrincipale::NouveauReleveAnnule() {
  if (!m_etat.ReleveExiste() && DemarrageBox) DemarrageBox->show();
}

bool FenetrePrincipale::ImageDuJourExiste() const {
  const QDate date = m_etat.DateCourante();
  return date.isValid() && ChercheImageJour(m_etat.Settings(), date).ImageJourPresente;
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
  m_etat.NomFichier = chemin;
  ApresChargement();
  m_etat.SetModifie(false);
}

bool FenetrePrincipale::Enregistrer() {
  const QString& nom = m_etat.NomFichier;
  if (nom.isEmpty() || nom == EtatApplication::SansTitre) return EnregistrerSous();
  if (!AccepteFichierChange(nom)) return false;
  QString erreur;
  if (!EnregistreReleve(nom, m_etat.Releve, &erreur)) {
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
  if (!EnregistreReleve(chemin, m_etat.Releve, &erreur)) {
    m_questions->Erreur(this, kTitre, erreur);
    return false;
  }
  m_dossierEnregistrement = QFileInfo(chemin).absolutePath();
  if (!m_etat.EstFichierCourant(chemin)) m_verrouReleve = VerrouReleve::Prend(chemin);
  NoteFichierEcrit(chemin);
  m_etat.NomFichier = chemin;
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
  if (m_etat.NomFichier != EtatApplication::SansTitre && m_etat.ReleveCharge) {
    PageControl->setEnabled(true);
    DemarrageBox->close();
  }
}

// Another program (often another Meteo on the same file) wrote the file since
// this window read or saved it: its work would be lost without a word.
bool FenetrePrincipale::AccepteFichierChange(const QString& chemin) {
  const EmpreinteFichier maintenant = Empreinte(chemin);
  if (!m_etat.EmpreinteLue.existe || maintenant == m_etat.EmpreinteLue) return true;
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

void FenetrePrincipale::NoteFichierEcrit(const QString& chemin) { m_etat.EmpreinteLue = Empreinte(chemin); }

// ---- Closing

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

// ---- Tabs

void FenetrePrincipale::OngletChange(int) {
  QWidget* page = PageControl->currentWidget();
  if (m_ongletPrecedent == Graph && page != Graph) GraphHide();
  m_ongletPrecedent = page;
  const bool courbe = page == Temper;
  MenuImprimer->setEnabled(courbe || page == Bilan);
  ToolbarButtonImprimer->setEnabled(courbe || page == Bilan);
  if (page == Statistiques) {
    LitReglages(true);
    Statistiques->RafraichitStats();
  } else if (courbe) {
    Temper->VideSeries();
    Temper->TraceCourbe();
  } else if (page == ImgJour) {
    ImgJour->AfficheImageJour();
  }
}

void FenetrePrincipale::GraphHide() { Tableau->RemplitGrille(m_etat.MoisCourant); }

void FenetrePrincipale::ImprimeOnglet() {
  if (PageControl->currentWidget() == Bilan)
    Bilan->Imprime();
  else
    Temper->Imprime();
}

void FenetrePrincipale::ComparerAnnees() {
  if (!Comparaison) Comparaison = new FenetreComparaison(m_etat, *m_questions, this);
  Comparaison->show();
  GardeDansLEcran(Comparaison);
  Comparaison->raise();
  Comparaison->activateWindow();
}

void FenetrePrincipale::ActiveSatellite(bool actif) {
  for (QAction* a : {MenuNOAA, MenuMeteosat, MenuFavori3, MenuFavori4}) a->setEnabled(actif);
  ToolbarButtonSatellite->setEnabled(actif);
}

// ---- Daily workflow: checks, recent records, day to day, caption

void FenetrePrincipale::DefinitLegende(const QString& legende) {
  // The modified mark of the platform follows the caption.
  setWindowTitle(legende + QStringLiteral("[*]"));
}

void FenetrePrincipale::VerifierReleve() {
  if (!Verification) {
    Verification = new FenetreVerification(m_etat.Releve, this);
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
  if (apparait) PlaceVerification();
  Verification->raise();
  Verification->activateWindow();
}

void FenetrePrincipale::GardeDansLEcran(QWidget* fenetre) {
  const QScreen* ecran = fenetre->screen();
  if (!ecran) return;
  const QRect dispo = ecran->availableGeometry();
  const QRect cadre = fenetre->frameGeometry();
  const QSize bords = cadre.size() - fenetre->size();
  fenetre->resize(fenetre->size().boundedTo(dispo.size() - bords));
  if (!dispo.contains(fenetre->frameGeometry()))
    fenetre->move(std::clamp(cadre.left(), dispo.left(), std::max(dispo.left(), dispo.right() + 1 - fenetre->frameGeometry().width())),
                  std::clamp(cadre.top(), dispo.top(), std::max(dispo.top(), dispo.bottom() + 1 - fenetre->frameGeometry().height())));
}

void FenetrePrincipale::PlaceVerification() {
  const QScreen* ecran = screen();
  if (!ecran) return;
  // The list's frame is not known before the platform shows it: the main window's stands for it.
  const QRect cadre = frameGeometry();
  const QMargins bords(geometry().left() - cadre.left(), geometry().top() - cadre.top(),
                       cadre.right() - geometry().right(), cadre.bottom() - geometry().bottom());
  const std::optional<QRect> place =
      PlaceACote(cadre, Verification->size().grownBy(bords),
                 Verification->minimumSizeHint().expandedTo(QSize(420, 250)).grownBy(bords),
                 ecran->availableGeometry());
  if (place) Verification->setGeometry(place->marginsRemoved(bords));
  else GardeDansLEcran(Verification);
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
  if (m_etat.ReleveCharge && m_etat.NomFichier == chemin && DemarrageBox) DemarrageBox->close();
}

void FenetrePrincipale::ChangeDeJour(int sens) {
  if (m_etat.Releve.Annee == 0) return;
  const std::optional<JourMois> voisin =
      JourVoisin(m_etat.Releve.Annee, {m_etat.MoisCourant, m_etat.JourCourant}, sens);
  if (!voisin) return;
  // The field being typed in is left first, so that its rules apply to its own day.
  QWidget* focus = QApplication::focusWidget();
  if (focus) focus->clearFocus();
  Graph->PlaceCalendrier(voisin->mois, voisin->jour);
  if (focus) focus->setFocus(Qt::ShortcutFocusReason);
}

void FenetrePrincipale::ActiveJoursVoisins() {
  const int annee = m_etat.Releve.Annee;
  const JourMois jour{m_etat.MoisCourant, m_etat.JourCourant};
  MenuJourPrecedent->setEnabled(annee != 0 && JourVoisin(annee, jour, -1).has_value());
  MenuJourSuivant->setEnabled(annee != 0 && JourVoisin(annee, jour, 1).has_value());
}

// ---- Recovery copy

void FenetrePrincipale::SuitModifie(bool modifie) {
  setWindowModified(modifie);
  if (modifie) ToolbarButtonEnregistrer->setEnabled(true);
  m_changementsAbandonnes = false;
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
    Recuperation::Ecrit(m_recuperation->Chemin(), m_etat.Releve, m_etat.NomFichier);
}

void FenetrePrincipale::SuitFinDeSession() {
  connect(new FinDeSession(this), &FinDeSession::Demandee, this, &FenetrePrincipale::TermineSession);
  // The session manager asks before ending the session: no question, only the copy.
  connect(qApp, &QGuiApplication::commitDataRequest, this,
          [this](QSessionManager&) { EcritRecuperation(); });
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
        m_questions->Message(this, Questions::Nature::Question, QStringLiteral("Récupération du relevé"),
                             question, Questions::Oui | Questions::Non | Questions::Annuler);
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
  const QString demarrage = m_etat.FichierDemarrage;
  m_etat.FichierDemarrage = EtatApplication::SansTitre;
  if (!m_etat.InitFaite) TravailActivation();
  const int anneeAvant = AnneeAffichee();
  m_etat.Releve = copie.releve;
  RafraichitApresChargement(anneeAvant);
  m_etat.NomFichier = copie.nomFichier;
  // When the copy was made is known, not when its file was read: no check at the next save.
  m_etat.EmpreinteLue = {};
  m_verrouReleve = VerrouReleve::Prend(copie.nomFichier);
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
