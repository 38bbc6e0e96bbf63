#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

#include "astro/Astronomie.h"

// The texts of the sun and the moon shown for the selected day.

// "hh:nn UTC" for the event that falls on `date` (UTC), else "---".
QString HeureSoleil(EvenementSoleil evenement, const QDate& date, const Lieu& lieu);

// Free text of the page-a-day calendar: "Soleil :", "Lever ...", "Coucher ..." separated
// by a line feed then a carriage return. An invalid date (no record) leaves the times empty.
QString TexteSoleil(const QDate& date, const Lieu& lieu);

// The side of Greenwich a longitude of the record stands for (west counted
// positive): "2° E" for -2, "5° O" for 5, "0°" on the meridian.
QString SensLongitude(int longitude);

// "3 janvier 2003 20:23 UTC"
QString FormatePhaseLune(const QDateTime& instant);

// Lit percentage of the moon at 00:00 UTC of the date, rounded.
int PourcentageLune(const QDate& date);

// "Croissante" when the percentage of the next day is greater, else "Décroissante".
QString SensPhaseLune(const QDate& date);

// Texts of the moon-cycle window for a date.
struct CycleLunaire {
  int pourcentage = 0;
  QString age;              // "12 jours"
  QString phase;            // "85%"
  QString nomPhase;         // "Nouvelle lune", "Pleine lune", "Croissante", "Décroissante"
  QString nouvelleLune;     // the last new moon at or before the date
  QString premierQuartier;  // the next quarters and full moon after that new moon
  QString pleineLune;
  QString dernierQuartier;
  QString prochaineNouvelleLune;  // the next new moon at or after the date
};
CycleLunaire CalculeCycleLunaire(const QDate& date);
