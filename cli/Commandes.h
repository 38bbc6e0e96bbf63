#pragma once

#include <QByteArray>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <QStringList>
#include <vector>

// meteo-cli: every command prints UTF-8 JSON on stdout; errors go to stderr in
// French, with status 1 (refused input, refused output path, failed write) or 2 (usage);
// `compare` alone ends with 3 when the keyings differ.
// --help and --version print text on stdout.
namespace Cli {

constexpr int kOk = 0;
constexpr int kErreur = 1;
constexpr int kUsage = 2;
// compare: the two keyings differ, so that a script can stop on it.
constexpr int kDifferent = 3;

// The command receives its files first, then its options in the order given
// ("--nom valeur" or "--nom"): options may be written before or after the files,
// and a file that begins with "-" arrives as "./-x.met", never mistaken for an option.
using Commande = int (*)(const QStringList& arguments);

// An option a command accepts: "--nom VALEUR", or a switch when valeur is null.
struct OptionCli {
  const char* nom = nullptr;
  const char* valeur = nullptr;
  const char* aide = "";
};

// What meteo-cli COMMANDE --help shows, and what the dispatcher accepts.
struct Description {
  const char* nom = nullptr;
  const char* usage = nullptr;  // after "meteo-cli ": "stats F.met --mois N | --du JJ/MM --au JJ/MM"
  const char* resume = "";      // what the command does, one sentence
  std::vector<OptionCli> options;
  const char* exemple = "";     // after "meteo-cli "
};

// A command file registers itself with a static Inscription.
struct Inscription {
  Inscription(Description description, Commande commande);
  // Short form: the options are read from the usage line ("--csv X.csv", "[--remplacer]"); the
  // lines after it describe the command, "exemple : meteo-cli ..." giving its example.
  Inscription(const char* nom, const char* usage, Commande commande);
};

// The arguments without the program name; `octets`, when given, holds the bytes
// each was decoded from. A file, or an option's value, whose bytes are not UTF-8
// is refused (status 1): its decoded name would be another file's.
int Lance(const QStringList& arguments, const QList<QByteArray>& octets = {});

void Imprime(const QJsonValue& valeur);
int Erreur(const QString& message, int statut = kErreur);
// A usage mistake: the message and the usage of the running command on stderr, status 2.
int Usage(const QString& message);

// Value of "--nom valeur" in the arguments; null when absent.
QString Option(const QStringList& arguments, const QString& nom);
bool Drapeau(const QStringList& arguments, const QString& nom);

}  // namespace Cli
