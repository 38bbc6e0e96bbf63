#include <QTest>
#include <vector>

#include "bilan/Bilan.h"
#include "bilan/Horloge.h"
#include "tests/Essais.h"

namespace {

// A year at Quimper where every day has the same readings.
TReleve ReleveSaison(int annee, const char* tn, const char* tx, const char* rr) {
  TReleve r;
  r.Annee = annee;
  r.Lieu = QStringLiteral("Quimper");
  for (int m = 1; m <= 12; ++m)
    for (int d = 1; d <= 31; ++d) {
      TJour& j = r.Jour(m, d);
      j.TprMat = QString::fromLatin1(tn);
      j.TprApm = QString::fromLatin1(tx);
      j.Precipitations = QString::fromLatin1(rr);
      j.HautNeige = QStringLiteral("0");
      j.TempsMat = j.TempsApm = 5;
    }
  return r;
}

std::vector<BilanAnnee> BilansSaison(const std::vector<TReleve>& releves) {
  std::vector<BilanAnnee> bilans;
  for (const TReleve& r : releves) bilans.push_back(CalculeBilan(r));
  return bilans;
}

}  // namespace

// Seasons across two yearly records, ten-day periods, and departures that an
// incomplete figure never makes.
class TestSaisons : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { FixeAujourdHui(QDate(2030, 1, 1)); }

  // 2023: Tn 0, Tx 4, 1 mm a day; 2024 (leap): Tn 1, Tx 5, dry.
  void hiverAvecDecembre() {
    const ComparaisonAnnees c = CompareAnnees(
        BilansSaison({ReleveSaison(2024, "1", "5", "0"), ReleveSaison(2023, "0", "4", "1")}));
    QCOMPARE(NomSaison(0), QStringLiteral("hiver"));
    QCOMPARE(NomSaison(2), QStringLiteral("été"));
    const BilanPeriode& hiver = c.Annees[1].Saisons[0];
    QCOMPARE(hiver.Jours, 31 + 31 + 29);
    QCOMPARE(hiver.TmMoy, 2.7);  // (2 + 3 + 3) / 3
    QCOMPARE(hiver.TnMoy, 0.7);  // (0 + 1 + 1) / 3
    QCOMPARE(hiver.RrTotal, 31.0);
    QCOMPARE(hiver.JoursRr1, 31);
    QCOMPARE(hiver.JoursGel, 31);
    QCOMPARE(hiver.JoursCouvert, 91);
    QCOMPARE(hiver.TnMin->Date.Texte(), QStringLiteral("2023-12-01"));
    QCOMPARE(hiver.TxMax->Valeur, 5.0);
    QVERIFY(hiver.Incomplets.isEmpty());
    const BilanPeriode& printemps = c.Annees[1].Saisons[1];
    QCOMPARE(printemps.Jours, 92);
    QCOMPARE(printemps.TmMoy, 3.0);
    QCOMPARE(printemps.RrTotal, 0.0);
    // 2023's winter has no December 2022: nothing of it is told.
    const BilanPeriode& hiver2023 = c.Annees[0].Saisons[0];
    QVERIFY(!hiver2023.TmMoy);
    QVERIFY(!hiver2023.RrTotal);
    QVERIFY(!hiver2023.JoursGel);
    QVERIFY(!hiver2023.TnMin);
    QVERIFY(!hiver2023.MoisSecs);
    QCOMPARE(hiver2023.Jours, 0);
    QVERIFY(c.Annees[0].Saisons[3].TmMoy);
  }

  // A year that is not the one before gives no December.
  void hiverSansDecembre_data() {
    QTest::addColumn<int>("autre");
    QTest::newRow("seule") << 0;
    QTest::newRow("deux ans avant") << 2022;
    QTest::newRow("l'année d'après") << 2025;
  }
  void hiverSansDecembre() {
    QFETCH(int, autre);
    std::vector<TReleve> releves = {ReleveSaison(2024, "1", "5", "0")};
    if (autre) releves.push_back(ReleveSaison(autre, "0", "4", "1"));
    const ComparaisonAnnees c = CompareAnnees(BilansSaison(releves));
    const BilanAnnee& a2024 = *std::find_if(c.Annees.begin(), c.Annees.end(),
                                            [](const BilanAnnee& a) { return a.Annee == 2024; });
    QVERIFY(!a2024.Saisons[0].TmMoy);
    QVERIFY(!a2024.Saisons[0].JoursOrage);
    QCOMPARE(a2024.Saisons[2].TmMoy, 3.0);
    QCOMPARE(a2024.Saisons[2].Jours, 92);
    // CalculeBilan alone reckons the same.
    QVERIFY(!CalculeBilan(releves[0]).Saisons[0].TmMoy);
  }

  // A season's figure is as whole as its months': a mean goes with any month's
  // mean, a total is incomplete with any month's.
  void saisonIncomplete() {
    TReleve ete = ReleveSaison(2024, "1", "5", "0");
    for (int d = 1; d <= 11; ++d) ete.Jour(7, d).TprApm = QStringLiteral("-");
    ete.Jour(8, 20).Precipitations = QStringLiteral("-");
    const BilanAnnee b = CalculeBilan(ete);
    const BilanPeriode& s = b.Saisons[2];
    QVERIFY(!s.TxMoy);
    QVERIFY(!s.TmMoy);
    QCOMPARE(s.TnMoy, 1.0);
    QCOMPARE(s.RrTotal, 0.0);
    QVERIFY(s.Incomplets.contains(Figures::RrTotal));
    QVERIFY(s.Incomplets.contains(Figures::JoursChaleur));
    QCOMPARE(s.Manquants.Tx, 11);
    QCOMPARE(s.Manquants.Rr, 1);
  }

  // Ten-day periods: 1-10, 11-20, 21 to the end; a mean needs 4 missing days to go.
  void decades_data() {
    QTest::addColumn<int>("manquants");  // mornings blanked from 11 February
    QTest::addColumn<bool>("moyenne");
    QTest::newRow("3 jours") << 3 << true;
    QTest::newRow("4 jours") << 4 << false;
  }
  void decades() {
    QFETCH(int, manquants);
    QFETCH(bool, moyenne);
    TReleve r = ReleveSaison(2024, "1", "5", "0");
    for (int d = 1; d <= 29; ++d) r.Jour(2, d).Precipitations = QString::number(d);
    for (int i = 0; i < manquants; ++i) r.Jour(2, 11 + 2 * i).TprMat = QStringLiteral("-");
    r.Jour(2, 25).TempsApm = 20;
    const BilanAnnee b = CalculeBilan(r);
    const BilanPeriode& fevrier = b.Mois[1];
    QCOMPARE(fevrier.Decades.size(), size_t(3));
    const BilanPeriode& d1 = fevrier.Decades[0];
    const BilanPeriode& d2 = fevrier.Decades[1];
    const BilanPeriode& d3 = fevrier.Decades[2];
    QCOMPARE(d1.Jours, 10);
    QCOMPARE(d3.Jours, 9);
    QCOMPARE(d1.RrTotal, 55.0);   // 1 + ... + 10
    QCOMPARE(d2.RrTotal, 155.0);  // 11 + ... + 20
    QCOMPARE(d3.RrTotal, 225.0);  // 21 + ... + 29
    QCOMPARE(d3.JoursRr10, 9);
    QCOMPARE(d3.JoursOrage, 1);
    QCOMPARE(d2.TnMoy.has_value(), moyenne);
    QCOMPARE(d2.TxMoy, 5.0);
    QVERIFY(d2.Incomplets.contains(Figures::JoursGel));
    QCOMPARE(d1.TnMoy, 1.0);
    QVERIFY(!d1.MoisSec);
    // The month keeps its mean: the rule of the month is its own.
    QCOMPARE(fevrier.TnMoy, 1.0);
  }

  // Five wet years (4 mm a day, Tm 3 °C). January 2024 lacks the rain of 7
  // rainy days: its total is a floor, neither compared nor called dry or not.
  void ecartIncomplet() {
    std::vector<TReleve> releves;
    for (int annee = 2020; annee <= 2024; ++annee)
      releves.push_back(ReleveSaison(annee, "1", "5", "4"));
    TReleve& a2024 = releves.back();
    for (int d = 1; d <= 7; ++d) a2024.Jour(1, d).Precipitations = QStringLiteral("-");
    for (int d = 1; d <= 15; ++d) a2024.Jour(2, d).TprMat = QStringLiteral("-");
    a2024.Jour(3, 1).TempsApm = 24;  // the overcast count of March misses one day
    for (int d = 2; d <= 6; ++d) a2024.Jour(4, d).TempsMat = a2024.Jour(4, d).TempsApm = 24;
    const ComparaisonAnnees c = CompareAnnees(BilansSaison(releves));
    const BilanAnnee& b = c.Annees[4];
    const BilanPeriode& janvier = b.Mois[0];
    QCOMPARE(janvier.RrTotal, 96.0);
    QCOMPARE(c.Normales[0].RrTotal, 124.0);  // on the 4 whole years
    QCOMPARE(c.Normales[0].NbAnnees.RrTotal, 4);
    QVERIFY(!janvier.MoisSec);
    QVERIFY(janvier.Ecarts);
    QVERIFY(!janvier.Ecarts->RrTotal);  // not -28,0
    QCOMPARE(janvier.Ecarts->TmMoy, 0.0);
    // February has lost its mean, and its departure; its rain is compared:
    // 116 against (116 + 3 x 112 + 116) / 5.
    QVERIFY(!b.Mois[1].Ecarts->TnMoy);
    QCOMPARE(b.Mois[1].Ecarts->RrTotal, 2.4);
    // One day untold of 31 keeps a count whole; a run of 5 does not.
    QCOMPARE(b.Mois[2].JoursCouvert, 30);
    QCOMPARE(b.Mois[2].Ecarts->JoursCouvert, -0.8);  // 30 against (4 x 31 + 30) / 5
    QVERIFY(b.Mois[3].Incomplets.contains(Figures::JoursCouvert));
    QVERIFY(!b.Mois[3].Ecarts->JoursCouvert);
    QCOMPARE(c.Normales[3].JoursCouvert, 30.0);
    // The year and the winter go with their months.
    QVERIFY(b.AnneeEntiere.Ecarts);
    QVERIFY(!b.AnneeEntiere.Ecarts->RrTotal);
    QVERIFY(!b.AnneeEntiere.Ecarts->TnMoy);
    QVERIFY(!b.AnneeEntiere.Ecarts->JoursCouvert);
    QCOMPARE(b.AnneeEntiere.Ecarts->TxMoy, 0.0);
    QVERIFY(b.Saisons[0].Ecarts);
    QVERIFY(!b.Saisons[0].Ecarts->RrTotal);
    QCOMPARE(b.Saisons[2].Ecarts->RrTotal, 0.0);
    QCOMPARE(b.Saisons[2].Ecarts->TmMoy, 0.0);
    QCOMPARE(c.NormalesSaisons[2].RrTotal, 368.0);
    // No month is dry; January and February cannot be told.
    QCOMPARE(b.AnneeEntiere.MoisSecs, 0);
    QCOMPARE(b.AnneeEntiere.MoisIndetermines, 2);
    QCOMPARE(c.Annees[3].AnneeEntiere.MoisIndetermines, 0);
  }
};

ESSAI_GUILESS_MAIN(TestSaisons)
#include "tst_saisons.moc"
