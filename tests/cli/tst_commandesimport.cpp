// meteo-cli nouveau, the options of importe, and importe-annees.
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QTemporaryDir>
#include <QTest>

#include "records/FichierMet.h"
#include "tests/Essais.h"
#include "tests/cli/LanceCli.h"

namespace {

// Two lines of 2012 and one of 2013, so an import into a 2012 record fills 2 days and sets 1 line
// aside. The NA stands on the 2013 line, which a 2012 record does not take in.
const QByteArray kAnglais =
    "date,precipitation,temp_max,temp_min,wind,weather\n"
    "2012-01-01,0.0,12.8,5.0,4.7,drizzle\n"
    "2012-01-02,10.9,10.6,2.8,4.5,rain\n"
    "2013-01-01,NA,5.0,-2.8,2.7,sun\n";

// Two stations in one file: Rennes has a line in 2025 and one in 2026, Brest a line in 2026.
// Without a chosen station the import is refused; with Rennes chosen it gives two records. The
// 2026 Rennes line leaves RR empty, which is the one missing value expected in importeAnnees.
const QByteArray kNational =
    "NUM_POSTE;NOM_USUEL;LAT;LON;ALTI;AAAAMMJJ;RR;QRR;TN;QTN;TX;QTX\n"
    "35281001;RENNES-ST JACQUES;48.068833;-1.734000;36;20250101;2.4;1;3.1;1;9.8;1\n"
    "35281001;RENNES-ST JACQUES;48.068833;-1.734000;36;20260101;;;-0.5;1;7.2;1\n"
    "29075001;BREST-GUIPAVAS;48.444167;-4.412000;94;20260101;5.0;1;6.2;1;11.0;1\n";

}  // namespace

// Drives the import commands through LanceCli, then checks the exit status, the printed JSON or
// error text, and the .met file read back with ChargeReleve. The slots share one temporary folder,
// deleted with the object, so a new slot needs file names of its own: "nouveau" refuses a path
// that exists.
class TestCommandesImport : public QObject {
  Q_OBJECT
  QTemporaryDir m_dossier;

  // Builds a path and creates nothing, so it also serves for outputs that must not exist yet.
  QString Chemin(const QString& nom) const { return m_dossier.filePath(nom); }
  // Opening with WriteOnly truncates, so a second call with the same name replaces the content;
  // conseilsDeLaLigneDeCommande relies on this from row to row. The file is closed when f goes out
  // of scope, before the command reads it.
  QString Ecrit(const QString& nom, const QByteArray& contenu) const {
    QFile f(Chemin(nom));
    // QVERIFY expands to a bare return, which a function returning a QString cannot use; qFatal
    // ends the run instead of letting a test go on with a truncated file.
    if (!f.open(QIODevice::WriteOnly) || f.write(contenu) != contenu.size()) qFatal("écriture");
    return f.fileName();
  }

 private slots:
  void nouveau() {
    const QString met = Chemin(QStringLiteral("Brest-2012.met"));
    SortieCli s = LanceCli({"nouveau", "--lieu", "Brest", "--annee", "2012", "--lat", "48", "--lon",
                            "4", "--sortie", met});
    QCOMPARE(s.statut, 0);
    TReleve r;
    QVERIFY(ChargeReleve(met, r, nullptr));
    QCOMPARE(r.Lieu, QStringLiteral("Brest"));
    QCOMPARE(r.Annee, 2012);
    // Stored as given, in whole degrees. West counts as positive in the record: in importeAnnees
    // the file's -1.734 becomes 2.
    QCOMPARE(r.Longitude, 4);
    // Never over an existing file.
    s = LanceCli({"nouveau", "--lieu", "Brest", "--annee", "2012", "--sortie", met});
    // Status 1 is for a command that was understood but could not be carried out; a command line
    // that cannot be accepted gives 2, as in usage().
    QCOMPARE(s.statut, 1);
    QVERIFY(s.erreur.contains(QStringLiteral("existe déjà")));
    // Without --lat and --lon the record takes 48 and -2, whatever the place.
    const QString defaut = Chemin(QStringLiteral("defaut.met"));
    QCOMPARE(LanceCli({"nouveau", "--lieu", "Lyon", "--annee", "2020", "--sortie", defaut}).statut, 0);
    QVERIFY(ChargeReleve(defaut, r, nullptr));
    QCOMPARE(r.Latitude, 48);
    QCOMPARE(r.Longitude, -2);
  }

  // None of the files named in these rows is created by the test, so status 2 must come from the
  // arguments themselves and not from a failed read.
  void usage_data() {
    QTest::addColumn<QStringList>("arguments");
    // 12 must not be completed to 2012.
    QTest::newRow("année sur deux chiffres")
        << QStringList{"nouveau", "--lieu", "Brest", "--annee", "12", "--sortie", "x.met"};
    QTest::newRow("lieu avec ;")
        << QStringList{"nouveau", "--lieu", "a;b", "--annee", "2012", "--sortie", "x.met"};
    // Field names are matched without regard to case or accents, so both spellings mean the same
    // field and two columns would compete for it.
    QTest::newRow("deux colonnes pour un champ")
        << QStringList{"importe", "a.met", "--csv", "x.csv", "--colonne", "a=Température mini",
                       "--colonne", "b=temperature mini", "--sortie", "b.met"};
    QTest::newRow("champ inconnu") << QStringList{"importe", "a.met", "--csv", "x.csv", "--colonne",
                                                  "a=Humidité", "--sortie", "b.met"};
    QTest::newRow("séparateur") << QStringList{"importe", "a.met", "--csv", "x.csv", "--separateur",
                                               "|", "--sortie", "b.met"};
    // "us" is accepted in colonneEtUnites; an unknown system is refused rather than replaced by a
    // default.
    QTest::newRow("unités") << QStringList{"importe", "a.met", "--csv", "x.csv", "--unites", "si",
                                           "--sortie", "b.met"};
    QTest::newRow("importe-annees sans dossier") << QStringList{"importe-annees", "x.csv"};
  }
  void usage() {
    QFETCH(QStringList, arguments);
    QCOMPARE(LanceCli(arguments).statut, 2);
  }

  // Lines of other years are counted and left aside: the record's year goes in.
  void lignesValides() {
    const QString met = Chemin(QStringLiteral("Seattle-2012.met"));
    QCOMPARE(LanceCli({"nouveau", "--lieu", "Seattle", "--annee", "2012", "--sortie", met}).statut, 0);
    const QString csv = Ecrit(QStringLiteral("anglais.csv"), kAnglais);
    const QString sortie = Chemin(QStringLiteral("Seattle-2012-b.met"));
    // First run without --lignes-valides: a line of another year is not a refused line, so it
    // neither stops the import nor puts anything in the error text.
    SortieCli s = LanceCli({"importe", met, "--csv", csv, "--sortie", sortie});
    QCOMPARE(s.statut, 0);
    QCOMPARE(s.erreur, QString());
    QCOMPARE(s.json.value("autres_annees").toInt(), 1);
    // The second run writes to the same path. Removing the first result makes sure that the record
    // loaded below comes from the second run, and that the output path is free.
    QVERIFY(QFile::remove(sortie));
    s = LanceCli({"importe", met, "--csv", csv, "--lignes-valides", "--separateur", ",", "--sortie", sortie});
    QCOMPARE(s.statut, 0);
    // 1 and 2 January 2012. The third line is counted in autres_annees and stays out of refus.
    QCOMPARE(s.json.value("jours_remplis").toInt(), 2);
    QCOMPARE(s.json.value("refus").toArray().size(), 0);
    QCOMPARE(s.json.value("autres_annees").toInt(), 1);
    // Five columns follow the date; three are taken as readings and two are reported as ignored.
    QCOMPARE(s.json.value("colonnes_ignorees").toArray().size(), 2);
    TReleve r;
    QVERIFY(ChargeReleve(sortie, r, nullptr));
    // Jour takes the month first, then the day: this is 2 January. The maximum goes to the
    // afternoon's temperature, and the file's 10.6 is written with a decimal comma.
    QCOMPARE(r.Jour(1, 2).TprApm.texte(), QStringLiteral("10,6"));
  }

  // A file of many years into one year's record: that year goes in, the
  // others are counted in one key, not listed line by line.
  void plusieursAnneesDansUnReleve() {
    const QString met = Chemin(QStringLiteral("Morlaix-2012.met"));
    QCOMPARE(LanceCli({"nouveau", "--lieu", "Morlaix", "--annee", "2012", "--sortie", met}).statut, 0);
    QByteArray contenu = "Date;Tmin (°C)\n";
    // Each day's reading is the number of its month, so a value landing on a wrong month would
    // show: 31 December must read 12. The loop runs from 1 January 2010 to 31 December 2014.
    for (QDate d(2010, 1, 1); d.year() < 2015; d = d.addDays(1))
      contenu += d.toString(Qt::ISODate).toLatin1() + ";" + QByteArray::number(d.month()) + "\n";
    const QString csv = Ecrit(QStringLiteral("cinq-ans.csv"), contenu);
    const QString sortie = Chemin(QStringLiteral("Morlaix-2012-b.met"));
    SortieCli s = LanceCli({"importe", met, "--csv", csv, "--sortie", sortie});
    QCOMPARE(s.statut, 0);
    QCOMPARE(s.erreur, QString());
    // 2012 is a leap year. The four other years have 365 days each, which gives 1460 lines set
    // aside and 1826 in all, the total quoted in the refusal further down.
    QCOMPARE(s.json.value("jours_remplis").toInt(), 366);
    QCOMPARE(s.json.value("autres_annees").toInt(), 365 * 4);
    QCOMPARE(s.json.value("refus").toArray(), QJsonArray());
    TReleve r;
    QVERIFY(ChargeReleve(sortie, r, nullptr));
    QCOMPARE(r.Jour(12, 31).TprMat.texte(), QStringLiteral("12"));
    // No line of the record's year: refused, nothing written.
    const QString met2020 = Chemin(QStringLiteral("Morlaix-2020.met"));
    QCOMPARE(LanceCli({"nouveau", "--lieu", "Morlaix", "--annee", "2020", "--sortie", met2020}).statut, 0);
    const QString sortie2020 = Chemin(QStringLiteral("Morlaix-2020-b.met"));
    s = LanceCli({"importe", met2020, "--csv", csv, "--sortie", sortie2020});
    QCOMPARE(s.statut, 1);
    // The message gives the record's year, the number of lines and the span of years found, enough
    // to see that the wrong record was chosen.
    QCOMPARE(s.erreur, QStringLiteral("Aucune ligne de ce fichier n'est de l'année du relevé (2020) : "
                                      "il donne 1826 lignes de 2010 à 2014."));
    QVERIFY(!QFile::exists(sortie2020));
  }

  // A refusal of the whole file says what to do with the options of meteo-cli.
  void conseilsDeLaLigneDeCommande_data() {
    // The expected errors are whole texts, compared word for word with what both importe and
    // importe-annees print.
    QTest::addColumn<QByteArray>("contenu");
    QTest::addColumn<QString>("erreur");
    QTest::newRow("colonnes")
        << QByteArray("jour;mini\n2026-01-01;3\n")
        << "Aucune colonne de relevés n'est reconnue parmi : jour, mini (séparateur lu : « ; »). "
           "Indiquez le relevé de chaque colonne avec --colonne SOURCE=CHAMP (par exemple "
           "--colonne \"tmini=Température mini\").";
    // The columns are recognised here; the refusal comes from two stations giving a reading for
    // the same day.
    QTest::newRow("stations")
        << QByteArray("station;date;tn\nA;2026-01-01;1\nB;2026-01-01;2\n")
        << "Ce fichier donne les relevés de plusieurs stations : A, B (séparateur lu : « ; »). "
           "Choisissez-en une avec --station NOM (son nom ou son numéro).";
  }
  void conseilsDeLaLigneDeCommande() {
    QFETCH(QByteArray, contenu);
    QFETCH(QString, erreur);
    const QString met = Chemin(QStringLiteral("Conseil-2026.met"));
    // The slot runs once per row in the same folder, and "nouveau" does not write over a file, so
    // the record is created for the first row and reused for the next.
    if (!QFile::exists(met))
      QCOMPARE(LanceCli({"nouveau", "--lieu", "Conseil", "--annee", "2026", "--sortie", met}).statut, 0);
    const QString csv = Ecrit(QStringLiteral("conseil.csv"), contenu);
    SortieCli s = LanceCli({"importe", met, "--csv", csv, "--sortie", Chemin("conseil-b.met")});
    QCOMPARE(s.statut, 1);
    QCOMPARE(s.erreur, erreur);
    // There is no record to take the place from here, so it is given with --lieu. The refusal must
    // still be the one importe gave.
    s = LanceCli({"importe-annees", csv, "--dossier", Chemin("conseil"), "--lieu", "Conseil"});
    QCOMPARE(s.statut, 1);
    QCOMPARE(s.erreur, erreur);
  }

  // A wind speed given to the morning's force is a speed, in km/h.
  void ventEnForce() {
    const QString met = Chemin(QStringLiteral("Vent-2026.met"));
    QCOMPARE(LanceCli({"nouveau", "--lieu", "Vent", "--annee", "2026", "--sortie", met}).statut, 0);
    // The direction codes count clockwise from north, 0 for N and 2 for E, which fits steps of
    // 45°: 90 / 45 = 2, while 350 / 45 is about 7.8, rounded to 8, and comes back round to 0.
    const QString csv = Ecrit(QStringLiteral("vent.csv"),
                              "Date;Vent;Direction (°)\n2026-03-05;4;350\n2026-03-06;0;90\n");
    const QString sortie = Chemin(QStringLiteral("Vent-2026-b.met"));
    const SortieCli s = LanceCli({"importe", met, "--csv", csv, "--colonne", "Vent=Force vent matin",
                                  "--sortie", sortie});
    QVERIFY2(s.statut == 0, qPrintable(s.erreur));
    TReleve r;
    QVERIFY(ChargeReleve(sortie, r, nullptr));
    QCOMPARE(r.Jour(3, 5).ForceVentMat, 1);  // Faible, not the code 4
    // --colonne names the morning's force, so the afternoon's stays absent. The direction column
    // is recognised by its header and goes to both halves of the day.
    QCOMPARE(r.Jour(3, 5).ForceVentApm, Absent::ForceVent);
    QCOMPARE(r.Jour(3, 5).DirVentMat, 0);  // N
    QCOMPARE(r.Jour(3, 5).DirVentApm, 0);
    QCOMPARE(r.Jour(3, 6).ForceVentMat, 0);  // calm: no direction in the morning
    QCOMPARE(r.Jour(3, 6).DirVentMat, Absent::DirVent);
    QCOMPARE(r.Jour(3, 6).DirVentApm, 2);  // E: the afternoon's force is not given
  }

  void colonneEtUnites() {
    const QString met = Chemin(QStringLiteral("NY-2026.met"));
    QCOMPARE(LanceCli({"nouveau", "--lieu", "New York", "--annee", "2026", "--sortie", met}).statut, 0);
    const QString csv = Ecrit(QStringLiteral("ny.csv"), "DAY\tHIGH\tLOW\n2026-07-01\t86\t68\n");
    const QString sortie = Chemin(QStringLiteral("NY-2026-b.met"));
    // None of DAY, HIGH and LOW is recognised by itself, so without --colonne the file is refused
    // at its first line.
    SortieCli s = LanceCli({"importe", met, "--csv", csv, "--sortie", sortie});
    QCOMPARE(s.statut, 1);
    QVERIFY(s.erreur.startsWith(QStringLiteral("La première ligne du fichier doit donner")));
    // The source names match whatever their case: "day" finds DAY and "high" finds HIGH.
    s = LanceCli({"importe", met, "--csv", csv, "--colonne", "day=Date", "--colonne",
                  "high=Température maxi", "--colonne", "LOW=Température mini", "--unites", "us",
                  "--sortie", sortie});
    QCOMPARE(s.statut, 0);
    TReleve r;
    QVERIFY(ChargeReleve(sortie, r, nullptr));
    // (86 - 32) × 5 / 9 = 30 and (68 - 32) × 5 / 9 = 20. A converted value is written with one
    // decimal, even a zero; one that needs no conversion keeps the file's digits, like the "7" of
    // colonneSurUnChampReconnu.
    QCOMPARE(r.Jour(7, 1).TprApm.texte(), QStringLiteral("30,0"));
    QCOMPARE(r.Jour(7, 1).TprMat.texte(), QStringLiteral("20,0"));
  }

  // --colonne on a field the file names by itself: the chosen column is read.
  void colonneSurUnChampReconnu() {
    const QString met = Chemin(QStringLiteral("Lyon-2026.met"));
    QCOMPARE(LanceCli({"nouveau", "--lieu", "Lyon", "--annee", "2026", "--sortie", met}).statut, 0);
    // The two candidate columns hold different values, 5 and 7, so the stored reading tells which
    // one was used.
    const QString csv = Ecrit(QStringLiteral("deux-mini.csv"), "date,tmin,LOW\n2026-07-01,5,7\n");
    const QString sortie = Chemin(QStringLiteral("Lyon-2026-b.met"));
    const SortieCli s =
        LanceCli({"importe", met, "--csv", csv, "--colonne", "low=Température mini", "--sortie", sortie});
    QVERIFY2(s.statut == 0, qPrintable(s.erreur));
    // The column that lost its field is reported as ignored, not dropped silently.
    QCOMPARE(s.json.value("colonnes_ignorees").toArray(), QJsonArray{"tmin"});
    TReleve r;
    QVERIFY(ChargeReleve(sortie, r, nullptr));
    QCOMPARE(r.Jour(7, 1).TprMat.texte(), QStringLiteral("7"));
  }

  // One record per year, created or filled; the place and coordinates from
  // the file's station.
  void importeAnnees() {
    const QString csv = Ecrit(QStringLiteral("national.csv"), kNational);
    const QString dossier = Chemin(QStringLiteral("annees"));
    SortieCli s = LanceCli({"importe-annees", csv, "--dossier", dossier});
    QCOMPARE(s.statut, 1);
    QVERIFY(s.erreur.contains(QStringLiteral("plusieurs stations")));
    // The refusal comes before the output folder is created.
    QVERIFY(!QDir(dossier).exists());
    s = LanceCli({"importe-annees", csv, "--dossier", dossier, "--station", "35281001"});
    QCOMPARE(s.statut, 0);
    // One entry per year, in order of year: 2025 first, then 2026. Brest's line adds nothing to
    // them.
    QCOMPARE(s.liste.size(), 2);
    const QJsonObject premier = s.liste.at(0).toObject();
    QCOMPARE(premier.value("annee").toInt(), 2025);
    QCOMPARE(premier.value("cree").toBool(), true);
    QCOMPARE(premier.value("jours_remplis").toInt(), 1);
    QCOMPARE(s.liste.at(1).toObject().value("valeurs_manquantes").toInt(), 1);
    // The file is named after the place and the year. Without --lieu the place is the station's
    // name in the file, spaces included.
    const QString met2026 = QDir(dossier).filePath(QStringLiteral("RENNES-ST JACQUES-2026.met"));
    QCOMPARE(s.liste.at(1).toObject().value("fichier").toString(), met2026);
    TReleve r;
    QVERIFY(ChargeReleve(met2026, r, nullptr));
    QCOMPARE(r.Lieu, QStringLiteral("RENNES-ST JACQUES"));
    QCOMPARE(r.Latitude, 48);
    // -1.734 is rounded to the nearest degree and changes sign, since the record counts west as
    // positive; cutting off the decimals would give 1.
    QCOMPARE(r.Longitude, 2);
    QCOMPARE(r.Jour(1, 1).TprMat.texte(), QStringLiteral("-0,5"));
    // Again: the records exist and are filled, nothing changes.
    s = LanceCli({"importe-annees", csv, "--dossier", dossier, "--station", "Rennes-St Jacques"});
    // The station is now chosen by name, in another case than the file's. The existing records are
    // opened, not created, and equal readings count as identical days rather than conflicts.
    QCOMPARE(s.statut, 0);
    QCOMPARE(s.liste.at(1).toObject().value("cree").toBool(), false);
    QCOMPARE(s.liste.at(1).toObject().value("jours_identiques").toInt(), 1);
  }

  // A refused line alone in its year: counted and listed like any other.
  void refusDUneAnneeSansLigneValide() {
    const QString csv = Ecrit(QStringLiteral("annee-seule.csv"),
                              "date,temp_min\n2012-01-01,5.0\n2014-03-01,bien trop froid\n");
    const QString dossier = Chemin(QStringLiteral("annee-seule"));
    SortieCli s = LanceCli({"importe-annees", csv, "--dossier", dossier, "--lieu", "Essai"});
    // By default one refused line stops the whole run: the valid 2012 line is not written either.
    QCOMPARE(s.statut, 1);
    QVERIFY2(s.erreur.startsWith(QStringLiteral("Ligne 3 : ")), qPrintable(s.erreur));
    QVERIFY(!QDir(dossier).exists());
    s = LanceCli({"importe-annees", csv, "--dossier", dossier, "--lieu", "Essai", "--lignes-valides"});
    QCOMPARE(s.statut, 0);
    // 2014 has no valid line and therefore gets no record. Its refusal is listed with the 2012
    // record, so that it is not lost.
    QCOMPARE(s.liste.size(), 1);
    const QJsonArray refus = s.liste.at(0).toObject().value("refus").toArray();
    QCOMPARE(refus.size(), 1);
    QVERIFY2(refus.at(0).toString().startsWith(QStringLiteral("Ligne 3 : ")),
             qPrintable(refus.at(0).toString()));
  }

  // Every line refused: no record to list them in, so the run itself is refused with
  // them, even when the valid lines alone are asked for; nothing is written.
  void toutesLesLignesRefusees() {
    // One line fails on its value, the other on its date, as there is no month 13. Both must be
    // named in the error.
    const QString csv = Ecrit(QStringLiteral("tout-refuse.csv"),
                              "date,temp_min\n2012-01-01,bien trop froid\n2013-13-01,5.0\n");
    const QString dossier = Chemin(QStringLiteral("tout-refuse"));
    for (const QStringList& options : {QStringList{}, QStringList{"--lignes-valides"}}) {
      const SortieCli s =
          LanceCli(QStringList{"importe-annees", csv, "--dossier", dossier, "--lieu", "Essai"} + options);
      QCOMPARE(s.statut, 1);
      // A refused run prints neither the list of records nor a single object; the reasons go to
      // the error text alone.
      QVERIFY(s.liste.isEmpty() && s.json.isEmpty());
      QVERIFY2(s.erreur.contains(QStringLiteral("Ligne 2 : ")), qPrintable(s.erreur));
      QVERIFY2(s.erreur.contains(QStringLiteral("Ligne 3 : ")), qPrintable(s.erreur));
      QVERIFY(!QDir(dossier).exists());
    }
  }
};

// A Q_OBJECT class defined in a .cpp file needs its generated .moc included after the class, or
// the program does not link.
ESSAI_GUILESS_MAIN(TestCommandesImport)
#include "tst_commandesimport.moc"
