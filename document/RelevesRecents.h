#pragma once

#include <QStringList>

#include "ini/Reglages.h"

// The most recent record files, kept in "Meteo.ini" (section "Relevés récents",
// keys "Relevé1" .. "Relevé6", the most recent first). Nothing is cached.
namespace RelevesRecents {

inline const QString Section = QStringLiteral("Relevés récents");
constexpr int kNombre = 6;

// The names that may stand for a file whose name is not UTF-8 are left out.
QStringList Liste(const Reglages& reglages);
// Puts the file at the top of the list (once). A path that the settings file
// cannot hold verbatim (beyond Windows-1252, line breaks, blanks at its ends)
// is not kept. The six keys are written in one write, all or none: false, with
// the French cause in `erreur`, when the settings file could not be written.
bool Ajoute(const Reglages& reglages, const QString& chemin, QString* erreur = nullptr);
bool Retire(const Reglages& reglages, const QString& chemin, QString* erreur = nullptr);

// The message that says the list could not be written, and why.
QString MessageEchec(const QString& cause);

// What the menu shows for each path, in the same order: the file name, followed
// when another path has the same file name by " — " and the shortest end of its
// folder that tells them apart (the whole folder when nothing shorter does).
QStringList Noms(const QStringList& chemins);

}  // namespace RelevesRecents
