// meteo-cli importe and importe-annees on station logs without a header line
// and on hourly files: what to do said in the command line's words, the
// options of dates and hours.
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QTemporaryDir>
#include <QTest>

#include "records/FichierMet.h"
#include "tests/CompresseEssai.h"
#include "tests/Essais.h"
#include "tests/cli/LanceCli.h"

namespace {

// One line a day from 1 January 2014, dd/mm/yy: date, minimum, maximum, rain.
QByteArray JournalCli(int jours) {
  // The minimum is day % 5 followed by ",5" and the maximum is day % 9 + 6: 1 January gives
  // 01/01/14;1,5;7;0. Minima stop at 4,5 and maxima start at 6, so no day is inverted. Both depend
  // on the day of the month alone, which lets the tests work out a value by hand.
  QByteArray t;
  for (QDate d(2014, 1, 1); d < QDate(2014, 1, 1).addDays(jours); d = d.addDays(1))
    t += d.toString(QStringLiteral("dd/MM/yy")).toLatin1() + ";" + QByteArray::number(d.day() % 5) +
         ",5;" + QByteArray::number(d.day() % 9 + 6) + ";0\r\n";
  return t;
}

// Positions count from 1 and include the date, since a log without a header has no column names to
// look for. The tests append this list to a command's own arguments.
const QStringList kPositionsJournal{"--colonne",          "1=Date",          "--colonne",
                                    "2=Température mini", "--colonne",       "3=Température maxi",
                                    "--colonne",          "4=Précipitations"};

// The national hourly file, with its real header cut to the columns read and
// a few others, two stations, 1 to 3 January 2026 UTC.
QByteArray HoraireNationalCli() {
  QByteArray t =
      "NUM_POSTE;NOM_USUEL;LAT;LON;ALTI;AAAAMMJJHH;RR1;QRR1;DRR1;QDRR1;FF;QFF;DD;QDD;FXY;QFXY;T;QT;"
      "TD;QTD;TN;QTN;HTN;QHTN;TX;QTX;HTX;QHTX;U;QU;PMER;QPMER;PSTAT;QPSTAT\n";
  // Both stations get the same readings and differ only in number and name, so a run has to say
  // which one it wants.
  for (const QByteArray& poste :
       {QByteArray("29075001;BREST-GUIPAVAS"), QByteArray("35281001;RENNES-ST JACQUES")})
    for (int k = 1; k <= 72; ++k) {
      // k counts the hours since midnight on 1 January, from 01:00 that day to 00:00 on 4 January.
      // Hour 40, 2 January at 16:00, has its rain left blank. The pressure's last digit is k % 10,
      // so a reading shows which hour it was taken from.
      const QDateTime moment = QDateTime(QDate(2026, 1, 1), QTime(0, 0), Qt::UTC).addSecs(k * 3600);
      t += poste + ";48.07;-1.73;36;" + moment.toString(QStringLiteral("yyyyMMddhh")).toLatin1() +
           ";" + (k == 40 ? "" : "0.5") + ";1;;;" + QByteArray::number(k % 4) + ";1;" +
           QByteArray::number((k * 30) % 360) + ";1;;;" + QByteArray::number(k % 10) +
           ".0;1;;;;;;;;;;;;;" + "1013." + QByteArray::number(k % 10) + ";1;;\n";
    }
  return t;
}

}  // namespace

class TestJournauxEtHoraires : public QObject {
  Q_OBJECT
  QTemporaryDir m_dossier;

  QString CheminCli(const QString& nom) const { return m_dossier.filePath(nom); }
  // Ends the whole program when the file cannot be written, as the test could not go on. The file
  // is closed on return, before meteo-cli opens it.
  QString EcritCli(const QString& nom, const QByteArray& contenu) const {
    QFile f(CheminCli(nom));
    if (!f.open(QIODevice::WriteOnly) || f.write(contenu) != contenu.size()) qFatal("écriture");
    return f.fileName();
  }
  // Makes the record with the command itself. An older file of that name is removed first, because
  // nouveau refuses to replace one.
  QString NouveauReleve(const QString& nom, int annee) const {
    const QString met = CheminCli(nom);
    QFile::remove(met);
    if (LanceCli({"nouveau", "--lieu", "Essai", "--annee", QString::number(annee), "--sortie", met})
            .statut != 0)
      qFatal("nouveau relevé");
    return met;
  }

 private slots:
  // 40 days go past the 12th of a month: 13/01/14 can only be day first, so the order of dates
  // needs no option here. The same import is refused without positions, then accepted with them.
  void journalSansEntete() {
    const QString csv = EcritCli(QStringLiteral("journal.csv"), JournalCli(40));
    const QString met = NouveauReleve(QStringLiteral("Essai-2014.met"), 2014);
    SortieCli s = LanceCli({"importe", met, "--csv", csv, "--sortie", met});
    QCOMPARE(s.statut, 1);
    QCOMPARE(
        s.erreur,
        QStringLiteral("Ce fichier n'a pas de ligne d'en-tête : sa première ligne, "
                       "« 01/01/14;1,5;7;0 », est déjà une ligne de relevés, et ses colonnes ne "
                       "sont connues que par leur position (séparateur lu : « ; »). Indiquez le "
                       "relevé de chaque colonne par sa position avec --colonne N=CHAMP, la "
                       "date comprise (par exemple --colonne 1=Date --colonne \"2=Température "
                       "mini\")."));
    s = LanceCli(QStringList{"importe", met, "--csv", csv, "--sortie", met} + kPositionsJournal);
    QCOMPARE(s.statut, 0);
    QCOMPARE(s.json.value("jours_remplis").toInt(), 40);
    QCOMPARE(s.json.value("fichier_horaire").toBool(), false);
    TReleve r;
    QVERIFY(ChargeReleve(met, r, nullptr));
    QCOMPARE(r.Jour(1, 1).TprMat.texte(), QStringLiteral("1,5"));
    // The 40th and last line, 9 February: 9 % 9 + 6 = 6.
    QCOMPARE(r.Jour(2, 9).TprApm.texte(), QStringLiteral("6"));
  }

  // With 12 days, 01/01/14 to 12/01/14, both orders give valid dates, so the import stops until
  // --ordre-date settles it. Read month first, 12/01 would be 1 December; the last check finds 12
  // January's maximum, 12 % 9 + 6 = 9, in its place.
  void ordreDesDates() {
    const QString csv = EcritCli(QStringLiteral("douze.csv"), JournalCli(12));
    const QString met = NouveauReleve(QStringLiteral("Douze-2014.met"), 2014);
    SortieCli s =
        LanceCli(QStringList{"importe", met, "--csv", csv, "--sortie", met} + kPositionsJournal);
    QCOMPARE(s.statut, 1);
    QVERIFY2(s.erreur.endsWith(QStringLiteral(
                 " Indiquez-le avec --ordre-date jma (jour/mois/année) ou --ordre-date mja "
                 "(mois/jour/année).")),
             qPrintable(s.erreur));
    s = LanceCli(QStringList{"importe", met, "--csv", csv, "--sortie", met, "--ordre-date", "jma"} +
                 kPositionsJournal);
    QCOMPARE(s.statut, 0);
    QCOMPARE(s.json.value("jours_remplis").toInt(), 12);
    TReleve r;
    QVERIFY(ChargeReleve(met, r, nullptr));
    QCOMPARE(r.Jour(1, 12).TprApm.texte(), QStringLiteral("9"));
  }

  // The century of two-digit years, for a whole log of many years.
  void siecle() {
    const QString csv = EcritCli(QStringLiteral("ancien.csv"), JournalCli(40));
    const QString dossier = CheminCli(QStringLiteral("Anciens"));
    // The log says 14, and --siecle 19 makes it 1914. Its 40 lines fall in one year, hence a
    // single record.
    const SortieCli s = LanceCli(QStringList{"importe-annees", csv, "--dossier", dossier, "--lieu",
                                             "Essai", "--siecle", "19"} +
                                 kPositionsJournal);
    QCOMPARE(s.statut, 0);
    QCOMPARE(s.liste.size(), 1);
    QCOMPARE(s.liste[0].toObject().value("annee").toInt(), 1914);
    QVERIFY(QFile::exists(QDir(dossier).filePath(QStringLiteral("Essai-1914.met"))));
  }

  // Two stations in one file without --station are refused. The second run picks one by its
  // number, yet the record is called after the station's name, as no --lieu is given.
  void horaireNational() {
    const QString gz =
        EcritCli(QStringLiteral("H_35_2020-2029.csv.gz"), CompresseGzip(HoraireNationalCli()));
    const QString dossier = CheminCli(QStringLiteral("Horaires"));
    SortieCli s = LanceCli({"importe-annees", gz, "--dossier", dossier});
    QCOMPARE(s.statut, 1);
    QVERIFY2(s.erreur.contains(QStringLiteral("--station NOM")), qPrintable(s.erreur));
    s = LanceCli(
        {"importe-annees", gz, "--dossier", dossier, "--station", "35281001", "--heures", "9,18"});
    QCOMPARE(s.statut, 0);
    QCOMPARE(s.liste.size(), 1);
    const QJsonObject annee = s.liste[0].toObject();
    QCOMPARE(annee.value("fichier_horaire").toBool(), true);
    QCOMPARE(annee.value("annee").toInt(), 2026);
    QVERIFY(annee.value("valeurs_manquantes").toInt() > 0);
    TReleve r;
    QVERIFY(ChargeReleve(QDir(dossier).filePath(QStringLiteral("RENNES-ST JACQUES-2026.met")), r,
                         nullptr));
    // 1 January: 24 hours of 0.5 mm from 07 UTC; 2 January lacks its hour 16 UTC.
    QCOMPARE(r.Jour(1, 1).Precipitations.texte(), QStringLiteral("12,0"));
    // The rain of 2 January runs from 07 UTC to 06 UTC the next day and so takes in the blank
    // hour: one missing hour gives "-", not a lower total.
    QCOMPARE(r.Jour(1, 2).Precipitations.texte(), QStringLiteral("-"));
    // Pressure at 09 and 18 UTC of 1 January: hours 9 and 18.
    QCOMPARE(r.Jour(1, 1).PressMat.texte(), QStringLiteral("1013,9"));
    // The last digits 9 and 8 are 9 % 10 and 18 % 10; a reading taken one hour off would show
    // here.
    QCOMPARE(r.Jour(1, 1).PressApm.texte(), QStringLiteral("1013,8"));
  }

  void usage_data() {
    QTest::addColumn<QStringList>("options");
    QTest::newRow("heures à l'envers") << QStringList{"--heures", "15,6"};
    QTest::newRow("une heure") << QStringList{"--heures", "6"};
    QTest::newRow("fuseau inconnu") << QStringList{"--fuseau", "Mars/Olympe"};
    QTest::newRow("ordre") << QStringList{"--ordre-date", "amj"};
    QTest::newRow("siècle") << QStringList{"--siecle", "21"};
  }
  // These tests do not create a.met or x.csv, yet the status is 2 and not 1: the options are
  // checked before the files are opened. The message has to begin with the name of the faulty
  // option.
  void usage() {
    QFETCH(QStringList, options);
    const SortieCli s =
        LanceCli(QStringList{"importe", "a.met", "--csv", "x.csv", "--sortie", "b.met"} + options);
    QCOMPARE(s.statut, 2);
    QVERIFY2(s.erreur.startsWith(options.first()), qPrintable(s.erreur));
  }
};

ESSAI_GUILESS_MAIN(TestJournauxEtHoraires)
#include "tst_journauxethoraires.moc"
