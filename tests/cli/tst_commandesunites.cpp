// meteo-cli importe and importe-annees: the units of the US archive's two
// downloads, °F taken for °C refused, and readings written with a decimal comma.
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QTemporaryDir>
#include <QTest>

#include "records/FichierMet.h"
#include "tests/Essais.h"
#include "tests/cli/LanceCli.h"

namespace {

// Two August days of the US archive, with their flags: AWND PRCP SNOW SNWD TMAX TMIN.
QByteArray ArchiveUsCli(const QByteArray& jour1, const QByteArray& jour2) {
  // Each reading is followed by its column of flags, as in the real download.
  QByteArray contenu =
      "\"STATION\",\"NAME\",\"DATE\",\"AWND\",\"AWND_ATTRIBUTES\",\"PRCP\",\"PRCP_ATTRIBUTES\","
      "\"SNOW\",\"SNOW_ATTRIBUTES\",\"SNWD\",\"SNWD_ATTRIBUTES\",\"TMAX\",\"TMAX_ATTRIBUTES\","
      "\"TMIN\",\"TMIN_ATTRIBUTES\"\r\n";
  int jour = 1;
  // Each argument is one day: six values in the order given above, with exactly one space between
  // them, since v[0] to v[5] are read without a check. The day is appended to "2026-08-0", which
  // holds for single digits.
  for (const QByteArray& ligne : {jour1, jour2}) {
    const QList<QByteArray> v = ligne.split(' ');
    contenu += "\"USW00024233\",\"SEATTLE TACOMA AIRPORT, WA US\",\"2026-08-0" +
               QByteArray::number(jour++) + "\",\"" + v[0] + "\",\",,W\",\"" + v[1] +
               "\",\",,W,2400\",\"" + v[2] + "\",\",,W,\",\"" + v[3] + "\",\",,W,\",\"" + v[4] +
               "\",\",,W\",\"" + v[5] + "\",\",,W\"\r\n";
  }
  return contenu;
}

}  // namespace

// Checks how units and decimals reach the record: each slot writes a small CSV, imports it with
// the command, then loads the result and compares the stored text. The temporary folder is shared
// by the slots, so record and output names differ from one to the next.
class TestCommandesUnites : public QObject {
  Q_OBJECT
  QTemporaryDir m_dossier;

  QString CheminUnites(const QString& nom) const { return m_dossier.filePath(nom); }
  QString EcritUnites(const QString& nom, const QByteArray& contenu) const {
    QFile f(CheminUnites(nom));
    // qFatal rather than QVERIFY, whose bare return does not fit a function that returns a value.
    if (!f.open(QIODevice::WriteOnly) || f.write(contenu) != contenu.size()) qFatal("écriture");
    return f.fileName();
  }
  // Creates the empty record with the command itself. The name must be new in the folder, as
  // "nouveau" refuses an existing file; a failure ends the run, since the import would have
  // nothing to fill.
  QString NouveauReleve(const QString& nom, int annee) const {
    const QString met = CheminUnites(nom);
    if (LanceCli({"nouveau", "--lieu", "Essai", "--annee", QString::number(annee), "--sortie", met})
            .statut != 0)
      qFatal("nouveau");
    return met;
  }

 private slots:
  // The standard download read without its units: refused before anything is
  // written, naming the option; with it, converted.
  void archiveStandard() {
    const QString met = NouveauReleve(QStringLiteral("Seattle-2026.met"), 2026);
    const QString csv = EcritUnites(QStringLiteral("standard.csv"),
                                    ArchiveUsCli("10.1 0.25 0 0 84 66", "3.4 0.00 0 2.0 91 70"));
    const QString sortie = CheminUnites(QStringLiteral("Seattle-2026-std.met"));
    SortieCli s = LanceCli({"importe", met, "--csv", csv, "--sortie", sortie});
    QCOMPARE(s.statut, 1);
    // 84, 66, 91 and 70 are all above 60, hence 4 out of 4. Readings that are wrong as a whole
    // point to the unit, so the import is refused; valeursAVerifier shows the case of a single
    // one.
    QCOMPARE(s.erreur, QStringLiteral("Températures hors des limites plausibles (de -60 à 60 °C) : "
                                      "4 sur 4 ; les températures semblent en °F : --unites us."));
    QVERIFY(!QFile::exists(sortie));
    s = LanceCli({"importe", met, "--csv", csv, "--unites", "us", "--sortie", sortie});
    QVERIFY2(s.statut == 0, qPrintable(s.erreur));
    // The limits apply after conversion: the same four readings no longer stand out.
    QCOMPARE(s.json.value("a_verifier").toArray(), QJsonArray());
    TReleve r;
    QVERIFY(ChargeReleve(sortie, r, nullptr));
    // (84 - 32) × 5 / 9 = 28.89 and (66 - 32) × 5 / 9 = 18.89, each rounded to one decimal.
    QCOMPARE(r.Jour(8, 1).TprApm.texte(), QStringLiteral("28,9"));
    QCOMPARE(r.Jour(8, 1).TprMat.texte(), QStringLiteral("18,9"));
    // 0.25 inch × 25.4 = 6.35 mm, rounded up to 6,4. Snow depth goes to centimetres instead: 2.0 ×
    // 2.54 = 5.08, written 5,1.
    QCOMPARE(r.Jour(8, 1).Precipitations.texte(), QStringLiteral("6,4"));
    QCOMPARE(r.Jour(8, 2).HautNeige.texte(), QStringLiteral("5,1"));
    QCOMPARE(r.Jour(8, 1).ForceVentMat, 1);  // 10.1 mph: 16 km/h
  }

  // The metric download: snow depth in mm written in cm, wind in m/s; metric is
  // assumed, and may be said.
  void archiveMetrique() {
    const QString met = NouveauReleve(QStringLiteral("Seattle-2026-m.met"), 2026);
    const QString csv = EcritUnites(QStringLiteral("metrique.csv"),
                                    ArchiveUsCli("7.2 6.4 0 51 28.9 18.9", "0 0 0 9 33 21.1"));
    // An empty option list and a list of two: %1 takes the size, so the outputs end in m0 and m2
    // and do not collide. Both runs start from the same record, as importe writes its result to
    // --sortie.
    for (const QStringList& unites : {QStringList(), QStringList{"--unites", "metrique"}}) {
      const QString sortie = CheminUnites(QStringLiteral("Seattle-2026-m%1.met").arg(unites.size()));
      const SortieCli s = LanceCli(QStringList{"importe", met, "--csv", csv} + unites +
                                   QStringList{"--sortie", sortie});
      QVERIFY2(s.statut == 0, qPrintable(s.erreur));
      // SNOW has no field in the record and is reported; the flag columns are left out without
      // being listed.
      QCOMPARE(s.json.value("colonnes_ignorees").toArray(), QJsonArray{"SNOW"});
      TReleve r;
      QVERIFY(ChargeReleve(sortie, r, nullptr));
      // 51 mm / 10 = 5.1 cm, and 9 mm gives 0,9 on the next day. Under --unites us the same column
      // is read in inches.
      QCOMPARE(r.Jour(8, 1).HautNeige.texte(), QStringLiteral("5,1"));
      QCOMPARE(r.Jour(8, 2).HautNeige.texte(), QStringLiteral("0,9"));
      QCOMPARE(r.Jour(8, 1).TprApm.texte(), QStringLiteral("28,9"));
      // 7.2 × 3.6 = 25.92 km/h falls in class 2, where the 16 km/h of archiveStandard gave 1. A
      // speed of 0 is a calm, stored as 0 and not as absent.
      QCOMPARE(r.Jour(8, 1).ForceVentApm, 2);  // 7.2 m/s: 25.9 km/h
      QCOMPARE(r.Jour(8, 2).ForceVentApm, 0);
    }
  }

  // A few impossible readings: written, and listed as the check lists them.
  void valeursAVerifier() {
    const QString met = NouveauReleve(QStringLiteral("Essai-2026.met"), 2026);
    QByteArray contenu = "Date;Tmax\n";
    for (int jour = 1; jour <= 30; ++jour)
      contenu += "2026-06-" + QByteArray::number(jour).rightJustified(2, '0') +
                 (jour == 12 ? ";72.5\n" : ";21.5\n");
    const QString csv = EcritUnites(QStringLiteral("juin.csv"), contenu);
    const QString sortie = CheminUnites(QStringLiteral("Essai-2026-b.met"));
    const SortieCli s = LanceCli({"importe", met, "--csv", csv, "--sortie", sortie});
    QVERIFY2(s.statut == 0, qPrintable(s.erreur));
    // One impossible reading out of 30 does not suggest a wrong unit, so it is written as it
    // stands and left to the user to check.
    QCOMPARE(s.json.value("a_verifier").toArray(),
             QJsonArray{"Ligne 13 : Température maxi du 12/06/2026, 72,5 °C est hors des limites "
                        "plausibles (de -60 à 60 °C)."});
    TReleve r;
    QVERIFY(ChargeReleve(sortie, r, nullptr));
    QCOMPARE(r.Jour(6, 12).TprApm.texte(), QStringLiteral("72,5"));
    QCOMPARE(r.Jour(6, 13).TprApm.texte(), QStringLiteral("21,5"));
  }

  // Every import path writes the same: importe-annees too, and a value equal to
  // the one stored keeps the record's text.
  void importeAnneesDecimales() {
    const QString dossier = CheminUnites(QStringLiteral("annees"));
    QVERIFY(QDir().mkpath(dossier));
    TReleve existant;
    existant.Lieu = QStringLiteral("Rennes");
    existant.Annee = 2025;
    // The same number as the 3.1 of the CSV but another text. The final zero shows whether the
    // record's own writing was kept.
    existant.Jour(1, 1).TprMat = QStringLiteral("3,10");
    // The name must be the place and year that importe-annees builds, or it would create a second
    // record instead of filling this one.
    QVERIFY(EnregistreReleve(QDir(dossier).filePath(QStringLiteral("Rennes-2025.met")), existant, nullptr));
    const QString csv = EcritUnites(
        QStringLiteral("national.csv"),
        "NUM_POSTE;NOM_USUEL;LAT;LON;ALTI;AAAAMMJJ;RR;QRR;TN;QTN;TX;QTX\n"
        "35281001;RENNES;48.07;-1.73;36;20250101;2.4;1;3.1;1;9.8;1\n"
        "35281001;RENNES;48.07;-1.73;36;20260101;;;-0.04;1;7.25;1\n");
    // With --remplacer a different value could be overwritten, so the "3,10" that survives shows
    // that readings are compared as numbers, not as text.
    const SortieCli s = LanceCli({"importe-annees", csv, "--dossier", dossier, "--lieu", "Rennes",
                                  "--remplacer"});
    QVERIFY2(s.statut == 0, qPrintable(s.erreur));
    TReleve r;
    QVERIFY(ChargeReleve(QDir(dossier).filePath(QStringLiteral("Rennes-2025.met")), r, nullptr));
    QCOMPARE(r.Jour(1, 1).TprMat.texte(), QStringLiteral("3,10"));
    QCOMPARE(r.Jour(1, 1).TprApm.texte(), QStringLiteral("9,8"));
    QCOMPARE(r.Jour(1, 1).Precipitations.texte(), QStringLiteral("2,4"));
    QVERIFY(ChargeReleve(QDir(dossier).filePath(QStringLiteral("Rennes-2026.met")), r, nullptr));
    // Without a conversion the digits are kept, two decimals included: the point alone becomes a
    // comma. Rounding to one decimal would lose the -0,04.
    QCOMPARE(r.Jour(1, 1).TprMat.texte(), QStringLiteral("-0,04"));
    QCOMPARE(r.Jour(1, 1).TprApm.texte(), QStringLiteral("7,25"));
  }

  void aideEtUsage() {
    const SortieCli faux =
        LanceCli({"importe", "a.met", "--csv", "x.csv", "--unites", "si", "--sortie", "b.met"});
    QCOMPARE(faux.statut, 2);
    QVERIFY2(faux.erreur.startsWith(QStringLiteral("--unites attend « us » (°F, pouces, mph) ou "
                                                   "« metrique ».")),
             qPrintable(faux.erreur));
    // The help is plain text and not JSON, so it is read straight from the standard output of the
    // process.
    QProcess aide;
    aide.start(QStringLiteral(METEO_BIN_DIR "/meteo-cli"), {"importe", "--help"});
    // False if the program did not start or has not ended within 30 seconds.
    QVERIFY(aide.waitForFinished(30000));
    const QString texte = QString::fromUtf8(aide.readAllStandardOutput());
    // The first text is the option in the usage line; the second, at the start of a line, is its
    // entry in the list of options. Both have to follow a change in the accepted units.
    QVERIFY2(texte.contains(QStringLiteral("[--unites us|metrique]")), qPrintable(texte));
    QVERIFY2(texte.contains(QStringLiteral("\n  --unites us|metrique ")), qPrintable(texte));
  }
};

ESSAI_GUILESS_MAIN(TestCommandesUnites)
#include "tst_commandesunites.moc"
