#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "csv/ImportCsv.h"

// The unit of each column of a file: the one its header writes, else the one
// of the files of its kind, else the one the person chose for the file.

enum class DialecteCsv {
  Aucun,
  National,   // the French national service's files: °C, mm, cm, wind in m/s
  ArchiveUs,  // the US archive: metric (snow in mm, wind in m/s) or standard (°F, inches, mph)
};

// The kind of a file, told by its header's names.
DialecteCsv DialecteDe(const QStringList& entete);

// What a column measures, for its unit.
enum class Grandeur { Temperature, Pluie, Neige, Vitesse, Autre };

// The measure of a reading of the day; Autre for the pressures and for none.
Grandeur GrandeurDe(TexteCourt<6> TJour::*lecture);

enum class Unite {
  Telle,  // not converted (pressures)
  Celsius,
  Fahrenheit,
  Millimetre,
  Centimetre,
  Pouce,
  Kmh,
  MetreSeconde,
  Noeud,
  Mph
};

enum class OrigineUnite { Entete, Dialecte, Choix };

struct UniteColonne {
  Unite unite = Unite::Telle;
  OrigineUnite origine = OrigineUnite::Choix;
};

// The unit of a column measuring `grandeur`, whose header gives `uniteEntete`
// (as SepareUnite sets it apart; a lone degree sign says nothing of the
// scale). With a unit of the header that is not one of this measure, `refus`
// gets the French message and Telle is returned.
UniteColonne UniteDeColonne(Grandeur grandeur, const QString& nomColonne,
                            const QString& uniteEntete, DialecteCsv dialecte, Unites choix,
                            QString* refus);

// Kilometres per hour in one unit of speed (km/h for any other).
double KmhDe(Unite unite);

// Whether readings of this measure in this unit are converted to the record's.
bool Convertie(Grandeur grandeur, Unite unite);

// A number of the file in the record's units (°C, mm, cm), as the record writes
// it: as read when nothing is converted, else to one decimal. None when the
// text is no number.
std::optional<QString> LectureEnUnitesReleve(const QString& texte, Grandeur grandeur, Unite unite);

// A temperature read as °C without its header saying so.
constexpr bool CelsiusPresume(const UniteColonne& u) {
  return u.unite == Unite::Celsius && u.origine != OrigineUnite::Entete;
}

// The temperatures of `champs` (TprMat, TprApm) held against the check's limits:
// when more than 5 % are outside them and all fit once read as °F, the French
// refusal naming the likely unit; empty otherwise.
QString RefusTemperaturesFahrenheit(const LectureJours& lecture,
                                    const std::vector<TexteCourt<6> TJour::*>& champs);

// The readings the plan writes that the year check would list by themselves
// (not a number, outside the plausible limits), with their line.
std::vector<LigneRefusee> ValeursAVerifier(const PlanImport& plan);
