/*
 * Writes pairs of record files that differ in chosen readings, runs the comparison on them and
 * checks the list of differences and the exit status. The status carries the verdict: 0 for
 * agreement, 3 for differences, 1 for files that are refused or absent, 2 for a wrong command
 * line. The folder mode pairs a record with its control keying by file name and gives a state for
 * each month. The last slot checks that another subcommand, writing to the same folder, leaves a
 * control keying untouched.
 */
#include <QJsonArray>
#include <QTemporaryDir>
#include <QTest>

#include "records/FichierMet.h"
#include "tests/Essais.h"
#include "tests/cli/LanceCli.h"

// meteo-cli compare: the readings where two keyings of one notebook differ, with
// its own status when they do, and the progress of a folder's second keying.
class TestCommandeCompare : public QObject {
  Q_OBJECT

  QTemporaryDir m_dossier;

  // The base notebook has readings in March and on one day of January, so the folder mode is
  // expected to list those two months and leave out the empty ones.
  static TReleve CarnetCompare(int annee = 1957, const QString& lieu = QStringLiteral("Rennes")) {
    TReleve r;
    r.Lieu = lieu;
    r.Annee = annee;
    for (int j = 1; j <= 31; ++j) {
      r.Jour(3, j).TprMat = QStringLiteral("4,5");
      r.Jour(3, j).Precipitations = QStringLiteral("0");
    }
    r.Jour(1, 2).TprApm = QStringLiteral("7");
    return r;
  }

  // Returns an empty path if the file could not be written.
  QString EcritCompare(const QString& nom, const TReleve& r) {
    const QString chemin = m_dossier.filePath(nom);
    if (!EnregistreReleve(chemin, r, nullptr)) return {};
    return chemin;
  }

 private slots:
  void accord() {
    TReleve b = CarnetCompare();
    // The same value written with a point instead of a comma must not count as a difference.
    b.Jour(3, 4).TprMat = QStringLiteral("4.5");
    b.Jour(1, 2).Commentaire = QString();
    const SortieCli s =
        LanceCli({"compare", EcritCompare("a.met", CarnetCompare()), EcritCompare("b.met", b)});
    QCOMPARE(s.statut, 0);
    QVERIFY2(s.erreur.isEmpty(), qPrintable(s.erreur));
    QCOMPARE(s.liste, QJsonArray());
  }

  void ecarts() {
    TReleve a = CarnetCompare(), b = CarnetCompare();
    b.Jour(3, 4).TprMat = QStringLiteral("5,4");
    // No reading against a "0" is a difference: the missing side comes out as null, so a blank is
    // not taken for zero.
    a.Jour(3, 9).Precipitations = QStringLiteral("-");
    b.Jour(1, 2).TempsMat = 7;
    // These comments differ by trailing spaces alone, and the expected list has no entry for them.
    a.Jour(3, 9).Commentaire = QStringLiteral("Averse  ");
    b.Jour(3, 9).Commentaire = QStringLiteral("Averse");
    const QString premier = EcritCompare("a.met", a), second = EcritCompare("b.met", b);
    const SortieCli s = LanceCli({"compare", premier, second});
    QCOMPARE(s.statut, 3);
    QVERIFY2(s.erreur.isEmpty(), qPrintable(s.erreur));
    // Differences come in date order, with the label of the field and the value of each file; the
    // pictogram is given by its name, not by its code.
    const QJsonArray attendu = {
        QJsonObject{
            {"date", "1957-01-02"}, {"champ", "Temps matin"}, {"a", QJsonValue()}, {"b", "Pluie"}},
        QJsonObject{
            {"date", "1957-03-04"}, {"champ", "Température mini"}, {"a", "4,5"}, {"b", "5,4"}},
        QJsonObject{
            {"date", "1957-03-09"}, {"champ", "Précipitations"}, {"a", QJsonValue()}, {"b", "0"}},
    };
    QCOMPARE(s.liste, attendu);
    // One month only.
    const SortieCli mars = LanceCli({"compare", premier, second, "--mois", "3"});
    QCOMPARE(mars.statut, 3);
    QCOMPARE(mars.liste, (QJsonArray{attendu.at(1), attendu.at(2)}));
    // The option may also come before the files and be joined by an equals sign. The status
    // follows the chosen month: 0 for February, although the files differ in January and March.
    const SortieCli fevrier = LanceCli({"compare", "--mois=2", premier, second});
    QCOMPARE(fevrier.statut, 0);
    QCOMPARE(fevrier.liste, QJsonArray());
  }

  void refus_data() {
    QTest::addColumn<QString>("lieu");
    QTest::addColumn<int>("annee");
    QTest::addColumn<QString>("message");
    QTest::newRow("deux lieux") << "Brest" << 1957 << "ne sont pas du même lieu.";
    QTest::newRow("deux années") << "Rennes" << 1958 << "ne sont pas de la même année.";
  }
  void refus() {
    QFETCH(QString, lieu);
    QFETCH(int, annee);
    QFETCH(QString, message);
    const QString a = EcritCompare("r1.met", CarnetCompare());
    const QString b = EcritCompare("r2.met", CarnetCompare(annee, lieu));
    const SortieCli s = LanceCli({"compare", a, b});
    QCOMPARE(s.statut, 1);
    QCOMPARE(s.liste, QJsonArray());
    // Both full paths must be in the message, along with the reason.
    QVERIFY2(s.erreur.contains(a) && s.erreur.contains(b) && s.erreur.contains(message),
             qPrintable(s.erreur));
  }

  void statuts_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("statut");
    // A real, readable file, so that the rows expecting 2 fail because of their arguments and not
    // because of the file.
    const QString a = EcritCompare("s.met", CarnetCompare());
    const QString absent = m_dossier.filePath("absent.met");
    QTest::newRow("fichier absent") << QStringList{"compare", a, absent} << 1;
    QTest::newRow("un seul fichier") << QStringList{"compare", a} << 2;
    QTest::newRow("trois fichiers") << QStringList{"compare", a, a, a} << 2;
    QTest::newRow("mois 13") << QStringList{"compare", a, a, "--mois", "13"} << 2;
    QTest::newRow("etat et fichier") << QStringList{"compare", a, "--etat", m_dossier.path()} << 2;
    QTest::newRow("etat et mois") << QStringList{"compare", "--etat", m_dossier.path(), "--mois",
                                                 "2"}
                                  << 2;
    // A folder that does not exist counts as a failed run, like an absent file, and not as a wrong
    // command line.
    QTest::newRow("dossier absent")
        << QStringList{"compare", "--etat", m_dossier.filePath("rien")} << 1;
  }
  void statuts() {
    QFETCH(QStringList, arguments);
    QFETCH(int, statut);
    const SortieCli s = LanceCli(arguments);
    QCOMPARE(s.statut, statut);
    QCOMPARE(s.liste, QJsonArray());
    QVERIFY(!s.erreur.isEmpty());
    // The usage text must come with status 2 and must be absent with status 1.
    QCOMPARE(s.erreur.contains(QStringLiteral("Usage : meteo-cli compare")), statut == 2);
  }

  void etat() {
    // The folder mode reads what the folder holds, so this slot uses one of its own, apart from
    // the files the other slots leave in the shared one.
    QTemporaryDir d;
    TReleve releve = CarnetCompare(), controle = CarnetCompare();
    // One differing day keeps March at "deux saisies", while January, the same in both keyings, is
    // "concordant". The year 1958 has no control file yet, so its months stay at "une saisie".
    controle.Jour(3, 8).TprMat = QStringLiteral("5");
    QVERIFY(EnregistreReleve(d.filePath("Rennes-1957.met"), releve, nullptr));
    QVERIFY(EnregistreReleve(d.filePath("Rennes-1957.controle.met"), controle, nullptr));
    QVERIFY(EnregistreReleve(d.filePath("Rennes-1958.met"), CarnetCompare(1958), nullptr));
    const SortieCli s = LanceCli({"compare", "--etat", d.path()});
    // Unlike the comparison of two files, the folder mode returns 0 even though a month still
    // differs: it reports progress, not a verdict.
    QCOMPARE(s.statut, 0);
    QVERIFY2(s.erreur.isEmpty(), qPrintable(s.erreur));
    const QJsonArray attendu = {
        QJsonObject{{"annee", 1957},
                    {"lieu", "Rennes"},
                    {"fichier", "Rennes-1957.met"},
                    {"mois", QJsonArray{QJsonObject{{"mois", 1}, {"etat", "concordant"}},
                                        QJsonObject{{"mois", 3}, {"etat", "deux saisies"}}}}},
        QJsonObject{{"annee", 1958},
                    {"lieu", "Rennes"},
                    {"fichier", "Rennes-1958.met"},
                    {"mois", QJsonArray{QJsonObject{{"mois", 1}, {"etat", "une saisie"}},
                                        QJsonObject{{"mois", 3}, {"etat", "une saisie"}}}}},
    };
    QCOMPARE(s.liste, attendu);

    // A control keying of another year is refused, naming both files.
    QVERIFY(EnregistreReleve(d.filePath("Rennes-1958.controle.met"), CarnetCompare(1959), nullptr));
    // One mismatched pair refuses the whole folder: even the valid pair of 1957 is no longer
    // listed.
    const SortieCli refus = LanceCli({"compare", "--etat", d.path()});
    QCOMPARE(refus.statut, 1);
    QCOMPARE(refus.liste, QJsonArray());
    QVERIFY2(refus.erreur.contains(QStringLiteral("Rennes-1958.met (1958)")) &&
                 refus.erreur.contains(QStringLiteral("Rennes-1958.controle.met (1959)")),
             qPrintable(refus.erreur));
  }

  // importe-annees writes the years' records and leaves the control keyings beside them alone.
  void importeAnneesLaisseLeControle() {
    QTemporaryDir d;
    TReleve controle = CarnetCompare(2026);
    const QString cheminControle = d.filePath("Rennes-2026.controle.met");
    QVERIFY(EnregistreReleve(cheminControle, controle, nullptr));
    QFile lu(cheminControle);
    QVERIFY(lu.open(QIODevice::ReadOnly));
    // Keeps the bytes from before the import, to compare the whole file and not just its readings.
    const QByteArray avant = lu.readAll();
    lu.close();
    QFile csv(d.filePath("station.csv"));
    QVERIFY(csv.open(QIODevice::WriteOnly));
    // The imported day belongs to the year of the control file, so a mix-up between the two names
    // would show.
    csv.write("Date;Température mini\r\n2026-03-01;-2,5\r\n");
    csv.close();
    const SortieCli s = LanceCli(
        {"importe-annees", d.filePath("station.csv"), "--dossier", d.path(), "--lieu", "Rennes"});
    QCOMPARE(s.statut, 0);
    QCOMPARE(s.liste.size(), 1);
    QCOMPARE(s.liste.first()["fichier"].toString(), d.filePath("Rennes-2026.met"));
    // The record must be reported as new: the control file already there does not count as the
    // record of 2026.
    QCOMPARE(s.liste.first()["cree"].toBool(), true);
    QVERIFY(lu.open(QIODevice::ReadOnly));
    QCOMPARE(lu.readAll(), avant);
  }
};

ESSAI_GUILESS_MAIN(TestCommandeCompare)
#include "tst_commandecompare.moc"
