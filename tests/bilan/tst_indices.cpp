/*
 * Builds one-year records from a short text notation, computes their indices and compares them
 * with figures worked out by hand. ReleveIndices() starts from a uniform mild, dry year and
 * applies the changes a test row lists; CalculeIndices() then gives the frost dates, sums and
 * climate indices. Absent results are turned into NaN, or into the word "null" for dates, so that
 * one column type can hold both a figure and its absence. The last tests pass neighbouring years,
 * a fixed current day and the summary table built on these indices.
 */
#include <QTest>
#include <cmath>
#include <limits>

#include "bilan/Horloge.h"
#include "bilan/Indices.h"
#include "bilan/TableauIndices.h"
#include "records/Vocabulaire.h"
#include "tests/Essais.h"

// Frost and growing seasons, temperature sums and the standard indices of one
// year, on small records whose every figure is worked out by hand.
class TestIndices : public QObject {
  Q_OBJECT

  static constexpr double kNul = std::numeric_limits<double>::quiet_NaN();

  // A year where every day reads Tn 10, Tx 20 and no rain, then the changes in
  // order: "06-30 tn=-0,5", "03-01..03-05 rr=10 tx=-" ("-": no reading).
  static TReleve ReleveIndices(int annee, const QStringList& changements, int latitude = 48) {
    TReleve r;
    r.Annee = annee;
    r.Lieu = QStringLiteral("Rennes");
    r.Latitude = latitude;
    // Real month lengths are used, so a year of 2021 has exactly 365 readings and the sums below
    // can be checked by multiplication.
    const TJoursParMois jours = JoursParMois(annee);
    for (int m = 1; m <= 12; ++m)
      for (int d = 1; d <= jours[m]; ++d) {
        r.Jour(m, d).TprMat = QStringLiteral("10");
        r.Jour(m, d).TprApm = QStringLiteral("20");
        r.Jour(m, d).Precipitations = QStringLiteral("0");
      }
    // Later changes overwrite earlier ones: a row may set the whole year first, then January
    // alone.
    for (const QString& changement : changements) {
      const QStringList mots = changement.split(QLatin1Char(' '), Qt::SkipEmptyParts);
      // A single date has no "..", so the first and last items are the same and the range is one
      // day long.
      const QStringList bornes = mots.first().split(QStringLiteral(".."));
      QDate debut =
          QDate::fromString(QStringLiteral("%1-%2").arg(annee).arg(bornes.first()), Qt::ISODate);
      const QDate fin =
          QDate::fromString(QStringLiteral("%1-%2").arg(annee).arg(bornes.last()), Qt::ISODate);
      // A typing mistake in a test row, or 29 February in a common year, stops the run here
      // instead of leaving the record unchanged.
      if (!debut.isValid() || !fin.isValid())
        qFatal("date d'essai illisible : %s", qPrintable(changement));
      for (; debut <= fin; debut = debut.addDays(1))
        for (const QString& mot : mots.mid(1)) {
          TJour& j = r.Jour(debut.month(), debut.day());
          // The text after "=" is stored as it stands, so "-", "abc", "0,1" and "0.1" reach the
          // code under test, which has to read or refuse them itself.
          const QString champ = mot.section(QLatin1Char('='), 0, 0),
                        texte = mot.section(QLatin1Char('='), 1);
          if (champ == QLatin1String("tn"))
            j.TprMat = texte;
          else if (champ == QLatin1String("tx"))
            j.TprApm = texte;
          else if (champ == QLatin1String("rr"))
            j.Precipitations = texte;
          else
            qFatal("champ d'essai inconnu : %s", qPrintable(champ));
        }
    }
    return r;
  }

  // "2021-06-30", "aucune" or "null".
  static QString TexteDate(const DateIndice& d) {
    // Three states are told apart: a missing reading prevents an answer, the readings show that
    // there was no frost, or a date was found. Connue has to be tested first, as an absent Date
    // alone doesn't separate the first two.
    if (!d.Connue) return QStringLiteral("null");
    return d.Date ? d.Date->Texte() : QStringLiteral("aucune");
  }

  // NaN stands for "no value", since no index can produce it as a true result, whereas 0 is a
  // valid count or sum.
  static double OuNul(const std::optional<double>& v) { return v ? *v : kNul; }
  static double OuNul(const std::optional<int>& v) { return v ? *v : kNul; }

  // Lets a test row name its index as text. All values are converted before the search; an unknown
  // name aborts the run, so no value is returned for it.
  static double Indice(const EtccdiAnnee& e, const QString& nom) {
    const std::pair<const char*, double> valeurs[] = {
        {"FD", OuNul(e.FD)},     {"SU", OuNul(e.SU)},         {"ID", OuNul(e.ID)},
        {"TR", OuNul(e.TR)},     {"GSL", OuNul(e.GSL)},       {"TXx", OuNul(e.TXx)},
        {"TNx", OuNul(e.TNx)},   {"TXn", OuNul(e.TXn)},       {"TNn", OuNul(e.TNn)},
        {"DTR", OuNul(e.DTR)},   {"Rx1day", OuNul(e.Rx1day)}, {"Rx5day", OuNul(e.Rx5day)},
        {"SDII", OuNul(e.SDII)}, {"R10mm", OuNul(e.R10mm)},   {"R20mm", OuNul(e.R20mm)},
        {"CDD", OuNul(e.CDD)},   {"CWD", OuNul(e.CWD)},       {"PRCPTOT", OuNul(e.PRCPTOT)},
    };
    for (const auto& [n, v] : valeurs)
      if (nom == QLatin1String(n)) return v;
    qFatal("indice inconnu : %s", qPrintable(nom));
  }

  static void CompareValeur(double obtenu, double attendu) {
    // NaN is unequal even to itself under ==, so an expected absence is checked with isnan(). If a
    // figure was expected and NaN came, the comparison below fails.
    if (std::isnan(attendu))
      QVERIFY2(std::isnan(obtenu), qPrintable(QString::number(obtenu)));
    else
      QCOMPARE(obtenu, attendu);
  }

 private slots:
  void gel_data() {
    QTest::addColumn<QStringList>("changements");
    QTest::addColumn<QString>("printemps");
    QTest::addColumn<QString>("automne");
    QTest::addColumn<double>("saison");
    // 30 June is the last day of the spring half and 1 July the first of the autumn half. A Tn of
    // exactly 0 is a frost, and no day lies between the two, hence a season of 0 and not an absent
    // one.
    QTest::newRow("30 juin et 1er juillet")
        << QStringList{"06-30 tn=-0,5", "07-01 tn=0"} << "2021-06-30"
        << "2021-07-01" << 0.0;
    // Without a frost on either side there is no season to measure: the result is absent, not 365.
    QTest::newRow("aucune gelée") << QStringList{} << "aucune"
                                  << "aucune" << kNul;
    // Comma and point are both read as decimal marks: were "0.1" unreadable, 20 October would be
    // missing and autumn would give "null".
    QTest::newRow("0,1 °C n'est pas une gelée")
        << QStringList{"04-12 tn=0,1", "10-20 tn=0.1"} << "aucune"
        << "aucune" << kNul;
    // 12 April to 20 October 2021 is 191 days: 190 strictly between.
    QTest::newRow("saison de 190 jours")
        << QStringList{"01-05 tn=-3", "04-12 tn=-1", "10-20 tn=-2", "12-01 tn=-5"} << "2021-04-12"
        << "2021-10-20" << 190.0;
    // The search runs back from 30 June and meets the frost of 12 April first, so the gap in March
    // can't change the answer.
    QTest::newRow("manque avant la dernière gelée")
        << QStringList{"03-01 tn=-", "04-12 tn=-1"} << "2021-04-12"
        << "aucune" << kNul;
    // The missing 20 May could hide a later frost than 12 April, so the date is unknown.
    QTest::newRow("manque après la dernière gelée")
        << QStringList{"04-12 tn=-1", "05-20 tn=-"} << "null"
        << "aucune" << kNul;
    // An unreadable text counts as a missing reading.
    QTest::newRow("manque sans gelée au printemps") << QStringList{"06-30 tn=abc"} << "null"
                                                    << "aucune" << kNul;
    // In autumn the search runs forward: the gap of 1 August could hide an earlier frost than 20
    // October, so neither the date nor the season is known.
    QTest::newRow("manque avant la première gelée")
        << QStringList{"04-12 tn=-1", "08-01 tn=-", "10-20 tn=-2"} << "2021-04-12"
        << "null" << kNul;
    QTest::newRow("manque après la première gelée")
        << QStringList{"04-12 tn=-1", "10-20 tn=-2", "11-01 tn=-"} << "2021-04-12"
        << "2021-10-20" << 190.0;
    // Frost rests on Tn alone, so a missing Tx after the last frost does no harm.
    QTest::newRow("Tx seule manquante") << QStringList{"05-01 tx=-", "04-12 tn=-1"} << "2021-04-12"
                                        << "aucune" << kNul;
  }
  void gel() {
    QFETCH(QStringList, changements);
    QFETCH(QString, printemps);
    QFETCH(QString, automne);
    QFETCH(double, saison);
    const IndicesAnnee i = CalculeIndices(ReleveIndices(2021, changements));
    QCOMPARE(i.Annee, 2021);
    QCOMPARE(TexteDate(i.Gel.DernierePrintemps), printemps);
    QCOMPARE(TexteDate(i.Gel.PremiereAutomne), automne);
    CompareValeur(OuNul(i.Gel.SaisonSansGel), saison);
  }

  void sommes_data() {
    QTest::addColumn<QStringList>("changements");
    QTest::addColumn<int>("latitude");
    QTest::addColumn<double>("dj0");
    QTest::addColumn<double>("dj5");
    QTest::addColumn<double>("dj10");
    QTest::addColumn<QString>("t200");
    QTest::addColumn<double>("huglin");
    // Tm 15 every day: 365 x 15, x 10, x 5; 200 reached on day 14 (14 x 15 = 210);
    // Huglin: 183 days of ((15 - 10) + (20 - 10)) / 2 = 7,5, that is 1372,5.
    QTest::newRow("année pleine, 48°")
        << QStringList{} << 48 << 5475.0 << 3650.0 << 1825.0 << "2021-01-14" << 1441.1;  // x 1,05
    QTest::newRow("49°") << QStringList{} << 49 << 5475.0 << 3650.0 << 1825.0 << "2021-01-14"
                         << 1454.9;  // x 1,06 = 1454,85
    QTest::newRow("40°") << QStringList{} << 40 << 5475.0 << 3650.0 << 1825.0 << "2021-01-14"
                         << 1372.5;
    // Results are rounded to one decimal after the coefficient is applied: 1372,5 x 1,02 =
    // 1399,95, shown as 1400,0.
    QTest::newRow("41°") << QStringList{} << 41 << 5475.0 << 3650.0 << 1825.0 << "2021-01-14"
                         << 1400.0;
    QTest::newRow("44°") << QStringList{} << 44 << 5475.0 << 3650.0 << 1825.0 << "2021-01-14"
                         << 1413.7;  // x 1,03 = 1413,675
    // The sign of the latitude is ignored: 45° south takes the coefficient of 45° north.
    QTest::newRow("-45°") << QStringList{} << -45 << 5475.0 << 3650.0 << 1825.0 << "2021-01-14"
                          << 1427.4;  // x 1,04
    // One day missing inside the Huglin window: the window and the year have no sum.
    QTest::newRow("un jour manque le 15 août")
        << QStringList{"08-15 tx=-"} << 48 << kNul << kNul << kNul << "2021-01-14" << kNul;
    // 31 March and 1 October lie just outside the Huglin window, whose 183 days run from 1 April
    // to 30 September. The yearly sums are lost, but Huglin is kept.
    QTest::newRow("un jour manque le 31 mars")
        << QStringList{"03-31 tn=-"} << 48 << kNul << kNul << kNul << "2021-01-14" << 1441.1;
    QTest::newRow("un jour manque le 1er octobre")
        << QStringList{"10-01 tn=x"} << 48 << kNul << kNul << kNul << "2021-01-14" << 1441.1;
    // Ten days of Tm -5 count as 0: 200 is reached 10 days later. The degree-days
    // lose 10 x 15 (base 0), 10 x 10, 10 x 5.
    QTest::newRow("jours négatifs") << QStringList{"01-01..01-10 tn=-8 tx=-2"} << 48 << 5325.0
                                    << 3550.0 << 1775.0 << "2021-01-24" << 1441.1;
    // With 5 January missing the running sum can't be trusted from there on, so the date of 200 is
    // unknown.
    QTest::newRow("manque avant 200")
        << QStringList{"01-05 tn=-"} << 48 << kNul << kNul << kNul << "null" << 1441.1;
    // 200 was reached on 14 January, before the gap, so the date stands although the yearly sums
    // are lost.
    QTest::newRow("manque après 200")
        << QStringList{"02-10 tx=-"} << 48 << kNul << kNul << kNul << "2021-01-14" << 1441.1;
    // Tm 8 from January: 25 x 8 = 200 exactly on 25 January; Tm - 5 = 3 and 0 above 10;
    // Huglin ((8 - 10) + (12 - 10)) / 2 = 0.
    QTest::newRow("Tm 8, 200 atteint juste") << QStringList{"01-01..12-31 tn=4 tx=12"} << 48
                                             << 2920.0 << 1095.0 << 0.0 << "2021-01-25" << 0.0;
    // Degree-days only above the base: Tm 4 gives nothing above 5.
    QTest::newRow("Tm 4 l'hiver") << QStringList{"01-01..12-31 tn=4 tx=12",
                                                 "01-01..01-31 tn=0 tx=8"}
                                  << 48 << 2796.0 << 1002.0 << 0.0 << "2021-02-10"
                                  << 0.0;  // 124 + 10 x 8
  }
  void sommes() {
    QFETCH(QStringList, changements);
    QFETCH(int, latitude);
    QFETCH(double, dj0);
    QFETCH(double, dj5);
    QFETCH(double, dj10);
    QFETCH(QString, t200);
    QFETCH(double, huglin);
    const IndicesAnnee i = CalculeIndices(ReleveIndices(2021, changements, latitude));
    CompareValeur(OuNul(i.Sommes.Dj0), dj0);
    CompareValeur(OuNul(i.Sommes.Dj5), dj5);
    CompareValeur(OuNul(i.Sommes.Dj10), dj10);
    QCOMPARE(TexteDate(i.Sommes.T200), t200);
    CompareValeur(OuNul(i.Sommes.Huglin), huglin);
  }

  void coefficientHuglin_data() {
    QTest::addColumn<int>("latitude");
    QTest::addColumn<double>("coefficient");
    // From 41° the coefficient rises in bands of two degrees, and both ends are flat: 1,00 up to
    // 40° and 1,06 from 49°. Each band is checked at its two edges, where a shift by one degree
    // would show.
    for (const auto& [l, k] : std::initializer_list<std::pair<int, double>>{{0, 1.00},
                                                                            {40, 1.00},
                                                                            {41, 1.02},
                                                                            {42, 1.02},
                                                                            {43, 1.03},
                                                                            {44, 1.03},
                                                                            {45, 1.04},
                                                                            {46, 1.04},
                                                                            {47, 1.05},
                                                                            {48, 1.05},
                                                                            {49, 1.06},
                                                                            {60, 1.06},
                                                                            {-41, 1.02}})
      QTest::addRow("%d°", l) << l << k;
  }
  void coefficientHuglin() {
    QFETCH(int, latitude);
    QFETCH(double, coefficient);
    QCOMPARE(CoefficientHuglin(latitude), coefficient);
  }

  void etccdi_data() {
    QTest::addColumn<QStringList>("changements");
    QTest::addColumn<QString>("indice");
    QTest::addColumn<double>("attendu");
    // Pairs of days on and just beyond each threshold: one row of readings serves all the strict
    // counts and the extremes below.
    const QStringList chauds{"01-10 tn=0",    "01-11 tn=-0,1",       "01-12 tx=0",
                             "01-13 tx=-0,2", "07-01 tx=25",         "07-02 tx=25,1",
                             "07-03 tn=20",   "07-04 tn=20,5 tx=32", "02-01 tn=-12"};
    // Strict thresholds: Tn 0, Tx 25, Tn 20 and Tx 0 are not counted.
    QTest::newRow("FD strict") << chauds << "FD" << 2.0;  // -0,1 and -12
    QTest::newRow("SU strict") << chauds << "SU" << 2.0;  // 25,1 and 32
    QTest::newRow("ID strict") << chauds << "ID" << 1.0;
    QTest::newRow("TR strict") << chauds << "TR" << 1.0;
    QTest::newRow("TXx") << chauds << "TXx" << 32.0;
    QTest::newRow("TNx") << chauds << "TNx" << 20.5;
    QTest::newRow("TXn") << chauds << "TXn" << -0.2;
    QTest::newRow("TNn") << chauds << "TNn" << -12.0;
    // 364 days of 10 and one of 30: 3670 / 365 = 10,05...
    QTest::newRow("DTR") << QStringList{"05-05 tn=0 tx=30"} << "DTR" << 10.1;
    // The day without Tx leaves both the sum and the divisor: 3660 / 364 = 10,05... A divisor
    // still at 365 would give 10,03, rounded to 10,0.
    QTest::newRow("DTR sans un jour")
        << QStringList{"05-05 tn=0 tx=30", "05-06 tx=-"} << "DTR" << 10.1;

    // The published missing-data rule: 4 missing days void a month, hence the year.
    const QStringList quatre{"03-01..03-04 tn=-"}, trois{"03-01..03-03 tn=-"};
    QTest::newRow("4 Tn manquent en mars: FD") << quatre << "FD" << kNul;
    QTest::newRow("4 Tn manquent en mars: TNn") << quatre << "TNn" << kNul;
    // The gap is judged for each element separately: SU needs Tx only and CDD rain only, so both
    // keep their value while the indices using Tn are lost.
    QTest::newRow("4 Tn manquent en mars: SU") << quatre << "SU" << 0.0;
    QTest::newRow("4 Tn manquent en mars: DTR") << quatre << "DTR" << kNul;
    QTest::newRow("4 Tn manquent en mars: GSL") << quatre << "GSL" << kNul;
    QTest::newRow("4 Tn manquent en mars: CDD") << quatre << "CDD" << 365.0;
    QTest::newRow("3 Tn manquent en mars: FD") << trois << "FD" << 0.0;
    // Three missing days are still allowed in a month, and the mean is taken over the days left.
    QTest::newRow("3 Tn manquent en mars: DTR") << trois << "DTR" << 10.0;
    QTest::newRow("4 pluies manquent en février")
        << QStringList{"02-10..02-13 rr=-"} << "PRCPTOT" << kNul;
    QTest::newRow("4 pluies manquent: Rx1day")
        << QStringList{"02-10..02-13 rr=-"} << "Rx1day" << kNul;
    // 15 missing days in the year at most, 3 in each of five months.
    const QStringList quinze{"01-01..01-03 tx=-", "02-01..02-03 tx=-", "03-01..03-03 tx=-",
                             "04-01..04-03 tx=-", "05-01..05-03 tx=-"};
    QTest::newRow("15 Tx manquent") << quinze << "SU" << 0.0;
    // No month exceeds three missing days here, so it is the yearly limit alone that voids the
    // index.
    QTest::newRow("18 Tx manquent") << quinze + QStringList{"06-01..06-03 tx=-"} << "SU" << kNul;

    // GSL: 2 °C until 9 April, then 10 °C, then 2 °C from 20 October; 10 April to
    // 19 October is 21 + 31 + 30 + 31 + 31 + 30 + 19 days.
    const QStringList saison{"01-01..04-09 tn=0 tx=4", "10-20..12-31 tn=0 tx=4"};
    QTest::newRow("GSL") << saison << "GSL" << 193.0;
    // The season starts with the first run of six days whose mean is above 5 °C. Five days at 10
    // °C are one too few, so the start stays on 10 April.
    QTest::newRow("GSL, 5 jours doux en mars ne commencent pas")
        << saison + QStringList{"03-01..03-05 tn=5 tx=15"} << "GSL" << 193.0;
    QTest::newRow("GSL, 6 jours doux en mars commencent")
        << saison + QStringList{"03-01..03-06 tn=5 tx=15"} << "GSL" << 233.0;  // + 40 days
    // A cold run ends the season only in the second half of the year, so even ten cold days in
    // June are passed over.
    QTest::newRow("GSL, le froid de juin ne finit pas")
        << saison + QStringList{"06-01..06-10 tn=0 tx=4"} << "GSL" << 193.0;
    QTest::newRow("GSL, 5 jours froids en août ne finissent pas")
        << saison + QStringList{"08-01..08-05 tn=0 tx=4"} << "GSL" << 193.0;
    QTest::newRow("GSL, 6 jours froids en août finissent")
        << saison + QStringList{"08-01..08-06 tn=0 tx=4"} << "GSL" << 113.0;  // 10/04 to 31/07
    // The mean of 10 to 15 April is (0 + 10) / 2 = 5, not above the threshold: the start moves six
    // days, to 16 April, and 193 - 6 = 187.
    QTest::newRow("GSL, 5 °C n'est pas au-dessus")
        << saison + QStringList{"04-10..04-15 tn=0 tx=10"} << "GSL" << 187.0;
    // With no cold run after June the season lasts until 31 December: 266 days from 10 April.
    QTest::newRow("GSL sans fin") << QStringList{"01-01..04-09 tn=0 tx=4"} << "GSL" << 266.0;
    // A year that never warms has a season of 0 days, which is a known result and not an absent
    // one.
    QTest::newRow("GSL sans début") << QStringList{"01-01..12-31 tn=0 tx=4"} << "GSL" << 0.0;
    // The missing day breaks the run begun on 10 April; six days in a row are found again only
    // from the 13th, three days later.
    QTest::newRow("GSL, un jour manque dans la suite")
        << saison + QStringList{"04-12 tx=-"} << "GSL" << 190.0;  // from 13 April

    // Rain: 10, 20, 0, 5, 30, 1, 2 mm from 1 March. 5-day totals: 65, 56, 38.
    const QStringList pluies{"03-01 rr=10", "03-02 rr=20", "03-04 rr=5",  "03-05 rr=30",
                             "03-06 rr=1",  "03-07 rr=2",  "05-01 rr=0,9"};
    QTest::newRow("Rx1day") << pluies << "Rx1day" << 30.0;
    QTest::newRow("Rx5day") << pluies << "Rx5day" << 65.0;
    // Totals that include the missing day are dropped instead of counting it as 0, so the best one
    // left is that of 2 to 6 March.
    QTest::newRow("Rx5day, un jour manque")  // 1 March missing: 56
        << pluies + QStringList{"03-01 rr=-"} << "Rx5day" << 56.0;
    QTest::newRow("SDII") << pluies << "SDII" << 11.3;        // 68 / 6
    QTest::newRow("PRCPTOT") << pluies << "PRCPTOT" << 68.0;  // 0,9 is no wet day
    // These two thresholds are inclusive, unlike the temperature ones: the days of exactly 10 and
    // 20 mm are counted.
    QTest::newRow("R10mm") << pluies << "R10mm" << 3.0;
    QTest::newRow("R20mm") << pluies << "R20mm" << 2.0;
    // 4 to 7 March. The day of 1 mm is wet, so it doesn't cut the run.
    QTest::newRow("CWD") << pluies << "CWD" << 4.0;
    // The 0,9 mm of 1 May is below 1 mm and leaves the dry run unbroken.
    QTest::newRow("CDD") << pluies << "CDD" << 299.0;  // 8 March to 31 December
    // A missing day ends a dry run like a wet one: the 121 days left from 2 September are fewer
    // than the 177 before.
    QTest::newRow("CDD, un jour manque")
        << pluies + QStringList{"09-01 rr=-"} << "CDD" << 177.0;  // 8 March to 31 August
    // A mean over no wet day would divide by zero, so it is absent, while the total and the
    // longest wet run are a plain 0.
    QTest::newRow("SDII sans jour humide") << QStringList{"06-01 rr=0,9"} << "SDII" << kNul;
    QTest::newRow("PRCPTOT sans jour humide") << QStringList{"06-01 rr=0,9"} << "PRCPTOT" << 0.0;
    QTest::newRow("CWD sans jour humide") << QStringList{"06-01 rr=0,9"} << "CWD" << 0.0;
    QTest::newRow("CDD sans jour humide") << QStringList{"06-01 rr=0,9"} << "CDD" << 365.0;
  }
  void etccdi() {
    QFETCH(QStringList, changements);
    QFETCH(QString, indice);
    QFETCH(double, attendu);
    CompareValeur(Indice(CalculeIndices(ReleveIndices(2021, changements)).Etccdi, indice), attendu);
  }

  // A dry run from 1 December 2021 to 20 January 2022, every other day wet: given
  // both years, the run ends and counts in 2022 with its 31 + 20 days.
  void suitesAuNouvelAn_data() {
    QTest::addColumn<bool>("avec2021");
    QTest::addColumn<bool>("avec2022");
    QTest::addColumn<double>("cdd2021");
    QTest::addColumn<double>("cdd2022");
    QTest::addColumn<double>("cwd2022");
    // With both years given, 2021 has no dry run left of its own, since the one of December passes
    // to 2022: hence 0.
    QTest::newRow("les deux") << true << true << 0.0 << 51.0 << 345.0;
    // Without the following year the run is closed on 31 December and counts its 31 days in 2021.
    // The NaN figures belong to the year not given and are never compared.
    QTest::newRow("2021 seule") << true << false << 31.0 << kNul << kNul;
    QTest::newRow("2022 seule") << false << true << kNul << 20.0 << 345.0;
  }
  void suitesAuNouvelAn() {
    QFETCH(bool, avec2021);
    QFETCH(bool, avec2022);
    QFETCH(double, cdd2021);
    QFETCH(double, cdd2022);
    QFETCH(double, cwd2022);
    const TReleve a = ReleveIndices(2021, {"01-01..11-30 rr=5"});
    const TReleve b = ReleveIndices(2022, {"01-21..12-31 rr=5"});
    std::vector<const TReleve*> releves;
    // 2022 is put in before 2021 on purpose: the results must come out by ascending year, as the
    // last check of this test shows.
    if (avec2022) releves.push_back(&b);  // in any order
    if (avec2021) releves.push_back(&a);
    const std::vector<IndicesAnnee> indices = CalculeIndices(releves);
    QCOMPARE(indices.size(), releves.size());
    for (const IndicesAnnee& i : indices) {
      CompareValeur(OuNul(i.Etccdi.CDD), i.Annee == 2021 ? cdd2021 : cdd2022);
      // The wet run of 2021 ends on 30 November, within the year.
      if (i.Annee == 2021) QCOMPARE(OuNul(i.Etccdi.CWD), 334.0);
      if (i.Annee == 2022) CompareValeur(OuNul(i.Etccdi.CWD), cwd2022);
    }
    QCOMPARE(indices.front().Annee, avec2021 ? 2021 : 2022);
  }

  // A wet New Year: the 5-day totals ending on 1 to 4 January take the days of
  // the year before when its record is given.
  void rx5dayAuNouvelAn() {
    const TReleve a = ReleveIndices(2021, {"12-29..12-31 rr=40"});
    const TReleve b = ReleveIndices(2022, {"01-01 rr=40", "03-01..03-02 rr=30"});
    // Alone, 2022 has 40 mm on 1 January and 30 + 30 in March, so March wins with 60.
    QCOMPARE(OuNul(CalculeIndices(b).Etccdi.Rx5day), 60.0);
    // The total ending on 1 January takes the three days of December before it: 3 x 40 + 40 = 160.
    QCOMPARE(OuNul(CalculeIndices(b, &a).Etccdi.Rx5day), 160.0);
    QCOMPARE(OuNul(CalculeIndices(std::vector<const TReleve*>{&a, &b}).back().Etccdi.Rx5day),
             160.0);
    // A wet run crossing New Year counts in 2022: 3 + 1 days.
    QCOMPARE(OuNul(CalculeIndices(b, &a).Etccdi.CWD), 4.0);
    // The third argument is the year after: the run of 29 to 31 December goes on into it, so 2021
    // keeps no wet run at all.
    QCOMPARE(OuNul(CalculeIndices(a, nullptr, &b).Etccdi.CWD), 0.0);
  }

  // Days after today have no reading yet: the year in progress has no sums.
  void anneeEnCours() {
    // The day is set before computing, as the readings of the record itself run until 31 December
    // and only the current day makes the last ones count as missing.
    FixeAujourdHui(QDate(2021, 10, 15));
    const IndicesAnnee i = CalculeIndices(ReleveIndices(2021, {"04-12 tn=-1"}));
    // Put back before the first check: a failing check leaves the method at once and would keep
    // the day fixed for the next tests.
    FixeAujourdHui(QDate());
    QCOMPARE(TexteDate(i.Gel.DernierePrintemps), QStringLiteral("2021-04-12"));
    // No frost until 15 October and no reading afterwards: one may still come, so the answer is
    // unknown and not "aucune".
    QCOMPARE(TexteDate(i.Gel.PremiereAutomne), QStringLiteral("null"));
    QVERIFY(!i.Sommes.Dj0);
    // The frost day's (9,5 - 10 + 20 - 10) / 2 = 4,75: 1369,75 x 1,05 = 1438,2375.
    QCOMPARE(OuNul(i.Sommes.Huglin), 1438.2);
    QVERIFY(!i.Etccdi.FD);  // 16 days of October to come
  }

  // The table of the Bilan: the year, and the medians of the folder's years.
  void table() {
    const TReleve a = ReleveIndices(2019, {"04-01 tn=-1"});
    const TReleve b = ReleveIndices(2021, {"04-11 tn=-1", "10-01 tn=-1"});
    const TReleve c = ReleveIndices(2022, {"04-21 tn=-1", "10-21 tn=-1"});
    // With no other year given, the table has a single column and no medians.
    const TableBilan seul = TableIndices(b, CalculeBilan(b), {}, {}, QLocale::c());
    QCOMPARE(seul.Titre, QStringLiteral("Saisons et indices de Rennes en 2021"));
    QCOMPARE(seul.Colonnes.size(), size_t(1));
    QCOMPARE(seul.Cases[0][0].Texte, QStringLiteral("11/04"));
    QCOMPARE(seul.Cases[1][0].Texte, QStringLiteral("01/10"));
    // 12 April to 30 September, both frost days left out: 19 + 31 + 30 + 31 + 31 + 30 = 172.
    QCOMPARE(seul.Cases[2][0].Texte, QStringLiteral("172"));

    // The other years come unsorted, and their summaries follow in the same order as the records.
    // The columns are the year itself, the median and the number of years behind it.
    const TableBilan t = TableIndices(b, CalculeBilan(b), {c, a},
                                      {CalculeBilan(c), CalculeBilan(a)}, QLocale(QLocale::French));
    QCOMPARE(t.Colonnes.size(), size_t(3));
    // Returns the cells of the first row whose heading starts with the text given, so rows may be
    // added or moved. An absent row aborts the run.
    const auto ligne = [&t](const QString& debut) {
      for (qsizetype l = 0; l < t.Lignes.size(); ++l)
        if (t.Lignes[l].startsWith(debut)) return t.Cases[size_t(l)];
      qFatal("ligne absente : %s", qPrintable(debut));
    };
    // Days of the year 91, 101, 111: the median is 11 April.
    QCOMPARE(ligne("Dernière gelée")[1].Texte, QStringLiteral("11/04"));
    QCOMPARE(ligne("Dernière gelée")[2].Texte, QStringLiteral("3"));
    // 2019 has none in autumn, the latest of all: the median is 21 October.
    QCOMPARE(ligne("Première gelée")[1].Texte, QStringLiteral("21/10"));
    QCOMPARE(ligne("Première gelée")[0].Texte, QStringLiteral("01/10"));
    // 2019 has no autumn frost and so no season: two years are left.
    QCOMPARE(ligne("Saison sans gel")[2].Texte, QStringLiteral("2"));
    QCOMPARE(ligne("Saison sans gel")[1].Texte, QStringLiteral("-"));  // 2 years of 3
    QCOMPARE(ligne("Indice de Huglin")[1].Texte,
             QStringLiteral("1438,2"));  // a frost in April each year
    // The published count, then the summary's own.
    QCOMPARE(ligne("FD")[0].Texte, QStringLiteral("2"));
    // The two counts differ only for a Tn of exactly 0, which FD leaves out; there is none here,
    // so both give 2.
    QCOMPARE(ligne("Gel, Tn ≤ 0 °C")[0].Texte, QStringLiteral("2"));
    QVERIFY(ligne("Gel, Tn ≤ 0 °C")[0].Infobulle.startsWith(QStringLiteral("Compte du bilan")));
    QCOMPARE(ligne("SU")[1].Texte, QStringLiteral("0"));
  }
};

ESSAI_GUILESS_MAIN(TestIndices)
#include "tst_indices.moc"
