#pragma once

// Difference between terrestrial (dynamical) time and universal time, in seconds, at a
// moment given as a decimal Gregorian year (2024.5 is about 1 July 2024). The theories of
// the sun and the moon run on terrestrial time; civil instants are universal time.
double DeltaT(double annee);

// Decimal year of a Julian day.
double AnneeDecimale(double jourJulien);
