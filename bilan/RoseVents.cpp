/*
 * Counts a record's wind readings by direction and force, and gives cumulated shares of them.
 */
#include "bilan/RoseVents.h"

#include <tuple>

#include "bilan/Horloge.h"
#include "records/Vocabulaire.h"

double RoseVents::Part(int direction, int force) const {
  // With 4 readings in all, one at force 0 and one at force 2 in a direction, its share up to
  // force 2 is 100 x 2 / 4 = 50.
  if (Total == 0) return 0;
  int n = 0;
  for (int f = 0; f <= force; ++f) n += Nombre[size_t(direction)][size_t(f)];
  return 100.0 * n / Total;
}

RoseVents CalculeRose(const TReleve& releve, int mois) {
  RoseVents rose;
  const TJoursParMois jours = JoursParMois(releve.Annee);
  const QDate aujourdhui = AujourdHui();
  for (int m = mois == 0 ? 1 : mois; m <= (mois == 0 ? 12 : mois); ++m)
    for (int d = 1; d <= jours[m]; ++d) {
      // Leaves the current month only; a later month stops at its own first day.
      if (std::tuple(releve.Annee, m, d) >
          std::tuple(aujourdhui.year(), aujourdhui.month(), aujourdhui.day()))
        break;
      const TJour& jour = releve.Jour(m, d);
      for (Moment moment : {Moment::Mat, Moment::Apm}) {
        const int direction = DirVent(jour, moment);
        if (direction < 0 || direction >= kNbDirVent) continue;
        const int force = ForceVent(jour, moment);
        ++rose.Nombre[size_t(direction)][force >= 1 && force <= 5 ? size_t(force) : 0];
        ++rose.Total;
      }
    }
  return rose;
}
