#include "entry/ImagesTemps.h"

#include <QHash>
#include <QPainter>
#include <QSvgRenderer>
#include <array>

#include "records/Vocabulaire.h"

// The resource lives in a static library: it must be registered by hand.
static bool ChargeRessources() {
  Q_INIT_RESOURCE(pictogrammes);
  return true;
}

namespace {

// Picture of each weather code: an icon of the package, and for the few codes
// it has no icon for, a second one drawn small in the lower right corner
// (fog + snowflake for freezing fog, drop + snowflake for black ice...).
struct Pictogramme {
  const char* fond;
  const char* marque;  // nullptr: none
};
const std::array<Pictogramme, kNbCodesTemps> kPictogrammes = {{
    {"wi_clear-day.svg", nullptr},                  // 0 Soleil
    {"wi_partly-cloudy-day.svg", nullptr},          // 1 Ensoleillé
    {"wi_haze-day.svg", nullptr},                   // 2 Voilé
    {"wi_overcast-day.svg", nullptr},               // 3 Nuageux
    {"wi_cloudy.svg", nullptr},                     // 4 Très nuageux
    {"wi_overcast.svg", nullptr},                   // 5 Couvert
    {"wi_drizzle.svg", nullptr},                    // 6 Pluie faible
    {"wi_rain.svg", nullptr},                       // 7 Pluie modérée
    {"wi_thunderstorms-day-rain.svg", nullptr},     // 8 Averses orageuses
    {"wi_partly-cloudy-day-rain.svg", nullptr},     // 9 Averses modérées
    {"wi_partly-cloudy-day-snow.svg", nullptr},     // 10 Averses de neige modérées
    {"wi_snow.svg", nullptr},                       // 11 Neige modérée
    {"wi_fog.svg", nullptr},                        // 12 Brouillard
    {"wi_fog.svg", "wi_snowflake.svg"},             // 13 Brouillard givrant
    {"wi_raindrop.svg", "wi_snowflake.svg"},        // 14 Verglas
    {"wi_partly-cloudy-day-hail.svg", nullptr},     // 15 Faibles averses de neige
    {"wi_snowflake.svg", nullptr},                  // 16 Neige faible
    {"wi_sleet.svg", nullptr},                      // 17 Pluie et neige mêlées
    {"wi_clear-day.svg", "wi_overcast.svg"},        // 18 Variable
    {"wi_thunderstorms-day.svg", nullptr},          // 19 Foyers orageux
    {"wi_thunderstorms.svg", nullptr},              // 20 Orage
    {"wi_partly-cloudy-day-drizzle.svg", nullptr},  // 21 Averses faibles
    {"wi_partly-cloudy-day-sleet.svg", nullptr},    // 22 Averses de pluie et de neige
}};

// The icons are drawn on a 64-unit grid with a wide empty margin: keep the middle.
const QRectF kCadrage(6, 6, 52, 52);

// Each icon file is parsed once; the same drawing serves every size asked.
QSvgRenderer& Rendu(const char* fichier) {
  static QHash<const char*, QSvgRenderer*> rendus;
  QSvgRenderer*& rendu = rendus[fichier];
  if (!rendu) {
    rendu = new QSvgRenderer(QStringLiteral(":/pictogrammes/") + QLatin1String(fichier));
    rendu->setViewBox(kCadrage);
  }
  return *rendu;
}

void Dessine(QPainter& p, const char* fichier, const QRectF& cible) { Rendu(fichier).render(&p, cible); }

// The icons are pale (white clouds): each picture gets a thin grey contour so it
// stays visible on the white panels and table cells.
QImage AvecContour(const QImage& image) {
  QImage silhouette = image;
  {
    QPainter p(&silhouette);
    p.setCompositionMode(QPainter::CompositionMode_SourceIn);
    p.fillRect(silhouette.rect(), QColor(96, 112, 136, 150));
  }
  QImage resultat(image.size(), QImage::Format_ARGB32_Premultiplied);
  resultat.fill(Qt::transparent);
  QPainter p(&resultat);
  for (const QPoint decalage : {QPoint(-1, 0), QPoint(1, 0), QPoint(0, -1), QPoint(0, 1)})
    p.drawImage(decalage, silhouette);
  p.setCompositionMode(QPainter::CompositionMode_SourceOver);
  p.drawImage(0, 0, image);
  return resultat;
}

QPixmap Rend(int code, const QSize& taille) {
  static const bool ressources = ChargeRessources();
  Q_UNUSED(ressources);
  QImage image(taille, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  {
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // Square picture centred in the asked size, one pixel kept free for the contour.
    const qreal cote = qMin(taille.width(), taille.height()) - 2;
    const QRectF carre((taille.width() - cote) / 2, (taille.height() - cote) / 2, cote, cote);
    const Pictogramme& pictogramme = kPictogrammes[code];
    Dessine(p, pictogramme.fond, carre);
    if (pictogramme.marque)
      Dessine(p, pictogramme.marque, QRectF(carre.center(), carre.size() / 2));
  }
  return QPixmap::fromImage(AvecContour(image));
}

}  // namespace

QPixmap ImageTemps(int code, const QSize& taille) {
  if (code < 0 || code >= kNbCodesTemps || taille.isEmpty()) return {};
  static QHash<quint64, QPixmap> cache;
  const quint64 cle =
      quint64(code) << 40 | quint64(taille.width()) << 20 | quint64(taille.height());
  auto trouve = cache.constFind(cle);
  if (trouve != cache.constEnd()) return *trouve;
  return *cache.insert(cle, Rend(code, taille));
}
