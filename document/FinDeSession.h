#pragma once

#include <QObject>

class QSocketNotifier;

// The end of the session as the system announces it: SIGTERM (shutdown, the
// session's end) and SIGHUP (the terminal or the log-in gone). The signal only
// writes a byte into a pipe; the event loop reads it and emits Demandee, where
// the program may write what it must keep before it quits.
class FinDeSession : public QObject {
  Q_OBJECT
 public:
  explicit FinDeSession(QObject* parent = nullptr);
  ~FinDeSession() override;

 signals:
  void Demandee(int signal);

 private:
  void Lit();
  QSocketNotifier* m_notificateur = nullptr;
};
