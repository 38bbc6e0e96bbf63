// meteo-cli adresses --date AAAA-MM-JJ
#include <QDate>
#include <QJsonObject>

#include "cli/Commandes.h"
#include "ini/HotesSatellite.h"
#include "satellite/AdressesSatellite.h"

namespace {

int Adresses(const QStringList& arguments) {
  // A day that doesn't exist, such as 2026-02-30, gives an invalid QDate and is refused below with
  // the usage text.
  const QDate date = QDate::fromString(Cli::Option(arguments, QStringLiteral("--date")),
                                       QStringLiteral("yyyy-MM-dd"));
  // Two arguments exactly, the option and its value: an extra one is refused rather than ignored.
  if (arguments.size() != 2 || !date.isValid())
    return Cli::Usage(QStringLiteral("adresses attend --date AAAA-MM-JJ."));
  Cli::Imprime(QJsonObject{
      {"NOAA", Satellite::AdresseNOAA(Satellite::HoteNOAAParDefaut + Satellite::CheminNOAA, date)},
      {"Meteosat", Satellite::AdresseMeteosat(
                       Satellite::HoteMeteosatParDefaut + Satellite::CheminMeteosat, date)}});
  return Cli::kOk;
}

// Built during static initialisation; it ties the command's name and help texts to the handler,
// whose return value is the exit code.
const Cli::Inscription kAdresses(
    {.nom = "adresses",
     .usage = "adresses --date AAAA-MM-JJ",
     .resume = "Adresses des images satellite NOAA et Meteosat d'un jour.",
     .options = {{"--date", "AAAA-MM-JJ", "le jour"}},
     .exemple = "adresses --date 2026-12-31"},
    Adresses);

}  // namespace
