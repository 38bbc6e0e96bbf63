/*
 * Draws a year's rain and temperature diagram and a wind rose through QPainter. Both drawing
 * functions measure before they draw: the title first, then the font on the current device, then
 * the room for labels and legend, and the plot gets what is left. Layers go from back to front, so
 * the order of the blocks decides what hides what. Pens, brushes and fonts set by one block stay
 * on the painter for the next one, and the outer save and restore give the caller its own state
 * back.
 */
#include "bilan/dessin/DessinGraphiques.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

#include "fenetres/Couleurs.h"
#include "records/Vocabulaire.h"

namespace {

const QColor kPluie(70, 130, 200);
const QColor kTemperature(200, 30, 30);
const QColor kSec(250, 215, 150);
const QColor kGrille(200, 200, 200);

// Force classes, calm first.
const QColor kForces[] = {QColor(190, 190, 190), QColor(150, 210, 120), QColor(240, 210, 60),
                          QColor(240, 140, 40),  QColor(210, 40, 40),   QColor(120, 30, 110)};

// The painter's font at `points` points, bold or not, whatever device it is on.
QFont Police(const QPainter& peintre, double points, bool gras = false) {
  // Works on a copy: the painter's own font changes only when the caller passes the result to
  // setFont.
  QFont f = peintre.font();
  f.setPointSizeF(points);
  f.setBold(gras);
  return f;
}

// A step of 10, 20, 50 mm... giving about `traits` lines over `etendue`.
double Pas(double etendue, int traits) {
  const double brut = etendue / traits;
  // The first listed step that is not below the raw one wins: 130 mm over 6 lines is 21.7 raw,
  // hence 40. Rounding up keeps the lines from crowding.
  for (double p : {10.0, 20.0, 40.0, 50.0, 100.0, 200.0, 500.0})
    if (p >= brut) return p;
  return 1000;
}

// Device pixels per typographic point: lines keep on paper the thickness they
// have on screen (a screen pixel is 0.75 point at 96 dpi).
double PointDe(const QPainter& peintre) {
  // A painter without a device is treated as a 96 dpi screen, 1.33 pixels per point.
  return peintre.device() ? peintre.device()->logicalDpiY() / 72.0 : 96.0 / 72.0;
}

// A title on top of the zone; returns its height.
double Titre(QPainter& peintre, const QRectF& zone, const QString& titre, double points) {
  peintre.setFont(Police(peintre, points, true));
  peintre.setPen(kMarine);
  // Measured on the painter's device, since the same point size has another pixel height on paper.
  // The 1.4 leaves air under the text, and the callers start their plot below the returned height.
  const double h = QFontMetricsF(peintre.font(), peintre.device()).height() * 1.4;
  peintre.drawText(QRectF(zone.left(), zone.top(), zone.width(), h), Qt::AlignCenter, titre);
  return h;
}

}  // namespace

QString TitreOmbrothermique(const QString& lieu, int annee) {
  return QStringLiteral("Diagramme ombrothermique de %1 en %2").arg(lieu).arg(annee);
}

QString TitreRose(const QString& lieu, int annee, int mois) {
  if (mois == 0) return QStringLiteral("Rose des vents de %1 en %2").arg(lieu).arg(annee);
  return QStringLiteral("Rose des vents de %1 en %2 %3").arg(lieu, NomMois(mois)).arg(annee);
}

void DessineOmbrothermique(QPainter& peintre, const QRectF& zone, const BilanAnnee& bilan,
                           const std::array<NormaleMois, 12>* normales, const QLocale& locale) {
  peintre.save();
  peintre.setRenderHint(QPainter::Antialiasing);
  const double pt = PointDe(peintre);
  // The text follows the height of the zone, turned into 96 dpi pixels and divided by 40, within 6
  // to 11 points: a zone 240 points high is 320 pixels, which gives 8 points.
  const double points = std::clamp(zone.height() / pt * (4.0 / 3) / 40, 6.0, 11.0);
  const double titre =
      Titre(peintre, zone, TitreOmbrothermique(bilan.Lieu, bilan.Annee), points * 1.2);
  // Titre left its bold, larger font on the painter; the metrics below must be those of the
  // labels.
  peintre.setFont(Police(peintre, points));
  const QFontMetricsF fm(peintre.font(), peintre.device());

  // The rain scale, in mm; temperatures take it at 2 mm for 1 °C.
  double haut = 20, bas = 0;
  // Widens the scale to hold a value and ignores a missing one. As the scale starts at 0 to 20, it
  // contains zero, where the bars stand, and its height cannot be nil even without data.
  const auto tient = [&](const std::optional<double>& mm) {
    if (!mm) return;
    haut = std::max(haut, *mm);
    bas = std::min(bas, *mm);
  };
  for (int m = 0; m < 12; ++m) {
    tient(bilan.Mois[m].RrTotal);
    // Doubled to share the rain scale: a mean of -3 °C counts as -6 mm and pulls the bottom of the
    // scale below zero.
    tient(bilan.Mois[m].TmMoy ? std::optional<double>(2 * *bilan.Mois[m].TmMoy) : std::nullopt);
    if (normales) {
      tient((*normales)[m].RrTotal);
      const auto& tm = (*normales)[m].TmMoy;
      tient(tm ? std::optional<double>(2 * *tm) : std::nullopt);
    }
  }
  // Both ends then move outwards to a multiple of the step: -6 to 87 mm is 93 over 6 lines, step
  // 20, so the scale runs from -20 to 100.
  const double pas = Pas(haut - bas, 6);
  haut = std::ceil(haut / pas) * pas;
  bas = std::floor(bas / pas) * pas;

  const double legende = fm.height() * 2.2;
  // The side margins are measured on sample labels, so that the two scales fit whatever the font
  // size.
  const double gauche = fm.horizontalAdvance(QStringLiteral("0000 mm")) + fm.height() * 0.5;
  const double droite = fm.horizontalAdvance(QStringLiteral("-00 °C")) + fm.height() * 0.5;
  const QRectF trace(zone.left() + gauche, zone.top() + titre + fm.height() * 0.5,
                     zone.width() - gauche - droite,
                     zone.height() - titre - fm.height() * 2.2 - legende);
  const double largeurMois = trace.width() / 12;
  const auto y = [&](double mm) {
    // Device y grows downwards, so `bas` falls on the bottom edge of the plot and `haut` on the
    // top edge.
    return trace.bottom() - (mm - bas) / (haut - bas) * trace.height();
  };
  // The middle of the month's slot, where its bar is centred too.
  const auto x = [&](int m) { return trace.left() + largeurMois * (m + 0.5); };

  // Dry months shaded behind everything.
  for (int m = 0; m < 12; ++m)
    if (bilan.Mois[m].MoisSec.value_or(false))
      peintre.fillRect(
          QRectF(trace.left() + largeurMois * m, trace.top(), largeurMois, trace.height()), kSec);
  // Scales.
  for (double mm = bas; mm <= haut + 1e-9; mm += pas) {
    // The steps are whole numbers and start from a multiple of the step, so zero is met exactly
    // and the plain comparison finds the black base line.
    peintre.setPen(QPen(mm == 0 ? Qt::black : kGrille, 0.75 * pt));
    peintre.drawLine(QPointF(trace.left(), y(mm)), QPointF(trace.right(), y(mm)));
    peintre.setPen(kPluie.darker(130));
    peintre.drawText(
        QRectF(zone.left(), y(mm) - fm.height() / 2, gauche - fm.height() * 0.3, fm.height()),
        Qt::AlignRight | Qt::AlignVCenter,
        QStringLiteral("%1 mm").arg(locale.toString(mm, 'f', 0)));
    peintre.setPen(kTemperature);
    // The same grid line read in degrees, half its millimetres: 40 mm faces 20 °C.
    peintre.drawText(
        QRectF(trace.right() + fm.height() * 0.3, y(mm) - fm.height() / 2, droite, fm.height()),
        Qt::AlignLeft | Qt::AlignVCenter,
        QStringLiteral("%1 °C").arg(locale.toString(mm / 2, 'f', std::fmod(mm, 2) == 0 ? 0 : 1)));
  }
  // Rain bars.
  for (int m = 0; m < 12; ++m) {
    // The month's name comes before the test on the rain, so a month without a total is still
    // labelled.
    peintre.setPen(Qt::black);
    peintre.drawText(QRectF(trace.left() + largeurMois * m, trace.bottom() + fm.height() * 0.2,
                            largeurMois, fm.height()),
                     Qt::AlignCenter, AbregeMois(m + 1));
    const auto& rr = bilan.Mois[m].RrTotal;
    if (!rr) continue;
    // The bar takes the middle 60 % of the slot. A negative total counts as zero, so the height
    // cannot turn negative.
    const QRectF barre(trace.left() + largeurMois * (m + 0.2), y(std::max(*rr, 0.0)),
                       largeurMois * 0.6, y(0) - y(std::max(*rr, 0.0)));
    // A total listed among the month's incomplete figures is hatched instead of filled, to tell it
    // from a full month.
    const bool incomplete = bilan.Mois[m].Incomplets.contains(Figures::RrTotal);
    peintre.setPen(QPen(kPluie.darker(140), 0.75 * pt));
    peintre.setBrush(incomplete ? QBrush(kPluie, Qt::BDiagPattern) : QBrush(kPluie));
    peintre.drawRect(barre);
  }
  // Without this the last bar's brush would fill the paths drawn next.
  peintre.setBrush(Qt::NoBrush);
  // Lines: the year's mean temperature, the normals dashed.
  const auto ligne = [&](auto valeur, const QPen& stylo, bool points) {
    // `valeur` returns a month's value in mm, or none, which breaks the line: the next value
    // starts a new stroke with moveTo. A value with gaps on both sides shows only by its dot.
    // `points` is here the flag asking for dots and hides the font size of the same name.
    QPainterPath chemin;
    bool ouvert = false;
    for (int m = 0; m < 12; ++m) {
      const std::optional<double> v = valeur(m);
      if (!v) {
        ouvert = false;
        continue;
      }
      const QPointF p(x(m), y(*v));
      if (ouvert)
        chemin.lineTo(p);
      else
        chemin.moveTo(p);
      ouvert = true;
      if (points) {
        peintre.setPen(Qt::NoPen);
        peintre.setBrush(stylo.color());
        peintre.drawEllipse(p, stylo.widthF() * 1.3, stylo.widthF() * 1.3);
        peintre.setBrush(Qt::NoBrush);
      }
    }
    // Set after the loop because the dots switch the pen off.
    peintre.setPen(stylo);
    peintre.drawPath(chemin);
  };
  // As thick as on screen, where a pixel is 0.75 point: the same on paper.
  const double epaisseur = std::max(1.5, points / 4) * 0.75 * pt;
  // The normals come first, so that the year's own line passes over them.
  if (normales) {
    ligne([&](int m) { return (*normales)[m].RrTotal; },
          QPen(kPluie.darker(150), epaisseur, Qt::DashLine), false);
    ligne(
        [&](int m) {
          const auto& tm = (*normales)[m].TmMoy;
          return tm ? std::optional<double>(2 * *tm) : std::nullopt;
        },
        QPen(kTemperature, epaisseur, Qt::DashLine), false);
  }
  ligne(
      [&](int m) {
        const auto& tm = bilan.Mois[m].TmMoy;
        return tm ? std::optional<double>(2 * *tm) : std::nullopt;
      },
      QPen(kTemperature, epaisseur), true);
  peintre.setPen(QPen(Qt::black, 0.75 * pt));
  peintre.drawRect(trace);

  // Legend.
  const double yl = zone.bottom() - legende * 0.6;
  const double carre = fm.height() * 0.8;
  double xl = trace.left();
  const auto entree = [&](const QString& texte, auto dessin) {
    // Draws the sample in a box centred on `yl`, then moves `xl` past the sample and the text. The
    // entries must therefore be called in their order from left to right, and one left out leaves
    // no hole.
    dessin(QRectF(xl, yl - carre / 2, carre * 1.6, carre));
    xl += carre * 2;
    peintre.setPen(Qt::black);
    // The point given is the baseline, so this centres the text on `yl`: with an ascent of 10 and
    // a descent of 4 the baseline lies 3 lower, and the text reaches 7 on either side.
    peintre.drawText(QPointF(xl, yl + fm.ascent() / 2 - fm.descent() / 2), texte);
    xl += fm.horizontalAdvance(texte) + carre * 1.5;
  };
  entree(QStringLiteral("Pluie du mois (mm)"),
         [&](const QRectF& r) { peintre.fillRect(r, kPluie); });
  entree(QStringLiteral("Température moyenne (°C), 1 °C = 2 mm"), [&](const QRectF& r) {
    peintre.setPen(QPen(kTemperature, epaisseur));
    peintre.drawLine(QPointF(r.left(), r.center().y()), QPointF(r.right(), r.center().y()));
    peintre.setPen(Qt::NoPen);
    peintre.setBrush(kTemperature);
    peintre.drawEllipse(r.center(), epaisseur * 1.3, epaisseur * 1.3);
    peintre.setBrush(Qt::NoBrush);
  });
  if (normales)
    entree(QStringLiteral("Normales"), [&](const QRectF& r) {
      peintre.setPen(QPen(Qt::darkGray, epaisseur, Qt::DashLine));
      peintre.drawLine(QPointF(r.left(), r.center().y()), QPointF(r.right(), r.center().y()));
    });
  entree(QStringLiteral("Mois sec"), [&](const QRectF& r) { peintre.fillRect(r, kSec); });
  peintre.restore();
}

int EcartPartsRose(const RoseVents& rose) {
  int ecart = 0;
  double couvert = 0;
  for (int d = 0; d < 8; ++d) {
    // The longer of the two petals beside gap d; the modulo pairs the last direction with North.
    // With petals of 10, 4, 6, 2, 3, 9, 9, 9 the gap 3 wins, its longer petal being 3. The small
    // tolerance keeps rounding noise from displacing an earlier gap of equal length.
    const double voisins = std::max(rose.Part(d, 5), rose.Part((d + 1) % 8, 5));
    if (d == 0 || voisins < couvert - 1e-9) ecart = d, couvert = voisins;
  }
  return ecart;
}

void DessineRose(QPainter& peintre, const QRectF& zone, const RoseVents& rose, const QString& titre,
                 const QLocale& locale) {
  peintre.save();
  peintre.setRenderHint(QPainter::Antialiasing);
  const double pt = PointDe(peintre);
  const double points = std::clamp(zone.height() / pt * (4.0 / 3) / 40, 6.0, 11.0);
  const double haut = Titre(peintre, zone, titre, points * 1.2);
  peintre.setFont(Police(peintre, points));
  const QFontMetricsF fm(peintre.font(), peintre.device());

  // Six rows of 1.6 text heights, the same step as in the loop that draws them at the end; the two
  // must change together.
  const double legende = fm.height() * 1.6 * 6;
  double largeurLegende = 0;
  for (int f = 1; f <= 5; ++f)
    largeurLegende = std::max(
        largeurLegende, fm.horizontalAdvance(QString::fromUtf8(CodeForceVent[size_t(f)].nomCourt)));
  // Force 0 has its own wording in the legend, so it is measured apart from the others.
  largeurLegende =
      std::max(largeurLegende, fm.horizontalAdvance(QStringLiteral("Nul ou non relevé")));
  largeurLegende += fm.height() * 2.5;
  const QRectF aire(zone.left(), zone.top() + haut, zone.width() - largeurLegende,
                    zone.height() - haut - fm.height() * 2.2);
  const QPointF centre = aire.center();
  // The 1.6 text heights left around the outer ring hold the direction names, which are centred
  // 0.9 beyond it.
  const double rayonMax = std::min(aire.width(), aire.height()) / 2 - fm.height() * 1.6;

  double partMax = 0;
  for (int d = 0; d < 8; ++d) partMax = std::max(partMax, rose.Part(d, 5));
  // Rings at 5, 10 or 20 % depending on the longest petal, and the scale rounded up to a whole
  // ring: 34 % gives rings every 10 up to 40. With nothing to show one ring remains, so `rayon`
  // does not divide by zero.
  const double pasCercle = partMax <= 20 ? 5 : partMax <= 50 ? 10 : 20;
  const double echelle = std::max(pasCercle, std::ceil(partMax / pasCercle) * pasCercle);
  const auto rayon = [&](double part) { return part / echelle * rayonMax; };

  // Rings of the shares and the eight axes.
  peintre.setBrush(Qt::NoBrush);
  for (double p = pasCercle; p <= echelle + 1e-9; p += pasCercle) {
    peintre.setPen(QPen(kGrille, 0.75 * pt));
    peintre.drawEllipse(centre, rayon(p), rayon(p));
  }
  for (int d = 0; d < 8; ++d) {
    // Direction 0 points up and the next ones turn clockwise: d = 2 gives 0°, to the right. The
    // sine is negated because device y grows downwards.
    const double angle = qDegreesToRadians(90.0 - 45.0 * d);
    const QPointF bout(std::cos(angle), -std::sin(angle));
    peintre.setPen(QPen(kGrille, 0.75 * pt));
    peintre.drawLine(centre, centre + bout * rayonMax);
    peintre.setPen(kMarine);
    peintre.setFont(Police(peintre, points, true));
    const QPointF etiquette = centre + bout * (rayonMax + fm.height() * 0.9);
    peintre.drawText(QRectF(etiquette.x() - fm.height() * 1.5, etiquette.y() - fm.height() / 2,
                            fm.height() * 3, fm.height()),
                     Qt::AlignCenter, QString::fromLatin1(CodeDirVent[size_t(d)]));
    peintre.setFont(Police(peintre, points));
  }
  // Petals, the strongest force outside, drawn from outside in.
  for (int d = 0; d < 8; ++d)
    for (int f = 5; f >= 0; --f) {
      // Each petal starts from the centre and covers the inner part of the one before. If the
      // shares are 20 up to force 5 and 15 up to force 4, force 5 shows only between 15 and 20, so
      // the loop must run downwards.
      const double r = rayon(rose.Part(d, f));
      if (r <= 0) continue;
      QPainterPath petale;
      petale.moveTo(centre);
      // Qt counts these angles in degrees, counter-clockwise from the right. A petal spans 18° on
      // each side of its axis, which leaves 9° free between neighbours.
      petale.arcTo(QRectF(centre.x() - r, centre.y() - r, 2 * r, 2 * r), 90.0 - 45.0 * d - 18, 36);
      petale.closeSubpath();
      peintre.setPen(QPen(Qt::black, 0.75 * pt));
      peintre.setBrush(kForces[f]);
      peintre.drawPath(petale);
    }
  peintre.setBrush(Qt::NoBrush);
  // Shares on their rings, in the gap between the two shortest neighbouring
  // petals; a share whose label would lie on a petal is left out, except the
  // outermost ring's, which gives the scale.
  QPainterPath petales;
  // The outermost outlines again, gathered into one path to test the labels against.
  for (int d = 0; d < 8; ++d) {
    const double r = rayon(rose.Part(d, 5));
    if (r <= 0) continue;
    QPainterPath petale;
    petale.moveTo(centre);
    petale.arcTo(QRectF(centre.x() - r, centre.y() - r, 2 * r, 2 * r), 90.0 - 45.0 * d - 18, 36);
    petale.closeSubpath();
    petales.addPath(petale);
  }
  // Half a direction further clockwise than petal d, the middle of the gap: 67.5° for gap 0.
  const double angleEcart = qDegreesToRadians(90.0 - 45.0 * EcartPartsRose(rose) - 22.5);
  const QPointF sens(std::cos(angleEcart), -std::sin(angleEcart));
  for (double p = pasCercle; p <= echelle + 1e-9; p += pasCercle) {
    const QString texte = QStringLiteral("%1 %").arg(locale.toString(p, 'f', 0));
    const QPointF ou = centre + sens * rayon(p);
    const QRectF cadre(ou.x() - fm.horizontalAdvance(texte) / 2 - 2, ou.y() - fm.height() / 2,
                       fm.horizontalAdvance(texte) + 4, fm.height());
    // The first condition is true while another ring follows: on a scale of 40 in steps of 10, the
    // labels 10 to 30 are tested and 40 is written in any case.
    if (p + pasCercle <= echelle + 1e-9 && petales.intersects(cadre)) continue;
    peintre.fillRect(cadre, QColor(255, 255, 255, 210));
    peintre.setPen(Qt::darkGray);
    peintre.drawText(cadre, Qt::AlignCenter, texte);
  }

  // Forces beside the rose, the count under it.
  double yl = aire.top() + (aire.height() - legende) / 2;
  const double xl = aire.right() + fm.height() * 0.5;
  // Strongest force on top, in the order of the petals from the outside in.
  for (int f = 5; f >= 0; --f) {
    peintre.fillRect(QRectF(xl, yl, fm.height(), fm.height()), kForces[f]);
    peintre.setPen(QPen(Qt::black, 0.75 * pt));
    // Only an outline, because the brush has been off since the petals; with a brush set it would
    // paint over the colour.
    peintre.drawRect(QRectF(xl, yl, fm.height(), fm.height()));
    const QString nom = f == 0 ? QStringLiteral("Nul ou non relevé")
                               : QString::fromUtf8(CodeForceVent[size_t(f)].nomCourt);
    peintre.drawText(QPointF(xl + fm.height() * 1.4, yl + fm.ascent()), nom);
    yl += fm.height() * 1.6;
  }
  peintre.setPen(Qt::black);
  const QString compte =
      rose.Total == 0 ? QStringLiteral("Aucun relevé n'a de direction du vent.")
      : rose.Total == 1
          ? QStringLiteral("1 relevé du vent (matin ou après-midi) avec sa direction")
          : QStringLiteral("%1 relevés du vent (matin et après-midi) avec leur direction")
                .arg(locale.toString(rose.Total));
  peintre.drawText(
      QRectF(zone.left(), zone.bottom() - fm.height() * 1.8, zone.width(), fm.height() * 1.5),
      Qt::AlignCenter, compte);
  peintre.restore();
}
