#pragma once

#include <QHash>
#include <QLocalServer>
#include <QObject>

class QLocalSocket;

// Where a running viewer receives the addresses of Meteo's satellite commands,
// so that one viewer serves them all, in the order they come. Only programs of
// the same user are heard.
class ServeurRequetes : public QObject {
  Q_OBJECT
 public:
  explicit ServeurRequetes(QObject* parent = nullptr);

  // Listens under that name, replacing what a viewer that died left behind.
  // False when another viewer answers there or the name cannot be taken.
  bool Ecoute(const QString& nom);
  // Takes the name over from a viewer that did not answer in time: false when
  // a viewer answers there after all (another one took it over first).
  bool Reprend(const QString& nom);
  bool EnEcoute() const { return m_serveur.isListening(); }

  // What became of an address handed to a running viewer.
  enum class Remise {
    Faite,    // a viewer took it
    Absente,  // nobody listens under that name
    Muette,   // something listens there but did not answer in time
  };
  // Hands an address to the viewer listening under that name (a viewer
  // started while another one runs).
  static Remise Transmet(const QString& nom, const QString& adresse, int delaiMs = 2000);

 signals:
  void RequeteRecue(const QString& adresse);

 private:
  void Lit(QLocalSocket* client);
  bool Prend(const QString& nom);

  QHash<QLocalSocket*, QByteArray> m_recus;  // outlives the server's connections
  QLocalServer m_serveur;
};
