/*
 * Paints one day's calendar page straight onto the widget. The setters store a value and ask for a
 * repaint; paintEvent then gets the day's facts from Ephemeride and draws from top to bottom.
 * Heights and font sizes derive from the widget's height, and a running `y` passes from band to
 * band, so the order of drawing is also the layout. Each single line goes through Ligne, which
 * starts from the painter's current font: pen and font must be set before the call.
 */
#include "entry/fenetres/PageCalendrier.h"

#include <QPainter>
#include <QPainterPath>

#include "astro/Ephemeride.h"

namespace {

const QColor kPapier(253, 251, 244);
const QColor kBord(160, 150, 130);
const QColor kCouleurBandeau(178, 34, 34);
const QColor kEncre(30, 30, 40);
const QColor kEncreRouge(190, 20, 20);
const QColor kGris(95, 95, 105);

// Share of the page's height given to each line, top to bottom; the free text takes the rest.
constexpr double kBandeau = 0.14;
constexpr double kNumero = 0.25;
// Used for four lines: week day, saint, holiday and day of the year. With the banner and the
// number that makes 0.14 + 0.25 + 4 x 0.075 = 0.69, so about 0.31 of the height is left for the
// free text.
constexpr double kLigne = 0.075;

// Sizes are in pixels because AjusteLigne reads pixelSize(), which is -1 for a font set in points.
// The floor of 7 keeps a tiny widget from asking for a size of zero.
QFont Police(const QFont& base, double hauteur, bool gras = false, bool italique = false) {
  QFont police(base);
  police.setPixelSize(std::max(7, static_cast<int>(hauteur)));
  police.setBold(gras);
  police.setItalic(italique);
  return police;
}

// One line of text centred in its band, made to fit it.
void Ligne(QPainter& p, const QRectF& bande, const QString& texte) {
  QFont police = p.font();
  const QString ajuste = PageCalendrier::AjusteLigne(police, texte, bande.width());
  p.setFont(police);
  p.drawText(bande, Qt::AlignCenter, ajuste);
}

// Day 32 with 333 days left gives "32e jour - reste 333"; only day 1 takes "1er".
QString TexteJourAnnee(const PageEphemeride& page) {
  const QString rang =
      page.jourAnnee == 1 ? QStringLiteral("1er") : QStringLiteral("%1e").arg(page.jourAnnee);
  return QStringLiteral("%1 jour - reste %2").arg(rang).arg(page.joursRestants);
}

}  // namespace

PageCalendrier::PageCalendrier(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setFocusPolicy(Qt::NoFocus);
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

QString PageCalendrier::AjusteLigne(QFont& police, const QString& texte, qreal largeur) {
  // Measured and cut against the same whole number of pixels, with the text's exact
  // width: a text that passes the test is never cut.
  const int place = static_cast<int>(largeur);
  // A font already at 8 pixels or less is not reduced, so its text can only be cut.
  while (QFontMetricsF(police).horizontalAdvance(texte) > place && police.pixelSize() > 8)
    police.setPixelSize(police.pixelSize() - 1);
  return QFontMetrics(police).elidedText(texte, Qt::ElideRight, place);
}

void PageCalendrier::SetDate(const QDate& date) {
  if (date == m_date) return;
  m_date = date;
  update();
}

void PageCalendrier::SetTexte(const QString& texte) {
  if (texte == m_texte) return;
  m_texte = texte;
  update();
}

void PageCalendrier::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  // The top inset leaves room for the rings, which rise 2.5 pixels above the page; the right and
  // bottom insets leave room for the shadow, shifted by 2.
  const QRectF page = QRectF(rect()).adjusted(1.5, 4.5, -3.5, -3.5);
  const double h = page.height();
  const double marge = std::max(3.0, page.width() * 0.05);

  // The page, its shadow and the binding rings.
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0, 0, 0, 45));
  p.drawRoundedRect(page.translated(2, 2), 3, 3);
  p.setPen(QPen(kBord, 1));
  p.setBrush(kPapier);
  p.drawRoundedRect(page, 3, 3);

  double y = page.top();
  const QRectF bandeau(page.left(), y, page.width(), h * kBandeau);
  QPainterPath haut;
  haut.addRoundedRect(bandeau, 3, 3);
  p.setPen(Qt::NoPen);
  p.setBrush(kCouleurBandeau);
  p.drawPath(haut);
  for (const double x : {0.3, 0.7}) {
    p.setBrush(QColor(70, 70, 70));
    p.drawEllipse(QPointF(page.left() + page.width() * x, page.top() + 1), 3.5, 3.5);
  }
  y += bandeau.height();

  // Draws the dated lines and returns what remains for the free text. Without a valid date that is
  // everything under the banner, which stays blank.
  const QRectF zoneTexte = [&] {
    if (!m_date.isValid())
      return QRectF(page.left() + marge, y, page.width() - 2 * marge, page.bottom() - y);
    const PageEphemeride jour = Ephemeride(m_date);
    const bool rouge = jour.dimanche || !jour.ferie.isEmpty();
    const double largeur = page.width() - 2 * marge;
    // Each call moves `y` down, so call it once per line, in visual order.
    auto bande = [&](double part) {
      const QRectF r(page.left() + marge, y, largeur, h * part);
      y += r.height();
      return r;
    };

    p.setPen(Qt::white);
    p.setFont(Police(font(), h * kBandeau * 0.6, true));
    Ligne(p, bandeau.adjusted(marge, 2, -marge, 0),
          QStringLiteral("%1 %2").arg(jour.mois).arg(jour.annee));

    p.setPen(rouge ? kEncreRouge : kEncre);
    p.setFont(Police(font(), h * kNumero * 0.9, true));
    Ligne(p, bande(kNumero), QString::number(jour.jour));
    p.setFont(Police(font(), h * kLigne * 0.8, true));
    Ligne(p, bande(kLigne), jour.jourSemaine);

    p.setPen(kEncre);
    p.setFont(Police(font(), h * kLigne * 0.75, false, true));
    Ligne(p, bande(kLigne), jour.saint);

    // The band is taken even on ordinary days, so the lines below keep their place.
    const QRectF ferie = bande(kLigne);
    if (!jour.ferie.isEmpty()) {
      // The holiday mark: its name on a red ribbon.
      p.setPen(Qt::NoPen);
      p.setBrush(kEncreRouge);
      p.drawRoundedRect(ferie.adjusted(0, 1, 0, -1), 3, 3);
      p.setPen(Qt::white);
      p.setFont(Police(font(), h * kLigne * 0.7, true));
      Ligne(p, ferie, jour.ferie);
    }

    p.setPen(kGris);
    p.setFont(Police(font(), h * kLigne * 0.65));
    Ligne(p, bande(kLigne), TexteJourAnnee(jour));
    y += 2;
    p.setPen(QPen(kBord, 1, Qt::DotLine));
    p.drawLine(QPointF(page.left() + marge, y), QPointF(page.right() - marge, y));
    y += 2;
    return QRectF(page.left() + marge, y, largeur, page.bottom() - y - 2);
  }();

  // The free text: its line ends are "\n\r"; the carriage return is not drawn.
  QString texte = m_texte;
  texte.remove(QLatin1Char('\r'));
  p.setPen(kEncre);
  // At a widget height of 190, `h` is 182 and the first term 9.6, giving a 9-pixel font. This text
  // wraps instead of shrinking through Ligne.
  p.setFont(Police(font(), std::min(h * kLigne * 0.7, zoneTexte.height() / 3.6)));
  p.drawText(zoneTexte, Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextWordWrap, texte);
}
