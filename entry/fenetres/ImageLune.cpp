#include "entry/fenetres/ImageLune.h"

#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <array>
#include <cmath>

#include "astro/Astronomie.h"

namespace {

// The darker seas of the visible face, as (x, y, width, height) in units of the radius,
// centred on the disc: enough for the disc to read as the moon.
struct Mer {
  double x, y, l, h;
};
constexpr std::array<Mer, 7> kMers = {{
    {-0.55, -0.45, 0.55, 0.45},  // Imbrium
    {-0.10, -0.45, 0.35, 0.30},  // Serenitatis
    {0.05, -0.10, 0.40, 0.30},   // Tranquillitatis
    {0.55, -0.30, 0.25, 0.25},   // Crisium
    {-0.95, -0.30, 0.45, 0.80},  // Procellarum
    {-0.35, 0.25, 0.40, 0.30},   // Nubium
    {0.25, 0.25, 0.30, 0.25},    // Fecunditatis
}};

const QColor kCiel(10, 12, 30);
const QColor kSol(222, 218, 196);
const QColor kMer(150, 148, 135, 150);
const QColor kOmbre(0, 0, 0, 190);

// The lit part of a disc of radius r centred on the origin. cos(theta) = 1 - 2 k gives the
// terminator, an half-ellipse; the limb side is the right one while waxing.
QPainterPath PartieEclairee(double r, double fraction, bool croissante) {
  const double cosTheta = 1.0 - 2.0 * fraction;
  const double cote = croissante ? 1.0 : -1.0;
  constexpr int kPas = 48;
  QPainterPath chemin;
  for (int i = 0; i <= kPas; ++i) {
    const double y = -r + 2.0 * r * i / kPas;
    const QPointF point(cote * std::sqrt(std::max(0.0, r * r - y * y)), y);
    if (i == 0)
      chemin.moveTo(point);
    else
      chemin.lineTo(point);
  }
  for (int i = kPas; i >= 0; --i) {
    const double y = -r + 2.0 * r * i / kPas;
    chemin.lineTo(cote * cosTheta * std::sqrt(std::max(0.0, r * r - y * y)), y);
  }
  chemin.closeSubpath();
  return chemin;
}

void DessineLune(QPainter& p, const QRectF& cadre, double fraction, double elongation) {
  p.fillRect(cadre, kCiel);
  p.setRenderHint(QPainter::Antialiasing);
  const double r = std::min(cadre.width(), cadre.height()) / 2.0 - 2.0;
  p.translate(cadre.center());
  QPainterPath disque;
  disque.addEllipse(QPointF(0, 0), r, r);
  p.setClipPath(disque);
  p.setPen(Qt::NoPen);
  QRadialGradient relief(QPointF(-0.25 * r, -0.25 * r), 1.4 * r);
  relief.setColorAt(0, kSol.lighter(106));
  relief.setColorAt(1, kSol.darker(125));
  p.setBrush(relief);
  p.drawPath(disque);
  p.setBrush(kMer);
  for (const Mer& m : kMers) p.drawEllipse(QRectF(m.x * r, m.y * r, m.l * r, m.h * r));
  p.setBrush(kOmbre);
  p.drawPath(disque.subtracted(PartieEclairee(r, fraction, elongation < 180.0)));
}

}  // namespace

ImageLune::ImageLune(QWidget* parent) : QWidget(parent) {
  setFixedSize(MoonSize, MoonSize);
  SetDate(QDateTime::currentDateTimeUtc());
}

void ImageLune::SetDate(const QDateTime& date) {
  m_date = date;
  m_phase.reset();
  update();
}

QPixmap ImageLune::Dessine(const QDateTime& date, int taille) {
  QPixmap image(taille, taille);
  QPainter p(&image);
  DessineLune(p, QRectF(0, 0, taille, taille), FractionEclairee(date), ElongationLune(date));
  return image;
}

void ImageLune::paintEvent(QPaintEvent*) {
  if (!m_phase) m_phase.emplace(FractionEclairee(m_date), ElongationLune(m_date));
  QPainter p(this);
  DessineLune(p, rect(), m_phase->first, m_phase->second);
}
