#pragma once

#include <QString>
#include <vector>

#include "bilan/TableauBilan.h"

// The summary as a workbook of its own: one worksheet per table, its title in
// row 1, the headings in row 3. Figures are numbers, an empty figure an empty
// cell, an extreme a number followed by its date. The workbook is made aside
// and put in place whole: on failure nothing is left at `chemin` but its
// previous content, and `erreur` holds the French message.
bool EcritClasseurBilan(const QString& chemin, const std::vector<TableBilan>& tables,
                        QString* erreur);

// Name of a worksheet: at most 31 characters, none of []:*?/\ .
QString NomFeuille(const QString& titre);

// "Rennes 2026 bilan.xlsx", "Rennes 2019-2026 bilan.xlsx".
QString NomClasseurBilan(const QString& lieu, int premiereAnnee, int derniereAnnee);
