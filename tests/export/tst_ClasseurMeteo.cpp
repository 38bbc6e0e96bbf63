// The workbook model: values, colour bands, the year's order, conversion errors.
#include <QLocale>
#include <QTest>

#include "export/ClasseurMeteo.h"
#include "records/Conversions.h"
#include "tests/Essais.h"

// Checks the in-memory workbook model without writing any file. The functions ending in _data feed
// rows to the test of the same name, which Qt Test runs once per row. Small conversions are
// checked first, from temperature to colour and from typed text to cell value. Then whole years go
// through ModeleAnnee, whose callback records the months in the order they are handled, both on
// success and when a temperature stops the run.
class TestClasseurMeteo : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { QLocale::setDefault(QLocale(QLocale::French, QLocale::France)); }
  void bandes_data();
  void bandes();
  void valeurs_data();
  void valeurs();
  void anneeDeDecembreAJanvier();
  void temperatureIllisible_data();
  void temperatureIllisible();
  void nomPropose_data();
  void nomPropose();
};

// Values sit on both sides of each limit, and a limit belongs to the warmer band: 9.9 is still
// Bleu, 10 is already Vert.
void TestClasseurMeteo::bandes_data() {
  QTest::addColumn<float>("temperature");
  QTest::addColumn<uint>("couleur");
  // The figure used here for a missing reading lies far below zero, so it lands in the lowest band
  // and needs no colour of its own.
  QTest::newRow("absent") << -100.0f << uint(CouleurExport::BleuMarine);
  QTest::newRow("-0,1") << -0.1f << uint(CouleurExport::BleuMarine);
  QTest::newRow("0") << 0.0f << uint(CouleurExport::Bleu);
  QTest::newRow("9,9") << 9.9f << uint(CouleurExport::Bleu);
  QTest::newRow("10") << 10.0f << uint(CouleurExport::Vert);
  QTest::newRow("19,9") << 19.9f << uint(CouleurExport::Vert);
  QTest::newRow("20") << 20.0f << uint(CouleurExport::Rouge);
  QTest::newRow("29,9") << 29.9f << uint(CouleurExport::Rouge);
  QTest::newRow("30") << 30.0f << uint(CouleurExport::Marron);
  QTest::newRow("45") << 45.0f << uint(CouleurExport::Marron);
}

void TestClasseurMeteo::bandes() {
  QFETCH(float, temperature);
  QFETCH(uint, couleur);
  QCOMPARE(CouleurTemperature(temperature), couleur);
}

void TestClasseurMeteo::valeurs_data() {
  QTest::addColumn<QString>("texte");
  QTest::addColumn<bool>("nombre");
  QTest::addColumn<double>("valeur");
  QTest::newRow("virgule") << "12,5" << true << 12.5;
  // QCOMPARE tolerates a relative gap of about 1e-12 between doubles, so a value that had passed
  // through a float, off by about 1e-8, would fail.
  QTest::newRow("pression") << "1013,2" << true << 1013.2;  // not 1013.2000122
  QTest::newRow("négatif") << "-2,6" << true << -2.6;
  QTest::newRow("entier") << "998" << true << 998.0;
  QTest::newRow("point") << "12.5" << true << 12.5;
  // With two separators the text is no number, and it must come back as typed rather than be cut
  // at one of them.
  QTest::newRow("deux séparateurs") << "1.012,5" << false << 0.0;
  QTest::newRow("absent") << "-" << false << 0.0;
  QTest::newRow("formule") << "=1+1" << false << 0.0;
  QTest::newRow("groupes") << "1 013" << false << 0.0;
  QTest::newRow("vide") << "" << false << 0.0;
}

void TestClasseurMeteo::valeurs() {
  QFETCH(QString, texte);
  QFETCH(bool, nombre);
  QFETCH(double, valeur);
  const ValeurCellule v = ValeurTexte(texte);
  if (nombre) {
    // The held type is checked first: QVERIFY leaves the function on failure, whereas std::get on
    // the wrong alternative would throw.
    QVERIFY(std::holds_alternative<double>(v));
    QCOMPARE(std::get<double>(v), valeur);
  } else {
    QVERIFY(std::holds_alternative<QString>(v));
    QCOMPARE(std::get<QString>(v), texte);
  }
}

void TestClasseurMeteo::anneeDeDecembreAJanvier() {
  TReleve releve;
  releve.Annee = 2023;
  QList<int> suivis;
  // The months are announced from 12 down to 1, yet the returned sheets run from January to
  // December, so the two orders are checked apart.
  const auto feuilles = ModeleAnnee(releve, [&](int mois) { suivis << mois; });
  QCOMPARE(suivis, (QList<int>{12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1}));
  QCOMPARE(feuilles.size(), std::size_t(12));
  QCOMPARE(feuilles.front().nom, QStringLiteral("Janvier 2023"));
  QCOMPARE(feuilles[1].nom, QStringLiteral("Février 2023"));
  // 28 days in February 2023 plus the heading row make 29 rows.
  QCOMPARE(feuilles[1].page.ZoneImpression(), QStringLiteral("$A$1:$M$29"));
  QCOMPARE(feuilles.back().nom, QStringLiteral("Décembre 2023"));
}

void TestClasseurMeteo::temperatureIllisible_data() {
  QTest::addColumn<int>("moment");
  QTest::addColumn<QString>("texte");
  QTest::newRow("mini") << 0 << "1.2,5";
  QTest::newRow("maxi") << 1 << "abc";
}

void TestClasseurMeteo::temperatureIllisible() {
  QFETCH(int, moment);
  QFETCH(QString, texte);
  TReleve releve;
  releve.Annee = 2024;
  // Temperature gives access to the field itself, so the assignment changes the day: moment 0
  // writes the Mat text, 1 the Apm text.
  Temperature(releve.Jour(3, 17), moment == 0 ? Moment::Mat : Moment::Apm) = texte;
  // Declared outside the try block so that the months announced before the exception can still be
  // read after it.
  QList<int> suivis;
  try {
    ModeleAnnee(releve, [&](int mois) { suivis << mois; });
    QFAIL("l'exportation aurait dû s'arrêter");
  } catch (const ErreurConversion& e) {
    QCOMPARE(e.Message(),
             QStringLiteral("'%1' n'est pas une valeur en virgule flottante correcte").arg(texte));
  }
  // The export stops on the month that holds the unreadable text.
  QCOMPARE(suivis.last(), 3);
}

void TestClasseurMeteo::nomPropose_data() {
  QTest::addColumn<QString>("lieu");
  QTest::addColumn<int>("mois");
  QTest::addColumn<QString>("nom");
  QTest::newRow("mois") << "Rennes" << 2 << "Rennes 2026 Février.xlsx";
  // Month 0 stands for the whole year, so no month name appears.
  QTest::newRow("année") << "Rennes" << 0 << "Rennes 2026.xlsx";
  // A slash would split the name into a folder and a file, hence the hyphen.
  QTest::newRow("barre oblique") << "Brest/Guipavas" << 8 << "Brest-Guipavas 2026 Août.xlsx";
  QTest::newRow("sans lieu") << "" << 0 << "Relevé 2026.xlsx";
}

void TestClasseurMeteo::nomPropose() {
  QFETCH(QString, lieu);
  QFETCH(int, mois);
  QFETCH(QString, nom);
  TReleve releve;
  releve.Lieu = lieu;
  releve.Annee = 2026;
  QCOMPARE(NomClasseurPropose(releve, mois), nom);
}

ESSAI_GUILESS_MAIN(TestClasseurMeteo)
#include "tst_ClasseurMeteo.moc"
