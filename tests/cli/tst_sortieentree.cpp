/*
 * Runs the command line with outputs it must refuse and checks the message and that the files are
 * left as they were. initTestCase puts a record, a CSV made from it and a link to each in one
 * temporary folder, then makes it current, since the rows use relative names. refus reads the
 * bytes of one input before and after each run and looks for a path that must not appear.
 * importeSurLeReleve is the accepted case, run on a copy so that r.met stays the same for the
 * other tests.
 */
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "csv/EcritureCsv.h"
#include "records/FichierMet.h"
#include "tests/Essais.h"
#include "tests/cli/LanceCli.h"

// An output that is one of the command's inputs, however it is written, and an
// export whose extension names no format: refused in French, exit 1, nothing
// written.
class TestSortieEntree : public QObject {
  Q_OBJECT
  QTemporaryDir m_dossier;

  // A file that cannot be opened reads as empty, so the "lu" column has to name a file that
  // exists, or two empty results would compare equal.
  static QByteArray Octets(const QString& chemin) {
    QFile f(chemin);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }

 private slots:
  void initTestCase() {
    QVERIFY(QFile::copy(QStringLiteral(SAMPLES_DIR "/Rennes-2026.met"), m_dossier.filePath(QStringLiteral("r.met"))));
    TReleve r;
    QVERIFY(ChargeReleve(m_dossier.filePath(QStringLiteral("r.met")), r, nullptr));
    QFile csv(m_dossier.filePath(QStringLiteral("x.csv")));
    QVERIFY(csv.open(QIODevice::WriteOnly));
    csv.write(ContenuCsv(r, 3));
    // Closing flushes what was written; until then a command could read a shorter file.
    csv.close();
    // The link has an export extension though it leads to the record, so its row passes the
    // extension check and reaches the comparison with the inputs.
    QVERIFY(QFile::link(m_dossier.filePath(QStringLiteral("r.met")), m_dossier.filePath(QStringLiteral("lien.xlsx"))));
    QVERIFY(QFile::link(m_dossier.filePath(QStringLiteral("x.csv")), m_dossier.filePath(QStringLiteral("lien.csv"))));
    QVERIFY(QDir::setCurrent(m_dossier.path()));
  }

  void refus_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("lu");        // the file that must keep its bytes
    QTest::addColumn<QString>("absent");    // a file that must not appear
    QTest::addColumn<QString>("message");   // a part of the message
    // This output is both an input and wrongly named; the message expected is the one about the
    // extension.
    QTest::newRow("exporte sur le relevé") << QStringList{"exporte", "r.met", "--annee", "--sortie", "r.met"}
                                           << "r.met" << "" << ".xlsx ou .csv";
    QTest::newRow("exporte sur le relevé par ./")
        << QStringList{"exporte", "r.met", "--mois", "3", "--sortie", "./r.met"} << "r.met" << "" << ".xlsx ou .csv";
    QTest::newRow("exporte sur le relevé par un lien")
        << QStringList{"exporte", "r.met", "--annee", "--sortie", "lien.xlsx"} << "r.met" << "" << "aussi un fichier lu";
    QTest::newRow("exporte en .txt") << QStringList{"exporte", "r.met", "--annee", "--sortie", "notes.txt"}
                                     << "r.met" << "notes.txt" << ".xlsx ou .csv";
    QTest::newRow("exporte sans extension") << QStringList{"exporte", "r.met", "--annee", "--sortie", "classeur"}
                                            << "r.met" << "classeur" << ".xlsx ou .csv";
    QTest::newRow("importe sur le CSV")
        << QStringList{"importe", "r.met", "--csv", "x.csv", "--sortie", "x.csv"} << "x.csv" << "" << "aussi un fichier lu";
    // The same file spelled two ways, neither of them the plain name, so comparing the arguments
    // as text would miss it.
    QTest::newRow("importe sur le CSV par ./ et un chemin absolu")
        << QStringList{"importe", "r.met", "--csv", "./x.csv", "--sortie", m_dossier.filePath(QStringLiteral("x.csv"))}
        << "x.csv" << "" << "aussi un fichier lu";
    QTest::newRow("importe sur le CSV par un lien")
        << QStringList{"importe", "r.met", "--csv", "x.csv", "--sortie", "lien.csv"} << "x.csv" << "" << "aussi un fichier lu";
    // An output into a folder that is not there is named as such, not as a wrong name.
    const QString dossierAbsent = QStringLiteral("Le dossier « absent » n'existe pas.");
    // The absent path is the folder itself: the command must not create it to make room for its
    // output.
    QTest::newRow("exporte dans un dossier absent")
        << QStringList{"exporte", "r.met", "--annee", "--sortie", "absent/r.xlsx"} << "r.met" << "absent" << dossierAbsent;
    QTest::newRow("exporte en CSV dans un dossier absent")
        << QStringList{"exporte", "r.met", "--mois", "3", "--sortie", "absent/r.csv"} << "r.met" << "absent" << dossierAbsent;
    QTest::newRow("importe dans un dossier absent")
        << QStringList{"importe", "r.met", "--csv", "x.csv", "--sortie", "absent/r.met"} << "r.met" << "absent" << dossierAbsent;
    // This command is given no file to read; r.met only stands as a file that must not change.
    QTest::newRow("nouveau dans un dossier absent")
        << QStringList{"nouveau", "--lieu", "Brest", "--annee", "2027", "--sortie", "absent/b.met"} << "r.met" << "absent"
        << dossierAbsent;
    // Two levels are missing: the message names the whole parent folder, "non/la", while the check
    // looks for "non", the first one that would be created.
    QTest::newRow("dans un dossier absent, chemin absolu")
        << QStringList{"importe", "r.met", "--csv", "x.csv", "--sortie", m_dossier.filePath(QStringLiteral("non/la/r.met"))}
        << "r.met" << "non" << QStringLiteral("Le dossier « %1 » n'existe pas.").arg(m_dossier.filePath(QStringLiteral("non/la")));
  }

  void refus() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, lu);
    QFETCH(QString, absent);
    QFETCH(QString, message);
    // Read before the command runs, as the reference for the comparison below.
    const QByteArray avant = Octets(lu);
    const SortieCli s = LanceCli(arguments);
    QCOMPARE(s.statut, 1);
    QVERIFY2(s.erreur.contains(message), qPrintable(s.erreur));
    // Expected in every row, whatever the reason for the refusal.
    QVERIFY2(s.erreur.contains(QStringLiteral("Rien n'est écrit")), qPrintable(s.erreur));
    QCOMPARE(Octets(lu), avant);
    // An empty "absent" means that the row has no such path to look for.
    if (!absent.isEmpty()) QVERIFY(!QFile::exists(absent));
    // Replacing the link with a new file would leave the bytes of r.met intact, so the link itself
    // is checked too.
    QVERIFY(QFileInfo(QStringLiteral("lien.xlsx")).isSymLink());
  }

  // The record itself may be brought up to date in place.
  void importeSurLeReleve() {
    // The output is spelled "./copie.met" and the input "copie.met", so what is allowed is the
    // same file, not just the same text.
    QVERIFY(QFile::copy(QStringLiteral("r.met"), QStringLiteral("copie.met")));
    const SortieCli s = LanceCli({"importe", "copie.met", "--csv", "x.csv", "--sortie", "./copie.met"});
    QCOMPARE(s.statut, 0);
  }
};

ESSAI_GUILESS_MAIN(TestSortieEntree)
#include "tst_sortieentree.moc"
