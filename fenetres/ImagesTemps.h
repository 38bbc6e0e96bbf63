#pragma once

#include <QPixmap>
#include <QSize>

// The one place that maps a weather code (0..22) to its picture, shared by the
// daily entry, the table and the statistics. Codes outside 0..22 give a null pixmap.
QPixmap ImageTemps(int code, const QSize& taille);
