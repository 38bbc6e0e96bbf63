/*
 * Draws the program's presentation panel and places it in two dialogs, the About box and the
 * splash box. Each dialog creates its own panel, whose two links open the mail program and the
 * browser through the desktop. The splash box adds a gauge that its owner moves by calling
 * Avance(), one fifth of the range per call, so that five calls fill it.
 */
#include "shell/Presentation.h"

#include <QApplication>
#include <QDesktopServices>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>
#include <QThread>
#include <QUrl>
#include <QVBoxLayout>

namespace {

QLabel* Etiquette(const QString& texte, const QString& style, QWidget* parent) {
  auto* l = new QLabel(texte, parent);
  l->setStyleSheet(style);
  return l;
}

// A label drawn as a link, opened through the desktop.
QLabel* Lien(const QString& texte, QWidget* parent, std::function<void()> action) {
  auto* l = Etiquette(texte, QStringLiteral("color: blue; font-weight: bold; text-decoration: underline;"),
                      parent);
  l->setCursor(Qt::PointingHandCursor);
  l->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
  // The link's target is a mere "#": a click emits linkActivated, and `action` decides what is
  // opened. Escaping keeps the characters of the text from being read as markup, so "a&b" is
  // written "a&amp;b" and still shows as "a&b".
  l->setText(QStringLiteral("<a href=\"#\" style=\"color: blue;\">%1</a>").arg(texte.toHtmlEscaped()));
  // With `parent` as context, the connection ends when the panel is destroyed, so `action`, which
  // holds a pointer to the panel, cannot run after it.
  QObject::connect(l, &QLabel::linkActivated, parent, [action] { action(); });
  return l;
}

}  // namespace

Presentation::Presentation(QWidget* parent) : QFrame(parent) {
  setFrameStyle(QFrame::Panel | QFrame::Raised);
  setLineWidth(2);

  // Rendered once: the splash repaints many times while the program starts.
  auto* image = new QLabel(this);
  image->setFixedSize(200, 134);
  const qreal echelle = devicePixelRatioF();
  // Sized in device pixels to stay sharp on a dense screen: at a ratio of 2 the picture is drawn
  // on 400 x 268 pixels, and setting the ratio afterwards makes it show at 200 x 134.
  QPixmap rendu(QSize(200, 134) * echelle);
  // A new pixmap has undefined content, which would show through wherever the drawing leaves gaps.
  rendu.fill(Qt::transparent);
  QSvgRenderer svg(QStringLiteral(":/icone/presentation.svg"));
  QPainter peintre(&rendu);
  svg.render(&peintre);
  // The painter must let go of the pixmap before it is changed and handed to the label.
  peintre.end();
  rendu.setDevicePixelRatio(echelle);
  image->setPixmap(rendu);

  auto* produit = Etiquette(QStringLiteral("Le Nimbolet Météo"),
                            QStringLiteral("color: blue; font-weight: bold; font-size: 12pt;"), this);
  produit->setAlignment(Qt::AlignCenter);
  produit->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  auto* version = Etiquette(QStringLiteral("Version 7.4"), QString(), this);
  version->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  version->setAlignment(Qt::AlignCenter);
  auto* credit = Etiquette(QStringLiteral("Conçu par l'équipe du Nimbolet"),
                           QStringLiteral("color: green; font-weight: bold; font-style: italic;"), this);
  auto* modif = Etiquette(QStringLiteral("Dernière modification : 23/09/2002"),
                          QStringLiteral("color: maroon; font-weight: bold;"), this);

  auto* adresses = new QGridLayout;
  adresses->addWidget(new QLabel(QStringLiteral("Mail :"), this), 0, 0);
  adresses->addWidget(Lien(Courriel, this, [this] { Mail2Click(); }), 0, 1);
  adresses->addWidget(new QLabel(QStringLiteral("Web :"), this), 1, 0);
  adresses->addWidget(Lien(SiteWeb, this, [this] { Web2Click(); }), 1, 1);
  adresses->setColumnStretch(1, 1);

  for (QLabel* l : {credit, modif}) l->setWordWrap(true);

  auto* textes = new QVBoxLayout;
  textes->setSpacing(4);
  textes->addWidget(produit);
  textes->addWidget(version);
  textes->addWidget(credit);
  textes->addWidget(modif);
  textes->addLayout(adresses);
  textes->addStretch();

  auto* mise = new QHBoxLayout(this);
  mise->setContentsMargins(6, 6, 6, 6);
  mise->addWidget(image, 0, Qt::AlignTop);
  mise->addLayout(textes, 1);
}

void Presentation::Mail2Click() { QDesktopServices::openUrl(QUrl(QStringLiteral("mailto:") + Courriel)); }
void Presentation::Web2Click() { QDesktopServices::openUrl(QUrl(SiteWeb)); }

APropos::APropos(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::CustomizeWindowHint) {
  setWindowTitle(QStringLiteral("A propos "));
  auto* ok = new QPushButton(QStringLiteral("OK"), this);
  ok->setDefault(true);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  auto* mise = new QVBoxLayout(this);
  mise->addWidget(new Presentation(this));
  mise->addWidget(ok, 0, Qt::AlignHCenter);
  setFixedSize(463, 255);
}

EcranDemarrage::EcranDemarrage(QWidget* parent)
    : QDialog(parent, Qt::SplashScreen | Qt::WindowStaysOnTopHint) {
  setWindowTitle(QStringLiteral("Chargement en cours ... "));
  Gauge1 = new QProgressBar(this);
  // Avance() counts on this range: its steps and its limit of 100 are percentages.
  Gauge1->setRange(0, 100);
  Gauge1->setValue(0);
  auto* mise = new QVBoxLayout(this);
  mise->addWidget(new Presentation(this));
  mise->addWidget(Gauge1);
  setFixedSize(464, 264);
}

// Adds 20 points with or without pauses, never going past 100: from 90 the gauge stops at 100.
// With pauses the call blocks for at least 20 times `pauseMs`, so 10 ms makes 200 ms.
void EcranDemarrage::Avance(int pauseMs) {
  // Without pauses the twenty steps cannot be seen: the gauge moves at once.
  if (pauseMs <= 0) {
    Gauge1->setValue(qMin(100, Gauge1->value() + 20));
    return;
  }
  for (int pas = 0; pas < 20; ++pas) {
    // This sleeps in the calling thread, where no event is handled meanwhile; hence the direct
    // repaint() below, as a mere update() would wait for the event loop.
    QThread::msleep(pauseMs);
    Gauge1->setValue(qMin(100, Gauge1->value() + 1));
    // Only the gauge changes: the rest of the splash is not drawn again.
    if (isVisible()) Gauge1->repaint();
  }
}

int EcranDemarrage::Progression() const { return Gauge1->value(); }
