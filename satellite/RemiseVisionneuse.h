#pragma once

#include <QDeadlineTimer>
#include <QObject>
#include <QQueue>
#include <functional>
#include <optional>

class QLocalSocket;

// Hands the satellite commands' addresses to the viewer: to the one already
// running when there is one, else to a new one started from the settings. Every
// request is shown, in order: while a viewer it started is coming up, the next
// commands wait for it rather than overwrite the request it has yet to read.
class RemiseVisionneuse : public QObject {
  Q_OBJECT
 public:
  RemiseVisionneuse(QString programme, QString cheminIni, QObject* parent = nullptr);

  // The settings writes of a command; they return the address handed over, or
  // nothing when the settings could not be written.
  using Ecritures = std::function<std::optional<QString>()>;
  void Demande(Ecritures ecritures);

  // Starts a new viewer, detached, without arguments, from its own folder.
  bool Lance();

 signals:
  void ReglagesNonEcrits();

 private:
  void Suivante();
  void Envoie(QLocalSocket* socket);
  void Termine(QLocalSocket* socket, bool accuse);

  QString m_programme;
  QString m_canal;
  QQueue<Ecritures> m_file;
  bool m_occupee = false;           // waiting for a viewer to start or to answer
  QLocalSocket* m_envoi = nullptr;  // the request being handed over
  QDeadlineTimer m_demarrage;       // a viewer started, not yet listening
};
