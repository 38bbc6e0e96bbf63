#include "astro/Astronomie.h"

#include <libnova/lunar.h>
#include <libnova/nutation.h>
#include <libnova/sidereal_time.h>
#include <libnova/solar.h>

#include <cmath>
#include <numbers>

#include "astro/DeltaT.h"

namespace {

constexpr double kJourJulienEpoque = 2440587.5;  // 1970-01-01 00:00 UTC
constexpr double kMsParJour = 86400000.0;
constexpr double kMoisSynodique = 29.530588853;                // mean length of a lunation, days
constexpr double kVitesseElongation = 360.0 / kMoisSynodique;  // degrees per day, mean
constexpr double kPrecisionJours = 1.0 / 86400.0;              // root search stops at one second
constexpr double kJourSideral = 360.985647;       // degrees of Earth rotation per day of UT
constexpr double kHauteurLeverCoucher = -0.8333;  // centre of the sun, refraction included
constexpr double kJourJulienJ2000 = 2451545.0;
constexpr double kAberrationSecondes = 20.4898;  // annual aberration, arc seconds at 1 au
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

double Radians(double degres) { return degres * std::numbers::pi / 180.0; }
double Degres(double radians) { return radians * 180.0 / std::numbers::pi; }

// The lunar and solar theories run on terrestrial time; the instants we handle are UT.
// libnova's own difference between the two is extrapolated from before 2000 and runs a
// minute ahead by the 2020s.
double JourJulienTT(double jourJulienUT) {
  return jourJulienUT + DeltaT(AnneeDecimale(jourJulienUT)) / 86400.0;
}

// libnova's solar and lunar theories give geometric places on the ecliptic and equinox of
// J2000, without aberration; precession and nutation move both bodies alike.

// Apparent place of the sun's centre, on the true equator and equinox of the date.
ln_equ_posn SoleilApparent(double jourJulienTT) {
  ln_helio_posn geometrique{};
  ln_get_solar_geom_coords(jourJulienTT, &geometrique);
  ln_nutation nutation{};
  ln_get_nutation(jourJulienTT, &nutation);
  const double t = (jourJulienTT - kJourJulienJ2000) / 36525.0;
  const double precessionSecondes = t * (5029.0966 + t * (1.11113 - t * 0.000006));
  // The sun stays within a second of arc of the ecliptic of the date: its latitude is left out.
  const double longitude =
      Radians(geometrique.L + nutation.longitude +
              (precessionSecondes - kAberrationSecondes / geometrique.R) / 3600.0);
  const double obliquite = Radians(nutation.ecliptic + nutation.obliquity);
  return {Normalise360(
              Degres(std::atan2(std::sin(longitude) * std::cos(obliquite), std::cos(longitude)))),
          Degres(std::asin(std::sin(obliquite) * std::sin(longitude)))};
}

double ElongationJour(double jourJulienUT) {
  const double jde = JourJulienTT(jourJulienUT);
  ln_lnlat_posn lune{};
  ln_get_lunar_ecl_coords(jde, &lune, kPrecisionSerieLunaire);
  ln_helio_posn soleil{};
  ln_get_solar_geom_coords(jde, &soleil);
  // Both places share their frame: only the sun's aberration is left to apply.
  return Normalise360(lune.lng - soleil.L + kAberrationSecondes / soleil.R / 3600.0);
}

// Hour angle of the sun's centre at the rise/set altitude, in degrees; empty when the sun
// stays above or below that altitude all day.
std::optional<double> AngleHoraireHorizon(double declinaison, double latitude) {
  const double cosinus = (std::sin(Radians(kHauteurLeverCoucher)) -
                          std::sin(Radians(latitude)) * std::sin(Radians(declinaison))) /
                         (std::cos(Radians(latitude)) * std::cos(Radians(declinaison)));
  if (std::abs(cosinus) > 1) return std::nullopt;
  return Degres(std::acos(cosinus));
}

// Instant (UT Julian day) near `estimation` where the sun's local hour angle reaches the
// rise (negative) or set (positive) hour angle of the day. The sun's place changes slowly,
// so correcting by the hour-angle gap converges in a few steps.
std::optional<double> ChercheLeverCoucher(double estimation, EvenementSoleil evenement,
                                          double latitude, double longitudeEst) {
  double t = estimation;
  for (int i = 0; i < 20; ++i) {
    const ln_equ_posn soleil = SoleilApparent(JourJulienTT(t));
    const std::optional<double> horizon = AngleHoraireHorizon(soleil.dec, latitude);
    if (!horizon) return std::nullopt;
    const double cible = evenement == EvenementSoleil::Lever ? -*horizon : *horizon;
    const double angleHoraire = ln_get_apparent_sidereal_time(t) * 15.0 + longitudeEst - soleil.ra;
    const double pas = Normalise180(cible - angleHoraire) / kJourSideral;
    t += pas;
    if (std::abs(pas) < kPrecisionJours / 10) return t;
  }
  return t;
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
  // The events of the local day, around local mean noon: they may fall on a neighbouring
  // UTC day.
  const double longitudeEst = -lieu.longitudeOuest;
  const double midiLocal = JourJulien(date) + 0.5 - longitudeEst / 360.0;
  const ln_equ_posn soleil = SoleilApparent(JourJulienTT(midiLocal));
  const std::optional<double> horizon = AngleHoraireHorizon(soleil.dec, lieu.latitude);
  if (!horizon) return std::nullopt;
  const double ecart = (evenement == EvenementSoleil::Lever ? -*horizon : *horizon) / kJourSideral;
  const std::optional<double> instant =
      ChercheLeverCoucher(midiLocal + ecart, evenement, lieu.latitude, longitudeEst);
  if (!instant) return std::nullopt;
  return Instant(*instant);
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
  return ln_get_lunar_disk(JourJulienTT(JourJulien(moment)));
}

double ElongationLune(const QDateTime& moment) { return ElongationJour(JourJulien(moment)); }
