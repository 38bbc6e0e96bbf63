#include <QTest>
#include <vector>

#include "bilan/Bilan.h"
#include "bilan/Horloge.h"
#include "bilan/TableauBilan.h"
#include "tests/Essais.h"

namespace {

// A record of 2023 where every half-day is "Nuageux" (3) and every reading there.
TReleve ReleveNuageux() {
  TReleve r;
  r.Annee = 2023;
  r.Lieu = QStringLiteral("Brest");
  for (int m = 1; m <= 12; ++m)
    for (int d = 1; d <= 31; ++d) {
      TJour& j = r.Jour(m, d);
      j.TempsMat = j.TempsApm = 3;
      j.TprMat = QStringLiteral("2");
      j.TprApm = QStringLiteral("8");
      j.Precipitations = QStringLiteral("0");
      j.HautNeige = QStringLiteral("0");
    }
  return r;
}

const GroupeTempsVu& GroupeVuNomme(const QString& cle) {
  for (const GroupeTempsVu& g : GroupesTempsVus())
    if (*g.Cle == cle) return g;
  qFatal("groupe %s inconnu", qPrintable(cle));
  return GroupesTempsVus()[0];
}

}  // namespace

// The weather seen, counted from the pictograms of the morning and afternoon.
class TestTempsVu : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { FixeAujourdHui(QDate(2030, 1, 1)); }

  // A day of each group from its two codes; 24 is "no pictogram", 23 "unknown".
  void jourVu_data() {
    QTest::addColumn<QString>("groupe");
    QTest::addColumn<int>("mat");
    QTest::addColumn<int>("apm");
    QTest::addColumn<int>("attendu");  // 1 counts, 0 does not, -1 cannot be told
    QTest::newRow("orage l'après-midi seulement") << "jours_orage" << 3 << 20 << 1;
    QTest::newRow("orage l'après-midi, matin absent") << "jours_orage" << 24 << 8 << 1;
    QTest::newRow("foyers orageux le matin") << "jours_orage" << 19 << 24 << 1;
    QTest::newRow("pas d'orage, deux moitiés") << "jours_orage" << 3 << 7 << 0;
    QTest::newRow("pas d'orage le matin, après-midi absent") << "jours_orage" << 3 << 24 << -1;
    QTest::newRow("inconnu ne décide pas") << "jours_orage" << 23 << 3 << -1;
    QTest::newRow("neige faible") << "jours_neige_tombee" << 16 << 0 << 1;
    QTest::newRow("pluie et neige mêlées") << "jours_neige_tombee" << 3 << 17 << 1;
    QTest::newRow("averse de pluie et de neige") << "jours_neige_tombee" << 22 << 24 << 1;
    QTest::newRow("pluie n'est pas neige") << "jours_neige_tombee" << 6 << 7 << 0;
    QTest::newRow("brouillard givrant") << "jours_brouillard" << 13 << 1 << 1;
    QTest::newRow("verglas") << "jours_verglas" << 24 << 14 << 1;
    QTest::newRow("verglas, rien de relevé") << "jours_verglas" << 24 << 24 << -1;
    QTest::newRow("soleil puis peu nuageux") << "jours_soleil" << 0 << 1 << 1;
    QTest::newRow("soleil puis voilé") << "jours_soleil" << 0 << 2 << 0;
    QTest::newRow("soleil, après-midi absent") << "jours_soleil" << 0 << 24 << -1;
    QTest::newRow("couvert absent le matin, pluie l'après-midi") << "jours_soleil" << 24 << 7 << 0;
    QTest::newRow("couvert deux fois") << "jours_couvert" << 5 << 5 << 1;
    QTest::newRow("couvert puis très nuageux") << "jours_couvert" << 5 << 4 << 0;
    QTest::newRow("couvert le matin seulement relevé") << "jours_couvert" << 5 << 24 << -1;
  }
  void jourVu() {
    QFETCH(QString, groupe);
    QFETCH(int, mat);
    QFETCH(int, apm);
    QFETCH(int, attendu);
    const std::optional<bool> vu = JourVu(GroupeVuNomme(groupe), mat, apm);
    QCOMPARE(vu ? int(*vu) : -1, attendu);
  }

  // March's thunder count when days cannot be told: 10 scattered or a run of
  // 4 keep it whole, 11 or a run of 5 make it incomplete, none told leave it empty.
  void moisIndetermine_data() {
    QTest::addColumn<std::vector<int>>("indetermines");  // afternoons blanked in March
    QTest::addColumn<int>("orages");                     // of the days told
    QTest::addColumn<bool>("incomplet");
    QTest::addColumn<bool>("vide");
    const auto epars = [](int n) {
      std::vector<int> jours;
      for (int i = 0; i < n; ++i) jours.push_back(2 + 2 * i);
      return jours;
    };
    const auto suite = [](int debut, int n) {
      std::vector<int> jours;
      for (int i = 0; i < n; ++i) jours.push_back(debut + i);
      return jours;
    };
    std::vector<int> tous = suite(1, 31);
    QTest::newRow("tout est dit") << std::vector<int>{} << 3 << false << false;
    QTest::newRow("10 jours épars") << epars(10) << 3 << false << false;
    QTest::newRow("11 jours épars") << epars(11) << 3 << true << false;
    QTest::newRow("4 de suite") << suite(20, 4) << 3 << false << false;
    QTest::newRow("5 de suite") << suite(20, 5) << 3 << true << false;
    QTest::newRow("rien de dit") << tous << 0 << false << true;
  }
  void moisIndetermine() {
    QFETCH(std::vector<int>, indetermines);
    QFETCH(int, orages);
    QFETCH(bool, incomplet);
    QFETCH(bool, vide);
    TReleve r = ReleveNuageux();
    // Thunder on the 1st afternoon only, the 3rd morning only, and the 31st.
    r.Jour(3, 1).TempsApm = 20;
    r.Jour(3, 3).TempsMat = 8;
    r.Jour(3, 31).TempsApm = 19;
    for (int d : indetermines) {
      r.Jour(3, d).TempsMat = 3;
      r.Jour(3, d).TempsApm = 24;
    }
    if (vide)
      for (int d = 1; d <= 31; ++d) r.Jour(3, d).TempsMat = 24;
    const BilanAnnee b = CalculeBilan(r);
    const BilanPeriode& mars = b.Mois[2];
    QCOMPARE(mars.JoursOrage, vide ? std::nullopt : std::optional<int>(orages));
    QCOMPARE(mars.Incomplets.contains(Figures::JoursOrage), incomplet);
    QCOMPARE(mars.Indetermines[0].Jours, int(indetermines.size()));
    // The year follows its months.
    QCOMPARE(b.AnneeEntiere.JoursOrage, std::optional<int>(orages));
    QCOMPARE(b.AnneeEntiere.Incomplets.contains(Figures::JoursOrage), incomplet);
    // A count of weather seen says nothing of the others.
    QCOMPARE(mars.JoursSoleil, vide ? std::nullopt : std::optional<int>(0));
    QVERIFY(!mars.Incomplets.contains(Figures::RrTotal));
  }

  // Each group counted over a month of mixed days.
  void chaqueGroupe() {
    TReleve r = ReleveNuageux();
    const int jours[][3] = {{1, 0, 1},  {2, 1, 0},   {3, 5, 5},   {4, 5, 5},  {5, 12, 3},
                            {6, 3, 13}, {7, 14, 24}, {8, 11, 16}, {9, 10, 3}, {10, 0, 24}};
    for (const auto& [d, mat, apm] : jours) {
      r.Jour(6, d).TempsMat = mat;
      r.Jour(6, d).TempsApm = apm;
    }
    const BilanAnnee b = CalculeBilan(r);
    const BilanPeriode& juin = b.Mois[5];
    QCOMPARE(juin.JoursSoleil, 2);       // the 1st and 2nd; the 10th cannot be told
    QCOMPARE(juin.JoursCouvert, 2);      // the 3rd and 4th
    QCOMPARE(juin.JoursBrouillard, 2);   // the 5th and 6th
    QCOMPARE(juin.JoursVerglas, 1);      // the 7th, afternoon absent
    QCOMPARE(juin.JoursNeigeTombee, 2);  // the 8th and 9th
    QCOMPARE(juin.JoursOrage, 0);
    QCOMPARE(juin.Indetermines[4].Jours, 1);  // sun: the 10th
    QCOMPARE(juin.Indetermines[3].Jours, 1);  // glaze: the 10th; the 7th is glaze all the same
    QCOMPARE(juin.Indetermines[0].Jours, 2);  // thunder: the 7th and 10th
    QVERIFY(juin.Incomplets.isEmpty());
  }

  // Over the years: the normal of each count, its records, and the tables.
  void surLesAnnees() {
    std::vector<BilanAnnee> bilans;
    for (int annee : {2021, 2022}) {
      TReleve r = ReleveNuageux();
      r.Annee = annee;
      for (int d = 1; d <= (annee == 2021 ? 2 : 5); ++d) r.Jour(7, d).TempsApm = 8;
      bilans.push_back(CalculeBilan(r));
    }
    const ComparaisonAnnees c = CompareAnnees(bilans);
    QCOMPARE(c.Normales[6].JoursOrage, 3.5);
    QCOMPARE(c.Normales[6].NbAnnees.JoursOrage, 2);
    QCOMPARE(c.Normales[0].JoursOrage, 0.0);
    QCOMPARE(NormaleAnnee(c.Normales).JoursOrage, 3.5);
    QCOMPARE(c.Annees[1].Mois[6].Ecarts->JoursOrage, 1.5);
    QCOMPARE(c.Records.TempsVusMax[0], (ExtremeMois{5, 2022, 7}));
    QVERIFY(!c.Records.TempsVusMax[4]);  // no sunny day at all: no record
    const TableBilan records = TableRecords(c);
    const qsizetype ligne = records.Lignes.indexOf(QStringLiteral("Mois le plus orageux (j)"));
    QVERIFY(ligne >= 0);
    QCOMPARE(records.Cases[size_t(ligne)][0].Texte, QStringLiteral("5"));
    QCOMPARE(records.Cases[size_t(ligne)][1].Texte, QStringLiteral("juillet 2022"));
    const TableBilan normales = TableNormales(c);
    QCOMPARE(normales.Colonnes[7].Titre, QStringLiteral("Jours d'orage"));
    QCOMPARE(normales.Cases[6][7].Nombre, 3.5);
    const TableBilan annee = TableMois(c.Annees[1], &c.Normales);
    const auto colonne = [&annee](const QString& titre) {
      for (size_t i = 0; i < annee.Colonnes.size(); ++i)
        if (annee.Colonnes[i].Titre == titre) return i;
      return size_t(0);
    };
    QCOMPARE(annee.Cases[6][colonne(QStringLiteral("Jours d'orage"))].Texte, QStringLiteral("5"));
    QCOMPARE(annee.Cases[6][colonne(QStringLiteral("Écart jours d'orage (j)"))].Texte,
             QLocale().toString(1.5, 'f', 1).prepend(QLatin1Char('+')));
    QCOMPARE(annee.Lignes[13], QStringLiteral("Normale"));
    QCOMPARE(annee.Cases[13][colonne(QStringLiteral("Jours d'orage"))].Nombre, 3.5);
  }
};

ESSAI_GUILESS_MAIN(TestTempsVu)
#include "tst_tempsvu.moc"
