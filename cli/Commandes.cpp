#include "cli/Commandes.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTextStream>
#include <cstdio>
#include <map>
#include <string>

namespace {

struct Entree {
  std::string usage;
  Cli::Commande commande;
};

std::map<std::string, Entree>& Table() {
  static std::map<std::string, Entree> table;
  return table;
}

QString UsageGeneral() {
  QString texte = QStringLiteral("Usage :\n");
  for (const auto& [nom, entree] : Table())
    texte += QStringLiteral("  meteo-cli %1\n").arg(QString::fromStdString(entree.usage));
  return texte;
}

}  // namespace

namespace Cli {

Inscription::Inscription(const char* nom, const char* usage, Commande commande) {
  Table()[nom] = Entree{usage, commande};
}

int Lance(const QStringList& arguments) {
  if (arguments.isEmpty()) return Usage(QString());
  const auto it = Table().find(arguments.first().toStdString());
  if (it == Table().end())
    return Usage(QStringLiteral("Commande inconnue : %1").arg(arguments.first()));
  return it->second.commande(arguments.mid(1));
}

void Imprime(const QJsonValue& valeur) {
  QByteArray json;
  if (valeur.isObject())
    json = QJsonDocument(valeur.toObject()).toJson(QJsonDocument::Indented);
  else if (valeur.isArray())
    json = QJsonDocument(valeur.toArray()).toJson(QJsonDocument::Indented);
  std::fwrite(json.constData(), 1, json.size(), stdout);
}

int Erreur(const QString& message, int statut) {
  const QByteArray texte = message.toUtf8() + '\n';
  std::fwrite(texte.constData(), 1, texte.size(), stderr);
  return statut;
}

int Usage(const QString& message) {
  return Erreur((message.isEmpty() ? QString() : message + QLatin1Char('\n')) + UsageGeneral(),
                kUsage);
}

QString Option(const QStringList& arguments, const QString& nom) {
  const qsizetype i = arguments.indexOf(nom);
  if (i < 0 || i + 1 >= arguments.size()) return {};
  return arguments.at(i + 1);
}

bool Drapeau(const QStringList& arguments, const QString& nom) { return arguments.contains(nom); }

}  // namespace Cli
