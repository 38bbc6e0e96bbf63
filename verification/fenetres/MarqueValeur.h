#pragma once

#include <optional>

#include "verification/Verification.h"

class QLineEdit;

// Shows on a value field what the checks found: an orange frame and a tool tip
// saying why, or the field's usual look when the value looks right.
void MarqueValeur(QLineEdit* champ, const std::optional<Anomalie>& anomalie);
bool ValeurMarquee(const QLineEdit* champ);
