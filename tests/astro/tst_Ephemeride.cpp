/*
 * Checks the French calendar functions: the date of Easter, the public holiday and the saint of a
 * given day, and the almanac page that gathers them. Dates and expected values are fixed literals,
 * so no result depends on the day the tests run. A function ending in _data fills a table, and Qt
 * Test then runs the function of the same name once per row.
 */
#include <QtTest>

#include "astro/Ephemeride.h"
#include "tests/Essais.h"

// The class is defined in a .cpp file, so its moc output has to be included below it; without that
// the Q_OBJECT members have no definition.
class TestEphemeride : public QObject {
  Q_OBJECT

 private slots:
  void paques_data() {
    QTest::addColumn<QDate>("paques");
    // The first and last rows are the two ends of the range Gregorian Easter can take, 22 March
    // and 25 April. Each row is named after its year, so a failure shows which one broke.
    for (const QDate& d :
         {QDate(1818, 3, 22), QDate(2000, 4, 23), QDate(2003, 4, 20), QDate(2008, 3, 23),
          QDate(2011, 4, 24), QDate(2019, 4, 21), QDate(2024, 3, 31), QDate(2025, 4, 20),
          QDate(2026, 4, 5), QDate(2038, 4, 25)})
      QTest::newRow(qPrintable(QString::number(d.year()))) << d;
  }
  void paques() {
    QFETCH(QDate, paques);
    QCOMPARE(DatePaques(paques.year()), paques);
  }

  void feriesMobiles_data() {
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("ferie");
    // The movable days lie 1, 39 and 50 days after Easter. In 2003, Easter on 20 April gives 21
    // April, 29 May and 9 June. The Pentecost rows hold the Monday, not the Sunday.
    QTest::newRow("lundi de Pâques 2003") << QDate(2003, 4, 21) << "Lundi de Pâques";
    QTest::newRow("Ascension 2003") << QDate(2003, 5, 29) << "Ascension";
    QTest::newRow("Pentecôte 2003") << QDate(2003, 6, 9) << "Lundi de Pentecôte";
    QTest::newRow("lundi de Pâques 2024") << QDate(2024, 4, 1) << "Lundi de Pâques";
    QTest::newRow("Ascension 2024") << QDate(2024, 5, 9) << "Ascension";
    QTest::newRow("Pentecôte 2024") << QDate(2024, 5, 20) << "Lundi de Pentecôte";
    QTest::newRow("lundi de Pâques 2026") << QDate(2026, 4, 6) << "Lundi de Pâques";
    QTest::newRow("Ascension 2026") << QDate(2026, 5, 14) << "Ascension";
    QTest::newRow("Pentecôte 2026") << QDate(2026, 5, 25) << "Lundi de Pentecôte";
    // Easter Sunday itself is a Sunday, not a holiday of its own.
    QTest::newRow("Pâques 2026") << QDate(2026, 4, 5) << "";
    QTest::newRow("jour ordinaire") << QDate(2026, 4, 7) << "";
    // 2008: Ascension falls on 1 May; the fixed holiday comes first.
    QTest::newRow("1er mai 2008") << QDate(2008, 5, 1) << "Fête du Travail";
  }
  void feriesMobiles() {
    QFETCH(QDate, date);
    QFETCH(QString, ferie);
    QCOMPARE(JourFerie(date), ferie);
  }

  void feriesDeLAnnee() {
    // 2005: Easter on 27 March. Every public holiday of the year, in order.
    QStringList trouves;
    // Walking through every day also catches a holiday reported on a wrong date, which checks on
    // chosen dates would miss.
    for (QDate d(2005, 1, 1); d.year() == 2005; d = d.addDays(1))
      if (const QString f = JourFerie(d); !f.isEmpty())
        trouves << d.toString(QStringLiteral("dd/MM ")) + f;
    QCOMPARE(trouves,
             QStringList({"01/01 Jour de l'An", "28/03 Lundi de Pâques", "01/05 Fête du Travail",
                          "05/05 Ascension", "08/05 Victoire 1945", "16/05 Lundi de Pentecôte",
                          "14/07 Fête nationale", "15/08 Assomption", "01/11 Toussaint",
                          "11/11 Armistice 1918", "25/12 Noël"}));
  }

  void saints_data() {
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("saint");
    QTest::newRow("2 janvier") << QDate(2003, 1, 2) << "St Basile";
    QTest::newRow("3 janvier") << QDate(2003, 1, 3) << "Ste Geneviève";
    QTest::newRow("14 février") << QDate(2003, 2, 14) << "St Valentin";
    // Day 60 is 29 February in 2004 but 1 March in 2003. With the two rows below, this checks that
    // the saint follows the month and day, not the day's number in the year.
    QTest::newRow("29 février") << QDate(2004, 2, 29) << "St Auguste";
    QTest::newRow("1er mars bissextile") << QDate(2004, 3, 1) << "St Aubin";
    QTest::newRow("1er mars") << QDate(2003, 3, 1) << "St Aubin";
    QTest::newRow("19 mars") << QDate(2003, 3, 19) << "St Joseph";
    QTest::newRow("8 juin") << QDate(2003, 6, 8) << "St Médard";
    QTest::newRow("11 novembre") << QDate(2003, 11, 11) << "St Martin";
    QTest::newRow("6 décembre") << QDate(2003, 12, 6) << "St Nicolas";
    QTest::newRow("31 décembre") << QDate(2003, 12, 31) << "St Sylvestre";
  }
  void saints() {
    QFETCH(QDate, date);
    QFETCH(QString, saint);
    QCOMPARE(SaintDuJour(date), saint);
  }

  void page() {
    const PageEphemeride p = Ephemeride(QDate(2003, 6, 21));
    QCOMPARE(p.annee, 2003);
    QCOMPARE(p.jourSemaine, QStringLiteral("Samedi"));
    QCOMPARE(p.jour, 21);
    QCOMPARE(p.mois, QStringLiteral("Juin"));
    // 151 days up to the end of May, plus 21, make 172; 365 - 172 leaves 193, so the day itself is
    // not among those remaining.
    QCOMPARE(p.jourAnnee, 172);
    QCOMPARE(p.joursRestants, 193);
    QCOMPARE(p.saint, QStringLiteral("St Rodolphe"));
    QVERIFY(p.ferie.isEmpty());
    QVERIFY(!p.dimanche);
    const PageEphemeride fin = Ephemeride(QDate(2004, 12, 31));
    QCOMPARE(fin.jourAnnee, 366);
    QCOMPARE(fin.joursRestants, 0);
    QVERIFY(Ephemeride(QDate(2003, 6, 22)).dimanche);
  }
};

ESSAI_GUILESS_MAIN(TestEphemeride)
#include "tst_Ephemeride.moc"
