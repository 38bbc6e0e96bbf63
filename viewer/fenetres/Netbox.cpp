#include "viewer/fenetres/Netbox.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEvent>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWebEngineHistory>
#include <QWebEngineLoadingInfo>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineView>
#include <csignal>
#include <unistd.h>
#include <utility>

#include "ini/FichierIni.h"
#include "ini/HotesSatellite.h"
#include "ini/Questions.h"
#include "ini/Reglages.h"
#include "viewer/AdresseWeb.h"
#include "viewer/Enregistrement.h"
#include "viewer/Progression.h"
#include "viewer/fenetres/BarresNetbox.h"
#include "viewer/fenetres/Enregistreur.h"
#include "viewer/fenetres/PageNetbox.h"
#include "viewer/fenetres/QuestionsVisionneuse.h"

const QString TNetbox::TitreProgramme = QStringLiteral("Visualisation d'images satellites");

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

// Longest wait of the addresses handed over behind the first page.
constexpr int kAttentePremierePageMs = 5000;
// The engine's code of a load that ended without a new page: it became a
// download, or was stopped.
constexpr int kChargementAbandonne = -3;

// How long the renderer of the page shown may stay silent once another address
// is asked before it is taken for hung and ended. It counts from the request:
// a page that answers, even late on a busy machine, is never ended.
constexpr int kRenduMuetMs = 5000;

const QUrl kPageVide(QStringLiteral("about:blank"));

// The empty page that replaces a page stopped says why, in plain text.
const QString kAvisArret = QStringLiteral(
    "(function(t){document.title=t[0];var p=document.createElement('p');p.textContent=t[1];"
    "(document.body||document.documentElement).appendChild(p);})(%1)");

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

TNetbox::TNetbox(QString cheminIni, std::shared_ptr<Questions> questions, QWidget* parent)
    : QWidget(parent),
      m_cheminIni(std::move(cheminIni)),
      m_questions(questions ? std::move(questions) : std::make_shared<QuestionsVisionneuse>()) {
  setWindowTitle(QStringLiteral("Le Nimbolet météo - Visualiseur d'images satellites "));

  auto* haut = new BarreHaut({kFavoris[0].libelle, kFavoris[1].libelle, kFavoris[2].libelle,
                              kFavoris[3].libelle},
                             this);
  SBFav1 = haut->Favoris[0];
  SBFav2 = haut->Favoris[1];
  SBFav3 = haut->Favoris[2];
  SBFav4 = haut->Favoris[3];
  lblurl = haut->Adresse;
  Sauve = haut->Sauve;
  Retour = haut->Retour;
  for (int i = 0; i < 4; ++i)
    connect(haut->Favoris[i], &QToolButton::clicked, this, [this, i] { SBFavClick(i); });

  WebBrowser1 = new QWebEngineView(this);
  // The window's own profile, off the record as the default one: a download a
  // closed page had started never reaches another window's saving, where the
  // engine would hand it over without its page. Made after the view, it is
  // deleted after the view and its page.
  auto* profil = new QWebEngineProfile(this);
  m_page = new PageNetbox(m_questions, profil, WebBrowser1);  // goes with the view
  WebBrowser1->setPage(m_page);
  WebBrowser1->setMinimumSize(400, 300);

  auto* bas = new BarreBas(this);
  Precedent = bas->Precedent;
  ProgressBar = bas->Progression;
  JourPrecedent = bas->JourPrecedent;
  lblJour = bas->Jour;
  JourSuivant = bas->JourSuivant;
  Ajuster = bas->Ajuster;
  ZoomMoins = bas->ZoomMoins;
  ZoomPlus = bas->ZoomPlus;
  Actualiser = bas->Actualiser;

  auto* colonne = new QVBoxLayout(this);
  colonne->setContentsMargins(0, 0, 0, 0);
  colonne->setSpacing(0);
  colonne->addWidget(haut);
  colonne->addWidget(WebBrowser1, 1);
  colonne->addWidget(bas);

  connect(Sauve, &QToolButton::clicked, this, &TNetbox::SauveClick);
  connect(Retour, &QToolButton::clicked, this, &QWidget::close);
  connect(Precedent, &QToolButton::clicked, this, &TNetbox::PrecedentClick);
  connect(JourPrecedent, &QToolButton::clicked, this, [this] { JourVoisinClick(-1); });
  connect(JourSuivant, &QToolButton::clicked, this, [this] { JourVoisinClick(1); });
  connect(Ajuster, &QToolButton::clicked, this, &TNetbox::AjusterClick);
  connect(ZoomMoins, &QToolButton::clicked, this, [this] { ZoomClick(-1); });
  connect(ZoomPlus, &QToolButton::clicked, this, [this] { ZoomClick(1); });
  connect(Actualiser, &QToolButton::clicked, this, [this] {
    m_navigationAttendue = QUrl();  // whichever comes next
    WebBrowser1->reload();
  });
  connect(WebBrowser1, &QWebEngineView::loadProgress, this,
          [this](int progression) { WebBrowser1ProgressChange(progression, 100); });
  connect(WebBrowser1, &QWebEngineView::urlChanged, this, [this](const QUrl& adresse) {
    if (Attendue(adresse)) NouvellePage();
    MetAJourJour();
  });
  connect(m_page, &QWebEnginePage::loadingChanged, this, &TNetbox::ChargementChange);
  connect(m_page, &PageNetbox::AdresseRefusee, this, &TNetbox::RefusDeLaPage);
  connect(WebBrowser1, &QWebEngineView::renderProcessTerminated, this,
          [this](QWebEnginePage::RenderProcessTerminationStatus statut) { RenduTermine(statut); });
  m_veilleRendu = new QTimer(this);
  m_veilleRendu->setSingleShot(true);
  m_veilleRendu->setInterval(kRenduMuetMs);
  connect(m_veilleRendu, &QTimer::timeout, this, &TNetbox::RenduMuet);
  connect(m_page, &PageNetbox::EnregistrementDemande, this, &TNetbox::SauveClick);
  connect(m_page, &PageNetbox::TelechargementParMenu, this, [this] { m_geste.Note(); });
  m_enregistreur = new Enregistreur(m_page, m_cheminIni, m_questions, &m_geste, this);
  connect(m_enregistreur, &Enregistreur::Termine, this, &TNetbox::EnregistrementTermine);
  connect(m_enregistreur, &Enregistreur::Signale, this, &TNetbox::Erreur);
  connect(m_enregistreur, &Enregistreur::PageInsistante, this, &TNetbox::ArretePage);
  // The clicks and keys of the person in the page, wherever the engine takes them.
  qApp->installEventFilter(this);

  MetAJourJour();
  FormCreate();
}

// The page answers its pending scripts as it goes: it goes while the window is whole.
TNetbox::~TNetbox() {
  qApp->removeEventFilter(this);
  delete m_enregistreur;
  delete WebBrowser1;
}

bool TNetbox::eventFilter(QObject* objet, QEvent* evenement) {
  switch (evenement->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::KeyPress:
    case QEvent::TouchBegin:
      if (auto* widget = qobject_cast<QWidget*>(objet);
          widget && (widget == WebBrowser1 || WebBrowser1->isAncestorOf(widget)))
        m_geste.Note();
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
  m_hoteArrete.clear();
  MontreAdresse(adresse);
  m_navigationAttendue = lecture.url;
  VeilleRendu(lecture.url);
  WebBrowser1->setUrl(lecture.url);
}

// The page shown may be hung (a script that never yields): its renderer would
// never let the address in. It is asked to answer; the wait counts from the
// first address still waiting.
void TNetbox::VeilleRendu(const QUrl& adresse) {
  m_adresseVeillee = adresse;
  if (m_veilleRendu->isActive() && !m_renduARepondu) return;
  m_veilleRendu->stop();
  if (m_page->renderProcessPid() <= 0) return;  // no page yet, or its renderer is gone
  m_renduARepondu = false;
  const quint64 appel = ++m_appelRendu;
  m_page->runJavaScript(QStringLiteral("0"), QWebEngineScript::ApplicationWorld,
                        [ici = QPointer<TNetbox>(this), appel](const QVariant&) {
                          if (ici && ici->m_appelRendu == appel) ici->m_renduARepondu = true;
                        });
  m_veilleRendu->start();
}

// Silent since the address was asked, and the address not shown: the renderer
// is ended, as a viewer that does not answer gives its place to another.
void TNetbox::RenduMuet() {
  if (!m_renduARepondu) ArreteRendu();
}

// Ends the renderer of the page shown; once it is gone, the address waiting
// is loaded in a fresh one. False when there is none to end.
bool TNetbox::ArreteRendu() {
  const qint64 pid = m_page->renderProcessPid();
  // A renderer in the viewer's own process is never ended.
  if (pid <= 0 || pid == qint64(::getpid())) return false;
  m_renduArrete = ::kill(pid_t(pid), SIGKILL) == 0;
  return m_renduArrete;
}

// A renderer the viewer ended: the address waiting is loaded in a fresh one,
// nothing is said. Any other end is said.
void TNetbox::RenduTermine(int statut) {
  if (std::exchange(m_renduArrete, false)) {
    QTimer::singleShot(0, this, [this] {
      if (m_adresseVeillee.isEmpty()) return;
      m_navigationAttendue = m_adresseVeillee;
      WebBrowser1->setUrl(m_adresseVeillee);
    });
    return;
  }
  if (statut != QWebEnginePage::NormalTerminationStatus)
    Erreur(QStringLiteral("Le moteur d'affichage des pages s'est arrêté. Cliquez sur "
                          "un bouton pour afficher à nouveau une page."));
}

// A page that keeps asking for files by itself is ended with its renderer (its
// own navigations would keep an empty page from coming), and an empty page says so.
void TNetbox::ArretePage() {
  m_hoteArrete = AdresseWeb::HoteAffiche(WebBrowser1->url());
  MontreAdresse(kPageVide.toString());
  m_veilleRendu->stop();
  m_adresseVeillee = kPageVide;
  m_navigationAttendue = kPageVide;
  if (!ArreteRendu()) WebBrowser1->setUrl(kPageVide);
  emit PageArretee();
}

void TNetbox::MontreArret() {
  const QString avis =
      QStringLiteral("La page « %1 » demandait sans cesse à enregistrer des fichiers : elle a "
                     "été arrêtée.")
          .arg(std::exchange(m_hoteArrete, QString()));
  const QJsonArray texte{QStringLiteral("Page arrêtée"), avis};
  const QString textes =
      QString::fromUtf8(QJsonDocument(texte).toJson(QJsonDocument::Compact));
  m_page->runJavaScript(kAvisArret.arg(textes), QWebEngineScript::ApplicationWorld);
}

void TNetbox::MontreAdresse(const QString& adresse) {
  lblurl->setText(adresse);
  lblurl->setToolTip(AdresseWeb::InfoBulle(adresse));
}

// A page asked for an address the viewer does not open: each attempt is said,
// with the message an address typed in the settings gets. The same address
// asked again by the same page is not, so that a page that repeats it cannot
// bury the window under messages; nor is one the page before asked for, whose
// last attempts may still be reported once another page has begun.
void TNetbox::RefusDeLaPage(const QUrl& adresse) {
  const QString affichee = adresse.isEmpty() ? QString() : AdresseWeb::Affichee(adresse);
  if (m_refusSignales.contains(affichee) || m_refusPagePrecedente.contains(affichee)) return;
  m_refusSignales.append(affichee);
  if (adresse.isEmpty())
    Erreur(QStringLiteral("La page a demandé une adresse refusée : le visualiseur n'ouvre que "
                          "les adresses http et https."));
  else
    Erreur(AdresseWeb::MessageRefus(affichee));
}

void TNetbox::PrecedentClick() {
  if (!WebBrowser1->history()->canGoBack()) {
    Erreur(QStringLiteral("Il n'y a pas de page précédente."));
    return;
  }
  m_navigationAttendue = QUrl();  // whichever comes next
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

// A page is what the person or Meteo opened: the address the viewer asked for,
// or a load that follows a click or a key of the person in the page. What a
// page's script starts by itself, even while the viewer's address is on its
// way, belongs to the page already shown, so that its refusals are still said
// once.
void TNetbox::WebBrowser1DownloadBegin(const QUrl& adresse) {
  if (NbTelechargements >= kTelechargementsAvantRetour) Precedent->setEnabled(true);
  lblurl->setText(AdresseWeb::Affichee(WebBrowser1->url()));
  ProgressBar->setValue(0);
  m_typeAvantChargement = std::exchange(m_typeContenu, QString());
  if (m_geste.Recent() || Attendue(adresse)) NouvellePage();
  Ajuster->setEnabled(false);
}

// The load of the address the viewer asked for. The engine tells no start of a
// load asked while the page loads something else: its address, once shown, tells it.
bool TNetbox::Attendue(const QUrl& adresse) const {
  constexpr auto kForme =
      QUrl::StripTrailingSlash | QUrl::NormalizePathSegments | QUrl::RemoveFragment;
  return m_navigationAttendue &&
         (m_navigationAttendue->isEmpty() || m_navigationAttendue->matches(adresse, kForme));
}

void TNetbox::NouvellePage() {
  m_navigationAttendue.reset();
  m_refusPagePrecedente = std::exchange(m_refusSignales, {});
  m_enregistreur->NouvellePage();
}

// The load turned into a download, or was stopped before a new page came: the
// page shown is the same, it is not counted again.
void TNetbox::EssaiAbandonne() {
  ProgressBar->setValue(0);
  if (m_typeContenu.isEmpty()) m_typeContenu = m_typeAvantChargement;
  Ajuster->setEnabled(ImageAffichee());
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

// The steps of a load. When the service has no picture for that day: a page
// saying so in French instead of the server's own. The address stays, so that
// reload and the neighbouring days work from it.
void TNetbox::ChargementChange(const QWebEngineLoadingInfo& etat) {
  switch (etat.status()) {
    case QWebEngineLoadingInfo::LoadStartedStatus:
      WebBrowser1DownloadBegin(etat.url());
      return;
    case QWebEngineLoadingInfo::LoadStoppedStatus:
      if (etat.errorCode() == kChargementAbandonne) {
        EssaiAbandonne();
        return;
      }
      [[fallthrough]];
    default:
      WebBrowser1DownloadComplete();
  }
  if (etat.status() == QWebEngineLoadingInfo::LoadSucceededStatus && etat.url() == kPageVide &&
      !m_hoteArrete.isEmpty())
    MontreArret();
  // The address asked has come: the renderer lets pages in.
  if (etat.status() != QWebEngineLoadingInfo::LoadStoppedStatus &&
      etat.url().matches(m_adresseVeillee, QUrl::StripTrailingSlash | QUrl::NormalizePathSegments |
                                               QUrl::RemoveFragment))
    m_veilleRendu->stop();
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

void TNetbox::SauveClick() {
  const QUrl adresse = WebBrowser1->url();
  if (adresse.isEmpty() || adresse.scheme() == QStringLiteral("about")) {
    Erreur(QStringLiteral("Aucune page n'est affichée : il n'y a rien à enregistrer."));
    return;
  }
  const QString nom = NomPropose(adresse, JourAffiche(), m_typeContenu);
  const QString chemin = m_enregistreur->ChoisitChemin(nom);
  if (!chemin.isEmpty()) EnregistreSous(chemin);
}

void TNetbox::EnregistreSous(const QString& chemin) { m_enregistreur->EnregistreSous(chemin); }

void TNetbox::Erreur(const QString& message) {
  if (!isVisible()) {
    m_messagesEnAttente << message;
    return;
  }
  m_questions->Erreur(this, TitreProgramme, message);
}
