#pragma once

#include <QDate>
#include <QString>

class Reglages;

// Where the photo of a day is looked for, and whether it is there.
struct ImageJour {
  QString CheminImageJour;
  bool ImageJourPresente = false;
};

// Reads "Util" and "Extension" of section "Photo du jour" at each call. The file
// name is the date as JJMMAAAA, a dot and the extension, in the photo folder.
ImageJour ChercheImageJour(const Reglages& reglages, const QDate& date);
