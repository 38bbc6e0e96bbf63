// The mapping of a CSV header remembered in Meteo.ini.
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "csv/CorrespondanceCsv.h"
#include "csv/ImportCsv.h"
#include "ini/Reglages.h"
#include "tests/Essais.h"

using Colonnes = std::vector<std::pair<QString, QString>>;

class TestCorrespondanceCsv : public QObject {
  Q_OBJECT
  QTemporaryDir m_dossier;

 private slots:
  void cle_data() {
    QTest::addColumn<QStringList>("entete");
    QTest::addColumn<QString>("cle");  // "#" : a digest
    QTest::newRow("lisible") << QStringList{"Jour", "Mini du matin", "Notes"} << "jour;minidumatin;notes";
    QTest::newRow("accents et casse") << QStringList{"JOUR", "Température"} << "jour;temperature";
    QTest::newRow("cyrillique") << QStringList{"Дата", "Мин"} << "#";
    QTest::newRow("signe égal") << QStringList{"a=b", "c"} << "#";
    QTest::newRow("crochet") << QStringList{"[a]", "c"} << "#";
    QTest::newRow("saut de ligne") << QStringList{"a\nb", "c"} << "ab;c";  // blanks left out
    QTest::newRow("contrôle") << QStringList{"a\x01b", "c"} << "#";
    QTest::newRow("très long") << QStringList(60, QStringLiteral("colonne")) << "#";
  }
  void cle() {
    QFETCH(QStringList, entete);
    QFETCH(QString, cle);
    const QString lue = CleEnteteCsv(entete);
    if (cle == QLatin1String("#")) {
      QVERIFY2(lue.startsWith(QLatin1String("SHA-256 ")) && lue.size() == 8 + 64, qPrintable(lue));
      QCOMPARE(CleEnteteCsv(entete), lue);  // the same header, the same key
    } else {
      QCOMPARE(lue, cle);
    }
  }

  // What is remembered comes back for the same header, however written, and only
  // for it; every header, even one Meteo.ini cannot hold, in one key.
  void retenue_data() {
    QTest::addColumn<QStringList>("entete");
    QTest::addColumn<QStringList>("autre");
    QTest::newRow("latin") << QStringList{"Jour", "Mini du matin", "Notes"}
                           << QStringList{"JOUR", "mini_du_matin", "notes"};
    QTest::newRow("cyrillique") << QStringList{"Jour", "Мин", "Notes"} << QStringList{"jour", "мин", "NOTES"};
  }
  void retenue() {
    QFETCH(QStringList, entete);
    QFETCH(QStringList, autre);
    const Reglages reglages(m_dossier.filePath(QStringLiteral("Meteo-%1.ini").arg(QTest::currentDataTag())));
    QVERIFY(CorrespondanceRetenue(reglages, entete).empty());
    const Colonnes colonnes{{entete[1], QStringLiteral("Température mini")},
                            {entete[2], QStringLiteral("-")}};
    QVERIFY(RetientCorrespondance(reglages, entete, colonnes));
    QCOMPARE(CorrespondanceRetenue(reglages, entete), colonnes);
    const Colonnes attendues{{autre[1], QStringLiteral("Température mini")}, {autre[2], QStringLiteral("-")}};
    QCOMPARE(CorrespondanceRetenue(reglages, autre), attendues);
    QVERIFY(CorrespondanceRetenue(reglages, entete.mid(0, 2)).empty());
    QCOMPARE(reglages.Lit(kSectionColonnesCsv, CleEnteteCsv(entete), QString()),
             QStringLiteral("1=Température mini;2=-"));
  }

  void entete() {
    QFile f(m_dossier.filePath(QStringLiteral("x.csv")));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("\r\n\"date\", Mini du matin ,Notes\r\n2003-01-01,1,\r\n");
    f.close();
    const EnteteCsv e = LitEnteteCsv(f.fileName());
    QVERIFY2(e.refus.isEmpty(), qPrintable(e.refus));
    QCOMPARE(e.separateur, ',');
    QCOMPARE(e.noms, (QStringList{"date", "Mini du matin", "Notes"}));
    QCOMPARE(ColonnesNonReconnues(e.noms), (QStringList{"Mini du matin", "Notes"}));
    QVERIFY(!LitEnteteCsv(m_dossier.filePath(QStringLiteral("absent.csv"))).refus.isEmpty());
  }
};

ESSAI_GUILESS_MAIN(TestCorrespondanceCsv)
#include "tst_correspondancecsv.moc"
