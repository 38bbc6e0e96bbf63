#include "astro/Astronomie.h"

#include <libnova/dynamical_time.h>
#include <libnova/lunar.h>
#include <libnova/solar.h>

#include <cmath>

namespace {

constexpr double kJourJulienEpoque = 2440587.5;  // 1970-01-01 00:00 UTC
constexpr double kMsParJour = 86400000.0;
constexpr double kMoisSynodique = 29.530588853;                // mean length of a lunation, days
constexpr double kVitesseElongation = 360.0 / kMoisSynodique;  // degrees per day, mean
constexpr double kPrecisionJours = 1.0 / 86400.0;              // root search stops at one second
// Truncation of the lunar series: within an arc second of the whole series, about
// thirty times faster.
constexpr double kPrecisionSerieLunaire = 1e-6;

double JourJulien(const QDateTime& moment) {
  return moment.toMSecsSinceEpoch() / kMsParJour + kJourJulienEpoque;
}

QDateTime Instant(double jourJulien) {
  return QDateTime::fromMSecsSinceEpoch(std::llround((jourJulien - kJourJulienEpoque) * kMsParJour),
                                        Qt::UTC);
}

double JourJulien(const QDate& date) { return JourJulien(QDateTime(date, QTime(0, 0), Qt::UTC)); }

// Angle brought into [0, 360).
double Normalise360(double angle) {
  const double a = std::fmod(angle, 360.0);
  return a < 0 ? a + 360.0 : a;
}

// Angle brought into [-180, 180).
double Normalise180(double angle) { return Normalise360(angle + 180.0) - 180.0; }

// The lunar and solar theories run on dynamical time; the instants we handle are UT.
double ElongationJour(double jourJulienUT) {
  const double jde = ln_get_jde(jourJulienUT);
  ln_lnlat_posn lune{};
  ln_get_lunar_ecl_coords(jde, &lune, kPrecisionSerieLunaire);
  ln_lnlat_posn soleil{};
  ln_get_solar_ecl_coords(jde, &soleil);
  return Normalise360(lune.lng - soleil.lng);
}

// The instant near `estimation` where the elongation equals `angle`. The elongation
// grows by 10 to 15 degrees a day, so dividing the gap by the mean rate converges fast.
double ChercheElongation(double estimation, double angle) {
  double t = estimation;
  for (int i = 0; i < 50; ++i) {
    const double pas = Normalise180(angle - ElongationJour(t)) / kVitesseElongation;
    t += pas;
    if (std::abs(pas) < kPrecisionJours) break;
  }
  return t;
}

}  // namespace

std::optional<QDateTime> InstantSoleil(EvenementSoleil evenement, const QDate& date,
                                       const Lieu& lieu) {
  // libnova counts longitudes positive toward the East and returns the events of the
  // 24 hours that follow the given instant: starting at local mean midnight gives
  // the events of the local day, which may fall on a neighbouring UTC day.
  ln_lnlat_posn observateur{-lieu.longitudeOuest, lieu.latitude};
  const double minuitLocal = JourJulien(date) - observateur.lng / 360.0;
  ln_rst_time instants{};
  if (ln_get_solar_rst_horizon(minuitLocal, &observateur, LN_SOLAR_STANDART_HORIZON, &instants) !=
      0)
    return std::nullopt;
  return Instant(evenement == EvenementSoleil::Lever ? instants.rise : instants.set);
}

QDateTime DernierePhase(const QDateTime& moment, PhaseLune phase) {
  const double t = JourJulien(moment);
  const double angle = static_cast<double>(phase);
  const double retard = Normalise360(ElongationJour(t) - angle) / kVitesseElongation;
  double racine = ChercheElongation(t - retard, angle);
  // The mean rate may place the estimate on the wrong side of the moment: step by a lunation.
  if (racine > t) racine = ChercheElongation(racine - kMoisSynodique, angle);
  const double suivante = ChercheElongation(racine + kMoisSynodique, angle);
  if (suivante <= t) racine = suivante;
  return Instant(racine);
}

QDateTime ProchainePhase(const QDateTime& moment, PhaseLune phase) {
  const double t = JourJulien(moment);
  const double angle = static_cast<double>(phase);
  const double avance = Normalise360(angle - ElongationJour(t)) / kVitesseElongation;
  double racine = ChercheElongation(t + avance, angle);
  if (racine < t) racine = ChercheElongation(racine + kMoisSynodique, angle);
  const double precedente = ChercheElongation(racine - kMoisSynodique, angle);
  if (precedente >= t) racine = precedente;
  return Instant(racine);
}

double AgeLune(const QDateTime& moment) {
  return (JourJulien(moment) - JourJulien(DernierePhase(moment, PhaseLune::NouvelleLune)));
}

double FractionEclairee(const QDateTime& moment) {
  return ln_get_lunar_disk(ln_get_jde(JourJulien(moment)));
}

double ElongationLune(const QDateTime& moment) { return ElongationJour(JourJulien(moment)); }
