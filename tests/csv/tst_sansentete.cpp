// Daily logs without a header line, as station programs write them: columns
// chosen by their position, dates JJ/MM/AA, the order of day and month shown
// by the file or given.
#include <QTest>

#include "csv/DatesCsv.h"
#include "csv/ImportCsv.h"
#include "tests/Essais.h"

namespace {

// Builds an otherwise default record for one year. The year has to match the one the file's dates
// are read as, which is why siecle() builds one record per century it expects.
TReleve ReleveSansEntete(int annee) {
  TReleve r;
  r.Lieu = QStringLiteral("Essai");
  r.Annee = annee;
  return r;
}

// A station's log from 1 January 2014, one line a day, no header: date,
// minimum, maximum, rain.
QByteArray JournalSansEntete(int jours) {
  QByteArray t;
  // The values follow from the day of the month, so expected results can be worked out by hand: on
  // day 1, 1 % 7 - 2 gives "-1,5", 1 % 9 + 6 gives "7" and 1 % 3 gives "1". The minimum never
  // exceeds 4,5 and the maximum never drops below 6, so no line contradicts itself. The length
  // matters too: 12 days hold no number above 12 in the day or month, 40 days do.
  for (QDate d(2014, 1, 1); d < QDate(2014, 1, 1).addDays(jours); d = d.addDays(1))
    t += d.toString(QStringLiteral("dd/MM/yy")).toLatin1() + ";" +
         QByteArray::number(d.day() % 7 - 2) + ",5;" + QByteArray::number(d.day() % 9 + 6) + ";" +
         QByteArray::number(d.day() % 3) + "\r\n";
  return t;
}

// Maps columns by position: the keys are one-based numbers written as text, in the place where a
// file with a header would have its column names.
OptionsImport PositionsJournal() {
  OptionsImport options;
  options.colonnes = {
      {"1", "Date"}, {"2", "Température mini"}, {"3", "Température maxi"}, {"4", "Précipitations"}};
  return options;
}

}  // namespace

// Goes from the small rules up to whole imports: two-digit years, single dates, telling a data
// line from a header, then PrepareImport on complete files. Each slot ending in _data fills the
// table for the slot of the same name, which Qt Test runs once per row and which reads its columns
// with QFETCH, so names and types must agree between the two.
class TestSansEntete : public QObject {
  Q_OBJECT

 private slots:
  void anneeSurDeuxChiffres_data() {
    QTest::addColumn<int>("chiffres");
    // The century is given by the first two digits of the year, not by its ordinal: 19 with 05
    // gives 1905. Zero means that none is given.
    QTest::addColumn<int>("siecle");
    QTest::addColumn<int>("courante");
    QTest::addColumn<int>("annee");
    QTest::newRow("14 en 2026") << 14 << 0 << 2026 << 2014;
    QTest::newRow("cette année") << 26 << 0 << 2026 << 2026;
    // Without a century the result may reach the current year but not pass it: 26 stays 2026,
    // while 27 would be 2027 and falls back a hundred years to 1927.
    QTest::newRow("l'an prochain : le siècle passé") << 27 << 0 << 2026 << 1927;
    QTest::newRow("99") << 99 << 0 << 2026 << 1999;
    QTest::newRow("00 en 2000") << 0 << 0 << 2000 << 2000;
    QTest::newRow("siècle 19") << 5 << 19 << 2026 << 1905;
    // A given century lifts that limit: 2099 is accepted although it lies after 2026.
    QTest::newRow("siècle 20") << 99 << 20 << 2026 << 2099;
  }
  void anneeSurDeuxChiffres() {
    QFETCH(int, chiffres);
    QFETCH(int, siecle);
    QFETCH(int, courante);
    QFETCH(int, annee);
    QCOMPARE(AnneeSurDeuxChiffres(chiffres, siecle, courante), annee);
  }

  void dates_data() {
    QTest::addColumn<QString>("texte");
    QTest::addColumn<int>("ordre");
    QTest::addColumn<QDate>("date");
    // The orders travel through the table as int and are cast back to OrdreDate in dates(). A null
    // QDate in the last column means that the text must give no date.
    const int inconnu = int(OrdreDate::Inconnu), jm = int(OrdreDate::JourMois),
              mj = int(OrdreDate::MoisJour);
    QTest::newRow("JJ/MM/AA") << "02/01/14" << jm << QDate(2014, 1, 2);
    QTest::newRow("MM/JJ/AA") << "02/01/14" << mj << QDate(2014, 2, 1);
    // Both numbers could be a month and they differ, so an unknown order gives nothing rather than
    // a guess. The next three rows show what settles it: a number above 12 in either place, or two
    // equal numbers.
    QTest::newRow("JJ/MM/AA sans ordre") << "02/01/14" << inconnu << QDate();
    QTest::newRow("jour au-delà de 12") << "25/01/14" << inconnu << QDate(2014, 1, 25);
    QTest::newRow("mois en premier, prouvé") << "01/25/14" << inconnu << QDate(2014, 1, 25);
    QTest::newRow("mêmes nombres") << "03/03/14" << inconnu << QDate(2014, 3, 3);
    // With a four-digit year the same ambiguous numbers are read day first when no order is given;
    // only the two-digit form demands proof.
    QTest::newRow("JJ/MM/AAAA du programme") << "02/01/2014" << inconnu << QDate(2014, 1, 2);
    QTest::newRow("MM/JJ/AAAA") << "02/01/2014" << mj << QDate(2014, 2, 1);
    // A given order is not overruled by the numbers: day first makes 25 the month, so the date is
    // refused instead of being turned round.
    QTest::newRow("JJ/MM contre l'ordre") << "12/25/2014" << jm << QDate();
    QTest::newRow("AAAAMMJJ") << "20140102" << inconnu << QDate(2014, 1, 2);
    QTest::newRow("AAAAMMJJHH") << "2014010207" << inconnu << QDate(2014, 1, 2);
    QTest::newRow("avec l'heure") << "2014-01-02 07:00" << inconnu << QDate(2014, 1, 2);
    QTest::newRow("30 février") << "30/02/14" << jm << QDate();
    QTest::newRow("un nom") << "Date" << inconnu << QDate();
  }
  void dates() {
    QFETCH(QString, texte);
    QFETCH(int, ordre);
    QFETCH(QDate, date);
    ReglesDates regles;
    regles.ordre = OrdreDate(ordre);
    // Fixed rather than taken from the clock, so that 14 means 2014 whenever the test runs.
    regles.anneeCourante = 2026;
    // A missing result and a null date are folded into one here, so the table needs a single way
    // to say "no date".
    QCOMPARE(LitDateCsv(texte, regles).value_or(QDate()), date);
  }

  void ligneDeDonnees_data() {
    QTest::addColumn<QStringList>("champs");
    QTest::addColumn<bool>("donnees");
    QTest::newRow("en-tête") << QStringList{"Date", "Tmin", "Tmax"} << false;
    QTest::newRow("en-tête national") << QStringList{"NUM_POSTE", "AAAAMMJJ", "RR"} << false;
    QTest::newRow("journal") << QStringList{"02/01/14", "2,5", "8"} << true;
    // This date cannot be resolved without an order, yet its shape is enough to mark the line as
    // data. The last row shows the other side: numbers without any date do not.
    QTest::newRow("ordre inconnu, mais une date") << QStringList{"02/01/14", "x"} << true;
    QTest::newRow("date ISO") << QStringList{"2014-01-02", "3"} << true;
    QTest::newRow("nombres seuls") << QStringList{"12", "3,5"} << false;
  }
  void ligneDeDonnees() {
    QFETCH(QStringList, champs);
    QFETCH(bool, donnees);
    QCOMPARE(LigneDeDonnees(champs), donnees);
  }

  // Without a mapping, such a file is refused, saying why; the first line is
  // never taken for names.
  void refuseSansCorrespondance() {
    // Forty days pass the 12th, so the order of day and month can be told from the file and the
    // missing positions are the only reason left to refuse.
    const QByteArray journal = JournalSansEntete(40);
    const PlanImport plan = PrepareImport(ReleveSansEntete(2014), journal);
    QCOMPARE(plan.refusFichier,
             QStringLiteral("Ce fichier n'a pas de ligne d'en-tête : sa première ligne, "
                            "« 01/01/14;-1,5;7;1 », est déjà une ligne de relevés, et ses colonnes "
                            "ne sont connues que par leur position (séparateur lu : « ; »)."));
    QCOMPARE(plan.conseil, ConseilImport::Positions);
    QVERIFY(plan.sansEntete);
    // Its values taken for names map nothing: positions only.
    OptionsImport parValeurs;
    // These keys are the text of the first line's own fields. They must not match as column names,
    // otherwise the first day would be lost as a header.
    parValeurs.colonnes = {{"01/01/14", "Date"}, {"-1,5", "Température mini"}};
    QCOMPARE(PrepareImport(ReleveSansEntete(2014), journal, parValeurs).conseil,
             ConseilImport::Positions);
    // The date alone is not enough.
    OptionsImport dateSeule;
    // Position 1 is valid here, but no column of readings is mapped, so the plan stays unreadable
    // and the advice is unchanged.
    dateSeule.colonnes = {{"1", "Date"}};
    const PlanImport sansReleves = PrepareImport(ReleveSansEntete(2014), journal, dateSeule);
    QVERIFY(!sansReleves.Lisible());
    QCOMPARE(sansReleves.conseil, ConseilImport::Positions);
  }

  // Mapped by position, every day comes in, the first line's included.
  void journalParPositions() {
    const PlanImport plan =
        PrepareImport(ReleveSansEntete(2014), JournalSansEntete(40), PositionsJournal());
    QVERIFY2(plan.Lisible(), qPrintable(plan.refusFichier));
    QVERIFY2(plan.refus.empty(), qPrintable(MessagesRefus(plan).join('\n')));
    QVERIFY(plan.sansEntete);
    QCOMPARE(plan.aRemplir.size(), size_t(40));
    const JourImporte& premier = plan.aRemplir.front();
    QCOMPARE(premier.mois, 1);
    QCOMPARE(premier.jour, 1);
    QCOMPARE(premier.ligne, 1);
    QCOMPARE(premier.nouveau.TprMat.texte(), QStringLiteral("-1,5"));
    QCOMPARE(premier.nouveau.TprApm.texte(), QStringLiteral("7"));
    QCOMPARE(premier.nouveau.Precipitations.texte(), QStringLiteral("1"));
    const JourImporte& dernier = plan.aRemplir.back();
    // 31 days of January plus 9 of February make the 40 lines.
    QCOMPARE(QDate(2014, dernier.mois, dernier.jour), QDate(2014, 2, 9));
  }

  // A number names a position only in a file without a header line.
  void positionSeulementSansEntete() {
    OptionsImport options;
    // The file has a header, so "2" matches none of its names. Taken as a position it would put
    // the 3 of Tmin into the maximum; instead Tmin is recognised by its name and the maximum stays
    // absent.
    options.colonnes = {{"2", "Température maxi"}};
    const PlanImport plan =
        PrepareImport(ReleveSansEntete(2014), "Date;Tmin;X\n2014-01-02;3;9\n", options);
    QVERIFY2(plan.Lisible(), qPrintable(plan.refusFichier));
    QVERIFY(!plan.sansEntete);
    QCOMPARE(plan.colonnesIgnorees, QStringList{"X"});
    QCOMPARE(plan.aRemplir.size(), size_t(1));
    QCOMPARE(plan.aRemplir[0].nouveau.TprMat.texte(), QStringLiteral("3"));
    QCOMPARE(plan.aRemplir[0].nouveau.TprApm.texte(), QStringLiteral("-"));
  }

  // Twelve days at most: nothing tells 02/01/14 from 1 February. Refused,
  // unless the order is given; a day above 12 anywhere in the file tells it.
  void ordreDesDates() {
    const QByteArray douze = JournalSansEntete(12);
    PlanImport plan = PrepareImport(ReleveSansEntete(2014), douze, PositionsJournal());
    // The message quotes the second line's date, not the first: 01/01/14 reads the same both ways
    // and would show no ambiguity.
    QCOMPARE(plan.refusFichier,
             QStringLiteral("Rien dans ce fichier ne dit si ses dates, comme « 02/01/14 », "
                            "s'écrivent jour/mois/année ou mois/jour/année : aucun de leurs deux "
                            "premiers nombres ne dépasse 12 (séparateur lu : « ; »)."));
    QCOMPARE(plan.conseil, ConseilImport::OrdreDates);

    OptionsImport options = PositionsJournal();
    options.ordreDate = OrdreDate::JourMois;
    plan = PrepareImport(ReleveSansEntete(2014), douze, options);
    QVERIFY2(plan.Lisible(), qPrintable(plan.refusFichier));
    QCOMPARE(plan.aRemplir.size(), size_t(12));
    QCOMPARE(QDate(2014, plan.aRemplir.back().mois, plan.aRemplir.back().jour), QDate(2014, 1, 12));

    options.ordreDate = OrdreDate::MoisJour;
    plan = PrepareImport(ReleveSansEntete(2014), douze, options);
    QVERIFY2(plan.Lisible(), qPrintable(plan.refusFichier));
    QCOMPARE(plan.aRemplir.size(), size_t(12));
    // The same bytes read month first: line n becomes the first of month n, so the second line
    // moves from 2 January to 1 February.
    QCOMPARE(QDate(2014, plan.aRemplir[1].mois, plan.aRemplir[1].jour), QDate(2014, 2, 1));

    // An American log shows its order by its 13th day, even far down the file.
    const QByteArray americain = "01/02/14;1;5;0\n01/03/14;2;6;0\n01/04/14;3;7;0\n01/13/14;4;8;0\n";
    plan = PrepareImport(ReleveSansEntete(2014), americain, PositionsJournal());
    QVERIFY2(plan.Lisible(), qPrintable(plan.refusFichier));
    QVERIFY2(plan.refus.empty(), qPrintable(MessagesRefus(plan).join('\n')));
    // The 13 on the last line settles the order for the whole file, including lines before it:
    // 01/02/14 becomes 2 January, not 1 February.
    QCOMPARE(QDate(2014, plan.aRemplir[0].mois, plan.aRemplir[0].jour), QDate(2014, 1, 2));
    QCOMPARE(QDate(2014, plan.aRemplir[3].mois, plan.aRemplir[3].jour), QDate(2014, 1, 13));
  }

  // Two-digit years: the latest year ending so, not after this one, unless
  // the century is given.
  void siecle() {
    // Day 13 already proves the order, which leaves the century as the only open question.
    const QByteArray journal = "13/01/30;1;5;0\n";
    // Computed from today's date so that the test holds over time: 1930 while the current year is
    // before 2030, 2030 from then on.
    const int attendue = AnneeSurDeuxChiffres(30, 0, QDate::currentDate().year());
    PlanImport plan = PrepareImport(ReleveSansEntete(attendue), journal, PositionsJournal());
    QVERIFY2(plan.Lisible(), qPrintable(plan.refusFichier));
    QCOMPARE(plan.aRemplir.size(), size_t(1));
    OptionsImport options = PositionsJournal();
    options.siecle = 20;
    // With the century given, 30 means 2030 even while that year is still to come.
    plan = PrepareImport(ReleveSansEntete(2030), journal, options);
    QVERIFY2(plan.Lisible(), qPrintable(plan.refusFichier));
    QCOMPARE(plan.aRemplir.size(), size_t(1));
    options.siecle = 19;
    plan = PrepareImport(ReleveSansEntete(1930), journal, options);
    QCOMPARE(plan.aRemplir.size(), size_t(1));
  }
};

ESSAI_GUILESS_MAIN(TestSansEntete)
#include "tst_sansentete.moc"
