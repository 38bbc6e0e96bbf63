#include "astro/DeltaT.h"

#include <libnova/dynamical_time.h>

#include <array>
#include <cmath>

namespace {

// Observed values on 1 January of each year from 1950 (IERS: TT - UT1 = 32.184 s +
// TAI - UTC - (UT1 - UTC)).
constexpr int kPremiereAnneeObservee = 1950;
constexpr std::array kObservations{
    29.15, 29.57, 29.97, 30.36, 30.72, 31.07, 31.35, 31.68, 32.18, 32.68,  // 1950
    33.15, 33.59, 34.00, 34.47, 35.03, 35.73, 36.54, 37.43, 38.29, 39.20,  // 1960
    40.18, 41.17, 42.23, 43.37, 44.49, 45.48, 46.46, 47.52, 48.53, 49.59,  // 1970
    50.54, 51.38, 52.17, 52.96, 53.79, 54.34, 54.87, 55.32, 55.82, 56.30,  // 1980
    56.86, 57.57, 58.31, 59.12, 59.98, 60.78, 61.63, 62.30, 62.97, 63.47,  // 1990
    63.83, 64.09, 64.30, 64.47, 64.57, 64.69, 64.85, 65.15, 65.46, 65.78,  // 2000
    66.07, 66.32, 66.60, 66.91, 67.28, 67.64, 68.10, 68.59, 68.97, 69.22,  // 2010
    69.36, 69.36, 69.29, 69.20, 69.17, 69.14, 69.10,                       // 2020
};
constexpr double kDerniereAnneeObservee = kPremiereAnneeObservee + kObservations.size() - 1;

constexpr double kJourJulien2000 = 2451544.5;  // 1 January 2000, 00:00
constexpr double kJoursParAn = 365.2425;

// Polynomials of Espenak and Meeus (2006), fitted to the observations of the 20th century
// and extrapolated after them.
double Polynome1900a1950(double annee) {
  if (annee < 1920) {
    const double t = annee - 1900;
    return -2.79 + t * (1.494119 + t * (-0.0598939 + t * (0.0061966 + t * -0.000197)));
  }
  if (annee < 1941) {
    const double t = annee - 1920;
    return 21.20 + t * (0.84493 + t * (-0.076100 + t * 0.0020936));
  }
  const double t = annee - 1950;
  return 29.07 + t * (0.407 + t * (-1.0 / 233 + t / 2547));
}

double PolynomeFutur(double annee) {
  if (annee < 2050) {
    const double t = annee - 2000;
    return 62.92 + t * (0.32217 + t * 0.005589);
  }
  const double u = (annee - 1820) / 100;
  const double parabole = -20 + 32 * u * u;
  return annee < 2150 ? parabole - 0.5628 * (2150 - annee) : parabole;
}

}  // namespace

double AnneeDecimale(double jourJulien) {
  return 2000 + (jourJulien - kJourJulien2000) / kJoursParAn;
}

double DeltaT(double annee) {
  if (annee < 1900) {
    // Earlier centuries: the historical table of Meeus's Astronomical Algorithms.
    return ln_get_dynamical_time_diff(kJourJulien2000 + (annee - 2000) * kJoursParAn);
  }
  if (annee < kPremiereAnneeObservee) return Polynome1900a1950(annee);
  if (annee < kDerniereAnneeObservee) {
    const double position = annee - kPremiereAnneeObservee;
    const auto i = static_cast<std::size_t>(position);
    const double fraction = position - i;
    return kObservations[i] + fraction * (kObservations[i + 1] - kObservations[i]);
  }
  // The Earth's rotation has run ahead of the extrapolation since 2005: the polynomial is
  // moved to join the last observed value, keeping its trend.
  return kObservations.back() + PolynomeFutur(annee) - PolynomeFutur(kDerniereAnneeObservee);
}
