#pragma once

#include <QJsonValue>
#include <QString>
#include <QStringList>

// meteo-cli: every command prints UTF-8 JSON on stdout; errors go to stderr in
// French, with status 1 (refused file, conversion error) or 2 (usage).
namespace Cli {

constexpr int kOk = 0;
constexpr int kErreur = 1;
constexpr int kUsage = 2;

using Commande = int (*)(const QStringList& arguments);

// A command file registers itself with a static Inscription.
struct Inscription {
  Inscription(const char* nom, const char* usage, Commande commande);
};

int Lance(const QStringList& arguments);  // arguments without the program name

void Imprime(const QJsonValue& valeur);
int Erreur(const QString& message, int statut = kErreur);
int Usage(const QString& message);

// Value of "--nom valeur" in the arguments; null when absent.
QString Option(const QStringList& arguments, const QString& nom);
bool Drapeau(const QStringList& arguments, const QString& nom);

}  // namespace Cli
