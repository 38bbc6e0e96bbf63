#include "fenetres/Apercu.h"

#include <QAction>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QScreen>
#include <QWidget>

void ApercuImpression(QWidget* parent, const QString& document,
                      const std::function<void(QPrinter*)>& dessine, bool paysage) {
  QPrinter imprimante(QPrinter::HighResolution);
  imprimante.setPageOrientation(paysage ? QPageLayout::Landscape : QPageLayout::Portrait);
  imprimante.setDocName(document);
  QPrintPreviewDialog apercu(&imprimante, parent);
  apercu.setObjectName(QStringLiteral("ApercuImpression"));
  apercu.setWindowTitle(QStringLiteral("Aperçu avant impression"));
  QObject::connect(&apercu, &QPrintPreviewDialog::paintRequested, parent, dessine);
  if (const QScreen* ecran = parent ? parent->screen() : nullptr) {
    // The platform's frame is not known yet: a little room is left for it.
    const QRect dispo = ecran->availableGeometry();
    const QRect place = dispo.adjusted(0, 0, -dispo.width() / 50, -dispo.height() / 15);
    apercu.setGeometry(place);
  }
  // Zoomed to the page width, as its own tool bar does it (the button shows pressed).
  if (auto* largeur = apercu.findChild<QAction*>(QStringLiteral("fitWidthAction")))
    largeur->trigger();
  else if (auto* vue = apercu.findChild<QPrintPreviewWidget*>())
    vue->setZoomMode(QPrintPreviewWidget::FitToWidth);
  apercu.exec();
}
