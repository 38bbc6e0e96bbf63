/*
 * Paints the arrows and the question mark of the monthly table and gathers them with the weather
 * pictures in one indexed list. Each drawing starts from a transparent pixmap, so the cell's
 * background shows around the shape.
 */
#include "views/fenetres/ImagesGrille.h"

#include <QPainter>
#include <QPainterPath>

#include "fenetres/ImagesTemps.h"

namespace {

// A new pixmap has undefined content, so it must be filled before anything is painted on it.
QPixmap ImageVide(const QSize& taille) {
  QPixmap image(taille);
  image.fill(Qt::transparent);
  return image;
}

}  // namespace

QPixmap FlecheVent(int code, const QSize& taille) {
  QPixmap image = ImageVide(taille);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  // The origin moves to the centre first, so that the rotation turns the arrow on the spot. Code
  // 0, north, turns 180 degrees and points down; code 2, east, turns 270 and points left.
  p.translate(taille.width() / 2.0, taille.height() / 2.0);
  // Code c is the bearing 45 c the wind comes from; the arrow points the opposite way.
  p.rotate(45.0 * code + 180.0);
  const qreal longueur = taille.height() * 0.9;
  const qreal demi = longueur / 2;
  const qreal tete = longueur * 0.42;
  // Drawn pointing up around the origin, symmetrical left and right. For a height of 30 it is 27
  // long, from -13.5 to 13.5.
  QPainterPath fleche;
  fleche.moveTo(0, -demi);
  fleche.lineTo(tete * 0.55, -demi + tete);
  fleche.lineTo(tete * 0.16, -demi + tete * 0.85);
  fleche.lineTo(tete * 0.16, demi);
  fleche.lineTo(-tete * 0.16, demi);
  fleche.lineTo(-tete * 0.16, -demi + tete * 0.85);
  fleche.lineTo(-tete * 0.55, -demi + tete);
  fleche.closeSubpath();
  p.setPen(QPen(QColor(10, 40, 90), 1.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.setBrush(QColor(30, 90, 170));
  p.drawPath(fleche);
  return image;
}

QPixmap PointInterrogation(const QSize& taille) {
  QPixmap image = ImageVide(taille);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  QFont police(QStringLiteral("Sans Serif"));
  police.setBold(true);
  police.setPixelSize(qRound(taille.height() * 0.9));
  QPainterPath signe;
  // As a path the sign can have both an outline and a fill. It is placed on its baseline at first,
  // then centred by its real outline.
  signe.addText(0, 0, police, QStringLiteral("?"));
  const QRectF boite = signe.boundingRect();
  signe.translate(QRectF(QPointF(0, 0), taille).center() - boite.center());
  p.setPen(QPen(QColor(120, 90, 0), 1.2));
  p.setBrush(QColor(255, 210, 0));
  p.drawPath(signe);
  return image;
}

// The pictures are made at the first call, which must come after the QGuiApplication exists, as
// pixmaps require it. The array returned is a copy, but its pixmaps share their pixels.
ListeImagesGrille ImageListGrid() {
  // Drawn once; every table shares the same pictures.
  static const ListeImagesGrille images = [] {
    const QSize taille(Grille::LargeurVignette, Grille::HauteurVignette);
    ListeImagesGrille liste;
    for (int code = 0; code < kNbCodesTemps; ++code) liste[code] = ImageTemps(code, taille);
    // Two neighbouring indexes show the same question mark, so both must be filled.
    liste[Grille::ImageInconnue - 1] = liste[Grille::ImageInconnue] = PointInterrogation(taille);
    for (int code = 0; code < kNbDirVent; ++code)
      liste[Grille::PremiereFleche + code] = FlecheVent(code, taille);
    return liste;
  }();
  return images;
}
