/*
 * Finds round bounds and a round step for a chart axis, then writes the tick values with the
 * decimals that step needs.
 */
#include "bilan/Graduations.h"

#include <algorithm>
#include <cmath>

// Rounded, not truncated: 0.3 / 0.1 is 2.9999999999999996, which must count as 3 intervals, hence
// 4 ticks.
int Graduations::Nombre() const { return int(std::lround((maxi - mini) / pas)) + 1; }

Graduations GraduationsRondes(double bas, double haut, int traitsMax) {
  if (haut < bas) std::swap(bas, haut);
  // A flat range has no logarithm to start from: 5 to 5 becomes 4 to 6.
  if (haut - bas < 1e-9) {
    bas -= 1;
    haut += 1;
  }
  traitsMax = std::max(1, traitsMax);
  const double brut = (haut - bas) / traitsMax;
  int puissance = int(std::floor(std::log10(brut)));
  // From -3 to 17 in 5 intervals, `brut` is 4: steps 1, 2 and 2.5 need too many, 5 gives -5 to 20.
  for (;; ++puissance) {
    for (const double facteur : {1.0, 2.0, 2.5, 5.0}) {
      const double pas = facteur * std::pow(10.0, puissance);
      const double mini = std::floor(bas / pas + 1e-9) * pas;
      const double maxi = std::ceil(haut / pas - 1e-9) * pas;
      if ((maxi - mini) / pas > traitsMax + 1e-9) continue;
      // 2.5 needs one decimal more than its power of ten.
      const int decimales = std::max(0, -puissance + (facteur == 2.5 ? 1 : 0));
      // 112 × 0.1 is 11.200000000000001: the ends are rounded to the step's decimals.
      const double echelle = std::pow(10.0, decimales);
      return {std::round(mini * echelle) / echelle + 0.0, std::round(maxi * echelle) / echelle + 0.0, pas,
              decimales};
    }
  }
}

QString TexteGraduation(double valeur, int decimales, const QLocale& locale) {
  QLocale sansGroupes = locale;
  sansGroupes.setNumberOptions(locale.numberOptions() | QLocale::OmitGroupSeparator);
  // No "-0" on the axis.
  if (std::abs(valeur) < 0.5 * std::pow(10.0, -decimales)) valeur = 0;
  return sansGroupes.toString(valeur, 'f', decimales);
}
