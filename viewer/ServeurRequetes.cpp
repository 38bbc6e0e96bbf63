#include "viewer/ServeurRequetes.h"

#include <QLocalSocket>

#include "satellite/CanalVisionneuse.h"

ServeurRequetes::ServeurRequetes(QObject* parent) : QObject(parent) {
  // Only this user's programs may speak to the viewer.
  m_serveur.setSocketOptions(QLocalServer::UserAccessOption);
  connect(&m_serveur, &QLocalServer::newConnection, this, [this] {
    while (QLocalSocket* client = m_serveur.nextPendingConnection()) {
      connect(client, &QLocalSocket::disconnected, client, &QObject::deleteLater);
      connect(client, &QObject::destroyed, this, [this, client] { m_recus.remove(client); });
      connect(client, &QLocalSocket::readyRead, this, [this, client] { Lit(client); });
      Lit(client);
    }
  });
}

// Listening would silently take the name of a live viewer: one that answers keeps it.
bool ServeurRequetes::Ecoute(const QString& nom) {
  QLocalSocket essai;
  essai.connectToServer(nom);
  if (essai.waitForConnected(1000)) return false;
  QLocalServer::removeServer(nom);
  return m_serveur.listen(nom);
}

// One address per line, UTF-8; each one is acknowledged once taken. A line
// longer than any address closes the connection.
void ServeurRequetes::Lit(QLocalSocket* client) {
  QByteArray& recu = m_recus[client];
  recu += client->readAll();
  for (qsizetype fin; (fin = recu.indexOf('\n')) >= 0;) {
    const QString adresse = QString::fromUtf8(recu.left(fin));
    recu.remove(0, fin + 1);
    emit RequeteRecue(adresse);
    client->write(CanalVisionneuse::kAccuse);
  }
  if (recu.size() > CanalVisionneuse::kLongueurMax) {
    m_recus.remove(client);
    client->abort();
  }
}

bool ServeurRequetes::Transmet(const QString& nom, const QString& adresse) {
  QLocalSocket socket;
  socket.connectToServer(nom);
  if (!socket.waitForConnected(1000)) return false;
  socket.write(CanalVisionneuse::Requete(adresse));
  if (!socket.waitForBytesWritten(2000)) return false;
  QByteArray reponse;
  while (!reponse.contains('\n') && socket.waitForReadyRead(5000)) reponse += socket.readAll();
  return reponse.startsWith(CanalVisionneuse::kAccuse);
}
