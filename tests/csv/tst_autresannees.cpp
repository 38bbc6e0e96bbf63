// A file of several years read into one year's record: that year imported,
// the other years' lines counted and left aside, never listed one by one; a
// file without a line of that year refused. Refusals of the whole file say
// what to do through a hint each program words itself.
#include <QTest>

#include "csv/ImportCsv.h"
#include "tests/Essais.h"

namespace {

TReleve ReleveAnnee(int annee) {
  TReleve r;
  r.Lieu = QStringLiteral("Essai");
  r.Annee = annee;
  return r;
}

// Every day from `debut` to `fin`, one line each, the minimum of the day.
QByteArray JoursDeSuite(QDate debut, QDate fin) {
  QByteArray t = "Date;Température mini\r\n";
  for (QDate d = debut; d <= fin; d = d.addDays(1))
    t += d.toString(Qt::ISODate).toLatin1() + ";" + QByteArray::number(d.day() % 9) + "\r\n";
  return t;
}

}  // namespace

class TestAutresAnnees : public QObject {
  Q_OBJECT

 private slots:
  void annees_data() {
    QTest::addColumn<QByteArray>("contenu");
    QTest::addColumn<int>("annee");
    QTest::addColumn<QString>("refusFichier");
    QTest::addColumn<int>("remplis");
    QTest::addColumn<int>("autres");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QStringList>("refus");
    const QByteArray trois = JoursDeSuite(QDate(2011, 1, 1), QDate(2013, 12, 31));
    QTest::newRow("trois ans, celui du milieu")
        << trois << 2012 << QString() << 366 << 730
        << "730 lignes d'autres années (2011 à 2013) laissées de côté." << QStringList();
    QTest::newRow("trois ans, le dernier")
        << trois << 2013 << QString() << 365 << 731
        << "731 lignes d'autres années (2011 à 2012) laissées de côté." << QStringList();
    QTest::newRow("une seule ligne d'ailleurs")
        << QByteArray("Date;Température mini\r\n2025-12-31;1\r\n2026-01-01;2\r\n") << 2026
        << QString() << 1 << 1 << "1 ligne d'une autre année (2025) laissée de côté."
        << QStringList();
    QTest::newRow("rien de l'année")
        << trois << 2020 << "Aucune ligne de ce fichier n'est de l'année du relevé (2020) : il "
                            "donne 1096 lignes de 2011 à 2013."
        << 0 << 0 << QString() << QStringList();
    QTest::newRow("une ligne, d'une autre année")
        << QByteArray("Date;Température mini\r\n2025-12-31;5\r\n") << 2026
        << "Aucune ligne de ce fichier n'est de l'année du relevé (2026) : il donne 1 ligne de 2025."
        << 0 << 0 << QString() << QStringList();
    // Lines of other years are left unread: their values are not judged.
    QTest::newRow("valeurs fausses ailleurs")
        << QByteArray("Date;Température mini\r\n2025-12-31;beaucoup trop\r\n2026-01-01;2\r\n")
        << 2026 << QString() << 1 << 1 << "1 ligne d'une autre année (2025) laissée de côté."
        << QStringList();
    QTest::newRow("la seule ligne de l'année est refusée")
        << QByteArray("Date;Température mini\r\n2025-12-31;1\r\n2026-01-01;beaucoup trop\r\n")
        << 2026 << QString() << 0 << 1 << "1 ligne d'une autre année (2025) laissée de côté."
        << QStringList{"Ligne 3 : Température mini : « beaucoup trop » a plus de 6 caractères."};
    QTest::newRow("date illisible, toujours refusée")
        << QByteArray("Date;Température mini\r\n2025-12-31;1\r\n31/13/2026;2\r\n2026-01-02;3\r\n")
        << 2026 << QString() << 1 << 1 << "1 ligne d'une autre année (2025) laissée de côté."
        << QStringList{"Ligne 3 : date incorrecte « 31/13/2026 » (AAAA-MM-JJ, JJ/MM/AAAA ou "
                       "AAAAMMJJ attendu)."};
  }
  void annees() {
    QFETCH(QByteArray, contenu);
    QFETCH(int, annee);
    QFETCH(QString, refusFichier);
    QFETCH(int, remplis);
    QFETCH(int, autres);
    QFETCH(QString, message);
    QFETCH(QStringList, refus);
    const PlanImport plan = PrepareImport(ReleveAnnee(annee), contenu);
    QCOMPARE(plan.refusFichier, refusFichier);
    QCOMPARE(int(plan.aRemplir.size()), remplis);
    QCOMPARE(plan.autresAnnees, autres);
    QCOMPARE(MessageAutresAnnees(plan), message);
    QCOMPARE(MessagesRefus(plan), refus);
  }

  // A station is still chosen among the lines of every year.
  void stationsDeToutesLesAnnees() {
    const QByteArray fichier =
        "NUM_POSTE;AAAAMMJJ;TN\n"
        "35281001;20250101;1\n"
        "29075001;20250101;2\n"
        "35281001;20260101;3\n";
    PlanImport plan = PrepareImport(ReleveAnnee(2026), fichier);
    QCOMPARE(plan.conseil, ConseilImport::Station);
    QCOMPARE(plan.stations, (QStringList{"35281001", "29075001"}));
    OptionsImport options;
    options.station = QStringLiteral("29075001");
    plan = PrepareImport(ReleveAnnee(2026), fichier, options);
    QCOMPARE(plan.refusFichier, QStringLiteral("Aucune ligne de ce fichier n'est de l'année du "
                                               "relevé (2026) : il donne 1 ligne de 2025."));
    options.station = QStringLiteral("35281001");
    plan = PrepareImport(ReleveAnnee(2026), fichier, options);
    QCOMPARE(plan.aRemplir.size(), size_t(1));
    QCOMPARE(plan.autresAnnees, 1);
  }

  // The core's refusals name no option of any program: the hint is a value.
  void conseils_data() {
    QTest::addColumn<QByteArray>("contenu");
    QTest::addColumn<int>("conseil");
    QTest::newRow("aucune colonne reconnue") << QByteArray("jour;mini\n2026-01-01;3\n")
                                             << int(ConseilImport::Colonnes);
    QTest::newRow("plusieurs stations")
        << QByteArray("station;date;tn\nA;2026-01-01;1\nB;2026-01-01;2\n")
        << int(ConseilImport::Station);
    QTest::newRow("sans date") << QByteArray("Quand;Commentaire\n1;x\n") << int(ConseilImport::Aucun);
  }
  void conseils() {
    QFETCH(QByteArray, contenu);
    QFETCH(int, conseil);
    const PlanImport plan = PrepareImport(ReleveAnnee(2026), contenu);
    QVERIFY(!plan.Lisible());
    QCOMPARE(int(plan.conseil), conseil);
    QVERIFY2(!plan.refusFichier.contains(QStringLiteral("--")), qPrintable(plan.refusFichier));
    QVERIFY2(!plan.refusFichier.contains(QStringLiteral("meteo-cli")), qPrintable(plan.refusFichier));
  }
};

ESSAI_GUILESS_MAIN(TestAutresAnnees)
#include "tst_autresannees.moc"
