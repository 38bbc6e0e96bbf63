#pragma once

#include <QRectF>
#include <QString>

#include "bilan/TableauBilan.h"

class QPainter;

// One drawing of a summary table on a painter, fitted into `zone`: the text is
// laid out at 8 points, then scaled as large as the zone's width allows (never
// above `agrandissementMax`), and the lines spread over the height left.
// Returns the height used.
double DessineTable(QPainter& peintre, const QRectF& zone, const TableBilan& table,
                    double agrandissementMax = 2.5);

// A page title in the program's navy; returns the height used.
double DessineTitre(QPainter& peintre, const QRectF& zone, const QString& titre,
                    const QString& sousTitre = QString());

// The printable area of a page: margins of 5 % around.
QRectF ZonePage(const QRectF& page);
