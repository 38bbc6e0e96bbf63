#pragma once

#include <QLocale>
#include <vector>

#include "bilan/Indices.h"
#include "bilan/TableauBilan.h"

// The seasons and indices of a record's year as a table: one line per figure,
// the year's value and, when other years of the place are given, their median
// and how many years it rests on. The summary's own counts (≥, ≤) stand under
// the published strict ones they resemble.
TableBilan TableIndices(const TReleve& releve, const BilanAnnee& bilan,
                        const std::vector<TReleve>& autres = {},
                        const std::vector<BilanAnnee>& bilansAutres = {},
                        const QLocale& locale = QLocale());

// "Saisons et indices de Rennes en 2026"
QString TitreIndices(const QString& lieu, int annee);
