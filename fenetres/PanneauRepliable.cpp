/*
 * Stacks a fixed-height caption bar over a content widget and folds the panel by hiding the
 * content and resizing to the bar alone. Replie saves the height that Deplie gives back, and
 * m_replie makes a repeated call do nothing, so PliChange goes out only on a real change. The
 * caption and button are placed by hand in resizeEvent, as the bar has no layout.
 */
#include "fenetres/PanneauRepliable.h"

#include <algorithm>

#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
constexpr int kHauteurBarre = 20;
}

PanneauRepliable::PanneauRepliable(const QString& titre, QWidget* parent) : QWidget(parent) {
  setAutoFillBackground(true);
  QPalette fond = palette();
  fond.setColor(QPalette::Window, Qt::white);
  setPalette(fond);

  m_barre = new QWidget(this);
  m_barre->setObjectName(QStringLiteral("BarreTitre"));
  m_barre->setFixedHeight(kHauteurBarre);
  m_barre->setAutoFillBackground(true);
  QPalette barre = m_barre->palette();
  barre.setColor(QPalette::Window, QColor(0xD6, 0xE3, 0xF3));
  barre.setColor(QPalette::WindowText, QColor(0x1F, 0x3A, 0x66));
  m_barre->setPalette(barre);

  m_titre = new QLabel(titre, m_barre);
  m_titre->setAlignment(Qt::AlignCenter);
  QFont petit = m_titre->font();
  // A page may give its font in pixels, where the point size reads -1.
  if (petit.pixelSize() > 0)
    petit.setPixelSize(std::max(6, petit.pixelSize() - 2));
  else
    petit.setPointSizeF(std::max(5.0, petit.pointSizeF() - 1.5));
  m_titre->setFont(petit);
  m_bouton = new QToolButton(m_barre);
  m_bouton->setObjectName(QStringLiteral("BoutonRepli"));
  m_bouton->setAutoRaise(true);
  m_bouton->setFixedSize(kHauteurBarre - 4, kHauteurBarre - 4);
  connect(m_bouton, &QToolButton::clicked, this, &PanneauRepliable::Bascule);

  m_contenu = new QWidget(this);
  auto* colonne = new QVBoxLayout(this);
  // With no margins or spacing, a panel kHauteurBarre high holds exactly the bar.
  colonne->setContentsMargins(0, 0, 0, 0);
  colonne->setSpacing(0);
  colonne->addWidget(m_barre);
  colonne->addWidget(m_contenu, 1);
  m_bouton->setArrowType(Qt::UpArrow);
  m_bouton->setToolTip(QStringLiteral("Réduire"));
}

// The caption is centred in the bar and kept clear of the button at its right end.
void PanneauRepliable::resizeEvent(QResizeEvent* evenement) {
  QWidget::resizeEvent(evenement);
  const int bouton = m_bouton->width() + 4;
  const int texte = m_titre->sizeHint().width();
  // The button is 16 wide, so 20 are reserved at each end: a caption of 100 is centred from a
  // width of 140. Below that the left margin goes, leaving the text all the room up to the button.
  const int marge = texte + 2 * bouton <= width() ? bouton : 0;
  m_titre->setGeometry(marge, 0, width() - marge - bouton, kHauteurBarre);
  m_bouton->move(width() - m_bouton->width() - 2, 2);
  m_bouton->raise();
}

void PanneauRepliable::Replie() {
  if (m_replie) return;
  m_replie = true;
  // Must be read before the resize below, or Deplie would restore the folded height.
  m_hauteurDepliee = height();
  m_contenu->hide();
  resize(width(), kHauteurBarre);
  m_bouton->setArrowType(Qt::DownArrow);
  m_bouton->setToolTip(QStringLiteral("Restaurer"));
  emit PliChange(true);
}

void PanneauRepliable::Deplie() {
  if (!m_replie) return;
  m_replie = false;
  // The current width is kept, so a change of width made while folded survives; a change of height
  // does not.
  resize(width(), m_hauteurDepliee);
  m_contenu->show();
  // Brings the panel back above the sibling widgets it covers once unfolded.
  raise();
  m_bouton->setArrowType(Qt::UpArrow);
  m_bouton->setToolTip(QStringLiteral("Réduire"));
  emit PliChange(false);
}

void PanneauRepliable::Bascule() {
  if (m_replie)
    Deplie();
  else
    Replie();
}
