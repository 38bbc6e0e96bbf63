/*
 * Takes weather readings out to CSV and back through the exporte and importe commands of
 * meteo-cli. The sample record is the source and the results go to a temporary folder. The round
 * trips import into a record emptied by ReleveVide, so that the readings found afterwards can only
 * come from the CSV, then compare what lire prints for both records. The other tests feed importe
 * special, oversized, broken or compressed files and check the status, the message and whether an
 * output file exists.
 */
#include <QFile>
#include <QJsonArray>
#include <QTemporaryDir>
#include <QTest>
#include <sys/stat.h>

#include "csv/EcritureCsv.h"
#include "records/FichierMet.h"
#include "tests/CompresseEssai.h"
#include "tests/Essais.h"
#include "tests/cli/LanceCli.h"

// meteo-cli exporte ... --sortie F.csv and meteo-cli importe.
class TestCommandesCsv : public QObject {
  Q_OBJECT
  QTemporaryDir m_dossier;
  // Passed to the commands as input only; each import or export names another file after --sortie.
  const QString m_exemple = QStringLiteral(SAMPLES_DIR "/Rennes-2026.met");

  QString Chemin(const QString& nom) const { return m_dossier.filePath(nom); }

  // Writes the bytes as given and returns the full path. The file is flushed and closed when f
  // goes out of scope, so the caller can hand the path straight to a command.
  QString Ecrit(const QString& nom, const QByteArray& contenu) const {
    QFile f(Chemin(nom));
    if (!f.open(QIODevice::WriteOnly) || f.write(contenu) != contenu.size()) qFatal("écriture");
    return f.fileName();
  }

  // The sample's place and year, without any reading.
  QString ReleveVide() const {
    // Loading the sample and clearing it, rather than building a record by hand, keeps the place
    // and year that a matching import needs.
    TReleve r;
    if (!ChargeReleve(m_exemple, r, nullptr)) qFatal("exemple");
    EffaceReleve(r);
    const QString chemin = Chemin(QStringLiteral("vide.met"));
    if (!EnregistreReleve(chemin, r, nullptr)) qFatal("écriture");
    return chemin;
  }

  // A file that cannot be read gives empty bytes, so the tests check the status of the command as
  // well.
  static QByteArray Octets(const QString& chemin) {
    QFile f(chemin);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }

 private slots:
  // `mois` is what ContenuCsv receives: 0 for the whole year, otherwise the month number, in step
  // with the option in `periode`.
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
    // The expected bytes come from the CSV writer called directly, so the command may add or
    // change nothing on the way to the file.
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
    QCOMPARE(import.json.value("jours_remplis").toInt() + import.json.value("jours_identiques").toInt() +
                 import.json.value("jours_vides").toInt(),
             365);
    // The target held no readings, so there was nothing to replace.
    QCOMPARE(import.json.value("jours_remplaces").toInt(), 0);
    const SortieCli attendu = LanceCli({"lire", m_exemple});
    const SortieCli obtenu = LanceCli({"lire", retour});
    QCOMPARE(obtenu.statut, 0);
    // Two failed readings would give two empty objects, which compare equal; this line rules that
    // out.
    QVERIFY(!attendu.json.isEmpty());
    QCOMPARE(obtenu.json, attendu.json);
  }

  // Codes without a name of their own and readings a spreadsheet would take for
  // formulas come back exactly.
  void allerRetourCodesEtFormules() {
    TReleve r;
    QVERIFY(ChargeReleve(m_exemple, r, nullptr));
    r.Jour(1, 1).TempsMat = 30;
    // Puts each wind code on the day of the same number: code 8 on 8 January, up to code 11 on the
    // 11th.
    for (int code = 8; code <= 11; ++code) r.Jour(1, code).DirVentApm = code;
    r.Jour(1, 12).ForceVentMat = 7;
    r.Jour(1, 13).TprMat = QStringLiteral("=1+1");
    r.Jour(1, 13).PressMat = QStringLiteral("@A1");
    r.Jour(1, 13).Precipitations = QStringLiteral("-a");
    r.Jour(1, 13).Commentaire = QStringLiteral("-x et +y");
    const QString source = Chemin(QStringLiteral("codes.met"));
    QVERIFY(EnregistreReleve(source, r, nullptr));
    const QString csv = Chemin(QStringLiteral("codes.csv"));
    QCOMPARE(LanceCli({"exporte", source, "--annee", "--sortie", csv}).statut, 0);
    const QByteArray octets = Octets(csv);
    // The export sets an apostrophe before a reading that begins with =, @ or - and is no number,
    // so that a spreadsheet keeps it as text. The comparison at the end shows that the import
    // takes it off again.
    QVERIFY(octets.contains("'=1+1;") && octets.contains("'@A1;") && octets.contains(";'-a;"));
    // The comment is the last column, so the line ending follows it directly.
    QVERIFY(octets.contains(";'-x et +y\r\n"));
    const QString retour = Chemin(QStringLiteral("codes-retour.met"));
    const SortieCli import = LanceCli({"importe", ReleveVide(), "--csv", csv, "--sortie", retour});
    QCOMPARE(import.statut, 0);
    QCOMPARE(LanceCli({"lire", retour}).json, LanceCli({"lire", source}).json);
  }

  // A FIFO or a device is refused at once, and nothing is written.
  void fichiersSpeciaux_data() {
    QTest::addColumn<QString>("csv");
    QTest::newRow("tube") << "tube";
    QTest::newRow("/dev/zero") << "/dev/zero";
    QTest::newRow("dossier") << ".";
  }
  // "tube" and "." are only markers, replaced here by a FIFO and the temporary folder; /dev/zero
  // is passed as it is. Opening a FIFO that has no writer blocks, and /dev/zero has no end, so a
  // command that tried to read them would hang instead of refusing.
  void fichiersSpeciaux() {
    QFETCH(QString, csv);
    if (csv == QLatin1String("tube")) {
      csv = Chemin(QStringLiteral("tube.csv"));
      // mkfifo fails on a path that exists already, hence the test before it.
      if (!QFile::exists(csv)) QCOMPARE(::mkfifo(QFile::encodeName(csv).constData(), 0600), 0);
    } else if (csv == QLatin1String(".")) {
      csv = m_dossier.path();
    }
    const QString sortie = Chemin(QStringLiteral("special.met"));
    const SortieCli s = LanceCli({"importe", m_exemple, "--csv", csv, "--sortie", sortie}, 10000);
    QCOMPARE(s.statut, 1);
    QVERIFY2(s.erreur.contains(QStringLiteral("n'est pas un fichier ordinaire")) ||
                 s.erreur == QStringLiteral("Accès au fichier refusé"),
             qPrintable(s.erreur));
    QVERIFY(!QFile::exists(sortie));
  }

  // Beyond 1 GB a file is no CSV file of readings: refused with the file layer's word, unread.
  void fichierTropGros() {
    const QString csv = Chemin(QStringLiteral("enorme.csv"));
    QFile f(csv);
    QVERIFY(f.open(QIODevice::WriteOnly));
    // 2^30 + 1 = 1 073 741 825 bytes, a single byte past the bound.
    QVERIFY(f.resize((qint64(1) << 30) + 1));  // sparse: nothing is written on the disk
    f.close();
    const QString sortie = Chemin(QStringLiteral("enorme.met"));
    const SortieCli s = LanceCli({"importe", m_exemple, "--csv", csv, "--sortie", sortie}, 10000);
    // Removed before the checks, because a failing QCOMPARE returns at once and would leave the
    // file behind.
    QFile::remove(csv);
    QCOMPARE(s.statut, 1);
    QVERIFY2(s.erreur.startsWith(QStringLiteral("Fichier trop gros : ")), qPrintable(s.erreur));
    QVERIFY(!QFile::exists(sortie));
  }

  // Refusals are listed up to a bound, then counted.
  void refusComptes() {
    QByteArray contenu = "Date;Temps matin\r\n";
    // The trailing x spoils the date, so all 3000 lines are refused.
    for (int i = 0; i < 3000; ++i) contenu += "2026-01-01x;Soleil\r\n";
    const QString csv = Ecrit(QStringLiteral("beaucoup.csv"), contenu);
    const SortieCli s = LanceCli({"importe", m_exemple, "--csv", csv, "--sortie", Chemin("b.met")});
    QCOMPARE(s.statut, 1);
    const QStringList lignes = s.erreur.split(QLatin1Char('\n'));
    QCOMPARE(lignes.size(), 1001);
    QVERIFY(lignes.first().startsWith(QStringLiteral("Ligne 2 : date incorrecte")));
    QCOMPARE(lignes.last(), QStringLiteral("… et 2000 autres lignes refusées."));
  }

  // The sample already has -3,2 on 1 January and the CSV brings 29. Without --remplacer the
  // existing reading stays and the day is counted as left; with it the new value wins. Both
  // imports start from the sample, so the second owes nothing to the first.
  void remplacerOuNon() {
    const QString csv = Ecrit(QStringLiteral("change.csv"),
                              "Date;Température mini\r\n2026-01-01;29\r\n");
    const QString sortie = Chemin(QStringLiteral("change.met"));
    // Reads the output file again at each call, so it must be called after the import it is to
    // check. The two at(0) pick January, then its first day.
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
    QCOMPARE(tprMat().toString(), QStringLiteral("29"));
  }

  // Refused lines: their messages, status 1, nothing written.
  void refusSansRienEcrire_data() {
    QTest::addColumn<QByteArray>("contenu");
    QTest::addColumn<QString>("erreur");
    QTest::newRow("lignes refusées")
        << QByteArray("Date;Temps matin\r\n2026-01-02;Soleil\r\n2026-02-30;Soleil\r\n"
                      "2026-01-03;Grêle\r\n")
        << "Ligne 3 : date incorrecte « 2026-02-30 » (AAAA-MM-JJ, JJ/MM/AAAA ou AAAAMMJJ attendu).\n"
           "Ligne 4 : Temps matin : nom inconnu « Grêle ».";
    QByteArray fatras;
    // In each line the quoted field holds a doubled quote, which CSV reads as a quote character,
    // so the field is not closed where the line ends. The answer must still be a single message
    // about the header.
    for (int i = 0; i < 10000; ++i) fatras += QByteArray::number(i * 7919, 36) + ";\"x\"\"\r\n";
    QTest::newRow("10 000 lignes de fatras")
        << fatras
        << "La première ligne du fichier doit donner les noms des colonnes, dont « Date » "
           "(séparateur lu : « ; »).";
    const QByteArray jours = "Date;Temps matin\r\n2026-01-02;Soleil\r\n2026-01-03;Pluie\r\n";
    // gzip ends with eight bytes of checksum and length. Cutting five leaves the compressed data
    // whole but the ending incomplete, and the file must be refused all the same.
    QTest::newRow("archive coupée") << CompresseGzip(jours).chopped(5)
                                    << "Fichier compressé illisible";
    // The length is given because a QByteArray built from the bare literal would stop at the null
    // byte. 18 bytes of header, 11 of the second line and the null itself make 30.
    QTest::newRow("pas du texte")
        << QByteArray("Date;Temps matin\r\n2026-01-02;\0\r\n", 30)
        << "Ce fichier n'est pas un fichier texte (un octet nul ligne 2) : ce n'est pas un "
           "fichier CSV.";
  }
  void refusSansRienEcrire() {
    QFETCH(QByteArray, contenu);
    QFETCH(QString, erreur);
    const QString csv = Ecrit(QStringLiteral("refus.csv"), contenu);
    const QString sortie = Chemin(QStringLiteral("refus.met"));
    const SortieCli s = LanceCli({"importe", m_exemple, "--csv", csv, "--sortie", sortie});
    QCOMPARE(s.statut, 1);
    // The whole message is compared, so an extra line or a missing refusal fails the row.
    QCOMPARE(s.erreur, erreur);
    QVERIFY(!QFile::exists(sortie));
  }

  // A file compressed by gzip is imported as the text it holds.
  void importeCompresse() {
    const QByteArray jours =
        "Date;Temps matin;Température mini\r\n2026-01-02;Soleil;3\r\n2026-01-03;Pluie;-1,5\r\n";
    const QString csv = Ecrit(QStringLiteral("texte.csv"), jours);
    // Two gzip streams set end to end form one valid file. The cut at byte 40 falls inside the
    // first date, after 2026, so a reader that stopped at the end of the first stream would lose
    // both days.
    const QString gz = Ecrit(QStringLiteral("texte.csv.gz"),
                             CompresseGzip(jours.left(40)) + CompresseGzip(jours.mid(40)));
    // Both imports start from the same empty record, so their outputs may differ only through the
    // way the CSV was read.
    const QString vide = ReleveVide();
    const SortieCli texte = LanceCli({"importe", vide, "--csv", csv, "--sortie", Chemin("t.met")});
    const SortieCli compresse = LanceCli({"importe", vide, "--csv", gz, "--sortie", Chemin("z.met")});
    QCOMPARE(compresse.statut, 0);
    QCOMPARE(compresse.erreur, QString());
    QCOMPARE(compresse.json, texte.json);
    QCOMPARE(compresse.json.value("jours_remplis").toInt(), 2);
    QCOMPARE(Octets(Chemin("z.met")), Octets(Chemin("t.met")));
  }

  // Status 2 is for the command line itself: these files do not exist, and a missing CSV alone
  // gives status 1 in fichierCsvIntrouvable.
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

  // The record is there and the command line complete, so the message can only be about the CSV
  // file.
  void fichierCsvIntrouvable() {
    const SortieCli s = LanceCli({"importe", m_exemple, "--csv", Chemin("absent.csv"), "--sortie",
                                  Chemin("absent.met")});
    QCOMPARE(s.statut, 1);
    QCOMPARE(s.erreur, QStringLiteral("Fichier introuvable"));
  }
};

ESSAI_GUILESS_MAIN(TestCommandesCsv)
#include "tst_commandescsv.moc"
