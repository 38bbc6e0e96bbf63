// Conversions of reading texts: a number or a conversion error, nothing else.
#include <QLocale>
#include <QString>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "bilan/Stats.h"
#include "ini/Cp1252.h"
#include "records/Conversions.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* donnees, size_t taille) {
  static const QLocale francais(QLocale::French, QLocale::France);
  const QString texte = QString::fromUtf8(reinterpret_cast<const char*>(donnees), static_cast<qsizetype>(taille));
  // Whole numbers read from the file's bytes follow the same rule as from text.
  const QByteArrayView octets(reinterpret_cast<const char*>(donnees), static_cast<qsizetype>(taille));
  bool okOctets = false, okTexte = false;
  const int32_t deOctets = LitEntier(octets, &okOctets);
  const int32_t deTexte = LitEntier(Cp1252::Decode(octets), &okTexte);
  if (okOctets != okTexte || deOctets != deTexte) std::abort();
  try {
    const float valeur = ConvertitTemperature(texte);
    if (!std::isfinite(valeur)) std::abort();
    for (int chiffres : {1, 3, 4, 15}) (void)FormatGeneral(valeur, chiffres, francais);
  } catch (const ErreurConversion& erreur) {
    if (erreur.Texte() != texte) std::abort();
  }
  return 0;
}
