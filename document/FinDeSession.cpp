/*
 * Carries signal numbers to the event loop through one process-wide pipe, created once and left
 * open when the object is destroyed. If the pipe cannot be made, no handler is installed.
 */
#include "document/FinDeSession.h"

#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace {

int g_tube[2] = {-1, -1};

void SignalRecu(int numero) {
  // write may change errno, which the interrupted code may still need.
  const int sauve = errno;
  const char octet = static_cast<char>(numero);
  [[maybe_unused]] const ssize_t n = ::write(g_tube[1], &octet, 1);
  errno = sauve;
}

constexpr int kSignaux[] = {SIGTERM, SIGHUP};

}  // namespace

FinDeSession::FinDeSession(QObject* parent) : QObject(parent) {
  // O_NONBLOCK ends Lit's loop on an empty pipe and keeps the handler from blocking on a full one.
  if (g_tube[0] < 0 && ::pipe2(g_tube, O_CLOEXEC | O_NONBLOCK) != 0) return;
  m_notificateur = new QSocketNotifier(g_tube[0], QSocketNotifier::Read, this);
  connect(m_notificateur, &QSocketNotifier::activated, this, &FinDeSession::Lit);
  struct sigaction action {};
  action.sa_handler = SignalRecu;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (int numero : kSignaux) sigaction(numero, &action, nullptr);
}

FinDeSession::~FinDeSession() {
  for (int numero : kSignaux) std::signal(numero, SIG_DFL);
}

void FinDeSession::Lit() {
  char octet = 0;
  while (::read(g_tube[0], &octet, 1) == 1) emit Demandee(static_cast<unsigned char>(octet));
}
