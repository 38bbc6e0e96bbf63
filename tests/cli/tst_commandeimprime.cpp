/*
 * Runs the imprime command of meteo-cli as a child process and judges it from outside: exit
 * status, error text and the PDF it leaves. initTestCase first writes two records, 2026 and 2025,
 * into a temporary folder that is also the child's working directory, so the tests name files
 * without a path. The printing tests then check page counts, words and paper size, while refus
 * expects a status, a message and no PDF. Imprime is the one road to the program and gathers those
 * three results in an Impression.
 */
#include <QtTest>

#include "records/FichierMet.h"
#include "records/Vocabulaire.h"
#include "tests/Essais.h"
#include "tests/PdfEssai.h"

// meteo-cli imprime: every printout as an A4 PDF, with no screen at all.
class TestCommandeImprime : public QObject {
  Q_OBJECT
  QTemporaryDir m_dossier;
  // Full paths of the two records, set and used by initTestCase; the tests pass the bare file
  // names instead.
  QString m_2026, m_2025;

  // What one run leaves behind. A status of -1 means that the program did not start, overran its
  // time or crashed, so it matches none of the expected 0, 1 and 2.
  struct Impression {
    int statut = -1;
    QString erreur;
    QByteArray pdf;
  };

  // Runs meteo-cli as on a server: no display, a platform that would need one.
  Impression Imprime(const QStringList& arguments, const QString& sortie) {
    QProcess p;
    // With both display variables gone, a Qt GUI application that took xcb from this environment
    // would abort at start. A status of 0 therefore shows that printing does not lean on the
    // inherited platform.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.insert(QStringLiteral("LANG"), QStringLiteral("fr_FR.UTF-8"));
    p.setProcessEnvironment(env);
    // Relative names resolve here, both the records given as arguments and the file after
    // --sortie.
    p.setWorkingDirectory(m_dossier.path());
    p.start(QStringLiteral(METEO_BIN_DIR "/meteo-cli"),
            QStringList{QStringLiteral("imprime")} + arguments);
    // Also false when the program cannot be started. The default Impression goes back with its -1,
    // and the QProcess kills a child still running when it is destroyed.
    if (!p.waitForFinished(120000)) return {};
    // exitCode() means nothing after a crash, hence the -1. Trimming drops the final newline, so
    // that a silent run compares equal to an empty string.
    Impression r{p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
                 QString::fromUtf8(p.readAllStandardError()).trimmed(),
                 {}};
    // A file that cannot be opened leaves pdf empty, which refus relies on. A file left by an
    // earlier run under the same name would be read just as well, so each printing needs its own
    // output name.
    QFile f(m_dossier.filePath(sortie));
    if (f.open(QIODevice::ReadOnly)) r.pdf = f.readAll();
    return r;
  }

 private slots:
  void initTestCase() {
    QVERIFY(m_dossier.isValid());
    TReleve r;
    RefusFichier refus;
    QVERIFY(ChargeReleve(QStringLiteral(SAMPLES_DIR "/Rennes-2026.met"), r, &refus));
    m_2026 = m_dossier.filePath(QStringLiteral("Rennes-2026.met"));
    m_2025 = m_dossier.filePath(QStringLiteral("Rennes-2025.met"));
    QString erreur;
    QVERIFY(EnregistreReleve(m_2026, r, &erreur));
    // Must follow the first save, or the 2026 record would carry the change too. The second year
    // keeps the same readings except the morning temperature of 4 March.
    r.Annee = 2025;
    r.Jour(3, 4).TprMat = QStringLiteral("-8,5");
    QVERIFY(EnregistreReleve(m_2025, r, &erreur));
  }

  // pagesMin and pagesMax are inclusive bounds; where they are equal the count is exact. The rows
  // also vary the command line: the record before or after the option, --mois 3 or --mois=12.
  void genres_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("pagesMin");
    QTest::addColumn<int>("pagesMax");
    QTest::addColumn<QStringList>("textes");  // words every printout of this kind shows
    const QString a = QStringLiteral("Rennes-2026.met"), b = QStringLiteral("Rennes-2025.met");
    QTest::newRow("tableau d'un mois")
        << QStringList{a, "--tableau", "--mois", "3"} << 2 << 4 << QStringList{"mars", "Pression"};
    // Twelve times the bounds of a single month: 12 x 2 = 24 and 12 x 4 = 48.
    QTest::newRow("tableau de l'année") << QStringList{"--tableau", a} << 24 << 48
                                        << QStringList{"janvier", "décembre", "Précipitations"};
    QTest::newRow("courbe d'un mois") << QStringList{a, "--courbe", "--mois=12"} << 1 << 1
                                      << QStringList{"décembre", "Matin", "Après-midi"};
    // Without --mois the curve takes one page a month, so exactly 12.
    QTest::newRow("courbe de l'année") << QStringList{a, "--courbe"} << 12 << 12
                                       << QStringList{"janvier", "juin", "Matin", "Après-midi"};
    QTest::newRow("bilan") << QStringList{a, "--bilan"} << 3 << 8
                           << QStringList{"Janvier", "ombrothermique", "Rose"};
    QTest::newRow("bilan et normales")
        << QStringList{a, b, "--bilan"} << 3 << 10 << QStringList{"2026", "Normale", "Normales"};
    QTest::newRow("comparaison") << QStringList{b, a, "--comparaison"} << 7 << 16
                                 << QStringList{"Comparaison", "Records", "2025", "2026",
                                                "Normale"};
    // The other year of the folder brings the normals.
    QTest::newRow("tableau climatologique d'un mois")
        << QStringList{a, "--mensuel", "--mois", "3"} << 1 << 1
        << QStringList{"climatologique", "mars", "1–10", "Normale", "Écart"};
    QTest::newRow("tableau climatologique de l'année")
        << QStringList{"--mensuel", a} << 12 << 12
        << QStringList{"janvier", "décembre", "21–31", "d'orage"};
  }
  void genres() {
    QFETCH(QStringList, arguments);
    QFETCH(int, pagesMin);
    QFETCH(int, pagesMax);
    QFETCH(QStringList, textes);
    // The row's name becomes the file name, so no row can read the PDF of another; spaces and
    // accents in an output name get tried on the way.
    const QString sortie = QStringLiteral("%1.pdf").arg(QTest::currentDataTag());
    const Impression r = Imprime(arguments + QStringList{"--sortie", sortie}, sortie);
    QVERIFY2(r.statut == 0, qPrintable(r.erreur));
    // Qt's own warnings go to the error stream by default, so a successful printing must be free
    // of those as well.
    QCOMPARE(r.erreur, QString());
    QVERIFY(r.pdf.startsWith("%PDF"));
    const int pages = PagesPdf(r.pdf);
    QVERIFY2(pages >= pagesMin && pages <= pagesMax, qPrintable(QString::number(pages)));
    // Status, signature and page count are checked above this line, so they stay tested even where
    // the words cannot be read.
    SAUTE_SANS_PDFTOTEXT();
    const QList<MotPdf> mots = MotsPdf(r.pdf);
    for (const QString& texte : textes)
      QVERIFY2(!MotsDisant(mots, texte).isEmpty(), qPrintable(texte));
    // Applies to all the words found, not just the expected ones; a failure prints the word that
    // is too small.
    for (const MotPdf& m : mots) QVERIFY2(m.Points() >= 7.9, qPrintable(m.texte));
    // A4 landscape; the climatological table in portrait.
    if (arguments.contains(QStringLiteral("--mensuel")))
      QVERIFY(r.pdf.contains("/MediaBox [0 0 595.000000 842.000000]"));
    else
      QVERIFY(r.pdf.contains("/MediaBox [0 0 842.000000 595.000000]"));
  }

  // One page a month, each month on its own page, its day lines and counts.
  void mensuelParMois() {
    SAUTE_SANS_PDFTOTEXT();
    const Impression r = Imprime({QStringLiteral("Rennes-2026.met"), QStringLiteral("--mensuel"),
                                  QStringLiteral("--sortie"), QStringLiteral("mensuel.pdf")},
                                 QStringLiteral("mensuel.pdf"));
    QVERIFY2(r.statut == 0, qPrintable(r.erreur));
    const QList<MotPdf> mots = MotsPdf(r.pdf);
    // Page m must hold month m: the pages count from 1 and follow the calendar.
    for (int m = 1; m <= 12; ++m) {
      const QList<MotPdf> page = MotsDeLaPage(mots, m);
      QVERIFY2(!MotsDisant(page, NomMois(m)).isEmpty(), qPrintable(NomMois(m)));
      // The last group of days ends with the month: 21–28 for February 2026, 21–30 for April,
      // 21–31 for January.
      QVERIFY(!MotsDisant(page, QStringLiteral("21–%1").arg(JoursParMois(2026).at(m))).isEmpty());
      // The 31 is required in the seven long months only; for 2, 4, 6, 9 and 11 the check passes
      // whatever the page shows.
      QVERIFY(!MotsDisant(page, QStringLiteral("31")).isEmpty() || m == 2 || m == 4 || m == 6 ||
              m == 9 || m == 11);
      QVERIFY(!MotsDisant(page, QStringLiteral("Pluie")).isEmpty());
    }
  }

  // Status 2 goes with a command line that is wrong in itself, status 1 with a file that will not
  // do: an output not ending in .pdf or a record that is absent.
  void refus_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("statut");
    QTest::addColumn<QString>("message");
    const QString a = QStringLiteral("Rennes-2026.met");
    QTest::newRow("pas un pdf")
        << QStringList{a, "--tableau", "--sortie", "x.png"} << 1
        << "« x.png » : la sortie doit se terminer par .pdf. Rien n'est écrit.";
    QTest::newRow("sans extension")
        << QStringList{a, "--courbe", "--sortie", "x"} << 1
        << "« x » : la sortie doit se terminer par .pdf. Rien n'est écrit.";
    QTest::newRow("relevé absent")
        << QStringList{"absent.met", "--tableau", "--sortie", "x.pdf"} << 1 << "";
    QTest::newRow("sans genre") << QStringList{a, "--sortie", "x.pdf"} << 2 << "imprime attend";
    QTest::newRow("deux genres") << QStringList{a, "--tableau", "--bilan", "--sortie", "x.pdf"} << 2
                                 << "imprime attend";
    QTest::newRow("sans sortie") << QStringList{a, "--tableau"} << 2 << "imprime attend";
    QTest::newRow("mois 13") << QStringList{a, "--tableau", "--mois", "13", "--sortie", "x.pdf"}
                             << 2 << "Le mois doit être un nombre de 1 à 12.";
    // Month 3 is valid in itself, so the refusal can only come from its pairing with --bilan.
    QTest::newRow("mois du bilan") << QStringList{a, "--bilan", "--mois", "3", "--sortie", "x.pdf"}
                                   << 2 << "--mois ne vaut que pour --tableau, --courbe et --mensuel.";
    // 0 here and 13 above are the nearest values outside the range 1 to 12.
    QTest::newRow("mensuel, mois 0")
        << QStringList{a, "--mensuel", "--mois", "0", "--sortie", "x.pdf"} << 2
        << "Le mois doit être un nombre de 1 à 12.";
    QTest::newRow("mensuel et tableau")
        << QStringList{a, "--mensuel", "--tableau", "--sortie", "x.pdf"} << 2 << "imprime attend";
    QTest::newRow("deux relevés mensuels")
        << QStringList{a, "Rennes-2025.met", "--mensuel", "--sortie", "x.pdf"} << 2
        << "--mensuel imprime un seul relevé.";
    QTest::newRow("mensuel, pas un pdf")
        << QStringList{a, "--mensuel", "--sortie", "x.png"} << 1
        << "« x.png » : la sortie doit se terminer par .pdf. Rien n'est écrit.";
    QTest::newRow("mensuel, relevé absent")
        << QStringList{"absent.met", "--mensuel", "--sortie", "x.pdf"} << 1 << "";
    // Both records exist, so it is their number that is refused, not a missing file.
    QTest::newRow("deux tableaux")
        << QStringList{a, "Rennes-2025.met", "--tableau", "--sortie", "x.pdf"} << 2
        << "--tableau imprime un seul relevé.";
  }
  void refus() {
    QFETCH(QStringList, arguments);
    QFETCH(int, statut);
    QFETCH(QString, message);
    // x.pdf only tells Imprime which file to read back; the row's own arguments carry --sortie
    // when there is one.
    const Impression r = Imprime(arguments, QStringLiteral("x.pdf"));
    QCOMPARE(r.statut, statut);
    // Only the start is compared, since a row may give just the first words of a longer message.
    QVERIFY2(r.erreur.startsWith(message), qPrintable(r.erreur));
    QVERIFY(!r.erreur.isEmpty());
    QVERIFY(r.pdf.isEmpty());
    // For the rows that ask for x.png: the refusal must not leave that file either.
    QVERIFY(!QFile::exists(m_dossier.filePath(QStringLiteral("x.png"))));
  }
};

ESSAI_GUILESS_MAIN(TestCommandeImprime)
#include "tst_commandeimprime.moc"
