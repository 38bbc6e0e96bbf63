#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QWidget>
#include <memory>
#include <optional>

#include "viewer/Geste.h"
#include "viewer/JourSatellite.h"

class Enregistreur;
class PageNetbox;
class QLabel;
class QProgressBar;
class QTimer;
class Questions;
class QToolButton;
class QWebEngineLoadingInfo;
class QWebEngineView;

// The window of Orbivue: a browser with the two daily satellite pictures and the
// two favourites as buttons. Every address comes from section "Internet" of the
// settings file, read again at each use, or from Meteo while the viewer runs.
// The only setting it writes is the folder of the last save.
class TNetbox : public QWidget {
  Q_OBJECT
 public:
  // Every question to the person, its page's dialogs included, goes through
  // `questions`; none: the viewer's own boxes.
  explicit TNetbox(QString cheminIni, std::shared_ptr<Questions> questions = nullptr,
                   QWidget* parent = nullptr);
  ~TNetbox() override;

  static const QString TitreProgramme;  // caption of the viewer's message boxes

  QToolButton* SBFav1 = nullptr;
  QToolButton* SBFav2 = nullptr;
  QToolButton* SBFav3 = nullptr;
  QToolButton* SBFav4 = nullptr;
  QLabel* lblurl = nullptr;
  QToolButton* Sauve = nullptr;
  QToolButton* Retour = nullptr;
  QWebEngineView* WebBrowser1 = nullptr;
  QToolButton* Precedent = nullptr;
  QProgressBar* ProgressBar = nullptr;
  // The day of a daily picture: its neighbours, its date; the picture's zoom; reload.
  QToolButton* JourPrecedent = nullptr;
  QLabel* lblJour = nullptr;
  QToolButton* JourSuivant = nullptr;
  QToolButton* Ajuster = nullptr;
  QToolButton* ZoomMoins = nullptr;
  QToolButton* ZoomPlus = nullptr;
  QToolButton* Actualiser = nullptr;

  QString AdresseDemandee;    // "Request" at creation
  int NbTelechargements = 0;  // pages the browser has finished loading (not the downloads)

  // Saves what is shown into that file: the page as HTML (with its pictures in a
  // folder beside it) for a .htm/.html name, as a single MHTML file for .mht/.mhtml,
  // otherwise the resource itself (a picture is saved as the picture), fetched
  // by the viewer under the same rules of addresses as the pages.
  void EnregistreSous(const QString& chemin);

  // An address Meteo hands over while the viewer runs: shown at once, and the
  // window comes to the front.
  void AfficheRequete(const QString& adresse);

  // What is shown is a picture (not a page).
  bool ImageAffichee() const;

 signals:
  void EnregistrementTermine(const QString& chemin, bool reussi);
  // What is shown has been looked at once loaded: its type is known, the zoom
  // and the page of a missing picture are applied.
  void PagePrete();
  // The page kept asking for files by itself: it was stopped.
  void PageArretee();

 protected:
  bool event(QEvent* evenement) override;
  bool eventFilter(QObject* objet, QEvent* evenement) override;
  void closeEvent(QCloseEvent* evenement) override;

 private:
  void FormCreate();
  void FormActivate();
  void SBFavClick(int bouton);
  void SauveClick();
  void PrecedentClick();
  void JourVoisinClick(int jours);
  void AjusterClick();
  void WebBrowser1DownloadBegin(const QUrl& adresse);
  bool Attendue(const QUrl& adresse) const;
  void NouvellePage();
  void WebBrowser1DownloadComplete();
  void EssaiAbandonne();
  void WebBrowser1ProgressChange(int progression, int maximum);
  void ChargementChange(const QWebEngineLoadingInfo& etat);
  void ZoomClick(int sens);
  void RefusDeLaPage(const QUrl& adresse);
  void VeilleRendu(const QUrl& adresse);
  void RenduMuet();
  bool ArreteRendu();
  void RenduTermine(int statut);
  void ArretePage();
  void MontreArret();
  // `cle` names the setting the address comes from, for the message of an empty one.
  void Navigue(const QString& adresse, const QString& cle);
  void MontreAdresse(const QString& adresse);
  void MetAJourJour();
  void AppliqueZoom();
  BasesJour Bases() const;
  std::optional<JourSatellite> JourAffiche() const;
  void Erreur(const QString& message);

  QString m_cheminIni;
  std::shared_ptr<Questions> m_questions;
  PageNetbox* m_page = nullptr;
  // Addresses handed over while the first page is still on its way: the engine
  // would drop that one unasked, they follow it.
  bool m_premierePageEnRoute = false;
  QStringList m_requetesEnAttente;
  void PremierePageArrivee();
  Enregistreur* m_enregistreur = nullptr;
  Geste m_geste;                    // the person's last click or key in the page
  QString m_typeContenu;            // MIME type of what is shown, once loaded
  QString m_typeAvantChargement;    // that of the page shown when a load began
  std::optional<QUrl> m_navigationAttendue;  // the load the viewer started (empty: the next one)
  QStringList m_refusSignales;      // the addresses this page was refused, each said once
  QStringList m_refusPagePrecedente;  // and those the page before was refused
  QStringList m_messagesEnAttente;  // errors met before the window appeared
  // An address asked while a page is shown: the page's renderer is asked to
  // answer, and one that stays silent is ended, the address loaded afresh.
  QTimer* m_veilleRendu = nullptr;
  quint64 m_appelRendu = 0;     // the last question asked to the renderer
  bool m_renduARepondu = true;
  QUrl m_adresseVeillee;        // the address waiting meanwhile
  bool m_renduArrete = false;   // the viewer ended it: no failure of the engine to say
  QString m_hoteArrete;         // the host of a page stopped, said once the empty page is there
};
