#include "entry/ImagesTemps.h"

#include <QPainter>

QPixmap ImageTemps(int code, const QSize& taille) {
  if (code < 0 || code > 22) return {};
  QPixmap image(taille);
  image.fill(Qt::transparent);
  QPainter p(&image);
  p.drawText(image.rect(), Qt::AlignCenter, QString::number(code));
  return image;
}
