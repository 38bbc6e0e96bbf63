#pragma once

#include <QLocale>
#include <QRectF>
#include <QString>
#include <array>

#include "bilan/Bilan.h"
#include "bilan/RoseVents.h"
#include "records/Vocabulaire.h"

class QPainter;

// The charts of the summary, each drawn by one function on any painter: the
// screen, the printed page, a PNG picture and an SVG drawing.

// The ombrothermic diagram of a year: monthly rain as bars, mean temperature
// as a line on the scale 1 °C = 2 mm, dry months shaded, the normals dashed
// when known (`normales` may be null).
void DessineOmbrothermique(QPainter& peintre, const QRectF& zone, const BilanAnnee& bilan,
                           const std::array<NormaleMois, 12>* normales,
                           const QLocale& locale = QLocale());

// Where the shares of the rings are written: the gap between petals d and d+1
// (0 between North and North-East, clockwise) whose longer petal is the
// shortest, the first such gap from North.
int EcartPartsRose(const RoseVents& rose);
// The wind rose: for each of the eight directions its share of the readings,
// stacked by force; the number of readings used written under it.
void DessineRose(QPainter& peintre, const QRectF& zone, const RoseVents& rose, const QString& titre,
                 const QLocale& locale = QLocale());

// "Rose des vents de Rennes en juillet 2026", "... en 2026" (mois 0).
QString TitreRose(const QString& lieu, int annee, int mois);
QString TitreOmbrothermique(const QString& lieu, int annee);
