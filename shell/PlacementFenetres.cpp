// Where the main window and its secondary windows stand on the screen.
#include "shell/FenetrePrincipale.h"

#include <QAction>
#include <algorithm>
#include <QApplication>
#include <QCloseEvent>
#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QLockFile>
#include <QMenuBar>
#include <QScreen>
#include <QScrollArea>
#include <QSessionManager>
#include <QStyle>
#include <QTabWidget>
#include <QThread>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include "bilan/fenetres/FenetreComparaison.h"
#include "bilan/fenetres/PageBilan.h"
#include "csv/fenetres/CommandeImportAnnees.h"
#include "csv/fenetres/CommandeImportCsv.h"
#include "document/FinDeSession.h"
#include "document/Recuperation.h"
#include "document/RelevesRecents.h"
#include "document/VerrouReleve.h"
#include "entry/ImageJour.h"
#include "entry/fenetres/PageEdition.h"
#include "entry/fenetres/PageImageJour.h"
#include "export/fenetres/GroupeExportation.h"
#include "fenetres/Boites.h"
#include "records/Calendrier.h"
#include "records/FichierMet.h"
#include "satellite/fenetres/CommandesSatellite.h"
#include "satellite/fenetres/Editfav.h"
#include "shell/Demarrage.h"
#include "shell/MenuRecents.h"
#include "shell/NouveauReleve.h"
#include "shell/OngletsALaDemande.h"
#include "shell/Options.h"
#include "shell/Presentation.h"
#include "shell/PrioriteRaccourcis.h"
#include "verification/Placement.h"
#include "verification/fenetres/FenetreVerification.h"
#include "views/fenetres/PageCourbe.h"
#include "views/fenetres/PageStatistiques.h"
#include "views/fenetres/PageTableau.h"

void FenetrePrincipale::AjusteAEcran() {
  const QScreen* ecran = screen();
  if (!ecran) return;
  const QRect dispo = ecran->availableGeometry();
  // The platform's frame, once it is known; nothing before the first showing.
  const QMargins bords(geometry().left() - frameGeometry().left(), geometry().top() - frameGeometry().top(),
                       frameGeometry().right() - geometry().right(),
                       frameGeometry().bottom() - geometry().bottom());
  const QSize place = dispo.size().shrunkBy(bords);
  const bool tient = width() <= place.width() && height() <= place.height();
  if (tient && !m_defilement) return;
  if (!m_defilement) {
    // Too big for the screen: the pages scroll inside a window that fits. Every page
    // is made now, for the size the largest one needs.
    for (int index = 0; index < PageControl->count(); ++index) m_onglets->Page(index);
    const QSize pages = isVisible() ? PageControl->size()
                                    : QSize(795, 550 - findChild<QToolBar*>()->sizeHint().height());
    takeCentralWidget();
    m_defilement = new QScrollArea(this);
    m_defilement->setObjectName(QStringLiteral("DefilementPages"));
    m_defilement->setFrameShape(QFrame::NoFrame);
    m_defilement->setWidgetResizable(true);
    // Never smaller than what the pages need: a page squeezed below that would cut its last rows.
    PageControl->setMinimumSize(pages.expandedTo(PageControl->minimumSizeHint()));
    m_defilement->setWidget(PageControl);
    setCentralWidget(m_defilement);
    setMinimumSize(0, 0);
    setMaximumSize(place);
    // Room for the scroll bar beside the pages, so that only one direction scrolls when it can.
    const int barre = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_defilement);
    resize(width() + barre, height());
  }
  setMaximumSize(place);
  resize(size().boundedTo(place));
  if (!dispo.contains(frameGeometry())) move(dispo.topLeft());
}

void FenetrePrincipale::ComparerAnnees() {
  if (!Comparaison) Comparaison = new FenetreComparaison(m_etat, *m_questions, this);
  Comparaison->show();
  GardeDansLEcran(Comparaison);
  Comparaison->raise();
  Comparaison->activateWindow();
}

void FenetrePrincipale::VerifierReleve() {
  if (!Verification) {
    Verification = new FenetreVerification(m_etat.Releve(), this);
    connect(Verification, &FenetreVerification::JourChoisi, this, [this](int mois, int jour) {
      PageControl->setCurrentWidget(Graph());
      Graph()->PlaceCalendrier(mois, jour);
      // The list must not hide the day it shows: out of the way when it lies over the window.
      if (Verification->frameGeometry().intersects(frameGeometry())) Verification->showMinimized();
      activateWindow();
    });
  }
  const bool apparait = !Verification->isVisible() || Verification->isMinimized();
  if (Verification->isMinimized())
    Verification->showNormal();
  else
    Verification->show();
  if (apparait) PlaceVerification();
  Verification->raise();
  Verification->activateWindow();
}

void FenetrePrincipale::GardeDansLEcran(QWidget* fenetre) {
  const QScreen* ecran = fenetre->screen();
  if (!ecran) return;
  const QRect dispo = ecran->availableGeometry();
  const QRect cadre = fenetre->frameGeometry();
  const QSize bords = cadre.size() - fenetre->size();
  fenetre->resize(fenetre->size().boundedTo(dispo.size() - bords));
  if (!dispo.contains(fenetre->frameGeometry()))
    fenetre->move(std::clamp(cadre.left(), dispo.left(), std::max(dispo.left(), dispo.right() + 1 - fenetre->frameGeometry().width())),
                  std::clamp(cadre.top(), dispo.top(), std::max(dispo.top(), dispo.bottom() + 1 - fenetre->frameGeometry().height())));
}

void FenetrePrincipale::PlaceVerification() {
  const QScreen* ecran = screen();
  if (!ecran) return;
  // The list's frame is not known before the platform shows it: the main window's stands for it.
  const QRect cadre = frameGeometry();
  const QMargins bords(geometry().left() - cadre.left(), geometry().top() - cadre.top(),
                       cadre.right() - geometry().right(), cadre.bottom() - geometry().bottom());
  const std::optional<QRect> place =
      PlaceACote(cadre, Verification->size().grownBy(bords),
                 Verification->minimumSizeHint().expandedTo(QSize(420, 250)).grownBy(bords),
                 ecran->availableGeometry());
  if (place) Verification->setGeometry(place->marginsRemoved(bords));
  else GardeDansLEcran(Verification);
}
