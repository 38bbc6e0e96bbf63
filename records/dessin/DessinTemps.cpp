#include "records/dessin/DessinTemps.h"

#include <map>
#include <memory>

#include <QHash>
#include <QPainter>
#include <QSvgRenderer>
#include <array>

#include "records/Vocabulaire.h"

// The resource lives in a static library: it must be registered by hand.
static bool ChargeRessourcesPictogrammes() {
  Q_INIT_RESOURCE(pictogrammes);
  return true;
}

namespace {

// Picture of each weather code, built from the icons of the package in layers.
// The sky (sun, clouds, fog) fills the picture; for rain, snow and storms it
// moves up and the precipitation is drawn large beneath it, so that the codes
// read at a glance even at table size: one drop or flake for "faible", two for
// "modéré", a drop and a flake for mixed rain and snow, a cloud for steady
// precipitation and a sun behind it for showers.
struct Calque {
  const char* fichier = nullptr;  // nullptr: no layer
  QRectF place;                   // in the picture's unit square
};
struct Pictogramme {
  std::array<Calque, 3> calques;
};

const QRectF kPlein(0, 0, 1, 1);
const QRectF kCiel(0.06, -0.13, 0.88, 0.88);  // the sky above the precipitation
const QRectF kSeul(0.31, 0.54, 0.38, 0.44);   // one symbol, under the middle
const QRectF kGauche(0.12, 0.54, 0.36, 0.44);
const QRectF kDroite(0.52, 0.54, 0.36, 0.44);
const QRectF kCoin(0.5, 0.5, 0.5, 0.5);  // a small mark in the lower right corner

constexpr const char* kNuage = "wi_cloudy.svg";
constexpr const char* kSoleilNuage = "wi_partly-cloudy-day.svg";
constexpr const char* kGoutte = "wi_raindrop.svg";
constexpr const char* kFlocon = "wi_snowflake.svg";
constexpr const char* kEclair = "wi_lightning-bolt.svg";

const std::array<Pictogramme, kNbCodesTemps> kPictogrammes = {{
    {{{{"wi_clear-day.svg", kPlein}}}},                                   // 0 Soleil
    {{{{"wi_partly-cloudy-day.svg", kPlein}}}},                           // 1 Ensoleillé
    {{{{"wi_haze-day.svg", kPlein}}}},                                    // 2 Voilé
    {{{{"wi_overcast-day.svg", kPlein}}}},                                // 3 Nuageux
    {{{{"wi_cloudy.svg", kPlein}}}},                                      // 4 Très nuageux
    {{{{"wi_overcast.svg", kPlein}}}},                                    // 5 Couvert
    {{{{kNuage, kCiel}, {kGoutte, kSeul}}}},                              // 6 Pluie faible
    {{{{kNuage, kCiel}, {kGoutte, kGauche}, {kGoutte, kDroite}}}},        // 7 Pluie modérée
    {{{{kSoleilNuage, kCiel}, {kEclair, kGauche}, {kGoutte, kDroite}}}},  // 8 Averses orageuses
    {{{{kSoleilNuage, kCiel}, {kGoutte, kGauche}, {kGoutte, kDroite}}}},  // 9 Averses modérées
    {{{{kSoleilNuage, kCiel},
       {kFlocon, kGauche},
       {kFlocon, kDroite}}}},  // 10 Averses de neige modérées
    {{{{kNuage, kCiel}, {kFlocon, kGauche}, {kFlocon, kDroite}}}},   // 11 Neige modérée
    {{{{"wi_fog.svg", kPlein}}}},                                    // 12 Brouillard
    {{{{"wi_fog.svg", kPlein}, {kFlocon, kCoin}}}},                  // 13 Brouillard givrant
    {{{{kGoutte, QRectF(0.1, 0.05, 0.5, 0.8)}, {kFlocon, kCoin}}}},  // 14 Verglas
    {{{{kSoleilNuage, kCiel}, {kFlocon, kSeul}}}},                   // 15 Faibles averses de neige
    {{{{kNuage, kCiel}, {kFlocon, kSeul}}}},                         // 16 Neige faible
    {{{{kNuage, kCiel}, {kGoutte, kGauche}, {kFlocon, kDroite}}}},   // 17 Pluie et neige mêlées
    {{{{"wi_clear-day.svg", kPlein}, {"wi_overcast.svg", kCoin}}}},  // 18 Variable
    {{{{"wi_thunderstorms-day.svg", kPlein}}}},                      // 19 Foyers orageux
    {{{{kNuage, kCiel}, {kEclair, kSeul}}}},                         // 20 Orage
    {{{{kSoleilNuage, kCiel}, {kGoutte, kSeul}}}},                   // 21 Averses faibles
    {{{{kSoleilNuage, kCiel},
       {kGoutte, kGauche},
       {kFlocon, kDroite}}}},  // 22 Averses de pluie et de neige
}};

// The part of its 64-unit grid each icon is drawn from: the wide empty margin
// of the sky icons is left out, and the small drawings (drop, flake, bolt) are
// taken whole and alone, so that they fill the place they are given.
QRectF Cadrage(const char* fichier) {
  const std::pair<const char*, QRectF> elements[] = {{kGoutte, QRectF(21, 16, 22, 32)},
                                                     {kFlocon, QRectF(16, 14, 32, 36)},
                                                     {kEclair, QRectF(22, 15, 20, 34)}};
  for (const auto& [nom, cadrage] : elements)
    if (qstrcmp(nom, fichier) == 0) return cadrage;
  return QRectF(6, 6, 52, 52);
}

// Each icon file is parsed once; the same drawing serves every size asked. The
// drawings are owned here, so they go with the program.
QSvgRenderer& Rendu(const char* fichier) {
  static std::map<QByteArray, std::unique_ptr<QSvgRenderer>> rendus;
  std::unique_ptr<QSvgRenderer>& rendu = rendus[QByteArray(fichier)];
  if (!rendu) {
    rendu = std::make_unique<QSvgRenderer>(QStringLiteral(":/pictogrammes/") + QLatin1String(fichier));
    rendu->setViewBox(Cadrage(fichier));
  }
  return *rendu;
}

// Draws an icon into `place`, keeping its proportions, centred.
void Dessine(QPainter& p, const char* fichier, const QRectF& place) {
  const QRectF cadrage = Cadrage(fichier);
  QSizeF taille = cadrage.size();
  taille.scale(place.size(), Qt::KeepAspectRatio);
  Rendu(fichier).render(
      &p, QRectF(place.center() - QPointF(taille.width(), taille.height()) / 2, taille));
}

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

QImage Rend(int code, const QSize& taille) {
  static const bool ressources = ChargeRessourcesPictogrammes();
  Q_UNUSED(ressources);
  QImage image(taille, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  {
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // Square picture centred in the asked size, one pixel kept free for the contour.
    const qreal cote = qMin(taille.width(), taille.height()) - 2;
    const QRectF carre((taille.width() - cote) / 2, (taille.height() - cote) / 2, cote, cote);
    for (const Calque& calque : kPictogrammes[code].calques) {
      if (!calque.fichier) continue;
      const QRectF& u = calque.place;
      Dessine(p, calque.fichier,
              QRectF(carre.left() + u.left() * cote, carre.top() + u.top() * cote, u.width() * cote,
                     u.height() * cote));
    }
  }
  return AvecContour(image);
}

}  // namespace

QImage DessinTemps(int code, const QSize& taille) {
  if (code < 0 || code >= kNbCodesTemps || taille.isEmpty()) return {};
  return Rend(code, taille);
}
