#pragma once

#include <QByteArray>
#include <QString>

// Small files read whole at once: records, settings, recovery copies. Anything
// that is not a regular file (a FIFO would wait for a writer for ever, a device
// might never end) is refused before it is opened, and so is a name that may
// stand for a file whose name is not UTF-8 (NomIllisible, see ini/NomFichier.h).
enum class Lecture { Lu, Absent, PasUnFichier, TropGros, Illisible, NomIllisible };

Lecture LitFichierEntier(const QString& chemin, qint64 tailleMax, QByteArray* contenu);

// A path that can be written over: nothing is there yet, or a regular file.
bool PeutRemplacer(const QString& chemin);

// Large text files read as a stream (CSV imports): the same guard, checked on
// the opened file itself, so a FIFO or a device is refused at once instead of
// blocking or never ending. `fichier` is left open for reading on success.
class QFile;
Lecture OuvreFichierFlux(const QString& chemin, qint64 tailleMax, QFile& fichier);
