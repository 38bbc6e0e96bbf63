#pragma once

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStringList>
#include <QTemporaryFile>
#include <vector>

#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

// Runs meteo-cli as a user with French regional settings (or those of `langue`)
// would, and collects what it answers: its status, its JSON output and its error text.
struct SortieCli {
  int statut = -1;
  QJsonObject json;
  QString erreur;
  QJsonArray liste;  // when the output is a list
};

inline SortieCli LanceCli(const QStringList& arguments, int delaiMs = 30000,
                          const QString& langue = QStringLiteral("fr_FR.UTF-8")) {
  QProcess p;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.remove(QStringLiteral("LC_ALL"));
  env.remove(QStringLiteral("LC_NUMERIC"));
  env.insert(QStringLiteral("LANG"), langue);
  p.setProcessEnvironment(env);
  p.start(QStringLiteral(METEO_BIN_DIR "/meteo-cli"), arguments);
  if (!p.waitForFinished(delaiMs)) return {};
  const QJsonDocument sortie = QJsonDocument::fromJson(p.readAllStandardOutput());
  return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, sortie.object(),
          QString::fromUtf8(p.readAllStandardError()).trimmed(), sortie.array()};
}

// Runs meteo-cli with arguments given as bytes, which QProcess would encode from
// text: a name that is not UTF-8 reaches the program as the system passes it. The
// program gets the test's own environment (the C or the French locale).
// `sortieBrute` receives the standard output as written.
inline SortieCli LanceCliOctets(const QList<QByteArray>& arguments, QByteArray* sortieBrute = nullptr) {
  QTemporaryFile sortie, erreur;
  if (!sortie.open() || !erreur.open()) return {};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, sortie.handle(), 1);
  posix_spawn_file_actions_adddup2(&actions, erreur.handle(), 2);
  QByteArray programme = METEO_BIN_DIR "/meteo-cli";
  std::vector<char*> argv{programme.data()};
  QList<QByteArray> copies = arguments;
  for (QByteArray& a : copies) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  const int lance = posix_spawn(&pid, programme.constData(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  int etat = 0;
  if (lance != 0 || waitpid(pid, &etat, 0) != pid) return {};
  sortie.seek(0);
  erreur.seek(0);
  const QByteArray json = sortie.readAll();
  const QJsonDocument document = QJsonDocument::fromJson(json);
  if (sortieBrute) *sortieBrute = json;
  return {WIFEXITED(etat) ? WEXITSTATUS(etat) : -1, document.object(),
          QString::fromUtf8(erreur.readAll()).trimmed(), document.array()};
}
