#include "shell/PlacementFenetres.h"

#include <QEvent>
#include <QMainWindow>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QToolBar>
#include <algorithm>

#include "verification/Placement.h"

namespace {

QMargins Bords(const QWidget* fenetre) {
  const QRect cadre = fenetre->frameGeometry(), interieur = fenetre->geometry();
  return {interieur.left() - cadre.left(), interieur.top() - cadre.top(),
          cadre.right() - interieur.right(), cadre.bottom() - interieur.bottom()};
}

class SuiviCadre : public QObject {
 public:
  SuiviCadre(QWidget* fenetre, std::function<void()> place)
      : QObject(fenetre), m_fenetre(fenetre), m_place(std::move(place)) {
    fenetre->installEventFilter(this);
  }
  bool eventFilter(QObject* objet, QEvent* evenement) override {
    const QEvent::Type type = evenement->type();
    if (objet == m_fenetre && (type == QEvent::Move || type == QEvent::Resize || type == QEvent::Show)) {
      const QMargins bords = Bords(m_fenetre);
      if (bords != m_bords && m_fenetre->isVisible()) {
        m_bords = bords;
        m_place();
      }
    }
    return false;
  }

 private:
  QWidget* m_fenetre;
  std::function<void()> m_place;
  QMargins m_bords;
};

}  // namespace

namespace PlacementFenetres {

void SuitCadre(QWidget* fenetre, std::function<void()> place) { new SuiviCadre(fenetre, std::move(place)); }

void GardeDansLEcran(QWidget* fenetre) {
  const QScreen* ecran = fenetre->screen();
  if (!ecran) return;
  const QRect dispo = ecran->availableGeometry();
  const QRect cadre = fenetre->frameGeometry();
  const QSize bords = cadre.size() - fenetre->size();
  fenetre->resize(fenetre->size().boundedTo(dispo.size() - bords));
  if (!dispo.contains(fenetre->frameGeometry()))
    fenetre->move(
        std::clamp(cadre.left(), dispo.left(),
                   std::max(dispo.left(), dispo.right() + 1 - fenetre->frameGeometry().width())),
        std::clamp(cadre.top(), dispo.top(),
                   std::max(dispo.top(), dispo.bottom() + 1 - fenetre->frameGeometry().height())));
}

void PlaceACote(QWidget* fenetre, const QWidget& principale, const QSize& minimum) {
  const QScreen* ecran = principale.screen();
  if (!ecran) return;
  // The window's frame is not known before the platform shows it: the main window's stands for it.
  const QRect cadre = principale.frameGeometry();
  const QRect interieur = principale.geometry();
  const QMargins bords(interieur.left() - cadre.left(), interieur.top() - cadre.top(),
                       cadre.right() - interieur.right(), cadre.bottom() - interieur.bottom());
  const std::optional<QRect> place = ::PlaceACote(
      cadre, fenetre->size().grownBy(bords), minimum.grownBy(bords), ecran->availableGeometry());
  if (place)
    fenetre->setGeometry(place->marginsRemoved(bords));
  else
    GardeDansLEcran(fenetre);
}

void AjusteAEcran(QMainWindow& fenetre, QWidget* pages, QScrollArea*& defilement,
                  const std::function<void()>& construitPages) {
  const QScreen* ecran = fenetre.screen();
  if (!ecran) return;
  const QRect dispo = ecran->availableGeometry();
  // The platform's frame, once it is known; nothing before the first showing.
  const QRect cadre = fenetre.frameGeometry(), interieur = fenetre.geometry();
  const QMargins bords(interieur.left() - cadre.left(), interieur.top() - cadre.top(),
                       cadre.right() - interieur.right(), cadre.bottom() - interieur.bottom());
  const QSize place = dispo.size().shrunkBy(bords);
  const bool tient = fenetre.width() <= place.width() && fenetre.height() <= place.height();
  if (tient && !defilement) return;
  if (!defilement) {
    // Too big for the screen: the pages scroll inside a window that fits. Every page
    // is made now, for the size the largest one needs.
    if (construitPages) construitPages();
    const QSize taille =
        fenetre.isVisible() ? pages->size()
                            : QSize(795, 550 - fenetre.findChild<QToolBar*>()->sizeHint().height());
    fenetre.takeCentralWidget();
    defilement = new QScrollArea(&fenetre);
    defilement->setObjectName(QStringLiteral("DefilementPages"));
    defilement->setFrameShape(QFrame::NoFrame);
    defilement->setWidgetResizable(true);
    // Never smaller than what the pages need: a page squeezed below that would cut its last rows.
    pages->setMinimumSize(taille.expandedTo(pages->minimumSizeHint()));
    defilement->setWidget(pages);
    fenetre.setCentralWidget(defilement);
    fenetre.setMinimumSize(0, 0);
    fenetre.setMaximumSize(place);
    // Room for the scroll bar beside the pages, so that only one direction scrolls when it can.
    const int barre = fenetre.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, defilement);
    fenetre.resize(fenetre.width() + barre, fenetre.height());
  }
  fenetre.setMaximumSize(place);
  fenetre.resize(fenetre.size().boundedTo(place));
  if (!dispo.contains(fenetre.frameGeometry())) fenetre.move(dispo.topLeft());
}

}  // namespace PlacementFenetres
