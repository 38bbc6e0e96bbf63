#pragma once

#include <QWebEnginePage>

// The page of the viewer's browser: every navigation, whoever asks for it (the
// viewer, a link, a script, a redirection, a new window), passes the same check
// of the address before the engine goes there.
class PageNetbox : public QWebEnginePage {
  Q_OBJECT
 public:
  explicit PageNetbox(QObject* parent = nullptr);

  // The engine's own save of the page gives way to the viewer's, and its code
  // is never shown.
  void triggerAction(WebAction action, bool checked = false) override;

 signals:
  // The page itself was refused that address.
  void AdresseRefusee(const QUrl& adresse);
  void EnregistrementDemande();

 protected:
  bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override;
};
