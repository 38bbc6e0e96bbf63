#pragma once

#include <QColor>
#include <QLocale>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "bilan/TableauBilan.h"

class QPainter;

// A line chart drawn with a painter, for the printed pages: every series has a
// value or none at each position of the bottom axis; a missing value is a gap
// in its line, never a straight line across. Lines and markers are as thick on
// paper as on screen, and a legend names the series.
struct SerieLignes {
  QString Nom;
  QColor Couleur;
  bool Tirets = false;
  std::vector<std::optional<double>> Valeurs;  // one per position
};

struct DessinLignes {
  QString Titre;
  QString Unite;                   // title of the value axis
  QStringList Abscisses;           // label of each position
  bool AbscissesTournees = false;  // long labels, a quarter turn
  std::vector<SerieLignes> Series;
};

void DessineLignes(QPainter& peintre, const QRectF& zone, const DessinLignes& dessin,
                   const QLocale& locale = QLocale());

// The comparison chart of one monthly quantity: a line per year, the normals dashed.
DessinLignes CourbeAnnees(const ComparaisonAnnees& comparaison, GrandeurCourbe grandeur);
