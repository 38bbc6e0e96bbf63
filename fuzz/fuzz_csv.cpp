// Any CSV file is read and planned without a crash, and applying the plan
// writes no more days than it announces.
#include <QByteArray>
#include <cstdint>
#include <cstdlib>

#include "csv/ImportCsv.h"

// Plans an import of the input bytes into a small fixed record, then aborts if the plan
// contradicts itself.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* donnees, size_t taille) {
  static const TReleve modele = [] {
    TReleve r;
    r.Lieu = QStringLiteral("Rennes");
    r.Annee = 2026;
    r.Jour(1, 1).TprMat = QStringLiteral("3");
    r.Jour(3, 5).Commentaire = QStringLiteral("Beau");
    return r;
  }();
  const PlanImport plan = PrepareImport(
      modele, QByteArrayView(reinterpret_cast<const char*>(donnees), qsizetype(taille)));
  if (!plan.Lisible()) {
    // An unreadable file must leave the plan without refusals or days.
    if (!plan.refus.empty() || !plan.aRemplir.empty() || !plan.aChanger.empty()) std::abort();
    return 0;
  }
  if (plan.refus.size() > size_t(kRefusListes)) std::abort();
  // Applied to a copy, since modele is static and serves later runs too.
  TReleve releve = modele;
  // In Remplacer mode both the days to fill and those to change count as written.
  const int attendus = int(plan.aRemplir.size() + plan.aChanger.size());
  if (AppliqueImport(releve, plan, ModeImport::Remplacer) != attendus) std::abort();
  // The results are dropped: these calls only have to survive the input.
  for (const JourImporte& j : plan.aChanger) (void)ChangementsJour(j.ancien, j.nouveau);
  for (const JourImporte& j : plan.aRemplir) (void)ValeursJour(j.nouveau);
  (void)MessagesRefus(plan);
  return 0;
}
