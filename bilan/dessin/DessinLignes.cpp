/*
 * Draws a line chart described by a DessinLignes, and builds such a description for the comparison
 * of years. The drawing sizes the value axis from the data, measures legend and labels, gives the
 * rest of the zone to the plot, then paints grid, lines, markers and legend in that order. Values
 * are matched to positions by index alone, so a series must list them in the order of the labels,
 * with an empty entry for a missing one.
 */
#include "bilan/dessin/DessinLignes.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "bilan/Graduations.h"
#include "fenetres/Couleurs.h"

namespace {

// Distinct colours for the years, taken in turn, as on screen.
const QColor kCouleursAnnees[] = {QColor(0, 0, 255),   QColor(255, 0, 0),   QColor(0, 128, 0),
                                  QColor(128, 0, 128), QColor(255, 128, 0), QColor(0, 128, 128),
                                  QColor(128, 64, 0),  QColor(255, 0, 255), QColor(100, 100, 100),
                                  QColor(0, 0, 128)};
const QColor kGrilleLignes(215, 215, 215);

QPen StyloSerie(const SerieLignes& serie, double pt) {
  // Dashed lines are half as thick again, so that the gaps do not make them look fainter than the
  // solid ones.
  return QPen(serie.Couleur, (serie.Tirets ? 2.25 : 1.5) * pt,
              serie.Tirets ? Qt::DashLine : Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

}  // namespace

void DessineLignes(QPainter& peintre, const QRectF& zone, const DessinLignes& dessin,
                   const QLocale& locale) {
  peintre.save();
  peintre.setRenderHint(QPainter::Antialiasing);
  const double pt = peintre.device() ? peintre.device()->logicalDpiY() / 72.0 : 4.0 / 3;
  QFont police = peintre.font();
  // The sizes are fixed in points, 12 for the title and 9 for the rest: a smaller zone shrinks the
  // plot, not the text.
  police.setPointSizeF(12);
  police.setBold(true);
  peintre.setFont(police);
  const double titre = QFontMetricsF(police, peintre.device()).height() * 1.5;
  peintre.setPen(kMarine);
  peintre.drawText(QRectF(zone.left(), zone.top(), zone.width(), titre), Qt::AlignCenter,
                   dessin.Titre);
  police.setPointSizeF(9);
  police.setBold(false);
  peintre.setFont(police);
  const QFontMetricsF fm(police, peintre.device());

  // Value axis: round steps over every value shown.
  double bas = 0, haut = 1;
  // The first value replaces both starting limits, so the axis need not include zero; without any
  // value it stays at 0 to 1.
  bool premier = true;
  for (const SerieLignes& s : dessin.Series)
    for (const auto& v : s.Valeurs)
      if (v) {
        bas = premier ? *v : std::min(bas, *v);
        haut = premier ? *v : std::max(haut, *v);
        premier = false;
      }
  // A flat chart, say 12 everywhere, gets the range 12 to 13; a range of zero would leave no
  // height to divide.
  if (haut - bas < 1e-9) haut = bas + 1;
  const Graduations axe = GraduationsRondes(bas, haut, 8);

  // Legend on the right, one line per series.
  double largeurLegende = 0;
  for (const SerieLignes& s : dessin.Series)
    largeurLegende = std::max(largeurLegende, fm.horizontalAdvance(s.Nom));
  // Room for what the legend loop draws: a gap of one text height, the name starting 2.3 further
  // on, and a little to spare.
  largeurLegende += fm.height() * 3.5;
  // Measured on the very texts written beside the grid, with the same decimals and locale.
  double largeurValeurs = 0;
  for (int i = 0; i < axe.Nombre(); ++i)
    largeurValeurs = std::max(largeurValeurs, fm.horizontalAdvance(TexteGraduation(
                                                  axe.mini + i * axe.pas, axe.decimales, locale)));
  double largeurAbscisses = 0;
  for (const QString& a : dessin.Abscisses)
    largeurAbscisses = std::max(largeurAbscisses, fm.horizontalAdvance(a));
  // Turned labels need their longest text as height, upright ones a single line.
  const double bandeBas =
      dessin.AbscissesTournees ? largeurAbscisses + fm.height() : fm.height() * 1.6;
  // Only the top left corner counts here; the right and bottom edges are set just below. From the
  // left come the turned axis title, the value labels and a small gap.
  const QRectF trace(zone.left() + fm.height() * 1.6 + largeurValeurs + fm.height() * 0.5,
                     zone.top() + titre + fm.height() * 0.5, 0, 0);
  QRectF aire = trace;
  aire.setRight(zone.right() - largeurLegende);
  aire.setBottom(zone.bottom() - bandeBas);

  const int n = int(dessin.Abscisses.size());
  // Each position owns a slot and its point sits in the middle: 12 months over 600 pixels are 50
  // wide, the first point at 25. The minimum of 1 avoids a division by zero without labels.
  const double pasX = aire.width() / std::max(1, n);
  const auto x = [&](int i) { return aire.left() + pasX * (i + 0.5); };
  const auto y = [&](double v) {
    return aire.bottom() - (v - axe.mini) / (axe.maxi - axe.mini) * aire.height();
  };

  // Grid and scale.
  for (int i = 0; i < axe.Nombre(); ++i) {
    const double v = axe.mini + i * axe.pas;
    peintre.setPen(QPen(kGrilleLignes, 0.5 * pt));
    peintre.drawLine(QPointF(aire.left(), y(v)), QPointF(aire.right(), y(v)));
    peintre.setPen(Qt::black);
    peintre.drawText(QRectF(aire.left() - largeurValeurs - fm.height() * 0.5,
                            y(v) - fm.height() / 2, largeurValeurs, fm.height()),
                     Qt::AlignRight | Qt::AlignVCenter, TexteGraduation(v, axe.decimales, locale));
  }
  peintre.save();
  // The origin goes to the mid-height of the plot before the quarter turn, so the text reads
  // upwards and the plot's height becomes the width of its box. The inner save and restore undo
  // both for the drawing that follows.
  peintre.translate(zone.left() + fm.height() * 0.2, aire.center().y());
  peintre.rotate(-90);
  peintre.drawText(QRectF(-aire.height() / 2, 0, aire.height(), fm.height() * 1.2), Qt::AlignCenter,
                   dessin.Unite);
  peintre.restore();
  for (int i = 0; i < n; ++i) {
    peintre.setPen(QPen(kGrilleLignes, 0.5 * pt));
    peintre.drawLine(QPointF(x(i), aire.top()), QPointF(x(i), aire.bottom()));
    peintre.setPen(Qt::black);
    if (dessin.AbscissesTournees) {
      peintre.save();
      peintre.translate(x(i), aire.bottom() + fm.height() * 0.3);
      peintre.rotate(-90);
      // After the turn negative x points down the page, so the box hangs below the axis, and right
      // alignment brings the end of each label up against it.
      peintre.drawText(QRectF(-largeurAbscisses, -fm.height() / 2, largeurAbscisses, fm.height()),
                       Qt::AlignRight | Qt::AlignVCenter, dessin.Abscisses.at(i));
      peintre.restore();
    } else {
      peintre.drawText(
          QRectF(x(i) - pasX / 2, aire.bottom() + fm.height() * 0.3, pasX, fm.height()),
          Qt::AlignCenter, dessin.Abscisses.at(i));
    }
  }
  peintre.setPen(QPen(Qt::black, 0.75 * pt));
  peintre.setBrush(Qt::NoBrush);
  peintre.drawRect(aire);

  // Lines, broken where a value is missing, and a marker on every value.
  const double rayon = 2.5 * pt;
  for (const SerieLignes& s : dessin.Series) {
    QPainterPath chemin;
    bool ouvert = false;
    // Bounded by both lists: a series shorter than the labels just stops, and values beyond the
    // last label are not drawn.
    for (int i = 0; i < n && i < int(s.Valeurs.size()); ++i) {
      if (!s.Valeurs[size_t(i)]) {
        ouvert = false;
        continue;
      }
      const QPointF p(x(i), y(*s.Valeurs[size_t(i)]));
      if (ouvert)
        chemin.lineTo(p);
      else
        chemin.moveTo(p);
      ouvert = true;
    }
    // The line goes first and the markers in a second pass, so that they lie on top. A value alone
    // between two gaps has no stroke and shows by its marker only.
    peintre.setPen(StyloSerie(s, pt));
    peintre.setBrush(Qt::NoBrush);
    peintre.drawPath(chemin);
    peintre.setPen(Qt::NoPen);
    peintre.setBrush(s.Couleur);
    for (int i = 0; i < n && i < int(s.Valeurs.size()); ++i)
      if (s.Valeurs[size_t(i)])
        peintre.drawEllipse(QPointF(x(i), y(*s.Valeurs[size_t(i)])), rayon, rayon);
  }

  // Legend: the line and marker of each series, its name.
  double yl = aire.top();
  const double xl = aire.right() + fm.height();
  for (const SerieLignes& s : dessin.Series) {
    // The sample is centred on this height while the name is placed by its baseline, `yl` plus the
    // ascent, so both share one row.
    const double milieu = yl + fm.height() / 2;
    peintre.setPen(StyloSerie(s, pt));
    peintre.drawLine(QPointF(xl, milieu), QPointF(xl + fm.height() * 1.8, milieu));
    peintre.setPen(Qt::NoPen);
    peintre.setBrush(s.Couleur);
    peintre.drawEllipse(QPointF(xl + fm.height() * 0.9, milieu), rayon, rayon);
    peintre.setPen(Qt::black);
    peintre.drawText(QPointF(xl + fm.height() * 2.3, yl + fm.ascent()), s.Nom);
    yl += fm.height() * 1.5;
  }
  peintre.restore();
}

DessinLignes CourbeAnnees(const ComparaisonAnnees& comparaison, GrandeurCourbe grandeur) {
  DessinLignes dessin;
  dessin.Titre = QStringLiteral("%1 à %2").arg(NomGrandeur(grandeur), comparaison.Lieu);
  dessin.Unite = NomGrandeur(grandeur);
  for (int m = 1; m <= 12; ++m) dessin.Abscisses << AbregeMois(m);
  size_t i = 0;
  for (const BilanAnnee& a : comparaison.Annees) {
    // Ten colours taken in turn: the eleventh year gets the first one again.
    SerieLignes serie{
        QString::number(a.Annee), kCouleursAnnees[i++ % std::size(kCouleursAnnees)], false, {}};
    // Twelve entries in calendar order, to match the twelve month labels above.
    for (int m = 0; m < 12; ++m) serie.Valeurs.push_back(ValeurMois(a.Mois[size_t(m)], grandeur));
    dessin.Series.push_back(std::move(serie));
  }
  // Added last, so the normals are drawn over the years and close the legend. The series is there
  // whatever its values, so its name stays in the legend even when they are missing.
  SerieLignes normale{QStringLiteral("Normale"), Qt::black, true, {}};
  for (int m = 0; m < 12; ++m)
    normale.Valeurs.push_back(ValeurNormale(comparaison.Normales[size_t(m)], grandeur));
  dessin.Series.push_back(std::move(normale));
  return dessin;
}
