#pragma once

#include <QString>
#include <QWidget>
#include <functional>

class QLabel;
class QProgressBar;
class QToolButton;
class QWebEngineDownloadRequest;
class QWebEngineView;

// The window of Orbivue: a browser with the two daily satellite pictures and the
// two favourites as buttons. Every address comes from section "Internet" of the
// settings file, read again at each use; the viewer never writes that file.
class TNetbox : public QWidget {
  Q_OBJECT
 public:
  explicit TNetbox(QString cheminIni, QWidget* parent = nullptr);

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

  QString AdresseDemandee;    // "Request" at creation
  int NbTelechargements = 0;  // pages the browser has finished loading

  // Saves what is shown into that file: the page as HTML (with its pictures in a
  // folder beside it) for a .htm/.html name, as a single MHTML file for .mht/.mhtml,
  // otherwise the resource itself (a picture is saved as the picture).
  void EnregistreSous(const QString& chemin);

  // The viewer's error box; tests replace it.
  std::function<void(const QString& message)> AfficheErreur;

 signals:
  void EnregistrementTermine(const QString& chemin, bool reussi);

 protected:
  bool event(QEvent* evenement) override;

 private:
  void FormCreate();
  void FormActivate();
  void SBFavClick(int bouton);
  void SauveClick();
  void PrecedentClick();
  void WebBrowser1DownloadBegin();
  void WebBrowser1DownloadComplete();
  void WebBrowser1ProgressChange(int progression, int maximum);
  void TelechargementDemande(QWebEngineDownloadRequest* demande);
  void Navigue(const QString& adresse);
  void Erreur(const QString& message);

  QString m_cheminIni;
  QString m_cheminEnregistrement;  // the file chosen for the next download of the page
};
