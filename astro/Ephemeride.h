#pragma once

#include <QDate>
#include <QString>

// What the page-a-day calendar prints for a date: French calendar saints and
// French public holidays.

// Easter Sunday of a Gregorian year.
QDate DatePaques(int annee);

// Name of the French public holiday falling on the date, empty on other days.
QString JourFerie(const QDate& date);

// Saint (or feast) of the day in the French calendar: "St Basile", "Ste Geneviève".
QString SaintDuJour(const QDate& date);

struct PageEphemeride {
  int annee = 0;
  QString jourSemaine;  // "Samedi"
  int jour = 0;
  QString mois;       // "Juin"
  int jourAnnee = 0;  // 1 for 1 January
  int joursRestants = 0;
  QString saint;
  QString ferie;  // empty when the day is not a public holiday
  bool dimanche = false;
};
PageEphemeride Ephemeride(const QDate& date);
