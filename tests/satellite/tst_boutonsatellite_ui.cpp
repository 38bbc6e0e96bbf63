#include <QAction>
#include <QMenu>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include "shell/FenetrePrincipale.h"
#include "tests/Essais.h"
#include "tests/QuestionsEssai.h"

// The satellite commands in the main window: the tool button offers the four
// pictures, and a favourite named with an empty text stays in the menus.
class TestBoutonSatellite : public QObject {
  Q_OBJECT
  std::shared_ptr<QuestionsEssai> m_demandes = std::make_shared<QuestionsEssai>();

 private slots:
  void quatreEntreesEtFavoriSansNom() {
    QTemporaryDir dossier;
    const Reglages reglages(dossier.filePath("Meteo.ini"));
    QVERIFY(reglages.Ecrit(Section::Internet, Cle::Intitule3, QString()));
    FenetrePrincipale f{reglages, m_demandes};
    m_demandes->Ouvrir = nullptr;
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

  // A very long favourite title does not widen the menus across the screen: it
  // ends with "…", whole in the tooltip.
  void favoriLong() {
    QTemporaryDir dossier;
    const Reglages reglages(dossier.filePath("Meteo.ini"));
    QString titre;
    while (titre.size() < 220) titre += "Radar & orages ";
    titre = titre.left(220);
    QVERIFY(reglages.Ecrit(Section::Internet, Cle::Intitule3, titre));
    FenetrePrincipale f{reglages, m_demandes};
    m_demandes->Ouvrir = nullptr;
    f.show();
    f.TravailActivation();
    auto* internet = qobject_cast<QMenu*>(f.MenuFavori3->associatedObjects().value(0));
    QVERIFY(internet);
    for (QMenu* menu : {internet, f.PopupMenu1}) QVERIFY(menu->sizeHint().width() < 500);
    for (QAction* action : {f.MenuFavori3, f.Favori3}) {
      const QString texte = action->text().replace("&&", "&");
      QVERIFY2(texte.endsWith(QChar(0x2026)), qPrintable(texte));
      QVERIFY(titre.startsWith(texte.chopped(1)));
      QCOMPARE(action->toolTip(), titre);
      QVERIFY(QKeySequence::mnemonic(action->text()).isEmpty());
    }
  }
};

ESSAI_MAIN(TestBoutonSatellite)
#include "tst_boutonsatellite_ui.moc"
