/*
 * Compares the JSON printed by the stats command with what CalculeStats gives in the test's own
 * process for the same record and period. The same figures are then asked for under other regional
 * settings, where the decimal separator alone may differ. The last slots cover periods that are
 * refused, command lines that cannot be read, and a record holding a reading that is not a number.
 * The sample record is only read, so the slots do not depend on their order.
 */
#include <QTemporaryDir>
#include <QTest>

#include "bilan/Stats.h"
#include "records/FichierMet.h"
#include "tests/Essais.h"
#include "tests/cli/LanceCli.h"

// Lets QVariant hold the type, which QTest::addColumn and QFETCH need. It has to stand at global
// scope, before the first use in a data table.
Q_DECLARE_METATYPE(TPeriodeStats)

// meteo-cli stats prints the figures of the statistics tab.
class TestCommandeStats : public QObject {
  Q_OBJECT

  static SortieCli Lance(const QStringList& arguments) {
    return LanceCli(QStringList{QStringLiteral("stats")} + arguments);
  }

  // Found from the fixtures folder fixed at build time, so the current directory does not matter.
  const QString m_exemple = QStringLiteral(FIXTURES_DIR "/../../samples/Rennes-2026.met");

 private slots:
  // CalculeStats runs in this process, and its texts must be written as the command writes them.
  // The setting covers this process; the language of a run of the command is an argument of
  // LanceCli.
  void initTestCase() { QLocale::setDefault(QLocale(QLocale::French, QLocale::France)); }

  void memesChiffresQueLeMoteur_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<TPeriodeStats>("periode");
    QTest::newRow("mars") << QStringList{"--mois", "3"} << TPeriodeStats::MoisEntier(3);
    QTest::newRow("février") << QStringList{"--mois", "2"} << TPeriodeStats::MoisEntier(2);
    // Dates takes day then month for each end, the order of the JJ/MM arguments.
    QTest::newRow("printemps") << QStringList{"--du", "21/03", "--au", "20/06"}
                               << TPeriodeStats::Dates(21, 3, 20, 6);
    // Both ends belong to the period, so equal dates make a period of one day and not an inverted
    // one.
    QTest::newRow("un jour") << QStringList{"--du", "15/12", "--au", "15/12"}
                             << TPeriodeStats::Dates(15, 12, 15, 12);
  }
  void memesChiffresQueLeMoteur() {
    QFETCH(QStringList, arguments);
    QFETCH(TPeriodeStats, periode);
    TReleve releve;
    QVERIFY(ChargeReleve(m_exemple, releve, nullptr));
    const SortieCli s = Lance(QStringList{m_exemple} + arguments);
    QCOMPARE(s.statut, 0);
    // The loop below goes through the engine's names and would not notice an extra key; the count
    // does. A figure added to the command changes this number here and in
    // memesChiffresSousToutesLesLangues.
    QCOMPARE(s.json.size(), 49);
    const ResultatStats resultat = CalculeStats(releve, periode);
    for (const auto& [nom, chiffre] : ChiffresNommes(resultat.Chiffres))
      QCOMPARE(s.json.value(nom).toString(), chiffre->Texte);
  }

  // Readings are text in the file: the figures are the same whatever the regional
  // settings, each shown with that setting's decimal separator.
  void memesChiffresSousToutesLesLangues_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("mars") << QStringList{"--mois", "3"};
    QTest::newRow("année") << QStringList{"--du", "01/01", "--au", "31/12"};
  }
  void memesChiffresSousToutesLesLangues() {
    QFETCH(QStringList, arguments);
    const QStringList commande = QStringList{QStringLiteral("stats"), m_exemple} + arguments;
    const SortieCli francais = LanceCli(commande);
    QCOMPARE(francais.statut, 0);
    QCOMPARE(francais.json.size(), 49);
    // QString::replace changes the string in place, hence the copy. With commas turned into
    // points, "10,6" and "10.6" compare equal.
    const auto chiffre = [](const QString& texte) { return QString(texte).replace(QLatin1Char(','), QLatin1Char('.')); };
    for (const char* langue : {"C", "en_US.UTF-8"}) {
      const SortieCli s = LanceCli(commande, 30000, QString::fromLatin1(langue));
      QVERIFY2(s.statut == 0, qPrintable(QString::fromLatin1(langue) + QStringLiteral(" : ") + s.erreur));
      // Compared before the values, because a missing key reads as an empty string and could pass
      // for an empty figure.
      QCOMPARE(s.json.keys(), francais.json.keys());
      for (const QString& cle : francais.json.keys())
        QCOMPARE(chiffre(s.json.value(cle).toString()), chiffre(francais.json.value(cle).toString()));
    }
  }

  // A period the record refuses is an error (status 1, the message alone); the usage is
  // for a command line that cannot be read (status 2).
  void refus_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("statut");
    QTest::addColumn<QString>("message");
    QTest::newRow("intervalle inversé")
        << QStringList{"--du", "10/05", "--au", "05/05"} << 1
        << "L'intervalle de temps séléctionné est invalide. Veuillez en entrer un autre.";
    // 2026 is not a leap year, so the date is well formed but absent from the record: status 1.
    // 32/01 below can be no date in any year and gives status 2.
    QTest::newRow("29 février 2026") << QStringList{"--du", "29/02", "--au", "09/03"} << 1
                                     << "Le 29/02 n'est pas un jour de l'année 2026.";
    QTest::newRow("31 avril") << QStringList{"--du", "01/04", "--au", "31/04"} << 1
                              << "Le 31/04 n'est pas un jour de l'année 2026.";
    QTest::newRow("mois 13") << QStringList{"--mois", "13"} << 2 << "--mois";
    // The second character is the letter O, not a zero.
    QTest::newRow("jour illisible")
        << QStringList{"--du", "1O/03", "--au", "12/03"} << 2 << "JJ/MM";
    QTest::newRow("jour 32") << QStringList{"--du", "32/01", "--au", "12/03"} << 2 << "JJ/MM";
    QTest::newRow("sans fin") << QStringList{"--du", "10/03"} << 2 << "--mois N";
    QTest::newRow("deux périodes")
        << QStringList{"--mois", "1", "--du", "01/01", "--au", "02/01"} << 2 << "--mois N";
  }
  void refus() {
    QFETCH(QStringList, arguments);
    QFETCH(int, statut);
    QFETCH(QString, message);
    const SortieCli s = Lance(QStringList{m_exemple} + arguments);
    QCOMPARE(s.statut, statut);
    // The status 1 message must be the whole error text. With status 2 the usage follows, so the
    // test looks for the telling part and for the usage heading.
    if (statut == 1)
      QCOMPARE(s.erreur, message);
    else
      QVERIFY2(s.erreur.contains(message) && s.erreur.contains(QStringLiteral("Usage :")),
               qPrintable(s.erreur));
    QVERIFY(s.json.isEmpty());
  }

  void erreurDeConversion() {
    // Deleted with its folder at the end of the slot, so it must live until the command has read
    // the file.
    QTemporaryDir dossier;
    TReleve releve;
    releve.Annee = 2026;
    releve.Lieu = QStringLiteral("Rennes");
    // The letter O again. Readings are kept as text, so the record is saved without complaint and
    // the fault appears when the figures are calculated.
    releve.Jour(5, 3).PressApm = QStringLiteral("1O13");
    const QString chemin = dossier.filePath(QStringLiteral("faute.met"));
    QVERIFY(EnregistreReleve(chemin, releve, nullptr));
    const SortieCli s = Lance({chemin, "--mois", "5"});
    QCOMPARE(s.statut, 1);
    QCOMPARE(s.erreur.trimmed(),
             QString("'1O13' n'est pas une valeur en virgule flottante correcte"));
    QVERIFY(s.json.isEmpty());
  }
};

ESSAI_GUILESS_MAIN(TestCommandeStats)
#include "tst_commandestats.moc"
