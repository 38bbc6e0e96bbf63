#include "satellite/AdressesSatellite.h"

#include <QDir>
#include <QFileInfo>
#include <utility>

#include "satellite/HotesSatellite.h"
#include "shell/Reglages.h"

namespace Satellite {

namespace {

// The date pieces of the addresses: DD, MM, YYYY and YY (third and fourth
// characters of YYYY).
struct PiecesDate {
  QString DD, MM, YYYY, YY;
};

PiecesDate Pieces(const QDate& date) {
  const QString annee = QString::number(date.year());
  return {QStringLiteral("%1").arg(date.day(), 2, 10, QLatin1Char('0')),
          QStringLiteral("%1").arg(date.month(), 2, 10, QLatin1Char('0')), annee, annee.mid(2, 2)};
}

}  // namespace

QString AdresseNOAA(const QString& base, const QDate& date) {
  const PiecesDate p = Pieces(date);
  return base + QLatin1Char('/') + p.YYYY + QLatin1Char('/') + p.YY + p.MM + QLatin1Char('/') +
         p.YY + p.MM + p.DD + QLatin1Char('/');
}

QString AdresseMeteosat(const QString& base, const QDate& date) {
  const PiecesDate p = Pieces(date);
  return base + QLatin1Char('/') + p.YY + p.MM + p.DD + QStringLiteral("12.jpg");
}

bool EcritAdressesJour(const Reglages& reglages, ImageJour image, const QDate& date) {
  using Adresse = std::pair<QString, QString>;  // key, address
  const Adresse noaa{Cle::NOAA, AdresseNOAA(BaseNOAA(reglages.Chemin()), date)};
  const Adresse meteosat{Cle::Meteosat, AdresseMeteosat(BaseMeteosat(reglages.Chemin()), date)};
  const Adresse& propre = image == ImageJour::NOAA ? noaa : meteosat;
  const Adresse& autre = image == ImageJour::NOAA ? meteosat : noaa;
  return reglages.Ecrit({{Section::Internet, propre.first, propre.second},
                         {Section::Internet, Cle::Request, propre.second},
                         {Section::Internet, autre.first, autre.second}});
}

bool EcritRequeteFavori(const Reglages& reglages, int n) {
  return reglages.Ecrit(Section::Internet, Cle::Request, reglages.LienFavori(n));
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
  QList<FichierIni::Ecriture> ecritures;
  for (const auto& [cle, champ] : kClesFavoris) ecritures.append({Section::Internet, cle, favoris.*champ});
  return reglages.Ecrit(ecritures);
}

bool VisionneusePresenteDans(const QString& dossier) {
  const QFileInfo visionneuse(QDir(dossier).filePath(NomVisionneuse));
  return visionneuse.isFile() && visionneuse.isExecutable();
}

QString MessageReglagesNonEcrits(const QString& cheminIni) {
  return QStringLiteral("Accès au fichier refusé.\nLes réglages n'ont pas pu être enregistrés dans "
                        "« %1 ».")
      .arg(QDir::toNativeSeparators(cheminIni));
}

}  // namespace Satellite
