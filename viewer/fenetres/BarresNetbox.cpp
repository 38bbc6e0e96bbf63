/*
 * Builds the two bars of the browser window: one for the favourites, address, save and quit, one
 * for history, progress, day and zoom. Small helpers make the buttons in layers, from flat to
 * iconed to bold, and each constructor stores them in its members, lays them out and then gives
 * them their keys. No click has an effect defined here, apart from one extra key that is passed on
 * to the zoom button. Every widget is a child of its bar, which deletes it.
 */
#include "viewer/fenetres/BarresNetbox.h"

#include <QAction>
#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QStyle>
#include <QToolButton>

#include "viewer/JourSatellite.h"

namespace {

// Focus comes by Tab but not by a click, so clicking a button leaves the keyboard with whatever
// had it. An "&" in the text is taken by Qt as a mnemonic.
QToolButton* BoutonPlat(const QString& texte, QWidget* parent) {
  auto* bouton = new QToolButton(parent);
  bouton->setText(texte);
  bouton->setAutoRaise(true);
  bouton->setFocusPolicy(Qt::TabFocus);
  return bouton;
}

// The parent must not be null: its style supplies the fallback icon, used when the desktop theme
// has none of that name.
QToolButton* BoutonIcone(const QString& texte, const char* theme, QStyle::StandardPixmap repli,
                         QWidget* parent) {
  QToolButton* bouton = BoutonPlat(texte, parent);
  bouton->setIcon(
      QIcon::fromTheme(QString::fromLatin1(theme), parent->style()->standardIcon(repli)));
  bouton->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  return bouton;
}

// Works on a copy, since font() gives only read access to the button's own font.
void MetEnGras(QToolButton* bouton) {
  QFont gras = bouton->font();
  gras.setBold(true);
  bouton->setFont(gras);
}

QToolButton* BoutonGras(const QString& texte, const char* theme, QStyle::StandardPixmap repli,
                        QWidget* parent) {
  QToolButton* bouton = BoutonIcone(texte, theme, repli, parent);
  MetEnGras(bouton);
  return bouton;
}

}  // namespace

BarreHaut::BarreHaut(const std::array<QString, 4>& favoris, QWidget* parent) : QFrame(parent) {
  setFrameShape(QFrame::StyledPanel);
  // Two rows of 22, a gap of 1 and margins of 2 above and below: 22 + 1 + 22 + 4 = 49. Change
  // these values together.
  setFixedHeight(49);
  auto* grille = new QGridLayout(this);
  grille->setContentsMargins(3, 2, 3, 2);
  grille->setHorizontalSpacing(1);
  grille->setVerticalSpacing(1);
  for (int i = 0; i < 4; ++i) {
    Favoris[i] = BoutonPlat(favoris[i], this);
    Favoris[i]->setFixedSize(170, 22);
    grille->addWidget(Favoris[i], 0, i);
  }
  Adresse = new QLabel(QStringLiteral("x"), this);
  // Plain text keeps an address from being read as markup.
  Adresse->setTextFormat(Qt::PlainText);
  // The width hint is ignored, so a long address is cut off instead of widening the window.
  Adresse->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  Adresse->setTextInteractionFlags(Qt::TextSelectableByMouse);
  Adresse->setContentsMargins(4, 0, 0, 0);
  grille->addWidget(Adresse, 1, 0, 1, 3);
  Sauve =
      BoutonGras(QStringLiteral("Enregistrer"), "document-save", QStyle::SP_DialogSaveButton, this);
  Sauve->setToolTip(QStringLiteral("Enregistrer la page ou l'image affichée (Ctrl+S)"));
  Sauve->setFixedHeight(22);
  Retour =
      BoutonGras(QStringLiteral("Quitter"), "application-exit", QStyle::SP_DialogCloseButton, this);
  Retour->setToolTip(QStringLiteral("Fermer le visualiseur (Ctrl+Q)"));
  Retour->setFixedHeight(22);
  // The empty column 4 takes the spare width, which pushes the quit button in column 5 to the
  // right edge.
  grille->setColumnStretch(4, 1);
  grille->addWidget(Sauve, 1, 3, Qt::AlignRight);
  grille->addWidget(Retour, 0, 5);

  // Shortcuts come after the texts because setText() replaces a button's shortcut; a later change
  // of text must set it again.
  Sauve->setShortcut(QKeySequence::Save);
  Retour->setShortcut(QKeySequence::Quit);
}

BarreBas::BarreBas(QWidget* parent) : QFrame(parent) {
  setFrameShape(QFrame::StyledPanel);
  setFixedHeight(30);
  auto* ligne = new QHBoxLayout(this);
  ligne->setContentsMargins(3, 2, 3, 2);
  ligne->setSpacing(2);
  Precedent =
      BoutonIcone(QStringLiteral("Page précédente"), "go-previous", QStyle::SP_ArrowBack, this);
  Precedent->setToolTip(QStringLiteral("Revenir à la page précédente (Alt+Flèche gauche)"));
  // While disabled, the button ignores its shortcut too.
  Precedent->setEnabled(false);
  Progression = new QProgressBar(this);
  // Same range as PositionProgression returns, so its result fits unscaled: progress 30 of 40
  // gives 75.
  Progression->setRange(0, 100);
  Progression->setValue(0);
  Progression->setTextVisible(false);
  Progression->setFixedSize(150, 16);
  JourPrecedent = BoutonIcone(QStringLiteral("Jour précédent"), "go-previous-view",
                              QStyle::SP_MediaSeekBackward, this);
  JourPrecedent->setToolTip(QStringLiteral("Image de la veille (Ctrl+Page précédente)"));
  Jour = new QLabel(this);
  Jour->setTextFormat(Qt::PlainText);
  Jour->setAlignment(Qt::AlignCenter);
  // Room for the longest date, so that it never runs into "Jour suivant".
  Jour->setMinimumWidth(Jour->fontMetrics().horizontalAdvance(DateCourte(QDate(2026, 9, 30))) + 6);
  JourSuivant =
      BoutonIcone(QStringLiteral("Jour suivant"), "go-next-view", QStyle::SP_MediaSeekForward, this);
  JourSuivant->setToolTip(QStringLiteral("Image du lendemain (Ctrl+Page suivante)"));
  // Puts the icon to the right of the text, mirroring the previous-day button.
  JourSuivant->setLayoutDirection(Qt::RightToLeft);
  // The zoom: "Ajuster" between its two steps, text only so that all fits in 800 pixels.
  Ajuster = BoutonPlat(QStringLiteral("Ajuster"), this);
  Ajuster->setCheckable(true);
  Ajuster->setEnabled(false);  // for pictures only
  Ajuster->setToolTip(
      QStringLiteral("Ajuster l'image à la fenêtre ou la montrer à 100 % (Ctrl+0)"));
  ZoomMoins = BoutonPlat(QStringLiteral("−"), this);
  ZoomMoins->setToolTip(QStringLiteral("Réduire (Ctrl+−)"));
  ZoomPlus = BoutonPlat(QStringLiteral("+"), this);
  ZoomPlus->setToolTip(QStringLiteral("Agrandir (Ctrl++)"));
  for (QToolButton* bouton : {ZoomMoins, ZoomPlus}) {
    MetEnGras(bouton);
    bouton->setFixedWidth(22);
  }
  Actualiser = BoutonIcone(QString(), "view-refresh", QStyle::SP_BrowserReload, this);
  Actualiser->setToolTip(QStringLiteral("Actualiser (F5)"));
  ligne->addWidget(Precedent);
  ligne->addWidget(Progression);
  // This stretch and the one after the day group share the spare width equally.
  ligne->addStretch();
  ligne->addWidget(JourPrecedent);
  ligne->addWidget(Jour);
  ligne->addWidget(JourSuivant);
  ligne->addStretch();
  // Has its own layout so that the three zoom buttons touch, whatever the bar's spacing;
  // addLayout() hands it to the bar's layout.
  auto* zoom = new QHBoxLayout;
  zoom->setSpacing(0);
  zoom->addWidget(ZoomMoins);
  zoom->addWidget(Ajuster);
  zoom->addWidget(ZoomPlus);
  ligne->addLayout(zoom);
  ligne->addWidget(Actualiser);

  Precedent->setShortcut(QKeySequence::Back);
  JourPrecedent->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_PageUp));
  JourSuivant->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_PageDown));
  Ajuster->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_0));
  ZoomMoins->setShortcut(QKeySequence::ZoomOut);
  ZoomPlus->setShortcut(QKeySequence::ZoomIn);
  // Ctrl+= as well, where "+" needs Shift.
  auto* plusSansMaj = new QAction(this);
  plusSansMaj->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Equal));
  // The shortcut works only once the action belongs to a widget.
  addAction(plusSansMaj);
  // Going through click() gives this key the same effect as the button, and none while the button
  // is disabled.
  connect(plusSansMaj, &QAction::triggered, ZoomPlus, &QToolButton::click);
  Actualiser->setShortcut(QKeySequence::Refresh);
}
