#pragma once

#include <QString>
#include <vector>

#include "export/ClasseurMeteo.h"

// Writes the worksheets, in order, into a real .xlsx workbook at `chemin`. The
// workbook is made aside and then put in place whole: on failure nothing is
// left at `chemin` but its previous content, and `erreur` holds the French
// message of the file layer.
bool EcritClasseur(const QString& chemin, const std::vector<FeuilleMois>& feuilles,
                   QString* erreur);
