/*
 * Lays out the summary tables on paged devices and produces PDF documents in memory. DocumentPdf
 * prepares the writer and hands it to a callback; a Pages object opens a painter on such a device
 * and tracks when a new page is due. ImprimeTable measures the columns, splits them into blocks
 * that fit the width, then prints each block's lines over as many pages as needed, repeating title
 * and headings. Measures are in device units, with Point() converting from typographic points.
 */
#include "bilan/dessin/DessinBilan.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QPdfWriter>
#include <algorithm>

#include "fenetres/Couleurs.h"

namespace {

const QColor kLigneTablePaire(225, 255, 244);
const QColor kEnteteTable(0, 128, 128);
const QColor kTraitTable(160, 160, 160);
constexpr double kPointsTable = 8;  // the text of a printed table, at 100 %

// Unpacks 0xRRGGBB: 0xC00000 gives red 192, green 0, blue 0.
QColor CouleurCase(uint32_t rgb) {
  return QColor((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

// The least width a heading can wrap into, as lines break at spaces: for "Tn mini (°C)" it is the
// widest of the three words, not the whole text.
double LargeurMotLePlusLong(const QFontMetricsF& fm, const QString& texte) {
  double largeur = 0;
  for (const QString& mot : texte.split(QLatin1Char(' '), Qt::SkipEmptyParts))
    largeur = std::max(largeur, fm.horizontalAdvance(mot));
  return largeur;
}

// The columns [debut, fin) of the table that share a page.
struct BlocColonnes {
  // `fin` is exclusive, so the block holds fin - debut columns.
  size_t debut, fin;
};

}  // namespace

// The page size is read once, here, so size and orientation must be set on the device beforehand.
// One point is 1/72 inch: at 1200 dots per inch, `m_point` is about 16.7 units.
Pages::Pages(QPagedPaintDevice& appareil) : m_appareil(appareil) {
  m_peintre.begin(&appareil);
  m_page = QRectF(0, 0, appareil.width(), appareil.height());
  m_zone = ZonePage(m_page);
  m_point = appareil.logicalDpiY() / 72.0;
}

void Pages::Nouvelle() {
  // A device starts with its first page open, so a page is turned only if something was drawn on
  // the current one; otherwise the document would begin with a blank sheet.
  if (m_entamee) m_appareil.newPage();
  m_entamee = false;
}

QRectF ZonePage(const QRectF& page) {
  // A margin of 5 % on each side: a page of 1000 by 1400 leaves a zone of 900 by 1260.
  const double mx = page.width() * 0.05, my = page.height() * 0.05;
  return page.adjusted(mx, my, -mx, -my);
}

// Returns the height used, measured from the top of the zone, so the caller knows where to go on.
// The painter's font and pen are put back before returning.
double DessineTitre(QPainter& peintre, const QRectF& zone, const QString& titre,
                    const QString& sousTitre) {
  peintre.save();
  QFont police = peintre.font();
  police.setBold(true);
  police.setItalic(false);
  police.setPointSizeF(14);
  peintre.setFont(police);
  peintre.setPen(kMarine);
  const QFontMetricsF fm(police, peintre.device());
  double y = zone.top();
  peintre.drawText(QRectF(zone.left(), y, zone.width(), fm.height()), Qt::AlignCenter, titre);
  y += fm.height() * 1.2;
  if (!sousTitre.isEmpty()) {
    police.setBold(false);
    police.setPointSizeF(10);
    peintre.setFont(police);
    const QFontMetricsF fs(police, peintre.device());
    // The huge height lets the subtitle wrap over as many lines as the width demands; the measured
    // height then sizes the real rectangle.
    const QRectF place = fs.boundingRect(QRectF(zone.left(), y, zone.width(), 1e6),
                                         Qt::AlignHCenter | Qt::TextWordWrap, sousTitre);
    peintre.drawText(QRectF(zone.left(), y, zone.width(), place.height()),
                     Qt::AlignHCenter | Qt::TextWordWrap, sousTitre);
    y += place.height() + fs.height() * 0.2;
  }
  peintre.restore();
  return y - zone.top();
}

void ImprimeTable(Pages& pages, const TableBilan& table, const QString& titre,
                  const QString& sousTitre) {
  QPainter& peintre = pages.Peintre();
  peintre.save();
  QFont police = peintre.font();
  police.setPointSizeF(kPointsTable);
  police.setBold(false);
  police.setItalic(false);
  QFont gras = police;
  gras.setBold(true);
  const QFontMetricsF fm(police, peintre.device());
  const QFontMetricsF fg(gras, peintre.device());
  const double marge = 2.5 * pages.Point();
  const QRectF zone = pages.Zone();

  // Widths: the widest cell, or the longest word of the heading, which wraps. A
  // little room to spare: the printer's glyphs can come out wider than measured.
  const size_t nc = table.Colonnes.size();
  // Index 0 is the column of row headings, so column c of the table has its width at c + 1.
  std::vector<double> largeurs(nc + 1, 0);
  for (const QString& ligne : table.Lignes)
    largeurs[0] = std::max(largeurs[0], fg.horizontalAdvance(ligne));
  for (size_t c = 0; c < nc; ++c) {
    largeurs[c + 1] = LargeurMotLePlusLong(fg, table.Colonnes[c].Titre);
    for (const auto& ligne : table.Cases)
      largeurs[c + 1] = std::max(largeurs[c + 1], fm.horizontalAdvance(ligne[c].Texte));
  }
  // The cap of half the zone guarantees that the row headings and one column always fit side by
  // side.
  for (double& l : largeurs) l = std::min(l * 1.05 + 2 * marge, zone.width() / 2);
  const auto hauteurEntete = [&](size_t c) {
    return fg.boundingRect(QRectF(0, 0, largeurs[c + 1] - 2 * marge, 1e6),
                           Qt::AlignHCenter | Qt::TextWordWrap, table.Colonnes[c].Titre)
               .height() +
           2 * marge;
  };
  const double hauteurLigne = std::max(fm.height(), fg.height()) + 2 * marge;

  // The columns that fit beside the row headings, page after page.
  std::vector<BlocColonnes> blocs;
  for (size_t c = 0; c < nc || blocs.empty();) {
    BlocColonnes bloc{c, c};
    double x = largeurs[0];
    // The first column of a block is taken without a test, so each round advances. With headings
    // of 200, five columns of 100 and a zone of 450, the blocks are [0,2), [2,4) and [4,5).
    while (bloc.fin < nc && (bloc.fin == bloc.debut || x + largeurs[bloc.fin + 1] <= zone.width()))
      x += largeurs[++bloc.fin];
    blocs.push_back(bloc);
    c = bloc.fin;
    // A table without columns gets one empty block, which still prints its row headings.
    if (nc == 0) break;
  }

  const size_t nl = table.Cases.size();
  for (const BlocColonnes& bloc : blocs) {
    double entete = fg.height() + 2 * marge;
    for (size_t c = bloc.debut; c < bloc.fin; ++c) entete = std::max(entete, hauteurEntete(c));
    double largeur = largeurs[0];
    for (size_t c = bloc.debut; c < bloc.fin; ++c) largeur += largeurs[c + 1];
    size_t l = 0;
    // The body runs before the test, so a table without lines still prints its title and headings.
    do {
      pages.Nouvelle();
      const double haut =
          zone.top() + DessineTitre(peintre, zone, titre, sousTitre) + 4 * pages.Point();
      const double gauche = zone.left() + std::max(0.0, zone.width() - largeur) / 2;
      // Headings, the corner left blank.
      peintre.setFont(gras);
      double x = gauche;
      peintre.fillRect(QRectF(x, haut, largeurs[0], entete), kEnteteTable);
      x += largeurs[0];
      peintre.setPen(Qt::white);
      for (size_t c = bloc.debut; c < bloc.fin; ++c) {
        const QRectF r(x, haut, largeurs[c + 1], entete);
        peintre.fillRect(r, kEnteteTable);
        peintre.drawText(r.adjusted(marge, marge, -marge, -marge),
                         Qt::AlignCenter | Qt::TextWordWrap, table.Colonnes[c].Titre);
        x += largeurs[c + 1];
      }
      // As many lines as the page holds, one at least.
      double y = haut + entete;
      const size_t premiere = l;
      // Taking one line even when it doesn't fit makes `l` grow on every page, without which the
      // outer loop would never end.
      while (l < nl && (l == premiere || y + hauteurLigne <= zone.bottom())) {
        // `l` counts through the whole table, so the shading of a line doesn't depend on where
        // pages break.
        if (l % 2 == 1)
          peintre.fillRect(QRectF(gauche, y, largeur, hauteurLigne), kLigneTablePaire);
        peintre.setFont(gras);
        peintre.setPen(Qt::black);
        peintre.drawText(QRectF(gauche + marge, y, largeurs[0] - 2 * marge, hauteurLigne),
                         Qt::AlignVCenter | Qt::AlignLeft, table.Lignes.value(qsizetype(l)));
        x = gauche + largeurs[0];
        for (size_t c = bloc.debut; c < bloc.fin; ++c) {
          const CaseBilan& cas = table.Cases[l][c];
          // A fresh copy per cell keeps one cell's italics from reaching the next.
          QFont caractere = police;
          caractere.setItalic(cas.Italique);
          peintre.setFont(caractere);
          peintre.setPen(cas.Couleur ? CouleurCase(*cas.Couleur) : QColor(Qt::black));
          peintre.drawText(QRectF(x, y, largeurs[c + 1], hauteurLigne), Qt::AlignCenter, cas.Texte);
          x += largeurs[c + 1];
        }
        y += hauteurLigne;
        ++l;
      }
      // Grid of this page.
      peintre.setPen(QPen(kTraitTable, 0.5 * pages.Point()));
      peintre.setBrush(Qt::NoBrush);
      x = gauche;
      peintre.drawLine(QPointF(x, haut), QPointF(x, y));
      for (size_t c = bloc.debut; c <= bloc.fin; ++c) {
        // Steps over the row headings first, then over each column of the block: for [2,4) the
        // widths added are those at 0, 3 and 4.
        x += largeurs[c == bloc.debut ? 0 : c];
        peintre.drawLine(QPointF(x, haut), QPointF(x, y));
      }
      peintre.drawLine(QPointF(gauche, haut), QPointF(gauche + largeur, haut));
      // The small tolerance keeps the bottom line from being lost to rounding in the repeated
      // additions.
      for (double yl = haut + entete; yl <= y + 1e-6; yl += hauteurLigne)
        peintre.drawLine(QPointF(gauche, yl), QPointF(gauche + largeur, yl));
      pages.Entamee();
    } while (l < nl);
  }
  peintre.restore();
}

QByteArray DocumentPdf(const QString& titre, bool paysage,
                       const std::function<void(QPagedPaintDevice&)>& dessine) {
  QBuffer tampon;
  tampon.open(QIODevice::WriteOnly);
  {
    // The inner block destroys the writer before the buffer is read, as the PDF is only complete
    // once it is closed. `dessine` must have ended its painter by the time it returns.
    QPdfWriter pdf(&tampon);
    pdf.setTitle(titre);
    pdf.setCreator(QStringLiteral("Le Nimbolet météo"));
    pdf.setPageSize(QPageSize(QPageSize::A4));
    pdf.setPageOrientation(paysage ? QPageLayout::Landscape : QPageLayout::Portrait);
    // No margins on the device, so its width and height span the whole sheet and ZonePage alone
    // sets the border.
    pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
    dessine(pdf);
  }
  return tampon.data();
}
