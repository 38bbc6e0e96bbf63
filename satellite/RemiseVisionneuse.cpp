#include "satellite/RemiseVisionneuse.h"

#include <QFileInfo>
#include <QLocalSocket>
#include <QProcess>
#include <QTimer>
#include <utility>

#include "ini/CanalVisionneuse.h"

namespace {
constexpr int kDemarrageMs = 20000;  // time a new viewer may take to listen
constexpr int kReessaiMs = 100;
constexpr int kAccuseMs = 5000;
}  // namespace

RemiseVisionneuse::RemiseVisionneuse(QString programme, QString cheminIni, QObject* parent)
    : QObject(parent),
      m_programme(std::move(programme)),
      m_canal(CanalVisionneuse::Nom(cheminIni)) {}

void RemiseVisionneuse::Demande(Ecritures ecritures) {
  m_file.enqueue(std::move(ecritures));
  Suivante();
}

bool RemiseVisionneuse::Lance() {
  if (!QProcess::startDetached(m_programme, {}, QFileInfo(m_programme).absolutePath()))
    return false;
  m_demarrage = QDeadlineTimer(kDemarrageMs);
  return true;
}

// A local connection is made or refused at once: only the acknowledgement of
// a running viewer is waited for, without blocking.
void RemiseVisionneuse::Suivante() {
  while (!m_occupee && !m_file.isEmpty()) {
    // Without a private channel, each command starts a viewer of its own.
    if (m_canal.isEmpty()) {
      if (m_file.dequeue()())
        Lance();
      else
        emit ReglagesNonEcrits();
      continue;
    }
    auto* socket = new QLocalSocket(this);
    socket->connectToServer(m_canal);
    // Only a program of this user may receive the address.
    if (socket->waitForConnected(0) &&
        CanalVisionneuse::PairDeConfiance(socket->socketDescriptor())) {
      m_demarrage = QDeadlineTimer(0);
      Envoie(socket);
      continue;
    }
    socket->abort();
    socket->deleteLater();
    if (!m_demarrage.hasExpired()) {
      m_occupee = true;
      QTimer::singleShot(kReessaiMs, this, [this] {
        m_occupee = false;
        Suivante();
      });
      return;
    }
    // No viewer: the new one reads the request in the settings.
    if (m_file.dequeue()())
      Lance();
    else
      emit ReglagesNonEcrits();
  }
}

void RemiseVisionneuse::Envoie(QLocalSocket* socket) {
  const std::optional<QString> adresse = m_file.dequeue()();
  if (!adresse) {
    socket->abort();
    socket->deleteLater();
    emit ReglagesNonEcrits();
    return;
  }
  m_occupee = true;
  m_envoi = socket;
  auto* delai = new QTimer(socket);
  delai->setSingleShot(true);
  connect(delai, &QTimer::timeout, this, [this, socket] { Termine(socket, false); });
  connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
    if (socket->canReadLine()) Termine(socket, socket->readLine() == CanalVisionneuse::kAccuse);
  });
  connect(socket, &QLocalSocket::disconnected, this, [this, socket] { Termine(socket, false); });
  delai->start(kAccuseMs);
  socket->write(CanalVisionneuse::Requete(*adresse));
}

// A viewer that did not take the address (it was closing) leaves it in the
// settings: a new viewer shows it.
void RemiseVisionneuse::Termine(QLocalSocket* socket, bool accuse) {
  if (socket != m_envoi) return;
  m_envoi = nullptr;
  socket->disconnect(this);
  socket->abort();
  socket->deleteLater();
  if (!accuse) Lance();
  m_occupee = false;
  Suivante();
}
