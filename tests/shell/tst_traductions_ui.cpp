/*
 * Loads the translations once, then checks them where the user meets them: in the type name Qt
 * gives a folder, and in the column titles of its file dialog opened on a temporary directory.
 */
#include <QtTest>

#include <QFileDialog>
#include <QFileIconProvider>
#include <QHeaderView>
#include <QTreeView>

#include "fenetres/Traductions.h"
#include "tests/Essais.h"

// The standard file dialog in French, its column titles whole.
class TestTraductions : public QObject {
  Q_OBJECT
  QTemporaryDir m_dossier;

 private slots:
  void initTestCase() {
    ChargeTraductions(*qApp);
    QVERIFY(QDir(m_dossier.path()).mkdir(QStringLiteral("relevés")));
  }

  void typeDossierEnFrancais() {
    QFileIconProvider types;
    QCOMPARE(types.type(QFileInfo(m_dossier.filePath(QStringLiteral("relevés")))), QStringLiteral("Dossier"));
  }

  void colonnesEntieres() {
    QFileDialog dialogue(nullptr, QStringLiteral("Ouvrir un relevé"), m_dossier.path());
    // The system's own dialog would hold no Qt widgets to search; Qt's has the "treeView" looked
    // up below.
    dialogue.setOption(QFileDialog::DontUseNativeDialog);
    dialogue.setViewMode(QFileDialog::Detail);
    dialogue.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialogue));
    auto* vue = dialogue.findChild<QTreeView*>(QStringLiteral("treeView"));
    QVERIFY(vue && vue->isVisible());
    QHeaderView* entete = vue->header();
    QCOMPARE(vue->model()->headerData(3, Qt::Horizontal).toString(), QStringLiteral("Dernière modification"));
    for (int c = 0; c < entete->count(); ++c) {
      // A hidden section has size 0 and would fail the width check.
      if (entete->isSectionHidden(c)) continue;
      const QString titre = vue->model()->headerData(c, Qt::Horizontal).toString();
      // Equality is not enough: a title exactly as wide as its section would have no room for
      // margins.
      QVERIFY2(entete->sectionSize(c) > entete->fontMetrics().horizontalAdvance(titre), qPrintable(titre));
    }
    if (qEnvironmentVariableIsSet("METEO_CAPTURE"))
      dialogue.grab().save(qEnvironmentVariable("METEO_CAPTURE") + "/dialogue-fichiers.png");
  }
};

ESSAI_MAIN(TestTraductions)
#include "tst_traductions_ui.moc"
