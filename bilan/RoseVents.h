#pragma once

#include <array>

#include "records/Releve.h"

// The wind rose of a month or of a year: the morning and afternoon readings
// that have a direction (codes 0..7, clockwise from North), by direction and
// force. Readings without a direction, or with a code outside 0..7, are left
// out; days after today are no days.
struct RoseVents {
  // [direction][force]: force 1..5 by its code, 0 for a calm or an unread force.
  std::array<std::array<int, 6>, 8> Nombre{};
  int Total = 0;  // readings used
  // Share of all the readings used, in %, of a direction up to force `force`.
  double Part(int direction, int force) const;
};

// `mois` 1..12, or 0 for the whole year.
RoseVents CalculeRose(const TReleve& releve, int mois);
