/*
 * Drives the moon cycle window as a user would and checks its texts, its coordinate fields and how
 * each way of closing treats the record. A bench builds a fresh state and window for each test;
 * the fields are filled from the record when the window is opened. Typing raises the modified flag
 * at once, but the coordinates reach the record only through "Fermer", which also emits the signal
 * the bench spies on. Error messages go to a scripted answerer instead of a real message box.
 */
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QtTest>

#include "document/EtatApplication.h"
#include "entry/fenetres/FenetrePhaseLune.h"
#include "tests/Essais.h"
#include "tests/QuestionsEssai.h"

// The answerer is static and shared by all the benches, so a reply installed by one test stays in
// force until it is cleared.
class TestFenetrePhaseLune : public QObject {
  Q_OBJECT
  static inline std::shared_ptr<QuestionsEssai> m_demandes = std::make_shared<QuestionsEssai>();

 private:
  // The order of the members matters: the window is built on the state and the spy on the window,
  // and they are destroyed in reverse.
  struct Banc {
    EtatApplication etat;
    FenetrePhaseLune fenetre;
    QSignalSpy appliquees;
    Banc() : fenetre(etat, *m_demandes), appliquees(&fenetre, &FenetrePhaseLune::CoordonneesAppliquees) {
      etat.ModifieReleve([&](TReleve& r) { r.Annee = 2003; });
    }
    QString Texte(const char* nom) {
      return fenetre.findChild<QLabel*>(QLatin1String(nom))->text();
    }
    QSpinBox* Champ(const char* nom) { return fenetre.findChild<QSpinBox*>(QLatin1String(nom)); }
    // The date is set first, so the window already has its contents when it appears.
    void Ouvre(const QDate& date) {
      fenetre.SetDate(date);
      fenetre.show();
    }
    QPushButton* BtnFermer() { return fenetre.findChild<QPushButton*>("BtnFermer"); }
    void Fermer() { BtnFermer()->click(); }
    void CliqueFermer() { QTest::mouseClick(BtnFermer(), Qt::LeftButton); }  // takes the focus
  };

 private slots:
  void fenetre() {
    Banc banc;
    QCOMPARE(banc.fenetre.windowTitle(), QStringLiteral("Le Nimbolet météo - Le cycle de la lune"));
    QCOMPARE(banc.fenetre.size(), QSize(420, 366));
    QCOMPARE(banc.Champ("EdtLat")->minimum(), -90);
    QCOMPARE(banc.Champ("EdtLong")->maximum(), 90);
    // Before any date is set the value lies outside 0 to 100, so it can not be taken for a real
    // percentage.
    QCOMPARE(banc.fenetre.DernierPourcentage(), 199);
  }

  // Beside the longitude, the side of Greenwich it means (the record counts west positive).
  void sensDeLaLongitude() {
    Banc banc;
    banc.etat.ModifieReleve([&](TReleve& r) { r.Longitude = -2; });
    banc.Ouvre(QDate(2003, 6, 21));
    QCOMPARE(banc.Texte("LblSensLong"), QStringLiteral("(2° E)"));
    QCOMPARE(banc.Champ("EdtLong")->value(), -2);
    banc.Champ("EdtLong")->setValue(5);
    QCOMPARE(banc.Texte("LblSensLong"), QStringLiteral("(5° O)"));
    banc.Champ("EdtLong")->setValue(0);
    QCOMPARE(banc.Texte("LblSensLong"), QStringLiteral("(0°)"));
    // The field went from -2 to 5 to 0, yet the record still holds -2: editing alone changes only
    // the label beside it.
    QCOMPARE(banc.etat.Releve().Longitude, -2);
    QCOMPARE(banc.Champ("EdtLong")->minimum(), -90);
    QVERIFY(banc.Texte("LblSensLong").size() > 0 && banc.fenetre.findChild<QLabel*>("LblSensLong")->isVisible());
  }

  void textes_data() {
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("local");
    QTest::addColumn<QString>("phase");
    QTest::addColumn<QString>("nom");
    QTest::addColumn<QString>("nouvelle");
    QTest::addColumn<QString>("prochaine");
    QTest::newRow("pleine lune") << QDate(2003, 5, 16) << "16 mai 2003"
                                 << "100%"
                                 << "Pleine lune"
                                 << "1 mai 2003 12:15 UTC"
                                 << "31 mai 2003 04:20 UTC";
    // The new moon of 31 May at 04:20 is still the next one on that day's row, and becomes the
    // last one on the row of 1 June.
    QTest::newRow("nouvelle lune") << QDate(2003, 5, 31) << "31 mai 2003"
                                   << "0%"
                                   << "Nouvelle lune"
                                   << "1 mai 2003 12:15 UTC"
                                   << "31 mai 2003 04:20 UTC";
    QTest::newRow("1er juin") << QDate(2003, 6, 1) << "1er juin 2003"
                              << ""
                              << "Croissante"
                              << "31 mai 2003 04:20 UTC"
                              << "29 juin 2003 18:39 UTC";
  }
  void textes() {
    QFETCH(QDate, date);
    QFETCH(QString, local);
    QFETCH(QString, phase);
    QFETCH(QString, nom);
    QFETCH(QString, nouvelle);
    QFETCH(QString, prochaine);
    Banc banc;
    banc.Ouvre(date);
    QCOMPARE(banc.Texte("val_local"), local);
    // An empty phase in the table means the percentage is not compared for that row.
    if (!phase.isEmpty()) QCOMPARE(banc.Texte("val_phase"), phase);
    QCOMPARE(banc.Texte("val_moon_phase"), nom);
    QCOMPARE(banc.Texte("val_newmoon"), nouvelle);
    QCOMPARE(banc.Texte("val_nextnew"), prochaine);
    QVERIFY(banc.Texte("val_age").endsWith(QStringLiteral(" jours")));
    QVERIFY(!banc.Texte("val_full").isEmpty());
    // The last character is the percent sign: "100%" loses it and gives 100.
    QCOMPARE(banc.fenetre.DernierPourcentage(), banc.Texte("val_phase").chopped(1).toInt());
  }

  void ouvrirNeModifiePas_data() {
    QTest::addColumn<bool>("modifie");
    QTest::newRow("sans changement") << false;
    QTest::newRow("après une saisie") << true;
  }
  void ouvrirNeModifiePas() {
    QFETCH(bool, modifie);
    Banc banc;
    banc.etat.ModifieReleve([&](TReleve& r) { r.Latitude = 45; });
    // Set after the record is changed, so the flag under test starts at the row's value whatever
    // the change did to it.
    banc.etat.SetModifie(modifie);
    banc.Ouvre(QDate(2003, 6, 21));
    QCOMPARE(banc.Champ("EdtLat")->value(), 45);
    // Leaving by reject must neither raise nor clear the flag: a record already modified stays so.
    banc.fenetre.reject();
    QCOMPARE(banc.etat.Modifie(), modifie);
    QCOMPARE(banc.appliquees.count(), 0);
  }

  void fermerApplique() {
    Banc banc;
    banc.Ouvre(QDate(2003, 6, 21));
    banc.Champ("EdtLat")->setValue(45);
    // The flag is up before the window closes, as soon as the field changes.
    QVERIFY(banc.etat.Modifie());
    banc.Fermer();
    QCOMPARE(banc.etat.Releve().Latitude, 45);
    // The field that was not touched leaves its coordinate as it was.
    QCOMPARE(banc.etat.Releve().Longitude, -2);
    QCOMPARE(banc.appliquees.count(), 1);
    QCOMPARE(banc.fenetre.result(), int(QDialog::Accepted));
  }

  void caseDeFermetureGardeLesCoordonnees() {
    Banc banc;
    banc.Ouvre(QDate(2003, 6, 21));
    banc.Champ("EdtLong")->setValue(5);
    // The close box drops the 5 typed for the longitude, but the flag raised by the typing stays
    // up.
    banc.fenetre.close();
    QCOMPARE(banc.etat.Releve().Longitude, -2);
    QVERIFY(banc.etat.Modifie());
    QCOMPARE(banc.appliquees.count(), 0);
  }

  void coordonneeHorsDesChampsGardee() {
    // A record made elsewhere may hold a longitude the fields can not show.
    Banc banc;
    banc.etat.ModifieReleve([&](TReleve& r) { r.Longitude = 150; });
    banc.Ouvre(QDate(2003, 6, 21));
    // The spin box stops at its maximum, so 150 is shown as 90.
    QCOMPARE(banc.Champ("EdtLong")->value(), 90);
    banc.Fermer();
    // Writing back every field would turn 150 into 90. A coordinate whose field was not edited
    // must keep the record's value, and the flag stays down.
    QCOMPARE(banc.etat.Releve().Longitude, 150);
    QVERIFY(!banc.etat.Modifie());
  }

  // A field left holding no whole number, closed by "Fermer" or by Entrée: the error,
  // the window stays, the record keeps both coordinates.
  void texteQuiNEstPasUnNombre_data() {
    QTest::addColumn<QString>("champ");
    QTest::addColumn<QString>("texte");
    QTest::addColumn<bool>("parEntree");
    QTest::newRow("latitude vidée, Fermer") << "EdtLat" << "" << false;
    QTest::newRow("latitude vidée, Entrée") << "EdtLat" << "" << true;
    QTest::newRow("longitude vidée, Fermer") << "EdtLong" << "" << false;
    QTest::newRow("longitude vidée, Entrée") << "EdtLong" << "" << true;
    QTest::newRow("signe seul, Fermer") << "EdtLat" << "-" << false;
  }
  void texteQuiNEstPasUnNombre() {
    QFETCH(QString, champ);
    QFETCH(QString, texte);
    QFETCH(bool, parEntree);
    QStringList messages;
    // The reply records each message and answers at once, so no modal box blocks the test.
    m_demandes->Repondeur =
        [&messages](const QString&, const QString& message, QMessageBox::StandardButtons) {
          messages << message;
          return QMessageBox::Ok;
        };
    Banc banc;
    banc.Ouvre(QDate(2003, 6, 21));
    // Keyboard focus works only in the active window, so the test waits for activation before it
    // types.
    banc.fenetre.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&banc.fenetre));
    QSpinBox* spin = banc.Champ(qPrintable(champ));
    spin->setFocus();
    // The text is typed key by key because setValue can only leave a number in the field, never an
    // empty text or a lone minus sign.
    QTest::keyClick(spin, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(spin, Qt::Key_Delete);
    QTest::keyClicks(spin, texte);
    // Return goes to the field itself, while the mouse click first takes the focus away from it.
    // By default a QSpinBox puts its last value back when it loses focus, so the bad text has to
    // be caught on that path too.
    if (parEntree)
      QTest::keyClick(spin, Qt::Key_Return);
    else
      banc.CliqueFermer();
    // The reply refers to the local list, which the shared answerer outlives, so it is removed
    // before the test ends.
    m_demandes->Repondeur = {};
    // Exactly one message is expected, quoting the text as typed: a pair of empty quotes for a
    // cleared field, '-' for the lone sign.
    QCOMPARE(messages,
             QStringList{QStringLiteral("'%1' n'est pas une valeur entière correcte").arg(texte)});
    QVERIFY(banc.fenetre.isVisible());
    QCOMPARE(banc.etat.Releve().Latitude, 48);
    QCOMPARE(banc.etat.Releve().Longitude, -2);
    QCOMPARE(banc.appliquees.count(), 0);
    // Closed with its close box, then opened again: the record's coordinates.
    banc.fenetre.reject();
    banc.Ouvre(QDate(2003, 6, 21));
    // Opening again fills both fields from the record, so nothing is left of the bad text.
    QCOMPARE(banc.Champ("EdtLat")->text(), QStringLiteral("48°"));
    QCOMPARE(banc.Champ("EdtLong")->text(), QStringLiteral("-2°"));
  }
};

ESSAI_MAIN(TestFenetrePhaseLune)
#include "tst_FenetrePhaseLune_ui.moc"
