#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include "bilan/ClasseurBilan.h"

// The summary workbook: figures as numbers, extremes followed by their date,
// one worksheet per table.
class TestClasseurBilan : public QObject {
  Q_OBJECT

  // A part of the .xlsx file (a zip archive).
  static QString Partie(const QString& classeur, const QString& partie) {
    QProcess unzip;
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), classeur, partie});
    if (!unzip.waitForFinished(10000)) return {};
    return QString::fromUtf8(unzip.readAllStandardOutput());
  }

 private slots:
  void initTestCase() { QLocale::setDefault(QLocale(QLocale::French, QLocale::France)); }

  void nombresEtDates() {
    TReleve r;
    r.Annee = 2024;
    r.Lieu = QStringLiteral("Rennes");
    r.Jour(1, 12).TprMat = QStringLiteral("-3,3");
    r.Jour(1, 13).TprMat = QStringLiteral("=1+1");  // unreadable, never a formula
    const TableBilan table = TableMois(CalculeBilan(r));
    QTemporaryDir dossier;
    const QString chemin = dossier.filePath(QStringLiteral("bilan.xlsx"));
    QString erreur;
    QVERIFY2(EcritClasseurBilan(chemin, {table}, &erreur), qPrintable(erreur));

    const QString feuille = Partie(chemin, QStringLiteral("xl/worksheets/sheet1.xml"));
    const QString chaines = Partie(chemin, QStringLiteral("xl/sharedStrings.xml"));
    QVERIFY(!feuille.isEmpty());
    // Row 4 is January: Tn moy. in B, Tn mini in E with its date in F.
    QVERIFY2(feuille.contains(QRegularExpression(R"(<c r="B4"[^>]*><v>-3.3</v>)")),
             qPrintable(feuille.left(2000)));
    QVERIFY(feuille.contains(QRegularExpression(R"(<c r="E4"[^>]*><v>-3.3</v>)")));
    QVERIFY(feuille.contains(QRegularExpression(R"(<c r="F4"[^>]*t="s")")));
    QVERIFY(chaines.contains(QStringLiteral("2024-01-12")));
    // February has no reading: empty cells, not "-".
    QVERIFY(!feuille.contains(QRegularExpression(R"(<c r="B5")")));
    QVERIFY(!feuille.contains(QStringLiteral("<f>")));
    QVERIFY(Partie(chemin, QStringLiteral("xl/workbook.xml")).contains(QStringLiteral("name=\"Bilan 2024\"")));
  }

  void nomsDeFeuilleEtDeClasseur() {
    QCOMPARE(NomFeuille(QStringLiteral("Mars [2024]: a/b")), QStringLiteral("Mars -2024-- a-b"));
    QCOMPARE(NomFeuille(QString(40, QLatin1Char('x'))).size(), 31);
    QCOMPARE(NomClasseurBilan(QStringLiteral(" Rennes "), 2026, 2026),
             QStringLiteral("Rennes 2026 bilan.xlsx"));
    QCOMPARE(NomClasseurBilan(QStringLiteral("a/b"), 2019, 2026),
             QStringLiteral("a-b 2019-2026 bilan.xlsx"));
  }

  void cheminImpossibleRefuse() {
    QString erreur;
    QVERIFY(!EcritClasseurBilan(QStringLiteral("/dossier/absent/bilan.xlsx"), {}, &erreur));
    QVERIFY(!erreur.isEmpty());
  }
};

QTEST_GUILESS_MAIN(TestClasseurBilan)
#include "tst_classeurbilan.moc"
