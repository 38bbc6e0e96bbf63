#pragma once

#include <QMetaType>
#include <optional>

// Types the data tables of several tests carry, declared once for the whole program.
Q_DECLARE_METATYPE(std::optional<int>)
Q_DECLARE_METATYPE(std::optional<double>)
