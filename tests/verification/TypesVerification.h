#pragma once

#include <QMetaType>
#include <optional>

#include "verification/Verification.h"

// Types of the check tests' data tables, declared once: the tests of the folder
// are compiled together.
Q_DECLARE_METATYPE(ChampMesure)
Q_DECLARE_METATYPE(std::optional<Motif>)
Q_DECLARE_METATYPE(JourMois)
Q_DECLARE_METATYPE(Motif)
