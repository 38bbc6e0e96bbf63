#pragma once

#include <QByteArray>
#include <QString>

#include "records/Releve.h"

// The CSV file of a month or of the year: UTF-8 behind a byte-order mark (so
// spreadsheets read it as UTF-8), a header line, one line per day, CR LF.

// Month 1..12, or 0 for every day of the year.
QByteArray ContenuCsv(const TReleve& releve, int mois);

// True when the path names a CSV file (its extension, in any case).
bool EstCheminCsv(const QString& chemin);

// The path with the ".csv" extension: an ".xlsx" extension is replaced, any
// other is kept and ".csv" added.
QString CheminCsv(const QString& chemin);
