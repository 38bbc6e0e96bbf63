/*
 * Lays out the printouts as a sequence of tables and charts on one shared Pages object. The order
 * of the calls is the order of the pages, and each chart is drawn by a callback that receives the
 * painter and the printable zone.
 */
#include "bilan/dessin/ImpressionBilan.h"

#include "bilan/dessin/DessinGraphiques.h"
#include "bilan/dessin/DessinLignes.h"

void ImprimeGraphique(Pages& pages, const std::function<void(QPainter&, const QRectF&)>& dessin) {
  pages.Nouvelle();
  // The chart may change font, pen or transform; restoring keeps that from the next page. Entamee
  // must follow the drawing, otherwise the next Nouvelle would take this page for an empty one.
  pages.Peintre().save();
  dessin(pages.Peintre(), pages.Zone());
  pages.Peintre().restore();
  pages.Entamee();
}

void ImprimeBilan(Pages& pages, const BilanAnnee& bilan,
                  const std::array<NormaleMois, 12>* normales, const RoseVents& rose) {
  const TableBilan table = TableMois(bilan, normales);
  ImprimeTable(pages, table, table.Titre, kLegendeBilan);
  ImprimeGraphique(pages, [&](QPainter& peintre, const QRectF& zone) {
    DessineOmbrothermique(peintre, zone, bilan, normales);
  });
  ImprimeGraphique(pages, [&](QPainter& peintre, const QRectF& zone) {
    DessineRose(peintre, zone, rose, TitreRose(bilan.Lieu, bilan.Annee, 0));
  });
}

QString TitreComparaison(const ComparaisonAnnees& comparaison) {
  return QStringLiteral("Comparaison des années à %1").arg(comparaison.Lieu);
}

void ImprimeComparaison(Pages& pages, const ComparaisonAnnees& comparaison,
                        const std::vector<GrandeurCourbe>& grandeurs) {
  const QString titre = TitreComparaison(comparaison);
  ImprimeTable(pages, TableAnnees(comparaison), titre, kLegendeBilan);
  const TableBilan records = TableRecords(comparaison);
  ImprimeTable(pages, records, titre, records.Titre);
  const TableBilan normales = TableNormales(comparaison);
  ImprimeTable(pages, normales, titre, normales.Titre);
  for (GrandeurCourbe g : grandeurs)
    ImprimeGraphique(pages, [&](QPainter& peintre, const QRectF& zone) {
      // Runs before ImprimeGraphique returns, so capturing the loop variable by reference holds.
      DessineLignes(peintre, zone, CourbeAnnees(comparaison, g));
    });
}
