/*
 * Draws a titled page's heading and a whole table fitted into one zone. The table is laid out at 8
 * points in its own units, then one scale factor fits it to the zone, and the painter's transform
 * applies that factor to text, margins and cells together. Column widths come first, since the
 * height of the wrapped headings depends on them, and the scale depends on both.
 */
#include "bilan/fenetres/DessinBilan.h"
#include "fenetres/Couleurs.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>

namespace {

const QColor kLignePaire(225, 255, 244);
const QColor kEntete(0, 128, 128);
constexpr double kMarge = 4;  // inside a cell, in layout units

// Red is in the high byte: 0xFF8000 gives 255, 128, 0.
QColor Couleur(uint32_t rgb) { return QColor((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF); }

double LargeurMotLePlusLong(const QFontMetricsF& fm, const QString& texte) {
  double largeur = 0;
  for (const QString& mot : texte.split(QLatin1Char(' '), Qt::SkipEmptyParts))
    largeur = std::max(largeur, fm.horizontalAdvance(mot));
  return largeur;
}

}  // namespace

QRectF ZonePage(const QRectF& page) {
  // 5 % off each side: a page 200 wide keeps 180, starting at 10.
  const double mx = page.width() * 0.05, my = page.height() * 0.05;
  return page.adjusted(mx, my, -mx, -my);
}

double DessineTitre(QPainter& peintre, const QRectF& zone, const QString& titre,
                    const QString& sousTitre) {
  peintre.save();
  QFont police = peintre.font();
  police.setBold(true);
  police.setPointSizeF(14);
  peintre.setFont(police);
  peintre.setPen(kMarine);
  const QFontMetricsF fm(police, peintre.device());
  double y = zone.top();
  peintre.drawText(QRectF(zone.left(), y, zone.width(), fm.height()), Qt::AlignCenter, titre);
  y += fm.height() * 1.2;
  if (!sousTitre.isEmpty()) {
    police.setBold(false);
    police.setPointSizeF(10);
    peintre.setFont(police);
    const QFontMetricsF fs(police, peintre.device());
    peintre.drawText(QRectF(zone.left(), y, zone.width(), fs.height()), Qt::AlignCenter, sousTitre);
    y += fs.height() * 1.2;
  }
  peintre.restore();
  // The height includes the space after each line, so a caller can start its content right below.
  return y - zone.top();
}

double DessineTable(QPainter& peintre, const QRectF& zone, const TableBilan& table,
                    double agrandissementMax) {
  peintre.save();
  QFont police = peintre.font();
  police.setPointSizeF(8);
  police.setBold(false);
  QFont gras = police;
  gras.setBold(true);
  const QFontMetricsF fm(police, peintre.device());
  const QFontMetricsF fg(gras, peintre.device());

  // Widths: the widest cell, or the longest word of the heading, which wraps.
  const size_t nc = table.Colonnes.size();
  // Entry 0 is the column of row headings, so column c of the table is at c + 1.
  std::vector<double> largeurs(nc + 1, 0);
  for (const QString& ligne : table.Lignes)
    largeurs[0] = std::max(largeurs[0], fg.horizontalAdvance(ligne));
  for (size_t c = 0; c < nc; ++c) {
    largeurs[c + 1] = LargeurMotLePlusLong(fg, table.Colonnes[c].Titre);
    // Each row must hold at least as many cells as there are columns, as the index is not checked.
    for (const auto& ligne : table.Cases)
      largeurs[c + 1] = std::max(largeurs[c + 1], fm.horizontalAdvance(ligne[c].Texte));
  }
  // Room to spare: the printer's glyphs can come out a little wider than measured.
  for (double& l : largeurs) l = l * 1.1 + 2 * kMarge;
  double hauteurEntete = fg.height() + 2 * kMarge;
  for (size_t c = 0; c < nc; ++c) {
    // Wraps each heading at the width its column really has, with a height that sets no limit; the
    // tallest one decides for the row.
    const QRectF r = fg.boundingRect(QRectF(0, 0, largeurs[c + 1] - 2 * kMarge, 1e6),
                                     Qt::AlignHCenter | Qt::TextWordWrap, table.Colonnes[c].Titre);
    hauteurEntete = std::max(hauteurEntete, r.height() + 2 * kMarge);
  }
  double hauteurLigne = fm.height() + 2 * kMarge;
  double largeurTotale = 0;
  for (double l : largeurs) largeurTotale += l;
  // Counts at least one row, so that the spare height below can be divided even for an empty
  // table.
  const double lignes = double(std::max<size_t>(1, table.Cases.size()));
  // The text as large as the width allows, unless the lines would not fit the height.
  const double echelle = std::min({zone.width() / largeurTotale,
                                   zone.height() / (hauteurEntete + hauteurLigne * lignes),
                                   agrandissementMax});
  // The lines spread over the height left: a wide summary (many columns) gets a
  // small font and would otherwise leave half the page empty.
  const double reste = zone.height() / echelle - hauteurEntete - hauteurLigne * lignes;
  // In layout units: a zone 500 high at scale 2 offers 250; a heading of 30 and 10 rows of 20 use
  // 230, so each row gains 2.
  if (reste > 0) hauteurLigne += reste / lignes;
  const double hauteurTotale = hauteurEntete + hauteurLigne * double(table.Cases.size());

  // The move must come before the scaling, or the corner of the zone would be scaled as well. From
  // here on the coordinates are layout units.
  peintre.translate(zone.topLeft());
  peintre.scale(echelle, echelle);
  // Width 0 is Qt's cosmetic pen, one device pixel whatever the scale.
  const QPen trait(QColor(160, 160, 160), 0);

  // Headings.
  double x = 0;
  peintre.setFont(gras);
  for (size_t c = 0; c <= nc; ++c) {
    const QRectF r(x, 0, largeurs[c], hauteurEntete);
    peintre.fillRect(r, kEntete);
    peintre.setPen(Qt::white);
    if (c > 0)
      peintre.drawText(r.adjusted(kMarge, kMarge, -kMarge, -kMarge),
                       Qt::AlignCenter | Qt::TextWordWrap, table.Colonnes[c - 1].Titre);
    x += largeurs[c];
  }
  // Lines.
  for (size_t l = 0; l < table.Cases.size(); ++l) {
    const double y = hauteurEntete + hauteurLigne * double(l);
    if (l % 2 == 1) peintre.fillRect(QRectF(0, y, largeurTotale, hauteurLigne), kLignePaire);
    x = 0;
    peintre.setFont(gras);
    peintre.setPen(Qt::black);
    // `value` gives an empty text when there are fewer row headings than rows.
    peintre.drawText(QRectF(kMarge, y, largeurs[0] - 2 * kMarge, hauteurLigne),
                     Qt::AlignVCenter | Qt::AlignLeft, table.Lignes.value(qsizetype(l)));
    x = largeurs[0];
    peintre.setFont(police);
    for (size_t c = 0; c < nc; ++c) {
      const CaseBilan& cas = table.Cases[l][c];
      peintre.setPen(cas.Couleur ? Couleur(*cas.Couleur) : QColor(Qt::black));
      // Starts again from the upright font, so italics do not run on into the next cell.
      QFont caractere = police;
      caractere.setItalic(cas.Italique);
      peintre.setFont(caractere);
      peintre.drawText(QRectF(x, y, largeurs[c + 1], hauteurLigne), Qt::AlignCenter, cas.Texte);
      x += largeurs[c + 1];
    }
  }
  // Grid.
  peintre.setPen(trait);
  peintre.setBrush(Qt::NoBrush);
  x = 0;
  for (double l : largeurs) {
    peintre.drawLine(QPointF(x, 0), QPointF(x, hauteurTotale));
    x += l;
  }
  // The loop stops at the left edge of the last column; `x` is now the right edge of the table.
  peintre.drawLine(QPointF(x, 0), QPointF(x, hauteurTotale));
  peintre.drawLine(QPointF(0, 0), QPointF(largeurTotale, 0));
  for (size_t l = 0; l <= table.Cases.size(); ++l) {
    const double y = hauteurEntete + hauteurLigne * double(l);
    peintre.drawLine(QPointF(0, y), QPointF(largeurTotale, y));
  }
  peintre.restore();
  // Back to the painter's own units, for a caller placing something below.
  return hauteurTotale * echelle;
}
