#pragma once

#include <QString>
#include <memory>

class QLockFile;

// A record open in a running Meteo is locked for it, by a lock file in this
// user's private folder (the one of the viewer's channel) named after the
// record's real path: another Meteo that opens the same file, by whatever path,
// finds it taken. A lock left by a program that no longer runs is taken over.
namespace VerrouReleve {

// Empty when no private folder can be had (someone else made it, or others may enter it).
QString Chemin(const QString& releve);

// The lock of `releve`, held until the object is destroyed; none when another
// running program holds it (`occupe` set) or when no lock can be made.
std::unique_ptr<QLockFile> Prend(const QString& releve, bool* occupe = nullptr);

}  // namespace VerrouReleve
