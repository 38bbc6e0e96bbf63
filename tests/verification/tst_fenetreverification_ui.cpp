#include <QDate>
#include <QSignalSpy>
#include <QTest>
#include <QTreeWidget>

#include "tests/Essais.h"
#include "verification/fenetres/FenetreVerification.h"

// The check window lists the notebook's findings with their rule's name; a line
// for a month or the year says so and leads to the first day concerned.
class TestFenetreVerification : public QObject {
  Q_OBJECT

  static TReleve CarnetAVerifier() {
    TReleve r;
    r.Lieu = QStringLiteral("Morlaix");
    r.Annee = 2026;
    // Rain pictograms over a dry gauge.
    r.Jour(2, 4).TempsMat = 7;
    r.Jour(2, 4).TempsApm = 9;
    r.Jour(2, 4).Precipitations = QStringLiteral("0");
    // A thermometer read to the half degree all May, from the 3rd.
    for (int jour = 3; jour <= 31; ++jour)
      r.Jour(5, jour).TprMat = jour % 2 ? QStringLiteral("9,5") : QStringLiteral("11");
    // Most of the year's rain read on Mondays, the first on 5 January.
    QDate jour(2026, 1, 5);
    for (int i = 0; i < 30; ++i, jour = jour.addDays(i % 2 ? 1 : 6))
      r.Jour(jour.month(), jour.day()).Precipitations =
          jour.dayOfWeek() == 1 ? QStringLiteral("4") : QStringLiteral("1");
    return r;
  }

  static QTreeWidgetItem* Ligne(QTreeWidget* liste, const QString& regle) {
    for (int i = 0; i < liste->topLevelItemCount(); ++i)
      if (liste->topLevelItem(i)->text(3).startsWith(regle + QStringLiteral("\u00a0: ")))
        return liste->topLevelItem(i);
    return nullptr;
  }

 private slots:
  void initTestCase() { QLocale::setDefault(QLocale(QLocale::French, QLocale::France)); }

  void constatsDuCarnet_data() {
    QTest::addColumn<QString>("regle");
    QTest::addColumn<QString>("quand");
    QTest::addColumn<QString>("champ");
    QTest::addColumn<QString>("texte");
    QTest::addColumn<QDate>("jourMontre");
    QTest::newRow("pluie sans mesure") << "pluie_sans_mesure"
                                       << "04/02/2026"
                                       << "Précipitations"
                                       << "0" << QDate(2026, 2, 4);
    QTest::newRow("arrondi") << "arrondi"
                             << "mai 2026"
                             << "Minimale"
                             << "100 %" << QDate(2026, 5, 3);
    QTest::newRow("pluie du lundi") << "pluie_jour_semaine"
                                    << "année 2026"
                                    << "Précipitations"
                                    << "80 %" << QDate(2026, 1, 5);
  }
  void constatsDuCarnet() {
    QFETCH(QString, regle);
    QFETCH(QString, quand);
    QFETCH(QString, champ);
    QFETCH(QString, texte);
    QFETCH(QDate, jourMontre);
    const TReleve releve = CarnetAVerifier();
    FenetreVerification fenetre(releve);
    fenetre.show();
    QVERIFY(QTest::qWaitForWindowExposed(&fenetre));
    QTreeWidget* liste = fenetre.ListeAnomalies;
    QTreeWidgetItem* ligne = Ligne(liste, regle);
    QVERIFY2(ligne, qPrintable(regle));
    QCOMPARE(ligne->text(0), quand);
    QCOMPARE(ligne->text(1), champ);
    QCOMPARE(ligne->text(2), texte);
    QCOMPARE(ligne->toolTip(3), ligne->text(3));
    if (qEnvironmentVariableIsSet("METEO_CAPTURE"))
      fenetre.grab().save(qEnvironmentVariable("METEO_CAPTURE") + "/verification-carnet.png");

    liste->scrollToItem(ligne);
    const QRect place = liste->visualItemRect(ligne);
    QSignalSpy choisi(&fenetre, &FenetreVerification::JourChoisi);
    // A double-click, as the platform sends it: a click, then the second press.
    QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, place.center());
    QTest::mouseDClick(liste->viewport(), Qt::LeftButton, {}, place.center());
    QCOMPARE(choisi.size(), 1);
    QCOMPARE(choisi.at(0).at(0).toInt(), jourMontre.month());
    QCOMPARE(choisi.at(0).at(1).toInt(), jourMontre.day());
  }

  // The value checks name their rule in the same way.
  void controlesDeValeur() {
    TReleve releve = CarnetAVerifier();
    releve.Jour(9, 9).PressApm = QStringLiteral("1O12");
    FenetreVerification fenetre(releve);
    fenetre.show();
    QTreeWidgetItem* ligne = Ligne(fenetre.ListeAnomalies, QStringLiteral("valeur_illisible"));
    QVERIFY(ligne);
    QCOMPARE(ligne->text(0), QStringLiteral("09/09/2026"));
    QVERIFY(ligne->text(3).contains(QStringLiteral("ni un nombre")));
  }

  // A long reason is read whole, on more lines, and still when the window widens.
  void motifsLusEnEntier() {
    TReleve releve = CarnetAVerifier();
    releve.Jour(9, 9).PressApm = QStringLiteral("abc");
    FenetreVerification fenetre(releve);
    fenetre.show();
    QVERIFY(QTest::qWaitForWindowExposed(&fenetre));
    QTreeWidget* liste = fenetre.ListeAnomalies;
    QTreeWidgetItem* courte = Ligne(liste, QStringLiteral("valeur_illisible"));
    QTreeWidgetItem* longue = Ligne(liste, QStringLiteral("pluie_jour_semaine"));
    const int colonne = liste->columnWidth(3);
    const QFontMetrics mesure(liste->font());
    QVERIFY(mesure.horizontalAdvance(longue->text(3)) > colonne);
    const int lignes =
        mesure.boundingRect(QRect(0, 0, colonne - 4, 10000), Qt::TextWordWrap, longue->text(3))
            .height() /
        mesure.height();
    QVERIFY(lignes >= 2);
    QVERIFY(liste->visualItemRect(longue).height() >=
            liste->visualItemRect(courte).height() + (lignes - 1) * mesure.height());
    // Wider, it needs fewer lines.
    const int haute = liste->visualItemRect(longue).height();
    fenetre.resize(fenetre.width() + 600, fenetre.height());
    QTRY_VERIFY(liste->visualItemRect(longue).height() < haute);
  }
};

ESSAI_MAIN(TestFenetreVerification)
#include "tst_fenetreverification_ui.moc"
