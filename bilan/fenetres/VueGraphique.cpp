/*
 * Runs one drawing function against different painters: the widget's own at each repaint, then an
 * SVG generator's or an image's on export.
 */
#include "bilan/fenetres/VueGraphique.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QSvgGenerator>

#include "records/FichierMet.h"

VueGraphique::VueGraphique(QWidget* parent) : QWidget(parent) {
  setMinimumSize(300, 220);
  setAutoFillBackground(false);
}

void VueGraphique::DefinitDessin(Dessin dessin) {
  m_dessin = std::move(dessin);
  update();
}

void VueGraphique::paintEvent(QPaintEvent*) {
  QPainter peintre(this);
  peintre.fillRect(rect(), Qt::white);
  // An empty function leaves a plain white view; calling it would throw std::bad_function_call.
  if (m_dessin) m_dessin(peintre, QRectF(rect()).adjusted(8, 8, -8, -8));
}

bool ExporteImage(const QString& chemin, const QSize& taille, const VueGraphique::Dessin& dessin,
                  const QString& titre, QString* erreur) {
  // The picture is built in memory, so the target path is touched only once the content is
  // complete.
  QBuffer tampon;
  tampon.open(QIODevice::WriteOnly);
  const QRectF zone = QRectF(QPointF(0, 0), taille).adjusted(10, 10, -10, -10);
  if (chemin.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive)) {
    QSvgGenerator svg;
    svg.setOutputDevice(&tampon);
    svg.setSize(taille);
    svg.setViewBox(QRect(QPoint(0, 0), taille));
    svg.setTitle(titre);
    svg.setDescription(QStringLiteral("Le Nimbolet météo"));
    // Destroyed before `svg` when this block ends, which finishes the SVG text before the buffer
    // is read.
    QPainter peintre(&svg);
    peintre.fillRect(QRect(QPoint(0, 0), taille), Qt::white);
    dessin(peintre, zone);
  } else {
    QImage image(taille, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
      // The inner scope ends painting before the image is saved.
      QPainter peintre(&image);
      dessin(peintre, zone);
    }
    image.save(&tampon, "PNG");
  }
  return EcritFichierEntier(chemin, tampon.data(), erreur);
}
