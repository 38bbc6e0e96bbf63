#pragma once

#include <QJsonObject>
#include <QStringList>

#include "cli/Commandes.h"
#include "csv/ImportCsv.h"

// The options `importe` and `importe-annees` share, read from the arguments.
namespace Cli {

struct ArgumentsImport {
  QStringList positionnels;
  QHash<QString, QString> valeurs;  // "--sortie" -> its value
  bool remplacer = false;
  bool lignesValides = false;
  OptionsImport options;
};

// Reads the arguments: `avecValeur` are the options of this command that take
// a value besides the shared ones. Empty text when they are right, else the
// usage mistake.
QString LitArgumentsImport(const QStringList& arguments, const QStringList& avecValeur,
                           ArgumentsImport& lus);

// A refusal of the whole file, with what to do about it in the words of the
// command line.
QString RefusFichierImport(const QString& refus, ConseilImport conseil);

// The JSON keys every import shares.
QJsonObject ResumeImport(const PlanImport& plan, bool remplacer);

extern const char kOptionsImport[];

// The options above, each explained, for the help of the commands that share them.
std::vector<OptionCli> AideOptionsImport();

}  // namespace Cli
