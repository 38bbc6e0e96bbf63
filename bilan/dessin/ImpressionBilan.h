#pragma once

#include <QRectF>
#include <array>
#include <functional>
#include <vector>

#include "bilan/Bilan.h"
#include "bilan/RoseVents.h"
#include "bilan/TableauBilan.h"
#include "bilan/dessin/DessinBilan.h"

// The printouts of the summary and of the comparison, shared by the print
// preview, the PDF export and meteo-cli.

// A chart on a page of its own, within the page's margins.
void ImprimeGraphique(Pages& pages, const std::function<void(QPainter&, const QRectF&)>& dessin);

// The summary of a year: its table, the ombrothermic diagram and the wind rose
// of the year. `normales` may be null.
void ImprimeBilan(Pages& pages, const BilanAnnee& bilan,
                  const std::array<NormaleMois, 12>* normales, const RoseVents& rose);

// The comparison: the years, the records, the normals, then the chart of each
// quantity of `grandeurs`.
void ImprimeComparaison(Pages& pages, const ComparaisonAnnees& comparaison,
                        const std::vector<GrandeurCourbe>& grandeurs);

// "Comparaison des années à Rennes"
QString TitreComparaison(const ComparaisonAnnees& comparaison);
