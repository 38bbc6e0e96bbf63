#pragma once

#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

class Reglages;
class SuiviLecture;

// The first line of a CSV file and the columns a person has given a meaning to,
// remembered in Meteo.ini for the next file with the same first line.

struct EnteteCsv {
  QString refus;  // the file cannot be read: the French message
  char separateur = ';';
  QStringList noms;  // the header's names, blanks around taken off
  // The first line reads as data: no header. The columns are then named by
  // their position ("1", "2"...), and `exemples` holds that first line.
  bool sansEntete = false;
  QStringList exemples;
};

// The header of the file (its first non-blank line), with the separator it uses
// unless `separateur` is given. With `suivi`, another thread follows the read
// and may cancel it: a cancelled read is refused as such.
EnteteCsv LitEnteteCsv(const QString& chemin, char separateur = 0, SuiviLecture* suivi = nullptr);

// Section of Meteo.ini holding one key per header mapped.
inline const QString kSectionColonnesCsv = QStringLiteral("Colonnes des fichiers CSV");

// The key of a header: its names as headers are compared, joined by ";"; when
// Meteo.ini cannot hold that text (outside Windows-1252, "=", brackets, line
// breaks, too long), "SHA-256 " and the hexadecimal digest of it.
QString CleEnteteCsv(const QStringList& entete);

// The mapping remembered for this header (source name -> export column or "-"),
// only for names the header holds; empty when none.
std::vector<std::pair<QString, QString>> CorrespondanceRetenue(const Reglages& reglages,
                                                               const QStringList& entete);
// The mapping a preview starts from: the one remembered for this header. A file
// without a header line has no names to remember its columns by: the person
// chooses them each time, seeing its first line.
std::vector<std::pair<QString, QString>> CorrespondanceDepart(const Reglages& reglages,
                                                              const EnteteCsv& entete);
// Remembers the mapping for this header in one write of Meteo.ini.
bool RetientCorrespondance(const Reglages& reglages, const QStringList& entete,
                           const std::vector<std::pair<QString, QString>>& colonnes);
