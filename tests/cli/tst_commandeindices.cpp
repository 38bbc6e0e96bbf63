/*
 * Builds made-up weather years simple enough to work out by hand, runs the indices command of
 * meteo-cli on them and compares its JSON with those results. FichierIndices fills and saves a
 * year; Fichier2021 and Fichier2022 shape it with rain, frost and gaps. deuxAnnees passes both
 * years, so that a dry run crossing New Year can be followed, and uneAnnee passes 2021 alone to
 * show the difference. refus covers a missing file, an empty list and two places.
 */
#include <QFile>
#include <QJsonArray>
#include <QTemporaryDir>
#include <QTest>
#include <functional>

#include "records/FichierMet.h"
#include "records/Vocabulaire.h"
#include "tests/Essais.h"
#include "tests/cli/LanceCli.h"

// meteo-cli indices prints the seasons, sums and standard indices of each year.
class TestCommandeIndices : public QObject {
  Q_OBJECT

  QTemporaryDir m_dossier;

  // A year of Tn 10, Tx 20 at 48° N, 5 mm on the days `pluvieux` says, dry the
  // others, then `retouche`.
  QString FichierIndices(const QString& nom, int annee, const QString& lieu,
                         const std::function<bool(const QDate&)>& pluvieux,
                         const std::function<void(TReleve&)>& retouche = {}) {
    // Fills every day of the year, so a gap can only come from `retouche`.
    TReleve r;
    r.Annee = annee;
    r.Lieu = lieu;
    // The Huglin sum has a day length factor that depends on latitude; the expected values use
    // 1,05.
    r.Latitude = 48;
    const TJoursParMois jours = JoursParMois(annee);
    for (int m = 1; m <= 12; ++m)
      for (int d = 1; d <= jours[m]; ++d) {
        TJour& j = r.Jour(m, d);
        j.TprMat = QStringLiteral("10");
        j.TprApm = QStringLiteral("20");
        j.Precipitations = pluvieux(QDate(annee, m, d)) ? QStringLiteral("5") : QStringLiteral("0");
      }
    // Runs after the filling, so its values win. The test is needed because calling an empty
    // std::function throws.
    if (retouche) retouche(r);
    const QString chemin = m_dossier.filePath(nom);
    QString erreur;
    // QVERIFY returns without a value and cannot be used in a function that returns a QString, so
    // a failed save stops the program here.
    if (!EnregistreReleve(chemin, r, &erreur)) qFatal("%s", qPrintable(erreur));
    return chemin;
  }

  // 2021: wet to 30 November, dry December, a frost on 30 June (-0,5) and 0 °C on 1 July.
  QString Fichier2021() {
    // 365 - 31 = 334 wet days, the count behind CWD and PRCPTOT.
    return FichierIndices(
        "2021.met", 2021, "Rennes", [](const QDate& d) { return d.month() < 12; },
        [](TReleve& r) {
          // The two cold days sit on either side of the turn from June to July: one closes the
          // spring frosts, the next opens the autumn ones, and no frost-free day is left between
          // them.
          r.Jour(6, 30).TprMat = QStringLiteral("-0,5");
          r.Jour(7, 1).TprMat = QStringLiteral("0");
        });
  }
  // 2022: dry to 20 January, wet after; 4 days of March without Tn.
  QString Fichier2022(const QString& lieu = QStringLiteral("Rennes")) {
    return FichierIndices(
        "2022.met", 2022, lieu, [](const QDate& d) { return d >= QDate(2022, 1, 21); },
        [](TReleve& r) {
          // Four gaps in one month exceed the three that the ETCCDI indices usually allow.
          for (int d = 1; d <= 4; ++d) r.Jour(3, d).TprMat = QStringLiteral("-");
        });
  }

 private slots:
  void deuxAnnees() {
    // 2022 is given first, yet the list must come back in order of year.
    const SortieCli s = LanceCli({"indices", Fichier2022(), Fichier2021()});
    QCOMPARE(s.statut, 0);
    QCOMPARE(s.erreur, QString());
    QCOMPARE(s.liste.size(), 2);
    const QJsonObject a = s.liste[0].toObject(), b = s.liste[1].toObject();
    // keys() returns the names sorted, so this checks which ones exist and not the order of the
    // output.
    QCOMPARE(a.keys(), (QStringList{"annee", "etccdi", "gel", "sommes"}));
    QCOMPARE(a.value("annee").toInt(), 2021);
    QCOMPARE(b.value("annee").toInt(), 2022);

    // The 0 °C of 1 July counts as frost here, although FD further down leaves it out.
    QCOMPARE(a.value("gel").toObject(), (QJsonObject{{"derniere_printemps", "2021-06-30"},
                                                     {"premiere_automne", "2021-07-01"},
                                                     {"saison_sans_gel", 0}}));
    // 363 days of Tm 15, 30 June 9,75, 1 July 10.
    const QJsonObject sommes = a.value("sommes").toObject();
    // The sums are rounded to one decimal: 5464,75 reads 5464.8.
    QCOMPARE(sommes.value("dj_0").toDouble(), 5464.8);   // 5445 + 19,75
    QCOMPARE(sommes.value("dj_5").toDouble(), 3639.8);   // 3630 + 4,75 + 5
    // 30 June, at 9,75, lies below the base of 10 and adds 0 rather than -0,25.
    QCOMPARE(sommes.value("dj_10").toDouble(), 1815.0);  // 1815 + 0 + 0
    // At 15 a day, 13 days give 195 and the 14th brings 210, the first total to reach 200.
    QCOMPARE(sommes.value("t200").toString(), QStringLiteral("2021-01-14"));
    // (181 x 7,5 + 4,875 + 5) x 1,05 = 1435,74375
    QCOMPARE(sommes.value("huglin").toDouble(), 1435.7);

    const QJsonObject e = a.value("etccdi").toObject();
    QCOMPARE(e.size(), 18);
    // toInt(-1) gives -1 for a missing or null value, which a plain toInt() would pass off as 0.
    QCOMPARE(e.value("FD").toInt(-1), 1);  // -0,5; 0 °C is not below 0
    QCOMPARE(e.value("SU").toInt(-1), 0);
    QCOMPARE(e.value("TNn").toDouble(), -0.5);
    QCOMPARE(e.value("TXx").toDouble(), 20.0);
    // 3670,5 / 365 = 10,056, rounded to 10.1.
    QCOMPARE(e.value("DTR").toDouble(), 10.1);  // (3630 + 20,5 + 20) / 365
    QCOMPARE(e.value("GSL").toInt(-1), 365);
    QCOMPARE(e.value("Rx1day").toDouble(), 5.0);
    QCOMPARE(e.value("Rx5day").toDouble(), 25.0);
    QCOMPARE(e.value("SDII").toDouble(), 5.0);
    QCOMPARE(e.value("PRCPTOT").toDouble(), 1670.0);  // 334 x 5
    QCOMPARE(e.value("R10mm").toInt(-1), 0);
    QCOMPARE(e.value("CWD").toInt(-1), 334);
    // December's dry run goes on into 2022, which counts it: 31 + 20 days.
    QCOMPARE(e.value("CDD").toInt(-1), 0);
    const QJsonObject e2 = b.value("etccdi").toObject();
    QCOMPARE(e2.value("CDD").toInt(-1), 51);
    QCOMPARE(e2.value("CWD").toInt(-1), 345);
    // 4 days of March without Tn: the Tn indices are void, the Tx ones are not.
    QVERIFY(e2.value("FD").isNull());
    QVERIFY(e2.value("TNn").isNull());
    QVERIFY(e2.value("GSL").isNull());
    QCOMPARE(e2.value("SU").toInt(-1), 0);
    // No frost, but a missing Tn could have been one.
    QCOMPARE(b.value("gel").toObject(), (QJsonObject{{"derniere_printemps", QJsonValue()},
                                                     {"premiere_automne", "aucune"},
                                                     {"saison_sans_gel", QJsonValue()}}));
    QVERIFY(b.value("sommes").toObject().value("dj_0").isNull());
    // 183 days from April to September at ((15 - 10) + (20 - 10)) / 2 = 7,5 make 1372,5, and x
    // 1,05 gives 1441,125. The gaps of March lie outside that period, so this sum stands where
    // dj_0 is void.
    QCOMPARE(b.value("sommes").toObject().value("huglin").toDouble(), 1441.1);
  }

  // With no 2022 to carry on the dry run of December, 2021 counts its 31 days itself, against 0 in
  // deuxAnnees.
  void uneAnnee() {
    const SortieCli s = LanceCli({"indices", Fichier2021()});
    QCOMPARE(s.statut, 0);
    QCOMPARE(s.liste.size(), 1);
    QCOMPARE(s.liste[0].toObject().value("etccdi").toObject().value("CDD").toInt(-1), 31);
  }

  void refus_data() {
    QTest::addColumn<QStringList>("fichiers");
    QTest::addColumn<int>("statut");
    QTest::addColumn<QString>("message");
    QTest::newRow("aucun fichier") << QStringList{} << 2 << "indices attend un fichier au moins.";
    QTest::newRow("fichier absent") << QStringList{"absent.met"} << 1 << "absent.met : ";
    QTest::newRow("autre lieu") << QStringList{"2021.met", "2022.met"} << 1
                                << "ne sont pas du même lieu";
  }
  void refus() {
    QFETCH(QStringList, fichiers);
    QFETCH(int, statut);
    QFETCH(QString, message);
    // Writes both files anew for each row. The Brest record takes the name 2022.met in the shared
    // folder, which does no harm to deuxAnnees since it rewrites its own files.
    Fichier2021();
    Fichier2022(QStringLiteral("Brest"));
    QStringList arguments{"indices"};
    for (const QString& f : fichiers) arguments << m_dossier.filePath(f);
    const SortieCli s = LanceCli(arguments);
    QCOMPARE(s.statut, statut);
    // The message is looked for anywhere, since the full path of a file may come before it.
    QVERIFY2(s.erreur.contains(message), qPrintable(s.erreur));
    QVERIFY(s.liste.isEmpty());
  }
};

ESSAI_GUILESS_MAIN(TestCommandeIndices)
#include "tst_commandeindices.moc"
