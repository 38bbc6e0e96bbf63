#pragma once

#include <vector>

#include "bilan/dessin/DessinBilan.h"
#include "bilan/dessin/DessinLignes.h"
#include "records/Releve.h"
#include "records/Vocabulaire.h"

// The printouts of the record's own tabs, shared by the print preview, the PDF
// export and meteo-cli.

// The monthly table of each month of `mois` (1..12), a page or more each.
void ImprimeTableauMois(Pages& pages, const TReleve& releve, const TJoursParMois& joursParMois,
                        const std::vector<int>& mois);

// The temperature chart of a month: each temperature at its own day, a missing
// one a gap in its line, and the legend of « Matin » and « Après-midi ».
DessinLignes CourbeMois(const TReleve& releve, const TJoursParMois& joursParMois, int mois);
// "Variation des températures à Rennes en janvier 2026"
QString TitreCourbeMois(const TReleve& releve, int mois);

// The chart of each month of `mois`, a page each, within the chart's margins.
void ImprimeCourbeMois(Pages& pages, const TReleve& releve, const TJoursParMois& joursParMois,
                       const std::vector<int>& mois);
