/*
 * Opens the viewer's save dialog for real and inspects it from inside its own modal loop. A timer
 * started before the blocking call polls until the dialog's file list has a row, notes the column
 * titles and the ones that do not fit, then rejects the dialog so that the call returns and the
 * checks can run.
 */
#include <QtTest>

#include <QApplication>
#include <QFileDialog>
#include <QHeaderView>
#include <QTimer>
#include <QTreeView>

#include "fenetres/Traductions.h"
#include "tests/Essais.h"
#include "viewer/fenetres/QuestionsVisionneuse.h"

// The viewer's « Enregistrer sous » on an 800 x 600 screen: the same French
// dialog as Meteo's, its column titles whole (« Dernière modification »).
class TestEnregistrerSous : public QObject {
  Q_OBJECT
  QTemporaryDir m_dossier;

 private slots:
  void initTestCase() {
    ChargeTraductions(*qApp);
    // Opening for writing creates the file, and an empty one is enough: it gives the list the row
    // that the timer waits for.
    QFile page(m_dossier.filePath(QStringLiteral("page.html")));
    QVERIFY(page.open(QIODevice::WriteOnly));
  }

  void colonnesEntieres() {
    QStringList coupees, titres;
    bool vu = false;
    QTimer minuterie;
    minuterie.setInterval(0);
    connect(&minuterie, &QTimer::timeout, this, [&] {
      auto* dialogue = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      if (!dialogue || !dialogue->isVisible()) return;
      auto* vue = dialogue->findChild<QTreeView*>(QStringLiteral("treeView"));
      // The list fills a little after the dialog appears; until it has a row, the next tick tries
      // again.
      if (!vue || !vue->model() || vue->model()->rowCount(vue->rootIndex()) == 0) return;
      minuterie.stop();
      QHeaderView* entete = vue->header();
      for (int c = 0; c < entete->count(); ++c) titres << vue->model()->headerData(c, Qt::Horizontal).toString();
      for (int c = 0; c < entete->count(); ++c) {
        if (entete->isSectionHidden(c)) continue;
        const QString titre = vue->model()->headerData(c, Qt::Horizontal).toString();
        // A column exactly as wide as its title counts as cut.
        if (entete->sectionSize(c) <= entete->fontMetrics().horizontalAdvance(titre)) coupees << titre;
      }
      vu = true;
      dialogue->reject();
    });
    minuterie.start();
    QuestionsVisionneuse questions;
    questions.EnregistreFichier(nullptr, {.titre = QStringLiteral("Enregistrer sous"),
                                          .dossier = m_dossier.path(),
                                          .nomPropose = QStringLiteral("page.html"),
                                          .filtres = {QStringLiteral("Page web (*.html)")}});
    minuterie.stop();
    // Stays false if the dialog closed before its list was ever seen.
    QVERIFY(vu);
    QVERIFY2(titres.contains(QStringLiteral("Dernière modification")), qPrintable(titres.join(u'|')));
    QVERIFY2(coupees.isEmpty(), qPrintable(coupees.join(QStringLiteral(", "))));
  }
};

ESSAI_MAIN(TestEnregistrerSous)
#include "tst_enregistrersous.moc"
