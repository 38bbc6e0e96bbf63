/*
 * Checks the yearly weather summary and the comparison of several years on small records built in
 * memory. Releve turns a short list of days into a record, CalculeBilan sums it up by month and
 * for the whole year, and CompareAnnees draws records and normals from several summaries. Readings
 * go in as text, so parsing is tested along with the arithmetic. Two settings are shared by the
 * tests: the default locale, French unless a test changes it, and the date taken as today, which
 * cleanup clears after each test.
 */
#include <QTest>
#include <vector>

#include "bilan/Bilan.h"
#include "bilan/Horloge.h"
#include "tests/Essais.h"
#include "tests/TypesEssai.h"


namespace {

// One day's readings: Tn, Tx, pressure morning and afternoon, rain, snow.
struct Jour {
  int mois;
  int jour;
  // "-" means no reading was taken. It differs from an empty text, which the summary reports as
  // unreadable. The pointers own nothing: the text must live until Releve has copied it.
  const char* tn = "-";
  const char* tx = "-";
  const char* pMat = "-";
  const char* pApm = "-";
  const char* rr = "-";
  const char* neige = "-";
};

TReleve Releve(int annee, const std::vector<Jour>& jours, const char* lieu = "Rennes") {
  TReleve r;
  r.Annee = annee;
  r.Lieu = QString::fromUtf8(lieu);
  for (const Jour& j : jours) {
    // All six texts are written, so listing a day twice keeps only the last entry. Dates that do
    // not exist, such as 30 February, are accepted here, and vingtNeufFevrier relies on it.
    TJour& t = r.Jour(j.mois, j.jour);
    t.TprMat = QString::fromUtf8(j.tn);
    t.TprApm = QString::fromUtf8(j.tx);
    t.PressMat = QString::fromUtf8(j.pMat);
    t.PressApm = QString::fromUtf8(j.pApm);
    t.Precipitations = QString::fromUtf8(j.rr);
    t.HautNeige = QString::fromUtf8(j.neige);
  }
  return r;
}

// Every day of a month with the same readings, then `jours` over them.
std::vector<Jour> MoisPlein(int mois, const char* tn, const char* tx, const char* rr,
                            std::vector<Jour> jours = {}) {
  std::vector<Jour> tous;
  // Always 31 entries, even for February: the summary ignores the slots past the month's end.
  for (int d = 1; d <= 31; ++d) tous.push_back(Jour{mois, d, tn, tx, "-", "-", rr});
  // The whole day is replaced, not merged: a reading left out of the override becomes "-" and
  // loses the month's common value. The day must be from 1 to 31, as it is used as an index.
  for (const Jour& j : jours) tous[j.jour - 1] = j;
  return tous;
}

std::vector<Jour> operator+(std::vector<Jour> a, const std::vector<Jour>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Compared directly with optional extremes: an empty one is simply unequal, so the check fails
// without reading a missing value.
ExtremeBilan Extreme(double valeur, int annee, int mois, int jour) {
  return ExtremeBilan{valeur, DateBilan{annee, mois, jour}};
}

}  // namespace

// The summary of one record and the comparison of several, on small records.
class TestBilan : public QObject {
  Q_OBJECT

 private slots:
  // Runs once before the tests. The expected texts, such as "-3,3", need the French decimal comma.
  void initTestCase() { QLocale::setDefault(QLocale(QLocale::French, QLocale::France)); }

  void moisSansReleveEstVide() {
    // A single Tn on 10 March leaves January without any reading, yet its length is still 31 days.
    const BilanAnnee b = CalculeBilan(Releve(2023, {{3, 10, "4"}}));
    const BilanPeriode& janvier = b.Mois[0];
    QCOMPARE(janvier.Jours, 31);
    QCOMPARE(janvier.JoursTn + janvier.JoursTx + janvier.JoursRr, 0);
    for (const auto* v : {&janvier.TnMoy, &janvier.TxMoy, &janvier.TmMoy, &janvier.RrTotal,
                          &janvier.PMoy})
      QVERIFY(!v->has_value());
    for (const auto* e : {&janvier.TnMin, &janvier.TnMax, &janvier.TxMin, &janvier.TxMax,
                          &janvier.RrMax, &janvier.NeigeMax})
      QVERIFY(!e->has_value());
    // These counts are optional so that "no such day" (0) stays distinct from "nothing was read"
    // (empty).
    for (const auto* n : {&janvier.JoursRr1, &janvier.JoursRr5, &janvier.JoursRr10,
                          &janvier.JoursGel, &janvier.JoursSansDegel, &janvier.JoursChaleur,
                          &janvier.JoursForteChaleur, &janvier.NuitsTropicales, &janvier.JoursNeige})
      QVERIFY(!n->has_value());
    // A count rests on its own reading only: a Tn gives frost days, not hot days.
    QCOMPARE(b.Mois[2].JoursGel, std::optional<int>(0));
    QVERIFY(!b.Mois[2].JoursChaleur);
    QCOMPARE(b.AnneeEntiere.Jours, 365);
    QCOMPARE(b.AnneeEntiere.JoursTn, 1);
  }

  // Qt Test calls this after each test function and each data row, even a failed one, so a fixed
  // date never leaks into the next test.
  void cleanup() { FixeAujourdHui(QDate()); }

  // Seen on 5 May, May has five days, none missing enough to take a mean away.
  void moyennesEtTotaux() {
    FixeAujourdHui(QDate(2023, 5, 5));
    // Only 1 and 3 May have both Tn and Tx, so Tm rests on those two days. Pressure pools the
    // single readings: 4056 / 4 = 1014.0, whereas averaging the daily means first would give
    // 1014.2. A rain reading of 0 still counts as a reading, hence three rain days.
    const BilanAnnee b = CalculeBilan(Releve(2023, {
                                                       {5, 1, "5", "12", "1012", "1015", "0,1"},
                                                       {5, 2, "3", "-", "-", "1016", "0,2"},
                                                       {5, 3, "8", "15,5", "1013", "-", "0"},
                                                       {5, 4, "-", "2,2"},
                                                       {5, 5, "-", "2,3"},
                                                   }));
    const BilanPeriode& mai = b.Mois[4];
    QCOMPARE(mai.JoursTn, 3);
    QCOMPARE(mai.JoursTx, 4);
    QCOMPARE(mai.JoursRr, 3);
    QCOMPARE(mai.TnMoy, 5.3);        // 16 / 3
    QCOMPARE(mai.TxMoy, 8.0);        // 32 / 4
    QCOMPARE(mai.TmMoy, 10.1);       // (8,5 + 11,75) / 2: days having both only
    QCOMPARE(mai.RrTotal, 0.3);      // not 0.30000000000000004
    QCOMPARE(mai.PMoy, 1014.0);      // 1012 1015 1016 1013
    QCOMPARE(mai.JoursRr1, 0);
    FixeAujourdHui(QDate(2023, 6, 2));
    // 2.25 is exact in binary, so rounding half to even would give 2.2 and show the difference.
    const BilanAnnee demi = CalculeBilan(Releve(2023, {{6, 1, "-", "2,2"}, {6, 2, "-", "2,3"}}));
    QCOMPARE(demi.Mois[5].TxMoy, 2.3);  // 2,25: a half away from zero
    FixeAujourdHui(QDate(2023, 1, 1));
    // -0.04 rounds to a negative zero, whose sign must not reach the text.
    const BilanAnnee negatif = CalculeBilan(Releve(2023, {{1, 1, "-0,04"}}));
    QCOMPARE(TexteValeur(negatif.Mois[0].TnMoy), QStringLiteral("0,0"));  // never "-0,0"
  }

  void egaliteGardeLePremierJour() {
    // Each extreme is reached on two days, and the earlier must be kept: Tn -3.3 on the 12th and
    // 20th gives the 12th. Four days out of 31 are enough for an extreme.
    const BilanAnnee b = CalculeBilan(Releve(2023, {
                                                       {1, 12, "-3,3", "4", "-", "-", "12", "5"},
                                                       {1, 15, "2", "9", "-", "-", "3"},
                                                       {1, 20, "-3,3", "9", "-", "-", "12", "5"},
                                                       {1, 21, "2", "4"},
                                                   }));
    const BilanPeriode& janvier = b.Mois[0];
    QCOMPARE(janvier.TnMin, Extreme(-3.3, 2023, 1, 12));
    QCOMPARE(janvier.TnMax, Extreme(2, 2023, 1, 15));
    QCOMPARE(janvier.TxMin, Extreme(4, 2023, 1, 12));
    QCOMPARE(janvier.TxMax, Extreme(9, 2023, 1, 15));
    QCOMPARE(janvier.RrMax, Extreme(12, 2023, 1, 12));
    QCOMPARE(janvier.NeigeMax, Extreme(5, 2023, 1, 12));
    QCOMPARE(b.AnneeEntiere.TnMin, janvier.TnMin);
    QCOMPARE(TexteExtremeJour(janvier.TnMin), QStringLiteral("-3,3 (12/01)"));
    QCOMPARE(TexteExtremeJour(janvier.TnMin, true), QStringLiteral("-3,3 (12/01/2023)"));
    QCOMPARE(janvier.TnMin->Date.Texte(), QStringLiteral("2023-01-12"));
  }

  // Each threshold is reached by a reading exactly on it and missed just below.
  void seuils_data() {
    QTest::addColumn<QString>("champ");
    QTest::addColumn<QString>("atteint");
    QTest::addColumn<QString>("manque");
    QTest::addColumn<int>("figure");
    // The order must match the figures array in seuils, which is indexed by these values.
    enum { Gel, SansDegel, Chaleur, ForteChaleur, Tropicale, Rr1, Rr5, Rr10, Neige };
    QTest::newRow("gel, Tn <= 0") << "tn" << "0" << "0,1" << int(Gel);
    QTest::newRow("sans dégel, Tx <= 0") << "tx" << "0" << "0,1" << int(SansDegel);
    QTest::newRow("chaleur, Tx >= 25") << "tx" << "25" << "24,9" << int(Chaleur);
    QTest::newRow("forte chaleur, Tx >= 30") << "tx" << "30" << "29,9" << int(ForteChaleur);
    QTest::newRow("nuit tropicale, Tn >= 20") << "tn" << "20" << "19,9" << int(Tropicale);
    QTest::newRow("pluie >= 1") << "rr" << "1" << "0,9" << int(Rr1);
    QTest::newRow("pluie >= 5") << "rr" << "5" << "4,9" << int(Rr5);
    QTest::newRow("pluie >= 10") << "rr" << "10" << "9,9" << int(Rr10);
    QTest::newRow("neige >= 1") << "neige" << "1" << "0,9" << int(Neige);
  }
  void seuils() {
    QFETCH(QString, champ);
    QFETCH(QString, atteint);
    QFETCH(QString, manque);
    QFETCH(int, figure);
    // These arrays must outlive the CalculeBilan call below, as j1 and j2 only point into them.
    const QByteArray a = atteint.toUtf8(), m = manque.toUtf8();
    Jour j1{8, 1}, j2{8, 2};
    // Any name other than tn, tx or rr selects the snow field.
    const char** c1 = champ == "tn" ? &j1.tn : champ == "tx" ? &j1.tx : champ == "rr" ? &j1.rr : &j1.neige;
    const char** c2 = champ == "tn" ? &j2.tn : champ == "tx" ? &j2.tx : champ == "rr" ? &j2.rr : &j2.neige;
    *c1 = a.constData();
    *c2 = m.constData();
    const BilanPeriode p = CalculeBilan(Releve(2023, {j1, j2})).Mois[7];
    const std::optional<int> figures[] = {p.JoursGel,     p.JoursSansDegel,     p.JoursChaleur,
                                          p.JoursForteChaleur, p.NuitsTropicales, p.JoursRr1,
                                          p.JoursRr5,     p.JoursRr10,          p.JoursNeige};
    // One day sits on the threshold and the other just misses it. A comparison that is too strict
    // would count 0, one that is too loose 2.
    QCOMPARE(figures[figure], std::optional<int>(1));
  }

  void vingtNeufFevrier() {
    // In 2024 the 29th counts and its -7 is the year's minimum; the -9 of 30 February and 31 April
    // must not appear. In 2023 the 29th drops out too, leaving the 1 of 28 February.
    const std::vector<Jour> jours = {{2, 28, "1"}, {2, 29, "-7"}, {2, 30, "-9"}, {4, 31, "-9"}};
    const BilanAnnee bissextile = CalculeBilan(Releve(2024, jours));
    QCOMPARE(bissextile.Mois[1].Jours, 29);
    QCOMPARE(bissextile.Mois[1].JoursTn, 2);
    QCOMPARE(bissextile.Mois[1].TnMin, Extreme(-7, 2024, 2, 29));
    QCOMPARE(bissextile.AnneeEntiere.Jours, 366);
    QCOMPARE(bissextile.AnneeEntiere.TnMin->Date.Texte(), QStringLiteral("2024-02-29"));
    // Slots past a month's end are never counted, whatever they hold.
    const BilanAnnee commune = CalculeBilan(Releve(2023, jours));
    QCOMPARE(commune.Mois[1].Jours, 28);
    QCOMPARE(commune.Mois[1].JoursTn, 1);
    QCOMPARE(commune.Mois[3].JoursTn, 0);
    QCOMPARE(commune.AnneeEntiere.TnMin, Extreme(1, 2023, 2, 28));
  }

  void lectureIllisibleEcarteeEtSignalee() {
    FixeAujourdHui(QDate(2023, 3, 2));
    // An unreadable text is treated as missing and also listed. Tx "abc" leaves one Tx, and Tm
    // rests on 2 March alone: (6 + 10) / 2 = 8. "1O13" holds a letter O and was the only pressure,
    // so there is no mean.
    const BilanAnnee b = CalculeBilan(Releve(2023, {
                                                       {3, 1, "4", "abc"},
                                                       {3, 2, "6", "10", "1O13", "-", "", "x"},
                                                   }));
    const BilanPeriode& mars = b.Mois[2];
    QCOMPARE(mars.JoursTn, 2);
    QCOMPARE(mars.JoursTx, 1);
    QCOMPARE(mars.TxMoy, 10.0);
    QCOMPARE(mars.TmMoy, 8.0);
    QCOMPARE(mars.JoursRr, 0);
    QVERIFY(!mars.PMoy);
    // The order is part of the check: by day, then by field, with the text kept as typed.
    const std::vector<Illisible> attendus = {
        {{2023, 3, 1}, "TprApm", "abc"},
        {{2023, 3, 2}, "PressMat", "1O13"},
        {{2023, 3, 2}, "Precipitations", ""},
        {{2023, 3, 2}, "HautNeige", "x"},
    };
    QCOMPARE(b.Illisibles, attendus);
  }

  void deuxSeparateursDecimaux_data() {
    QTest::addColumn<QLocale>("locale");
    QTest::newRow("français") << QLocale(QLocale::French, QLocale::France);
    QTest::newRow("anglais") << QLocale(QLocale::English, QLocale::UnitedStates);
  }
  void deuxSeparateursDecimaux() {
    QFETCH(QLocale, locale);
    QLocale::setDefault(locale);
    const BilanAnnee b = CalculeBilan(Releve(2023, {{7, 1, "7.5", "7,5", "-", "-", "7.5"}}));
    // Restored before the checks, because a failing QVERIFY leaves the function at once and later
    // tests would run in the wrong locale.
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    QVERIFY(b.Illisibles.empty());
    QCOMPARE(b.Mois[6].TnMin, Extreme(7.5, 2023, 7, 1));
    QCOMPARE(b.Mois[6].TxMax, Extreme(7.5, 2023, 7, 1));
    QCOMPARE(b.Mois[6].RrTotal, 7.5);
  }

  void recordsEtNormales() {
    const BilanAnnee a2021 = CalculeBilan(
        Releve(2021, MoisPlein(1, "-5", "2", "0", {{1, 5, "-8", "2", "-", "-", "30"}}) +
                         MoisPlein(7, "15", "30", "0", {{7, 3, "15", "35", "-", "-", "2"}})));
    const BilanAnnee a2022 = CalculeBilan(
        Releve(2022, MoisPlein(1, "2", "6", "0",
                               {{1, 9, "-8", "0", "-", "-", "40", "12"}, {1, 10, "2", "6", "-", "-", "20"}}) +
                         MoisPlein(7, "18", "30", "0", {{7, 3, "18", "36", "-", "-", "0"}})));
    const BilanAnnee a2020 = CalculeBilan(Releve(2020, MoisPlein(2, "-1", "5", "-")));
    // The years are given out of order on purpose. The result is sorted, which is why the -8
    // shared by 2021 and 2022 goes to 2021 although 2022 came first.
    const ComparaisonAnnees c = CompareAnnees({a2022, a2020, a2021});
    QCOMPARE(c.Lieu, QStringLiteral("Rennes"));
    QCOMPARE(c.Annees.size(), size_t(3));
    QCOMPARE(c.Annees[0].Annee, 2020);
    QCOMPARE(c.Annees[2].Annee, 2022);
    const RecordsBilan& r = c.Records;
    QCOMPARE(r.TnMin, Extreme(-8, 2021, 1, 5));  // a tie: the first year holds it
    QCOMPARE(r.TnMax, Extreme(18, 2022, 7, 1));
    QCOMPARE(r.TxMin, Extreme(0, 2022, 1, 9));
    QCOMPARE(r.TxMax, Extreme(36, 2022, 7, 3));
    QCOMPARE(r.RrMax, Extreme(40, 2022, 1, 9));
    QCOMPARE(r.NeigeMax, Extreme(12, 2022, 1, 9));
    QCOMPARE(r.RrMoisMax, (ExtremeMois{60, 2022, 1}));
    QCOMPARE(r.RrMoisMax->Texte(), QStringLiteral("2022-01"));
    QCOMPARE(r.TmMoisMax, (ExtremeMois{24.1, 2022, 7}));   // (30 × 24 + 27) / 31
    QCOMPARE(r.TmMoisMin, (ExtremeMois{-1.5, 2021, 1}));   // (30 × -1,5 - 3) / 31
    QCOMPARE(TexteExtremeMois(r.TmMoisMin), QStringLiteral("-1,5 (janvier 2021)"));

    // January: 2 years of 3 have it, short of the 80 % a normal needs.
    QVERIFY(!c.Normales[0].TnMoy);
    // The number of years is given even when the normal itself is withheld.
    QCOMPARE(c.Normales[0].NbAnnees.TnMoy, 2);
    QCOMPARE(c.Normales[1].NbAnnees.TnMoy, 1);
    QVERIFY(!c.Normales[2].TnMoy);

    // Over 2021 and 2022, January rests on both.
    const NormaleMois janvier = CompareAnnees({a2022, a2021}).Normales[0];
    QCOMPARE(janvier.TnMoy, -1.7);    // (-158 / 31 + 52 / 31) / 2
    QCOMPARE(janvier.TxMoy, 3.9);     // (2 + 180 / 31) / 2
    QCOMPARE(janvier.RrTotal, 45.0);  // (30 + 60) / 2
    QCOMPARE(janvier.JoursGel, 16.0); // (31 + 1) / 2
    // 1 day in 2021 and 2 in 2022: the normal of a count keeps its fraction.
    QCOMPARE(janvier.JoursRr1, 1.5);
  }

  void comparablesRefuses() {
    std::vector<ReleveNomme> releves = {
        {"a.met", Releve(2021, {}, "Rennes")},
        {"b.met", Releve(2022, {}, "  rennes ")},
        {"c.met", Releve(2021, {}, "RENNES")},
        {"d.met", Releve(2023, {}, "Brest")},
        {"e.met", Releve(2024, {}, "Rennes")},
    };
    // The vector is trimmed in place and keeps its order, while the refusals are returned. Places
    // match despite case and outer spaces, so "  rennes " stays. c.met repeats the year of a.met,
    // d.met is from another place, and e.met is still kept after both refusals.
    const std::vector<RefusComparaison> refus = RetientComparables(releves);
    QCOMPARE(releves.size(), size_t(3));
    QCOMPARE(releves[0].Nom, QStringLiteral("a.met"));
    QCOMPARE(releves[1].Nom, QStringLiteral("b.met"));
    QCOMPARE(releves[2].Nom, QStringLiteral("e.met"));
    QCOMPARE(refus.size(), size_t(2));
    QCOMPARE(refus[0].Nom, QStringLiteral("c.met"));
    QCOMPARE(refus[0].Message,
             QStringLiteral("Les relevés a.met et c.met sont tous deux de l'année 2021."));
    QCOMPARE(refus[1].Message,
             QStringLiteral("Les relevés a.met (Rennes) et d.met (Brest) ne sont pas du même lieu."));
  }
};

ESSAI_GUILESS_MAIN(TestBilan)
#include "tst_bilan.moc"
