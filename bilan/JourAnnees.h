#pragma once

#include <QLocale>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "records/Releve.h"

// One calendar day across the yearly records of a place: each year's readings
// of that date, the warmest and coldest of them with their year, and their means.

struct LectureJourAnnee {
  int Annee = 0;
  std::optional<double> Tn, Tx, Rr;  // empty for "-" or a text that is not a number
};

struct RecordJourAnnee {
  double Valeur = 0;
  int Annee = 0;
  bool operator==(const RecordJourAnnee&) const = default;
};

struct JourAnnees {
  int Mois = 1;
  int Jour = 1;
  std::vector<LectureJourAnnee> Annees;  // by year, only those having the date
  // The earliest year holds a tie; empty when no year has the reading.
  std::optional<RecordJourAnnee> TnMin, TnMax, TxMin, TxMax, RrMax;
  std::optional<double> TnMoy, TxMoy;  // over the years having the reading, one decimal
};

// A day of the calendar: 29 February is one, being a day of leap years.
bool JourDuCalendrier(int mois, int jour);

// "MM-JJ" read as a day of the calendar; empty when it is none.
std::optional<std::pair<int, int>> LitMoisJour(const QString& texte);

// The short block of the page-a-day calendar: a heading, the warmest and coldest
// Tx and Tn of the date with their year, the means; empty without any year.
QStringList LignesCeJourLa(const JourAnnees& jour, const QLocale& locale = QLocale());

// The day `jour`/`mois` in the records, taken in any order.
JourAnnees CalculeJourAnnees(const std::vector<const TReleve*>& releves, int mois, int jour);
