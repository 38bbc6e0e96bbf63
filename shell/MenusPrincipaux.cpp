// The main window's menus and tool bar: the same commands, the same shortcuts.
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

QIcon Icone(const char* theme, QStyle::StandardPixmap secours) {
  return QIcon::fromTheme(QString::fromLatin1(theme), QApplication::style()->standardIcon(secours));
}

}  // namespace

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

void FenetrePrincipale::ActiveSatellite(bool actif) {
  for (QAction* a : {MenuNOAA, MenuMeteosat, MenuFavori3, MenuFavori4}) a->setEnabled(actif);
  ToolbarButtonSatellite->setEnabled(actif);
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
