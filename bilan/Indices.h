#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "bilan/Bilan.h"
#include "records/Releve.h"

// Frost and growing seasons, and the internationally defined climate indices
// that need only daily Tn, Tx and rain, for one calendar year. Tn is the morning
// reading, Tx the afternoon one; a reading that is "-", not a number, or of a day
// after `AujourdHui()` is missing. Pure functions of the records.

// A date that a missing reading could move is unknown; a known date may be
// none at all ("aucune": no such day in the year).
struct DateIndice {
  bool Connue = false;
  std::optional<DateBilan> Date;  // empty when known: there is none
  bool operator==(const DateIndice&) const = default;
};

struct GelAnnee {
  DateIndice DernierePrintemps;      // last Tn <= 0 before 1 July
  DateIndice PremiereAutomne;        // first Tn <= 0 from 1 July
  std::optional<int> SaisonSansGel;  // days strictly between them
};

// Sums over a window of days; a sum or date whose window misses a day is empty.
struct SommesAnnee {
  std::optional<double> Dj0, Dj5, Dj10;  // sum of Tm - base on days with Tm above it
  DateIndice T200;                       // Tm summed from 1 January, negative as 0, reaches 200
  std::optional<double> Huglin;          // 1 April - 30 September, with the latitude's coefficient
};

// The published definitions, strict thresholds; empty where the published
// missing-data rule voids the year for the quantity.
struct EtccdiAnnee {
  std::optional<int> FD, SU, ID, TR, GSL;
  std::optional<double> TXx, TNx, TXn, TNn, DTR;
  std::optional<double> Rx1day, Rx5day, SDII, PRCPTOT;
  std::optional<int> R10mm, R20mm, CDD, CWD;
};

struct IndicesAnnee {
  int Annee = 0;
  GelAnnee Gel;
  SommesAnnee Sommes;
  EtccdiAnnee Etccdi;
};

// A month missing more days than this is void, and so is a year missing more
// than `kEtccdiManquantsAnnee` days or having a void month.
constexpr int kEtccdiManquantsMois = 3;
constexpr int kEtccdiManquantsAnnee = 15;

// Huglin's coefficient of a latitude in whole degrees, north or south.
double CoefficientHuglin(int latitude);

// The indices of `releve`'s year. The records of the years before and after,
// when given, carry the dry and wet runs and the 5-day totals across New Year.
IndicesAnnee CalculeIndices(const TReleve& releve, const TReleve* precedent = nullptr,
                            const TReleve* suivant = nullptr);

// The indices of records of one place, one a year, by year: each takes its
// neighbours among them.
std::vector<IndicesAnnee> CalculeIndices(const std::vector<const TReleve*>& releves);

// A date of the year as its day of the year (1 January is 1), and back in a
// year of 365 days.
int JourDeLAnnee(const DateBilan& date);
QString TexteJourDeLAnnee(int jour);  // "12/04"
