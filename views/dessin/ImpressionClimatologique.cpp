/*
 * Paints a month's climatological table: title, day lines, period lines, two blocks of figures,
 * then the notes. Widths and heights are measured with the output device's own fonts before the
 * grid is painted, and the comment column takes the width left over. A single vertical position
 * moves down the page, each part starting where the one before it ended. Each month asked for gets
 * a new page.
 */
#include "views/dessin/ImpressionClimatologique.h"

#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <algorithm>

#include "fenetres/Couleurs.h"
#include "records/dessin/DessinTemps.h"

namespace {

const QColor kEnteteClimato(0, 128, 128);
const QColor kLigneClimatoPaire(235, 245, 255);
const QColor kPeriodeClimato(225, 240, 232);
const QColor kTraitClimato(160, 160, 160);
constexpr double kPointsClimato = 8;  // every text of the table: readable once printed
constexpr int kPixelsPictogramme = 64;

// One picture per code, kept: the PDF then holds each picture once.
const QImage& PictogrammeImprime(int code) {
  // The key is the code alone because the size is a constant; a size that varied would have to
  // join the key.
  static QHash<int, QImage> images;
  auto it = images.find(code);
  if (it == images.end())
    it = images.insert(code, DessinTemps(code, QSize(kPixelsPictogramme, kPixelsPictogramme)));
  // The reference points into the hash, and a later insertion may move its entries: finish with
  // one picture before asking for the next code.
  return *it;
}

// A cell without a colour is black. Otherwise the integer holds red, green and blue from the high
// byte down: 0x0000FF gives pure blue.
QColor CouleurTexte(const CaseBilan& cas) {
  if (!cas.Couleur) return Qt::black;
  const uint32_t rgb = *cas.Couleur;
  return QColor((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

// Headings wrap at spaces, so the narrowest column that holds one is as wide as its widest word.
// An empty or blank text gives 0.
double MotLePlusLong(const QFontMetricsF& fm, const QString& texte) {
  double largeur = 0;
  for (const QString& mot : texte.split(QLatin1Char(' '), Qt::SkipEmptyParts))
    largeur = std::max(largeur, fm.horizontalAdvance(mot));
  return largeur;
}

// Italic is set on a copy of the font, so it does not spread to the next cell. The painter keeps
// this cell's font and pen afterwards, so a caller that draws its own text next must set both
// again.
void EcritCase(QPainter& peintre, const QRectF& place, const CaseBilan& cas, const QFont& police,
               Qt::Alignment alignement = Qt::AlignCenter) {
  QFont f = police;
  f.setItalic(cas.Italique);
  peintre.setFont(f);
  peintre.setPen(CouleurTexte(cas));
  peintre.drawText(place, alignement | Qt::AlignVCenter, cas.Texte);
}

// Measures shared by the drawing helpers, in device units: `fm` goes with `police`, `fg` with
// `gras`, `marge` is the blank on one side of a text and `hauteur` the height of a line. It is
// filled by position, so the order of the fields matters.
struct Mesures {
  QFont police, gras;
  QFontMetricsF fm, fg;
  double marge, hauteur;
};

// A block of the month's figures: name, value, and normal and departure when known.
double DessineFigures(QPainter& peintre, const Mesures& m, QPointF origine,
                      const std::vector<FigureClimatologique>& figures, bool normales,
                      const std::array<double, 4>& largeurs) {
  const QStringList titres = {QString(), QStringLiteral("Mois"), QStringLiteral("Normale"),
                              QStringLiteral("Écart")};
  // Without normals only the name and the value are drawn, and the last two widths are ignored.
  const int colonnes = normales ? 4 : 2;
  double largeur = 0;
  for (int c = 0; c < colonnes; ++c) largeur += largeurs[size_t(c)];
  double y = origine.y();
  peintre.fillRect(QRectF(origine.x(), y, largeur, m.hauteur), kEnteteClimato);
  peintre.setFont(m.gras);
  peintre.setPen(Qt::white);
  double x = origine.x();
  for (int c = 0; c < colonnes; ++c) {
    peintre.drawText(QRectF(x, y, largeurs[size_t(c)], m.hauteur), Qt::AlignCenter, titres[c]);
    x += largeurs[size_t(c)];
  }
  y += m.hauteur;
  for (size_t l = 0; l < figures.size(); ++l) {
    const FigureClimatologique& f = figures[l];
    // The count starts at 0, so the second, fourth and later even lines are tinted.
    if (l % 2 == 1)
      peintre.fillRect(QRectF(origine.x(), y, largeur, m.hauteur), kLigneClimatoPaire);
    x = origine.x();
    // Set again on every line, since EcritCase left the font and colour of the previous line's
    // last cell.
    peintre.setFont(m.gras);
    peintre.setPen(Qt::black);
    peintre.drawText(QRectF(x + m.marge, y, largeurs[0] - 2 * m.marge, m.hauteur),
                     Qt::AlignLeft | Qt::AlignVCenter, f.Nom);
    x += largeurs[0];
    // Column 0 is the name, so column c reads entry c - 1: column 2 is the normal.
    const CaseBilan* cases[] = {&f.Valeur, &f.Normale, &f.Ecart};
    for (int c = 1; c < colonnes; ++c) {
      EcritCase(peintre, QRectF(x, y, largeurs[size_t(c)], m.hauteur), *cases[c - 1], m.police);
      x += largeurs[size_t(c)];
    }
    y += m.hauteur;
  }
  // Width 0 is Qt's cosmetic pen, one device pixel at any scale. The frame comes last so that the
  // fills do not cover it.
  peintre.setPen(QPen(kTraitClimato, 0));
  peintre.setBrush(Qt::NoBrush);
  peintre.drawRect(QRectF(origine.x(), origine.y(), largeur, y - origine.y()));
  // The height used, heading included: five figures take six lines. The caller needs it to place
  // what follows.
  return y - origine.y();
}

// Each width starts from its bold heading and grows to the widest content. Names are measured in
// bold because they are drawn in bold. All four widths are computed even when the normals will not
// be shown.
std::array<double, 4> LargeursFigures(const Mesures& m,
                                      const std::vector<FigureClimatologique>& figures) {
  std::array<double, 4> l{0, m.fg.horizontalAdvance(QStringLiteral("Mois")),
                          m.fg.horizontalAdvance(QStringLiteral("Normale")),
                          m.fg.horizontalAdvance(QStringLiteral("Écart"))};
  for (const FigureClimatologique& f : figures) {
    l[0] = std::max(l[0], m.fg.horizontalAdvance(f.Nom));
    l[1] = std::max(l[1], m.fm.horizontalAdvance(f.Valeur.Texte));
    l[2] = std::max(l[2], m.fm.horizontalAdvance(f.Normale.Texte));
    l[3] = std::max(l[3], m.fm.horizontalAdvance(f.Ecart.Texte));
  }
  // A little room to spare: the printer's glyphs can come out wider than measured.
  for (double& x : l) x = x * 1.05 + 2 * m.marge;
  return l;
}

}  // namespace

void DessineTableauClimatologique(QPainter& peintre, const QRectF& zone, double point,
                                  const TableauClimatologique& t) {
  // Paired with the restore at the end, so the caller gets back its own font, pen and brush.
  peintre.save();
  QFont police = peintre.font();
  police.setPointSizeF(kPointsClimato);
  police.setBold(false);
  police.setItalic(false);
  QFont gras = police;
  gras.setBold(true);
  // Measured for the device painted on: a printer's resolution differs from the screen's, and
  // screen metrics would give wrong widths.
  const QFontMetricsF fm(police, peintre.device()), fg(gras, peintre.device());
  // One height for all the ordinary lines, taken from the taller font; the grid relies on this
  // even spacing.
  const double hauteur = std::max(fm.height(), fg.height()) + 3 * point;
  const Mesures m{police, gras, fm, fg, 1.5 * point, hauteur};

  double y = zone.top() + DessineTitre(peintre, zone, t.Titre, t.SousTitre) + 3 * point;

  // Widths of the day columns: the widest text, the headings wrapping on their words.
  const int nc = int(t.Colonnes.size());  // the label, the readings, the pictures, the comment
  // The code below counts on this order: label at 0, readings from 1 to kNbColonnesJour, pictures
  // at nc - 2, comment at nc - 1. The headings must therefore number kNbColonnesJour + 3, or cells
  // and headings no longer line up.
  std::vector<double> largeurs(size_t(nc), 0);
  for (int c = 0; c < nc; ++c) largeurs[size_t(c)] = MotLePlusLong(m.fg, t.Colonnes[c]);
  // Only widens, so lines may be measured in any order. Pictures and comment are left out, as
  // their columns get their widths separately.
  const auto mesure = [&](const LigneClimatologique& l, bool enGras) {
    const QFontMetricsF& f = enGras ? m.fg : m.fm;
    largeurs[0] = std::max(largeurs[0], f.horizontalAdvance(l.Libelle));
    for (int c = 0; c < kNbColonnesJour; ++c)
      largeurs[size_t(c + 1)] =
          std::max(largeurs[size_t(c + 1)], m.fm.horizontalAdvance(l.Cases[size_t(c)].Texte));
  };
  for (const LigneClimatologique& l : t.Jours) mesure(l, false);
  for (const LigneClimatologique& l : t.Periodes) mesure(l, true);
  // Eight per cent to spare, then a margin on each side: a text of 50 with a margin of 3 gives 54
  // + 6 = 60.
  for (double& l : largeurs) l = l * 1.08 + 2 * m.marge;
  const double cote = hauteur - m.marge;  // a picture, square in its line
  const int colTemps = nc - 2, colCommentaire = nc - 1;
  // Two pictures and three margins: left, between and right.
  largeurs[size_t(colTemps)] = std::max(largeurs[size_t(colTemps)], 2 * cote + 3 * m.marge);
  double fixes = 0;
  for (int c = 0; c < colCommentaire; ++c) fixes += largeurs[size_t(c)];
  // The comment takes what the other columns leave, but at least 40 points: with a zone of 1000
  // and 700 already used, it gets 300. When less than 40 points remain, the table becomes wider
  // than the zone.
  largeurs[size_t(colCommentaire)] = std::max(zone.width() - fixes, 40 * point);
  const double largeur = fixes + largeurs[size_t(colCommentaire)];
  const double gauche = zone.left();

  // Headings.
  double entete = hauteur;
  // The tallest wrapped heading sets the height of the row, never below an ordinary line. The 1e6
  // height only keeps the measure from being limited vertically; the width must match the one used
  // for drawing below.
  for (int c = 0; c < nc; ++c)
    entete =
        std::max(entete, m.fg.boundingRect(QRectF(0, 0, largeurs[size_t(c)] - 2 * m.marge, 1e6),
                                           Qt::AlignHCenter | Qt::TextWordWrap, t.Colonnes[c])
                                 .height() +
                             2 * m.marge);
  peintre.fillRect(QRectF(gauche, y, largeur, entete), kEnteteClimato);
  peintre.setFont(gras);
  peintre.setPen(Qt::white);
  double x = gauche;
  for (int c = 0; c < nc; ++c) {
    peintre.drawText(
        QRectF(x, y, largeurs[size_t(c)], entete).adjusted(m.marge, m.marge, -m.marge, -m.marge),
        Qt::AlignCenter | Qt::TextWordWrap, t.Colonnes[c]);
    x += largeurs[size_t(c)];
  }
  // Kept because the grid is drawn last, over the fills, once the bottom of the table is known.
  const double hautTable = y;
  y += entete;

  // Draws one line at `y` and moves `y` down, so the order of the calls is the order on the page.
  // `rang` serves only to tint every other day line; a period line has its own background and bold
  // cells.
  const auto ligne = [&](const LigneClimatologique& l, bool periode, int rang) {
    if (periode)
      peintre.fillRect(QRectF(gauche, y, largeur, hauteur), kPeriodeClimato);
    else if (rang % 2 == 1)
      peintre.fillRect(QRectF(gauche, y, largeur, hauteur), kLigneClimatoPaire);
    double xl = gauche;
    peintre.setFont(gras);
    peintre.setPen(Qt::black);
    peintre.drawText(QRectF(xl, y, largeurs[0], hauteur), Qt::AlignCenter, l.Libelle);
    xl += largeurs[0];
    for (int c = 0; c < kNbColonnesJour; ++c) {
      EcritCase(peintre, QRectF(xl, y, largeurs[size_t(c + 1)], hauteur), l.Cases[size_t(c)],
                periode ? gras : police);
      xl += largeurs[size_t(c + 1)];
    }
    // The morning's picture, then the afternoon's.
    const double milieu = xl + largeurs[size_t(colTemps)] / 2;
    const double haut = y + (hauteur - cote) / 2;
    // Both pictures lie around the middle of the column, one margin apart: with the middle at 100,
    // a side of 20 and a margin of 4, the morning spans 78 to 98 and the afternoon 102 to 122.
    for (const auto& [code, place] : {std::pair{l.TempsMat, milieu - cote - m.marge / 2},
                                      std::pair{l.TempsApm, milieu + m.marge / 2}}) {
      const QImage& image = PictogrammeImprime(code);
      // A code without a picture leaves its half empty; the other picture keeps its place.
      if (!image.isNull()) peintre.drawImage(QRectF(place, haut, cote, cote), image);
    }
    xl += largeurs[size_t(colTemps)];
    peintre.setFont(police);
    peintre.setPen(Qt::black);
    // The comment stays on one line and is cut with an ellipsis. It is cut a little short, since
    // printed glyphs may be wider than measured: a room of 208 is treated as 200.
    const double place = largeurs[size_t(colCommentaire)] - 2 * m.marge;
    peintre.drawText(QRectF(xl + m.marge, y, place, hauteur), Qt::AlignLeft | Qt::AlignVCenter,
                     m.fm.elidedText(l.Commentaire, Qt::ElideRight, place / 1.04));
    y += hauteur;
  };
  int rang = 0;
  for (const LigneClimatologique& l : t.Jours) ligne(l, false, rang++);
  // Taken between the two loops: the top of the first period line, where the stronger line goes.
  const double hautPeriodes = y;
  for (const LigneClimatologique& l : t.Periodes) ligne(l, true, 0);

  // The grid: a line between every column and every line, a stronger one above
  // the ten-day periods.
  peintre.setPen(QPen(kTraitClimato, 0.5 * point));
  peintre.setBrush(Qt::NoBrush);
  x = gauche;
  peintre.drawLine(QPointF(x, hautTable), QPointF(x, y));
  for (int c = 0; c < nc; ++c) {
    x += largeurs[size_t(c)];
    peintre.drawLine(QPointF(x, hautTable), QPointF(x, y));
  }
  // Starts under the headings, whose height differs from the other lines; the top edge is drawn
  // separately. The tolerance keeps the bottom line when repeated additions end a hair beyond `y`.
  for (double yl = hautTable + entete; yl <= y + 1e-6; yl += hauteur)
    peintre.drawLine(QPointF(gauche, yl), QPointF(gauche + largeur, yl));
  peintre.drawLine(QPointF(gauche, hautTable), QPointF(gauche + largeur, hautTable));
  peintre.setPen(QPen(Qt::black, 1.0 * point));
  peintre.drawLine(QPointF(gauche, hautPeriodes), QPointF(gauche + largeur, hautPeriodes));

  // The month's figures, two blocks side by side.
  y += 3 * point;
  const std::array<double, 4> lm = LargeursFigures(m, t.Mesures);
  const std::array<double, 4> lc = LargeursFigures(m, t.Comptes);
  const int colonnes = t.AvecNormales ? 4 : 2;
  double largeurMesures = 0, largeurComptes = 0;
  for (int c = 0; c < colonnes; ++c) {
    largeurMesures += lm[size_t(c)];
    largeurComptes += lc[size_t(c)];
  }
  // The free width is shared in three: left, between the blocks and right. With a zone of 1000 and
  // blocks of 300 and 400 the gap is 100, so the blocks start at 100 and 500 from the left. It is
  // never under 4 points.
  const double ecartBlocs =
      std::max(4 * point, (zone.width() - largeurMesures - largeurComptes) / 3);
  double hautBlocs = 0;
  // Side by side only if both blocks and the gap fit. At 2 pixels per point, blocks of 600 and 500
  // need 1108 with the minimum gap of 8, so in a zone of 1000 they are stacked.
  if (largeurMesures + largeurComptes + ecartBlocs <= zone.width()) {
    // The taller block decides where the notes begin.
    hautBlocs = std::max(
        DessineFigures(peintre, m, QPointF(gauche + ecartBlocs, y), t.Mesures, t.AvecNormales, lm),
        DessineFigures(peintre, m, QPointF(gauche + 2 * ecartBlocs + largeurMesures, y), t.Comptes,
                       t.AvecNormales, lc));
  } else {
    hautBlocs = DessineFigures(peintre, m, QPointF(gauche, y), t.Mesures, t.AvecNormales, lm);
    // The call reads `hautBlocs` while it is still the first block's height, which puts the second
    // block 3 points below it. The sum is then first block, gap and second block.
    hautBlocs += 3 * point + DessineFigures(peintre, m, QPointF(gauche, y + hautBlocs + 3 * point),
                                            t.Comptes, t.AvecNormales, lc);
  }
  y += hautBlocs + 3 * point;

  // What the figures mean.
  peintre.setFont(police);
  peintre.setPen(Qt::black);
  for (const QString& note : t.Notes) {
    // Measured with the same width and wrapping as the drawing below, so the height found is the
    // one the note fills.
    const QRectF place = m.fm.boundingRect(QRectF(gauche, y, zone.width() / 1.04, 1e6),
                                           Qt::AlignLeft | Qt::TextWordWrap, note);
    peintre.drawText(QRectF(gauche, y, zone.width() / 1.04, place.height()),
                     Qt::AlignLeft | Qt::TextWordWrap, note);
    y += place.height() + point;
  }
  peintre.restore();
}

void ImprimeTableauClimatologique(Pages& pages, const TReleve& releve, const ClimatAnnee& climat,
                                  const std::vector<int>& mois) {
  // Nouvelle comes before the painter and zone are asked for, and Entamee after the drawing. An
  // empty list of months adds no page.
  for (int m : mois) {
    pages.Nouvelle();
    DessineTableauClimatologique(pages.Peintre(), pages.Zone(), pages.Point(),
                                 TableClimatologique(releve, m, climat));
    pages.Entamee();
  }
}
