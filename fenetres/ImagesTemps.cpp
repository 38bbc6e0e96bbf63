/*
 * Draws weather pictures on request and keeps them for later calls.
 */
#include "fenetres/ImagesTemps.h"

#include <QHash>

#include "records/Vocabulaire.h"
#include "records/dessin/DessinTemps.h"

// Each size asked is drawn once.
QPixmap ImageTemps(int code, const QSize& taille) {
  if (code < 0 || code >= kNbCodesTemps || taille.isEmpty()) return {};
  static QHash<quint64, QPixmap> cache;
  // Width and height take 20 bits each, so keys stay distinct while both are below 1048576.
  const quint64 cle =
      quint64(code) << 40 | quint64(taille.width()) << 20 | quint64(taille.height());
  auto trouve = cache.constFind(cle);
  if (trouve != cache.constEnd()) return *trouve;
  return *cache.insert(cle, QPixmap::fromImage(DessinTemps(code, taille)));
}
