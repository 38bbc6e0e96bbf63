// meteo-cli exporte: the whole year read back, conversion errors, bad targets.
#include <QFile>
#include <QJsonArray>
#include <QTemporaryDir>
#include <QTest>

#include "records/FichierMet.h"
#include "records/Vocabulaire.h"
#include "tests/Essais.h"
#include "tests/cli/LanceCli.h"
#include "tests/export/LectureClasseur.h"

using namespace LectureClasseur;

namespace {

// Runs the command as a separate process and judges it by its exit status, its error text and the
// file it leaves. Status 0 is a finished export, 1 an export that failed and 2 a wrong command
// line. The successful year is read back through Decrit, while the failing cases check that the
// target is neither created nor changed. All the workbooks go to one temporary folder shared by
// the tests.
const QString kExemple = QStringLiteral(FIXTURES_DIR "/../../samples/Rennes-2026.met");

SortieCli Lance(const QStringList& arguments) {
  return LanceCli(QStringList{QStringLiteral("exporte")} + arguments, 60000);
}

}  // namespace

class TestCommandeExporte : public QObject {
  Q_OBJECT

 private slots:
  void anneeComplete();
  void temperatureIllisible_data();
  void temperatureIllisible();
  void cibleImpossible();
  void usage_data();
  void usage();

 private:
  // One folder serves every test and every row, so a file written by one row is still there for
  // the next; it is deleted with the test object.
  QTemporaryDir m_dossier;
};

void TestCommandeExporte::anneeComplete() {
  const QString sortie = m_dossier.filePath(QStringLiteral("annee.xlsx"));
  QCOMPARE(Lance({kExemple, QStringLiteral("--annee"), QStringLiteral("--sortie"), sortie}).statut,
           0);
  const QJsonArray feuilles = Decrit(sortie)[QStringLiteral("feuilles")].toArray();
  // Decrit returns an empty object when the script fails, which would show up here as 0 sheets
  // instead of 12.
  QCOMPARE(feuilles.size(), 12);
  const TJoursParMois jours = JoursParMois(2026);
  for (int mois = 1; mois <= 12; ++mois) {
    // Sheets count from 0 and months from 1: March, month 3, is sheet 2.
    const QJsonObject f = feuilles.at(mois - 1).toObject();
    const QJsonObject c = f[QStringLiteral("cellules")].toObject();
    const int n = jours[mois];
    // Joins column and row into the script's key, so ("A", 1) looks up "A1". An unknown key gives
    // an empty object.
    const auto cellule = [&c](const QString& colonne, int rang) {
      return c[colonne + QString::number(rang)].toObject();
    };
    QCOMPARE(f[QStringLiteral("nom")].toString(), NomMoisCapitale(mois) + QStringLiteral(" 2026"));
    // The heading takes row 1, so day d is on row d + 1: the area ends at row 32 for January and
    // at row 29 for February 2026.
    QCOMPARE(f[QStringLiteral("zone")].toString(), QStringLiteral("$A$1:$M$%1").arg(n + 1));
    QCOMPARE(f[QStringLiteral("orientation")].toString(), QStringLiteral("landscape"));
    QCOMPARE(cellule("A", 1)[QStringLiteral("v")].toString(), QStringLiteral("Jour"));
    QCOMPARE(cellule("M", 1)[QStringLiteral("v")].toString(), QStringLiteral("Neige au sol (cm)"));
    QCOMPARE(cellule("A", n + 1)[QStringLiteral("v")].toInt(), n);
    QVERIFY(cellule("A", n + 2)[QStringLiteral("v")].isNull());
    // Row n holds the day before the last, which keeps its dotted line; row n + 1 holds the last
    // day and has none.
    QCOMPARE(TexteBordure(cellule("C", n)[QStringLiteral("bas")]), QStringLiteral("dotted 808080"));
    QCOMPARE(TexteBordure(cellule("C", n + 1)[QStringLiteral("bas")]), QString());
    // Row 32 is the place of a 31st day. Its navy colour is expected even in February 2026, where
    // the readings stop at row 29.
    QCOMPARE(cellule("M", 32)[QStringLiteral("couleur")].toString(), QStringLiteral("000080"));
    // The sample holds readings: the first day's temperatures are numbers.
    QCOMPARE(cellule("D", 2)[QStringLiteral("t")].toString(), QStringLiteral("n"));
  }
}

// The same unreadable day is reached by both routes, March alone and the full year.
void TestCommandeExporte::temperatureIllisible_data() {
  QTest::addColumn<QStringList>("periode");
  QTest::newRow("mois") << QStringList{QStringLiteral("--mois"), QStringLiteral("3")};
  QTest::newRow("année") << QStringList{QStringLiteral("--annee")};
}

void TestCommandeExporte::temperatureIllisible() {
  QFETCH(QStringList, periode);
  TReleve releve;
  releve.Lieu = QStringLiteral("Rennes");
  releve.Annee = 2024;
  // Two separators make this text unreadable as a number, and the error must quote it unchanged.
  releve.Jour(3, 17).TprApm = QStringLiteral("1.2,5");
  const QString met = m_dossier.filePath(QStringLiteral("illisible.met"));
  QVERIFY(EnregistreReleve(met, releve, nullptr));

  const QString neuf = m_dossier.filePath(QStringLiteral("neuf.xlsx"));
  SortieCli r = Lance(QStringList{met} + periode + QStringList{QStringLiteral("--sortie"), neuf});
  QCOMPARE(r.statut, 1);
  QCOMPARE(r.erreur, QStringLiteral("'1.2,5' n'est pas une valeur en virgule flottante correcte"));
  // Holds for the second row too, as neither run may leave this file behind in the shared folder.
  QVERIFY(!QFile::exists(neuf));

  // A workbook already there keeps its content.
  const QString ancien = m_dossier.filePath(QStringLiteral("ancien.xlsx"));
  QFile fichier(ancien);
  QVERIFY(fichier.open(QIODevice::WriteOnly));
  // These bytes are no workbook, so even a partial rewrite of the file would show in the
  // comparison below.
  fichier.write("ancien");
  fichier.close();
  r = Lance(QStringList{met} + periode + QStringList{QStringLiteral("--sortie"), ancien});
  QCOMPARE(r.statut, 1);
  // The same QFile can be opened again because it was closed before the command ran.
  QVERIFY(fichier.open(QIODevice::ReadOnly));
  QCOMPARE(fichier.readAll(), QByteArray("ancien"));
}

void TestCommandeExporte::cibleImpossible() {
  // The sample and the month are valid here, so the missing folder is the reason left for the
  // failure.
  const SortieCli r = Lance({kExemple, QStringLiteral("--mois"), QStringLiteral("2"),
                            QStringLiteral("--sortie"),
                            m_dossier.filePath(QStringLiteral("absent/f.xlsx"))});
  QCOMPARE(r.statut, 1);
  // The folder that is missing is named, rather than the platform's "wrong name".
  QCOMPARE(r.erreur, QStringLiteral("Le dossier « %1 » n'existe pas. Rien n'est écrit.")
                         .arg(m_dossier.filePath(QStringLiteral("absent"))));
}

// Each row breaks one rule: no target, no period, two periods at once, a month above 12, or no
// readings file.
void TestCommandeExporte::usage_data() {
  QTest::addColumn<QStringList>("arguments");
  const QString s = QStringLiteral("--sortie");
  const QString x = QStringLiteral("x.xlsx");
  QTest::newRow("sans sortie") << QStringList{kExemple, QStringLiteral("--annee")};
  QTest::newRow("sans période") << QStringList{kExemple, s, x};
  QTest::newRow("les deux") << QStringList{kExemple, QStringLiteral("--annee"),
                                           QStringLiteral("--mois"), QStringLiteral("2"), s, x};
  QTest::newRow("mois 13") << QStringList{kExemple, QStringLiteral("--mois"),
                                          QStringLiteral("13"), s, x};
  QTest::newRow("sans fichier") << QStringList{QStringLiteral("--annee"), s, x};
}

void TestCommandeExporte::usage() {
  QFETCH(QStringList, arguments);
  // Status 2 sets a wrong command line apart from an export that started and failed, which gives
  // 1.
  QCOMPARE(Lance(arguments).statut, 2);
}

ESSAI_GUILESS_MAIN(TestCommandeExporte)
#include "tst_CommandeExporte.moc"
