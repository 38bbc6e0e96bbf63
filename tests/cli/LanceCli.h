#pragma once

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStringList>

// Runs meteo-cli as a user with French regional settings would, and collects what
// it answers: its status, its JSON output and its error text.
struct SortieCli {
  int statut = -1;
  QJsonObject json;
  QString erreur;
  QJsonArray liste;  // when the output is a list
};

inline SortieCli LanceCli(const QStringList& arguments, int delaiMs = 30000) {
  QProcess p;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.remove(QStringLiteral("LC_ALL"));
  env.remove(QStringLiteral("LC_NUMERIC"));
  env.insert(QStringLiteral("LANG"), QStringLiteral("fr_FR.UTF-8"));
  p.setProcessEnvironment(env);
  p.start(QStringLiteral(METEO_BIN_DIR "/meteo-cli"), arguments);
  if (!p.waitForFinished(delaiMs)) return {};
  const QJsonDocument sortie = QJsonDocument::fromJson(p.readAllStandardOutput());
  return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, sortie.object(),
          QString::fromUtf8(p.readAllStandardError()).trimmed(), sortie.array()};
}
