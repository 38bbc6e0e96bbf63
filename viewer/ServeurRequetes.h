#pragma once

#include <QHash>
#include <QLocalServer>
#include <QObject>

class QLocalSocket;

// Where a running viewer receives the addresses of Meteo's satellite commands,
// so that one viewer serves them all, in the order they come.
class ServeurRequetes : public QObject {
  Q_OBJECT
 public:
  explicit ServeurRequetes(QObject* parent = nullptr);

  // Listens under that name, replacing what a viewer that died left behind.
  // False when another viewer answers there or the name cannot be taken.
  bool Ecoute(const QString& nom);

  // Hands an address to the viewer listening under that name (a viewer
  // started while another one runs); true once that viewer has taken it.
  static bool Transmet(const QString& nom, const QString& adresse);

 signals:
  void RequeteRecue(const QString& adresse);

 private:
  void Lit(QLocalSocket* client);

  QHash<QLocalSocket*, QByteArray> m_recus;  // outlives the server's connections
  QLocalServer m_serveur;
};
