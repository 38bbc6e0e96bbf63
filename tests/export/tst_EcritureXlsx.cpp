// The written workbook, read back by an independent reader: a leap February.
#include <QJsonArray>
#include <QLocale>
#include <QTemporaryDir>
#include <QTest>

#include "export/ClasseurMeteo.h"
#include "export/EcritureXlsx.h"
#include "records/FichierMet.h"
#include "tests/Essais.h"
#include "tests/export/LectureClasseur.h"
#include "tests/ini/DisqueReduit.h"

using namespace LectureClasseur;

// Writes one workbook for February 2024 in initTestCase and reads it back once; the tests on
// names, page setup and cells then only look into the JSON kept in m_feuille and m_cellules. The
// readings are chosen so that four filled days and one empty one cover the colour bands, missing
// values, formula-like text and the last row of a leap month. The remaining tests call
// EcritClasseur again with targets or a temporary folder that cannot be written, and compare the
// message it returns.
class TestEcritureXlsx : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void nomEtLargeurs();
  void miseEnPage();
  void cellules_data();
  void cellules();
  void aucuneFormule();
  void cibleImpossible_data();
  void cibleImpossible();
  void brouillonEnLectureSeule();

 private:
  QTemporaryDir m_dossier;
  // Filled once in initTestCase and only read afterwards. The failing writes use its January,
  // which has no readings.
  TReleve m_releve;
  QJsonObject m_feuille;  // February 2024 as read back
  // Cells keyed by address, such as "D2", taken out of m_feuille once for the row-driven test.
  QJsonObject m_cellules;
};

// When a check fails in here, Qt Test runs none of the other tests, so they can count on the JSON
// being loaded.
void TestEcritureXlsx::initTestCase() {
  QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
  m_releve.Lieu = QStringLiteral("Rennes");
  m_releve.Annee = 2024;
  // A reference into m_releve: what is assigned through it is what gets exported.
  TJour& j1 = m_releve.Jour(2, 1);
  // The first twelve values follow columns B to M, the last is the comment. The plain integers are
  // positions in lists of names: 0 and 7 come back as "Soleil" and "Pluie" in B2 and C2, and 0, 2,
  // 7 and 5 as "N", "Modéré", "NO" and "Tempête" in F2 to I2.
  j1 = TJour{0, 7, "-2,5", "12,5", 0, 2, 7, 5, "1013,2", "998", "0", "12.5", "Beau"};
  // Day 2 is skipped on purpose: row 3 then shows what a day without readings looks like.
  TJour& j3 = m_releve.Jour(2, 3);
  j3.TprMat = QStringLiteral("0");
  j3.TprApm = QStringLiteral("30");
  TJour& j4 = m_releve.Jour(2, 4);
  j4.TprMat = QStringLiteral("20");
  j4.TprApm = QStringLiteral("9,9");
  j4.PressMat = QStringLiteral("=1+1");  // typed by hand: must stay a text
  j4.Commentaire = QStringLiteral("=1+1");
  // The last day of a leap February, on row 30, where the sheet's bottom edge is checked.
  TJour& j29 = m_releve.Jour(2, 29);
  j29.TprMat = QStringLiteral("10");
  j29.TprApm = QStringLiteral("35");

  const QString chemin = m_dossier.filePath(QStringLiteral("fevrier.xlsx"));
  QString erreur;
  QVERIFY2(EcritClasseur(chemin, {ModeleMois(m_releve, 2, QStringLiteral("Février"))}, &erreur),
           qPrintable(erreur));
  const QJsonArray feuilles = Decrit(chemin)[QStringLiteral("feuilles")].toArray();
  // One model was passed, so one sheet must come back. An empty answer from Decrit, when Python or
  // openpyxl is missing, also ends here.
  QVERIFY2(feuilles.size() == 1, "openpyxl (python3-openpyxl) n'a pas lu le classeur");
  m_feuille = feuilles.first().toObject();
  m_cellules = m_feuille[QStringLiteral("cellules")].toObject();
}

void TestEcritureXlsx::nomEtLargeurs() {
  QCOMPARE(m_feuille[QStringLiteral("nom")].toString(), QStringLiteral("Février 2024"));
  const QJsonObject largeurs = m_feuille[QStringLiteral("largeurs")].toObject();
  const QList<std::pair<QString, double>> attendues = {
      {"A", 5},  {"B", 12}, {"C", 12}, {"D", 6},  {"E", 6},  {"F", 10}, {"G", 7},
      {"H", 10}, {"I", 7},  {"J", 11}, {"K", 11}, {"L", 10}, {"M", 14}};
  // The file stores the padded width, so a displayed width of 5 is stored as about 5.714.
  // LargeurAffichee takes the padding off, and the tolerance absorbs the rounding of the stored
  // figure.
  for (const auto& [colonne, largeur] : attendues)
    QVERIFY2(qAbs(LargeurAffichee(largeurs[colonne].toDouble()) - largeur) < 0.01,
             qPrintable(colonne));
}

void TestEcritureXlsx::miseEnPage() {
  QCOMPARE(m_feuille[QStringLiteral("orientation")].toString(), QStringLiteral("landscape"));
  QVERIFY(m_feuille[QStringLiteral("centreH")].toBool());
  QVERIFY(m_feuille[QStringLiteral("centreV")].toBool());
  QVERIFY(m_feuille[QStringLiteral("ajuste")].toBool());
  // One page wide and one page high: the whole month is scaled onto a single sheet of paper.
  QCOMPARE(m_feuille[QStringLiteral("pagesLarge")].toInt(), 1);
  QCOMPARE(m_feuille[QStringLiteral("pagesHaut")].toInt(), 1);
  // 29 days plus the heading row.
  QCOMPARE(m_feuille[QStringLiteral("zone")].toString(), QStringLiteral("$A$1:$M$30"));
}

// One row per cell looked at: address, value, type, font colour, bold, then the bottom and right
// borders as TexteBordure spells them, with an empty text for no border.
void TestEcritureXlsx::cellules_data() {
  QTest::addColumn<QString>("cellule");
  // QJsonValue lets one column carry numbers, texts and the null of an empty cell.
  QTest::addColumn<QJsonValue>("valeur");
  QTest::addColumn<QString>("type");  // n number, s text
  QTest::addColumn<QString>("couleur");
  QTest::addColumn<bool>("gras");
  QTest::addColumn<QString>("bas");
  QTest::addColumn<QString>("droite");
  const QJsonValue vide(QJsonValue::Null);
  // The literals hold accents and the degree sign, so they are decoded as UTF-8 before being
  // compared.
  const auto t = [](const char* texte) { return QJsonValue(QString::fromUtf8(texte)); };
  // Heading row: black bold, medium black line under it.
  QTest::newRow("A1") << "A1" << t("Jour") << "s" << "000000" << true << "medium 000000"
                      << "medium auto";
  // Column A is closed on the right by a medium line, the columns after it by a thin one.
  QTest::newRow("B1") << "B1" << t("Temps : AM") << "s" << "000000" << true << "medium 000000"
                      << "thin auto";
  QTest::newRow("D1") << "D1" << t("T° mini") << "s" << "000000" << true << "medium 000000"
                      << "thin auto";
  QTest::newRow("L1") << "L1" << t("Préc.(mm)") << "s" << "000000" << true << "medium 000000"
                      << "thin auto";
  // M is the last column, so it has no right border, here or in the rows below.
  QTest::newRow("M1") << "M1" << t("Neige au sol (cm)") << "s" << "000000" << true
                      << "medium 000000" << "";
  // Day 1: names, numbers read with the comma, a dotted text kept as text.
  QTest::newRow("A2") << "A2" << QJsonValue(1) << "n" << "000000" << true << "dotted 808080"
                      << "medium auto";
  QTest::newRow("B2") << "B2" << t("Soleil") << "s" << "000080" << false << "dotted 808080"
                      << "thin 000000";
  QTest::newRow("C2") << "C2" << t("Pluie") << "s" << "000080" << false << "dotted 808080"
                      << "thin 000000";
  // Below zero, hence navy, the same colour as the cells that hold no temperature.
  QTest::newRow("D2 navy") << "D2" << QJsonValue(-2.5) << "n" << "000080" << false
                           << "dotted 808080" << "thin 000000";
  // 12.5 lies between 10 and 20, the green band.
  QTest::newRow("E2 green") << "E2" << QJsonValue(12.5) << "n" << "008000" << false
                            << "dotted 808080" << "thin 000000";
  QTest::newRow("F2") << "F2" << t("N") << "s" << "000080" << false << "dotted 808080"
                      << "thin 000000";
  QTest::newRow("G2") << "G2" << t("Modéré") << "s" << "000080" << false << "dotted 808080"
                      << "thin 000000";
  QTest::newRow("H2") << "H2" << t("NO") << "s" << "000080" << false << "dotted 808080"
                      << "thin 000000";
  QTest::newRow("I2") << "I2" << t("Tempête") << "s" << "000080" << false << "dotted 808080"
                      << "thin 000000";
  QTest::newRow("J2") << "J2" << QJsonValue(1013.2) << "n" << "000080" << false
                      << "dotted 808080" << "thin 000000";
  QTest::newRow("K2") << "K2" << QJsonValue(998) << "n" << "000080" << false << "dotted 808080"
                      << "thin 000000";
  // A reading of "0" is a number, not a missing value, which would be the text "-".
  QTest::newRow("L2") << "L2" << QJsonValue(0) << "n" << "000080" << false << "dotted 808080"
                      << "thin 000000";
  // Typed with a dot in "12.5", this text becomes a number just as the comma form does in E2.
  QTest::newRow("M2 point") << "M2" << QJsonValue(12.5) << "n" << "000080" << false << "dotted 808080"
                            << "";
  // Day 2 has no readings.
  QTest::newRow("B3 absent") << "B3" << t("Inconnu") << "s" << "000080" << false
                             << "dotted 808080" << "thin 000000";
  // A missing temperature stays the text "-" and takes the navy of the lowest band.
  QTest::newRow("D3 absent navy") << "D3" << t("-") << "s" << "000080" << false
                                  << "dotted 808080" << "thin 000000";
  QTest::newRow("E3 absent navy") << "E3" << t("-") << "s" << "000080" << false
                                  << "dotted 808080" << "thin 000000";
  QTest::newRow("F3 absent") << "F3" << t("-") << "s" << "000080" << false << "dotted 808080"
                             << "thin 000000";
  QTest::newRow("G3 absent") << "G3" << t("-") << "s" << "000080" << false << "dotted 808080"
                             << "thin 000000";
  QTest::newRow("M3 absent") << "M3" << t("-") << "s" << "000080" << false << "dotted 808080"
                             << "";
  // Colour bands at their lower bounds.
  QTest::newRow("D4 0 blue") << "D4" << QJsonValue(0) << "n" << "0000FF" << false
                             << "dotted 808080" << "thin 000000";
  QTest::newRow("E4 30 maroon") << "E4" << QJsonValue(30) << "n" << "800000" << false
                                << "dotted 808080" << "thin 000000";
  QTest::newRow("D5 20 red") << "D5" << QJsonValue(20) << "n" << "FF0000" << false
                             << "dotted 808080" << "thin 000000";
  // Just under 10, so still blue: the upper end of a band is checked as well as its start.
  QTest::newRow("E5 9,9 blue") << "E5" << QJsonValue(9.9) << "n" << "0000FF" << false
                               << "dotted 808080" << "thin 000000";
  // The type "s" matters as much as the value: the reader must see characters here, not a formula
  // to compute.
  QTest::newRow("J5 formula text") << "J5" << t("=1+1") << "s" << "000080" << false
                                   << "dotted 808080" << "thin 000000";
  // Day 28 still has its dotted line, day 29 (the last row) none.
  QTest::newRow("A29") << "A29" << QJsonValue(28) << "n" << "000000" << true << "dotted 808080"
                       << "medium auto";
  QTest::newRow("A30") << "A30" << QJsonValue(29) << "n" << "000000" << true << ""
                       << "medium auto";
  QTest::newRow("D30 10 green") << "D30" << QJsonValue(10) << "n" << "008000" << false << ""
                                << "thin 000000";
  QTest::newRow("E30 35 maroon") << "E30" << QJsonValue(35) << "n" << "800000" << false << ""
                                 << "thin 000000";
  QTest::newRow("L30") << "L30" << t("-") << "s" << "000080" << false << "" << "thin 000000";
  QTest::newRow("M30") << "M30" << t("-") << "s" << "000080" << false << "" << "";
  // Past the month: empty, B..M navy up to row 32, no borders.
  QTest::newRow("A31") << "A31" << vide << "n" << "000000" << true << "" << "";
  // An empty cell is expected with type "n", the one openpyxl gives a cell without a value. The
  // formatting is there even though no day is.
  QTest::newRow("B31") << "B31" << vide << "n" << "000080" << false << "" << "";
  QTest::newRow("M32") << "M32" << vide << "n" << "000080" << false << "" << "";
}

void TestEcritureXlsx::cellules() {
  QFETCH(QString, cellule);
  QFETCH(QJsonValue, valeur);
  QFETCH(QString, type);
  QFETCH(QString, couleur);
  QFETCH(bool, gras);
  QFETCH(QString, bas);
  QFETCH(QString, droite);
  const QJsonObject c = m_cellules[cellule].toObject();
  // Stops at once when the address is not in the description; otherwise the checks below would
  // compare against empty defaults.
  QVERIFY(!c.isEmpty());
  // JSON values compare by type as well as content, so the text "12.5" would not equal the number
  // 12.5.
  QCOMPARE(c[QStringLiteral("v")], valeur);
  QCOMPARE(c[QStringLiteral("t")].toString(), type);
  QCOMPARE(c[QStringLiteral("couleur")].toString(), couleur);
  QCOMPARE(c[QStringLiteral("gras")].toBool(), gras);
  // Size 8 and centring apply to every cell tested, so they are checked here and have no column in
  // the table.
  QCOMPARE(c[QStringLiteral("taille")].toDouble(), 8.0);
  QCOMPARE(c[QStringLiteral("align")].toString(), QStringLiteral("center"));
  QCOMPARE(TexteBordure(c[QStringLiteral("bas")]), bas);
  QCOMPARE(TexteBordure(c[QStringLiteral("droite")]), droite);
}

void TestEcritureXlsx::aucuneFormule() {
  // Goes through all the cells described, beyond those listed in the table; "f" is openpyxl's type
  // for a formula.
  for (auto it = m_cellules.begin(); it != m_cellules.end(); ++it)
    QVERIFY2(it.value()[QStringLiteral("t")].toString() != QLatin1String("f"),
             qPrintable(it.key()));
}

void TestEcritureXlsx::cibleImpossible_data() {
  QTest::addColumn<QString>("cible");
  QTest::addColumn<QString>("message");
  QTest::newRow("dossier absent") << "absent/classeur.xlsx" << MessageFichier::NomIncorrect;
  // Resolves to the temporary folder itself, which exists but cannot be opened as a file.
  QTest::newRow("un dossier") << "." << MessageFichier::AccesRefuse;
  QTest::newRow("nom vide") << "" << MessageFichier::NomIncorrect;
}

void TestEcritureXlsx::cibleImpossible() {
  QFETCH(QString, cible);
  QFETCH(QString, message);
  // An empty name has to reach the writer empty: joined to the folder it would become the folder's
  // path, which is the case of the row before.
  const QString chemin = cible.isEmpty() ? cible : m_dossier.filePath(cible);
  QString erreur;
  QVERIFY(!EcritClasseur(chemin, {ModeleMois(m_releve, 1, QStringLiteral("Janvier"))}, &erreur));
  QCOMPARE(erreur, message);
}

// A temporary folder on a read-only disk: the workbook cannot be drafted there,
// and the message says so and why, not that a disk is full.
void TestEcritureXlsx::brouillonEnLectureSeule() {
  DisqueReduit disque;
  // The small disk cannot be set up on every machine, so the test is skipped with the reason
  // instead of failing.
  if (!disque.Pret()) QSKIP(disque.Raison());
  QVERIFY(disque.LectureSeule());
  const QByteArray tmpdir = qgetenv("TMPDIR");
  // Kept apart from the value, since qgetenv gives an empty result both for a variable set to
  // nothing and for one not set.
  const bool avaitTmpdir = qEnvironmentVariableIsSet("TMPDIR");
  // QDir::tempPath() follows TMPDIR on Unix, so drafts now go to the read-only disk while the
  // target stays in a writable folder.
  qputenv("TMPDIR", QFile::encodeName(QFileInfo(disque.Chemin(QStringLiteral("x"))).absolutePath()));
  const QString chemin = m_dossier.filePath(QStringLiteral("lecture-seule.xlsx"));
  QString erreur;
  // The result is only stored for now: a failing QVERIFY would leave the function before TMPDIR is
  // put back.
  const bool ecrit = EcritClasseur(chemin, {ModeleMois(m_releve, 1, QStringLiteral("Janvier"))}, &erreur);
  // Must be read before TMPDIR is restored, as it names the folder the message is expected to
  // quote.
  const QString dossier = QDir::toNativeSeparators(QDir::tempPath());
  if (avaitTmpdir) qputenv("TMPDIR", tmpdir); else qunsetenv("TMPDIR");
  QVERIFY(!ecrit);
  QCOMPARE(erreur, QStringLiteral("Le classeur temporaire n'a pas pu être écrit dans le dossier « %1 » : %2")
                       .arg(dossier, MessageFichier::AccesRefuse));
  // The target's folder is writable, yet a failed draft must leave nothing there.
  QVERIFY(!QFile::exists(chemin));
}

ESSAI_GUILESS_MAIN(TestEcritureXlsx)
#include "tst_EcritureXlsx.moc"
