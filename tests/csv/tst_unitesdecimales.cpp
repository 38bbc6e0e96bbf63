// Units that cannot go wrong (header, kind of file, then the person's choice;
// °F taken for °C refused) and one decimal rule for every reading imported.
#include <QTest>

#include "csv/EcritureCsv.h"
#include "csv/ImportCsv.h"
#include "csv/NombresImport.h"
#include "csv/UnitesCsv.h"
#include "tests/Essais.h"

namespace {

// The default year is the one used by the dates in the CSV texts below.
TReleve ReleveUnites(int annee = 2026) {
  TReleve r;
  r.Lieu = QStringLiteral("Essai");
  r.Annee = annee;
  return r;
}

// Temperatures, rain, snow and the morning's force of the first day to fill.
QStringList PremierJourUnites(const PlanImport& plan) {
  // Problems come back in place of the values, a refused file first, then refused lines, so a
  // failing comparison prints the reason instead of reading a day that is not there. An empty list
  // means nothing to fill. The order is minimum, maximum, rain, snow, wind force.
  if (!plan.Lisible()) return {plan.refusFichier};
  if (!plan.refus.empty()) return MessagesRefus(plan);
  if (plan.aRemplir.empty()) return {};
  const TJour& j = plan.aRemplir[0].nouveau;
  return {j.TprMat, j.TprApm, j.Precipitations, j.HautNeige, QString::number(j.ForceVentMat)};
}

// The US archive as downloaded: every element followed by its flags, quoted
// because they hold commas.
QByteArray ArchiveUs(const QList<QByteArray>& valeurs) {
  QByteArray contenu =
      "\"STATION\",\"NAME\",\"LATITUDE\",\"LONGITUDE\",\"ELEVATION\",\"DATE\",\"AWND\","
      "\"AWND_ATTRIBUTES\",\"PRCP\",\"PRCP_ATTRIBUTES\",\"SNOW\",\"SNOW_ATTRIBUTES\",\"SNWD\","
      "\"SNWD_ATTRIBUTES\",\"TMAX\",\"TMAX_ATTRIBUTES\",\"TMIN\",\"TMIN_ATTRIBUTES\"\r\n";
  // One line per day from 1 August 2026, so at most 31 entries make valid dates.
  int jour = 1;
  for (const QByteArray& ligne : valeurs) {
    // Each entry must hold six values separated by single spaces; fewer would index past the end
    // of the list.
    const QList<QByteArray> v = ligne.split(' ');  // AWND PRCP SNOW SNWD TMAX TMIN
    contenu += "\"USW00014739\",\"BOSTON, MA US\",\"42.3606\",\"-71.0097\",\"3.2\",\"2026-08-" +
               QByteArray::number(jour++).rightJustified(2, '0') + "\",\"" + v[0] + "\",\",,W\",\"" +
               v[1] + "\",\",,W,2400\",\"" + v[2] + "\",\",,W,\",\"" + v[3] + "\",\",,W,\",\"" +
               v[4] + "\",\",,W\",\"" + v[5] + "\",\",,W\"\r\n";
  }
  return contenu;
}

}  // namespace

// Follows a reading from text to record. The first tests fix how a number is recognised, rounded
// and compared, the next ones how a column's unit is chosen, and the rest run PrepareImport on
// whole files. Two ways of writing run through them all: a reading already in the record's unit
// keeps its digits and gets a decimal comma, while a converted one is rounded to one decimal.
class TestUnitesDecimales : public QObject {
  Q_OBJECT

 private slots:
  void nombresLus_data() {
    QTest::addColumn<QString>("texte");
    // The expected text must be a null QString, not an empty one, to mean "no number", because
    // nombresLus() tests isNull().
    QTest::addColumn<QString>("attendu");  // null: no number
    QTest::newRow("point") << "3.1" << "3,1";
    QTest::newRow("virgule") << "3,1" << "3,1";
    QTest::newRow("négatif") << "-0.5" << "-0,5";
    // Digits are kept as read: neither the final zero here nor the surrounding blanks two rows
    // below are dropped.
    QTest::newRow("zéro final gardé") << "10.90" << "10,90";
    QTest::newRow("entier") << "12" << "12";
    QTest::newRow("blancs gardés") << " 7 " << " 7 ";
    QTest::newRow("plus") << "+3.5" << "+3,5";
    QTest::newRow("sans chiffre avant") << ".5" << ",5";
    // The minus sign of a zero that was read is kept, unlike that of a value rounded to zero in
    // dixiemes_data().
    QTest::newRow("moins zéro lu") << "-0.0" << "-0,0";
    QTest::newRow("petit négatif lu") << "-0.04" << "-0,04";
    // An exponent cannot be kept digit by digit, so the value is written out with one decimal.
    QTest::newRow("exposant") << "1e3" << "1000,0";
    QTest::newRow("texte") << "abc" << QString();
    QTest::newRow("deux séparateurs") << "1.2.3" << QString();
    QTest::newRow("vide") << "" << QString();
  }
  void nombresLus() {
    QFETCH(QString, texte);
    QFETCH(QString, attendu);
    const std::optional<QString> lu = TexteNombreLu(texte);
    QCOMPARE(lu.has_value(), !attendu.isNull());
    if (lu) QCOMPARE(*lu, attendu);
  }

  void dixiemes_data() {
    QTest::addColumn<double>("valeur");
    QTest::addColumn<QString>("attendu");
    // Halves go away from zero: 0.25 inch is 6.35 mm and gives 6,4, just as -0.05 gives -0,1 and
    // 0.05 gives 0,1.
    QTest::newRow("6,35 mm") << 0.25 * 25.4 << "6,4";
    // A value that rounds to zero loses its sign, so a conversion never yields "-0,0".
    QTest::newRow("-0,04 converti") << -0.04 << "0,0";
    QTest::newRow("-0,05") << -0.05 << "-0,1";
    QTest::newRow("0,05") << 0.05 << "0,1";
    QTest::newRow("-20") << -20.0 << "-20,0";
    QTest::newRow("zéro") << 0.0 << "0,0";
    QTest::newRow("presque 34") << (93.2 - 32.0) * 5.0 / 9.0 << "34,0";
    QTest::newRow("0 °F") << (0.0 - 32.0) * 5.0 / 9.0 << "-17,8";
    // These two rows sit on either side of the limit: 31.9 °F is about -0.056 °C and rounds to
    // -0,1, while 31.95 °F is about -0.028 °C and rounds to a plain zero.
    QTest::newRow("31,9 °F") << (31.9 - 32.0) * 5.0 / 9.0 << "-0,1";
    QTest::newRow("31,95 °F") << (31.95 - 32.0) * 5.0 / 9.0 << "0,0";
  }
  void dixiemes() {
    QFETCH(double, valeur);
    QFETCH(QString, attendu);
    QCOMPARE(TexteDixiemes(valeur), attendu);
  }

  void memesNombres_data() {
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<bool>("meme");
    // Comparison is by value: decimal mark, final zeros, leading zeros and the sign of zero make
    // no difference.
    QTest::newRow("zéro final") << "10,9" << "10.90" << true;
    QTest::newRow("entier et décimal") << "3" << "3,0" << true;
    QTest::newRow("zéros devant") << "007,5" << "7.5" << true;
    QTest::newRow("moins zéro") << "-0" << "0,0" << true;
    QTest::newRow("différents") << "3,1" << "3,2" << false;
    QTest::newRow("signe") << "-3" << "3" << false;
    // The absent mark is not a number, so it does not equal even itself; the same goes for text.
    QTest::newRow("absent") << "-" << "-" << false;
    QTest::newRow("texte") << "abc" << "abc" << false;
  }
  void memesNombres() {
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(bool, meme);
    QCOMPARE(MemeNombre(a, b), meme);
    // The answer must not depend on which side is the stored text and which the one read.
    QCOMPARE(MemeNombre(b, a), meme);
  }

  // A reading is written with a decimal comma, digits as read; the same number
  // as stored changes nothing and keeps the record's text.
  void memeNombreGardeLeTexte() {
    TReleve r = ReleveUnites();
    // The four days cover each outcome: 10,90 against 10.9 and 3 against 3.0 are the same number,
    // 5,5 against 5.60 is a change, and 4 January is empty and gets filled.
    r.Jour(1, 1).TprMat = QStringLiteral("10,90");
    r.Jour(1, 2).TprMat = QStringLiteral("3");
    r.Jour(1, 3).TprMat = QStringLiteral("5,5");
    const PlanImport plan = PrepareImport(
        r, "Date;Température mini\n2026-01-01;10.9\n2026-01-02;3.0\n2026-01-03;5.60\n"
           "2026-01-04;-3.7\n");
    QVERIFY2(plan.Lisible(), qPrintable(plan.refusFichier));
    QCOMPARE(plan.identiques, 2);
    QCOMPARE(plan.aChanger.size(), size_t(1));
    QCOMPARE(plan.aChanger[0].nouveau.TprMat.texte(), QStringLiteral("5,60"));
    QCOMPARE(plan.aRemplir.size(), size_t(1));
    QCOMPARE(plan.aRemplir[0].nouveau.TprMat.texte(), QStringLiteral("-3,7"));
    // Even in replacing mode the first two days keep their own text, since identical readings are
    // counted but put in neither list. Otherwise 10,90 would become 10,9.
    AppliqueImport(r, plan, ModeImport::Remplacer);
    QCOMPARE(r.Jour(1, 1).TprMat.texte(), QStringLiteral("10,90"));
    QCOMPARE(r.Jour(1, 2).TprMat.texte(), QStringLiteral("3"));
  }

  // The year exported and read back into an empty record gives the record back
  // exactly, and into itself changes nothing.
  void exportRelu() {
    TReleve r = ReleveUnites();
    const std::pair<const char*, const char*> valeurs[] = {
        {"10,90", "-0,5"}, {"3", "12,25"}, {"-12,3", "0"}, {"0,0", "1013,2"}};
    int jour = 1;
    for (const auto& [mini, pression] : valeurs) {
      r.Jour(2, jour).TprMat = QString::fromUtf8(mini);
      r.Jour(2, jour).PressMat = QString::fromUtf8(pression);
      // Stored with a dot, this checks that the comparison with the record itself goes by value:
      // all four days must still count as identical.
      r.Jour(2, jour).Precipitations = QStringLiteral("4.5");  // typed with a dot once
      ++jour;
    }
    const QByteArray exporte = ContenuCsv(r, 0);
    const PlanImport surLuiMeme = PrepareImport(r, exporte);
    QVERIFY2(surLuiMeme.Lisible(), qPrintable(surLuiMeme.refusFichier));
    QCOMPARE(surLuiMeme.aChanger.size(), size_t(0));
    QCOMPARE(surLuiMeme.identiques, 4);
    TReleve vide = ReleveUnites();
    AppliqueImport(vide, PrepareImport(vide, exporte), ModeImport::RemplirVides);
    for (int j = 1; j <= 4; ++j) {
      // Minimum and pressure must come back character for character, "10,90" and "3" included.
      // Rain is left out of this loop because its dot comes back as a comma.
      QCOMPARE(vide.Jour(2, j).TprMat.texte(), r.Jour(2, j).TprMat.texte());
      QCOMPARE(vide.Jour(2, j).PressMat.texte(), r.Jour(2, j).PressMat.texte());
    }
    // A new reading is written as the record's own are typed.
    QCOMPARE(vide.Jour(2, 1).Precipitations.texte(), QStringLiteral("4,5"));
  }

  // Each row sets the sources of a unit against one another. A unit in the header wins, then the
  // kind of file, and the choice made for the file counts last; the final column says which of
  // them decided.
  void unitesDesColonnes_data() {
    QTest::addColumn<int>("grandeur");
    QTest::addColumn<QString>("uniteEntete");
    QTest::addColumn<int>("dialecte");
    QTest::addColumn<bool>("us");
    QTest::addColumn<int>("unite");
    QTest::addColumn<int>("origine");
    const int T = int(Grandeur::Temperature), P = int(Grandeur::Pluie), N = int(Grandeur::Neige),
              V = int(Grandeur::Vitesse);
    const int aucun = int(DialecteCsv::Aucun), national = int(DialecteCsv::National),
              archive = int(DialecteCsv::ArchiveUs);
    const int entete = int(OrigineUnite::Entete), dialecte = int(OrigineUnite::Dialecte),
              choix = int(OrigineUnite::Choix);
    QTest::newRow("°F de l'en-tête, choix métrique")
        << T << "°F" << aucun << false << int(Unite::Fahrenheit) << entete;
    QTest::newRow("°C de l'en-tête, archive standard")
        << T << "°C" << archive << true << int(Unite::Celsius) << entete;
    // A bare degree sign does not tell °C from °F, so the column falls through to the choice
    // instead of being refused.
    QTest::newRow("degré seul : rien dit") << T << "°" << aucun << false << int(Unite::Celsius) << choix;
    // The national file has fixed units: choosing US leaves its snow in centimetres.
    QTest::newRow("national : neige en cm") << N << "" << national << true << int(Unite::Centimetre) << dialecte;
    QTest::newRow("national : vent en m/s") << V << "" << national << false << int(Unite::MetreSeconde) << dialecte;
    // The archive exists in two forms, so here the choice picks between them: snow is in
    // millimetres when metric, in inches when US. The origin is still the kind of file, not the
    // choice.
    QTest::newRow("archive métrique : neige en mm") << N << "" << archive << false << int(Unite::Millimetre) << dialecte;
    QTest::newRow("archive métrique : vent en m/s") << V << "" << archive << false << int(Unite::MetreSeconde) << dialecte;
    QTest::newRow("archive standard : °F") << T << "" << archive << true << int(Unite::Fahrenheit) << dialecte;
    QTest::newRow("archive standard : pouces") << N << "" << archive << true << int(Unite::Pouce) << dialecte;
    QTest::newRow("archive standard : mph") << V << "" << archive << true << int(Unite::Mph) << dialecte;
    QTest::newRow("choix métrique : km/h") << V << "" << aucun << false << int(Unite::Kmh) << choix;
    QTest::newRow("choix us : pouces de pluie") << P << "" << aucun << true << int(Unite::Pouce) << choix;
    QTest::newRow("pluie en cm de l'en-tête") << P << "cm" << aucun << false << int(Unite::Centimetre) << entete;
    // A word in brackets that is no unit says nothing about the unit and is passed over.
    QTest::newRow("mot entre parenthèses") << T << "abri" << aucun << false << int(Unite::Celsius) << choix;
  }
  void unitesDesColonnes() {
    QFETCH(int, grandeur);
    QFETCH(QString, uniteEntete);
    QFETCH(int, dialecte);
    QFETCH(bool, us);
    QFETCH(int, unite);
    QFETCH(int, origine);
    QString refus;
    const UniteColonne u = UniteDeColonne(Grandeur(grandeur), QStringLiteral("X"), uniteEntete,
                                          DialecteCsv(dialecte), us ? Unites::US : Unites::Metriques,
                                          &refus);
    // Checked before the unit, so that an unexpected refusal shows its text rather than two
    // differing numbers.
    QVERIFY2(refus.isEmpty(), qPrintable(refus));
    QCOMPARE(int(u.unite), unite);
    QCOMPARE(int(u.origine), origine);
  }

  void dialectes() {
    QCOMPARE(DialecteDe({"NUM_POSTE", "NOM_USUEL", "AAAAMMJJ", "RR", "TN", "TX"}), DialecteCsv::National);
    QCOMPARE(DialecteDe({"STATION", "NAME", "DATE", "PRCP", "PRCP_ATTRIBUTES"}), DialecteCsv::ArchiveUs);
    // The archive is recognised without its flag columns too, by the names of its elements.
    QCOMPARE(DialecteDe({"STATION", "DATE", "TMAX", "TMIN", "SNWD"}), DialecteCsv::ArchiveUs);
    // Names people give their own columns too tell nothing.
    QCOMPARE(DialecteDe({"Date", "Tmin", "Station", "Neige"}), DialecteCsv::Aucun);
  }

  // The archive's metric download: snow depth in mm, wind in m/s, flags left
  // out without a word.
  void archiveMetrique() {
    const QByteArray contenu = ArchiveUs({"4.5 6.4 0 51 2.8 -3.9", "0 0 8 60 -0.1 -7.2"});
    const PlanImport plan = PrepareImport(ReleveUnites(), contenu);
    // Snow depth of 51 mm becomes 5,1 cm, and 4.5 m/s is 16.2 km/h, which gives force 1.
    // Temperatures and rain need no conversion and keep their digits.
    QCOMPARE(PremierJourUnites(plan), (QStringList{"-3,9", "2,8", "6,4", "5,1", "1"}));
    // Only these two are reported as ignored; the flag, station, name and position columns are
    // left out silently.
    QCOMPARE(plan.colonnesIgnorees, (QStringList{"ELEVATION", "SNOW"}));
    QCOMPARE(plan.aRemplir[1].nouveau.HautNeige.texte(), QStringLiteral("6,0"));
    QCOMPARE(plan.aRemplir[1].nouveau.TprApm.texte(), QStringLiteral("-0,1"));
    QVERIFY(plan.aVerifier.empty());
    // A SNOW column given to the snow on the ground is in mm too.
    OptionsImport neige;
    // "-" takes SNWD out of the import so that SNOW can fill the same field. The second day's 8 mm
    // then gives 0,8 cm.
    neige.colonnes = {{"SNWD", "-"}, {"SNOW", "Neige au sol"}};
    QCOMPARE(PrepareImport(ReleveUnites(), contenu, neige).aRemplir[1].nouveau.HautNeige.texte(),
             QStringLiteral("0,8"));
  }

  // The standard download (its default): °F, inches and mph. Read as metric it
  // is refused, naming the likely unit; read as US it is converted.
  void archiveStandard() {
    const QByteArray contenu =
        ArchiveUs({"10.1 0.25 0 0 84 66", "3.4 0.00 0 2.0 91 70", "0 M 0 0 88 68"});
    const PlanImport refuse = PrepareImport(ReleveUnites(), contenu);
    // Three days give six temperatures, from 66 to 91, all above 60. Together they point to a
    // wrong unit, so the whole file is refused.
    QCOMPARE(refuse.refusFichier,
             QStringLiteral("Températures hors des limites plausibles (de -60 à 60 °C) : 6 sur 6 ; "
                            "les températures semblent en °F."));
    QCOMPARE(refuse.conseil, ConseilImport::Unites);
    OptionsImport us;
    us.unites = Unites::US;
    const PlanImport plan = PrepareImport(ReleveUnites(), contenu, us);
    // 66 °F is 18.89 °C, 84 °F is 28.89 °C and 0.25 inch is 6.35 mm, each then rounded to a tenth.
    // A snow depth of 0 is written "0,0" because it went through a conversion.
    QCOMPARE(PremierJourUnites(plan), (QStringList{"18,9", "28,9", "6,4", "0,0", "1"}));
    QCOMPARE(plan.aRemplir[1].nouveau.HautNeige.texte(), QStringLiteral("5,1"));
    QCOMPARE(plan.aRemplir[1].nouveau.Precipitations.texte(), QStringLiteral("0,0"));
    // The M in the third day's rain is counted as a missing value, not refused as text.
    QCOMPARE(plan.valeursManquantes, 1);
  }

  // A few impossible readings are not a wrong unit: imported, and listed as the
  // year check lists them. Values that no unit explains refuse nothing either.
  void quelquesValeursImpossibles_data() {
    QTest::addColumn<QByteArray>("maxis");
    QTest::addColumn<QStringList>("aVerifier");
    QByteArray peu;
    for (int i = 0; i < 20; ++i) peu += QByteArray::number(10 + i % 7) + ' ';
    peu += "75";
    QTest::newRow("une sur 21")
        << peu
        << QStringList{"Ligne 22 : Température maxi du 21/07/2026, 75 °C est hors des limites "
                       "plausibles (de -60 à 60 °C)."};
    QTest::newRow("hors de toute unité")
        << QByteArray("80 81 250")
        << QStringList{"Ligne 2 : Température maxi du 01/07/2026, 80 °C est hors des limites "
                       "plausibles (de -60 à 60 °C).",
                       "Ligne 3 : Température maxi du 02/07/2026, 81 °C est hors des limites "
                       "plausibles (de -60 à 60 °C).",
                       "Ligne 4 : Température maxi du 03/07/2026, 250 °C est hors des limites "
                       "plausibles (de -60 à 60 °C)."};
  }
  void quelquesValeursImpossibles() {
    QFETCH(QByteArray, maxis);
    QFETCH(QStringList, aVerifier);
    QByteArray contenu = "Date;Tmax\n";
    int jour = 1;
    for (const QByteArray& maxi : maxis.split(' '))
      contenu += "2026-07-" + QByteArray::number(jour++).rightJustified(2, '0') + ';' + maxi + '\n';
    const PlanImport plan = PrepareImport(ReleveUnites(), contenu);
    QVERIFY2(plan.Lisible(), qPrintable(plan.refusFichier));
    // After the loop jour is one past the last day, so this expects every line to be filled, the
    // implausible ones included.
    QCOMPARE(plan.aRemplir.size(), size_t(jour - 1));
    QCOMPARE(MessagesAVerifier(plan), aVerifier);
  }

  // A French spreadsheet: units in the headers, decimal commas, wind in km/h.
  void tableurFrancais() {
    const QByteArray contenu =
        "Date;T min (°C);T max (°C);Pluie (mm);Neige (cm);Vent (km/h)\r\n"
        "05/03/2026;-1,5;8,25;12,0;3;30\r\n"
        "06/03/2026;-0,2;10;0,2;;4\r\n";
    OptionsImport us;  // the headers win over the choice for the file
    us.unites = Unites::US;
    // Both choices must give the same result, since each column names its unit in the header. Were
    // the choice to win, 30 km/h would be taken for 30 mph and -1,5 for °F.
    for (const OptionsImport& options : {OptionsImport{}, us}) {
      const PlanImport plan = PrepareImport(ReleveUnites(), contenu, options);
      // 8,25 keeps both decimals and 3 stays without any, as nothing is converted. The wind of 30
      // km/h gives force 2, and 4 km/h on the next line gives force 1.
      QCOMPARE(PremierJourUnites(plan), (QStringList{"-1,5", "8,25", "12,0", "3", "2"}));
      QCOMPARE(plan.aRemplir[1].nouveau.TprMat.texte(), QStringLiteral("-0,2"));
      QCOMPARE(plan.aRemplir[1].nouveau.ForceVentApm, 1);
    }
    // A unit of another measure in a header is no guess to make.
    QCOMPARE(PrepareImport(ReleveUnites(), "Date;Pluie (°C)\n2026-03-05;3\n").refusFichier,
             QStringLiteral("La colonne « Pluie (°C) » donne les précipitations en « °C » : les "
                            "unités lues sont mm, cm et in."));
    QCOMPARE(PrepareImport(ReleveUnites(), "Date;Tmin (mm)\n2026-03-05;3\n").refusFichier,
             QStringLiteral("La colonne « Tmin (mm) » donne une température en « mm » : les "
                            "unités lues sont °C et °F."));
    // The degree sign that is merely ignored for a temperature is refused for wind, where it is a
    // unit of something else.
    QCOMPARE(PrepareImport(ReleveUnites(), "Date;Vent (°)\n2026-03-05;3\n").refusFichier,
             QStringLiteral("La colonne « Vent (°) » donne le vent en « ° » : les unités lues "
                            "sont km/h, m/s, kt et mph."));
  }

  // In a column to convert, the record's absent mark stays one; a text that is
  // no number cannot be converted and refuses its line.
  void absentEtTexteAConvertir() {
    const PlanImport plan =
        PrepareImport(ReleveUnites(), "Date;Tmin (°F);Pluie (in)\n2026-03-05;-;tr\n2026-03-06;32;-\n");
    QCOMPARE(MessagesRefus(plan),
             QStringList{"Ligne 2 : Précipitations : « tr » n'est pas un nombre."});
    // The refused line contributes nothing, so the first day to fill is 6 March: 32 °F gives 0,0
    // and the "-" in its rain column passes through unconverted.
    QCOMPARE(plan.aRemplir.size(), size_t(1));
    QCOMPARE(plan.aRemplir[0].nouveau.TprMat.texte(), QStringLiteral("0,0"));
    QCOMPARE(plan.aRemplir[0].nouveau.Precipitations.texte(), QStringLiteral("-"));
  }
};

// The .moc include that follows is needed because a class with Q_OBJECT is defined in this source
// file rather than in a header.
ESSAI_GUILESS_MAIN(TestUnitesDecimales)
#include "tst_unitesdecimales.moc"
