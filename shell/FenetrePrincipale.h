#pragma once

#include <QMainWindow>
#include <functional>
#include <memory>

#include "document/EtatApplication.h"
#include "ini/Questions.h"
#include "shell/MenusPrincipaux.h"

class QLabel;
class QLockFile;
class QTabWidget;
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
class CommandesFichier;
class Demarrage;
class EcranDemarrage;
class Options;
class TEditfav;
class FenetreVerification;
namespace Recuperation {
class Emplacement;
struct Copie;
}  // namespace Recuperation

// The main window: it assembles the menus and tool bar, the tabs and the dialogs
// around the document it owns. Its file commands are an object of their own
// (CommandesFichier) that tells it what to show, and it wears its menus as a form
// (MenusPrincipaux); its recovery copy has a file of its own, and where its windows
// stand on the screen is decided by PlacementFenetres.
class FenetrePrincipale : public QMainWindow, public MenusPrincipaux {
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
  // The same from the bytes the system gave: a name that is not UTF-8 is refused
  // with its bytes when the window starts, as a file that cannot be read is,
  // never opened under the name Qt decodes it to.
  void DefinitLigneDeCommandeBrute(const QList<QByteArray>& octets);
  void CreeDialogues();
  bool ResolutionSuffisante() const { return m_resolutionSuffisante; }

  // Commands. Those on files (new, open, save...) hand over to the file commands.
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
  // What the status bar says while no recovery copy can be written; empty otherwise.
  QString EtatSecours() const;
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

 protected:
  void closeEvent(QCloseEvent* evenement) override;
  void changeEvent(QEvent* evenement) override;
  void showEvent(QShowEvent* evenement) override;

 private:
  void ConstruitOnglets();
  // A page just made: its links to the window, and what the window and the
  // document told the pages before it existed.
  void PreparePage(int index);
  bool PageConstruite(int index) const;
  void RelieLesCommandes();
  void RelieLesMenus();
  void Creation(EcranDemarrage& splash);
  void VerifieResolution();

  void DefinitLegende(const QString& legende);
  void ActiveJoursVoisins();
  // A record was read or restored: its year and place are shown, and its day.
  void ApresChargement();
  void SuitModifie(bool modifie);
  // `question`: a failure may be told in a box (not when the session ends).
  void EcritRecuperation(bool question = true);
  void RestaureCopie(const Recuperation::Copie& copie, Recuperation::Emplacement place,
                     std::unique_ptr<QLockFile> verrou);
  // No copy can be written: told once, and the status bar says so until one is.
  void SecoursImpossible(const QString& cause, bool question = true);
  void SecoursRetabli();
  void OngletChange(int index);
  // Print preview, or PDF, of the tab shown: the monthly table, the chart or the summary.
  void ImprimeOnglet();
  void ExporteOngletPdf();
  void ComparerAnnees();
  // A window taller or wider than the screen's available area scrolls its pages.
  void AjusteAEcran();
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
  QString m_refusLigneDeCommande;  // why the file named on the command line is not read
  bool m_fermetureAcceptee = false;
  CommandesFichier* m_fichier = nullptr;
  CommandesSatellite* m_satellite = nullptr;
  class APropos* m_aPropos = nullptr;
  class QTimer* m_minuterieRecuperation = nullptr;
  // This instance's recovery copy; none until the start-up question is answered.
  std::unique_ptr<Recuperation::Emplacement> m_recuperation;
  QLabel* m_etatSecours = nullptr;  // made the first time no copy can be written
  bool m_secoursSignale = false;
  class QScrollArea* m_defilement = nullptr;  // only on a screen too small for the window
};
