#pragma once

#include "bilan/TableauBilan.h"
#include "records/Releve.h"
#include "records/Vocabulaire.h"

// The monthly table as a printed page shows it: a column per day, the rows of
// the table tab, pictures written as their names.
TableBilan TableauMois(const TReleve& releve, int mois, const TJoursParMois& joursParMois);

// "Relevé de Rennes en janvier 2026"
QString TitreTableauMois(const TReleve& releve, int mois);
