#include "viewer/Netbox.h"

#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QStandardPaths>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWebEngineDownloadRequest>
#include <QWebEngineHistory>
#include <QWebEngineNewWindowRequest>
#include <QWebEngineProfile>
#include <QWebEngineView>
#include <utility>

#include "ini/FichierIni.h"
#include "satellite/HotesSatellite.h"
#include "shell/Reglages.h"
#include "viewer/Progression.h"

namespace {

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
    {QWebEnginePage::ViewSource, "Code source de la page"},
};

QToolButton* BoutonPlat(const QString& texte, QWidget* parent) {
  auto* bouton = new QToolButton(parent);
  bouton->setText(texte);
  bouton->setAutoRaise(true);
  bouton->setFocusPolicy(Qt::TabFocus);
  return bouton;
}

QToolButton* BoutonGras(const QString& texte, const QIcon& icone, QWidget* parent) {
  QToolButton* bouton = BoutonPlat(texte, parent);
  QFont gras = bouton->font();
  gras.setBold(true);
  bouton->setFont(gras);
  bouton->setIcon(icone);
  bouton->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  return bouton;
}

// Name proposed by the Save dialog: the file name of the address, else "page.html".
QString NomPropose(const QUrl& adresse) {
  QString nom = QFileInfo(adresse.path()).fileName();
  if (nom.isEmpty()) nom = QStringLiteral("page");
  if (QFileInfo(nom).suffix().isEmpty()) nom += QStringLiteral(".html");
  return nom;
}

QString DossierEnregistrement() {
  return QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
}

}  // namespace

TNetbox::TNetbox(QString cheminIni, QWidget* parent)
    : QWidget(parent), m_cheminIni(std::move(cheminIni)) {
  AfficheErreur = [this](const QString& message) {
    QMessageBox::critical(this, QGuiApplication::applicationDisplayName(), message);
  };
  setWindowTitle(QStringLiteral("Le Nimbolet météo - Visualiseur d'images satellites "));

  auto* haut = new QFrame(this);
  haut->setFrameShape(QFrame::StyledPanel);
  haut->setFixedHeight(49);
  auto* grille = new QGridLayout(haut);
  grille->setContentsMargins(4, 2, 4, 2);
  grille->setHorizontalSpacing(2);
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
  lblurl->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  lblurl->setTextInteractionFlags(Qt::TextSelectableByMouse);
  lblurl->setContentsMargins(4, 0, 0, 0);
  grille->addWidget(lblurl, 1, 0, 1, 5);
  grille->setColumnStretch(4, 1);
  Sauve = BoutonGras(QStringLiteral("Enregistrer"),
                     QIcon::fromTheme(QStringLiteral("document-save"),
                                      style()->standardIcon(QStyle::SP_DialogSaveButton)),
                     haut);
  Sauve->setToolTip(QStringLiteral("Enregistrer la page ou l'image affichée (Ctrl+S)"));
  Retour = BoutonGras(QStringLiteral("Quitter"),
                      QIcon::fromTheme(QStringLiteral("application-exit"),
                                       style()->standardIcon(QStyle::SP_DialogCloseButton)),
                      haut);
  Retour->setToolTip(QStringLiteral("Fermer le visualiseur (Ctrl+Q)"));
  for (QToolButton* bouton : {Sauve, Retour}) {
    bouton->setIconSize(QSize(24, 24));
    bouton->setFixedHeight(43);
  }
  grille->addWidget(Sauve, 0, 5, 2, 1);
  grille->addWidget(Retour, 0, 6, 2, 1);

  WebBrowser1 = new QWebEngineView(this);
  WebBrowser1->setMinimumSize(400, 300);
  for (const auto& [action, texte] : kTextesMenu)
    WebBrowser1->pageAction(action)->setText(QString::fromUtf8(texte));
  WebBrowser1->pageAction(QWebEnginePage::InspectElement)->setVisible(false);

  auto* bas = new QFrame(this);
  bas->setFrameShape(QFrame::StyledPanel);
  bas->setFixedHeight(30);
  auto* ligne = new QHBoxLayout(bas);
  ligne->setContentsMargins(4, 2, 4, 2);
  Precedent = BoutonPlat(QStringLiteral("Page précédente"), bas);
  Precedent->setIcon(QIcon::fromTheme(QStringLiteral("go-previous"),
                                      style()->standardIcon(QStyle::SP_ArrowBack)));
  Precedent->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  Precedent->setToolTip(QStringLiteral("Revenir à la page précédente (Alt+Flèche gauche)"));
  Precedent->setEnabled(false);
  ProgressBar = new QProgressBar(bas);
  ProgressBar->setRange(0, 100);
  ProgressBar->setValue(0);
  ProgressBar->setTextVisible(false);
  ProgressBar->setFixedSize(150, 16);
  ligne->addWidget(Precedent);
  ligne->addSpacing(8);
  ligne->addWidget(ProgressBar);
  ligne->addStretch();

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

  connect(Sauve, &QToolButton::clicked, this, &TNetbox::SauveClick);
  connect(Retour, &QToolButton::clicked, this, &QWidget::close);
  connect(Precedent, &QToolButton::clicked, this, &TNetbox::PrecedentClick);
  connect(WebBrowser1, &QWebEngineView::loadStarted, this, &TNetbox::WebBrowser1DownloadBegin);
  connect(WebBrowser1, &QWebEngineView::loadFinished, this,
          &TNetbox::WebBrowser1DownloadComplete);
  connect(WebBrowser1, &QWebEngineView::loadProgress, this,
          [this](int progression) { WebBrowser1ProgressChange(progression, 100); });
  connect(WebBrowser1, &QWebEngineView::renderProcessTerminated, this,
          [this](QWebEnginePage::RenderProcessTerminationStatus statut) {
            if (statut != QWebEnginePage::NormalTerminationStatus)
              Erreur(QStringLiteral("Le moteur d'affichage des pages s'est arrêté. Cliquez sur "
                                    "un bouton pour afficher à nouveau une page."));
          });
  // One window only: a link that asks for a new window opens here.
  connect(WebBrowser1->page(), &QWebEnginePage::newWindowRequested, this,
          [this](QWebEngineNewWindowRequest& demande) {
            WebBrowser1->setUrl(demande.requestedUrl());
          });
  connect(WebBrowser1->page()->profile(), &QWebEngineProfile::downloadRequested, this,
          &TNetbox::TelechargementDemande);

  FormCreate();
}

void TNetbox::FormCreate() {
  AdresseDemandee =
      FichierIni::Lit(m_cheminIni, Section::Internet, Cle::Request, Satellite::HoteNOAA(m_cheminIni));
  Navigue(AdresseDemandee);
}

// The captions are also read when the window shows, for a desktop that does not
// activate new windows.
bool TNetbox::event(QEvent* evenement) {
  if (evenement->type() == QEvent::WindowActivate || evenement->type() == QEvent::Show)
    FormActivate();
  return QWidget::event(evenement);
}

void TNetbox::FormActivate() {
  SBFav3->setText(FichierIni::Lit(m_cheminIni, Section::Internet, Cle::Intitule3, QString()));
  SBFav4->setText(FichierIni::Lit(m_cheminIni, Section::Internet, Cle::Intitule4, QString()));
}

void TNetbox::SBFavClick(int bouton) {
  const Favori& favori = kFavoris[bouton];
  Navigue(FichierIni::Lit(m_cheminIni, Section::Internet, favori.cle, favori.defaut(m_cheminIni)));
}

// Addresses come without a scheme: they are taken as web addresses. An empty one
// shows an empty page.
void TNetbox::Navigue(const QString& adresse) {
  lblurl->setText(adresse);
  lblurl->setToolTip(adresse);
  const QUrl url = adresse.trimmed().isEmpty() ? QUrl(QStringLiteral("about:blank"))
                                               : QUrl::fromUserInput(adresse);
  if (!url.isValid()) {
    Erreur(QStringLiteral("L'adresse « %1 » n'est pas une adresse web valide.").arg(adresse));
    return;
  }
  WebBrowser1->setUrl(url);
}

void TNetbox::PrecedentClick() {
  if (!WebBrowser1->history()->canGoBack()) {
    Erreur(QStringLiteral("Il n'y a pas de page précédente."));
    return;
  }
  WebBrowser1->back();
}

void TNetbox::WebBrowser1DownloadBegin() {
  if (NbTelechargements >= kTelechargementsAvantRetour) Precedent->setEnabled(true);
  lblurl->setText(WebBrowser1->url().toDisplayString());
  ProgressBar->setValue(0);
}

void TNetbox::WebBrowser1DownloadComplete() {
  ++NbTelechargements;
  ProgressBar->setValue(0);
  lblurl->setText(WebBrowser1->url().toDisplayString());
  lblurl->setToolTip(lblurl->text());
}

void TNetbox::WebBrowser1ProgressChange(int progression, int maximum) {
  if (const auto position = PositionProgression(progression, maximum))
    ProgressBar->setValue(*position);
}

void TNetbox::SauveClick() {
  const QUrl adresse = WebBrowser1->url();
  if (adresse.isEmpty() || adresse.scheme() == QStringLiteral("about")) {
    Erreur(QStringLiteral("Aucune page n'est affichée : il n'y a rien à enregistrer."));
    return;
  }
  const QString chemin = QFileDialog::getSaveFileName(
      this, QStringLiteral("Enregistrer sous"),
      QDir(DossierEnregistrement()).filePath(NomPropose(adresse)));
  if (!chemin.isEmpty()) EnregistreSous(chemin);
}

void TNetbox::EnregistreSous(const QString& chemin) {
  const QString suffixe = QFileInfo(chemin).suffix().toLower();
  m_cheminEnregistrement = chemin;
  if (suffixe == QStringLiteral("htm") || suffixe == QStringLiteral("html"))
    WebBrowser1->page()->save(chemin, QWebEngineDownloadRequest::CompleteHtmlSaveFormat);
  else if (suffixe == QStringLiteral("mht") || suffixe == QStringLiteral("mhtml"))
    WebBrowser1->page()->save(chemin, QWebEngineDownloadRequest::MimeHtmlSaveFormat);
  else
    WebBrowser1->page()->download(WebBrowser1->url(), QFileInfo(chemin).fileName());
}

// Every download of this window's page: the save of what is shown (its file is
// already chosen, and a page save is already under way) or a link the user
// follows to a file (the Save dialog asks where).
void TNetbox::TelechargementDemande(QWebEngineDownloadRequest* demande) {
  if (demande->page() != WebBrowser1->page()) return;
  QString chemin = std::exchange(m_cheminEnregistrement, QString());
  if (demande->isSavePageDownload()) {
    chemin = QDir(demande->downloadDirectory()).filePath(demande->downloadFileName());
  } else {
    if (chemin.isEmpty())
      chemin = QFileDialog::getSaveFileName(
          this, QStringLiteral("Enregistrer sous"),
          QDir(DossierEnregistrement()).filePath(demande->suggestedFileName()));
    if (chemin.isEmpty()) {
      demande->cancel();
      return;
    }
    const QFileInfo fichier(chemin);
    demande->setDownloadDirectory(fichier.absolutePath());
    demande->setDownloadFileName(fichier.fileName());
    demande->accept();
  }
  connect(demande, &QWebEngineDownloadRequest::isFinishedChanged, this, [this, demande, chemin] {
    const bool reussi = demande->state() == QWebEngineDownloadRequest::DownloadCompleted;
    if (!reussi)
      Erreur(QStringLiteral("L'enregistrement de « %1 » a échoué.")
                 .arg(QDir::toNativeSeparators(chemin)));
    emit EnregistrementTermine(chemin, reussi);
  });
}

void TNetbox::Erreur(const QString& message) { AfficheErreur(message); }
