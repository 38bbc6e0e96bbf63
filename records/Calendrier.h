#pragma once

#include <cstdint>
#include <optional>

// A day of the record's year, month 1..12 and day 1..31.
struct JourMois {
  int mois = 1;
  int jour = 1;
  bool operator==(const JourMois&) const = default;
};

// The day before (sens < 0) or after (sens > 0) within the record's year, across
// month ends; nothing before 1 January or after 31 December.
std::optional<JourMois> JourVoisin(int32_t annee, JourMois depuis, int sens);
