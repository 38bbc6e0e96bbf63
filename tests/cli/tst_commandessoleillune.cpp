/*
 * Runs the soleil and lune commands through LanceCli and checks the JSON they print. Some values
 * are fixed texts for known dates; the other moon texts are compared with CalculeCycleLunaire,
 * called in the test itself. Command lines that cannot be read must end with status 2. The slots
 * share no state and can run in any order.
 */
#include <QTest>

#include "tests/Essais.h"
#include "tests/cli/LanceCli.h"

#include "astro/SoleilLune.h"

// meteo-cli soleil and lune print the texts of the calendar and of the moon-cycle window.
class TestCommandesSoleilLune : public QObject {
  Q_OBJECT

  static SortieCli Lance(const QStringList& arguments) { return LanceCli(arguments); }

 private slots:
  void soleil() {
    const SortieCli s = Lance({"soleil", "--date", "2003-06-21", "--lat", "48", "--lon", "-2"});
    QCOMPARE(s.statut, 0);
    QCOMPARE(s.json.value("lever").toString(), QStringLiteral("03:52 UTC"));
    QCOMPARE(s.json.value("coucher").toString(), QStringLiteral("19:55 UTC"));
    // The line break is \n\r, in that order, and is part of the expected text.
    QCOMPARE(s.json.value("texte").toString(),
             QStringLiteral("Soleil :\n\rLever 03:52 UTC\n\rCoucher 19:55 UTC"));
  }

  // At 80° north the sun stays below the horizon on 21 December, so both times are dashes instead
  // of an hour.
  void soleilPolaire() {
    const SortieCli s = Lance({"soleil", "--date", "2003-12-21", "--lat", "80", "--lon", "-2"});
    QCOMPARE(s.json.value("lever").toString(), QStringLiteral("---"));
    QCOMPARE(s.json.value("coucher").toString(), QStringLiteral("---"));
  }

  void lune() {
    const SortieCli s = Lance({"lune", "--date", "2003-05-16"});
    QCOMPARE(s.statut, 0);
    // The command must agree with the engine; the fixed texts around it would catch an error
    // common to both.
    const CycleLunaire cycle = CalculeCycleLunaire(QDate(2003, 5, 16));
    QCOMPARE(s.json.value("pourcentage").toString(), QStringLiteral("100%"));
    QCOMPARE(s.json.value("phase").toString(), QStringLiteral("Pleine lune"));
    QCOMPARE(s.json.value("age").toString(), cycle.age);
    QCOMPARE(s.json.value("nouvelle_lune").toString(), QStringLiteral("1 mai 2003 12:15 UTC"));
    QCOMPARE(s.json.value("premier_quartier").toString(), cycle.premierQuartier);
    QCOMPARE(s.json.value("pleine_lune").toString(), cycle.pleineLune);
    QCOMPARE(s.json.value("dernier_quartier").toString(), cycle.dernierQuartier);
    QCOMPARE(s.json.value("prochaine_nouvelle_lune").toString(),
             QStringLiteral("31 mai 2003 04:20 UTC"));
  }

  void usage_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("soleil sans date") << QStringList{"soleil", "--lat", "48", "--lon", "-2"};
    QTest::newRow("latitude illisible")
        << QStringList{"soleil", "--date", "2003-06-21", "--lat", "x", "--lon", "-2"};
    // 30 February is refused, not carried over into March.
    QTest::newRow("date impossible") << QStringList{"lune", "--date", "2003-02-30"};
  }
  void usage() {
    QFETCH(QStringList, arguments);
    QCOMPARE(Lance(arguments).statut, 2);
  }
};

ESSAI_GUILESS_MAIN(TestCommandesSoleilLune)
#include "tst_commandessoleillune.moc"
