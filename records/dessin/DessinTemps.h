#pragma once

#include <QImage>
#include <QSize>

// The picture of a weather code (0..22), drawn without any window so that the
// printouts of meteo-cli show it too: the layered icons, a thin grey contour.
// Codes outside 0..22 give a null image.
QImage DessinTemps(int code, const QSize& taille);
