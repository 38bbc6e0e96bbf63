#include <QRandomGenerator>
#include <QTest>

#include "csv/EcritureCsv.h"
#include "csv/FormatCsv.h"
#include "csv/ImportCsv.h"
#include "csv/LectureCsv.h"
#include "records/FichierMet.h"
#include "records/Vocabulaire.h"
#include "tests/Essais.h"

namespace {

const QByteArray kBom = "\xEF\xBB\xBF";
const QByteArray kEntete =
    "Date;Temps matin;Temps après-midi;Température mini;Température maxi;Direction vent matin;"
    "Force vent matin;Direction vent après-midi;Force vent après-midi;Pression matin;"
    "Pression après-midi;Précipitations;Neige au sol;Commentaire";

TReleve ReleveVide(int annee = 2026) {
  TReleve r;
  r.Lieu = QStringLiteral("Rennes");
  r.Annee = annee;
  return r;
}

TReleve Exemple() {
  TReleve r;
  if (!ChargeReleve(QStringLiteral(SAMPLES_DIR "/Rennes-2026.met"), r, nullptr)) qFatal("exemple");
  return r;
}

QByteArray Lignes(const QList<QByteArray>& lignes) { return lignes.join("\r\n") + "\r\n"; }

QStringList Messages(const PlanImport& plan) {
  QStringList m;
  for (const LigneRefusee& l : plan.refus) m.append(l.Message());
  return m;
}

}  // namespace

class TestCsv : public QObject {
  Q_OBJECT

 private slots:
  // A year written then imported into an empty record of the same place and year
  // gives the same record.
  void allerRetourAnnee() {
    const TReleve exemple = Exemple();
    TReleve copie = exemple;
    EffaceReleve(copie);
    const PlanImport plan = PrepareImport(copie, ContenuCsv(exemple, 0));
    QVERIFY2(plan.Lisible(), qPrintable(plan.refusFichier));
    QVERIFY2(plan.refus.empty(), qPrintable(Messages(plan).join('\n')));
    QVERIFY(plan.aChanger.empty());
    QVERIFY(plan.colonnesIgnorees.isEmpty());
    AppliqueImport(copie, plan, ModeImport::RemplirVides);
    QVERIFY(copie == exemple);
    // Imported again, nothing changes.
    const PlanImport encore = PrepareImport(copie, ContenuCsv(exemple, 0));
    QVERIFY(encore.aRemplir.empty() && encore.aChanger.empty());
    QCOMPARE(encore.identiques + encore.vides, 365);
  }

  // Odd texts and codes a record can hold survive the trip too.
  void allerRetourTextesEtCodes() {
    TReleve r = ReleveVide(2024);
    const QStringList commentaires = {
        "=SOMME(A1:A3)", "+33 6", "@moi", "\tretrait", "'=déjà", "''+deux", "'Tis", "-5 la nuit",
        "Il a dit \"beau temps\"", "€ œ Ÿ", "  blancs  ", "x"};
    for (int i = 0; i < commentaires.size(); ++i) r.Jour(1, i + 1).Commentaire = commentaires[i];
    r.Jour(2, 1).TempsMat = 23;  // no editor writes it; a file may hold it
    r.Jour(2, 2).DirVentApm = 9;
    r.Jour(2, 3).ForceVentMat = 7;
    r.Jour(2, 29).TprMat = QStringLiteral("=1+1");
    r.Jour(2, 29).PressApm = QStringLiteral(" 1013");
    r.Jour(12, 31).HautNeige = QStringLiteral("12,5");
    for (int code = 0; code < kNbCodesTemps; ++code) r.Jour(3, code + 1).TempsApm = code;
    for (int code = 0; code < kNbDirVent; ++code) r.Jour(4, code + 1).DirVentMat = code;
    for (int code = 0; code < kNbForcesVent; ++code) r.Jour(5, code + 1).ForceVentApm = code;

    r.Jour(2, 4).TempsApm = 30;  // codes the record file holds, without a name
    for (int code = 8; code <= 11; ++code) r.Jour(2, 4 + code).DirVentMat = code;
    r.Jour(2, 16).ForceVentApm = -3;
    // Readings are free text: those a spreadsheet would take for formulas too.
    const QStringList lectures = {"=1+1", "@A1", "+A1", "-a", "'-5", "-", "-5", "'=x"};
    for (int i = 0; i < lectures.size(); ++i) r.Jour(6, i + 1).PressMat = lectures[i];
    r.Jour(6, 20).Commentaire = QStringLiteral("-x et +y");

    TReleve copie = ReleveVide(2024);
    const PlanImport plan = PrepareImport(copie, ContenuCsv(r, 0));
    QVERIFY(plan.Lisible());
    QVERIFY2(plan.refus.empty(), qPrintable(Messages(plan).join('\n')));
    AppliqueImport(copie, plan, ModeImport::RemplirVides);
    QVERIFY(copie == r);
  }

  void ecriture() {
    TReleve r = ReleveVide(2024);
    TJour& j = r.Jour(2, 3);
    j.TempsMat = 4;
    j.TempsApm = 0;
    j.TprMat = QStringLiteral("-1,5");
    j.DirVentMat = 5;
    j.ForceVentMat = 2;
    j.PressMat = QStringLiteral("1013");
    j.Commentaire = QStringLiteral("Gel; \"fort\"");
    r.Jour(2, 4).Commentaire = QStringLiteral("=HYPERLIEN()");
    const QByteArray csv = ContenuCsv(r, 2);
    QVERIFY(csv.startsWith(kBom + kEntete + "\r\n"));
    const QList<QByteArray> lignes = csv.mid(kBom.size()).split('\n');
    QCOMPARE(lignes.size(), 1 + 29 + 1);  // header, 29 days of a leap February, nothing after the last CR LF
    QVERIFY(lignes.last().isEmpty());
    for (qsizetype i = 0; i + 1 < lignes.size(); ++i) QVERIFY(lignes[i].endsWith('\r'));
    QCOMPARE(lignes[1], QByteArray("2024-02-01;;;-;-;;;;;-;-;-;-;\r"));
    QCOMPARE(lignes[3], QByteArray("2024-02-03;Très Nuageux;Soleil;-1,5;-;SO;Modéré;;;1013;-;-;-;"
                                   "\"Gel; \"\"fort\"\"\"\r"));
    QCOMPARE(lignes[4], QByteArray("2024-02-04;;;-;-;;;;;-;-;-;-;'=HYPERLIEN()\r"));
    r.Jour(2, 5).TprMat = QStringLiteral("=1+1");
    r.Jour(2, 5).Precipitations = QStringLiteral("-2");
    r.Jour(2, 5).Commentaire = QStringLiteral("-fort");
    QCOMPARE(ContenuCsv(r, 2).split('\n').at(5),
             QByteArray("2024-02-05;;;'=1+1;-;;;;;-;-;-2;-;'-fort\r"));
    QCOMPARE(lignes[29], QByteArray("2024-02-29;;;-;-;;;;;-;-;-;-;\r"));
    QCOMPARE(ContenuCsv(r, 0).count('\n'), 1 + 366);
  }

  void protection_data() {
    QTest::addColumn<QString>("texte");
    QTest::addColumn<QString>("ecrit");
    QTest::newRow("égal") << "=1+1" << "'=1+1";
    QTest::newRow("plus") << "+33" << "'+33";
    QTest::newRow("arobase") << "@x" << "'@x";
    QTest::newRow("tabulation") << "\tx" << "'\tx";
    QTest::newRow("moins") << "-5" << "-5";
    QTest::newRow("apostrophe seule") << "'Tis" << "'Tis";
    QTest::newRow("apostrophe et égal") << "'=x" << "''=x";
    QTest::newRow("vide") << "" << "";
    QTest::newRow("apostrophes") << "''" << "''";
    QTest::newRow("moins et texte") << "-5 la nuit" << "'-5 la nuit";
    QTest::newRow("moins seul") << "-" << "-";
    QTest::newRow("nombre décimal négatif") << "-0,5" << "-0,5";
    QTest::newRow("moins et lettre") << "-x" << "'-x";
    QTest::newRow("apostrophe et moins") << "'-x" << "''-x";
    QTest::newRow("apostrophe et nombre") << "'-5" << "'-5";
    QTest::newRow("deux moins") << "--" << "'--";
  }
  void protection() {
    QFETCH(QString, texte);
    QFETCH(QString, ecrit);
    QCOMPARE(ProtegeTexte(texte), ecrit);
    QCOMPARE(RetireProtection(ecrit), texte);
  }

  // The same day read from files written in several ways.
  void variantes_data() {
    QTest::addColumn<QByteArray>("contenu");
    const QByteArray ligne = "2026-03-05;Soleil;Pluie;2,5;11;NE;Faible;O;Fort;1020;1018;4;-;Beau";
    QTest::newRow("BOM, CR LF") << kBom + Lignes({kEntete, ligne});
    QTest::newRow("sans BOM, LF") << kEntete + "\n" + ligne + "\n";
    QTest::newRow("CR seuls, sans fin") << kEntete + "\r" + ligne;
    QTest::newRow("lignes vides avant l'en-tête") << "\r\n;;\r\n" + Lignes({kEntete, ligne});
    QTest::newRow("Windows-1252")
        << QString::fromUtf8(kEntete + "\r\n" + ligne + "\r\n").toLatin1();
    QTest::newRow("date française") << Lignes(
        {kEntete, "05/03/2026;Soleil;Pluie;2,5;11;NE;Faible;O;Fort;1020;1018;4;-;Beau"});
    QTest::newRow("ordre des colonnes, noms approchés")
        << Lignes({" COMMENTAIRE ;neige AU sol;Precipitations;pression apres-midi;Pression matin;"
                   "Force vent après-midi;Direction vent après-midi;Force vent matin;"
                   "Direction vent matin;Température maxi;Température mini;Temps après-midi;"
                   "Temps matin;date",
                   "Beau;-;4;1018;1020;Fort;O;Faible;NE;11;2,5;Pluie;Soleil;2026-03-05"});
    QTest::newRow("codes et noms sans accents ni casse")
        << Lignes({kEntete, "2026-3-5;0; pluie ;2,5;11;1;faible;6;3;1020;1018;4;-;Beau"});
    QTest::newRow("guillemets partout")
        << Lignes({kEntete, "\"2026-03-05\";\"Soleil\";\"Pluie\";\"2,5\";\"11\";\"NE\";\"Faible\";"
                            "\"O\";\"Fort\";\"1020\";\"1018\";\"4\";\"-\";\"Beau\""});
  }
  void variantes() {
    QFETCH(QByteArray, contenu);
    TReleve r = ReleveVide();
    const PlanImport plan = PrepareImport(r, contenu);
    QVERIFY2(plan.Lisible(), qPrintable(plan.refusFichier));
    QVERIFY2(plan.refus.empty(), qPrintable(Messages(plan).join('\n')));
    QCOMPARE(plan.aRemplir.size(), size_t(1));
    AppliqueImport(r, plan, ModeImport::RemplirVides);
    TJour attendu;
    attendu.TempsMat = 0;
    attendu.TempsApm = 7;
    attendu.TprMat = QStringLiteral("2,5");
    attendu.TprApm = QStringLiteral("11");
    attendu.DirVentMat = 1;
    attendu.ForceVentMat = 1;
    attendu.DirVentApm = 6;
    attendu.ForceVentApm = 3;
    attendu.PressMat = QStringLiteral("1020");
    attendu.PressApm = QStringLiteral("1018");
    attendu.Precipitations = QStringLiteral("4");
    attendu.Commentaire = QStringLiteral("Beau");
    QVERIFY(r.Jour(3, 5) == attendu);
  }

  // Columns left out, fields left empty: those readings stay as they were.
  void sousEnsemble() {
    TReleve r = ReleveVide();
    r.Jour(6, 1).TprMat = QStringLiteral("12");
    r.Jour(6, 1).Commentaire = QStringLiteral("Orage");
    const PlanImport plan = PrepareImport(
        r, Lignes({"Température maxi;Date;Humidité;Commentaire", "25;2026-06-01;80 %;",
                   "  ;2026-06-02;;Chaud", "", ";;;"}));
    QVERIFY(plan.refus.empty());
    QCOMPARE(plan.colonnesIgnorees, QStringList{"Humidité"});
    QCOMPARE(plan.aChanger.size(), size_t(1));
    QCOMPARE(plan.aRemplir.size(), size_t(1));
    QCOMPARE(ChangementsJour(plan.aChanger[0].ancien, plan.aChanger[0].nouveau),
             QStringList{"Température maxi : - → 25"});
    QCOMPARE(ValeursJour(plan.aRemplir[0].nouveau), QStringList{"Commentaire : « Chaud »"});
    AppliqueImport(r, plan, ModeImport::Remplacer);
    QCOMPARE(r.Jour(6, 1).TprMat.texte(), QStringLiteral("12"));
    QCOMPARE(r.Jour(6, 1).TprApm.texte(), QStringLiteral("25"));
    QCOMPARE(r.Jour(6, 1).Commentaire.texte(), QStringLiteral("Orage"));
    QCOMPARE(r.Jour(6, 2).Commentaire.texte(), QStringLiteral("Chaud"));
  }

  // Remplir touches only the days without any reading; Remplacer the others too.
  void remplirOuRemplacer() {
    TReleve r = ReleveVide();
    r.Jour(1, 1).TprMat = QStringLiteral("3");
    r.Jour(1, 2).TprMat = QStringLiteral("4");
    const QByteArray csv = Lignes({"Date;Température mini;Temps matin", "2026-01-01;5;",
                                   "2026-01-02;4;", "2026-01-03;6;Neige"});
    const PlanImport plan = PrepareImport(r, csv);
    QCOMPARE(plan.aChanger.size(), size_t(1));
    QCOMPARE(plan.aRemplir.size(), size_t(1));
    QCOMPARE(plan.identiques, 1);
    QCOMPARE(ChangementsJour(plan.aChanger[0].ancien, plan.aChanger[0].nouveau),
             QStringList{"Température mini : 3 → 5"});
    QCOMPARE(ValeursJour(plan.aRemplir[0].nouveau),
             (QStringList{"Temps matin : Neige", "Température mini : 6"}));

    TReleve rempli = r;
    QCOMPARE(AppliqueImport(rempli, plan, ModeImport::RemplirVides), 1);
    QCOMPARE(rempli.Jour(1, 1).TprMat.texte(), QStringLiteral("3"));
    QCOMPARE(rempli.Jour(1, 3).TempsMat, 11);
    TReleve remplace = r;
    QCOMPARE(AppliqueImport(remplace, plan, ModeImport::Remplacer), 2);
    QCOMPARE(remplace.Jour(1, 1).TprMat.texte(), QStringLiteral("5"));
  }

  void refus_data() {
    QTest::addColumn<QByteArray>("ligne");
    QTest::addColumn<QString>("message");
    QTest::newRow("date illisible") << QByteArray("2026-13-01;5;;")
                                    << "Ligne 2 : date incorrecte « 2026-13-01 » (AAAA-MM-JJ, JJ/MM/AAAA ou AAAAMMJJ attendu).";
    QTest::newRow("29 février") << QByteArray("29/02/2026;5;;")
                                << "Ligne 2 : date incorrecte « 29/02/2026 » (AAAA-MM-JJ, JJ/MM/AAAA ou AAAAMMJJ attendu).";
    QTest::newRow("date absente") << QByteArray(";5;;") << "Ligne 2 : date absente.";
    QTest::newRow("trop long") << QByteArray("2026-01-05;12,3456;;")
                               << "Ligne 2 : Température mini : « 12,3456 » a plus de 6 caractères.";
    QTest::newRow("point-virgule") << QByteArray("2026-01-05;\"1;2\";;")
                                   << "Ligne 2 : Température mini : « ; » ne peut pas être enregistré dans un relevé.";
    QTest::newRow("saut de ligne") << QByteArray("2026-01-05;;;\"deux\r\nlignes\"")
                                   << "Ligne 2 : Commentaire : un saut de ligne ne peut pas être enregistré dans un relevé.";
    QTest::newRow("hors Windows-1252") << QByteArray("2026-01-05;;;Neige ☃")
                                       << "Ligne 2 : Commentaire : « ☃ » ne peut pas être enregistré dans un relevé.";
    QTest::newRow("commentaire trop long") << QByteArray("2026-01-05;;;") + QByteArray(101, 'a')
                                           << "Ligne 2 : Commentaire : « aaaaaaaaaaaaaaaaaaaaaaaaaaaaaa… » a plus de 100 caractères.";
    QTest::newRow("nom inconnu") << QByteArray("2026-01-05;;Grêle;")
                                 << "Ligne 2 : Temps matin : nom inconnu « Grêle ».";
    QTest::newRow("code qui n'est pas un entier") << QByteArray("2026-01-05;;2,5;")
                                                  << "Ligne 2 : Temps matin : nom inconnu « 2,5 ».";
    QTest::newRow("trop de champs") << QByteArray("2026-01-05;1;Soleil;Beau;temps")
                                    << "Ligne 2 : 5 champs pour 4 colonnes (un « ; » sans guillemets ?).";
    QTest::newRow("guillemet non fermé") << QByteArray("2026-01-05;;;\"Beau")
                                         << "Ligne 2 : guillemet non fermé : le fichier se termine dans ce champ.";
  }
  // Each refused line is named with its number and reason, and nothing else in
  // the file is lost from the plan.
  void refus() {
    QFETCH(QByteArray, ligne);
    QFETCH(QString, message);
    const PlanImport plan = PrepareImport(
        ReleveVide(), "Date;Température mini;Temps matin;Commentaire\r\n" + ligne + "\r\n");
    QVERIFY(plan.Lisible());
    QCOMPARE(Messages(plan), QStringList{message});
    QVERIFY(plan.aRemplir.empty());
  }

  void dateEnDouble() {
    const PlanImport plan = PrepareImport(
        ReleveVide(), Lignes({"Date;Commentaire", "2026-04-01;Un", "\"Deux\nlignes\";x",
                              "01/04/2026;Deux"}));
    QCOMPARE(Messages(plan),
             (QStringList{"Ligne 3 : date incorrecte « Deux\nlignes » (AAAA-MM-JJ, JJ/MM/AAAA ou AAAAMMJJ attendu).",
                          "Ligne 5 : le 01/04/2026 est déjà donné ligne 2."}));
    QCOMPARE(plan.aRemplir.size(), size_t(1));
  }

  void refusDuFichier_data() {
    QTest::addColumn<QByteArray>("contenu");
    QTest::addColumn<QString>("message");
    QTest::newRow("vide") << QByteArray() << "Le fichier est vide (séparateur lu : « ; »).";
    QTest::newRow("BOM seul") << kBom + "\r\n" << "Le fichier est vide (séparateur lu : « ; »).";
    QTest::newRow("sans Date")
        << QByteArray("Quand;Commentaire\r\n1;x\r\n")
        << "La première ligne du fichier doit donner les noms des colonnes, dont « Date » "
           "(séparateur lu : « ; »).";
    QTest::newRow("colonne en double")
        << QByteArray("Date;Commentaire;commentaire\r\n")
        << "La colonne « Commentaire » est nommée deux fois dans la première ligne.";
  }
  void refusDuFichier() {
    QFETCH(QByteArray, contenu);
    QFETCH(QString, message);
    const PlanImport plan = PrepareImport(ReleveVide(), contenu);
    QCOMPARE(plan.refusFichier, message);
    QVERIFY(plan.refus.empty() && plan.aRemplir.empty());
  }

  // 10 000 lines of random bytes, behind a header or not: every line refused,
  // nothing to import. With control characters among them, the file is no
  // text and is refused whole.
  void fatras() {
    QRandomGenerator hasard(21);
    QByteArray fatras, binaire;
    for (int i = 0; i < 10000; ++i) {
      QByteArray ligne(int(hasard.bounded(1, 120)), Qt::Uninitialized);
      for (char& c : ligne) {
        c = char(hasard.bounded(256));
        if (c == '\n' || c == '\r') c = ';';
      }
      binaire += ligne + "\r\n";
      for (char& c : ligne)
        if ((uchar(c) < 0x20 && c != '\t') || c == '\x7F') c = '"';
      fatras += ligne + "\r\n";
    }
    const TReleve vide = ReleveVide();
    QVERIFY(!PrepareImport(vide, fatras).Lisible());
    QVERIFY(PrepareImport(vide, kEntete + "\r\n" + binaire)
                .refusFichier.startsWith(QStringLiteral("Ce fichier n'est pas un fichier texte")));
    const PlanImport plan = PrepareImport(vide, kEntete + "\r\n" + fatras);
    QVERIFY(plan.Lisible());
    QVERIFY(plan.aRemplir.empty() && plan.aChanger.empty());
    QCOMPARE(plan.identiques, 0);
    QVERIFY(!plan.refus.empty());
  }

  // A byte-order mark means UTF-8: bad bytes after it are refused with their
  // line, never read as Windows-1252; a UTF-16 file is named as such.
  void encodage_data() {
    QTest::addColumn<QByteArray>("contenu");
    QTest::addColumn<QString>("refusFichier");
    QTest::addColumn<QStringList>("refus");
    QTest::addColumn<QString>("commentaire");  // of the 5th of March, when imported
    const QByteArray entete = "Date;Température mini;Commentaire\r\n";
    QTest::newRow("marque, octet isolé")
        << kBom + entete + "2026-03-05;2;été\r\n2026-03-06;3;\xE9t\xE9\r\n" << QString()
        << QStringList{"Ligne 3 : octets qui ne sont pas de l'UTF-8, alors que le fichier "
                       "commence par la marque de l'UTF-8."}
        << "été";
    QTest::newRow("marque, en-tête abîmé")
        << kBom + "Date;Temp\xE9rature mini\r\n2026-03-05;2\r\n"
        << "Ligne 1 : octets qui ne sont pas de l'UTF-8, alors que le fichier commence par la "
           "marque de l'UTF-8."
        << QStringList() << QString();
    QTest::newRow("sans marque, Windows-1252")
        << QString::fromUtf8(entete + "2026-03-05;2;été\r\n").toLatin1() << QString()
        << QStringList() << "été";
    QTest::newRow("sans marque, UTF-8") << entete + "2026-03-05;2;été\r\n" << QString()
                                        << QStringList() << "été";
    const QString utf16 = QStringLiteral(
        "Ce fichier est en UTF-16 : enregistrez-le en UTF-8 (ou en Windows-1252) pour l'importer.");
    QString texte = QString::fromUtf8(entete + "2026-03-05;2;été\r\n");
    QByteArray le("\xFF\xFE"), be("\xFE\xFF");
    for (const QChar c : texte) {
      le += char(c.unicode() & 0xFF);
      le += char(c.unicode() >> 8);
      be += char(c.unicode() >> 8);
      be += char(c.unicode() & 0xFF);
    }
    QTest::newRow("UTF-16 petit-boutiste") << le << utf16 << QStringList() << QString();
    QTest::newRow("UTF-16 gros-boutiste") << be << utf16 << QStringList() << QString();
  }
  void encodage() {
    QFETCH(QByteArray, contenu);
    QFETCH(QString, refusFichier);
    QFETCH(QStringList, refus);
    QFETCH(QString, commentaire);
    TReleve r = ReleveVide();
    const PlanImport plan = PrepareImport(r, contenu);
    QCOMPARE(plan.refusFichier, refusFichier);
    QCOMPARE(Messages(plan), refus);
    QVERIFY(plan.colonnesIgnorees.isEmpty());
    if (!plan.Lisible()) return;
    AppliqueImport(r, plan, ModeImport::RemplirVides);
    QCOMPARE(r.Jour(3, 5).Commentaire.texte(), commentaire);
  }

  // Refusals are kept up to a bound and counted beyond; a line too long to be
  // a day is refused and the next one is read.
  void refusBornes() {
    QByteArray contenu = "Date;Commentaire\r\n";
    for (int i = 0; i < kRefusListes + 500; ++i) contenu += "x;\r\n";
    PlanImport plan = PrepareImport(ReleveVide(), contenu);
    QCOMPARE(plan.refus.size(), size_t(kRefusListes));
    QCOMPARE(plan.refusNonListes, 500);
    QCOMPARE(plan.NombreRefus(), kRefusListes + 500);
    QCOMPARE(MessagesRefus(plan).last(), QStringLiteral("… et 500 autres lignes refusées."));

    contenu = "Date;Commentaire\r\n2026-01-01;\"" + QByteArray(kLongueurMaxLigneCsv + 10, 'a') +
              "\r\n2026-01-02;Beau\r\n";
    plan = PrepareImport(ReleveVide(), contenu);
    QCOMPARE(Messages(plan),
             QStringList{"Ligne 2 : ligne de plus de 1 Mo, laissée de côté."});
    QCOMPARE(plan.aRemplir.size(), size_t(1));
    QCOMPARE(plan.aRemplir[0].ligne, 3);
  }

  void nomsDeCodes() {
    // Each code of the tables is written as a name that reads back as that code.
    for (int i = 1; i < kNbColonnesCsv; ++i) {
      const ColonneCsv& c = ColonnesCsv[i];
      if (!c.code) continue;
      for (int code = 0; code <= 24; ++code) {
        TJour j;
        j.*c.code = code;
        const QString texte = TexteColonne(j, c);
        TJour lu;
        lu.*c.code = -1;
        if (texte.isEmpty()) continue;
        if (!LitColonne(lu, c, texte)) QCOMPARE(lu.*c.code, code);
      }
    }
    QCOMPARE(NormaliseNom(QStringLiteral("  Très   NUAGEUX ")), QStringLiteral("tres nuageux"));
    QVERIFY(ColonneDeNom(QStringLiteral(" precipitations")) == std::optional<int>(11));
    QVERIFY(!ColonneDeNom(QStringLiteral("Pluie")));
  }

  void chemins() {
    QCOMPARE(CheminCsv("/a/Rennes 2026.xlsx"), QStringLiteral("/a/Rennes 2026.csv"));
    QCOMPARE(CheminCsv("/a/Rennes.CSV"), QStringLiteral("/a/Rennes.CSV"));
    QCOMPARE(CheminCsv("/a/Rennes.txt"), QStringLiteral("/a/Rennes.txt.csv"));
    QVERIFY(EstCheminCsv("x.Csv") && !EstCheminCsv("x.xlsx") && !EstCheminCsv("csv"));
  }

  void decoupage() {
    const auto e = DecoupeCsv(u"a;\"b;\"\"c\"\"\r\nd\";\r\n\r\n\"\"x;y\n;\n\"ouvert");
    QCOMPARE(e.size(), size_t(5));
    QCOMPARE(e[0].champs, (QStringList{"a", "b;\"c\"\r\nd", ""}));
    QCOMPARE(e[1].ligne, 3);
    QCOMPARE(e[1].champs, QStringList{""});
    QCOMPARE(e[2].champs, (QStringList{"x", "y"}));
    QCOMPARE(e[3].champs, (QStringList{"", ""}));
    QCOMPARE(e[4].ligne, 6);
    QVERIFY(e[4].guillemetOuvert);
  }
};

ESSAI_GUILESS_MAIN(TestCsv)
#include "tst_csv.moc"
