// The main window's menus and tool bar: the same commands, the same shortcuts.
#include "shell/MenusPrincipaux.h"

#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>

#include "csv/fenetres/CommandeImportAnnees.h"
#include "csv/fenetres/CommandeImportCsv.h"
#include "ini/Reglages.h"
#include "satellite/fenetres/CommandesSatellite.h"
#include "shell/CommandesFichier.h"
#include "shell/MenuRecents.h"

namespace {

// The desktop's icon, else the style's: the style reads its own from files,
// so it is only asked when the theme has none.
QIcon Icone(const char* theme, QStyle::StandardPixmap secours) {
  const QString nom = QString::fromLatin1(theme);
  return QIcon::hasThemeIcon(nom) ? QIcon::fromTheme(nom)
                                  : QApplication::style()->standardIcon(secours);
}

// The text is decoded as UTF-8, which keeps accents and "…" whole. Without a second argument the
// key sequence is empty and the entry has no shortcut.
QAction* Entree(QMenu* menu, const char* texte, QKeySequence raccourci = QKeySequence()) {
  QAction* a = menu->addAction(QString::fromUtf8(texte));
  a->setShortcut(raccourci);
  return a;
}

}  // namespace

// Creates the actions from left to right along the menu bar, then the tool bar. Entries whose
// receiver is passed in are connected here; the others, such as MenuImprimer, MenuVerifier or
// MenuFermer, are only created, and do nothing until their triggered signal is connected
// elsewhere. ActiveSatellite and MetAJourFavoris use pointers that are null until this has run, so
// it must come before them.
void MenusPrincipaux::ConstruitMenus(QMainWindow& fenetre, const Reglages& reglages,
                                     CommandesFichier& fichier, CommandesSatellite& satellite,
                                     CommandeImportCsv& importCsv,
                                     CommandeImportAnnees& importAnnees) {
  // Only the address is kept, for MetAJourFavoris to read later: the settings must live as long as
  // this object is used.
  m_reglages = &reglages;
  QMenuBar* barre = fenetre.menuBar();
  QMenu* menuFichier = barre->addMenu(QStringLiteral("&Fichier"));
  MenuNouveau = Entree(menuFichier, "&Nouveau...", QKeySequence(Qt::CTRL | Qt::Key_N));
  QObject::connect(MenuNouveau, &QAction::triggered, &fichier, &CommandesFichier::Nouveau);
  MenuOuvrir = Entree(menuFichier, "&Ouvrir...", QKeySequence(Qt::CTRL | Qt::Key_O));
  QObject::connect(MenuOuvrir, &QAction::triggered, &fichier, &CommandesFichier::Ouvrir);
  MenuImporterCsv = menuFichier->addAction(QStringLiteral("I&mporter un fichier CSV..."));
  QObject::connect(MenuImporterCsv, &QAction::triggered, &importCsv, &CommandeImportCsv::Importe);
  MenuImporterAnnees = menuFichier->addAction(QStringLiteral("Importer plusieurs &années..."));
  QObject::connect(MenuImporterAnnees, &QAction::triggered, &importAnnees,
                   &CommandeImportAnnees::Importe);
  MenuEnregistrerSous =
      Entree(menuFichier, "&Enregistrer sous...", QKeySequence(Qt::CTRL | Qt::Key_E));
  // Passing &fichier as the context object ends the connection when the file commands are
  // destroyed, so the captured reference is not used after them. The satellite lambdas below rely
  // on the same rule.
  QObject::connect(MenuEnregistrerSous, &QAction::triggered, &fichier,
                   [&fichier] { fichier.EnregistrerSous(); });
  menuFichier->addSeparator();
  MenuImprimer = Entree(menuFichier, "&Imprimer", QKeySequence(Qt::CTRL | Qt::Key_I));
  // Printing and the two entries after it start greyed. No method of this class enables them:
  // whoever holds these public actions does so.
  MenuImprimer->setEnabled(false);
  MenuExporterPdf = Entree(menuFichier, "Exporter en &PDF…");
  MenuExporterPdf->setEnabled(false);
  MenuTableauClimatologique = Entree(menuFichier, "Tableau c&limatologique…");
  MenuTableauClimatologique->setEnabled(false);
  menuFichier->addSeparator();
  MenuVerifier = Entree(menuFichier, "&Vérifier le relevé...");
  MenuComparer = Entree(menuFichier, "&Comparer les années...");
  menuFichier->addSeparator();
  // The position of this line matters: the constructor adds its own separator at the current end
  // of the menu, and the records go just before it. Made here, the list falls between the
  // separator above and "&Fermer"; made after MenuFermer, it would follow it. The menu is its
  // parent and deletes it.
  auto* recents = new MenuRecents(reglages, menuFichier);
  QObject::connect(recents, &MenuRecents::Choisi, &fichier, &CommandesFichier::OuvrirRecent);
  MenuFermer = Entree(menuFichier, "&Fermer", QKeySequence(Qt::ALT | Qt::Key_F4));

  // Day to day without leaving the keyboard; Alt keeps the keys clear of text editing.
  QMenu* jour = barre->addMenu(QStringLiteral("&Jour"));
  MenuJourPrecedent = Entree(jour, "Jour &précédent", QKeySequence(Qt::ALT | Qt::Key_PageUp));
  MenuJourSuivant = Entree(jour, "Jour &suivant", QKeySequence(Qt::ALT | Qt::Key_PageDown));

  QMenu* internet = barre->addMenu(QStringLiteral("&Internet"));
  // A QMenu does not show the tool tips of its actions by default; without this, a favourite's
  // title cut by MetAJourFavoris could not be read whole.
  internet->setToolTipsVisible(true);
  MenuNOAA =
      Entree(internet, "Image satellite &NOAA France du jour", QKeySequence(Qt::CTRL | Qt::Key_F));
  MenuMeteosat =
      Entree(internet, "Image &Meteosat Europe du jour", QKeySequence(Qt::CTRL | Qt::Key_M));
  // Provisional captions: MetAJourFavoris replaces both with the titles from the settings, here
  // and in the tool bar's popup.
  MenuFavori3 = internet->addAction(QStringLiteral("Favori3"));
  MenuFavori4 = internet->addAction(QStringLiteral("Favori4"));
  QObject::connect(MenuNOAA, &QAction::triggered, &satellite, &CommandesSatellite::ImageNOAA);
  QObject::connect(MenuMeteosat, &QAction::triggered, &satellite,
                   &CommandesSatellite::ImageMeteosat);
  QObject::connect(MenuFavori3, &QAction::triggered, &satellite,
                   [&satellite] { satellite.Favori(3); });
  QObject::connect(MenuFavori4, &QAction::triggered, &satellite,
                   [&satellite] { satellite.Favori(4); });

  QMenu* options = barre->addMenu(QStringLiteral("O&ptions"));
  MenuGenerales = Entree(options, "&Générales", QKeySequence(Qt::CTRL | Qt::Key_G));
  MenuEditerFavoris = Entree(options, "&Editer les favoris", QKeySequence(Qt::CTRL | Qt::Key_H));

  MenuAPropos = barre->addAction(QStringLiteral("A propos..."));
  MenuAPropos->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_A));
  // This action sits directly on the menu bar, with no menu under it. Adding it to the window as
  // well ties its shortcut to the window itself, not to the bar alone.
  fenetre.addAction(MenuAPropos);

  // Comes last because the tool bar uses actions made above: its options button triggers
  // MenuGenerales, and its closing ActiveSatellite call greys the four satellite entries.
  ConstruitBarreOutils(fenetre, fichier, satellite);
}

void MenusPrincipaux::ConstruitBarreOutils(QMainWindow& fenetre, CommandesFichier& fichier,
                                           CommandesSatellite& satellite) {
  QToolBar* PanelBouttons = fenetre.addToolBar(QStringLiteral("Barre d'outils"));
  // Qt recognises a tool bar by its object name when a main window's state is saved or restored,
  // so this name should stay stable.
  PanelBouttons->setObjectName(QStringLiteral("PanelBouttons"));
  PanelBouttons->setMovable(false);
  PanelBouttons->setFloatable(false);
  // Otherwise a right click would reach the main window, whose standard context menu lets the
  // person hide the tool bar.
  PanelBouttons->setContextMenuPolicy(Qt::PreventContextMenu);
  PanelBouttons->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
  PanelBouttons->setIconSize(QSize(24, 24));

  // The buttons are actions of their own, not those of the menu, though both lead to the same
  // slot: enabling, greying or renaming one leaves the other as it was.
  ToolbarButtonNouveau =
      PanelBouttons->addAction(Icone("document-new", QStyle::SP_FileIcon),
                               QStringLiteral("Nouveau"), &fichier, &CommandesFichier::Nouveau);
  ToolbarButtonOuvrir =
      PanelBouttons->addAction(Icone("document-open", QStyle::SP_DialogOpenButton),
                               QStringLiteral("Ouvrir"), &fichier, &CommandesFichier::Ouvrir);
  ToolbarButtonEnregistrer = PanelBouttons->addAction(
      Icone("document-save", QStyle::SP_DialogSaveButton), QStringLiteral("Enregistrer"), &fichier,
      [&fichier] { fichier.Enregistrer(); });
  ToolbarButtonEnregistrer->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
  // The menu has no save entry: the tool tip is where the shortcut shows.
  ToolbarButtonEnregistrer->setToolTip(QStringLiteral("Enregistrer (Ctrl+S)"));
  // A disabled action ignores its shortcut too, so Ctrl+S does nothing until this button is
  // enabled.
  ToolbarButtonEnregistrer->setEnabled(false);
  ToolbarButtonImprimer = PanelBouttons->addAction(
      Icone("document-print", QStyle::SP_FileDialogDetailedView), QStringLiteral("Imprimer"));
  ToolbarButtonImprimer->setEnabled(false);

  // QToolButton::setMenu does not take ownership of the menu, so the window is made its parent and
  // deletes it.
  PopupMenu1 = new QMenu(&fenetre);
  PopupMenu1->setToolTipsVisible(true);
  PopupNOAA = PopupMenu1->addAction(QStringLiteral("NOAA France"), &satellite,
                                    &CommandesSatellite::ImageNOAA);
  PopupMeteosat = PopupMenu1->addAction(QStringLiteral("Meteosat Europe"), &satellite,
                                        &CommandesSatellite::ImageMeteosat);
  Favori3 = PopupMenu1->addAction(QStringLiteral("Favori3"), &satellite,
                                  [&satellite] { satellite.Favori(3); });
  Favori4 = PopupMenu1->addAction(QStringLiteral("Favori4"), &satellite,
                                  [&satellite] { satellite.Favori(4); });
  ToolbarButtonSatellite = new QToolButton(PanelBouttons);
  ToolbarButtonSatellite->setText(QStringLiteral("Image satellite"));
  ToolbarButtonSatellite->setIcon(Icone("network-wireless", QStyle::SP_DriveNetIcon));
  // A button added with addWidget does not follow the tool bar's own style, so the style is set
  // again here.
  ToolbarButtonSatellite->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
  // The button offers the four entries; its face starts none of them.
  ToolbarButtonSatellite->setPopupMode(QToolButton::InstantPopup);
  ToolbarButtonSatellite->setMenu(PopupMenu1);
  PanelBouttons->addWidget(ToolbarButtonSatellite);

  ToolbarButtonOptions = PanelBouttons->addAction(
      Icone("preferences-system", QStyle::SP_FileDialogContentsView), QStringLiteral("Options"));
  // The button replays the menu entry, so whatever is connected to MenuGenerales serves both and
  // needs no second connection.
  QObject::connect(ToolbarButtonOptions, &QAction::triggered, MenuGenerales, &QAction::trigger);
  ToolbarButtonQuitter = PanelBouttons->addAction(
      Icone("application-exit", QStyle::SP_DialogCloseButton), QStringLiteral("Quitter"));
  // The satellite commands start greyed, until a call with true. The call stands at the end
  // because it needs both the menu actions and the button.
  ActiveSatellite(false);
}

void MenusPrincipaux::ActiveSatellite(bool actif) {
  // The popup's own four actions are not touched: greying the button below is enough to keep its
  // menu from opening.
  for (QAction* a : {MenuNOAA, MenuMeteosat, MenuFavori3, MenuFavori4}) a->setEnabled(actif);
  ToolbarButtonSatellite->setEnabled(actif);
}

void MenusPrincipaux::MetAJourFavoris() {
  // A long title ends with "…" in the menus and is whole in the tooltip; a "&"
  // of a title is shown, not taken as the mark of a shortcut letter.
  constexpr int kLongueurMenu = 60;
  // Gives one title to the two actions that show the same favourite, the "&Internet" entry and the
  // popup's.
  const auto montre = [](QAction* menu, QAction* liste, const QString& titre) {
    // A title of 60 characters is kept as it is; one of 61 is cut to its first 59, trimmed so that
    // no space comes before the "…", which makes 60 at most.
    QString texte = titre.size() <= kLongueurMenu
                        ? titre
                        : titre.left(kLongueurMenu - 1).trimmed() + QChar(0x2026);
    // Done after the cut, so that a doubled "&&" is never split and the limit counts the
    // characters seen. "Pluie & vent" becomes "Pluie && vent" and is shown with one "&"; the tool
    // tip takes the title unchanged.
    texte.replace(QLatin1Char('&'), QStringLiteral("&&"));
    for (QAction* action : {menu, liste}) {
      action->setText(texte);
      action->setToolTip(titre);
    }
  };
  // Reads through the pointer stored by ConstruitMenus. Call it again after the titles change in
  // the settings, as the menus do not follow them by themselves.
  montre(MenuFavori3, Favori3, m_reglages->IntituleFavori(3));
  montre(MenuFavori4, Favori4, m_reglages->IntituleFavori(4));
}
