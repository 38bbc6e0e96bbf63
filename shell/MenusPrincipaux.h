#pragma once

class CommandeImportAnnees;
class CommandeImportCsv;
class CommandesFichier;
class CommandesSatellite;
class MenuRecents;
class QAction;
class QMainWindow;
class QMenu;
class QToolButton;
class Reglages;

// The menus and the tool bar of the main window, set up on it as a form of Qt
// Designer is: the window inherits these actions, named as the program names them,
// and connects those that are its own commands. The file, import and satellite
// entries go straight to their commands.
class MenusPrincipaux {
 public:
  QAction* MenuNouveau = nullptr;
  QAction* MenuOuvrir = nullptr;
  QAction* MenuImporterCsv = nullptr;
  QAction* MenuImporterAnnees = nullptr;
  QAction* MenuEnregistrerSous = nullptr;
  QAction* MenuComparer = nullptr;
  QAction* MenuImprimer = nullptr;
  QAction* MenuExporterPdf = nullptr;
  QAction* MenuTableauClimatologique = nullptr;
  QAction* MenuFermer = nullptr;
  QAction* MenuVerifier = nullptr;
  QAction* MenuJourPrecedent = nullptr;
  QAction* MenuJourSuivant = nullptr;
  QAction* MenuNOAA = nullptr;
  QAction* MenuMeteosat = nullptr;
  QAction* MenuFavori3 = nullptr;
  QAction* MenuFavori4 = nullptr;
  QAction* MenuGenerales = nullptr;
  QAction* MenuEditerFavoris = nullptr;
  QAction* MenuAPropos = nullptr;

  QAction* ToolbarButtonNouveau = nullptr;
  QAction* ToolbarButtonOuvrir = nullptr;
  QAction* ToolbarButtonEnregistrer = nullptr;
  QAction* ToolbarButtonImprimer = nullptr;
  QToolButton* ToolbarButtonSatellite = nullptr;
  QMenu* PopupMenu1 = nullptr;
  QAction* PopupNOAA = nullptr;
  QAction* PopupMeteosat = nullptr;
  QAction* Favori3 = nullptr;
  QAction* Favori4 = nullptr;
  QAction* ToolbarButtonOptions = nullptr;
  QAction* ToolbarButtonQuitter = nullptr;

  // The satellite entries can be chosen only where the viewer is installed.
  void ActiveSatellite(bool actif);
  // The titles of favourites 3 and 4, read again from the settings.
  void MetAJourFavoris();

 protected:
  // Same commands, same shortcuts in the menus and on the tool bar.
  void ConstruitMenus(QMainWindow& fenetre, const Reglages& reglages, CommandesFichier& fichier,
                      CommandesSatellite& satellite, CommandeImportCsv& importCsv,
                      CommandeImportAnnees& importAnnees);

 private:
  void ConstruitBarreOutils(QMainWindow& fenetre, CommandesFichier& fichier,
                            CommandesSatellite& satellite);

  const Reglages* m_reglages = nullptr;
};
