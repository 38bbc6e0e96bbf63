#pragma once

#include <QString>
#include <optional>

// Numbers read from a file are written as the record's own readings are typed:
// a decimal comma and the digits the file gives.

// A number of a file as the record writes it: a decimal comma for the point,
// everything else as read ("10.90" gives "10,90", "-0.04" gives "-0,04"), so
// that the record's own text read back is itself. A number in another
// notation ("1e3") is written to one decimal. None when the text is no number.
std::optional<QString> TexteNombreLu(const QString& texte);

// A computed value to one decimal, half away from zero, never "-0,0": 6.35
// gives "6,4", -0.04 gives "0,0".
QString TexteDixiemes(double valeur);

// Whether both texts give exactly the same number ("10,9" and "10.90"); false
// when either is no number.
bool MemeNombre(const QString& a, const QString& b);
