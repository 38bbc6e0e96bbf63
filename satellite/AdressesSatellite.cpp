/*
 * Builds the satellite addresses and moves them and the favourites to and from the "Internet"
 * section of the settings, where the viewer finds them. Writes that belong together go through one
 * Ecrit call, and a refused write is passed back to the caller, who can show
 * MessageReglagesNonEcrits.
 */
#include "satellite/AdressesSatellite.h"

#include <QDir>
#include <QFileInfo>
#include <utility>

#include "ini/HotesSatellite.h"
#include "ini/Reglages.h"

namespace Satellite {

std::optional<QString> EcritAdressesJour(const Reglages& reglages, ImageJour image,
                                         const QDate& date) {
  using Adresse = std::pair<QString, QString>;  // key, address
  const Adresse noaa{Cle::NOAA, AdresseNOAA(BaseNOAA(reglages.Chemin()), date)};
  const Adresse meteosat{Cle::Meteosat, AdresseMeteosat(BaseMeteosat(reglages.Chemin()), date)};
  // For NOAA, `propre` is the NOAA address and goes to both its own key and "Request"; `autre` is
  // then the Meteosat one, for the same date.
  const Adresse& propre = image == ImageJour::NOAA ? noaa : meteosat;
  const Adresse& autre = image == ImageJour::NOAA ? meteosat : noaa;
  if (!reglages.Ecrit({{Section::Internet, propre.first, propre.second},
                       {Section::Internet, Cle::Request, propre.second},
                       {Section::Internet, autre.first, autre.second}}))
    return std::nullopt;
  return propre.second;
}

// An absent link still counts as success: the optional then holds an empty text, which differs
// from the empty optional of a failed write.
std::optional<QString> EcritRequeteFavori(const Reglages& reglages, int n) {
  const QString lien = reglages.LienFavori(n);
  if (!reglages.Ecrit(Section::Internet, Cle::Request, lien)) return std::nullopt;
  return lien;
}

namespace {
using CleFavori = std::pair<const QString&, QString FavorisLibres::*>;
// Reading and writing both loop over this table, so a key and its field are paired in one place.
const CleFavori kClesFavoris[] = {{Cle::Intitule3, &FavorisLibres::Intitule3},
                                  {Cle::Lien3, &FavorisLibres::Lien3},
                                  {Cle::Intitule4, &FavorisLibres::Intitule4},
                                  {Cle::Lien4, &FavorisLibres::Lien4}};
}  // namespace

FavorisLibres LitFavoris(const Reglages& reglages) {
  FavorisLibres favoris;
  for (const auto& [cle, champ] : kClesFavoris)
    favoris.*champ = reglages.Lit(Section::Internet, cle, QString());
  return favoris;
}

bool EcritFavoris(const Reglages& reglages, const FavorisLibres& favoris) {
  QList<FichierIni::Ecriture> ecritures;
  for (const auto& [cle, champ] : kClesFavoris) ecritures.append({Section::Internet, cle, favoris.*champ});
  return reglages.Ecrit(ecritures);
}

bool VisionneusePresenteDans(const QString& dossier) {
  const QFileInfo visionneuse(QDir(dossier).filePath(NomVisionneuse));
  // isFile rules out a folder of that name, which could pass the executable test.
  return visionneuse.isFile() && visionneuse.isExecutable();
}

QString MessageReglagesNonEcrits(const QString& cheminIni) {
  return QStringLiteral(
             "Accès au fichier refusé.\nLes réglages n'ont pas pu être enregistrés dans "
             "« %1 ».")
      .arg(QDir::toNativeSeparators(cheminIni));
}

}  // namespace Satellite
