#include "viewer/PageNetbox.h"

#include <QAction>
#include <QWebEngineNewWindowRequest>

#include "viewer/AdresseWeb.h"

PageNetbox::PageNetbox(QObject* parent) : QWebEnginePage(parent) {
  for (WebAction cachee : {ViewSource, InspectElement}) action(cachee)->setVisible(false);
  // One window only: a new window opens in this page, through the same check.
  connect(this, &QWebEnginePage::newWindowRequested, this,
          [this](QWebEngineNewWindowRequest& demande) {
            const QUrl adresse = demande.requestedUrl();
            if (AdresseWeb::Autorisee(adresse))
              setUrl(adresse);
            else
              emit AdresseRefusee(adresse);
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

void PageNetbox::triggerAction(WebAction action, bool checked) {
  switch (action) {
    case SavePage:
      emit EnregistrementDemande();
      return;
    case ViewSource:
    case InspectElement:
      return;
    default:
      QWebEnginePage::triggerAction(action, checked);
  }
}
