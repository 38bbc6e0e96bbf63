// meteo-cli lune --date AAAA-MM-JJ
#include <QDate>
#include <QJsonObject>

#include "astro/SoleilLune.h"
#include "cli/Commandes.h"

namespace {

// Prints the moon's age and phase for one day, with the dates of the phases of its cycle.
// CalculeCycleLunaire does all the computing; this code only checks the date and names the results
// in JSON.
int Lune(const QStringList& arguments) {
  // A text that is not an ISO date or not a real day, such as 2026-02-30, yields an invalid QDate,
  // so the single test below covers both.
  const QDate date =
      QDate::fromString(Cli::Option(arguments, QStringLiteral("--date")), Qt::ISODate);
  if (!date.isValid()) return Cli::Usage(QStringLiteral("lune attend --date AAAA-MM-JJ."));
  const CycleLunaire cycle = CalculeCycleLunaire(date);
  Cli::Imprime(QJsonObject{{"age", cycle.age},
                           {"pourcentage", cycle.phase},
                           {"phase", cycle.nomPhase},
                           {"nouvelle_lune", cycle.nouvelleLune},
                           {"premier_quartier", cycle.premierQuartier},
                           {"pleine_lune", cycle.pleineLune},
                           {"dernier_quartier", cycle.dernierQuartier},
                           {"prochaine_nouvelle_lune", cycle.prochaineNouvelleLune}});
  return Cli::kOk;
}

const Cli::Inscription kLune(
    {.nom = "lune",
     .usage = "lune --date AAAA-MM-JJ",
     .resume = "Âge et phase de la lune d'un jour, et les dates des phases de son cycle.",
     .options = {{"--date", "AAAA-MM-JJ", "le jour"}},
     .exemple = "lune --date 2026-06-21"},
    Lune);

}  // namespace
