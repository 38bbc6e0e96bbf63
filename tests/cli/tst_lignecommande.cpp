/*
 * Runs the built meteo-cli as a separate process and checks its exit status and both output
 * streams. Lance starts it in a temporary folder with a chosen locale and gathers the outcome in a
 * Resultat; initTestCase puts there the CSV files that later tests name by relative path.
 * Commandes reads the command list from the general help, so the test of each command's own help
 * follows a new command by itself. troisCas runs a table of command lines in two locales, and the
 * last tests cover an interrupted import, the place of options, "--" and option values.
 */
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include "tests/Essais.h"

// meteo-cli's command line: --help, --version, unknown options, "--", options before or
// after the files, and each command's three outcomes with their streams:
// 0 and JSON on stdout, 1 and a message on stderr, 2 and the usage on stderr.
class TestLigneCommande : public QObject {
  Q_OBJECT
  QTemporaryDir m_dossier;
  // Lance changes the working directory, so this path must not depend on the one the tests start
  // in.
  const QString m_exemple = QStringLiteral(SAMPLES_DIR "/Rennes-2026.met");

  struct Resultat {
    // Stays at -1 when the process did not end normally, so that such a run cannot pass for one of
    // the outcomes 0, 1 or 2.
    int statut = -1;
    // Kept as raw bytes, so that two outputs can be compared exactly and JSON parsed without a
    // conversion.
    QByteArray sortie;
    QString erreur;
  };

  // Waits for meteo-cli to end before reading its streams. A crash, a failure to start or a run of
  // more than 30 seconds gives the default Resultat, with -1 and empty streams.
  Resultat Lance(const QStringList& arguments, const QString& langue = QStringLiteral("fr_FR.UTF-8")) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // LC_ALL takes precedence over LANG, so a value inherited from the machine would cancel the
    // locale asked for.
    env.remove(QStringLiteral("LC_ALL"));
    env.insert(QStringLiteral("LANG"), langue);
    p.setProcessEnvironment(env);
    // Relative names in the arguments, such as copie.met, are thus read and written in the
    // temporary folder.
    p.setWorkingDirectory(m_dossier.path());
    p.start(QStringLiteral(METEO_BIN_DIR "/meteo-cli"), arguments);
    if (!p.waitForFinished(30000) || p.exitStatus() != QProcess::NormalExit) return {};
    return {p.exitCode(), p.readAllStandardOutput(), QString::fromUtf8(p.readAllStandardError())};
  }

  QString Chemin(const QString& nom) const { return m_dossier.filePath(nom); }

  // The commands meteo-cli --help lists.
  QStringList Commandes() {
    const Resultat r = Lance({"--help"});
    const QString texte = QString::fromUtf8(r.sortie);
    // Takes the text between the "Commandes :" heading and the next blank line; the loop then
    // keeps the first word of each line. Without that heading the list is empty, and no error is
    // raised here.
    const QString liste = texte.section(QStringLiteral("Commandes :\n"), 1).section(QStringLiteral("\n\n"), 0, 0);
    QStringList noms;
    for (const QString& ligne : liste.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
      noms << ligne.trimmed().section(QLatin1Char(' '), 0, 0);
    return noms;
  }

 private slots:
  // QTest runs this before the tests. station.csv holds one day of 2026, the sample's year, and
  // can be imported into it; refus.csv holds one day of 2025, and troisCas expects its import into
  // the same record to end with 1.
  void initTestCase() {
    QVERIFY(m_dossier.isValid());
    QFile csv(Chemin(QStringLiteral("station.csv")));
    QVERIFY(csv.open(QIODevice::WriteOnly));
    csv.write("Date;Température mini\r\n2026-01-01;-2,5\r\n");
    csv.close();
    QFile refus(Chemin(QStringLiteral("refus.csv")));
    QVERIFY(refus.open(QIODevice::WriteOnly));
    refus.write("Date;Température mini\r\n2025-01-01;3\r\n");
    refus.close();
  }

  void aideGenerale_data() {
    QTest::addColumn<QString>("option");
    QTest::newRow("--help") << "--help";
    QTest::newRow("-h") << "-h";
  }
  void aideGenerale() {
    QFETCH(QString, option);
    const Resultat r = Lance({option});
    QCOMPARE(r.statut, 0);
    QCOMPARE(r.erreur, QString());
    const QString texte = QString::fromUtf8(r.sortie);
    QVERIFY(texte.startsWith(QStringLiteral("Usage : meteo-cli")));
    QVERIFY(texte.contains(QStringLiteral("Codes de sortie")));
    // The least the list must hold: a command added to the program need not be added here.
    for (const char* commande : {"lire", "copie", "stats", "soleil", "lune", "adresses", "exporte",
                                 "importe", "verifie", "bilan", "indices", "imprime", "compare"})
      QVERIFY2(Commandes().contains(QLatin1String(commande)), commande);
  }

  void version() {
    const Resultat r = Lance({"--version"});
    QCOMPARE(r.statut, 0);
    QCOMPARE(r.erreur, QString());
    // The whole output is this one line. The three numbers may take any value, so a new version
    // does not break the test.
    QVERIFY2(QRegularExpression(QStringLiteral("^meteo-cli \\(Le Nimbolet météo\\) \\d+\\.\\d+\\.\\d+\\n$"))
                 .match(QString::fromUtf8(r.sortie))
                 .hasMatch(),
             r.sortie.constData());
  }

  void erreursGenerales_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("message");
    QTest::newRow("rien") << QStringList{} << "Commande manquante.";
    QTest::newRow("option inconnue") << QStringList{"--xyz"} << "Option inconnue : --xyz";
    // The message names the option without its value: --xyz=3 is reported as --xyz.
    QTest::newRow("option inconnue avec valeur") << QStringList{"--xyz=3"} << "Option inconnue : --xyz";
    QTest::newRow("commande inconnue") << QStringList{"lit"} << "Commande inconnue : lit";
  }
  void erreursGenerales() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, message);
    const Resultat r = Lance(arguments);
    QCOMPARE(r.statut, 2);
    QCOMPARE(r.sortie, QByteArray());
    // The newline makes the message the whole first line; the usage comes after it.
    QVERIFY2(r.erreur.startsWith(message + QLatin1Char('\n')), qPrintable(r.erreur));
    QVERIFY(r.erreur.contains(QStringLiteral("Usage : meteo-cli COMMANDE")));
  }

  // Every command, those added later included: its own help, and an unknown option refused.
  void aideEtOptionInconnueDeChaqueCommande() {
    const QStringList commandes = Commandes();
    // Guards the loop below: if the list were not found in the help it would be empty, and the
    // loop would pass without checking anything.
    QVERIFY(commandes.size() >= 10);
    for (const QString& commande : commandes) {
      for (const QString& aide : {QStringLiteral("--help"), QStringLiteral("-h")}) {
        const Resultat r = Lance({commande, aide});
        QVERIFY2(r.statut == 0, qPrintable(commande));
        QCOMPARE(r.erreur, QString());
        const QString texte = QString::fromUtf8(r.sortie);
        QVERIFY2(texte.startsWith(QStringLiteral("Usage : meteo-cli ") + commande), qPrintable(texte));
        QVERIFY2(texte.contains(QStringLiteral("\nOptions :\n")), qPrintable(texte));
        QVERIFY2(texte.contains(QStringLiteral("\nExemple :\n  meteo-cli ") + commande), qPrintable(texte));
        // The options' list shows no bracket of the usage line.
        const QString liste = texte.section(QStringLiteral("\nOptions :\n"), 1).section(QStringLiteral("\nExemple"), 0, 0);
        QVERIFY2(!liste.contains(QLatin1Char('[')) && !liste.contains(QLatin1Char(']')), qPrintable(liste));
        // Every option of the usage line is explained.
        const QString usage = texte.section(QLatin1Char('\n'), 0, 0);
        // Collects the option names from the usage line, then looks for each one at the start of a
        // line indented by two spaces.
        auto options = QRegularExpression(QStringLiteral("--[a-z-]+")).globalMatch(usage);
        while (options.hasNext()) {
          const QString option = options.next().captured();
          QVERIFY2(texte.contains(QStringLiteral("\n  ") + option), qPrintable(commande + ' ' + option));
        }
        // Each line of the options says what the option does.
        const QString lignes = texte.section(QStringLiteral("\nOptions :\n"), 1).section(QStringLiteral("\n\n"), 0, 0);
        // Two spaces, an optional "-h, ", the long name, an optional value without spaces, then at
        // least two spaces and some text. "  --heures H,H  texte" matches; a value name with a
        // space in it, or an option left without text, does not.
        static const QRegularExpression expliquee(QStringLiteral("^  (-h, )?--[a-z-]+( [^ ]+)?  +\\S"));
        for (const QString& ligne : lignes.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
          QVERIFY2(expliquee.match(ligne).hasMatch(), qPrintable(commande + QStringLiteral(" : ") + ligne));
      }
      // stats lacks its --mois here and importe its --csv, which are usage errors too, and still
      // the message is about --xyz: an unknown option is reported before a missing one.
      const Resultat r = Lance({commande, m_exemple, "--xyz"});
      QVERIFY2(r.statut == 2, qPrintable(commande));
      QCOMPARE(r.sortie, QByteArray());
      QVERIFY2(r.erreur.startsWith(QStringLiteral("Option inconnue : --xyz\n")), qPrintable(r.erreur));
      QVERIFY(r.erreur.contains(QStringLiteral("Usage : meteo-cli ") + commande));
    }
  }

  // The printouts name the monthly climatological table.
  void aideImprime() {
    const QString texte = QString::fromUtf8(Lance({"imprime", "--help"}).sortie);
    QVERIFY2(texte.section('\n', 0, 0).contains(QStringLiteral("--mensuel")), qPrintable(texte));
    // Two spaces right after the name: --mensuel takes no value, and its explanation follows on
    // the same line.
    QVERIFY2(texte.contains(QStringLiteral("\n  --mensuel  ")), qPrintable(texte));
  }

  // The import commands explain the options of dates and hours, and columns by position.
  void aideImportation() {
    for (const QString& commande : {QStringLiteral("importe"), QStringLiteral("importe-annees")}) {
      const QString texte = QString::fromUtf8(Lance({commande, "--help"}).sortie);
      // The names of the values are part of what is looked for, so rewording one in the help fails
      // here.
      for (const char* option : {"--ordre-date jma|mja", "--siecle 19|20", "--heures H,H", "--fuseau ZONE"})
        QVERIFY2(texte.contains(QStringLiteral("\n  ") + QString::fromUtf8(option)),
                 qPrintable(commande + QLatin1Char(' ') + QString::fromUtf8(option)));
      QVERIFY2(texte.contains(QStringLiteral("sa position (1, 2…) dans un fichier sans ligne d'en-tête")),
               qPrintable(texte));
    }
  }

  // Each command's outcomes: status, JSON or nothing on stdout, a message on stderr or none.
  void troisCas_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("statut");
    QTest::addColumn<bool>("json");  // stdout holds JSON (otherwise nothing)
    // troisCas deletes this file before the run, then expects it to exist only if the status is 0.
    // "nouveau 1" leaves the column empty although it names station.csv, because that file comes
    // from initTestCase and other rows read it.
    QTest::addColumn<QString>("ecrit");  // file written on success, absent otherwise
    const QString ex = m_exemple;
    const QString absent = QStringLiteral("absent.met");
    // /proc is the kernel's own file system, where no ordinary directory can be created, even by
    // root: writing there fails whatever rights the tests run with.
    const QString protege = QStringLiteral("/proc/interdit/");
    // Each case becomes two rows, the second with the plain C locale, where the outcome must be
    // the same.
    for (const char* langue : {"fr_FR.UTF-8", "C"}) {
      // Names the row after the case and the locale, as in "lire 0 C"; the digit repeats the
      // expected status, and troisCas reads the locale back from the end. It returns a pointer
      // because an auto return type would drop the reference, and QTestData cannot be copied.
      const auto ligne = [&](const char* nom) {
        return &QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(QLatin1String(nom), QLatin1String(langue))));
      };
      *ligne("lire 0") << QStringList{"lire", ex} << 0 << true << "";
      *ligne("lire 1") << QStringList{"lire", absent} << 1 << false << "";
      *ligne("lire 2") << QStringList{"lire"} << 2 << false << "";
      *ligne("copie 0") << QStringList{"copie", ex, "copie.met"} << 0 << false << "copie.met";
      *ligne("copie 1 entrée") << QStringList{"copie", absent, "c1.met"} << 1 << false << "c1.met";
      *ligne("copie 1 sortie") << QStringList{"copie", ex, protege + "c.met"} << 1 << false << "";
      *ligne("copie 2") << QStringList{"copie", ex} << 2 << false << "";
      *ligne("stats 0") << QStringList{"stats", ex, "--mois", "3"} << 0 << true << "";
      *ligne("stats 1") << QStringList{"stats", absent, "--mois", "3"} << 1 << false << "";
      *ligne("stats 2") << QStringList{"stats", ex} << 2 << false << "";
      *ligne("soleil 0") << QStringList{"soleil", "--date", "2026-06-21", "--lat", "48", "--lon", "-2"} << 0
                         << true << "";
      *ligne("soleil 2") << QStringList{"soleil", "--date", "2026-06-21"} << 2 << false << "";
      *ligne("lune 0") << QStringList{"lune", "--date", "2026-06-21"} << 0 << true << "";
      *ligne("lune 2") << QStringList{"lune", "--date", "21/06/2026"} << 2 << false << "";
      *ligne("adresses 0") << QStringList{"adresses", "--date", "2026-12-31"} << 0 << true << "";
      *ligne("adresses 2") << QStringList{"adresses"} << 2 << false << "";
      *ligne("exporte 0") << QStringList{"exporte", ex, "--annee", "--sortie", "a.xlsx"} << 0 << false
                          << "a.xlsx";
      *ligne("exporte 1 entrée") << QStringList{"exporte", absent, "--annee", "--sortie", "e1.xlsx"} << 1
                                 << false << "e1.xlsx";
      *ligne("exporte 1 sortie") << QStringList{"exporte", ex, "--annee", "--sortie", protege + "a.csv"} << 1
                                 << false << "";
      *ligne("exporte 2") << QStringList{"exporte", ex, "--sortie", "e2.xlsx"} << 2 << false << "e2.xlsx";
      *ligne("importe 0") << QStringList{"importe", ex, "--csv", "station.csv", "--sortie", "i.met"} << 0
                          << true << "i.met";
      *ligne("importe 1") << QStringList{"importe", ex, "--csv", "refus.csv", "--sortie", "i1.met"} << 1
                          << false << "i1.met";
      *ligne("importe 2") << QStringList{"importe", ex, "--sortie", "i2.met"} << 2 << false << "i2.met";
      *ligne("verifie 0") << QStringList{"verifie", ex} << 0 << true << "";
      *ligne("verifie 1") << QStringList{"verifie", absent} << 1 << false << "";
      *ligne("verifie 2") << QStringList{"verifie"} << 2 << false << "";
      *ligne("bilan 0") << QStringList{"bilan", ex} << 0 << true << "";
      *ligne("bilan 1") << QStringList{"bilan", absent} << 1 << false << "";
      *ligne("bilan 2") << QStringList{"bilan"} << 2 << false << "";
      *ligne("imprime 0") << QStringList{"imprime", ex,         "--courbe", "--mois",
                                         "2",       "--sortie", "c.pdf"}
                          << 0 << false << "c.pdf";
      *ligne("imprime 1") << QStringList{"imprime", absent, "--courbe", "--sortie", "c1.pdf"} << 1
                          << false << "c1.pdf";
      *ligne("imprime 1 sortie") << QStringList{"imprime", ex, "--courbe", "--sortie",
                                                protege + "c.pdf"}
                                 << 1 << false << "";
      *ligne("imprime 2") << QStringList{"imprime", ex, "--sortie", "c2.pdf"} << 2 << false
                          << "c2.pdf";
      *ligne("indices 0") << QStringList{"indices", ex} << 0 << true << "";
      *ligne("indices 1") << QStringList{"indices", absent} << 1 << false << "";
      *ligne("indices 2") << QStringList{"indices"} << 2 << false << "";
      // A new record is written, nothing printed; an existing file is never replaced.
      *ligne("nouveau 0") << QStringList{"nouveau", "--lieu", "Rennes", "--annee", "2027", "--sortie", "n.met"}
                          << 0 << false << "n.met";
      *ligne("nouveau 1") << QStringList{"nouveau", "--lieu", "Rennes", "--annee", "2027", "--sortie",
                                         "station.csv"}
                          << 1 << false << "";
      *ligne("nouveau 1 sortie") << QStringList{"nouveau", "--lieu", "Rennes", "--annee", "2027", "--sortie",
                                                protege + "n.met"}
                                 << 1 << false << "";
      *ligne("nouveau 2") << QStringList{"nouveau", "--lieu", "Rennes", "--sortie", "n2.met"} << 2 << false
                          << "n2.met";
      *ligne("importe-annees 0") << QStringList{"importe-annees", "station.csv", "--dossier", "ia", "--lieu",
                                                "Rennes"}
                                 << 0 << true << "ia/Rennes-2026.met";
      *ligne("importe-annees 1") << QStringList{"importe-annees", "absent.csv", "--dossier", "ia1", "--lieu",
                                                "Rennes"}
                                 << 1 << false << "ia1";
      *ligne("importe-annees 2") << QStringList{"importe-annees", "station.csv", "--lieu", "Rennes"} << 2
                                 << false << "";
      *ligne("jour 0") << QStringList{"jour", ex, "--date", "03-14"} << 0 << true << "";
      *ligne("jour 1") << QStringList{"jour", absent, "--date", "03-14"} << 1 << false << "";
      *ligne("jour 2") << QStringList{"jour", ex} << 2 << false << "";
      *ligne("compare 0") << QStringList{"compare", ex, ex, "--mois", "3"} << 0 << true << "";
      *ligne("compare 1") << QStringList{"compare", ex, absent} << 1 << false << "";
      *ligne("compare 2") << QStringList{"compare", ex} << 2 << false << "";
    }
  }
  void troisCas() {
    QFETCH(QStringList, arguments);
    QFETCH(int, statut);
    QFETCH(bool, json);
    QFETCH(QString, ecrit);
    // The locale is not a column but the end of the row's name, so a change in how the rows are
    // named changes the locale used here.
    const QString langue = QString::fromLatin1(QTest::currentDataTag()).endsWith(QLatin1String(" C"))
                               ? QStringLiteral("C")
                               : QStringLiteral("fr_FR.UTF-8");
    // The second locale meets the files left by the first. Without this, an old n.met would make
    // nouveau refuse, and a file from the earlier run could pass for a fresh one in the last
    // check.
    if (!ecrit.isEmpty()) QFile::remove(Chemin(ecrit));
    const Resultat r = Lance(arguments, langue);
    QCOMPARE(r.statut, statut);
    if (json) {
      QJsonParseError erreur;
      QJsonDocument::fromJson(r.sortie, &erreur);
      QVERIFY2(erreur.error == QJsonParseError::NoError, r.sortie.constData());
    } else {
      QCOMPARE(r.sortie, QByteArray());
    }
    // Checked both ways: a success is silent on stderr, and a failure has to say something.
    QCOMPARE(r.erreur.isEmpty(), statut == 0);
    if (statut == 2) QVERIFY2(r.erreur.contains(QStringLiteral("Usage : meteo-cli ")), qPrintable(r.erreur));
    // The usage text is kept for mistakes on the command line, status 2; a file that cannot be
    // read or written gets its message alone.
    if (statut == 1) QVERIFY2(!r.erreur.contains(QStringLiteral("Usage :")), qPrintable(r.erreur));
    // On failure the output must be missing, so a partly written file counts as an error. For
    // "importe-annees 1" the name is the folder ia1, which must not be created either.
    if (!ecrit.isEmpty()) QCOMPARE(QFile::exists(Chemin(ecrit)), statut == 0);
  }

  // The one exception to "nothing on stdout when the status is 1": importe-annees whose write
  // fails after it wrote some years lists those years in its JSON, then says why it stopped.
  void importeAnneesInterrompue() {
    const QString dossier = Chemin(QStringLiteral("interrompue"));
    QVERIFY(QDir().mkpath(dossier));
    QFile csv(Chemin(QStringLiteral("deux-annees.csv")));
    QVERIFY(csv.open(QIODevice::WriteOnly));
    // Two consecutive days in two different years, hence two records to write, 2025 first.
    csv.write("Date;Température mini\r\n2025-12-31;1,5\r\n2026-01-01;-2,5\r\n");
    csv.close();
    // 2026's record is a link to a place nobody can write: that write fails, after 2025's.
    QVERIFY(QFile::link(QStringLiteral("/proc/interdit/Rennes-2026.met"),
                        QDir(dossier).filePath(QStringLiteral("Rennes-2026.met"))));
    const Resultat r =
        Lance({"importe-annees", "deux-annees.csv", "--dossier", dossier, "--lieu", "Rennes"});
    QCOMPARE(r.statut, 1);
    QVERIFY2(r.erreur.contains(QStringLiteral("Rennes-2026.met")), qPrintable(r.erreur));
    QVERIFY2(!r.erreur.contains(QStringLiteral("Usage :")), qPrintable(r.erreur));
    QJsonParseError erreur;
    const QJsonDocument json = QJsonDocument::fromJson(r.sortie, &erreur);
    QVERIFY2(erreur.error == QJsonParseError::NoError, r.sortie.constData());
    // Only 2025 is listed; the year that failed is named on stderr.
    QCOMPARE(json.array().size(), 1);
    QVERIFY(json.array().first()["fichier"].toString().endsWith(QStringLiteral("/Rennes-2025.met")));
    QVERIFY(QFile::exists(QDir(dossier).filePath(QStringLiteral("Rennes-2025.met"))));

    // When the first write fails, nothing was written: nothing on stdout either.
    const Resultat rien = Lance({"importe-annees", "station.csv", "--dossier", dossier, "--lieu", "Rennes"});
    // station.csv holds 2026 alone, and the link made above is still in place, so the very first
    // write is the one that fails.
    QCOMPARE(rien.statut, 1);
    QCOMPARE(rien.sortie, QByteArray());
    QVERIFY2(rien.erreur.contains(QStringLiteral("Rennes-2026.met")), qPrintable(rien.erreur));
  }

  // Options before, between or after the files give the same answer.
  void optionsAvantOuApres_data() {
    QTest::addColumn<QStringList>("premiere");
    QTest::addColumn<QStringList>("seconde");
    const QString ex = m_exemple;
    QTest::newRow("stats") << QStringList{"stats", ex, "--mois", "3"} << QStringList{"stats", "--mois", "3", ex};
    // Also swaps the two options and sets both ways of giving a value against each other, "--au
    // 15/04" and "--au=15/04".
    QTest::newRow("stats avec =") << QStringList{"stats", ex, "--du", "01/03", "--au", "15/04"}
                                  << QStringList{"stats", "--au=15/04", ex, "--du=01/03"};
    // Both runs write o1.met, so importe has to accept an output that already exists, which
    // nouveau refuses.
    QTest::newRow("importe") << QStringList{"importe", ex, "--csv", "station.csv", "--sortie", "o1.met"}
                             << QStringList{"importe", "--sortie", "o1.met", "--csv", "station.csv", ex};
  }
  void optionsAvantOuApres() {
    QFETCH(QStringList, premiere);
    QFETCH(QStringList, seconde);
    const Resultat a = Lance(premiere);
    const Resultat b = Lance(seconde);
    QCOMPARE(a.statut, 0);
    QCOMPARE(b.statut, 0);
    // Compared byte for byte. The two status checks before it keep a pair of failures, equally
    // silent on stdout, from passing.
    QCOMPARE(b.sortie, a.sortie);
  }

  // "--" ends the options: a file named "-x.met" is read; without it, "-x.met" is an unknown option.
  void finDesOptions() {
    // The copy sits in the folder where Lance runs the program, so the bare name -x.met reaches
    // it.
    QVERIFY(QFile::copy(m_exemple, Chemin(QStringLiteral("-x.met"))));
    const Resultat attendu = Lance({"lire", m_exemple});
    const Resultat r = Lance({"lire", "--", "-x.met"});
    QCOMPARE(r.statut, 0);
    QCOMPARE(r.sortie, attendu.sortie);
    // Options placed before "--" still count: --mois 2 is read, and what follows "--" is taken as
    // a file name.
    const Resultat options = Lance({"stats", "--mois", "2", "--", "-x.met"});
    QCOMPARE(options.statut, 0);
    const Resultat sans = Lance({"lire", "-x.met"});
    QCOMPARE(sans.statut, 2);
    QVERIFY2(sans.erreur.startsWith(QStringLiteral("Option inconnue : -x.met\n")), qPrintable(sans.erreur));
    // After "--", --help is a file name too.
    const Resultat aide = Lance({"lire", "--", "--help"});
    // Status 1 and not 0: no file is called --help, so the command fails to read it instead of
    // showing its help.
    QCOMPARE(aide.statut, 1);
    QCOMPARE(aide.sortie, QByteArray());
  }

  // Two opposite mistakes, both ending with 2: --mois comes last with nothing after it, and
  // --annee, which takes no value, is given one with "=". The first message also names the value
  // expected, N.
  void valeursDesOptions_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("message");
    const QString ex = m_exemple;
    QTest::newRow("valeur manquante") << QStringList{"stats", ex, "--mois"} << "L'option --mois attend une valeur (N).";
    QTest::newRow("valeur à un interrupteur") << QStringList{"exporte", ex, "--annee=oui", "--sortie", "x.xlsx"}
                                              << "L'option --annee ne prend pas de valeur.";
  }
  void valeursDesOptions() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, message);
    const Resultat r = Lance(arguments);
    QCOMPARE(r.statut, 2);
    QCOMPARE(r.sortie, QByteArray());
    QVERIFY2(r.erreur.startsWith(message + QLatin1Char('\n')), qPrintable(r.erreur));
  }
};

ESSAI_GUILESS_MAIN(TestLigneCommande)
#include "tst_lignecommande.moc"
