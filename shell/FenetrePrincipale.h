#pragma once

#include <QMainWindow>
#include <functional>
#include <memory>

#include "document/EtatApplication.h"
#include "ini/Questions.h"

class QAction;
class QLabel;
class QTabWidget;
class QToolButton;
class QMenu;
class PageEdition;
class PageImageJour;
class PageTableau;
class PageStatistiques;
class PageCourbe;
class PageBilan;
class FenetreComparaison;
class CommandesSatellite;
class CommandeImportCsv;
class CommandeImportAnnees;
class NouveauReleve;
class Demarrage;
class EcranDemarrage;
class Options;
class TEditfav;
class FenetreVerification;
class MenuRecents;
namespace Recuperation {
class Emplacement;
struct Copie;
}  // namespace Recuperation

// The main window: it assembles the menus and tool bar, the tabs and the dialogs
// around the document it owns. Its file commands, its recovery copy, its menus and
// the placement of its windows each have a file of their own.
class FenetrePrincipale : public QMainWindow {
  Q_OBJECT
 public:
  static inline const QString Titre = QStringLiteral("Le Nimbolet météo");

  // Every question to the person goes through `questions`; none: Qt's dialogs.
  explicit FenetrePrincipale(Reglages reglages = Reglages(), std::shared_ptr<Questions> questions = nullptr,
                             QWidget* parent = nullptr);
  ~FenetrePrincipale() override;

  EtatApplication& Etat() { return m_etat; }

  // Creation steps that follow the construction (program entry order).
  void DefinitLigneDeCommande(const QStringList& arguments);
  void CreeDialogues();
  bool ResolutionSuffisante() const { return m_resolutionSuffisante; }

  // Commands.
  void Nouveau();
  void Ouvrir();
  // A recent record of the "&Fichier" menu; a vanished file leaves the list with a message.
  void OuvrirRecent(const QString& chemin);
  void VerifierReleve();  // "Vérifier le relevé..."
  void ChangeDeJour(int sens);  // "Jour précédent" (-1), "Jour suivant" (+1)
  bool Enregistrer();    // true when the record was written
  bool EnregistrerSous();
  void Fermer();         // "&Fermer" and "Quitter"
  void TravailActivation();
  void LitReglages(bool parRoutage = false);
  // Applies the settings at once ("Appliquer" of the options).
  void LitFichierINI();

  // At start: offers to restore the recovery copy left by a program that did not end normally.
  void ProposeRecuperation();
  int DelaiRecuperationMs = 3000;
  // The end of the session (SIGTERM, SIGHUP, the session manager's request to
  // save): a modified record goes to the recovery copy, then the program ends
  // without a question, which nobody would be there to answer.
  void SuitFinDeSession();
  void TermineSession();
  // The session manager's request to save before the session ends (X11): the
  // recovery copy of a modified record, and the program goes on.
  void SauveAvantFinDeSession();

  // Reads a record file and refreshes the views; false when refused.
  bool ChargeReleve(const QString& chemin);
  void CompareAnnee();

  // Widgets named as the program names them.
  QTabWidget* PageControl = nullptr;
  // The pages of the tabs, each built the first time it is shown or asked for.
  PageEdition* Graph();
  PageImageJour* ImgJour();
  PageTableau* Tableau();
  PageStatistiques* Statistiques();
  PageCourbe* Temper();
  PageBilan* Bilan();
  FenetreComparaison* Comparaison = nullptr;  // made at its first use
  NouveauReleve* NouvRel = nullptr;
  Demarrage* DemarrageBox = nullptr;
  Options* OptionsBox = nullptr;
  TEditfav* Editfav = nullptr;
  CommandeImportCsv* ImportCsv = nullptr;
  CommandeImportAnnees* ImportAnnees = nullptr;
  FenetreVerification* Verification = nullptr;  // made at first use

  QAction* MenuNouveau = nullptr;
  QAction* MenuOuvrir = nullptr;
  QAction* MenuImporterCsv = nullptr;
  QAction* MenuImporterAnnees = nullptr;
  QAction* MenuEnregistrerSous = nullptr;
  QAction* MenuComparer = nullptr;
  QAction* MenuImprimer = nullptr;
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

 protected:
  void closeEvent(QCloseEvent* evenement) override;
  void changeEvent(QEvent* evenement) override;
  void showEvent(QShowEvent* evenement) override;

 private:
  void ConstruitMenus();
  void ConstruitBarreOutils();
  void ConstruitOnglets();
  // A page just made: its links to the window, and what the window and the
  // document told the pages before it existed.
  void PreparePage(int index);
  bool PageConstruite(int index) const;
  void Creation(EcranDemarrage& splash);
  void VerifieResolution();

  // Save prompt, over `parent` (default: this window); returns the button answered.
  int DemandeEnregistrement(QWidget* parent = nullptr);
  // The prompt and its answers before a command that replaces the record; false on "Annuler".
  bool AccepteRemplacement(QWidget* parent = nullptr);
  // Before "Enregistrer sous" writes over an existing file that is not the record's own.
  bool AccepteEcrasement(const QString& chemin);
  void AfficheNouveauReleve();
  void OuvrirDepuis(const QString& depart);  // the Open dialog starts there
  void OuvreChemin(const QString& chemin);   // Open once the file is chosen
  QString DepartBienvenue() const;
  void DefinitLegende(const QString& legende);
  void ActiveJoursVoisins();
  void NouveauReleveValide(int annee, const QString& lieu);
  void NouveauReleveAnnule();
  void DemarrageOuvrir();
  void DemarrageNouveau();
  void ApresChargement();
  // The record read or restored takes the place of the one shown.
  void MontreReleve(const TReleve& releve);
  void SuitModifie(bool modifie);
  void EcritRecuperation();
  void RestaureCopie(const Recuperation::Copie& copie);
  void OngletChange(int index);
  void ImprimeOnglet();  // print preview of the chart or of the summary
  void ComparerAnnees();
  void PlaceVerification();  // beside the window when the screen has room
  static void GardeDansLEcran(QWidget* fenetre);  // no larger than the screen, inside it
  // A window taller or wider than the screen's available area scrolls its pages.
  void AjusteAEcran();
  void ActiveSatellite(bool actif);
  void MetAJourFavoris();
  // The Open and Save folders and the photo tab, as the settings say; true when
  // the photo tab is shown.
  bool LitDossiersEtPhoto();
  void ChoisitOngletReglages();
  void AppliqueCommentaires();
  bool ImageDuJourExiste() const;

  std::shared_ptr<Questions> m_questions;
  EtatApplication m_etat;
  class OngletsALaDemande* m_onglets = nullptr;
  bool m_reglagesAppliques = false;  // "Appliquer" of the options since the start
  bool m_resolutionSuffisante = true;
  bool m_premiereApparition = true;
  bool m_fermetureAcceptee = false;
  QString m_dossierOuverture;
  QString m_dossierEnregistrement;
  CommandesSatellite* m_satellite = nullptr;
  MenuRecents* m_recents = nullptr;
  class APropos* m_aPropos = nullptr;
  class QTimer* m_minuterieRecuperation = nullptr;
  // This instance's recovery copy; none until the start-up question is answered.
  std::unique_ptr<Recuperation::Emplacement> m_recuperation;
  // The lock of the record's file while this window has it open.
  std::unique_ptr<class QLockFile> m_verrouReleve;
  bool AccepteReleveOuvertAilleurs(const QString& chemin, std::unique_ptr<QLockFile>& verrou);
  bool AccepteFichierChange(const QString& chemin);
  void NoteFichierEcrit(const QString& chemin);
  // "&Non" was answered to the save prompt and the record has not changed since.
  bool m_changementsAbandonnes = false;
  class QScrollArea* m_defilement = nullptr;  // only on a screen too small for the window
};
