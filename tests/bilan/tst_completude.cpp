#include <QTest>
#include <vector>

#include "bilan/Bilan.h"
#include "bilan/Horloge.h"
#include "bilan/JourAnnees.h"
#include "bilan/RoseVents.h"
#include "bilan/TableauBilan.h"
#include "records/Vocabulaire.h"
#include "tests/Essais.h"
#include "tests/TypesEssai.h"

namespace {

// A record whose days all hold the same readings, from which tests blank or
// change a few.
TReleve Plein(int annee, const char* tn = "1", const char* tx = "5", const char* rr = "0") {
  TReleve r;
  r.Annee = annee;
  r.Lieu = QStringLiteral("Rennes");
  for (int m = 1; m <= 12; ++m)
    for (int d = 1; d <= 31; ++d) {
      TJour& j = r.Jour(m, d);
      j.TprMat = QString::fromLatin1(tn);
      j.TprApm = QString::fromLatin1(tx);
      j.PressMat = QStringLiteral("1015");
      j.PressApm = QStringLiteral("1017");
      j.Precipitations = QString::fromLatin1(rr);
      j.HautNeige = QStringLiteral("0");
    }
  return r;
}

// Blanks a field on days `jours` of `mois`, a day past the month's end going on in the next.
void Efface(TReleve& r, TexteCourt<6> TJour::*champ, int mois, const std::vector<int>& jours) {
  const TJoursParMois longueurs = JoursParMois(r.Annee);
  for (int d : jours) {
    int m = mois;
    while (d > longueurs[m]) d -= longueurs[m++];
    r.Jour(m, d).*champ = QStringLiteral("-");
  }
}

std::vector<int> Suite(int premier, int nombre) {
  std::vector<int> jours;
  for (int i = 0; i < nombre; ++i) jours.push_back(premier + i);
  return jours;
}

std::vector<int> UnSurDeux(int nombre) {
  std::vector<int> jours;
  for (int i = 0; i < nombre; ++i) jours.push_back(1 + 2 * i);
  return jours;
}

}  // namespace

// What the summary says of missing days, degree-days, dry months, normals and
// departures, and the day across the years, on small records.
class TestCompletude : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    FixeAujourdHui(QDate(2026, 12, 15));
  }

  // Which means a month keeps when days are missing: 10 scattered days or a
  // run of 4 keep it, 11 days or a run of 5 within the month take it away.
  void regleDesMoyennes_data() {
    QTest::addColumn<int>("tnEfface");  // 0: scattered, 1: run from the 10th, 2: run from the 29th
    QTest::addColumn<int>("tnNombre");
    QTest::addColumn<int>("txNombre");  // scattered from the 2nd, every other day
    QTest::addColumn<int>("pNombre");   // both pressures, run from the 20th
    QTest::addColumn<bool>("tn");
    QTest::addColumn<bool>("tx");
    QTest::addColumn<bool>("tm");
    QTest::addColumn<bool>("p");
    QTest::newRow("rien ne manque") << 0 << 0 << 0 << 0 << true << true << true << true;
    QTest::newRow("10 jours épars") << 0 << 10 << 0 << 0 << true << true << true << true;
    QTest::newRow("11 jours épars") << 0 << 11 << 0 << 0 << false << true << false << true;
    QTest::newRow("4 jours de suite") << 1 << 4 << 0 << 0 << true << true << true << true;
    QTest::newRow("5 jours de suite") << 1 << 5 << 0 << 0 << false << true << false << true;
    QTest::newRow("5 de suite à cheval sur la fin du mois")
        << 2 << 5 << 0 << 0 << true << true << true << true;
    QTest::newRow("Tm : 6 jours sans Tn et 5 sans Tx")
        << 0 << 6 << 5 << 0 << true << true << false << true;
    QTest::newRow("pression : 4 jours sans aucune")
        << 0 << 0 << 0 << 4 << true << true << true << true;
    QTest::newRow("pression : 5 jours sans aucune")
        << 0 << 0 << 0 << 5 << true << true << true << false;
  }
  void regleDesMoyennes() {
    QFETCH(int, tnEfface);
    QFETCH(int, tnNombre);
    QFETCH(int, txNombre);
    QFETCH(int, pNombre);
    QFETCH(bool, tn);
    QFETCH(bool, tx);
    QFETCH(bool, tm);
    QFETCH(bool, p);
    TReleve r = Plein(2023);
    const int debut = tnEfface == 1 ? 10 : 29;
    Efface(r, &TJour::TprMat, 1, tnEfface == 0 ? UnSurDeux(tnNombre) : Suite(debut, tnNombre));
    std::vector<int> joursTx;
    for (int i = 0; i < txNombre; ++i) joursTx.push_back(2 + 2 * i);
    Efface(r, &TJour::TprApm, 1, joursTx);
    Efface(r, &TJour::PressMat, 1, Suite(20, pNombre));
    Efface(r, &TJour::PressApm, 1, Suite(20, pNombre));
    Efface(r, &TJour::PressMat, 1, {5});  // one pressure is enough for a day
    const BilanAnnee b = CalculeBilan(r);
    const BilanPeriode& janvier = b.Mois[0];
    QCOMPARE(janvier.TnMoy.has_value(), tn);
    QCOMPARE(janvier.TxMoy.has_value(), tx);
    QCOMPARE(janvier.TmMoy.has_value(), tm);
    QCOMPARE(janvier.PMoy.has_value(), p);
    if (tnEfface == 2) {
      QCOMPARE(janvier.Manquants.Tn, 3);
      QCOMPARE(b.Mois[1].Manquants.Tn, 2);
      QVERIFY(b.Mois[1].TnMoy);
    } else {
      QCOMPARE(janvier.Manquants.Tn, tnNombre);
    }
    QCOMPARE(janvier.Manquants.Tx, txNombre);
    QCOMPARE(janvier.Manquants.P, pNombre);
    QCOMPARE(janvier.Manquants.Rr, 0);
    // The year's mean goes with its months'.
    QCOMPARE(b.AnneeEntiere.TnMoy.has_value(), tn);
    QCOMPARE(b.AnneeEntiere.TmMoy.has_value(), tm);
    QCOMPARE(b.AnneeEntiere.PMoy.has_value(), p);
    QCOMPARE(b.AnneeEntiere.Manquants.Tn, tnNombre);
  }

  void incompletsNommes() {
    TReleve r = Plein(2023);
    QVERIFY(CalculeBilan(r).Mois[2].Incomplets.isEmpty());
    Efface(r, &TJour::Precipitations, 3, {4});
    Efface(r, &TJour::TprApm, 3, {6});
    Efface(r, &TJour::HautNeige, 5, {1});
    const BilanAnnee b = CalculeBilan(r);
    QCOMPARE(b.Mois[2].Incomplets,
             QStringList({"rr_total", "jours_rr_1", "jours_rr_5", "jours_rr_10", "jours_sans_degel",
                          "jours_chaleur", "jours_forte_chaleur", "dju_chauffage",
                          "dju_climatisation"}));
    QCOMPARE(b.Mois[4].Incomplets, QStringList({"jours_neige"}));
    QCOMPARE(b.AnneeEntiere.Incomplets.size(), 10);
    // Totals and counts are still given, over the readings.
    QCOMPARE(b.Mois[2].RrTotal, 0.0);
    QCOMPARE(b.Mois[2].JoursGel, std::optional<int>(0));
    QCOMPARE(b.Mois[2].JoursChaleur, std::optional<int>(0));
    QCOMPARE(b.AnneeEntiere.Manquants, (ManquantsBilan{0, 1, 1, 1, 0}));
  }

  void anneeAvecUnMoisSansMoyenne() {
    TReleve r = Plein(2023);
    Efface(r, &TJour::TprMat, 6, UnSurDeux(11));
    const BilanAnnee b = CalculeBilan(r);
    QVERIFY(!b.Mois[5].TnMoy);
    QCOMPARE(b.Mois[6].TnMoy, 1.0);
    QVERIFY(!b.AnneeEntiere.TnMoy);
    QVERIFY(!b.AnneeEntiere.TmMoy);
    QCOMPARE(b.AnneeEntiere.TxMoy, 5.0);
    QCOMPARE(b.AnneeEntiere.JoursGel, std::optional<int>(0));
    QCOMPARE(b.AnneeEntiere.Incomplets.first(), QStringLiteral("jours_gel"));
  }

  // The current month is judged on its days so far; the days to come are no days.
  void joursApresAujourdhui() {
    TReleve r = Plein(2023);
    for (int m = 3; m <= 12; ++m)
      for (int d = m == 3 ? 16 : 1; d <= 31; ++d) r.Jour(m, d) = TJour();
    FixeAujourdHui(QDate(2023, 3, 15));
    const BilanAnnee b = CalculeBilan(r);
    FixeAujourdHui(QDate(2026, 12, 15));
    QCOMPARE(b.Mois[2].Jours, 15);
    QCOMPARE(b.Mois[2].Manquants, ManquantsBilan{});
    QCOMPARE(b.Mois[2].TnMoy, 1.0);
    QVERIFY(b.Mois[2].Incomplets.isEmpty());
    QCOMPARE(b.Mois[3].Jours, 0);
    QCOMPARE(b.Mois[3].Manquants, ManquantsBilan{});
    QVERIFY(!b.Mois[3].TnMoy);
    QCOMPARE(b.AnneeEntiere.Jours, 31 + 28 + 15);
    QCOMPARE(b.AnneeEntiere.Manquants, ManquantsBilan{});
    // Seen later, the same record misses those days.
    const BilanAnnee ensuite = CalculeBilan(r);
    QCOMPARE(ensuite.Mois[2].Manquants.Tn, 16);
    QVERIFY(!ensuite.Mois[2].TnMoy);
    // 29 February of a common year is no day, missing or not.
    QCOMPARE(ensuite.Mois[1].Jours, 28);
    QCOMPARE(ensuite.Mois[1].Manquants.Tn, 0);
  }

  // In the current year, the months still to come are outside the period: the
  // year keeps its means, unless a month so far has none.
  void moyennesDeLAnneeEnCours() {
    TReleve r = Plein(2023);
    FixeAujourdHui(QDate(2023, 6, 15));
    const BilanAnnee b = CalculeBilan(r);
    Efface(r, &TJour::TprMat, 2, Suite(1, 5));
    const BilanAnnee fevrierSansTn = CalculeBilan(r);
    FixeAujourdHui(QDate(2026, 12, 15));
    QVERIFY(!b.Mois[6].TnMoy);
    QCOMPARE(b.AnneeEntiere.TnMoy, 1.0);
    QCOMPARE(b.AnneeEntiere.TxMoy, 5.0);
    QCOMPARE(b.AnneeEntiere.TmMoy, 3.0);
    QCOMPARE(b.AnneeEntiere.PMoy, 1016.0);
    QVERIFY(!fevrierSansTn.AnneeEntiere.TnMoy);
    QVERIFY(!fevrierSansTn.AnneeEntiere.TmMoy);
    QCOMPARE(fevrierSansTn.AnneeEntiere.TxMoy, 5.0);
  }

  void degresJours_data() {
    QTest::addColumn<QString>("tn");
    QTest::addColumn<QString>("tx");
    QTest::addColumn<double>("chauffage");
    QTest::addColumn<double>("climatisation");
    QTest::newRow("Tm 18 exactement") << "14"
                                      << "22" << 0.0 << 0.0;
    QTest::newRow("Tm 17,9") << "13,9"
                             << "21,9" << 3.1 << 0.0;  // 0,1 × 31
    QTest::newRow("Tm 18,05") << "14,1"
                              << "22" << 0.0 << 1.6;  // 0,05 × 31 = 1,55
    QTest::newRow("Tm 15") << "10"
                           << "20" << 93.0 << 0.0;
  }
  void degresJours() {
    QFETCH(QString, tn);
    QFETCH(QString, tx);
    QFETCH(double, chauffage);
    QFETCH(double, climatisation);
    const BilanAnnee b = CalculeBilan(Plein(2023, qPrintable(tn), qPrintable(tx)));
    QCOMPARE(b.Mois[0].DjuChauffage, chauffage);
    QCOMPARE(b.Mois[0].DjuClimatisation, climatisation);
    QVERIFY(b.Mois[0].Incomplets.isEmpty());
  }
  void degresJoursSurLesJoursAyantTnEtTx() {
    TReleve r = Plein(2023, "10", "20");
    Efface(r, &TJour::TprApm, 1, {1, 2});
    const BilanPeriode janvier = CalculeBilan(r).Mois[0];
    QCOMPARE(janvier.DjuChauffage, 87.0);  // 29 days of 3
    QVERIFY(janvier.Incomplets.contains(QStringLiteral("dju_chauffage")));
    QVERIFY(!CalculeBilan(Plein(2023, "-", "20")).Mois[0].DjuChauffage);
  }

  void moisSec_data() {
    QTest::addColumn<QString>("rr");  // each day
    QTest::addColumn<int>("rrManquants");
    QTest::addColumn<QString>("tx");  // Tn 0
    QTest::addColumn<int>("sec");     // -1: none
    // 31 days: rain of the month 31 × rr, Tm = tx / 2.
    QTest::newRow("pluie = 2 × Tm") << "1" << 0 << "31" << 1;    // 31 ≤ 31
    QTest::newRow("pluie > 2 × Tm") << "1" << 0 << "30,8" << 0;  // 31 > 30,8
    QTest::newRow("pluie incomplète") << "0" << 1 << "30" << -1;
    QTest::newRow("Tm absente") << "0" << 0 << "-" << -1;
  }
  void moisSec() {
    QFETCH(QString, rr);
    QFETCH(int, rrManquants);
    QFETCH(QString, tx);
    QFETCH(int, sec);
    TReleve r = Plein(2023, "0", qPrintable(tx), qPrintable(rr));
    Efface(r, &TJour::Precipitations, 1, Suite(1, rrManquants));
    const BilanAnnee b = CalculeBilan(r);
    QCOMPARE(b.Mois[0].MoisSec, sec < 0 ? std::optional<bool>() : std::optional<bool>(sec == 1));
    QVERIFY(!b.AnneeEntiere.MoisSec);
  }

  // Normals rest on the unrounded monthly figures of the years that have them
  // complete, and need 80 % of the years.
  void normales() {
    std::vector<BilanAnnee> annees;
    for (int i = 0; i < 5; ++i) {
      TReleve r = Plein(2020 + i);
      // January: means 32,3 / 31 = 1,042 (1,0 shown) twice, 33,2 / 31 = 1,071 (1,1) once.
      if (i < 3) r.Jour(1, 7).TprMat = i == 2 ? QStringLiteral("3,2") : QStringLiteral("2,3");
      if (i >= 3) Efface(r, &TJour::TprMat, 1, Suite(1, 31));
      // March: one year of five without a Tx mean, its rain incomplete.
      if (i == 4) {
        Efface(r, &TJour::TprApm, 3, UnSurDeux(11));
        Efface(r, &TJour::Precipitations, 3, {30});
      }
      // May: two years of five without a Tx mean.
      if (i >= 3) Efface(r, &TJour::TprApm, 5, Suite(1, 5));
      r.Jour(3, 2).Precipitations = QString::number(10 * i);
      annees.push_back(CalculeBilan(r));
    }
    const ComparaisonAnnees c = CompareAnnees(annees);
    // January: 3 years of 5 have Tn, not enough.
    QVERIFY(!c.Normales[0].TnMoy);
    QCOMPARE(c.Normales[0].NbAnnees.TnMoy, 3);
    QCOMPARE(c.Normales[0].TxMoy, 5.0);
    QCOMPARE(c.Normales[0].NbAnnees.TxMoy, 5);
    const ComparaisonAnnees trois = CompareAnnees({annees[0], annees[1], annees[2]});
    QCOMPARE(trois.Normales[0].TnMoy, 1.1);  // the rounded means would give 1,0
    QCOMPARE(trois.Normales[0].NbAnnees.TnMoy, 3);
    // March: 4 years of 5 are enough; the incomplete rain is left out.
    QCOMPARE(c.Normales[2].TxMoy, 5.0);
    QCOMPARE(c.Normales[2].NbAnnees.TxMoy, 4);
    QCOMPARE(c.Normales[2].NbAnnees.RrTotal, 4);
    QCOMPARE(c.Normales[2].RrTotal, 15.0);        // (0 + 10 + 20 + 30) / 4
    QCOMPARE(c.Normales[2].DjuChauffage, 465.0);  // 31 × 15
    QCOMPARE(c.Normales[2].NbAnnees.DjuChauffage, 4);
    // May: 3 years of 5 are not.
    QVERIFY(!c.Normales[4].TxMoy);
    QCOMPARE(c.Normales[4].NbAnnees.TxMoy, 3);
    QVERIFY(AssezDAnnees(4, 5));
    QVERIFY(!AssezDAnnees(3, 5));
    QVERIFY(AssezDAnnees(1, 1));
    QVERIFY(!AssezDAnnees(0, 0));
  }

  // The year's normals add up the unrounded monthly normals and round once:
  // twelve months of 1,35 mm make 16,2 mm, not twelve times 1,4.
  void normaleDeLAnnee() {
    TReleve a = Plein(2021), b = Plein(2022);
    for (int m = 1; m <= 12; ++m) {
      a.Jour(m, 7).Precipitations = QStringLiteral("1,3");
      b.Jour(m, 7).Precipitations = QStringLiteral("1,4");
    }
    const ComparaisonAnnees c = CompareAnnees({CalculeBilan(a), CalculeBilan(b)});
    QCOMPARE(c.Normales[0].RrTotal, 1.4);
    const NormaleMois annee = NormaleAnnee(c.Normales);
    QCOMPARE(annee.RrTotal, 16.2);
    QCOMPARE(annee.TnMoy, 1.0);
    QCOMPARE(annee.DjuChauffage, 365 * 15.0);
    const TableBilan table = TableMois(c.Annees[0], &c.Normales);
    // The year's normals follow the year, before the seasons.
    QCOMPARE(table.Lignes[13], QStringLiteral("Normale"));
    QCOMPARE(table.Lignes.last(), QStringLiteral("Automne"));
    const auto pluie = std::find_if(table.Colonnes.cbegin(), table.Colonnes.cend(),
                                    [](const ColonneTable& col) { return col.Titre == "Pluie (mm)"; });
    QVERIFY(pluie != table.Colonnes.cend());
    QCOMPARE(table.Cases[13][size_t(pluie - table.Colonnes.cbegin())].Texte,
             QStringLiteral("16,2"));
  }

  void ecarts() {
    TReleve froid = Plein(2021), doux = Plein(2022, "2", "6", "1");
    froid.Jour(1, 7).TprMat = QStringLiteral("2,3");  // Tn of January 1,042
    Efface(doux, &TJour::TprApm, 2, Suite(1, 5));
    const ComparaisonAnnees c = CompareAnnees({CalculeBilan(doux), CalculeBilan(froid)});
    const EcartsMois& e = *c.Annees[0].Mois[0].Ecarts;
    QCOMPARE(e.TnMoy, -0.5);  // 1,042 - 1,521
    QCOMPARE(e.TxMoy, -0.5);
    QCOMPARE(e.TmMoy, -0.5);
    QCOMPARE(e.RrTotal, -15.5);
    QCOMPARE(c.Annees[1].Mois[0].Ecarts->TnMoy, 0.5);
    // February: no Tx mean in 2022, one year of two is not enough.
    QVERIFY(!c.Annees[0].Mois[1].Ecarts->TxMoy);
    QVERIFY(!c.Annees[1].Mois[1].Ecarts->TxMoy);
    QCOMPARE(c.Annees[0].Mois[1].Ecarts->TnMoy, -0.5);
    // The year against the year's normals: no Tx mean in 2022, and no year's
    // normal of Tx without February's.
    QVERIFY(!c.Annees[0].AnneeEntiere.Ecarts->TxMoy);
    QVERIFY(!c.Annees[1].AnneeEntiere.Ecarts->TxMoy);
    QVERIFY(c.Annees[1].AnneeEntiere.Ecarts->TnMoy);
    // A single year has no departures.
    QVERIFY(!CompareAnnees({CalculeBilan(froid)}).Annees[0].Mois[0].Ecarts);
  }

  void leJourAcrossLesAnnees() {
    TReleve a2023 = Plein(2023, "1", "9", "0"), a2024 = Plein(2024, "-3", "9", "4,5"),
            a2020 = Plein(2020, "-3", "12", "-");
    a2024.Jour(2, 29).TprMat = QStringLiteral("-5");
    a2020.Jour(2, 29).TprApm = QStringLiteral("abc");
    a2023.Jour(2, 29).TprMat = QStringLiteral("-9");  // no day in 2023
    const JourAnnees j = CalculeJourAnnees({&a2024, &a2023, &a2020}, 2, 29);
    QCOMPARE(j.Annees.size(), size_t(2));
    QCOMPARE(j.Annees[0].Annee, 2020);
    QCOMPARE(j.Annees[0].Tn, -3.0);
    QVERIFY(!j.Annees[0].Tx);
    QVERIFY(!j.Annees[0].Rr);
    QCOMPARE(j.Annees[1].Annee, 2024);
    QCOMPARE(j.TnMin, (RecordJourAnnee{-5, 2024}));
    QCOMPARE(j.TnMax, (RecordJourAnnee{-3, 2020}));
    QCOMPARE(j.TxMin, (RecordJourAnnee{9, 2024}));
    QCOMPARE(j.RrMax, (RecordJourAnnee{4.5, 2024}));
    QCOMPARE(j.TnMoy, -4.0);
    QCOMPARE(j.TxMoy, 9.0);

    const JourAnnees mars = CalculeJourAnnees({&a2024, &a2023, &a2020}, 3, 1);
    QCOMPARE(mars.Annees.size(), size_t(3));
    QCOMPARE(mars.TnMin, (RecordJourAnnee{-3, 2020}));  // a tie: the earliest year
    QCOMPARE(mars.TxMax, (RecordJourAnnee{12, 2020}));
    QCOMPARE(mars.TxMin, (RecordJourAnnee{9, 2023}));
    QCOMPARE(mars.TnMoy, -1.7);  // -5 / 3
    const JourAnnees vide = CalculeJourAnnees({&a2023}, 2, 29);
    QVERIFY(vide.Annees.empty());
    QVERIFY(!vide.TnMin && !vide.TnMoy && !vide.RrMax);
  }

  // Morning and afternoon readings with a direction, by force; the others left out.
  void roseDesVents() {
    TReleve r = Plein(2023);
    r.Jour(7, 1).DirVentMat = 0;  // N, force not read
    r.Jour(7, 1).DirVentApm = 2;
    r.Jour(7, 1).ForceVentApm = 3;
    r.Jour(7, 2).DirVentMat = 2;
    r.Jour(7, 2).ForceVentMat = 3;
    r.Jour(7, 2).DirVentApm = 9;  // outside 0..7
    r.Jour(7, 2).ForceVentApm = 2;
    r.Jour(7, 3).ForceVentMat = 4;  // no direction
    r.Jour(8, 1).DirVentMat = 7;
    r.Jour(8, 1).ForceVentMat = 5;
    r.Jour(2, 30).DirVentMat = 1;  // no day
    const RoseVents juillet = CalculeRose(r, 7);
    QCOMPARE(juillet.Total, 3);
    QCOMPARE(juillet.Nombre[0][0], 1);
    QCOMPARE(juillet.Nombre[2][3], 2);
    QCOMPARE(juillet.Part(2, 5), 200.0 / 3);
    QCOMPARE(juillet.Part(2, 2), 0.0);
    const RoseVents annee = CalculeRose(r, 0);
    QCOMPARE(annee.Total, 4);
    QCOMPARE(annee.Nombre[7][5], 1);
    QCOMPARE(CalculeRose(r, 3).Total, 0);
    QCOMPARE(CalculeRose(r, 3).Part(0, 5), 0.0);
  }

  void moisJourLus_data() {
    QTest::addColumn<QString>("texte");
    QTest::addColumn<bool>("valide");
    QTest::newRow("29 février") << "02-29" << true;
    QTest::newRow("31 décembre") << "12-31" << true;
    QTest::newRow("30 février") << "02-30" << false;
    QTest::newRow("31 avril") << "04-31" << false;
    QTest::newRow("mois 13") << "13-01" << false;
    QTest::newRow("jour 0") << "01-00" << false;
    QTest::newRow("sans zéros") << "2-9" << false;
    QTest::newRow("avec l'année") << "2024-02-29" << false;
  }
  void moisJourLus() {
    QFETCH(QString, texte);
    QFETCH(bool, valide);
    QCOMPARE(LitMoisJour(texte).has_value(), valide);
  }
};

ESSAI_GUILESS_MAIN(TestCompletude)
#include "tst_completude.moc"
