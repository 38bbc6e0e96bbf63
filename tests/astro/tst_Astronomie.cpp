/*
 * Checks the sun and moon calculations and the French texts built from them. Most tests take their
 * rows from a table of known dates, places and instants, call the function under test, and compare
 * within a margin of seconds or minutes; others walk through a whole year and check rules that
 * hold at each step. Places count longitude positive towards the west, and reference instants are
 * in UTC.
 */
#include <QtTest>

#include "astro/Astronomie.h"
#include "astro/DeltaT.h"
#include "astro/SoleilLune.h"
#include "tests/Essais.h"

namespace {

// The text carries no offset, so it is first read as local time; setTimeSpec() then keeps the same
// clock digits and relabels them UTC, without converting. Without it the references would depend
// on the machine's time zone.
QDateTime Utc(const char* iso) {
  QDateTime instant = QDateTime::fromString(QString::fromLatin1(iso), Qt::ISODate);
  instant.setTimeSpec(Qt::UTC);
  return instant;
}

// "03:52 UTC" gives "03:52".
QString Heure(const QString& texte) { return texte.left(5); }

// Minutes since midnight: "03:52" gives 3 * 60 + 52 = 232. Position 2, the colon, is skipped.
int Minutes(const QString& hhmm) { return hhmm.left(2).toInt() * 60 + hhmm.mid(3, 2).toInt(); }

}  // namespace

// QtTest runs each private slot as a test, except that a slot named with the suffix _data fills
// the table for the slot of the same name, which then runs once per row and reads it with QFETCH.
// Column names and types must match on both sides.
class TestAstronomie : public QObject {
  Q_OBJECT

 private slots:
  void soleil_data() {
    QTest::addColumn<QDate>("date");
    QTest::addColumn<double>("latitude");
    QTest::addColumn<double>("longitude");
    QTest::addColumn<QString>("lever");
    QTest::addColumn<QString>("coucher");
    // 2 degrees east of Greenwich is counted -2.
    QTest::newRow("48N 2E, 21 juin") << QDate(2003, 6, 21) << 48.0 << -2.0 << "03:52"
                                     << "19:55";
    // Four degrees further west than the row above, at 4 minutes per degree, makes both events 16
    // minutes later: 03:52 becomes 04:08 and 19:55 becomes 20:11.
    QTest::newRow("48N 2W, 21 juin") << QDate(2003, 6, 21) << 48.0 << 2.0 << "04:08"
                                     << "20:11";
    // Far west: the evening set of the 20th falls on the 21st in UTC.
    QTest::newRow("48N 90W") << QDate(2003, 6, 21) << 48.0 << 90.0 << "10:00"
                             << "02:02";
    // Far east: the local day's rise falls on the 20th in UTC; the next day's is shown.
    QTest::newRow("48N 90E") << QDate(2003, 6, 21) << 48.0 << -90.0 << "22:00"
                             << "14:02";
  }
  void soleil() {
    QFETCH(QDate, date);
    QFETCH(double, latitude);
    QFETCH(double, longitude);
    QFETCH(QString, lever);
    QFETCH(QString, coucher);
    const Lieu lieu{latitude, longitude};
    const QString texteLever = HeureSoleil(EvenementSoleil::Lever, date, lieu);
    const QString texteCoucher = HeureSoleil(EvenementSoleil::Coucher, date, lieu);
    // The suffix is checked before Heure() cuts it off. It also stops "---", the text for no
    // event, from being read as 0 minutes.
    QVERIFY2(texteLever.endsWith(QStringLiteral(" UTC")), qPrintable(texteLever));
    QVERIFY2(texteCoucher.endsWith(QStringLiteral(" UTC")), qPrintable(texteCoucher));
    // The difference does not wrap at midnight: 23:59 against 00:01 would count as 1438 minutes.
    // Expected times in the table must therefore stay clear of midnight.
    QVERIFY2(qAbs(Minutes(Heure(texteLever)) - Minutes(lever)) <= 2, qPrintable(texteLever));
    QVERIFY2(qAbs(Minutes(Heure(texteCoucher)) - Minutes(coucher)) <= 2, qPrintable(texteCoucher));
  }

  void evenementDuJourVoisin() {
    // At 90 degrees East the rise of the local day of 21 June happens on 20 June UTC.
    const Lieu lieu{48, -90};
    // Solar time at 90 degrees East is 6 hours ahead of UTC, so a rise at about 04:00 on the 21st
    // there is about 22:00 on the 20th in UTC.
    const std::optional<QDateTime> lever =
        InstantSoleil(EvenementSoleil::Lever, QDate(2003, 6, 21), lieu);
    QVERIFY(lever.has_value());
    QCOMPARE(lever->date(), QDate(2003, 6, 20));
    // Only the event that really falls on the day is shown.
    QVERIFY(HeureSoleil(EvenementSoleil::Lever, QDate(2003, 6, 21), lieu)
                .startsWith(QStringLiteral("2")));
  }

  void nuitEtJourPolaires_data() {
    QTest::addColumn<QDate>("date");
    QTest::addColumn<double>("latitude");
    // At the solstices the sun is about 23.4 degrees from the equator. At latitude 80 it stays at
    // least 80 + 23.4 - 90 = 13.4 degrees up in June, and at most 13.4 degrees below the horizon
    // in December. At -75 in December the lowest height is about 8.4 degrees.
    QTest::newRow("jour polaire") << QDate(2003, 6, 21) << 80.0;
    QTest::newRow("nuit polaire") << QDate(2003, 12, 21) << 80.0;
    QTest::newRow("jour polaire austral") << QDate(2003, 12, 21) << -75.0;
  }
  void nuitEtJourPolaires() {
    QFETCH(QDate, date);
    QFETCH(double, latitude);
    const Lieu lieu{latitude, -2};
    // Polar day and polar night give the same dashes; the text does not tell them apart.
    QCOMPARE(HeureSoleil(EvenementSoleil::Lever, date, lieu), QStringLiteral("---"));
    QCOMPARE(HeureSoleil(EvenementSoleil::Coucher, date, lieu), QStringLiteral("---"));
    // The separator is line feed then carriage return, in that order, and the comparison is exact.
    QCOMPARE(TexteSoleil(date, lieu), QStringLiteral("Soleil :\n\rLever ---\n\rCoucher ---"));
  }

  void sensLongitude_data() {
    QTest::addColumn<int>("longitude");
    QTest::addColumn<QString>("texte");
    // Negative is east and positive is west, written O in French. The sign is dropped from the
    // number, and zero takes no letter.
    QTest::newRow("est") << -2 << "2° E";
    QTest::newRow("ouest") << 5 << "5° O";
    QTest::newRow("méridien") << 0 << "0°";
    QTest::newRow("borne") << -90 << "90° E";
  }
  void sensLongitude() {
    QFETCH(int, longitude);
    QFETCH(QString, texte);
    QCOMPARE(SensLongitude(longitude), texte);
  }

  void texteSoleil() {
    // Exact to the minute, unlike soleil(). The reference instants for this day, 03:52:14 and
    // 19:55:06, are far enough from a half minute for this to hold.
    QCOMPARE(TexteSoleil(QDate(2003, 6, 21), Lieu{48, -2}),
             QStringLiteral("Soleil :\n\rLever 03:52 UTC\n\rCoucher 19:55 UTC"));
    // No record: the times stay empty.
    QCOMPARE(TexteSoleil(QDate(), Lieu{48, -2}), QStringLiteral("Soleil :\n\rLever \n\rCoucher "));
  }

  // Reference instants from an ephemeris independent of libnova, computed once with
  // PyEphem 4.1.4 (libastro; Debian package python3-ephem): sun's centre at -0°50' with
  // the observer's pressure set to 0 (the refraction is in the altitude), searched from
  // local mean midnight; phases from ephem.next_new_moon and its siblings after 1 January.
  // Places: 48° N 2° E and 64° N 22° W (longitudes counted West positive, as in the record).
  void ephemerideIndependanteSoleil_data() {
    QTest::addColumn<QDate>("date");
    QTest::addColumn<Lieu>("lieu");
    QTest::addColumn<QDateTime>("lever");
    // Whole instants, not just times of day: at 64° N 22° W the set for 21 June 2003 comes at
    // 00:00:27 on the 22nd.
    QTest::addColumn<QDateTime>("coucher");
    const struct {
      const char* date;
      double latitude, longitudeOuest;
      const char* lever;
      const char* coucher;
    } table[] = {
        {"2003-03-20", 48, -2, "2003-03-20T05:56:06", "2003-03-20T18:03:59"},
        {"2003-06-21", 48, -2, "2003-06-21T03:52:14", "2003-06-21T19:55:06"},
        {"2003-12-21", 48, -2, "2003-12-21T07:38:47", "2003-12-21T16:00:58"},
        {"2024-03-20", 48, -2, "2024-03-20T05:54:13", "2024-03-20T18:05:18"},
        {"2024-06-21", 48, -2, "2024-06-21T03:52:30", "2024-06-21T19:55:20"},
        {"2024-12-21", 48, -2, "2024-12-21T07:39:12", "2024-12-21T16:01:23"},
        {"2026-03-20", 48, -2, "2026-03-20T05:55:11", "2026-03-20T18:04:34"},
        {"2026-06-21", 48, -2, "2026-06-21T03:52:24", "2026-06-21T19:55:14"},
        {"2026-12-21", 48, -2, "2026-12-21T07:38:58", "2026-12-21T16:01:09"},
        {"2003-03-20", 64, 22, "2003-03-20T07:30:26", "2003-03-20T19:42:22"},
        {"2003-06-21", 64, 22, "2003-06-21T02:58:57", "2003-06-22T00:00:27"},
        {"2003-12-21", 64, 22, "2003-12-21T11:19:57", "2003-12-21T15:31:53"},
        {"2024-03-20", 64, 22, "2024-03-20T07:27:12", "2024-03-20T19:45:03"},
        {"2024-06-21", 64, 22, "2024-06-21T02:59:13", "2024-06-22T00:00:33"},
        {"2024-12-21", 64, 22, "2024-12-21T11:20:21", "2024-12-21T15:32:17"},
        {"2026-03-20", 64, 22, "2026-03-20T07:28:54", "2026-03-20T19:43:36"},
        {"2026-06-21", 64, 22, "2026-06-21T02:59:07", "2026-06-22T00:00:31"},
        {"2026-12-21", 64, 22, "2026-12-21T11:20:06", "2026-12-21T15:32:05"},
    };
    // Each date appears once per latitude, so the row name joins both, as in "2003-06-21 48".
    for (const auto& ligne : table)
      QTest::addRow("%s %g", ligne.date, ligne.latitude)
          << QDate::fromString(QString::fromLatin1(ligne.date), Qt::ISODate)
          << Lieu{ligne.latitude, ligne.longitudeOuest} << Utc(ligne.lever) << Utc(ligne.coucher);
  }
  void ephemerideIndependanteSoleil() {
    QFETCH(QDate, date);
    QFETCH(Lieu, lieu);
    QFETCH(QDateTime, lever);
    QFETCH(QDateTime, coucher);
    const std::optional<QDateTime> leverCalcule = InstantSoleil(EvenementSoleil::Lever, date, lieu);
    const std::optional<QDateTime> coucherCalcule =
        InstantSoleil(EvenementSoleil::Coucher, date, lieu);
    // QVERIFY leaves the test on failure, so the optionals are not dereferenced below when there
    // is no event.
    QVERIFY(leverCalcule && coucherCalcule);
    // secsTo() is signed; the margin of 30 seconds applies both early and late.
    QVERIFY2(qAbs(lever.secsTo(*leverCalcule)) <= 30,
             qPrintable(leverCalcule->toString(Qt::ISODate)));
    QVERIFY2(qAbs(coucher.secsTo(*coucherCalcule)) <= 30,
             qPrintable(coucherCalcule->toString(Qt::ISODate)));
  }

  void ephemerideIndependanteLune_data() {
    QTest::addColumn<QDateTime>("reference");
    QTest::addColumn<PhaseLune>("phase");
    const struct {
      const char* instant;
      PhaseLune phase;
    } table[] = {
        {"2003-01-02T20:22:50", PhaseLune::NouvelleLune},
        {"2003-01-10T13:14:48", PhaseLune::PremierQuartier},
        {"2003-01-18T10:47:39", PhaseLune::PleineLune},
        {"2003-01-25T08:33:09", PhaseLune::DernierQuartier},
        {"2024-01-11T11:57:22", PhaseLune::NouvelleLune},
        {"2024-01-18T03:52:34", PhaseLune::PremierQuartier},
        {"2024-01-25T17:53:57", PhaseLune::PleineLune},
        {"2024-01-04T03:30:25", PhaseLune::DernierQuartier},
        {"2026-01-18T19:51:55", PhaseLune::NouvelleLune},
        {"2026-01-26T04:47:21", PhaseLune::PremierQuartier},
        {"2026-01-03T10:02:51", PhaseLune::PleineLune},
        {"2026-01-10T15:48:21", PhaseLune::DernierQuartier},
    };
    for (const auto& ligne : table)
      QTest::newRow(ligne.instant) << Utc(ligne.instant) << ligne.phase;
  }
  void ephemerideIndependanteLune() {
    QFETCH(QDateTime, reference);
    QFETCH(PhaseLune, phase);
    // The same phase returns after about 29.5 days. Starting 3 days early leaves the previous one
    // some 26 days behind, so the next one found must be the reference.
    const QDateTime calcule = ProchainePhase(reference.addDays(-3), phase);
    QVERIFY2(qAbs(reference.secsTo(calcule)) <= 30, qPrintable(calcule.toString(Qt::ISODate)));
  }

  // Each year is sampled a millionth of a year, about 32 seconds, before and after. A continuous
  // curve hardly moves in that time, so a difference reaching 0.1 means a step where two pieces
  // join.
  void deltaTSansSaut() {
    // Observed values, the polynomials before them and the extrapolation after them meet
    // without a jump that would shift the times shown from one day to the next.
    for (const double annee : {1920.0, 1941.0, 1950.0, 2026.0, 2050.0, 2150.0})
      QVERIFY2(qAbs(DeltaT(annee + 1e-6) - DeltaT(annee - 1e-6)) < 0.1,
               qPrintable(QString::number(annee)));
  }

  // Phases of 2003 as published (UTC, to the minute).
  void phases2003_data() {
    QTest::addColumn<QDateTime>("publie");
    QTest::addColumn<PhaseLune>("phase");
    const struct {
      const char* instant;
      PhaseLune phase;
    } table[] = {
        {"2003-01-02T20:23", PhaseLune::NouvelleLune},
        {"2003-01-10T13:15", PhaseLune::PremierQuartier},
        {"2003-01-18T10:48", PhaseLune::PleineLune},
        {"2003-01-25T08:33", PhaseLune::DernierQuartier},
        {"2003-03-03T02:35", PhaseLune::NouvelleLune},
        {"2003-05-16T03:36", PhaseLune::PleineLune},
        {"2003-05-31T04:20", PhaseLune::NouvelleLune},
        {"2003-06-21T14:45", PhaseLune::DernierQuartier},
        {"2003-07-07T02:32", PhaseLune::PremierQuartier},
        {"2003-11-09T01:13", PhaseLune::PleineLune},
        {"2003-11-23T22:59", PhaseLune::NouvelleLune},
        {"2003-12-30T10:03", PhaseLune::PremierQuartier},
    };
    for (const auto& ligne : table)
      QTest::newRow(ligne.instant) << Utc(ligne.instant) << ligne.phase;
  }
  void phases2003() {
    QFETCH(QDateTime, publie);
    QFETCH(PhaseLune, phase);
    // The two searches start 5 days either side of the published instant and go towards it. For
    // the full moon of 16 May, one goes forward from the 11th and the other back from the 21st.
    // Ten days is well under a lunation, so both must reach the same event.
    const QDateTime apres = ProchainePhase(publie.addDays(-5), phase);
    const QDateTime avant = DernierePhase(publie.addDays(5), phase);
    QVERIFY2(qAbs(publie.secsTo(apres)) <= 180, qPrintable(apres.toString(Qt::ISODate)));
    // Both directions must agree almost to the second, whatever their distance from the published
    // minute.
    QVERIFY(qAbs(avant.secsTo(apres)) <= 2);
  }

  // The step of 31 h 17 min moves the time of day on by 7 h 17 min each turn, so the year is
  // sampled at varied hours, 281 moments in all.
  void encadrement() {
    // Whatever the moment, the last phase is before it and the next one after it,
    // less than a lunation away.
    for (QDateTime t = Utc("2003-01-01T00:00"); t < Utc("2004-01-01T00:00");
         t = t.addSecs(31 * 3600 + 17 * 60)) {
      const QDateTime derniere = DernierePhase(t, PhaseLune::PleineLune);
      const QDateTime prochaine = ProchainePhase(t, PhaseLune::PleineLune);
      // Equality is allowed on both sides, for a moment that falls exactly on a full moon.
      QVERIFY(derniere <= t && t <= prochaine);
      // Two successive full moons are less than 30 days apart; skipping one would give about 59
      // days.
      QVERIFY(derniere.secsTo(prochaine) < 30 * 86400);
      const double age = AgeLune(t);
      // The age counts from the last new moon and starts again there, so it cannot be negative or
      // exceed the longest lunation, a little over 29.8 days.
      QVERIFY(age >= 0 && age < 29.9);
    }
  }

  // Seconds are rounded to the nearest minute, not cut: 20:23:10 gives 20:23, but 09:05:40 gives
  // 09:06. The day has no leading zero.
  void formatePhaseLune() {
    QCOMPARE(FormatePhaseLune(Utc("2003-01-03T20:23:10")),
             QStringLiteral("3 janvier 2003 20:23 UTC"));
    QCOMPARE(FormatePhaseLune(Utc("2003-08-15T09:05:40")),
             QStringLiteral("15 août 2003 09:06 UTC"));
  }

  void cycleLunaire_data() {
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("phase");
    QTest::addColumn<QString>("nom");
    // Full moon 16 May 2003 03:36 UTC, new moon 31 May 2003 04:20 UTC: both near 00:00.
    QTest::newRow("pleine lune") << QDate(2003, 5, 16) << "100%"
                                 << "Pleine lune";
    QTest::newRow("nouvelle lune") << QDate(2003, 5, 31) << "0%"
                                   << "Nouvelle lune";
    // An empty phase means that the row expects no particular percentage; only the name is then
    // compared with the table.
    QTest::newRow("croissante") << QDate(2003, 6, 5) << ""
                                << "Croissante";
    QTest::newRow("decroissante") << QDate(2003, 6, 21) << ""
                                  << "Décroissante";
  }
  void cycleLunaire() {
    QFETCH(QDate, date);
    QFETCH(QString, phase);
    QFETCH(QString, nom);
    const CycleLunaire cycle = CalculeCycleLunaire(date);
    if (!phase.isEmpty()) QCOMPARE(cycle.phase, phase);
    QCOMPARE(cycle.nomPhase, nom);
    // Holds for every row: the text must be the numeric percentage followed by the sign, so the
    // two fields cannot drift apart.
    QCOMPARE(cycle.phase, QString::number(cycle.pourcentage) + QLatin1Char('%'));
  }

  void sensSuitLePourcentage() {
    for (QDate d(2003, 1, 1); d.year() == 2003; d = d.addDays(1)) {
      // The direction of a day comes from comparing it with the next one, so 31 December also
      // needs 1 January 2004. The comparison is strict: two equal percentages count as decreasing.
      const bool croit = PourcentageLune(d.addDays(1)) > PourcentageLune(d);
      QCOMPARE(SensPhaseLune(d),
               croit ? QStringLiteral("Croissante") : QStringLiteral("Décroissante"));
    }
  }

  void lunaisonDu21Juin2003() {
    const CycleLunaire cycle = CalculeCycleLunaire(QDate(2003, 6, 21));
    // From 31 May 04:20 to 21 June 00:00 there are 20 days 19 h 40 min: the age counts completed
    // days and is not rounded up to 21.
    QCOMPARE(cycle.age, QStringLiteral("20 jours"));
    QCOMPARE(cycle.nouvelleLune, QStringLiteral("31 mai 2003 04:20 UTC"));
    // Only the date is compared, and the trailing space makes sure the year ends there. "7 juin
    // 2003 " is 12 characters long; the dates with two-digit days below take 13.
    QCOMPARE(cycle.premierQuartier.left(12), QStringLiteral("7 juin 2003 "));
    QCOMPARE(cycle.pleineLune.left(13), QStringLiteral("14 juin 2003 "));
    // The phases are those of the lunation holding the date, from the new moon of 31 May to that
    // of 29 June. They may come later than the start of the day asked for: this quarter is at
    // 14:45.
    QCOMPARE(cycle.dernierQuartier.left(13), QStringLiteral("21 juin 2003 "));
    QCOMPARE(cycle.prochaineNouvelleLune.left(13), QStringLiteral("29 juin 2003 "));
  }
};

// No window is needed, so a QCoreApplication is enough. The .moc include after it brings in the
// meta-object code that a Q_OBJECT class defined in a .cpp file needs.
ESSAI_GUILESS_MAIN(TestAstronomie)
#include "tst_Astronomie.moc"
