/*
 * Follows one calendar date through the yearly records and reduces it to extremes, means and a
 * short block of text. `CalculeJourAnnees` sorts the records by year, reads the date in each and
 * hands the same readings to the extremes and to the running means. The year order carries both
 * the tie rule of the extremes and the span in the heading that `LignesCeJourLa` writes.
 */
#include "bilan/JourAnnees.h"

#include <QRegularExpression>
#include <algorithm>

#include "bilan/Bilan.h"
#include "records/Vocabulaire.h"

namespace {

// An empty reading adds to neither sum nor count, so a year without it does not pull the mean
// towards zero.
struct MoyenneAnnees {
  double somme = 0;
  int nombre = 0;
  void Ajoute(const std::optional<double>& v) {
    if (v) somme += *v, ++nombre;
  }
  // Readings 1.0, empty and 2.0 give 3.0 / 2 = 1.5; with none the mean is empty, which avoids
  // dividing by zero.
  std::optional<double> Valeur() const {
    return nombre ? std::optional<double>(ArrondiDixieme(somme / nombre)) : std::nullopt;
  }
};

// Years come in order: a strict comparison leaves a tie to the earliest.
void Minimum(std::optional<RecordJourAnnee>& record, const std::optional<double>& valeur,
             int annee) {
  if (valeur && (!record || *valeur < record->Valeur)) record = RecordJourAnnee{*valeur, annee};
}
void Maximum(std::optional<RecordJourAnnee>& record, const std::optional<double>& valeur,
             int annee) {
  if (valeur && (!record || *valeur > record->Valeur)) record = RecordJourAnnee{*valeur, annee};
}

}  // namespace

bool JourDuCalendrier(int mois, int jour) {
  // 2000 is a leap year, so February goes up to 29. The month is tested first because it indexes
  // the table.
  return mois >= 1 && mois <= 12 && jour >= 1 && jour <= JoursParMois(2000)[mois];
}

std::optional<std::pair<int, int>> LitMoisJour(const QString& texte) {
  static const QRegularExpression forme(QStringLiteral("^(\\d\\d)-(\\d\\d)$"));
  const QRegularExpressionMatch m = forme.match(texte);
  if (!m.hasMatch()) return std::nullopt;
  const int mois = m.captured(1).toInt(), jour = m.captured(2).toInt();
  // "02-30" has the right form but stops here.
  if (!JourDuCalendrier(mois, jour)) return std::nullopt;
  return std::pair(mois, jour);
}

JourAnnees CalculeJourAnnees(const std::vector<const TReleve*>& releves, int mois, int jour) {
  JourAnnees j;
  j.Mois = mois;
  j.Jour = jour;
  // Sorting a copy leaves the caller's list in its own order.
  std::vector<const TReleve*> tries = releves;
  std::stable_sort(tries.begin(), tries.end(),
                   [](const TReleve* a, const TReleve* b) { return a->Annee < b->Annee; });
  MoyenneAnnees tn, tx;
  for (const TReleve* r : tries) {
    // `mois` indexes the table unchecked: it must already be 1 to 12.
    if (jour > JoursParMois(r->Annee)[mois]) continue;  // 29 February of a common year
    const TJour& t = r->Jour(mois, jour);
    const LectureJourAnnee l{r->Annee, NombreLu(t.TprMat), NombreLu(t.TprApm),
                             NombreLu(t.Precipitations)};
    // A year whose readings are all missing is still listed, and so still counts in the heading's
    // span.
    j.Annees.push_back(l);
    Minimum(j.TnMin, l.Tn, l.Annee);
    Maximum(j.TnMax, l.Tn, l.Annee);
    Minimum(j.TxMin, l.Tx, l.Annee);
    Maximum(j.TxMax, l.Tx, l.Annee);
    Maximum(j.RrMax, l.Rr, l.Annee);
    tn.Ajoute(l.Tn);
    tx.Ajoute(l.Tx);
  }
  j.TnMoy = tn.Valeur();
  j.TxMoy = tx.Valeur();
  return j;
}

QStringList LignesCeJourLa(const JourAnnees& j, const QLocale& locale) {
  // `front()` and `back()` below need at least one year.
  if (j.Annees.empty()) return {};
  const auto record = [&locale](const char* nom, const std::optional<RecordJourAnnee>& r) {
    return QStringLiteral("%1 %2").arg(
        QString::fromUtf8(nom),
        r ? QStringLiteral("%1 (%2)").arg(locale.toString(r->Valeur, 'f', 1)).arg(r->Annee)
          : QStringLiteral("-"));
  };
  const auto moyenne = [&locale](const std::optional<double>& v) {
    return v ? locale.toString(*v, 'f', 1) : QStringLiteral("-");
  };
  const int premiere = j.Annees.front().Annee, derniere = j.Annees.back().Annee;
  return {premiere == derniere ? QStringLiteral("Ce jour-là en %1").arg(premiere)
                               : QStringLiteral("Ce jour-là, %1-%2").arg(premiere).arg(derniere),
          record("Tx maxi", j.TxMax),
          record("Tx mini", j.TxMin),
          record("Tn maxi", j.TnMax),
          record("Tn mini", j.TnMin),
          QStringLiteral("Moy. Tn %1, Tx %2").arg(moyenne(j.TnMoy), moyenne(j.TxMoy))};
}
