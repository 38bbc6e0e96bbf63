/*
 * Writes small record files with EnregistreReleve into one temporary folder, passes their paths to
 * the program and compares the JSON summary with figures worked out by hand. The slots share that
 * folder, so each writes the files it needs before launching and may overwrite a file of the same
 * name. The readings are chosen so that a figure shows which days, months and years went into it.
 * Expected figures are rounded to one decimal, and a figure that cannot be given is expected as
 * null, not as zero.
 */
#include <QFile>
#include <QJsonArray>
#include <QTemporaryDir>
#include <QTest>

#include "records/FichierMet.h"
#include "tests/Essais.h"
#include "tests/cli/LanceCli.h"

// meteo-cli bilan prints the summary of one or several years of a place.
class TestCommandeBilan : public QObject {
  Q_OBJECT

  QTemporaryDir m_dossier;

  // The subcommand is put in front here, so an empty list runs bilan with no file at all.
  static SortieCli Lance(const QStringList& arguments) {
    return LanceCli(QStringList{QStringLiteral("bilan")} + arguments);
  }

  // A record file of `annee` at `lieu`: a frost on 12 January, a hot 3 July,
  // and the text `tn3Juillet` as the morning reading of 3 July.
  QString Fichier(const QString& nom, int annee, const QString& lieu,
                  const QString& tn3Juillet = QStringLiteral("15")) {
    TReleve r;
    r.Annee = annee;
    r.Lieu = lieu;
    // One reading is written with a comma and the next with a point; both must be read as
    // decimals, or the 18.4 degree days expected for January would not come out.
    r.Jour(1, 12).TprMat = QStringLiteral("-3,3");
    r.Jour(1, 12).TprApm = QStringLiteral("2.5");
    r.Jour(1, 12).Precipitations = QStringLiteral("0");
    r.Jour(7, 3).TprMat = tn3Juillet;
    // The last digit of the year sets the heat: 31 for 2021 and 32 for 2022, so the highest
    // maximum has a single holder, unlike the frost, which is the same in both years.
    r.Jour(7, 3).TprApm = QString::number(30 + annee % 10);
    r.Jour(7, 3).Precipitations = QStringLiteral("12,4");
    const QString chemin = m_dossier.filePath(nom);
    QString erreur;
    // A helper that returns a value cannot use QVERIFY, which returns nothing from the enclosing
    // function, so a failed write stops the whole test program.
    if (!EnregistreReleve(chemin, r, &erreur)) qFatal("%s", qPrintable(erreur));
    return chemin;
  }

 private slots:
  void deuxAnnees() {
    // The later year is given first, so the output shows that years are sorted by date and not by
    // argument. The two places differ in case and outer spaces and must still count as one.
    const QString a = Fichier("a.met", 2022, "Rennes", "abc");
    const QString b = Fichier("b.met", 2021, " rennes ");
    const SortieCli s = Lance({a, b});
    QCOMPARE(s.statut, 0);
    QCOMPARE(s.json.value("Lieu").toString(), QStringLiteral("rennes"));  // the first year's
    const QJsonArray annees = s.json.value("Annees").toArray();
    QCOMPARE(annees.size(), 2);
    QCOMPARE(annees[0].toObject().value("Annee").toInt(), 2021);
    QCOMPARE(annees[1].toObject().value("Annee").toInt(), 2022);

    const QJsonObject a2021 = annees[0].toObject();
    const QJsonArray mois = a2021.value("Mois").toArray();
    QCOMPARE(mois.size(), 12);
    const QJsonObject janvier = mois[0].toObject();
    // Counts every key of a month, so adding or removing a figure in the output means changing
    // this number.
    QCOMPARE(janvier.size(), 37);
    QCOMPARE(janvier.value("jours").toInt(), 31);
    QCOMPARE(janvier.value("tn_min").toObject(),
             (QJsonObject{{"valeur", -3.3}, {"date", "2021-01-12"}}));
    // One day read of 31: no mean, the totals and counts said incomplete.
    QVERIFY(janvier.value("tm_moy").isNull());
    // One day of 31 has temperatures and rain, which leaves 30 missing; snow depth and pressure
    // were not filled in at all, hence 31.
    QCOMPARE(janvier.value("manquants").toObject(),
             (QJsonObject{{"tn", 30}, {"tx", 30}, {"rr", 30}, {"neige", 31}, {"p", 31}}));
    QCOMPARE(janvier.value("incomplets").toArray().size(), 12);
    QCOMPARE(janvier.value("dju_chauffage").toDouble(), 18.4);  // 18 - (-3,3 + 2,5) / 2
    QVERIFY(janvier.value("mois_sec").isNull());
    QVERIFY(janvier.value("ecarts").toObject().value("tn_moy").isNull());
    // The default of -1 is what a null or absent value would return, so a true count of 0 can be
    // told from no figure. The same trick is used wherever 0 is expected below.
    QCOMPARE(janvier.value("jours_rr_1").toInt(-1), 0);
    // An absent key reads as undefined, for which isNull() is false: these checks need the key to
    // be there and to hold null.
    QVERIFY(janvier.value("p_moy").isNull());
    QVERIFY(janvier.value("neige_max").isNull());
    QVERIFY(mois[1].toObject().value("tn_moy").isNull());
    const QJsonObject annee = a2021.value("Annee_entiere").toObject();
    QCOMPARE(annee.value("jours").toInt(), 365);
    // The year still sums what was read, 0 in January and 12.4 in July, although nearly all its
    // days are missing.
    QCOMPARE(annee.value("rr_total").toDouble(), 12.4);
    QCOMPARE(annee.value("jours_forte_chaleur").toInt(), 1);

    const QJsonObject records = s.json.value("Records").toObject();
    QCOMPARE(records.value("tx_max").toObject(),
             (QJsonObject{{"valeur", 32}, {"date", "2022-07-03"}}));
    QCOMPARE(records.value("tn_min").toObject(),  // a tie: the first year holds it
             (QJsonObject{{"valeur", -3.3}, {"date", "2021-01-12"}}));
    // Another tie, as July has 12.4 in both years: the earlier month keeps the record.
    QCOMPARE(records.value("rr_mois_max").toObject(),
             (QJsonObject{{"valeur", 12.4}, {"mois", "2021-07"}}));
    QVERIFY(records.value("tm_mois_max").isNull());  // no month has a mean

    const QJsonArray normales = s.json.value("Normales").toArray();
    QCOMPARE(normales.size(), 12);
    QVERIFY(normales[6].toObject().value("tn_moy").isNull());
    // Each July has a single day read, so neither year has a mean to offer and the normal rests on
    // 0 years.
    QCOMPARE(normales[6].toObject().value("nb_annees").toObject().value("tn_moy").toInt(-1), 0);
    QVERIFY(normales[5].toObject().value("tx_moy").isNull());

    // Text that is not a number does not make the file refused: it is reported with its date, its
    // field and the text as typed. The file of 2021 has "15" there and adds nothing.
    QCOMPARE(s.json.value("Illisibles").toArray(),
             (QJsonArray{QJsonObject{{"date", "2022-07-03"}, {"champ", "TprMat"}, {"texte", "abc"}}}));
  }

  // Two complete years: normals over both, each month's departures from them.
  void normalesEtEcarts() {
    QStringList chemins;
    for (int annee : {2021, 2022}) {
      TReleve r;
      r.Annee = annee;
      r.Lieu = QStringLiteral("Rennes");
      for (int m = 1; m <= 12; ++m)
        for (int d = 1; d <= 31; ++d) {
          // The loop also fills days that do not exist, such as 30 February; the summary has to
          // leave them out.
          TJour& j = r.Jour(m, d);
          j.TprMat = annee == 2021 ? QStringLiteral("2") : QStringLiteral("4,5");
          j.TprApm = QStringLiteral("10");
          j.Precipitations = annee == 2021 ? QStringLiteral("0,3") : QStringLiteral("0");
          j.HautNeige = QStringLiteral("0");
          j.PressMat = QStringLiteral("1010");
        }
      // A dash stands for no reading, so March has one day without rain data in each year.
      r.Jour(3, 4).Precipitations = QStringLiteral("-");
      chemins << m_dossier.filePath(QStringLiteral("complet-%1.met").arg(annee));
      QString erreur;
      QVERIFY2(EnregistreReleve(chemins.last(), r, &erreur), qPrintable(erreur));
    }
    const SortieCli s = Lance(chemins);
    QCOMPARE(s.statut, 0);
    const QJsonObject janvier = s.json.value("Normales").toArray()[0].toObject();
    // The exact mean 3.25 is printed as 3.3: halves are rounded away from zero, as -1.25 printed
    // as -1.3 shows further down.
    QCOMPARE(janvier.value("tn_moy").toDouble(), 3.3);  // (2 + 4,5) / 2 = 3,25
    QCOMPARE(janvier.value("rr_total").toDouble(), 4.7);            // (9,3 + 0) / 2
    // In 2021 the daily mean is (2 + 10) / 2 = 6, or 12 degrees under 18; in 2022 it is 7.25, or
    // 10.75 under. The result, 352.625, is printed as 352.6.
    QCOMPARE(janvier.value("dju_chauffage").toDouble(), 352.6);  // 31 × (12 + 10,75) / 2
    QCOMPARE(janvier.value("nb_annees").toObject().value("dju_chauffage").toInt(), 2);
    const QJsonObject mars = s.json.value("Normales").toArray()[2].toObject();
    QVERIFY(mars.value("rr_total").isNull());  // both years miss a day of rain
    QCOMPARE(mars.value("nb_annees").toObject().value("rr_total").toInt(-1), 0);

    const QJsonArray annees = s.json.value("Annees").toArray();
    const QJsonObject janvier2021 = annees[0].toObject().value("Mois").toArray()[0].toObject();
    const QJsonObject ecarts = janvier2021.value("ecarts").toObject();
    QCOMPARE(ecarts.value("tn_moy").toDouble(), -1.3);  // 2 - 3,25
    QCOMPARE(ecarts.value("tx_moy").toDouble(-1), 0.0);
    QCOMPARE(ecarts.value("tm_moy").toDouble(), -0.6);  // 6 - 6,625
    // The departure is taken from the unrounded normal: 9.3 - 4.65 = 4.65, printed 4.7, whereas
    // subtracting the printed 4.7 would give 4.6.
    QCOMPARE(ecarts.value("rr_total").toDouble(), 4.7);  // 9,3 - 4,65
    QCOMPARE(janvier2021.value("mois_sec").toBool(false), true);  // 9,3 ≤ 2 × 6
    QCOMPARE(janvier2021.value("incomplets").toArray(), QJsonArray());
    const QJsonObject mars2022 = annees[1].toObject().value("Mois").toArray()[2].toObject();
    // One missing day is enough to make the rain total and the rain day counts incomplete, while
    // the other figures of the month stay whole. Without a full total the month cannot be called
    // dry or not, hence the null that follows.
    QCOMPARE(mars2022.value("incomplets").toArray(),
             (QJsonArray{"rr_total", "jours_rr_1", "jours_rr_5", "jours_rr_10"}));
    QVERIFY(mars2022.value("mois_sec").isNull());
    QVERIFY(mars2022.value("ecarts").toObject().value("rr_total").isNull());
    // The year is compared too, but never on its incomplete rain.
    const QJsonObject ecartsAnnee =
        annees[1].toObject().value("Annee_entiere").toObject().value("ecarts").toObject();
    QVERIFY(ecartsAnnee.value("rr_total").isNull());
    // The mornings of 2022 average 4.5 against a normal of 3.25, so 1.25 is printed as 1.3.
    QCOMPARE(ecartsAnnee.value("tn_moy").toDouble(), 1.3);
  }

  // A year of the same readings each day, the pictograms "Nuageux" (3) but
  // for a thunder afternoon on 2 February; `sansPluie` blanks January's rain
  // on the first 7 days.
  QString AnneeVue(int annee, bool sansPluie = false) {
    TReleve r;
    r.Annee = annee;
    r.Lieu = QStringLiteral("Lorient");
    for (int m = 1; m <= 12; ++m)
      for (int d = 1; d <= 31; ++d) {
        TJour& j = r.Jour(m, d);
        // Gives each year its own morning reading, from -1 in 2019 to 3 in 2023, so that a mean
        // reveals which years it was drawn from.
        j.TprMat = QString::number(annee - 2020);
        j.TprApm = QStringLiteral("9");
        j.Precipitations = QStringLiteral("2");
        j.HautNeige = QStringLiteral("0");
        j.TempsMat = j.TempsApm = 3;
      }
    r.Jour(2, 2).TempsApm = 20;
    // Leaves 24 days of rain in January, 48 in all at 2 a day.
    if (sansPluie)
      for (int d = 1; d <= 7; ++d) r.Jour(1, d).Precipitations = QStringLiteral("-");
    const QString chemin = m_dossier.filePath(QStringLiteral("vu-%1.met").arg(annee));
    QString erreur;
    if (!EnregistreReleve(chemin, r, &erreur)) qFatal("%s", qPrintable(erreur));
    return chemin;
  }

  // Weather seen, seasons and ten-day periods of the files given, and only those.
  void saisonsEtDecades() {
    QStringList chemins;
    // Only 2023 has the gap in January's rain; the four earlier years are complete.
    for (int annee = 2019; annee <= 2023; ++annee) chemins << AnneeVue(annee, annee == 2023);
    const SortieCli s = Lance(chemins);
    QCOMPARE(s.statut, 0);
    const QJsonArray annees = s.json.value("Annees").toArray();
    QCOMPARE(annees.size(), 5);
    const QJsonObject a2023 = annees[4].toObject();
    const QJsonObject fevrier = a2023.value("Mois").toArray()[1].toObject();
    QCOMPARE(fevrier.value("jours_orage").toInt(-1), 1);
    QCOMPARE(fevrier.value("jours_soleil").toInt(-1), 0);
    QCOMPARE(fevrier.value("jours_couvert").toInt(-1), 0);
    QCOMPARE(a2023.value("Annee_entiere").toObject().value("jours_orage").toInt(-1), 1);
    // With a mean of (3 + 9) / 2 = 6, a month is dry up to 12 of rain; at 2 a day even February
    // gets 56. January is not counted as wet either: its incomplete rain puts it in the
    // undetermined count checked next.
    QCOMPARE(a2023.value("Annee_entiere").toObject().value("mois_secs").toInt(-1), 0);
    QCOMPARE(a2023.value("Annee_entiere").toObject().value("mois_indetermines").toInt(-1), 1);

    const QJsonArray saisons = a2023.value("Saisons").toArray();
    QCOMPARE(saisons.size(), 4);
    QStringList noms;
    for (const QJsonValue& saison : saisons) noms << saison.toObject().value("saison").toString();
    QCOMPARE(noms, (QStringList{"hiver", "printemps", "été", "automne"}));
    const QJsonObject hiver = saisons[0].toObject();
    QCOMPARE(hiver.value("jours").toInt(), 31 + 31 + 28);
    // Winter 2023 starts in December 2022, whose mornings read 2, and goes on with January and
    // February 2023, which read 3.
    QCOMPARE(hiver.value("tn_moy").toDouble(), 2.7);      // (2 + 3 + 3) / 3
    QCOMPARE(hiver.value("rr_total").toDouble(), 166.0);  // 62 + 24 × 2 + 56
    QCOMPARE(hiver.value("jours_orage").toInt(-1), 1);
    QVERIFY(hiver.value("incomplets").toArray().contains("rr_total"));
    QVERIFY(hiver.value("ecarts").toObject().value("rr_total").isNull());
    // The first year given has no December before it.
    const QJsonObject hiver2019 = annees[0].toObject().value("Saisons").toArray()[0].toObject();
    QCOMPARE(hiver2019.value("saison").toString(), QStringLiteral("hiver"));
    // January and February 2019 are there, but a winter without its December is left empty as a
    // whole, counts included, instead of being worked out from two months.
    QVERIFY(hiver2019.value("tn_moy").isNull());
    QVERIFY(hiver2019.value("jours_orage").isNull());
    QVERIFY(hiver2019.contains("mois_secs"));
    QVERIFY(hiver2019.value("mois_secs").isNull());
    QCOMPARE(hiver.value("mois_indetermines").toInt(-1), 1);  // January 2023
    // Spring lies within its own year, so the first year given has it in full.
    QCOMPARE(
        annees[0].toObject().value("Saisons").toArray()[1].toObject().value("tn_moy").toDouble(),
        -1.0);

    const QJsonArray decades = fevrier.value("Decades").toArray();
    // The third period takes what is left of the month: 8 days in February 2023, thus 8 × 2 = 16
    // of rain. The thunder of the 2nd falls in the first.
    QCOMPARE(decades.size(), 3);
    QCOMPARE(decades[0].toObject().value("jours").toInt(), 10);
    QCOMPARE(decades[2].toObject().value("jours").toInt(), 8);
    QCOMPARE(decades[0].toObject().value("jours_orage").toInt(-1), 1);
    QCOMPARE(decades[2].toObject().value("rr_total").toDouble(), 16.0);
    QVERIFY(!decades[0].toObject().contains("Decades"));

    // January 2023 lacks 7 days of rain: its total is no figure to compare.
    const QJsonObject janvier = a2023.value("Mois").toArray()[0].toObject();
    QCOMPARE(janvier.value("rr_total").toDouble(), 48.0);
    QVERIFY(janvier.value("mois_sec").isNull());
    QVERIFY(janvier.value("ecarts").toObject().contains("rr_total"));
    QVERIFY(janvier.value("ecarts").toObject().value("rr_total").isNull());
    // Each year has one thunder day in February, so the normal is 1 and the departure a true 0,
    // not a missing figure.
    QCOMPARE(fevrier.value("ecarts").toObject().value("jours_orage").toDouble(-1), 0.0);
    QCOMPARE(fevrier.value("ecarts").toObject().value("tn_moy").toDouble(), 2.0);  // 3 - 1

    // The incomplete January of 2023 is kept out of the normal: the four full years give 62 each,
    // while counting its 48 would bring the mean down to 59.2.
    QCOMPARE(s.json.value("Normales").toArray()[0].toObject().value("rr_total").toDouble(), 62.0);
    QCOMPARE(s.json.value("Normales").toArray()[1].toObject().value("jours_orage").toDouble(), 1.0);
    // All five Februaries tie at one day, and the earliest holds the record. With no sunny day in
    // the files, that other record is null and not a 0.
    QCOMPARE(s.json.value("Records").toObject().value("jours_orage_mois_max").toObject(),
             (QJsonObject{{"valeur", 1}, {"mois", "2019-02"}}));
    QVERIFY(s.json.value("Records").toObject().value("jours_soleil_mois_max").isNull());
    const QJsonArray normalesSaisons = s.json.value("Normales_saisons").toArray();
    QCOMPARE(normalesSaisons.size(), 4);
    QCOMPARE(normalesSaisons[2].toObject().value("saison").toString(), QStringLiteral("été"));
    // June, July and August have 92 days, at 2 a day.
    QCOMPARE(normalesSaisons[2].toObject().value("rr_total").toDouble(), 184.0);

    // Given alone, 2023 has no winter.
    const SortieCli seule = Lance({chemins.last()});
    // The file of 2022 still lies in the same folder, but December is taken from the files named
    // on the command line, not searched for beside them.
    QVERIFY(seule.json.value("Annees")
                .toArray()[0]
                .toObject()
                .value("Saisons")
                .toArray()[0]
                .toObject()
                .value("tn_moy")
                .isNull());
  }

  void refus_data() {
    QTest::addColumn<QStringList>("noms");
    QTest::addColumn<QString>("message");
    // Each expected message starts with a bare file name because the program prints full paths,
    // which change with the temporary folder; the test looks for the fragment inside the error
    // text.
    QTest::newRow("même année")
        << QStringList{"a.met", "c.met"} << "c.met sont tous deux de l'année 2022.";
    QTest::newRow("autre lieu")
        << QStringList{"a.met", "brest.met"} << "brest.met (Brest) ne sont pas du même lieu.";
    QTest::newRow("fichier refusé")
        << QStringList{"a.met", "faux.met"}
        << "faux.met : Ce fichier n'est pas un fichier météo compatible. Il est peut être erroné.";
    QTest::newRow("fichier absent")
        << QStringList{"absent.met", "a.met"} << "absent.met : Fichier introuvable";
  }
  void refus() {
    QFETCH(QStringList, noms);
    QFETCH(QString, message);
    // All the files are written again for each row, though a row names only some of them. This
    // also replaces the a.met that another slot may have left with other contents.
    Fichier("a.met", 2022, "Rennes");
    Fichier("c.met", 2022, "Rennes");
    Fichier("brest.met", 2023, "Brest");
    QFile faux(m_dossier.filePath("faux.met"));
    QVERIFY(faux.open(QIODevice::WriteOnly));
    faux.write("pas un relevé\r\n");
    faux.close();
    QStringList chemins;
    for (const QString& nom : noms) chemins << m_dossier.filePath(nom);
    const SortieCli s = Lance(chemins);
    // Files that cannot be summarised together give 1, where a wrong command line gives 2. One bad
    // file among good ones must leave the output empty, not partly filled.
    QCOMPARE(s.statut, 1);
    QVERIFY(s.json.isEmpty());
    QVERIFY2(s.erreur.contains(message), qPrintable(s.erreur));
  }

  void sansFichier() { QCOMPARE(Lance({}).statut, 2); }
};

ESSAI_GUILESS_MAIN(TestCommandeBilan)
#include "tst_commandebilan.moc"
