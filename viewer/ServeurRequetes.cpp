#include "viewer/ServeurRequetes.h"

#include <QDeadlineTimer>
#include <QLocalSocket>
#include <QLockFile>

#include "ini/CanalVisionneuse.h"

ServeurRequetes::ServeurRequetes(QObject* parent) : QObject(parent), m_serveur(this) {
  // Only this user's programs may reach the socket; each one is checked again.
  m_serveur.setSocketOptions(QLocalServer::UserAccessOption);
  connect(&m_serveur, &QLocalServer::newConnection, this, [this] {
    while (QLocalSocket* client = m_serveur.nextPendingConnection()) {
      connect(client, &QLocalSocket::disconnected, client, &QObject::deleteLater);
      if (!CanalVisionneuse::PairDeConfiance(client->socketDescriptor())) {
        client->abort();
        client->deleteLater();
        continue;
      }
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
  return Prend(nom);
}

// Two viewers may find the same silent one at once: the take-over is made by
// one at a time, and a viewer that answers by then keeps the name.
bool ServeurRequetes::Reprend(const QString& nom) {
  QLockFile verrou(nom + QStringLiteral(".verrou"));
  if (!verrou.tryLock(5000)) return false;
  QLocalSocket essai;
  essai.connectToServer(nom);
  if (essai.waitForConnected(1000) && CanalVisionneuse::PairDeConfiance(essai.socketDescriptor())) {
    const QDeadlineTimer delai(2000);
    essai.write(CanalVisionneuse::kSonde);
    essai.waitForBytesWritten(int(delai.remainingTime()));
    QByteArray reponse;
    while (!reponse.contains('\n') && essai.waitForReadyRead(int(delai.remainingTime())))
      reponse += essai.readAll();
    if (reponse.startsWith(CanalVisionneuse::kAccuse)) return false;
  }
  essai.abort();
  return Prend(nom);
}

bool ServeurRequetes::Prend(const QString& nom) {
  QLocalServer::removeServer(nom);
  return m_serveur.listen(nom);
}

// One address per line, UTF-8; each one is acknowledged once taken. A line
// longer than any address closes the connection.
void ServeurRequetes::Lit(QLocalSocket* client) {
  QByteArray& recu = m_recus[client];
  recu += client->readAll();
  for (qsizetype fin; (fin = recu.indexOf('\n')) >= 0;) {
    const QByteArray ligne = recu.left(fin + 1);
    recu.remove(0, fin + 1);
    if (ligne != CanalVisionneuse::kSonde) emit RequeteRecue(QString::fromUtf8(ligne.chopped(1)));
    client->write(CanalVisionneuse::kAccuse);
  }
  if (recu.size() > CanalVisionneuse::kLongueurMax) {
    m_recus.remove(client);
    client->abort();
  }
}

ServeurRequetes::Remise ServeurRequetes::Transmet(const QString& nom, const QString& adresse,
                                                  int delaiMs) {
  QLocalSocket socket;
  socket.connectToServer(nom);
  if (!socket.waitForConnected(1000)) return Remise::Absente;
  // Whatever listens there as another user is no viewer of ours.
  if (!CanalVisionneuse::PairDeConfiance(socket.socketDescriptor())) return Remise::Muette;
  const QDeadlineTimer delai(delaiMs);
  socket.write(CanalVisionneuse::Requete(adresse));
  socket.waitForBytesWritten(int(delai.remainingTime()));
  QByteArray reponse;
  while (!reponse.contains('\n') && socket.waitForReadyRead(int(delai.remainingTime())))
    reponse += socket.readAll();
  return reponse.startsWith(CanalVisionneuse::kAccuse) ? Remise::Faite : Remise::Muette;
}
