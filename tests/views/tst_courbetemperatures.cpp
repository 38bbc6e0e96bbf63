/*
 * Checks the data behind the temperature curve and its scrolling, without a chart. A record with
 * gaps becomes one list of points per half-day, each placed by its day of the year counted from 0,
 * and Troncons cuts such a list into runs of consecutive days. NavigationCourbe is tested apart:
 * it holds the first day shown, the month index and a flag for the first positioning. Its expected
 * figures fit a window of 31 days, so the last start is the end of the data minus 31.
 */
#include <QtTest>

#include "tests/Essais.h"
#include "views/CourbeTemperatures.h"

namespace {

// Two series with gaps: 1 January both, 2 January afternoon only, 3 March both,
// an unreadable morning and a -100 afternoon on 5 March.
TReleve ReleveATrous() {
  TReleve r;
  r.Annee = 2026;
  r.Lieu = QStringLiteral("Rennes");
  r.Jour(1, 1).TprMat = QStringLiteral("-3,5");
  r.Jour(1, 1).TprApm = QStringLiteral("4");
  r.Jour(1, 2).TprApm = QStringLiteral("6,2");
  r.Jour(3, 3).TprMat = QStringLiteral("1");
  r.Jour(3, 3).TprApm = QStringLiteral("12,5");
  r.Jour(3, 5).TprMat = QStringLiteral("gel");
  r.Jour(3, 5).TprApm = QStringLiteral("-100");
  r.Jour(2, 30).TprMat = QStringLiteral("9");  // no such day: never drawn
  return r;
}

}  // namespace

class TestCourbeTemperatures : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() { QLocale::setDefault(QLocale(QLocale::French, QLocale::France)); }

  void seriesATrous() {
    const TReleve r = ReleveATrous();
    const auto matin = SerieTemperatures(r, JoursParMois(r.Annee), Moment::Mat);
    const auto apresMidi = SerieTemperatures(r, JoursParMois(r.Annee), Moment::Apm);
    // Each point stands at its own date: 3 March is day 61 of 2026 in both series.
    const std::vector<PointCourbe> attenduMatin = {{-3.5, QStringLiteral("1 janvier"), 0},
                                                   {1, QStringLiteral("3 mars"), 61}};
    // 6.2f and not 6.2: the expected value is the float nearest to 6,2, which differs from the
    // double 6.2, while 4 and 12.5 are exact in both types.
    const std::vector<PointCourbe> attenduApresMidi = {{4, QStringLiteral("1 janvier"), 0},
                                                       {6.2f, QStringLiteral("2 janvier"), 1},
                                                       {12.5, QStringLiteral("3 mars"), 61}};
    QCOMPARE(matin, attenduMatin);
    QCOMPARE(apresMidi, attenduApresMidi);
    // One past the last drawn day: 61 + 1 = 62. The unreadable text and the -100 of 5 March, day
    // 63, would make it 64 if they counted.
    QCOMPARE(FinDonnees(matin, apresMidi), 62);
  }

  // A missing day cuts its curve: no line joins the days on either side of it.
  void troncons_data() {
    QTest::addColumn<QList<int>>("positions");
    QTest::addColumn<QList<int>>("longueurs");
    QTest::newRow("aucun point") << QList<int>{} << QList<int>{};
    QTest::newRow("un seul") << QList<int>{5} << QList<int>{1};
    QTest::newRow("suite") << QList<int>{0, 1, 2} << QList<int>{3};
    QTest::newRow("un trou") << QList<int>{0, 1, 3, 4} << QList<int>{2, 2};
    QTest::newRow("jour isolé") << QList<int>{0, 2, 4, 5} << QList<int>{1, 1, 2};
  }
  void troncons() {
    QFETCH(QList<int>, positions);
    QFETCH(QList<int>, longueurs);
    std::vector<PointCourbe> points;
    for (int p : positions) points.push_back({double(p), QString(), p});
    QList<int> obtenues;
    // Runs on across the pieces, so that order and content are checked against the whole input;
    // comparing the lengths afterwards catches a missing tail.
    int suivant = 0;
    for (const auto& t : Troncons(points)) {
      obtenues << int(t.size());
      for (const PointCourbe& p : t) QCOMPARE(p.position, positions.at(suivant++));
    }
    QCOMPARE(obtenues, longueurs);
  }

  // The axis labels every day of the year, whether it holds a value or not.
  void etiquettesDesJours_data() {
    QTest::addColumn<int>("annee");
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("etiquette");
    QTest::newRow("premier") << 2026 << 0 << "1 janvier";
    // January and a common February take positions 0 to 58, so 59 is 1 March in 2026 but 29
    // February in 2024.
    QTest::newRow("1er mars") << 2026 << 59 << "1 mars";
    QTest::newRow("29 février bissextile") << 2024 << 59 << "29 février";
    QTest::newRow("dernier") << 2026 << 364 << "31 décembre";
    QTest::newRow("dernier bissextile") << 2024 << 365 << "31 décembre";
    QTest::newRow("après l'année") << 2026 << 365 << "";
    QTest::newRow("avant l'année") << 2026 << -1 << "";
  }
  void etiquettesDesJours() {
    QFETCH(int, annee);
    QFETCH(int, position);
    QFETCH(QString, etiquette);
    QCOMPARE(EtiquetteJour(position, JoursParMois(annee)), etiquette);
    QCOMPARE(JoursAnnee(JoursParMois(annee)), QDate::isLeapYear(annee) ? 366 : 365);
  }

  void aucuneTemperature() {
    TReleve r;
    r.Annee = 2026;
    QVERIFY(SerieTemperatures(r, JoursParMois(2026), Moment::Mat).empty());
    QVERIFY(SerieTemperatures(r, JoursParMois(2026), Moment::Apm).empty());
  }

  void titre() {
    TReleve r;
    r.Lieu = QStringLiteral("Saint-Malo");
    r.Annee = 2004;
    QCOMPARE(TitreCourbe(r), QStringLiteral("Variation des températures à Saint-Malo en 2004"));
  }

  // Scroll steps and the index after each click, from a navigation at index 0.
  void clics_data() {
    QTest::addColumn<int>("indexAvant");
    QTest::addColumn<int>("bouton");
    QTest::addColumn<int>("points");  // the move of the window
    QTest::addColumn<int>("indexApres");
    const auto b = [](SourceDefilement s) { return int(s); };
    QTest::newRow("<< 30 jours depuis 1") << 1 << b(SourceDefilement::MoisPrec) << -30 << 0;
    // The window still moves back 30 days although the month index is already at its floor of 0.
    QTest::newRow("<< 30 jours depuis 0") << 0 << b(SourceDefilement::MoisPrec) << -30 << 0;
    QTest::newRow(">> 30 jours") << 3 << b(SourceDefilement::MoisSuivant) << 30 << 4;
    QTest::newRow("< 1 jour") << 5 << b(SourceDefilement::JourPrec) << -1 << 5;
    QTest::newRow("> 1 jour") << 5 << b(SourceDefilement::JourSuivant) << 1 << 5;
    // The named ends land on the first window and on the last one holding data.
    QTest::newRow("<<< Janvier depuis 4") << 4 << b(SourceDefilement::PremJour) << -200 << 0;
    // The last window starts at 365 - 31 = 334, which is 134 from a start at 200; the index goes
    // straight to 11.
    QTest::newRow(">>> Décembre depuis 0") << 0 << b(SourceDefilement::DernJour) << 134 << 11;
    QTest::newRow(">>> Décembre depuis 11") << 11 << b(SourceDefilement::DernJour) << 134 << 11;
  }
  void clics() {
    QFETCH(int, indexAvant);
    QFETCH(int, bouton);
    QFETCH(int, points);
    QFETCH(int, indexApres);
    NavigationCourbe n;
    n.IndexMoisCourbe = indexAvant;
    // Starting at 200 leaves room both ways: 30 days back or forward meet no end, and January is
    // exactly 200 back.
    n.Debut = 200;
    const auto source = SourceDefilement(bouton);
    n.Defile(source, n.Clic(source), 365);
    QCOMPARE(n.Debut - 200, double(points));
    QCOMPARE(n.IndexMoisCourbe, indexApres);
  }

  void boutonsActifs_data() {
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("enArriere");
    QTest::addColumn<bool>("enAvant");
    QTest::newRow("janvier") << 0 << false << true;
    QTest::newRow("mai") << 4 << true << true;
    QTest::newRow("décembre") << 11 << true << false;
  }
  void boutonsActifs() {
    QFETCH(int, index);
    QFETCH(bool, enArriere);
    QFETCH(bool, enAvant);
    NavigationCourbe n;
    n.IndexMoisCourbe = index;
    QCOMPARE(n.BoutonActif(SourceDefilement::PremJour), enArriere);
    QCOMPARE(n.BoutonActif(SourceDefilement::MoisPrec), enArriere);
    QCOMPARE(n.BoutonActif(SourceDefilement::MoisSuivant), enAvant);
    QCOMPARE(n.BoutonActif(SourceDefilement::DernJour), enAvant);
    QVERIFY(n.BoutonActif(SourceDefilement::JourPrec));
    QVERIFY(n.BoutonActif(SourceDefilement::JourSuivant));
  }

  // The first drawing takes the chart to the month, never past the last window
  // that holds data; later ones leave it alone.
  void positionnementUneFois() {
    NavigationCourbe n;
    QVERIFY(n.PositionneSurMois(4, 365));
    QCOMPARE(n.IndexMoisCourbe, 4);
    // Without a first day given, each month counts as 30 days: 4 × 30 = 120.
    QCOMPARE(n.Debut, 120.0);
    // Put back to 0 so that a second call with any effect would show: month 7 would change the
    // index and move the start to 210.
    n.IndexMoisCourbe = 0;
    QVERIFY(!n.PositionneSurMois(7, 365));
    QCOMPARE(n.IndexMoisCourbe, 0);
    QCOMPARE(n.Debut, 120.0);

    NavigationCourbe janvier;
    // False reports that the window did not move, not that the call was ignored: the flag is set
    // all the same.
    QVERIFY(!janvier.PositionneSurMois(0, 365));
    QVERIFY(janvier.CourbePositionnee);

    NavigationCourbe peu;
    // 120 lies past the last window of 50 days of data, so the start falls back to 50 - 31 = 19.
    peu.PositionneSurMois(4, 50);
    QCOMPARE(peu.Debut, 19.0);
    // The month's own first day, when given: 1 December of 2026 is day 334.
    NavigationCourbe decembre;
    decembre.PositionneSurMois(11, 365, 334);
    QCOMPARE(decembre.Debut, 334.0);
    NavigationCourbe fevrier;
    // The given day wins over the count of 30 per month: 31 here, not 30.
    fevrier.PositionneSurMois(1, 365, 31);
    QCOMPARE(fevrier.Debut, 31.0);
    NavigationCourbe un;
    // 1 - 31 is negative, so the start is held at 0.
    un.PositionneSurMois(4, 1);
    QCOMPARE(un.Debut, 0.0);
    un.Reinitialise();
    QVERIFY(!un.CourbePositionnee);
    QCOMPARE(un.IndexMoisCourbe, 0);
  }

  void zoneImpression() {
    // QRectF takes a width and a height, not a second corner. Opposite margins are equal: 1000 - 2
    // × 150 = 700 and 500 - 2 × 120 = 260.
    QCOMPARE(ZoneImpression(QRectF(0, 0, 1000, 500)), QRectF(150, 120, 700, 260));
  }
};

ESSAI_APPLESS_MAIN(TestCourbeTemperatures)
#include "tst_courbetemperatures.moc"
