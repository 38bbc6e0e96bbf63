#pragma once

#include <QPainter>
#include <QRectF>
#include <vector>

#include "bilan/dessin/DessinBilan.h"
#include "views/TableauClimatologique.h"

// The monthly table an observer prints, shared by the print preview, the PDF
// export and meteo-cli: one A4 portrait page per month.

// One month on the page within `zone`; `point` is the device's pixels per point.
void DessineTableauClimatologique(QPainter& peintre, const QRectF& zone, double point,
                                  const TableauClimatologique& tableau);

// A page for each month of `mois` (1..12).
void ImprimeTableauClimatologique(Pages& pages, const TReleve& releve, const ClimatAnnee& climat,
                                  const std::vector<int>& mois);
