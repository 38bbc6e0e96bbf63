#include "viewer/fenetres/PageNetbox.h"

#include <QAction>
#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWebEngineLoadingInfo>
#include <QWebEngineNewWindowRequest>
#include <utility>

#include "ini/Questions.h"
#include "viewer/AdresseWeb.h"

namespace {

// What the engine writes on the console when it blocks, before any check of
// ours, a page's way to a local file, a document carried in the address or a
// page's source; the address follows the colon when it is given.
const QLatin1String kRefusMoteur[] = {
    QLatin1String("Not allowed to load local resource"),
    QLatin1String("Not allowed to navigate top frame to"),
};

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

}  // namespace

PageNetbox::PageNetbox(std::shared_ptr<Questions> questions, QWebEngineProfile* profil,
                       QObject* parent)
    : QWebEnginePage(profil, parent), m_questions(std::move(questions)) {
  for (WebAction cachee : {ViewSource, InspectElement}) action(cachee)->setVisible(false);
  for (const auto& [entree, texte] : kTextesMenu) action(entree)->setText(QString::fromUtf8(texte));
  // One window only: a new window opens in this page, through the same check,
  // and only when the person asked for it (a click, a key); the others are ignored.
  connect(this, &QWebEnginePage::newWindowRequested, this,
          [this](QWebEngineNewWindowRequest& demande) {
            const QUrl adresse = demande.requestedUrl();
            if (!AdresseWeb::Autorisee(adresse))
              emit AdresseRefusee(adresse);
            else if (demande.isUserInitiated())
              setUrl(adresse);
          });
  // Another page has come: its dialogs are shown again. A load that turned into
  // a download brought no other page.
  connect(this, &QWebEnginePage::loadingChanged, this, [this](const QWebEngineLoadingInfo& etat) {
    if (etat.status() == QWebEngineLoadingInfo::LoadSucceededStatus ||
        etat.status() == QWebEngineLoadingInfo::LoadFailedStatus)
      m_muette = false;
  });
}

bool PageNetbox::acceptNavigationRequest(const QUrl& url, NavigationType, bool isMainFrame) {
  if (AdresseWeb::Autorisee(url)) return true;
  // Frames inside a page may also be empty ("about:srcdoc"); anything else is
  // refused without a word, a page may hold many frames.
  if (!isMainFrame) return url.scheme() == QLatin1String("about");
  emit AdresseRefusee(url);
  return false;
}

void PageNetbox::javaScriptConsoleMessage(JavaScriptConsoleMessageLevel niveau,
                                          const QString& message, int, const QString&) {
  if (niveau != ErrorMessageLevel) return;
  for (const QLatin1String debut : kRefusMoteur) {
    if (!message.startsWith(debut)) continue;
    const qsizetype deuxPoints = message.indexOf(QLatin1Char(':'), debut.size());
    QString adresse =
        deuxPoints < 0 ? QString() : message.mid(deuxPoints + 1).trimmed();
    if (adresse.endsWith(QLatin1Char('.'))) adresse.chop(1);
    emit AdresseRefusee(QUrl(adresse));
    return;
  }
}

void PageNetbox::triggerAction(WebAction action, bool checked) {
  switch (action) {
    case SavePage:
      emit EnregistrementDemande();
      return;
    case ViewSource:
    case InspectElement:
      return;
    case DownloadLinkToDisk:
    case DownloadImageToDisk:
    case DownloadMediaToDisk:
      emit TelechargementParMenu();
      QWebEnginePage::triggerAction(action, checked);
      return;
    default:
      QWebEnginePage::triggerAction(action, checked);
  }
}

void PageNetbox::FermeDialogues(bool pourToujours) {
  m_muette = true;
  if (pourToujours) m_fermee = true;
  if (m_boite) m_boite->reject();
}

// The box is not modal: "Quitter" and the addresses Meteo hands over stay
// usable while it waits, and they close it.
std::optional<PageNetbox::Reponse> PageNetbox::Demande(Genre genre, const QUrl& origine,
                                                       const QString& texte,
                                                       const QString& defaut) {
  if (m_muette || m_fermee || DialogueOuvert()) return std::nullopt;
  const QUrl adresse = origine.isValid() && !origine.host().isEmpty() ? origine : url();
  auto* vue = qobject_cast<QWidget*>(parent());
  auto* boite = new QDialog(vue ? vue->window() : nullptr, Qt::Dialog);
  boite->setAttribute(Qt::WA_DeleteOnClose, false);
  boite->setWindowModality(Qt::NonModal);
  boite->setWindowTitle(
      QStringLiteral("Message de la page « %1 »").arg(AdresseWeb::HoteAffiche(adresse)));
  auto* colonne = new QVBoxLayout(boite);
  auto* message = new QLabel(texte, boite);
  message->setTextFormat(Qt::PlainText);
  message->setWordWrap(true);
  message->setMinimumWidth(320);
  colonne->addWidget(message);
  QLineEdit* saisie = nullptr;
  if (genre == Genre::Saisie) {
    saisie = new QLineEdit(defaut, boite);
    colonne->addWidget(saisie);
  }
  auto* plusDeDialogues =
      new QCheckBox(QStringLiteral("Ne plus afficher de messages de cette page"), boite);
  colonne->addWidget(plusDeDialogues);
  auto* boutons = new QDialogButtonBox(boite);
  boutons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole)->setDefault(true);
  if (genre != Genre::Alerte)
    boutons->addButton(QStringLiteral("Annuler"), QDialogButtonBox::RejectRole);
  connect(boutons, &QDialogButtonBox::accepted, boite, &QDialog::accept);
  connect(boutons, &QDialogButtonBox::rejected, boite, &QDialog::reject);
  colonne->addWidget(boutons);

  m_boite = boite;
  const bool accepte = m_questions->Montre(boite);
  // The box went with the window: nothing is answered.
  if (!std::exchange(m_boite, nullptr)) return Reponse{};
  Reponse reponse{accepte, saisie ? saisie->text() : QString()};
  if (plusDeDialogues->isChecked()) m_muette = true;
  if (m_muette || m_fermee) reponse.accepte = false;
  boite->hide();
  boite->deleteLater();
  return reponse;
}

void PageNetbox::javaScriptAlert(const QUrl& origine, const QString& texte) {
  Demande(Genre::Alerte, origine, texte);
}

bool PageNetbox::javaScriptConfirm(const QUrl& origine, const QString& texte) {
  const auto reponse = Demande(Genre::Confirmation, origine, texte);
  return reponse && reponse->accepte;
}

bool PageNetbox::javaScriptPrompt(const QUrl& origine, const QString& texte,
                                  const QString& defaut, QString* resultat) {
  const auto reponse = Demande(Genre::Saisie, origine, texte, defaut);
  if (!reponse || !reponse->accepte) return false;
  if (resultat) *resultat = reponse->valeur;
  return true;
}
