#pragma once

#include <QString>
#include <QStringList>

// A notebook keyed twice: the second keying of a record is a record file of its
// own beside it, "Rennes-1957.met" -> "Rennes-1957.controle.met". It holds the
// same place and year, so it is never one of the station's years: folders are
// listed without it.

// The name ends with ".controle.met" (any case).
bool EstSaisieControle(const QString& chemin);

// The control keying of the record at `chemin`, in the same folder; a control
// keying is its own.
QString CheminSaisieControle(const QString& chemin);

// The record a control keying checks; any other path is given back as it is.
QString CheminReleveControle(const QString& chemin);

// The record files of a folder ("*.met"), by name, without the control keyings.
QStringList RelevesDossier(const QString& dossier);
