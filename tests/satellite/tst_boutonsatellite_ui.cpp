#include <QAction>
#include <QMenu>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include "shell/FenetrePrincipale.h"

// The satellite commands in the main window: the tool button offers the four
// pictures, and a favourite named with an empty text stays in the menus.
class TestBoutonSatellite : public QObject {
  Q_OBJECT

 private slots:
  void quatreEntreesEtFavoriSansNom() {
    QTemporaryDir dossier;
    const Reglages reglages(dossier.filePath("Meteo.ini"));
    QVERIFY(reglages.Ecrit(Section::Internet, Cle::Intitule3, QString()));
    FenetrePrincipale f{reglages};
    f.DialogueOuvrir = [](const QString&) { return QString(); };
    f.show();
    f.TravailActivation();

    QCOMPARE(f.ToolbarButtonSatellite->popupMode(), QToolButton::InstantPopup);
    QStringList entrees;
    for (QAction* action : f.ToolbarButtonSatellite->menu()->actions()) entrees << action->text();
    QCOMPARE(entrees, (QStringList{"NOAA France", "Meteosat Europe", "", "Favori4"}));

    QCOMPARE(f.MenuFavori3->text(), QString());
    QVERIFY(f.MenuFavori3->isVisible());
    auto* internet = qobject_cast<QMenu*>(f.MenuFavori3->associatedObjects().value(0));
    QVERIFY(internet);
    internet->sizeHint();
    QVERIFY(internet->actionGeometry(f.MenuFavori3).height() > 0);
  }
};

QTEST_MAIN(TestBoutonSatellite)
#include "tst_boutonsatellite_ui.moc"
