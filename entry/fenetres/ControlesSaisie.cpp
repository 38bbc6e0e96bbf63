/*
 * Draws the small wind, weather and day controls and turns mouse and keyboard input into signals.
 * The wind labels and pictograms are plain buttons that paint themselves, and the rose places its
 * eight labels around a drawing. The force list holds the most state: it emits a signal, the
 * receiver answers through MontreLigne, and the list then knows which line is shown and whether it
 * still awaits confirmation. The day field corrects typed text while validating it.
 */
#include "entry/fenetres/ControlesSaisie.h"

#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStyleOptionFocusRect>
#include <QtMath>

#include "entry/ReglesSaisie.h"
#include "fenetres/Couleurs.h"
#include "fenetres/ImagesTemps.h"
#include "records/Vocabulaire.h"

namespace {

void DessineFocus(QWidget* widget, QPainter& p) {
  QStyleOptionFocusRect option;
  option.initFrom(widget);
  widget->style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &p, widget);
}
}  // namespace

// --- EtiquetteVent -------------------------------------------------------------

EtiquetteVent::EtiquetteVent(int code, QWidget* parent) : QAbstractButton(parent), m_code(code) {
  setText(QString::fromUtf8(CodeDirVent.at(code)));
  setFocusPolicy(Qt::StrongFocus);
  setCursor(Qt::PointingHandCursor);
}

void EtiquetteVent::SetSurligne(bool surligne) {
  // Setting the same state again costs no repaint.
  if (surligne == m_surligne) return;
  m_surligne = surligne;
  update();
}

QSize EtiquetteVent::sizeHint() const {
  // Sized for the bold text, so that highlighting never moves anything.
  QFont gras = font();
  gras.setBold(true);
  const QFontMetrics mesure(gras);
  return {mesure.horizontalAdvance(text()) + 6, mesure.height() + 2};
}

void EtiquetteVent::paintEvent(QPaintEvent*) {
  QPainter p(this);
  QFont police = font();
  police.setBold(m_surligne);
  p.setFont(police);
  p.setPen(!isEnabled() ? palette().color(QPalette::Disabled, QPalette::WindowText)
           : m_surligne ? kRouge
                        : kMarine);
  p.drawText(rect(), Qt::AlignCenter, text());
  if (hasFocus()) DessineFocus(this, p);
}

// --- RoseVents ------------------------------------------------------------------

RoseVents::RoseVents(QWidget* parent) : QWidget(parent) {
  for (int code = 0; code < kNbDirVent; ++code) {
    m_etiquettes[code] = new EtiquetteVent(code, this);
    // No layout manages the labels, so each takes its size here; resizeEvent then only moves them.
    m_etiquettes[code]->resize(m_etiquettes[code]->sizeHint());
  }
}

QSize RoseVents::sizeHint() const { return {96, 90}; }

void RoseVents::resizeEvent(QResizeEvent*) {
  // Label centres on an ellipse around the rose, clockwise from North.
  const QPointF centre = QRectF(rect()).center();
  // The margins leave room for the labels. At the preferred 96x90, rx is 36 and ry is 37, so code
  // 2, at 90 degrees, is centred on (84, 45).
  const qreal rx = width() / 2.0 - 12, ry = height() / 2.0 - 8;
  for (int code = 0; code < kNbDirVent; ++code) {
    const qreal angle = qDegreesToRadians(45.0 * code);
    // Sine goes with x and minus cosine with y because angle 0 points up while y grows downwards.
    const QPointF ou(centre.x() + rx * qSin(angle), centre.y() - ry * qCos(angle));
    EtiquetteVent* etiquette = m_etiquettes[code];
    etiquette->move((ou - QPointF(etiquette->width(), etiquette->height()) / 2).toPoint());
  }
}

void RoseVents::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.translate(QRectF(rect()).center());
  const qreal r = qMin(width(), height()) / 2.0 - 18;
  const QColor clair(200, 212, 235), fonce(70, 90, 150);
  p.setPen(QPen(QColor(150, 165, 200), 1));
  p.setBrush(QColor(240, 244, 252));
  p.drawEllipse(QPointF(0, 0), r, r);
  // Eight points, the cardinal ones longer; each point in a light and a dark half.
  for (int i = 0; i < 8; ++i) {
    // At 96x90 the radius r is 27: even points reach 26 and odd ones about 16.7.
    const qreal longueur = i % 2 == 0 ? r - 1 : r * 0.62;
    const qreal base = r * 0.16;
    // Each point is drawn as if it faced north. Saving and restoring the painter keeps the
    // rotations from adding up.
    p.save();
    p.rotate(45.0 * i);
    QPainterPath gauche, droite;
    gauche.moveTo(0, -longueur);
    gauche.lineTo(-base, -base);
    gauche.lineTo(0, 0);
    gauche.closeSubpath();
    droite.moveTo(0, -longueur);
    droite.lineTo(base, -base);
    droite.lineTo(0, 0);
    droite.closeSubpath();
    p.setPen(QPen(fonce, 0.8));
    p.setBrush(clair);
    p.drawPath(gauche);
    p.setBrush(fonce);
    p.drawPath(droite);
    p.restore();
  }
}

// --- ListeForces ------------------------------------------------------------------

ListeForces::ListeForces(QWidget* parent) : QListWidget(parent) {
  for (int ligne = 0; ligne < kNbForcesVent; ++ligne) addItem(ArticleForceVent(ligne));
  setSelectionMode(QAbstractItemView::SingleSelection);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // The recorded line stays visible when the list does not have the focus.
  QPalette couleurs = palette();
  couleurs.setColor(QPalette::Inactive, QPalette::Highlight,
                    couleurs.color(QPalette::Active, QPalette::Highlight));
  couleurs.setColor(QPalette::Inactive, QPalette::HighlightedText,
                    couleurs.color(QPalette::Active, QPalette::HighlightedText));
  setPalette(couleurs);
}

QSize ListeForces::sizeHint() const {
  int largeur = 0;
  for (int ligne = 0; ligne < count(); ++ligne)
    largeur = qMax(largeur, fontMetrics().horizontalAdvance(item(ligne)->text()));
  return {largeur + 2 * frameWidth() + 6, sizeHintForRow(0) * count() + 2 * frameWidth()};
}

// This is how the receiver of the signals sets the chosen line. A row outside the list counts as
// none, and a pending confirmation is dropped, since the line shown is now taken as settled.
void ListeForces::MontreLigne(int ligne) {
  m_ligne = ligne >= 0 && ligne < count() ? ligne : -1;
  m_enPassage = false;
  if (ligne >= 0 && ligne < count()) {
    setCurrentRow(ligne, QItemSelectionModel::ClearAndSelect);
  } else {
    clearSelection();
    // NoUpdate moves the current row without touching the selection, which was cleared just
    // before.
    setCurrentRow(-1, QItemSelectionModel::NoUpdate);
  }
}

// The base class is not called, so a click does not select anything by itself: the highlight
// changes only when MontreLigne is called. Other buttons only give the list the focus.
void ListeForces::mousePressEvent(QMouseEvent* event) {
  setFocus(Qt::MouseFocusReason);
  const QModelIndex index = indexAt(event->position().toPoint());
  if (event->button() == Qt::LeftButton && index.isValid()) emit LigneChoisie(index.row());
}

void ListeForces::Confirme() {
  if (!m_enPassage) return;
  // Lowered before the signal: if the receiver takes the focus away, for instance by opening a
  // window, focusOutEvent calls Confirme again and must find nothing left to confirm.
  m_enPassage = false;
  emit LigneConfirmee(m_ligne);
}

void ListeForces::keyPressEvent(QKeyEvent* event) {
  // Arrows move from the chosen line and never re-choose it (that would clear
  // it); only the mouse clears the recorded line.
  int ligne = -1;
  switch (event->key()) {
    case Qt::Key_Up:
      // With no line chosen, m_ligne is -1 and Up gives 0, as Down does.
      ligne = qMax(0, m_ligne - 1);
      break;
    case Qt::Key_Down:
      ligne = m_ligne < 0 ? 0 : qMin(count() - 1, m_ligne + 1);
      break;
    case Qt::Key_Home:
      ligne = 0;
      break;
    case Qt::Key_End:
      ligne = count() - 1;
      break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      if (!m_enPassage) {
        // With nothing to confirm, Enter gets the list's ordinary handling.
        QListWidget::keyPressEvent(event);
        return;
      }
      Confirme();
      return;
    case Qt::Key_Space:
      // Space chooses the focused line, as in any list: on a line passed over it
      // is the person staying there; on the recorded line it keeps it.
      if (m_enPassage) {
        Confirme();
      } else if (m_ligne < 0 && currentRow() >= 0) {
        emit LigneChoisie(currentRow());
      }
      return;
    default:
      // Calling the scroll area's handler skips the item view's own, whose search by typed letters
      // would move the current row without any signal.
      QAbstractScrollArea::keyPressEvent(event);
      return;
  }
  // At either end of the list the arrow leads to the same line. Returning here keeps m_enPassage
  // as it was, so a line still waiting can be confirmed later.
  if (ligne == m_ligne) return;
  emit LignePassee(ligne);
  // The receiver must call MontreLigne during the signal for the line to count as passed over. If
  // it declines, m_ligne keeps its old value and nothing waits for confirmation. The flag is set
  // after the signal because MontreLigne clears it.
  m_enPassage = m_ligne == ligne;
}

void ListeForces::focusOutEvent(QFocusEvent* event) {
  // A menu opening is not leaving the list.
  if (event->reason() != Qt::PopupFocusReason) Confirme();
  QListWidget::focusOutEvent(event);
}

// --- Pictogramme -------------------------------------------------------------------

Pictogramme::Pictogramme(int code, QWidget* parent) : QAbstractButton(parent), m_code(code) {
  setFocusPolicy(Qt::StrongFocus);
  setCursor(Qt::PointingHandCursor);
  resize(sizeHint());
}

void Pictogramme::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.drawPixmap(0, 0, ImageTemps(m_code, size()));
  if (hasFocus()) DessineFocus(this, p);
}

// --- CadreSelection ------------------------------------------------------------------

CadreSelection::CadreSelection(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  resize(Cote, Cote);
  hide();
}

void CadreSelection::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setPen(QPen(kRouge, 2));
  // A pen two units wide spreads one unit to each side of its path, so insetting by 1 keeps the
  // whole frame inside the widget.
  p.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
}

// Only a text the spin box refuses goes to JourTape, with the month's last day as the field's
// maximum. When a day comes back, it replaces the typed text and the cursor goes to its end;
// otherwise the refusal stands.
QValidator::State ChampJour::validate(QString& texte, int& position) const {
  const QValidator::State etat = QSpinBox::validate(texte, position);
  if (etat != QValidator::Invalid) return etat;
  const std::optional<int> jour = JourTape(texte, maximum());
  if (!jour) return etat;
  texte = QString::number(*jour);
  position = static_cast<int>(texte.size());
  return QValidator::Acceptable;
}
