#include "satellite/AdressesSatellite.h"

#include <QDir>
#include <QFileInfo>
#include <utility>

#include "satellite/HotesSatellite.h"
#include "shell/Reglages.h"

namespace Satellite {

std::optional<QString> EcritAdressesJour(const Reglages& reglages, ImageJour image,
                                         const QDate& date) {
  using Ecriture = std::pair<QString, QString>;  // key, address
  const Ecriture noaa{Cle::NOAA, AdresseNOAA(BaseNOAA(reglages.Chemin()), date)};
  const Ecriture meteosat{Cle::Meteosat, AdresseMeteosat(BaseMeteosat(reglages.Chemin()), date)};
  const Ecriture& propre = image == ImageJour::NOAA ? noaa : meteosat;
  const Ecriture& autre = image == ImageJour::NOAA ? meteosat : noaa;
  const Ecriture ordre[] = {propre, {Cle::Request, propre.second}, autre};
  for (const auto& [cle, adresse] : ordre)
    if (!reglages.Ecrit(Section::Internet, cle, adresse)) return std::nullopt;
  return propre.second;
}

std::optional<QString> EcritRequeteFavori(const Reglages& reglages, int n) {
  const QString lien = reglages.LienFavori(n);
  if (!reglages.Ecrit(Section::Internet, Cle::Request, lien)) return std::nullopt;
  return lien;
}

namespace {
using CleFavori = std::pair<const QString&, QString FavorisLibres::*>;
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
  for (const auto& [cle, champ] : kClesFavoris)
    if (!reglages.Ecrit(Section::Internet, cle, favoris.*champ)) return false;
  return true;
}

bool VisionneusePresenteDans(const QString& dossier) {
  const QFileInfo visionneuse(QDir(dossier).filePath(NomVisionneuse));
  return visionneuse.isFile() && visionneuse.isExecutable();
}

QString MessageReglagesNonEcrits(const QString& cheminIni) {
  return QStringLiteral(
             "Accès au fichier refusé.\nLes réglages n'ont pas pu être enregistrés dans "
             "« %1 ».")
      .arg(QDir::toNativeSeparators(cheminIni));
}

}  // namespace Satellite
