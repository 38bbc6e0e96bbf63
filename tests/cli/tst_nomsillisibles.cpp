/*
 * Runs meteo-cli with arguments given as raw bytes and checks its status, its message and the
 * folder it ran in. initTestCase fills one temporary folder and makes it current, so the bare
 * names in the rows resolve there. refus takes each row of refus_data and compares two snapshots
 * from Contenu, one before the run and one after. The tests share this folder, so nomsLisibles
 * removes the file it makes.
 */
#include <QMap>
#include <QtTest>

#include "csv/EcritureCsv.h"
#include "records/FichierMet.h"
#include "tests/Essais.h"
#include "tests/FichiersBruts.h"
#include "tests/cli/LanceCli.h"

// A file name that is not UTF-8, given to meteo-cli: Qt would decode it to "�",
// the name of another file. It is refused on its bytes, shown in the message,
// status 1, nothing read in its place and nothing written.
class TestNomsIllisiblesCli : public QObject {
  Q_OBJECT
  QTemporaryDir m_dossier;

  // Every entry of the folder, as bytes, with its content.
  QMap<QByteArray, QByteArray> Contenu() const {
    // Paths stay byte arrays throughout: a name holding the byte 0xFE has no QString spelling that
    // leads back to it.
    const QByteArray dossier = FichiersBruts::Octets(m_dossier.path()) + '/';
    // A QMap sorts by key, so two snapshots compare equal whatever order the folder is listed in.
    QMap<QByteArray, QByteArray> contenu;
    for (const QByteArray& nom : FichiersBruts::Entrees(dossier))
      contenu[nom] = FichiersBruts::Lit(dossier + nom);
    return contenu;
  }

 private slots:
  // Emptied through the byte helpers before m_dossier is destroyed, since QTemporaryDir removes
  // entries by QString paths, which cannot name these files.
  void cleanupTestCase() { FichiersBruts::Vide(FichiersBruts::Octets(m_dossier.path())); }

  // Runs once, before the other tests; a QVERIFY failing here keeps them from running. Each bad
  // name is written beside a good twin, so a row can have one unreadable argument while the rest
  // of its command is valid.
  void initTestCase() {
    QVERIFY(m_dossier.isValid());
    const QByteArray dossier = FichiersBruts::Octets(m_dossier.path()) + '/';
    TReleve rennes;
    QVERIFY(ChargeReleve(QStringLiteral(SAMPLES_DIR "/Rennes-2026.met"), rennes, nullptr));
    // Another place and year than the Rennes record, so the file under the decoded name never has
    // the same content as the one under the raw name.
    TReleve brest;
    brest.Lieu = QStringLiteral("Brest");
    brest.Annee = 2011;
    QVERIFY(FichiersBruts::Ecrit(dossier + "a.met", ContenuMet(rennes)));
    QVERIFY(FichiersBruts::Ecrit(dossier + "x.csv", ContenuCsv(rennes, 3)));
    // 0xFE never occurs in UTF-8. A hex escape takes every hex digit that follows it, so the
    // character after it must not be one: here the dot ends it.
    QVERIFY(FichiersBruts::Ecrit(dossier + "\xfe.met", ContenuMet(rennes)));
    QVERIFY(FichiersBruts::Ecrit(dossier + "\xfe.csv", ContenuCsv(rennes, 3)));
    // "�.met" written in UTF-8: the file the decoded names would reach.
    QVERIFY(FichiersBruts::Ecrit(dossier + "\xef\xbf\xbd.met", ContenuMet(brest)));
    QVERIFY(FichiersBruts::CreeDossier(dossier + "d\xfe"));
    // The file's own name is plain ASCII here; only its folder is unreadable.
    QVERIFY(FichiersBruts::Ecrit(dossier + "d\xfe/a.met", ContenuMet(rennes)));
    QVERIFY(QDir::setCurrent(m_dossier.path()));
  }

  // A positional file name expects the text from nom, an option's value the text from valeur,
  // which also names the option.
  void refus_data() {
    QTest::addColumn<QList<QByteArray>>("arguments");
    QTest::addColumn<QString>("message");
    // Takes the bytes as the message shows them: "\\xfe.met" is eight ASCII characters, where the
    // argument "\xfe.met" is five bytes.
    const auto nom = [](const char* octets) {
      return QStringLiteral("Nom de fichier illisible (octets : %1) : il n'est pas en UTF-8.")
          .arg(QLatin1String(octets));
    };
    const auto valeur = [](const char* option, const char* octets) {
      return QStringLiteral("Valeur de %1 illisible (octets : %2) : elle n'est pas en UTF-8.")
          .arg(QLatin1String(option), QLatin1String(octets));
    };
    using L = QList<QByteArray>;
    // No such file exists, yet the message is the same as for one that does: the refusal does not
    // depend on looking the name up.
    QTest::newRow("lire, nom absent") << L{"lire", "\xff.met"} << nom("\\xff.met");
    QTest::newRow("lire, nom présent") << L{"lire", "\xfe.met"} << nom("\\xfe.met");
    // "été" in Latin-1 is E9 74 E9; the two bad bytes are escaped and the t is shown as it is.
    QTest::newRow("lire, latin-1") << L{"lire", "\xe9t\xe9.met"} << nom("\\xe9t\\xe9.met");
    QTest::newRow("lire, dossier illisible") << L{"lire", "d\xfe/a.met"} << nom("d\\xfe/a.met");
    // After "--" a leading dash no longer makes an option, so this is judged as a file name.
    QTest::newRow("lire, après --") << L{"lire", "--", "-\xfe.met"} << nom("-\\xfe.met");
    QTest::newRow("copie vers un nom présent")
        << L{"copie", "a.met", "\xfe.met"} << nom("\\xfe.met");
    // The target does not exist beforehand, so a copy made under this name or its decoded form
    // would show as a new entry in the snapshot.
    QTest::newRow("copie vers un nom absent")
        << L{"copie", "a.met", "\xfd.met"} << nom("\\xfd.met");
    QTest::newRow("copie depuis") << L{"copie", "\xfe.met", "b.met"} << nom("\\xfe.met");
    QTest::newRow("importe, relevé")
        << L{"importe", "\xfe.met", "--csv", "x.csv", "--sortie", "g.met"} << nom("\\xfe.met");
    QTest::newRow("importe, CSV") << L{"importe", "a.met", "--csv", "\xfe.csv", "--sortie", "g.met"}
                                  << valeur("--csv", "\\xfe.csv");
    QTest::newRow("importe, sortie")
        << L{"importe", "a.met", "--csv", "x.csv", "--sortie", "\xfe.met"}
        << valeur("--sortie", "\\xfe.met");
    // With the value attached by "=", the message must still show only what follows the sign.
    QTest::newRow("importe, --sortie=")
        << L{"importe", "a.met", "--csv", "x.csv", "--sortie=\xfd.met"}
        << valeur("--sortie", "\\xfd.met");
    QTest::newRow("exporte, relevé")
        << L{"exporte", "\xfe.met", "--annee", "--sortie", "o.xlsx"} << nom("\\xfe.met");
    QTest::newRow("exporte, classeur") << L{"exporte", "a.met", "--annee", "--sortie", "\xfe.xlsx"}
                                       << valeur("--sortie", "\\xfe.xlsx");
    QTest::newRow("exporte, CSV") << L{"exporte", "a.met", "--mois", "3", "--sortie", "\xfe.csv"}
                                  << valeur("--sortie", "\\xfe.csv");
  }

  void refus() {
    QFETCH(QList<QByteArray>, arguments);
    QFETCH(QString, message);
    // Taken anew for each row, so a row is judged only on what its own run changed.
    const QMap<QByteArray, QByteArray> avant = Contenu();
    QByteArray sortie;
    const SortieCli s = LanceCliOctets(arguments, &sortie);
    QCOMPARE(s.statut, 1);
    // endsWith lets text come before the message but none after it.
    QVERIFY2(s.erreur.endsWith(message), qPrintable(s.erreur));
    QVERIFY(sortie.isEmpty());
    QCOMPARE(Contenu(), avant);
  }

  // A usage mistake is told first, as usage (status 2).
  void usageDAbord() {
    // Both mistakes are in one command: the name alone would give status 1, so status 2 shows that
    // the options are judged first.
    const SortieCli s = LanceCliOctets({"lire", "\xfe.met", "--xyz"});
    QCOMPARE(s.statut, 2);
    QVERIFY2(s.erreur.contains(QStringLiteral("Option inconnue : --xyz")), qPrintable(s.erreur));
  }

  // The same commands on UTF-8 names still read and write.
  void nomsLisibles() {
    const QMap<QByteArray, QByteArray> avant = Contenu();
    const SortieCli s = LanceCliOctets({"lire", "a.met"});
    QCOMPARE(s.statut, 0);
    // 2026 is the year of the Rennes record in a.met; the Brest one would give 2011.
    QCOMPARE(s.json.value(QStringLiteral("Annee")).toInt(), 2026);
    QCOMPARE(LanceCliOctets({"copie", "a.met", "\xc3\xa9t\xc3\xa9.met"}).statut, 0);
    QCOMPARE(FichiersBruts::Lit("\xc3\xa9t\xc3\xa9.met"), avant.value("a.met"));
    // Found under its QString name, which also shows that the copy was written under the UTF-8
    // name; the folder is then as it was before.
    QVERIFY(QFile::remove(QStringLiteral("été.met")));
  }
};

ESSAI_GUILESS_MAIN(TestNomsIllisiblesCli)
#include "tst_nomsillisibles.moc"
