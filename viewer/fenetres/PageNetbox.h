#pragma once

#include <QPointer>
#include <QWebEnginePage>
#include <memory>
#include <optional>

class QDialog;
class Questions;

// The page of the viewer's browser: every navigation, whoever asks for it (the
// viewer, a link, a script, a redirection, a new window), passes the same check
// of the address before the engine goes there. Its dialogs speak French, name
// the page's host, can be stopped, and never keep the window from closing;
// they are asked through `questions`.
class PageNetbox : public QWebEnginePage {
  Q_OBJECT
 public:
  PageNetbox(std::shared_ptr<Questions> questions, QWebEngineProfile* profil, QObject* parent);

  // Closes the dialog on screen and answers every further one at once, until
  // another page has loaded (or for good when `pourToujours`, as the window closes).
  void FermeDialogues(bool pourToujours = false);
  bool DialogueOuvert() const { return !m_boite.isNull(); }

  // The engine's own save of the page gives way to the viewer's, and its code
  // is never shown.
  void triggerAction(WebAction action, bool checked = false) override;

 signals:
  // The page itself was refused that address; empty when the engine does not tell it.
  void AdresseRefusee(const QUrl& adresse);
  void EnregistrementDemande();
  // The person asked from the page's menu for a link or a picture to be saved.
  void TelechargementParMenu();

 protected:
  bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override;
  void javaScriptAlert(const QUrl& origine, const QString& texte) override;
  bool javaScriptConfirm(const QUrl& origine, const QString& texte) override;
  bool javaScriptPrompt(const QUrl& origine, const QString& texte, const QString& defaut,
                        QString* resultat) override;
  void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel niveau, const QString& message,
                                int ligne, const QString& source) override;

 private:
  // A dialog a page's script asks for, and the person's answer.
  enum class Genre { Alerte, Confirmation, Saisie };
  struct Reponse {
    bool accepte = false;
    QString valeur;
  };
  std::optional<Reponse> Demande(Genre genre, const QUrl& origine, const QString& texte,
                                 const QString& defaut = {});

  std::shared_ptr<Questions> m_questions;
  bool m_muette = false;    // the person stopped this page's dialogs
  bool m_fermee = false;    // the window is closing
  QPointer<QDialog> m_boite;
};
