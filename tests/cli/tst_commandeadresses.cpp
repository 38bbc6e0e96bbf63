/*
 * Runs the built program once per data row and checks its exit status and JSON. The valid dates
 * must give status 0 and both addresses; the faulty command lines must give status 2.
 */
#include <QTest>

#include "tests/Essais.h"
#include "tests/cli/LanceCli.h"

// meteo-cli adresses prints the day's two picture addresses with the built-in hosts.
class TestCommandeAdresses : public QObject {
  Q_OBJECT

  static SortieCli Lance(const QStringList& arguments) { return LanceCli(arguments); }

 private slots:
  void adresses_data() {
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("noaa");
    QTest::addColumn<QString>("meteosat");
    // The date appears in nested forms: 31 December 2003 becomes 2003/0312/031231 in one address
    // and 031231 followed by 12 in the other. The 7 March row checks that month and day keep their
    // leading zero.
    QTest::newRow("31 décembre 2003")
        << "2003-12-31" << "www.meteo-spatiale.fr/quickNoaa/quickFrance/2003/0312/031231/"
        << "www.meteocat.com/previsio/resum/imatge/03123112.jpg";
    QTest::newRow("7 mars 2004")
        << "2004-03-07" << "www.meteo-spatiale.fr/quickNoaa/quickFrance/2004/0403/040307/"
        << "www.meteocat.com/previsio/resum/imatge/04030712.jpg";
  }
  void adresses() {
    QFETCH(QString, date);
    QFETCH(QString, noaa);
    QFETCH(QString, meteosat);
    const SortieCli s = Lance({"adresses", "--date", date});
    QCOMPARE(s.statut, 0);
    QCOMPARE(s.json.value("NOAA").toString(), noaa);
    QCOMPARE(s.json.value("Meteosat").toString(), meteosat);
    // An extra key in the output fails here too.
    QCOMPARE(s.json.size(), 2);
  }

  void usage_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("sans date") << QStringList{"adresses"};
    // Well formed, but no such day: it must be refused, not carried over to 1 March.
    QTest::newRow("date impossible") << QStringList{"adresses", "--date", "2004-02-30"};
    QTest::newRow("date française") << QStringList{"adresses", "--date", "07/03/2004"};
    QTest::newRow("argument de trop") << QStringList{"adresses", "--date", "2004-03-07", "x"};
  }
  void usage() {
    QFETCH(QStringList, arguments);
    QCOMPARE(Lance(arguments).statut, 2);
  }
};

ESSAI_GUILESS_MAIN(TestCommandeAdresses)
#include "tst_commandeadresses.moc"
