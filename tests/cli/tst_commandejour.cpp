/*
 * Checks the jour command of meteo-cli, which gathers the readings of one month and day from
 * several yearly records and gives their extremes and means as JSON. Fichier writes small records
 * whose 28 and 29 February hold the same readings, so the same files serve a query on either date.
 * vingtNeufFevrier checks the values, usage the command lines refused with status 2, and refus the
 * sets of files refused with status 1.
 */
#include <QFile>
#include <QJsonArray>
#include <QTemporaryDir>
#include <QTest>

#include "records/FichierMet.h"
#include "tests/Essais.h"
#include "tests/cli/LanceCli.h"

// meteo-cli jour prints one calendar day across the years of a place.
class TestCommandeJour : public QObject {
  Q_OBJECT

  QTemporaryDir m_dossier;

  static SortieCli Lance(const QStringList& arguments) {
    return LanceCli(QStringList{QStringLiteral("jour")} + arguments);
  }

  // A record whose 28 and 29 February read `tn`, `tx` and `rr`.
  QString Fichier(int annee, const QString& tn, const QString& tx, const QString& rr,
                  const QString& lieu = QStringLiteral("Rennes")) {
    TReleve r;
    r.Annee = annee;
    r.Lieu = lieu;
    // Day 29 is set whatever the year, even for 2023, which has no such date; a query for 02-29
    // must leave that year out all the same.
    for (int d : {28, 29}) {
      r.Jour(2, d).TprMat = tn;
      r.Jour(2, d).TprApm = tx;
      r.Jour(2, d).Precipitations = rr;
    }
    // Place and year make the name, so a second call with the same pair overwrites the first file.
    const QString chemin = m_dossier.filePath(QStringLiteral("%1-%2.met").arg(lieu).arg(annee));
    QString erreur;
    if (!EnregistreReleve(chemin, r, &erreur)) qFatal("%s", qPrintable(erreur));
    return chemin;
  }

 private slots:
  void vingtNeufFevrier() {
    // Given out of order, 2024 first; the output must run from 2020 on. The "abc" and "-" of 2020
    // stand for an unreadable and a missing reading.
    const QStringList fichiers = {Fichier(2024, "-5", "8", "2,5"), Fichier(2023, "-9", "1", "0"),
                                  Fichier(2020, "-5", "abc", "-")};
    const SortieCli s = Lance(fichiers + QStringList{"--date", "02-29"});
    QCOMPARE(s.statut, 0);
    QCOMPARE(s.json.value("date").toString(), QStringLiteral("02-29"));
    const QJsonArray annees = s.json.value("annees").toArray();
    QCOMPARE(annees.size(), 2);  // 2023 has no 29 February
    // Readings that are no number come out as null, and the year itself stays in the list.
    QCOMPARE(
        annees[0].toObject(),
        (QJsonObject{{"annee", 2020}, {"tn", -5}, {"tx", QJsonValue()}, {"rr", QJsonValue()}}));
    QCOMPARE(annees[1].toObject(),
             (QJsonObject{{"annee", 2024}, {"tn", -5}, {"tx", 8}, {"rr", 2.5}}));
    const QJsonObject records = s.json.value("records").toObject();
    // 2020 and 2024 share the value -5. The earlier year gets the record, although 2024 comes
    // first on the command line.
    QCOMPARE(records.value("tn_min").toObject(), (QJsonObject{{"valeur", -5}, {"annee", 2020}}));
    QCOMPARE(records.value("tn_max").toObject(), (QJsonObject{{"valeur", -5}, {"annee", 2020}}));
    QCOMPARE(records.value("tx_max").toObject(), (QJsonObject{{"valeur", 8}, {"annee", 2024}}));
    QCOMPARE(records.value("rr_max").toObject(), (QJsonObject{{"valeur", 2.5}, {"annee", 2024}}));
    // tx is averaged over 2024 alone: the unreadable value of 2020 does not count as 0, which
    // would have given 4. Comparing whole objects also shows that there is no mean for rr.
    QCOMPARE(s.json.value("moyennes").toObject(), (QJsonObject{{"tn", -5}, {"tx", 8}}));

    const SortieCli veille = Lance(fichiers + QStringList{"--date", "02-28"});
    QCOMPARE(veille.json.value("annees").toArray().size(), 3);
    QCOMPARE(veille.json.value("records").toObject().value("tn_min").toObject(),
             (QJsonObject{{"valeur", -9}, {"annee", 2023}}));
    // (-5 - 9 - 5) / 3 = -6,33, rounded to one decimal.
    QCOMPARE(veille.json.value("moyennes").toObject().value("tn").toDouble(), -6.3);

    // 2023 alone leaves no year to show for 02-29. That is a valid answer, with status 0, an empty
    // list and null values, and not an error.
    const SortieCli vide = Lance({fichiers[1], "--date", "02-29"});
    QCOMPARE(vide.statut, 0);
    QCOMPARE(vide.json.value("annees").toArray(), QJsonArray());
    QVERIFY(vide.json.value("records").toObject().value("tx_max").isNull());
    QVERIFY(vide.json.value("moyennes").toObject().value("tn").isNull());
  }

  // a.met does not exist in these rows, and a missing file gives status 1 in refus. Status 2 thus
  // shows that the arguments are judged before the files.
  void usage_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("30 février") << QStringList{"a.met", "--date", "02-30"};
    QTest::newRow("mois 13") << QStringList{"a.met", "--date", "13-01"};
    QTest::newRow("date avec l'année") << QStringList{"a.met", "--date", "2024-02-29"};
    QTest::newRow("sans date") << QStringList{"a.met"};
    QTest::newRow("date sans valeur") << QStringList{"a.met", "--date"};
    QTest::newRow("sans fichier") << QStringList{"--date", "02-28"};
    QTest::newRow("option inconnue") << QStringList{"a.met", "--date", "02-28", "--mois", "2"};
  }
  void usage() {
    QFETCH(QStringList, arguments);
    const SortieCli s = Lance(arguments);
    QCOMPARE(s.statut, 2);
    QVERIFY(s.json.isEmpty());
    QVERIFY2(s.erreur.contains("meteo-cli jour"), qPrintable(s.erreur));
    // The usage gives its example once.
    QVERIFY2(s.erreur.count(QStringLiteral("Exemple")) == 1, qPrintable(s.erreur));
  }

  // `cas` tells refus which second file to set beside the valid record of 2022.
  void refus_data() {
    QTest::addColumn<int>("cas");
    QTest::addColumn<QString>("message");
    QTest::newRow("même année") << 0 << "sont tous deux de l'année 2022.";
    QTest::newRow("autre lieu") << 1 << "ne sont pas du même lieu.";
    QTest::newRow("fichier absent") << 2 << "Fichier introuvable";
  }
  void refus() {
    QFETCH(int, cas);
    QFETCH(QString, message);
    const QString a = Fichier(2022, "1", "2", "0");
    // A folder of its own lets the copy keep the same place and year under another path; being new
    // at each run, it holds no earlier copy that would make QFile::copy fail.
    QTemporaryDir autre;
    QString b;
    if (cas == 0) {
      b = autre.filePath("copie.met");
      QVERIFY(QFile::copy(a, b));
    } else if (cas == 1) {
      // The year differs as well, so the place is the only ground left for a refusal.
      b = Fichier(2021, "1", "2", "0", "Brest");
    } else {
      b = m_dossier.filePath("absent.met");
    }
    const SortieCli s = Lance({a, b, "--date", "02-28"});
    QCOMPARE(s.statut, 1);
    QVERIFY(s.json.isEmpty());
    QVERIFY2(s.erreur.contains(message), qPrintable(s.erreur));
  }
};

ESSAI_GUILESS_MAIN(TestCommandeJour)
#include "tst_commandejour.moc"
