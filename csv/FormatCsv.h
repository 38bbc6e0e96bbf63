#pragma once

#include <QString>
#include <array>
#include <optional>

#include "records/Releve.h"

// The columns of the CSV file of daily readings and how each one reads and
// writes its field of a day. Readings travel as they are stored; codes travel
// as their French names.

enum class GenreColonne { Date, Temps, DirVent, ForceVent, Lecture, Commentaire };

struct ColonneCsv {
  const char* nom;  // header name, as exported
  GenreColonne genre;
  int32_t TJour::*code = nullptr;          // Temps, DirVent, ForceVent
  TexteCourt<6> TJour::*lecture = nullptr;  // Lecture
};

constexpr int kNbColonnesCsv = 14;
// Export order; Date first.
extern const std::array<ColonneCsv, kNbColonnesCsv> ColonnesCsv;

// For comparing names typed by people: case, accents and blanks around left out,
// blanks inside reduced to one.
QString NormaliseNom(const QString& nom);

// Index in ColonnesCsv of a header name; none when it names no column.
std::optional<int> ColonneDeNom(const QString& entete);

// Text of a day's field in the file (the Date column has none here): a code as
// its name when the name reads back as the same code, empty when absent, its
// number otherwise; a reading as stored; the comment as it is. Not yet guarded
// against spreadsheets (ProtegeTexte).
QString TexteColonne(const TJour& jour, const ColonneCsv& colonne);

// Puts a non-empty text read from the file into the day's field, its guard
// taken off; a code is a name or any whole number. Returns the reason in French
// when the text cannot go into the record.
std::optional<QString> LitColonne(TJour& jour, const ColonneCsv& colonne, const QString& texte);

// A spreadsheet takes a text beginning with "=", "+", "@" or a tab for a
// formula, and one beginning with "-" unless it is a number: such a
// text is written behind a "'", which the import takes off again. Texts already
// beginning with "'" before one of these get one more, so that taking one off
// always gives the text back. A lone "-", the absent mark, stays as it is.
QString ProtegeTexte(const QString& texte);
QString RetireProtection(const QString& texte);

// A text of the file quoted in a message, cut when it is long: « texte ».
QString CiteTexte(const QString& texte);

// A field as written in the file: quoted, with its quotes doubled, when it holds
// ";", a quote or a line break.
QString ChampCsv(const QString& texte);
