#pragma once

#include <QPixmap>
#include <array>

#include "views/ContenuGrille.h"

// ImageListGrid: the 33 pictures of the monthly table, 40 x 30 pixels, indexed
// as the grid contents give them.
using ListeImagesGrille = std::array<QPixmap, Grille::NbImages>;
ListeImagesGrille ImageListGrid();

// The arrow of wind direction `code` (0..7 = N..NO), pointing where the wind blows to.
QPixmap FlecheVent(int code, const QSize& taille);
// The yellow question mark of an unknown pictogram or direction.
QPixmap PointInterrogation(const QSize& taille);
