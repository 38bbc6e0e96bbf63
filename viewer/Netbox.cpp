#include "viewer/Netbox.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QMessageBox>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QCloseEvent>
#include <QStorageInfo>
#include <QProgressBar>
#include <QStandardPaths>
#include <QStyle>
#include <QTemporaryFile>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWebEngineDownloadRequest>
#include <QWebEngineHistory>
#include <QWebEngineLoadingInfo>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineView>
#include <utility>

#include "ini/FichierIni.h"
#include "ini/HotesSatellite.h"
#include "ini/Reglages.h"
#include "viewer/AdresseWeb.h"
#include "viewer/Enregistrement.h"
#include "viewer/PageNetbox.h"
#include "viewer/Progression.h"

const QString TNetbox::TitreProgramme = QStringLiteral("Visualisation d'images satellites");

namespace {

// Section "Internet": the folder of the viewer's last save, its only setting of its own.
const QString kCleDossierImages = QStringLiteral("DossierImages");

// The four favourite buttons: caption, key of their address, address when the key is absent.
struct Favori {
  QString libelle;
  const QString& cle;
  QString (*defaut)(const QString& cheminIni);
};
const Favori kFavoris[] = {
    {QStringLiteral("Image sat NOAA"), Cle::NOAA, &Satellite::HoteNOAA},
    {QStringLiteral("Image sat Meteosat"), Cle::Meteosat, &Satellite::BaseMeteosat},
    {QStringLiteral("Favori3"), Cle::Lien3, &Satellite::HoteNOAA},
    {QStringLiteral("Favori4"), Cle::Lien4, &Satellite::HoteNOAA},
};

// The old control enabled "Page précédente" once two of its downloads had ended,
// which it reported twice per page; this engine reports each page once, so one
// finished page is enough for the page being loaded to leave something behind.
constexpr int kTelechargementsAvantRetour = 1;

// The browser's own menu speaks the engine's language: French texts for its entries.
const std::pair<QWebEnginePage::WebAction, const char*> kTextesMenu[] = {
    {QWebEnginePage::Back, "Page précédente"},
    {QWebEnginePage::Forward, "Page suivante"},
    {QWebEnginePage::Stop, "Arrêter"},
    {QWebEnginePage::Reload, "Actualiser"},
    {QWebEnginePage::Cut, "Couper"},
    {QWebEnginePage::Copy, "Copier"},
    {QWebEnginePage::Paste, "Coller"},
    {QWebEnginePage::Undo, "Annuler la frappe"},
    {QWebEnginePage::Redo, "Rétablir"},
    {QWebEnginePage::SelectAll, "Tout sélectionner"},
    {QWebEnginePage::PasteAndMatchStyle, "Coller sans la mise en forme"},
    {QWebEnginePage::OpenLinkInThisWindow, "Ouvrir le lien"},
    {QWebEnginePage::OpenLinkInNewWindow, "Ouvrir le lien"},
    {QWebEnginePage::OpenLinkInNewTab, "Ouvrir le lien"},
    {QWebEnginePage::CopyLinkToClipboard, "Copier l'adresse du lien"},
    {QWebEnginePage::DownloadLinkToDisk, "Enregistrer la cible du lien…"},
    {QWebEnginePage::CopyImageToClipboard, "Copier l'image"},
    {QWebEnginePage::CopyImageUrlToClipboard, "Copier l'adresse de l'image"},
    {QWebEnginePage::DownloadImageToDisk, "Enregistrer l'image…"},
    {QWebEnginePage::SavePage, "Enregistrer la page…"},
};

// Why a save stopped, in the words of the platform's messages.
QString RaisonInterruption(QWebEngineDownloadRequest::DownloadInterruptReason raison) {
  using R = QWebEngineDownloadRequest;
  switch (raison) {
    case R::FileNoSpace:
    case R::FileTooLarge:
      return QStringLiteral("Disque plein.");
    case R::FileAccessDenied:
    case R::FileTransientError:
    case R::FileFailed:
      return QStringLiteral("Accès au fichier refusé.");
    case R::FileNameTooLong:
      return QStringLiteral("Nom de fichier incorrect.");
    case R::NetworkFailed:
    case R::NetworkTimeout:
    case R::NetworkDisconnected:
    case R::NetworkServerDown:
    case R::NetworkInvalidRequest:
      return QStringLiteral("Le serveur ne répond plus.");
    case R::ServerFailed:
    case R::ServerBadContent:
    case R::ServerUnauthorized:
    case R::ServerCertProblem:
    case R::ServerForbidden:
    case R::ServerUnreachable:
      return QStringLiteral("Le serveur ne fournit plus ce qui était affiché.");
    default:
      return QStringLiteral("Erreur du moteur d'affichage (%1).").arg(int(raison));
  }
}

// Longest wait of the addresses handed over behind the first page.
constexpr int kAttentePremierePageMs = 5000;
// Time after a click or a key in the page during which it may offer a file.
constexpr qint64 kGesteMs = 1000;
// Free space a whole page needs at least, its pictures included.
constexpr qint64 kPlacePage = 32LL * 1024 * 1024;
// Size beyond which a fetched picture is not kept in memory.
constexpr qint64 kTailleMax = 256LL * 1024 * 1024;

// The folder where a file can be written, else why not.
QString ErreurDossier(const QString& chemin) {
  const QFileInfo fichier(chemin);
  const QString dossier = QDir::toNativeSeparators(fichier.absolutePath());
  if (fichier.isDir()) return QStringLiteral("« %1 » est un dossier.").arg(chemin);
  if (!QFileInfo(fichier.absolutePath()).isDir())
    return QStringLiteral("Le dossier « %1 » n'existe pas.").arg(dossier);
  QTemporaryFile essai(QDir(fichier.absolutePath()).filePath(QStringLiteral(".orbivue-XXXXXX")));
  if (!essai.open())
    return QStringLiteral("Accès au fichier refusé : impossible d'écrire dans le dossier « %1 ».")
        .arg(dossier);
  return {};
}

QString MessageEchec(const QString& chemin, const QString& raison) {
  return QStringLiteral("L'enregistrement de « %1 » a échoué.\n%2")
      .arg(QDir::toNativeSeparators(chemin), raison);
}

QToolButton* BoutonPlat(const QString& texte, QWidget* parent) {
  auto* bouton = new QToolButton(parent);
  bouton->setText(texte);
  bouton->setAutoRaise(true);
  bouton->setFocusPolicy(Qt::TabFocus);
  return bouton;
}

QToolButton* BoutonIcone(const QString& texte, const char* theme, QStyle::StandardPixmap repli,
                         QWidget* parent) {
  QToolButton* bouton = BoutonPlat(texte, parent);
  bouton->setIcon(
      QIcon::fromTheme(QString::fromLatin1(theme), parent->style()->standardIcon(repli)));
  bouton->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  return bouton;
}

QToolButton* BoutonGras(const QString& texte, const char* theme, QStyle::StandardPixmap repli,
                        QWidget* parent) {
  QToolButton* bouton = BoutonIcone(texte, theme, repli, parent);
  QFont gras = bouton->font();
  gras.setBold(true);
  bouton->setFont(gras);
  return bouton;
}

// The shown picture fitted to the window, or at its own size. The engine's own
// picture page fits only large pictures and undoes it at each resize.
const QString kZoomAjuste = QStringLiteral(
    "(function(){var i=document.images[0];if(i)i.style.cssText='position:absolute;top:0;left:0;"
    "margin:0;width:100vw !important;height:100vh !important;object-fit:contain;cursor:default';"
    "})()");
const QString kZoomNaturel = QStringLiteral(
    "(function(){var i=document.images[0];if(i)i.style.cssText='width:auto !important;"
    "height:auto !important;max-width:none !important;max-height:none !important;cursor:default';"
    "})()");

}  // namespace

TNetbox::TNetbox(QString cheminIni, QWidget* parent)
    : QWidget(parent), m_cheminIni(std::move(cheminIni)) {
  setWindowTitle(QStringLiteral("Le Nimbolet météo - Visualiseur d'images satellites "));
  AfficheMessage = [this](const QString& texte) { BoiteErreur(texte)->exec(); };
  DialogueEnregistrer = [this](const QString& cheminPropose) {
    return QFileDialog::getSaveFileName(this, QStringLiteral("Enregistrer sous"), cheminPropose);
  };

  // Top panel: the four favourites, with "Quitter" at the far right; under them
  // the address shown and "Enregistrer", so that all fits in 800 pixels.
  auto* haut = new QFrame(this);
  haut->setFrameShape(QFrame::StyledPanel);
  haut->setFixedHeight(49);
  auto* grille = new QGridLayout(haut);
  grille->setContentsMargins(3, 2, 3, 2);
  grille->setHorizontalSpacing(1);
  grille->setVerticalSpacing(1);
  QToolButton** boutons[] = {&SBFav1, &SBFav2, &SBFav3, &SBFav4};
  for (int i = 0; i < 4; ++i) {
    QToolButton* bouton = BoutonPlat(kFavoris[i].libelle, haut);
    bouton->setFixedSize(170, 22);
    connect(bouton, &QToolButton::clicked, this, [this, i] { SBFavClick(i); });
    grille->addWidget(bouton, 0, i);
    *boutons[i] = bouton;
  }
  lblurl = new QLabel(QStringLiteral("x"), haut);
  lblurl->setTextFormat(Qt::PlainText);
  lblurl->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  lblurl->setTextInteractionFlags(Qt::TextSelectableByMouse);
  lblurl->setContentsMargins(4, 0, 0, 0);
  grille->addWidget(lblurl, 1, 0, 1, 3);
  Sauve =
      BoutonGras(QStringLiteral("Enregistrer"), "document-save", QStyle::SP_DialogSaveButton, haut);
  Sauve->setToolTip(QStringLiteral("Enregistrer la page ou l'image affichée (Ctrl+S)"));
  Sauve->setFixedHeight(22);
  Retour =
      BoutonGras(QStringLiteral("Quitter"), "application-exit", QStyle::SP_DialogCloseButton, haut);
  Retour->setToolTip(QStringLiteral("Fermer le visualiseur (Ctrl+Q)"));
  Retour->setFixedHeight(22);
  grille->setColumnStretch(4, 1);
  grille->addWidget(Sauve, 1, 3, Qt::AlignRight);
  grille->addWidget(Retour, 0, 5);

  WebBrowser1 = new QWebEngineView(this);
  m_page = new PageNetbox(WebBrowser1);  // goes with the view
  WebBrowser1->setPage(m_page);
  WebBrowser1->setMinimumSize(400, 300);
  for (const auto& [action, texte] : kTextesMenu)
    WebBrowser1->pageAction(action)->setText(QString::fromUtf8(texte));

  // Bottom panel: back, progress; the day of a daily picture with its
  // neighbours; the zoom of a picture and reload.
  auto* bas = new QFrame(this);
  bas->setFrameShape(QFrame::StyledPanel);
  bas->setFixedHeight(30);
  auto* ligne = new QHBoxLayout(bas);
  ligne->setContentsMargins(3, 2, 3, 2);
  ligne->setSpacing(2);
  Precedent =
      BoutonIcone(QStringLiteral("Page précédente"), "go-previous", QStyle::SP_ArrowBack, bas);
  Precedent->setToolTip(QStringLiteral("Revenir à la page précédente (Alt+Flèche gauche)"));
  Precedent->setEnabled(false);
  ProgressBar = new QProgressBar(bas);
  ProgressBar->setRange(0, 100);
  ProgressBar->setValue(0);
  ProgressBar->setTextVisible(false);
  ProgressBar->setFixedSize(150, 16);
  JourPrecedent = BoutonIcone(QStringLiteral("Jour précédent"), "go-previous-view",
                              QStyle::SP_MediaSeekBackward, bas);
  JourPrecedent->setToolTip(QStringLiteral("Image de la veille (Ctrl+Page précédente)"));
  lblJour = new QLabel(bas);
  lblJour->setTextFormat(Qt::PlainText);
  lblJour->setAlignment(Qt::AlignCenter);
  // Room for the longest date, so that it never runs into "Jour suivant".
  lblJour->setMinimumWidth(lblJour->fontMetrics().horizontalAdvance(
                               DateCourte(QDate(2026, 9, 30))) + 6);
  JourSuivant =
      BoutonIcone(QStringLiteral("Jour suivant"), "go-next-view", QStyle::SP_MediaSeekForward, bas);
  JourSuivant->setToolTip(QStringLiteral("Image du lendemain (Ctrl+Page suivante)"));
  JourSuivant->setLayoutDirection(Qt::RightToLeft);
  // The zoom: "Ajuster" between its two steps, text only so that all fits in 800 pixels.
  Ajuster = BoutonPlat(QStringLiteral("Ajuster"), bas);
  Ajuster->setCheckable(true);
  Ajuster->setEnabled(false);  // for pictures only
  Ajuster->setToolTip(
      QStringLiteral("Ajuster l'image à la fenêtre ou la montrer à 100 % (Ctrl+0)"));
  ZoomMoins = BoutonPlat(QStringLiteral("−"), bas);
  ZoomMoins->setToolTip(QStringLiteral("Réduire (Ctrl+−)"));
  ZoomPlus = BoutonPlat(QStringLiteral("+"), bas);
  ZoomPlus->setToolTip(QStringLiteral("Agrandir (Ctrl++)"));
  for (QToolButton* bouton : {ZoomMoins, ZoomPlus}) {
    QFont gras = bouton->font();
    gras.setBold(true);
    bouton->setFont(gras);
    bouton->setFixedWidth(22);
  }
  Actualiser = BoutonIcone(QString(), "view-refresh", QStyle::SP_BrowserReload, bas);
  Actualiser->setToolTip(QStringLiteral("Actualiser (F5)"));
  ligne->addWidget(Precedent);
  ligne->addWidget(ProgressBar);
  ligne->addStretch();
  ligne->addWidget(JourPrecedent);
  ligne->addWidget(lblJour);
  ligne->addWidget(JourSuivant);
  ligne->addStretch();
  auto* zoom = new QHBoxLayout;
  zoom->setSpacing(0);
  zoom->addWidget(ZoomMoins);
  zoom->addWidget(Ajuster);
  zoom->addWidget(ZoomPlus);
  ligne->addLayout(zoom);
  ligne->addWidget(Actualiser);

  auto* colonne = new QVBoxLayout(this);
  colonne->setContentsMargins(0, 0, 0, 0);
  colonne->setSpacing(0);
  colonne->addWidget(haut);
  colonne->addWidget(WebBrowser1, 1);
  colonne->addWidget(bas);

  // The usual keys of a browser.
  Sauve->setShortcut(QKeySequence::Save);
  Retour->setShortcut(QKeySequence::Quit);
  Precedent->setShortcut(QKeySequence::Back);
  JourPrecedent->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_PageUp));
  JourSuivant->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_PageDown));
  Ajuster->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_0));
  ZoomMoins->setShortcut(QKeySequence::ZoomOut);
  ZoomPlus->setShortcut(QKeySequence::ZoomIn);
  // Ctrl+= as well, where "+" needs Shift.
  auto* plusSansMaj = new QAction(this);
  plusSansMaj->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Equal));
  addAction(plusSansMaj);
  connect(plusSansMaj, &QAction::triggered, ZoomPlus, &QToolButton::click);
  Actualiser->setShortcut(QKeySequence::Refresh);

  connect(Sauve, &QToolButton::clicked, this, &TNetbox::SauveClick);
  connect(Retour, &QToolButton::clicked, this, &QWidget::close);
  connect(Precedent, &QToolButton::clicked, this, &TNetbox::PrecedentClick);
  connect(JourPrecedent, &QToolButton::clicked, this, [this] { JourVoisinClick(-1); });
  connect(JourSuivant, &QToolButton::clicked, this, [this] { JourVoisinClick(1); });
  connect(Ajuster, &QToolButton::clicked, this, &TNetbox::AjusterClick);
  connect(ZoomMoins, &QToolButton::clicked, this, [this] { ZoomClick(-1); });
  connect(ZoomPlus, &QToolButton::clicked, this, [this] { ZoomClick(1); });
  connect(Actualiser, &QToolButton::clicked, WebBrowser1, &QWebEngineView::reload);
  connect(WebBrowser1, &QWebEngineView::loadStarted, this, &TNetbox::WebBrowser1DownloadBegin);
  connect(WebBrowser1, &QWebEngineView::loadFinished, this, &TNetbox::WebBrowser1DownloadComplete);
  connect(WebBrowser1, &QWebEngineView::loadProgress, this,
          [this](int progression) { WebBrowser1ProgressChange(progression, 100); });
  connect(WebBrowser1, &QWebEngineView::urlChanged, this, &TNetbox::MetAJourJour);
  connect(m_page, &QWebEnginePage::loadingChanged, this, &TNetbox::ChargementChange);
  connect(m_page, &PageNetbox::AdresseRefusee, this, &TNetbox::AdresseRefusee);
  connect(WebBrowser1, &QWebEngineView::renderProcessTerminated, this,
          [this](QWebEnginePage::RenderProcessTerminationStatus statut) {
            if (statut != QWebEnginePage::NormalTerminationStatus)
              Erreur(
                  QStringLiteral("Le moteur d'affichage des pages s'est arrêté. Cliquez sur "
                                 "un bouton pour afficher à nouveau une page."));
          });
  connect(m_page, &PageNetbox::EnregistrementDemande, this, &TNetbox::SauveClick);
  connect(m_page, &PageNetbox::TelechargementParMenu, this, [this] { m_geste.start(); });
  connect(m_page->profile(), &QWebEngineProfile::downloadRequested, this,
          &TNetbox::TelechargementDemande);
  m_reseau = new QNetworkAccessManager(this);
  // The clicks and keys of the person in the page, wherever the engine takes them.
  qApp->installEventFilter(this);

  MetAJourJour();
  FormCreate();
}

// The page answers its pending scripts as it goes: it goes while the window is whole.
TNetbox::~TNetbox() {
  qApp->removeEventFilter(this);
  delete WebBrowser1;
}

bool TNetbox::eventFilter(QObject* objet, QEvent* evenement) {
  switch (evenement->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::KeyPress:
    case QEvent::TouchBegin:
      if (auto* widget = qobject_cast<QWidget*>(objet);
          widget && (widget == WebBrowser1 || WebBrowser1->isAncestorOf(widget)))
        m_geste.start();
      break;
    default:
      break;
  }
  return QWidget::eventFilter(objet, evenement);
}

// A dialog of the page never keeps the window open.
void TNetbox::closeEvent(QCloseEvent* evenement) {
  m_page->FermeDialogues(true);
  QWidget::closeEvent(evenement);
}

// A click or a key in the page in the last second; it serves one download only.
bool TNetbox::GesteRecent() {
  const bool recent = m_geste.isValid() && m_geste.elapsed() <= kGesteMs;
  m_geste.invalidate();
  return recent;
}

void TNetbox::FormCreate() {
  AdresseDemandee = FichierIni::Lit(m_cheminIni, Section::Internet, Cle::Request,
                                    Satellite::HoteNOAA(m_cheminIni));
  Navigue(AdresseDemandee, Cle::Request);
  if (!WebBrowser1->url().isEmpty()) {
    m_premierePageEnRoute = true;
    // A first page that takes long keeps the next ones waiting a few seconds only.
    QTimer::singleShot(kAttentePremierePageMs, this, &TNetbox::PremierePageArrivee);
  }
}

void TNetbox::PremierePageArrivee() {
  if (!std::exchange(m_premierePageEnRoute, false)) return;
  for (const QString& adresse : std::exchange(m_requetesEnAttente, {})) AfficheRequete(adresse);
}

// The captions are also read when the window shows, for a desktop that does not
// activate new windows. Errors met before the window appeared are shown once it
// is on screen.
bool TNetbox::event(QEvent* evenement) {
  if (evenement->type() == QEvent::WindowActivate || evenement->type() == QEvent::Show)
    FormActivate();
  if (evenement->type() == QEvent::Show && !m_messagesEnAttente.isEmpty())
    QTimer::singleShot(0, this, [this] {
      for (const QString& message : std::exchange(m_messagesEnAttente, {})) Erreur(message);
    });
  return QWidget::event(evenement);
}

void TNetbox::FormActivate() {
  // A long title ends with "…" on its button and is whole in its tooltip; a
  // "&" of a title is shown, not taken as the mark of a shortcut letter.
  for (const auto& [bouton, cle] :
       {std::pair{SBFav3, Cle::Intitule3}, std::pair{SBFav4, Cle::Intitule4}}) {
    const QString titre = FichierIni::Lit(m_cheminIni, Section::Internet, cle, QString());
    const int place =
        bouton->width() - 2 * bouton->style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, bouton) - 4;
    QString texte = bouton->fontMetrics().elidedText(titre, Qt::ElideRight, place);
    bouton->setText(texte.replace(QLatin1Char('&'), QStringLiteral("&&")));
    bouton->setToolTip(titre);
  }
}

void TNetbox::SBFavClick(int bouton) {
  const Favori& favori = kFavoris[bouton];
  Navigue(FichierIni::Lit(m_cheminIni, Section::Internet, favori.cle, favori.defaut(m_cheminIni)),
          favori.cle);
}

// The address replaces the page even while the page shows a dialog: the
// dialog is closed and the page may show no more of them.
void TNetbox::AfficheRequete(const QString& adresse) {
  if (isMinimized()) showMaximized();
  raise();
  activateWindow();
  if (m_premierePageEnRoute) {
    if (const QString erreur = AdresseWeb::Lit(adresse, Cle::Request).erreur; !erreur.isEmpty())
      Erreur(erreur);
    else
      m_requetesEnAttente << adresse;
    return;
  }
  if (m_page->DialogueOuvert()) {
    m_page->FermeDialogues();
    QTimer::singleShot(0, this, [this, adresse] { Navigue(adresse, Cle::Request); });
    return;
  }
  Navigue(adresse, Cle::Request);
}

// Addresses come without a scheme: they are taken as web addresses, and only web
// addresses are opened.
void TNetbox::Navigue(const QString& adresse, const QString& cle) {
  const AdresseWeb::Lecture lecture = AdresseWeb::Lit(adresse, cle);
  if (!lecture.erreur.isEmpty()) {
    Erreur(lecture.erreur);
    return;
  }
  MontreAdresse(adresse);
  WebBrowser1->setUrl(lecture.url);
}

void TNetbox::MontreAdresse(const QString& adresse) {
  lblurl->setText(adresse);
  lblurl->setToolTip(AdresseWeb::InfoBulle(adresse));
}

// A page asked for an address the viewer does not open: said once per page, so
// that a page cannot bury the window under messages.
void TNetbox::AdresseRefusee(const QUrl& adresse) {
  if (std::exchange(m_refusSignale, true)) return;
  if (adresse.isEmpty())
    Erreur(QStringLiteral("La page a demandé une adresse refusée : le visualiseur n'ouvre que "
                          "les adresses http et https."));
  else
    Erreur(AdresseWeb::MessageRefus(AdresseWeb::Affichee(adresse)));
}

void TNetbox::PrecedentClick() {
  if (!WebBrowser1->history()->canGoBack()) {
    Erreur(QStringLiteral("Il n'y a pas de page précédente."));
    return;
  }
  WebBrowser1->back();
}

BasesJour TNetbox::Bases() const {
  return {Satellite::BaseNOAA(m_cheminIni), Satellite::BaseMeteosat(m_cheminIni)};
}

// The century of a Meteosat address is that of the NOAA address Meteo wrote
// with it, else the current one.
std::optional<JourSatellite> TNetbox::JourAffiche() const {
  const BasesJour bases = Bases();
  const QUrl noaa =
      QUrl::fromUserInput(FichierIni::Lit(m_cheminIni, Section::Internet, Cle::NOAA, QString()));
  const auto jourNOAA = JourDeLAdresse(noaa, bases, QDate::currentDate().year());
  const int reference = jourNOAA ? jourNOAA->date.year() : QDate::currentDate().year();
  return JourDeLAdresse(WebBrowser1->url(), bases, reference);
}

void TNetbox::MetAJourJour() {
  const auto jour = JourAffiche();
  JourPrecedent->setEnabled(jour.has_value());
  JourSuivant->setEnabled(jour.has_value());
  lblJour->setText(jour ? DateCourte(jour->date) : QString());
  lblJour->setToolTip(jour ? NomService(jour->image) : QString());
}

void TNetbox::JourVoisinClick(int jours) {
  auto jour = JourAffiche();
  if (!jour) return;
  jour->date = jour->date.addDays(jours);
  Navigue(AdresseDuJour(*jour, Bases()), QString());
}

bool TNetbox::ImageAffichee() const { return m_typeContenu.startsWith(QLatin1String("image/")); }

void TNetbox::AjusterClick() { AppliqueZoom(); }

void TNetbox::ZoomClick(int sens) {
  WebBrowser1->setZoomFactor(Enregistrement::PasDeZoom(WebBrowser1->zoomFactor(), sens));
}

void TNetbox::AppliqueZoom() {
  if (!ImageAffichee()) return;
  m_page->runJavaScript(Ajuster->isChecked() ? kZoomAjuste : kZoomNaturel,
                        QWebEngineScript::ApplicationWorld);
}

void TNetbox::WebBrowser1DownloadBegin() {
  if (NbTelechargements >= kTelechargementsAvantRetour) Precedent->setEnabled(true);
  lblurl->setText(AdresseWeb::Affichee(WebBrowser1->url()));
  ProgressBar->setValue(0);
  m_typeContenu.clear();
  m_refusSignale = false;
  m_refusTelechargement = false;
  Ajuster->setEnabled(false);
}

void TNetbox::WebBrowser1DownloadComplete() {
  ++NbTelechargements;
  if (m_premierePageEnRoute) QTimer::singleShot(0, this, &TNetbox::PremierePageArrivee);
  ProgressBar->setValue(0);
  MontreAdresse(AdresseWeb::Affichee(WebBrowser1->url()));
  // The type of what is shown decides the zoom and the saved file's name.
  m_page->runJavaScript(QStringLiteral("document.contentType"), QWebEngineScript::ApplicationWorld,
                        [this](const QVariant& type) {
                          if (!type.isValid()) return;  // the page is going away
                          m_typeContenu = type.toString();
                          Ajuster->setEnabled(ImageAffichee());
                          AppliqueZoom();
                          emit PagePrete();
                        });
}

// The service has no picture for that day: a page saying so in French instead
// of the server's own. The address stays, so that reload and the neighbouring
// days work from it.
void TNetbox::ChargementChange(const QWebEngineLoadingInfo& etat) {
  if (etat.status() != QWebEngineLoadingInfo::LoadFailedStatus ||
      etat.errorDomain() != QWebEngineLoadingInfo::HttpStatusCodeDomain ||
      (etat.errorCode() != 404 && etat.errorCode() != 410))
    return;
  const auto jour = JourAffiche();
  if (!jour) return;
  const QString page = PageImageAbsente(*jour, etat.url().toDisplayString(), QDate::currentDate());
  const QString texte =
      QString::fromUtf8(QJsonDocument(QJsonArray{page}).toJson(QJsonDocument::Compact));
  m_page->runJavaScript(QStringLiteral("document.documentElement.innerHTML=%1[0];").arg(texte),
                        QWebEngineScript::ApplicationWorld);
}

void TNetbox::WebBrowser1ProgressChange(int progression, int maximum) {
  if (const auto position = PositionProgression(progression, maximum))
    ProgressBar->setValue(*position);
}

// The folder the viewer proposes: that of the last save the person made, else
// the downloads folder.
QString TNetbox::DossierPropose() const {
  const QString dossier =
      FichierIni::Lit(m_cheminIni, Section::Internet, kCleDossierImages, QString());
  if (!dossier.isEmpty() && QFileInfo(dossier).isDir()) return dossier;
  return QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
}

void TNetbox::SauveClick() {
  const QUrl adresse = WebBrowser1->url();
  if (adresse.isEmpty() || adresse.scheme() == QStringLiteral("about")) {
    Erreur(QStringLiteral("Aucune page n'est affichée : il n'y a rien à enregistrer."));
    return;
  }
  const QString chemin = DialogueEnregistrer(
      QDir(DossierPropose()).filePath(NomPropose(adresse, JourAffiche(), m_typeContenu)));
  if (!chemin.isEmpty()) EnregistreSous(chemin);
}

void TNetbox::EnregistreSous(const QString& chemin) {
  if (const QString erreur = ErreurDossier(chemin); !erreur.isEmpty()) {
    Erreur(MessageEchec(chemin, erreur));
    emit EnregistrementTermine(chemin, false);
    return;
  }
  const QString suffixe = QFileInfo(chemin).suffix().toLower();
  const bool html = suffixe == QStringLiteral("htm") || suffixe == QStringLiteral("html");
  if (!html && suffixe != QStringLiteral("mht") && suffixe != QStringLiteral("mhtml")) {
    TelechargeAffiche(chemin);
    return;
  }
  // The engine writes a whole page, with a folder of its resources: room is
  // checked first, and what it leaves of a failed save is removed.
  const QString dossier = QFileInfo(chemin).absolutePath();
  if (const QStorageInfo disque(dossier); disque.isValid() && disque.bytesAvailable() < kPlacePage) {
    Erreur(MessageEchec(chemin, QStringLiteral("Disque plein.")));
    emit EnregistrementTermine(chemin, false);
    return;
  }
  m_cheminPage = chemin;
  m_avantPage = QDir(dossier).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
  m_page->save(chemin, html ? QWebEngineDownloadRequest::CompleteHtmlSaveFormat
                            : QWebEngineDownloadRequest::MimeHtmlSaveFormat);
}

// What is shown, fetched again by the viewer itself: a page cannot slip its own
// file in its place. Redirections pass the same check of addresses as the pages.
void TNetbox::TelechargeAffiche(const QString& chemin) {
  QNetworkRequest requete(WebBrowser1->url());
  requete.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                       QNetworkRequest::UserVerifiedRedirectPolicy);
  requete.setHeader(QNetworkRequest::UserAgentHeader, m_page->profile()->httpUserAgent());
  QNetworkReply* reponse = m_reseau->get(requete);
  connect(reponse, &QNetworkReply::redirected, reponse, [reponse](const QUrl& adresse) {
    if (AdresseWeb::Autorisee(adresse))
      emit reponse->redirectAllowed();
    else
      reponse->abort();
  });
  connect(reponse, &QNetworkReply::downloadProgress, reponse, [reponse](qint64 recus, qint64) {
    if (recus > kTailleMax) reponse->abort();
  });
  connect(reponse, &QNetworkReply::finished, this, [this, reponse, chemin] {
    reponse->deleteLater();
    QString erreur;
    if (reponse->error() == QNetworkReply::OperationCanceledError)
      erreur = QStringLiteral("Le serveur ne fournit plus ce qui était affiché.");
    else if (reponse->error() >= QNetworkReply::ContentAccessDenied)
      erreur = QStringLiteral("Le serveur ne fournit plus ce qui était affiché.");
    else if (reponse->error() != QNetworkReply::NoError)
      erreur = QStringLiteral("Le serveur ne répond plus.");
    else
      erreur = Enregistrement::EcritFichierEnregistre(chemin, reponse->readAll());
    FinEnregistrement(chemin, erreur, true);
  });
}

// The end of a save: the folder is remembered for the next one when the person
// chose it; a save that stops is said.
void TNetbox::FinEnregistrement(const QString& chemin, const QString& erreur, bool parLaPersonne) {
  if (!erreur.isEmpty()) {
    Erreur(MessageEchec(chemin, erreur));
    emit EnregistrementTermine(chemin, false);
    return;
  }
  if (parLaPersonne)
    FichierIni::Ecrit(m_cheminIni, Section::Internet, kCleDossierImages,
                      QFileInfo(chemin).absolutePath());
  emit EnregistrementTermine(chemin, true);
}

// Every download of this window's page: the save of the whole page the person
// asked for (its file is already chosen), or a file the page offers. The page's
// own files never go where the person chose to save: each one is asked for in
// a Save dialog of its own, in the viewer's folder, and only just after the
// person clicked or typed in the page.
void TNetbox::TelechargementDemande(QWebEngineDownloadRequest* demande) {
  if (demande->page() != m_page) return;
  if (demande->isSavePageDownload()) {
    const QString chemin = std::exchange(m_cheminPage, QString());
    if (chemin.isEmpty()) {
      demande->cancel();
      return;
    }
    SuitEnregistrement(demande, chemin, true);
    return;
  }
  if (!GesteRecent()) {
    demande->cancel();
    if (!std::exchange(m_refusTelechargement, true))
      Erreur(QStringLiteral("La page « %1 » a voulu enregistrer un fichier sans que vous "
                            "l'ayez demandé : le téléchargement est refusé. Cliquez sur le lien "
                            "pour enregistrer le fichier.")
                 .arg(AdresseWeb::HoteAffiche(WebBrowser1->url())));
    return;
  }
  const QString nom = Enregistrement::NomDeFichierNu(
      demande->suggestedFileName().isEmpty() ? demande->downloadFileName()
                                             : demande->suggestedFileName());
  QString chemin = DialogueEnregistrer(QDir(DossierPropose()).filePath(nom));
  if (!chemin.isEmpty()) {
    if (const QString erreur = ErreurDossier(chemin); !erreur.isEmpty()) {
      Erreur(MessageEchec(chemin, erreur));
      chemin.clear();
    }
  }
  if (chemin.isEmpty()) {
    demande->cancel();
    return;
  }
  const QFileInfo fichier(chemin);
  demande->setDownloadDirectory(fichier.absolutePath());
  demande->setDownloadFileName(fichier.fileName());
  demande->accept();
  SuitEnregistrement(demande, chemin, false);
}

// The end of an engine's save; what a failed save of a whole page left in its
// folder (the page, its folder of resources, partial files) is removed.
void TNetbox::SuitEnregistrement(QWebEngineDownloadRequest* demande, const QString& chemin,
                                 bool parLaPersonne) {
  const QStringList avant = demande->isSavePageDownload() ? m_avantPage : QStringList();
  connect(demande, &QWebEngineDownloadRequest::stateChanged, this,
          [this, demande, chemin, parLaPersonne,
           avant](QWebEngineDownloadRequest::DownloadState etat) {
            switch (etat) {
              case QWebEngineDownloadRequest::DownloadCompleted:
                demande->disconnect(this);
                FinEnregistrement(chemin, QString(), parLaPersonne);
                break;
              case QWebEngineDownloadRequest::DownloadInterrupted:
              case QWebEngineDownloadRequest::DownloadCancelled: {
                const QString raison =
                    etat == QWebEngineDownloadRequest::DownloadCancelled
                        ? QStringLiteral("Enregistrement annulé.")
                        : RaisonInterruption(demande->interruptReason());
                demande->disconnect(this);
                demande->cancel();
                if (demande->isSavePageDownload()) {
                  QDir dossier(QFileInfo(chemin).absolutePath());
                  const QString base = QFileInfo(chemin).completeBaseName();
                  for (const QString& nom : dossier.entryList(
                           QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)) {
                    if (avant.contains(nom) || !nom.contains(base)) continue;
                    const QString reste = dossier.filePath(nom);
                    if (QFileInfo(reste).isDir() && !QFileInfo(reste).isSymLink())
                      QDir(reste).removeRecursively();
                    else
                      QFile::remove(reste);
                  }
                }
                FinEnregistrement(chemin, raison, parLaPersonne);
                break;
              }
              default:
                break;
            }
          });
}

std::unique_ptr<QMessageBox> TNetbox::BoiteErreur(const QString& texte) {
  auto boite = std::make_unique<QMessageBox>(QMessageBox::Critical, TitreProgramme, texte,
                                             QMessageBox::Ok, this);
  boite->setTextFormat(Qt::PlainText);  // addresses are shown as they are written
  return boite;
}

void TNetbox::Erreur(const QString& message) {
  if (!isVisible()) {
    m_messagesEnAttente << message;
    return;
  }
  AfficheMessage(message);
}
