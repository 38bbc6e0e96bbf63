#pragma once

#include <QLocale>

#include "records/FichierMet.h"

// The sample record of a whole year, read once, and the locale of its decimal commas.
inline const QLocale kFrancais(QLocale::French, QLocale::France);

inline const TReleve& Exemple() {
  static const TReleve releve = [] {
    TReleve r;
    ChargeReleve(QStringLiteral(SAMPLES_DIR "/Rennes-2026.met"), r, nullptr);
    return r;
  }();
  return releve;
}
