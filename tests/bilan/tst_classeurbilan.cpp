#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include "bilan/ClasseurBilan.h"
#include "tests/Essais.h"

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
    for (int d = 1; d <= 31; ++d) r.Jour(1, d).TprMat = QStringLiteral("-3,3");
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
    QVERIFY(chaines.contains(QStringLiteral("2024-01-01")));
    // The missing days, the degree-days and the dry months have their columns.
    for (const char* titre : {"Jours manquants", "DJU chauffage", "DJU climatisation", "Mois sec",
                              "Tn 1, Tx 31, pluie 31, neige 31, pression 31"})
      QVERIFY2(chaines.contains(QString::fromUtf8(titre)), titre);
    // February has no reading: empty cells, not "-".
    QVERIFY(!feuille.contains(QRegularExpression(R"(<c r="B5")")));
    QVERIFY(!feuille.contains(QStringLiteral("<f>")));
    QVERIFY(Partie(chemin, QStringLiteral("xl/workbook.xml")).contains(QStringLiteral("name=\"Bilan 2024\"")));
  }

  // With other years: the departures' columns and the "Normale" row.
  void ecartsEtNormale() {
    TReleve r;
    r.Lieu = QStringLiteral("Rennes");
    std::vector<BilanAnnee> annees;
    for (int annee : {2023, 2024}) {
      r.Annee = annee;
      for (int m = 1; m <= 12; ++m)
        for (int d = 1; d <= 31; ++d) {
          r.Jour(m, d).TprMat = QString::number(annee - 2020);
          r.Jour(m, d).TprApm = QStringLiteral("12");
          r.Jour(m, d).Precipitations = QStringLiteral("1");
        }
      annees.push_back(CalculeBilan(r));
    }
    const ComparaisonAnnees c = CompareAnnees(annees);
    const TableBilan table = TableMois(c.Annees[1], &c.Normales);
    QCOMPARE(table.Lignes[13], QStringLiteral("Normale"));
    QTemporaryDir dossier;
    const QString chemin = dossier.filePath(QStringLiteral("bilan.xlsx"));
    QString erreur;
    QVERIFY2(EcritClasseurBilan(chemin, {table}, &erreur), qPrintable(erreur));
    const QString chaines = Partie(chemin, QStringLiteral("xl/sharedStrings.xml"));
    for (const char* texte : {"Normale", "Écart Tn (°C)", "Écart pluie (mm)"})
      QVERIFY2(chaines.contains(QString::fromUtf8(texte)), texte);
    // January of 2024: Tn 4 against a normal of 3,5, in row 4.
    const QString feuille = Partie(chemin, QStringLiteral("xl/worksheets/sheet1.xml"));
    QVERIFY(feuille.contains(QRegularExpression(R"(<c r="[A-Z]+4"[^>]*><v>0.5</v>)")));
    // The normal of the year: the twelve months' Tn.
    QVERIFY(feuille.contains(QRegularExpression(R"(<c r="B17"[^>]*><v>3.5</v>)")));
  }

  // The comparison's Normales sheet: the heating degree-days and, for each
  // normal, the number of years it rests on.
  void normalesDeLaComparaison() {
    TReleve r;
    r.Lieu = QStringLiteral("Rennes");
    std::vector<BilanAnnee> annees;
    for (int annee : {2022, 2023, 2024}) {
      r.Annee = annee;
      for (int m = 1; m <= 12; ++m)
        for (int d = 1; d <= 31; ++d) {
          r.Jour(m, d).TprMat = QStringLiteral("10");
          r.Jour(m, d).TprApm = QStringLiteral("20");
          r.Jour(m, d).Precipitations = QStringLiteral("1");
        }
      // January 2024 without rain: its normal rests on two years.
      if (annee == 2024)
        for (int d = 1; d <= 31; ++d) r.Jour(1, d).Precipitations = QStringLiteral("-");
      annees.push_back(CalculeBilan(r));
    }
    const ComparaisonAnnees c = CompareAnnees(annees);
    const TableBilan table = TableNormales(c, QLocale(), true);
    QTemporaryDir dossier;
    const QString chemin = dossier.filePath(QStringLiteral("comparaison.xlsx"));
    QString erreur;
    QVERIFY2(EcritClasseurBilan(chemin, {table}, &erreur), qPrintable(erreur));
    const QString chaines = Partie(chemin, QStringLiteral("xl/sharedStrings.xml"));
    for (const char* texte : {"DJU chauffage", "DJU chauffage : années", "Pluie (mm) : années"})
      QVERIFY2(chaines.contains(QString::fromUtf8(texte)), texte);
    // January in row 4: degree-days 31 × 3 in H, the weather seen from I to N,
    // then the years of each normal from O.
    const QString feuille = Partie(chemin, QStringLiteral("xl/worksheets/sheet1.xml"));
    QVERIFY2(feuille.contains(QRegularExpression(R"(<c r="H4"[^>]*><v>93</v>)")),
             qPrintable(feuille.left(3000)));
    QVERIFY(feuille.contains(QRegularExpression(R"(<c r="O4"[^>]*><v>3</v>)")));
    QVERIFY(feuille.contains(QRegularExpression(R"(<c r="R4"[^>]*><v>2</v>)")));
    QVERIFY(feuille.contains(QRegularExpression(R"(<c r="R5"[^>]*><v>3</v>)")));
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

ESSAI_GUILESS_MAIN(TestClasseurBilan)
#include "tst_classeurbilan.moc"
