/*
 * Builds the table of a month from a prepared record and compares its texts with expected ones.
 * The tests share one path: a TReleve, the ClimatAnnee worked out from it by ClimatAvecAnnees(),
 * then TableClimatologique(), which takes both. Whether other years join the climate decides
 * whether normals and departures appear. A test that alters a reading must do so before the
 * climate is worked out, or the two would disagree.
 */
#include <QtTest>

#include "tests/Essais.h"
#include "tests/views/ReleveClimatologique.h"
#include "views/TableauClimatologique.h"

// The monthly table observers print, as plain texts: the day lines, the
// ten-day periods, the month's figures, their normals and departures, each
// checked against values worked by hand.
class TestTableauClimatologique : public QObject {
  Q_OBJECT

  static const FigureClimatologique* FigureNommee(const TableauClimatologique& t,
                                                  const QString& nom) {
    // Looks through the measures, then the counts. The pointer leads into `t` and lasts no longer
    // than it; an unknown name gives null, so callers check it before reading the figure.
    for (const auto* liste : {&t.Mesures, &t.Comptes})
      for (const FigureClimatologique& f : *liste)
        if (f.Nom == nom) return &f;
    return nullptr;
  }

  // The climate of the record alone or, with `autres`, of the record and five ordinary years, 2015
  // to 2019. The record's own year counts in the normals, which makes six.
  static ClimatAnnee ClimatAvecAnnees(const TReleve& r, bool autres) {
    std::vector<BilanAnnee> annees;
    if (autres)
      for (int a = 2015; a <= 2019; ++a) annees.push_back(CalculeBilan(ReleveMarsOrdinaire(a)));
    return CalculeClimat(r, annees);
  }

 private slots:
  // Texts formed with the default locale would otherwise follow the machine's settings.
  void initTestCase() { QLocale::setDefault(QLocale(QLocale::French, QLocale::France)); }

  void lignesDesJours_data() {
    QTest::addColumn<int>("jour");
    QTest::addColumn<QStringList>("textes");  // Tn, Tx, Tm, Ampl., pluie, neige, vents
    // The mean is (-2,0 + 5,5) / 2 = 1,75, shown as 1,8.
    QTest::newRow("gel et orage") << 1 << QStringList{"-2,0", "5,5", "1,8",       "7,5",
                                                      "12,4", "0,0", "Modéré SO", "Nul"};
    // Here Tn is above Tx: the range stays negative, -1,0 + 0,5 = -0,5, and the mean of -0,75
    // shows as -0,8.
    QTest::newRow("sans dégel") << 2 << QStringList{"-0,5", "-1,0", "-0,8", "-0,5",
                                                    "5,0",  "0,0",  "",     ""};
    // Without a readable Tn there is neither mean nor range: their cells are empty, not "-".
    QTest::newRow("Tn illisible") << 5 << QStringList{"abc", "12,0", "", "", "0,0", "0,0", "", ""};
    QTest::newRow("ordinaire") << 31
                               << QStringList{"2,0", "12,0", "7,0", "10,0", "0,0", "0,0", "", ""};
  }
  void lignesDesJours() {
    QFETCH(int, jour);
    QFETCH(QStringList, textes);
    const TReleve r = ReleveMarsClimatologique();
    const TableauClimatologique t =
        TableClimatologique(r, 3, ClimatAvecAnnees(r, false), QLocale(QLocale::French));
    QCOMPARE(int(t.Jours.size()), 31);
    const LigneClimatologique& l = t.Jours[size_t(jour - 1)];
    QCOMPARE(l.Libelle, QString::number(jour));
    QStringList lus;
    // Comparing the whole list also fixes the number of cells and their order.
    for (const CaseBilan& c : l.Cases) lus << c.Texte;
    QCOMPARE(lus, textes);
    // An unreadable reading is shown as typed, in italics: it counts nowhere.
    QCOMPARE(l.Cases[CjTn].Italique, jour == 5);
  }

  void picturesEtCommentaire() {
    const TReleve r = ReleveMarsClimatologique();
    const TableauClimatologique t = TableClimatologique(r, 3, ClimatAvecAnnees(r, false));
    QCOMPARE(t.Jours[0].TempsMat, 3);
    QCOMPARE(t.Jours[0].TempsApm, 8);
    // Jours counts from 0, so Jours[5] is the 6th.
    QCOMPARE(t.Jours[5].Commentaire, r.Jour(3, 6).Commentaire.texte());
    QCOMPARE(t.Titre, QStringLiteral("Tableau climatologique mensuel"));
    QCOMPARE(t.SousTitre, QStringLiteral("Essaiville — mars 2020 — 48° N, 7° E"));
    QCOMPARE(TitreTableauClimatologique(r, 3),
             QStringLiteral("Tableau climatologique de Essaiville en mars 2020"));
  }

  // 1–10: Tn (2 x 7 - 2 - 0,5) / 9, Tx 131,7 / 10; rain 12,4 + 5 + 1; 11–20: 0,5; 21–31: none.
  void decadesEtMois() {
    const TReleve r = ReleveMarsClimatologique();
    const TableauClimatologique t =
        TableClimatologique(r, 3, ClimatAvecAnnees(r, false), QLocale(QLocale::French));
    QCOMPARE(int(t.Periodes.size()), 4);
    const QStringList libelles = {"1–10", "11–20", "21–31", "Mois"};
    // Tm and the range come from the days that have both readings. In 1–10, the 5th lacks a Tn but
    // has a Tx of 12,0: Tm is (11,5 + 119,7) / 2 / 9 = 7,29, shown as 7,3, where the mean of the
    // two unrounded columns would give 7,2. The month is worked from its days too: Tn is (11,5 +
    // 21 x 2,0) / 30 = 1,78.
    const QList<QStringList> attendus = {
        {"1,3", "13,2", "7,3", "12,0", "18,4"},
        {"2,0", "12,0", "7,0", "10,0", "0,5"},
        {"2,0", "12,0", "7,0", "10,0", "0,0"},
        {"1,8", "12,4", "7,1", "10,6", "18,9"},
    };
    for (int p = 0; p < 4; ++p) {
      const LigneClimatologique& l = t.Periodes[size_t(p)];
      QCOMPARE(l.Libelle, libelles[p]);
      QStringList lus;
      for (int c = CjTn; c <= CjPluie; ++c) lus << l.Cases[size_t(c)].Texte;
      QCOMPARE(lus, attendus[p]);
    }
  }

  void figuresDuMois_data() {
    QTest::addColumn<QString>("nom");
    QTest::addColumn<QString>("valeur");
    QTest::addColumn<bool>("italique");
    // The mean leaves out the unreadable 5th without marking it, unlike the count of frost days
    // below.
    QTest::newRow("Tn moy.") << "Tn moyenne (°C)"
                             << "1,8" << false;
    QTest::newRow("Tx moy.") << "Tx moyenne (°C)"
                             << "12,4" << false;
    QTest::newRow("Tm moy.") << "Tm moyenne (°C)"
                             << "7,1" << false;
    QTest::newRow("amplitude") << "Amplitude moyenne (°C)"
                               << "10,6" << false;
    QTest::newRow("Tn mini") << "Tn la plus basse (°C)"
                             << "-2,0 le 1" << false;
    QTest::newRow("Tx mini") << "Tx la plus basse (°C)"
                             << "-1,0 le 2" << false;
    QTest::newRow("Tx maxi") << "Tx la plus haute (°C)"
                             << "30,2 le 4" << false;
    QTest::newRow("pluie") << "Pluie totale (mm)"
                           << "18,9" << false;
    QTest::newRow("pluie maxi") << "Pluie la plus forte (mm)"
                                << "12,4 le 1" << false;
    // Thresholds are reached, not exceeded: of the falls of 12,4, 5, 1 and 0,5 mm, three count
    // here and two at 5 mm.
    QTest::newRow("rr 1") << "Pluie ≥ 1 mm (j)"
                          << "3" << false;
    QTest::newRow("rr 5") << "Pluie ≥ 5 mm (j)"
                          << "2" << false;
    QTest::newRow("rr 10") << "Pluie ≥ 10 mm (j)"
                           << "1" << false;
    QTest::newRow("tx 25") << "Tx ≥ 25 °C (j)"
                           << "2" << false;
    QTest::newRow("tx 30") << "Tx ≥ 30 °C (j)"
                           << "1" << false;
    // The 1st and 2nd count. The 5th, whose Tn is unreadable, might have been a third, so the
    // count is in italics with the missing day noted.
    QTest::newRow("gel") << "Tn ≤ 0 °C (j)"
                         << "2 (1 j manq.)" << true;
    QTest::newRow("sans dégel") << "Tx ≤ 0 °C (j)"
                                << "1" << false;
    QTest::newRow("orage") << "Jours d'orage"
                           << "1" << false;
    QTest::newRow("couvert") << "Jours couverts"
                             << "0" << false;
  }
  void figuresDuMois() {
    QFETCH(QString, nom);
    QFETCH(QString, valeur);
    QFETCH(bool, italique);
    const TReleve r = ReleveMarsClimatologique();
    const TableauClimatologique t =
        TableClimatologique(r, 3, ClimatAvecAnnees(r, false), QLocale(QLocale::French));
    // With no other year there is nothing to compare with: normals and departures stay empty.
    QVERIFY(!t.AvecNormales);
    const FigureClimatologique* f = FigureNommee(t, nom);
    QVERIFY2(f, qPrintable(nom));
    QCOMPARE(f->Valeur.Texte, valeur);
    QCOMPARE(f->Valeur.Italique, italique);
    QCOMPARE(f->Normale.Texte, QString());
    QCOMPARE(f->Ecart.Texte, QString());
  }

  // Five ordinary years before: Tn normal (5 x 1 + 1,783) / 6, rain (5 x 2,1 +
  // 18,9) / 6; the frost days lack a Tn, so have no departure.
  void normalesEtEcarts_data() {
    QTest::addColumn<bool>("pluieManquante");
    QTest::addColumn<QString>("nom");
    QTest::addColumn<QString>("normale");
    QTest::addColumn<QString>("ecart");
    QTest::newRow("Tn") << false << "Tn moyenne (°C)"
                        << "1,1"
                        << "+0,7";
    // The departure is taken before rounding: the printed 12,4 - 11,2 would give +1,2.
    QTest::newRow("Tx") << false << "Tx moyenne (°C)"
                        << "11,2"
                        << "+1,1";
    QTest::newRow("pluie") << false << "Pluie totale (mm)"
                           << "4,9"
                           << "+14,0";
    // Three days this year and one in each ordinary year: (5 x 1 + 3) / 6 = 1,33, and 3 - 1,33 =
    // 1,67.
    QTest::newRow("rr 1") << false << "Pluie ≥ 1 mm (j)"
                          << "1,3"
                          << "+1,7";
    // The incomplete year stays out of the normal too: its 2 days over six years would show 0,3,
    // not 0,0.
    QTest::newRow("gel incomplet") << false << "Tn ≤ 0 °C (j)"
                                   << "0,0"
                                   << "-";
    QTest::newRow("orage") << false << "Jours d'orage"
                           << "0,2"
                           << "+0,8";
    // An extreme has no normal at all, hence empty texts; "-" marks a departure that cannot be
    // given.
    QTest::newRow("extrême sans normale") << false << "Tx la plus haute (°C)"
                                          << ""
                                          << "";
    // Only the five complete years are left, at 2,1 mm each.
    QTest::newRow("pluie incomplète") << true << "Pluie totale (mm)"
                                      << "2,1"
                                      << "-";
    QTest::newRow("rr 1 incomplet") << true << "Pluie ≥ 1 mm (j)"
                                    << "1,0"
                                    << "-";
    // A missing rain reading leaves the temperature figures as they were.
    QTest::newRow("Tn, pluie incomplète") << true << "Tn moyenne (°C)"
                                          << "1,1"
                                          << "+0,7";
  }
  void normalesEtEcarts() {
    QFETCH(bool, pluieManquante);
    QFETCH(QString, nom);
    QFETCH(QString, normale);
    QFETCH(QString, ecart);
    TReleve r = ReleveMarsClimatologique();
    // Done before the climate is worked out, so that both it and the table see the gap.
    if (pluieManquante) r.Jour(3, 20).Precipitations = QStringLiteral("-");
    const ClimatAnnee climat = ClimatAvecAnnees(r, true);
    QCOMPARE(climat.NbAnnees, 6);
    QCOMPARE(climat.PremiereAnnee, 2015);
    QCOMPARE(climat.DerniereAnnee, 2020);
    const TableauClimatologique t = TableClimatologique(r, 3, climat, QLocale(QLocale::French));
    QVERIFY(t.AvecNormales);
    const FigureClimatologique* f = FigureNommee(t, nom);
    QVERIFY2(f, qPrintable(nom));
    QCOMPARE(f->Normale.Texte, normale);
    QCOMPARE(f->Ecart.Texte, ecart);
    if (pluieManquante && nom == QStringLiteral("Pluie totale (mm)")) {
      // The total is still 18,9, as the 20th brought no rain; only the mark is new.
      QCOMPARE(f->Valeur.Texte, QStringLiteral("18,9 (1 j manq.)"));
      QVERIFY(f->Valeur.Italique);
    }
    QVERIFY(t.Notes.join(' ').contains(QStringLiteral("de 2015 à 2020")));
  }

  // February of a leap year: its third period ends on the 29th.
  void fevrier() {
    TReleve r = ReleveMarsClimatologique();
    const TableauClimatologique t = TableClimatologique(r, 2, ClimatAvecAnnees(r, false));
    QCOMPARE(int(t.Jours.size()), 29);
    QCOMPARE(t.Periodes[2].Libelle, QStringLiteral("21–29"));
    // The record has no February reading, so the month's mean shows "-", not 0,0.
    QCOMPARE(t.Periodes[3].Cases[CjTn].Texte, QStringLiteral("-"));
  }
};

ESSAI_GUILESS_MAIN(TestTableauClimatologique)
#include "tst_tableauclimatologique.moc"
