// The reader either loads a whole year or leaves the record untouched.
#include <QByteArray>
#include <cstdint>
#include <cstdlib>

#include "records/FichierMet.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* donnees, size_t taille) {
  const QByteArray contenu(reinterpret_cast<const char*>(donnees), static_cast<qsizetype>(taille));
  TReleve releve;
  releve.Lieu = QStringLiteral("Témoin");
  releve.Jour(6, 6).TprMat = QStringLiteral("7");
  const TReleve avant = releve;
  RefusFichier refus;
  if (!LitContenuMet(contenu, releve, &refus)) {
    if (!(releve == avant) || refus.texte.isEmpty()) std::abort();
    return 0;
  }
  // What was loaded writes back and loads again to the same record (a place name
  // holding the coordinate markers cannot, the editors keep them out).
  for (const char* marque : {"|", "Lon:", "Lat:"})
    if (releve.Lieu.contains(QLatin1String(marque))) return 0;
  TReleve relu;
  if (!LitContenuMet(ContenuMet(releve), relu, nullptr)) std::abort();
  if (!(relu.Annee == releve.Annee && relu.Jours == releve.Jours)) std::abort();
  return 0;
}
