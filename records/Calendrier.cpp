/*
 * Steps one day back or forward inside a single year, with the month lengths JoursParMois() gives
 * for that year.
 */
#include "records/Calendrier.h"

#include "records/Vocabulaire.h"

std::optional<JourMois> JourVoisin(int32_t annee, JourMois depuis, int sens) {
  const TJoursParMois jours = JoursParMois(annee);
  if (sens < 0) {
    if (depuis.jour > 1) return JourMois{depuis.mois, depuis.jour - 1};
    // From 1 March this gives month 2, day jours[2].
    if (depuis.mois > 1) return JourMois{depuis.mois - 1, jours[depuis.mois - 1]};
    return std::nullopt;
  }
  if (depuis.jour < jours[depuis.mois]) return JourMois{depuis.mois, depuis.jour + 1};
  if (depuis.mois < 12) return JourMois{depuis.mois + 1, 1};
  return std::nullopt;
}
