#pragma once

#include <QDate>
#include <QString>
#include <optional>

#include "ini/HotesSatellite.h"

class Reglages;

// The addresses of the day's satellite pictures and what the satellite commands
// hand over to the viewer through the settings. Addresses carry no scheme.
namespace Satellite {

inline const QString NomVisionneuse = QStringLiteral("Orbivue");

// A daily command: its own address goes to its key and to "Request", then the
// other picture's address to its key, so that the viewer's two buttons show the
// same day. All three are written or none: returns the address handed over,
// nothing when the settings file cannot be written.
std::optional<QString> EcritAdressesJour(const Reglages& reglages, ImageJour image,
                                         const QDate& date);

// A favourite command (n = 3 or 4): its address, empty when absent, goes to
// "Request" and is returned; nothing when it cannot be written.
std::optional<QString> EcritRequeteFavori(const Reglages& reglages, int n);

// The two favourites the user names and sets (the first two are the daily pictures).
struct FavorisLibres {
  QString Intitule3, Lien3, Intitule4, Lien4;
};

// Empty texts for the keys that are absent.
FavorisLibres LitFavoris(const Reglages& reglages);
// Writes "Intitule3", "Lien3", "Intitule4", "Lien4" at once; false, with
// nothing written, when the settings file cannot be written.
bool EcritFavoris(const Reglages& reglages, const FavorisLibres& favoris);

// The viewer is an executable file of that name in that folder.
bool VisionneusePresenteDans(const QString& dossier);

// Message shown when the settings file cannot be written.
QString MessageReglagesNonEcrits(const QString& cheminIni);

}  // namespace Satellite
