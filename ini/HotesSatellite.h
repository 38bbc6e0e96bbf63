#pragma once

#include <QDate>
#include <QString>

#include "ini/FichierIni.h"
#include "ini/Reglages.h"

// The two picture services and the addresses of their daily pictures, shared by
// Meteo and Orbivue. Their hosts are settings of section "Internet" so that a
// service that moves can be followed without a new version; the paths after the
// host are those of the services. Header only: the viewer links the settings
// store and nothing else of Meteo. Addresses carry no scheme.
namespace Satellite {

inline const QString HoteNOAAParDefaut = QStringLiteral("www.meteo-spatiale.fr");
inline const QString HoteMeteosatParDefaut = QStringLiteral("www.meteocat.com");
inline const QString CheminNOAA = QStringLiteral("/quickNoaa/quickFrance");
inline const QString CheminMeteosat = QStringLiteral("/previsio/resum/imatge");

inline QString HoteNOAA(const QString& cheminIni) {
  return FichierIni::Lit(cheminIni, Section::Internet, Cle::HoteNOAA, HoteNOAAParDefaut);
}
inline QString HoteMeteosat(const QString& cheminIni) {
  return FichierIni::Lit(cheminIni, Section::Internet, Cle::HoteMeteosat, HoteMeteosatParDefaut);
}
inline QString BaseNOAA(const QString& cheminIni) { return HoteNOAA(cheminIni) + CheminNOAA; }
inline QString BaseMeteosat(const QString& cheminIni) {
  return HoteMeteosat(cheminIni) + CheminMeteosat;
}

enum class ImageJour { NOAA, Meteosat };

// The date pieces of the addresses: DD, MM, YYYY and YY (third and fourth
// characters of YYYY).
struct PiecesDate {
  QString DD, MM, YYYY, YY;
};

inline PiecesDate Pieces(const QDate& date) {
  const QString annee = QString::number(date.year());
  return {QStringLiteral("%1").arg(date.day(), 2, 10, QLatin1Char('0')),
          QStringLiteral("%1").arg(date.month(), 2, 10, QLatin1Char('0')), annee, annee.mid(2, 2)};
}

// base/YYYY/YYMM/YYMMDD/ with base = NOAA host + its path.
inline QString AdresseNOAA(const QString& base, const QDate& date) {
  const PiecesDate p = Pieces(date);
  return base + QLatin1Char('/') + p.YYYY + QLatin1Char('/') + p.YY + p.MM + QLatin1Char('/') +
         p.YY + p.MM + p.DD + QLatin1Char('/');
}

// base/YYMMDD12.jpg with base = Meteosat host + its path.
inline QString AdresseMeteosat(const QString& base, const QDate& date) {
  const PiecesDate p = Pieces(date);
  return base + QLatin1Char('/') + p.YY + p.MM + p.DD + QStringLiteral("12.jpg");
}

}  // namespace Satellite
