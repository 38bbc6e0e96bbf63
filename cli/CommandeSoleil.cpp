// meteo-cli soleil --date AAAA-MM-JJ --lat N --lon N
#include <QDate>
#include <QJsonObject>

#include "astro/SoleilLune.h"
#include "cli/Commandes.h"

namespace {

// Prints the sunrise and sunset of one day at one place, along with a ready-made text. The date
// and coordinates are validated together, so any mistake gets the same usage message, and then one
// Lieu serves all three calculations.
int Soleil(const QStringList& arguments) {
  const QDate date =
      QDate::fromString(Cli::Option(arguments, QStringLiteral("--date")), Qt::ISODate);
  bool latOk = false;
  bool lonOk = false;
  const double latitude = Cli::Option(arguments, QStringLiteral("--lat")).toDouble(&latOk);
  const double longitude = Cli::Option(arguments, QStringLiteral("--lon")).toDouble(&lonOk);
  if (!date.isValid() || !latOk || !lonOk || latitude < -90 || latitude > 90)
    return Cli::Usage(
        QStringLiteral("soleil attend --date AAAA-MM-JJ --lat N --lon N (longitude comptée "
                       "positive vers l'ouest)."));
  // Latitude comes first, and the longitude keeps the sign it was typed with, positive towards the
  // west, as the usage message says.
  const Lieu lieu{latitude, longitude};
  Cli::Imprime(QJsonObject{{"lever", HeureSoleil(EvenementSoleil::Lever, date, lieu)},
                           {"coucher", HeureSoleil(EvenementSoleil::Coucher, date, lieu)},
                           {"texte", TexteSoleil(date, lieu)}});
  return Cli::kOk;
}

const Cli::Inscription kSoleil(
    {.nom = "soleil",
     .usage = "soleil --date AAAA-MM-JJ --lat N --lon N",
     .resume = "Heures de lever et de coucher du soleil (UTC) d'un jour en un lieu.",
     .options = {{"--date", "AAAA-MM-JJ", "le jour"},
                 {"--lat", "N", "latitude en degrés, positive vers le nord"},
                 {"--lon", "N", "longitude en degrés, positive vers l'ouest (comme dans un relevé)"}},
     .exemple = "soleil --date 2026-06-21 --lat 48.11 --lon 1.68"},
    Soleil);

}  // namespace
