#pragma once

#include <QString>

#include "ini/FichierIni.h"
#include "shell/Reglages.h"

// The two picture services, shared by Meteo and Orbivue. Their hosts are settings
// of section "Internet" so that a service that moves can be followed without a new
// version; the paths after the host are those of the services. Header only: the
// viewer links the settings store and nothing else of Meteo.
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

}  // namespace Satellite
