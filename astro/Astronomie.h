#pragma once

#include <QDate>
#include <QDateTime>
#include <optional>

// Sun and moon computations (Meeus' methods, through libnova). Every instant is UTC.

enum class EvenementSoleil { Lever, Coucher };

// The four principal phases, by the moon's elongation from the sun in degrees.
enum class PhaseLune {
  NouvelleLune = 0,
  PremierQuartier = 90,
  PleineLune = 180,
  DernierQuartier = 270
};

// The place of observation in whole or real degrees. Longitude counts positive toward
// the West, as in the record: a place 2 degrees east of Greenwich has the longitude -2.
struct Lieu {
  double latitude = 48;
  double longitudeOuest = -2;
};

// Rise or set of the sun (upper limb at -0.8333 degrees) during the local solar day
// of `date` at `lieu`: its UTC day part may be the day before or the day after.
// Empty when the sun neither rises nor sets that day (polar day or night).
std::optional<QDateTime> InstantSoleil(EvenementSoleil evenement, const QDate& date,
                                       const Lieu& lieu);

// Latest phase at or before / first phase at or after the moment.
QDateTime DernierePhase(const QDateTime& moment, PhaseLune phase);
QDateTime ProchainePhase(const QDateTime& moment, PhaseLune phase);

// Days since the last new moon, 0 to about 29.53.
double AgeLune(const QDateTime& moment);
// Illuminated fraction of the moon's disc, 0 to 1.
double FractionEclairee(const QDateTime& moment);
// Geocentric elongation of the moon east of the sun, in degrees [0, 360):
// below 180 the moon waxes.
double ElongationLune(const QDateTime& moment);
