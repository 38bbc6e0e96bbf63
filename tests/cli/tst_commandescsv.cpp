#include <QFile>
#include <QJsonArray>
#include <QTemporaryDir>
#include <QTest>

#include "csv/EcritureCsv.h"
#include "records/FichierMet.h"
#include "tests/cli/LanceCli.h"

// meteo-cli exporte ... --sortie F.csv and meteo-cli importe.
class TestCommandesCsv : public QObject {
  Q_OBJECT
  QTemporaryDir m_dossier;
  const QString m_exemple = QStringLiteral(SAMPLES_DIR "/Rennes-2026.met");

  QString Chemin(const QString& nom) const { return m_dossier.filePath(nom); }

  QString Ecrit(const QString& nom, const QByteArray& contenu) const {
    QFile f(Chemin(nom));
    if (!f.open(QIODevice::WriteOnly) || f.write(contenu) != contenu.size()) qFatal("écriture");
    return f.fileName();
  }

  // The sample's place and year, without any reading.
  QString ReleveVide() const {
    TReleve r;
    if (!ChargeReleve(m_exemple, r, nullptr)) qFatal("exemple");
    EffaceReleve(r);
    const QString chemin = Chemin(QStringLiteral("vide.met"));
    if (!EnregistreReleve(chemin, r, nullptr)) qFatal("écriture");
    return chemin;
  }

  static QByteArray Octets(const QString& chemin) {
    QFile f(chemin);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }

 private slots:
  void exporteLesMemesOctets_data() {
    QTest::addColumn<QStringList>("periode");
    QTest::addColumn<QString>("sortie");
    QTest::addColumn<int>("mois");
    QTest::newRow("année") << QStringList{"--annee"} << "annee.csv" << 0;
    QTest::newRow("mars, extension en capitales") << QStringList{"--mois", "3"} << "mars.CSV" << 3;
  }
  void exporteLesMemesOctets() {
    QFETCH(QStringList, periode);
    QFETCH(QString, sortie);
    QFETCH(int, mois);
    const SortieCli s = LanceCli(QStringList{"exporte", m_exemple} + periode +
                                 QStringList{"--sortie", Chemin(sortie)});
    QCOMPARE(s.statut, 0);
    TReleve r;
    QVERIFY(ChargeReleve(m_exemple, r, nullptr));
    QCOMPARE(Octets(Chemin(sortie)), ContenuCsv(r, mois));
  }

  // A year exported, then imported into an empty record of the same place and
  // year, reads back as the same record.
  void allerRetour() {
    const QString csv = Chemin(QStringLiteral("aller.csv"));
    QCOMPARE(LanceCli({"exporte", m_exemple, "--annee", "--sortie", csv}).statut, 0);
    const QString retour = Chemin(QStringLiteral("retour.met"));
    const SortieCli import = LanceCli({"importe", ReleveVide(), "--csv", csv, "--sortie", retour});
    QCOMPARE(import.statut, 0);
    // Days without any reading in the sample are already equal in the empty record.
    QCOMPARE(import.json.value("jours_remplis").toInt() + import.json.value("jours_identiques").toInt(),
             365);
    QCOMPARE(import.json.value("jours_remplaces").toInt(), 0);
    const SortieCli attendu = LanceCli({"lire", m_exemple});
    const SortieCli obtenu = LanceCli({"lire", retour});
    QCOMPARE(obtenu.statut, 0);
    QVERIFY(!attendu.json.isEmpty());
    QCOMPARE(obtenu.json, attendu.json);
  }

  void remplacerOuNon() {
    const QString csv = Ecrit(QStringLiteral("change.csv"),
                              "Date;Température mini\r\n2026-01-01;99\r\n");
    const QString sortie = Chemin(QStringLiteral("change.met"));
    const auto tprMat = [&] {
      return LanceCli({"lire", sortie})
          .json.value("Jours").toArray().at(0).toArray().at(0).toObject().value("TprMat");
    };
    SortieCli s = LanceCli({"importe", m_exemple, "--csv", csv, "--sortie", sortie});
    QCOMPARE(s.statut, 0);
    QCOMPARE(s.json.value("jours_laisses").toInt(), 1);
    QCOMPARE(tprMat().toString(), QStringLiteral("-3,2"));
    s = LanceCli({"importe", m_exemple, "--csv", csv, "--remplacer", "--sortie", sortie});
    QCOMPARE(s.statut, 0);
    QCOMPARE(s.json.value("jours_remplaces").toInt(), 1);
    QCOMPARE(tprMat().toString(), QStringLiteral("99"));
  }

  // Refused lines: their messages, status 1, nothing written.
  void refusSansRienEcrire_data() {
    QTest::addColumn<QByteArray>("contenu");
    QTest::addColumn<QString>("erreur");
    QTest::newRow("lignes refusées")
        << QByteArray("Date;Temps matin\r\n2026-01-02;Soleil\r\n2026-02-30;Soleil\r\n"
                      "2026-01-03;Grêle\r\n")
        << "Ligne 3 : date incorrecte « 2026-02-30 » (AAAA-MM-JJ ou JJ/MM/AAAA attendu).\n"
           "Ligne 4 : Temps matin : nom inconnu « Grêle ».";
    QByteArray fatras;
    for (int i = 0; i < 10000; ++i) fatras += QByteArray::number(i * 7919, 36) + ";\"x\"\"\r\n";
    QTest::newRow("10 000 lignes de fatras")
        << fatras << "La première ligne du fichier doit donner les noms des colonnes, dont « Date ».";
  }
  void refusSansRienEcrire() {
    QFETCH(QByteArray, contenu);
    QFETCH(QString, erreur);
    const QString csv = Ecrit(QStringLiteral("refus.csv"), contenu);
    const QString sortie = Chemin(QStringLiteral("refus.met"));
    const SortieCli s = LanceCli({"importe", m_exemple, "--csv", csv, "--sortie", sortie});
    QCOMPARE(s.statut, 1);
    QCOMPARE(s.erreur, erreur);
    QVERIFY(!QFile::exists(sortie));
  }

  void usage_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("sans --csv") << QStringList{"importe", "a.met", "--sortie", "b.met"};
    QTest::newRow("sans --sortie") << QStringList{"importe", "a.met", "--csv", "x.csv"};
    QTest::newRow("argument en trop")
        << QStringList{"importe", "a.met", "--csv", "x.csv", "--sortie", "b.met", "c"};
  }
  void usage() {
    QFETCH(QStringList, arguments);
    QCOMPARE(LanceCli(arguments).statut, 2);
  }

  void fichierCsvIntrouvable() {
    const SortieCli s = LanceCli({"importe", m_exemple, "--csv", Chemin("absent.csv"), "--sortie",
                                  Chemin("absent.met")});
    QCOMPARE(s.statut, 1);
    QCOMPARE(s.erreur, QStringLiteral("Fichier introuvable"));
  }
};

QTEST_GUILESS_MAIN(TestCommandesCsv)
#include "tst_commandescsv.moc"
