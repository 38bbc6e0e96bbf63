/*
 * Prepares the monthly table and the temperature chart of the record for printing, month by month
 * in the order given. For the chart, the readings of a month become two series that share one list
 * of day labels. A day without a usable reading keeps its place as an empty value.
 */
#include "views/dessin/ImpressionReleve.h"

#include "bilan/dessin/ImpressionBilan.h"
#include "records/Conversions.h"
#include "views/CourbeTemperatures.h"
#include "views/TableauMois.h"

namespace {

// The temperature of a day, none when absent ("-", -100) or not a number.
std::optional<double> TemperatureDuJour(const TJour& jour, Moment moment) {
  // A text that cannot be converted throws, and is treated like an absent reading instead of
  // stopping the whole chart.
  try {
    const float valeur = ConvertitTemperature(Temperature(jour, moment));
    // -100 is a marker and not a measurement; left in, it would stretch the scale. A float holds
    // it exactly, so the equality is reliable.
    if (valeur == -100.0f) return std::nullopt;
    return valeur;
  } catch (const ErreurConversion&) {
    return std::nullopt;
  }
}

}  // namespace

void ImprimeTableauMois(Pages& pages, const TReleve& releve, const TJoursParMois& joursParMois,
                        const std::vector<int>& mois) {
  for (int m : mois) {
    const TableBilan table = TableauMois(releve, m, joursParMois);
    ImprimeTable(pages, table, table.Titre);
  }
}

QString TitreCourbeMois(const TReleve& releve, int mois) {
  return QStringLiteral("Variation des températures à %1 en %2 %3")
      .arg(releve.Lieu.trimmed(), NomMois(mois))
      .arg(releve.Annee);
}

DessinLignes CourbeMois(const TReleve& releve, const TJoursParMois& joursParMois, int mois) {
  DessinLignes dessin;
  dessin.Titre = TitreCourbeMois(releve, mois);
  dessin.Unite = QStringLiteral("Température (°C)");
  SerieLignes matin{QStringLiteral("Matin"), Qt::blue, false, {}};
  SerieLignes apresMidi{QStringLiteral("Après-midi"), Qt::red, false, {}};
  // Each turn adds one label and one entry to both series, absent or not: 31 days give 31 of each.
  // Skipping an absent day would shift the later values onto the wrong dates.
  for (int jour = 1; jour <= joursParMois.at(mois); ++jour) {
    dessin.Abscisses << QString::number(jour);
    matin.Valeurs.push_back(TemperatureDuJour(releve.Jour(mois, jour), Moment::Mat));
    apresMidi.Valeurs.push_back(TemperatureDuJour(releve.Jour(mois, jour), Moment::Apm));
  }
  dessin.Series = {std::move(matin), std::move(apresMidi)};
  return dessin;
}

void ImprimeCourbeMois(Pages& pages, const TReleve& releve, const TJoursParMois& joursParMois,
                       const std::vector<int>& mois) {
  // The chart keeps the wide margins of its page.
  const QRectF zone = ZoneImpression(pages.Page());
  // The rectangle handed to the drawing function is left unnamed on purpose: `zone`, computed once
  // above, is used for every month.
  for (int m : mois)
    ImprimeGraphique(pages, [&](QPainter& peintre, const QRectF&) {
      DessineLignes(peintre, zone, CourbeMois(releve, joursParMois, m));
    });
}
