// Files of other programs and of national weather services: separators, column
// names, missing values, units, several stations.
#include <QBuffer>
#include <QTemporaryDir>
#include <QTest>

#include "csv/ImportAnnees.h"
#include "csv/ImportCsv.h"
#include "csv/LectureCsv.h"
#include "tests/Essais.h"

namespace {

TReleve ReleveEssai(int annee) {
  TReleve r;
  r.Lieu = QStringLiteral("Essai");
  r.Annee = annee;
  return r;
}

QStringList MessagesPlan(const PlanImport& plan) { return MessagesRefus(plan); }

const QByteArray kNational =
    "NUM_POSTE;NOM_USUEL;LAT;LON;ALTI;AAAAMMJJ;RR;QRR;TN;QTN;HTN;QHTN;TX;QTX\n"
    "35281001;RENNES-ST JACQUES;48.068833;-1.734000;36;20260101;2.4;1;3.1;1;;;9.8;1\n"
    "35281001;RENNES-ST JACQUES;48.068833;-1.734000;36;20260102;;;-0.5;1;0712;9;7.2;1\n"
    "29075001;BREST-GUIPAVAS;48.444167;-4.412000;94;20260101;5.0;1;6.2;1;;;11.0;1\n";

const QByteArray kUs =
    "\"STATION\",\"NAME\",\"DATE\",\"PRCP\",\"SNWD\",\"TMAX\",\"TMIN\"\r\n"
    "\"USW00094728\",\"NY CITY CENTRAL PARK, NY US\",\"2026-01-01\",\"0.25\",\"1.2\",\"41\",\"32\"\r\n"
    "\"USW00094728\",\"NY CITY CENTRAL PARK, NY US\",\"2026-01-02\",\"M\",\"0\",\"33\",\"-4\"\r\n"
    "\"USW00094728\",\"NY CITY CENTRAL PARK, NY US\",\"2026-01-03\",\"0.05\",\"\",\"32.1\",\"31.9\"\r\n";

const QByteArray kAnglais =
    "date,precipitation,temp_max,temp_min,wind,weather\n"
    "2012-01-01,0.0,12.8,5.0,4.7,drizzle\n"
    "2012-01-02,10.9,10.6,2.8,4.5,rain\n"
    "2012-01-03,NA,,mq,2.3,rain\n"
    "2013-01-01,0.0,5.0,-2.8,2.7,sun\n";

const QByteArray kAMapper = "jour\tmini\tmaxi\teau tombée\n05/03/2026\t2,5\t11\t0\n";

}  // namespace

class TestDialectesCsv : public QObject {
  Q_OBJECT

 private slots:
  void separateurs_data() {
    QTest::addColumn<QByteArray>("contenu");
    QTest::addColumn<char>("separateur");
    QTest::newRow("point-virgule") << QByteArray("Date;Commentaire\n2026-03-05;a,b\n") << ';';
    QTest::newRow("virgule") << QByteArray("Date,Commentaire\n2026-03-05,\"a, b\"\n") << ',';
    QTest::newRow("tabulation") << QByteArray("Date\tCommentaire\n2026-03-05\ta,b,c\n") << '\t';
  }
  void separateurs() {
    QFETCH(QByteArray, contenu);
    QFETCH(char, separateur);
    const PlanImport plan = PrepareImport(ReleveEssai(2026), contenu);
    QVERIFY2(plan.Lisible(), qPrintable(plan.refusFichier));
    QCOMPARE(plan.separateur, separateur);
    QCOMPARE(plan.aRemplir.size(), size_t(1));
    QVERIFY(MessagesPlan(plan).isEmpty());
  }

  // The separator is named when the header cannot be read.
  void separateurNomme() {
    const PlanImport plan = PrepareImport(ReleveEssai(2026), "Quand,Commentaire\n1,x\n");
    QCOMPARE(plan.refusFichier,
             QStringLiteral("La première ligne du fichier doit donner les noms des colonnes, dont "
                            "« Date » (séparateur lu : « , »)."));
  }

  // The daily file of the French national service: one station chosen among
  // two, quality columns left out silently, readings written with a decimal comma.
  void fichierNational() {
    TReleve r = ReleveEssai(2026);
    PlanImport plan = PrepareImport(r, kNational);
    QCOMPARE(plan.refusFichier,
             QStringLiteral("Ce fichier donne les relevés de plusieurs stations : RENNES-ST JACQUES "
                            "(35281001), BREST-GUIPAVAS (29075001) (séparateur lu : « ; »)."));
    QCOMPARE(plan.conseil, ConseilImport::Station);
    for (const QString& station : {QStringLiteral("Rennes-St Jacques"), QStringLiteral("35281001")}) {
      OptionsImport options;
      options.station = station;
      plan = PrepareImport(r, kNational, options);
      QVERIFY2(plan.Lisible(), qPrintable(plan.refusFichier));
      QVERIFY2(plan.refus.empty(), qPrintable(MessagesPlan(plan).join('\n')));
      QCOMPARE(plan.colonnesIgnorees, (QStringList{"ALTI", "HTN"}));
      QCOMPARE(plan.aRemplir.size(), size_t(2));
      QCOMPARE(plan.valeursManquantes, 1);
    }
    AppliqueImport(r, plan, ModeImport::RemplirVides);
    QCOMPARE(r.Jour(1, 1).TprMat.texte(), QStringLiteral("3,1"));
    QCOMPARE(r.Jour(1, 1).TprApm.texte(), QStringLiteral("9,8"));
    QCOMPARE(r.Jour(1, 1).Precipitations.texte(), QStringLiteral("2,4"));
    QCOMPARE(r.Jour(1, 2).Precipitations.texte(), QStringLiteral("-"));
    QCOMPARE(r.Jour(1, 2).TprMat.texte(), QStringLiteral("-0,5"));

    OptionsImport autre;
    autre.station = QStringLiteral("Lyon");
    QCOMPARE(PrepareImport(r, kNational, autre).refusFichier,
             QStringLiteral("Aucune ligne de ce fichier n'est de la station « Lyon » (séparateur lu : « ; »)."));
  }

  // The US archive, in °F and inches: °C, mm and cm to one decimal.
  void fichierAmericain() {
    TReleve r = ReleveEssai(2026);
    OptionsImport options;
    options.unites = Unites::US;
    const PlanImport plan = PrepareImport(r, kUs, options);
    QVERIFY2(plan.Lisible(), qPrintable(plan.refusFichier));
    QVERIFY2(plan.refus.empty(), qPrintable(MessagesPlan(plan).join('\n')));
    QCOMPARE(plan.separateur, ',');
    QVERIFY(plan.colonnesIgnorees.isEmpty());
    QCOMPARE(plan.valeursManquantes, 2);  // "M" and an empty snow depth
    AppliqueImport(r, plan, ModeImport::RemplirVides);
    const auto jour = [&](int j) {
      const TJour& d = r.Jour(1, j);
      return QStringList{d.TprMat, d.TprApm, d.Precipitations, d.HautNeige};
    };
    QCOMPARE(jour(1), (QStringList{"0,0", "5,0", "6,4", "3,0"}));
    QCOMPARE(jour(2), (QStringList{"-20,0", "0,6", "-", "0,0"}));
    QCOMPARE(jour(3), (QStringList{"-0,1", "0,1", "1,3", "-"}));
    // Without the units, the figures are stored as read.
    const PlanImport brut = PrepareImport(ReleveEssai(2026), kUs);
    QCOMPARE(brut.aRemplir[0].nouveau.TprApm.texte(), QStringLiteral("41"));
  }

  // English names, commas, two years in one file: the lines of other years
  // are counted and left aside, missing values counted, unknown columns listed.
  void nomsAnglais() {
    const PlanImport plan = PrepareImport(ReleveEssai(2012), kAnglais);
    QVERIFY2(plan.Lisible(), qPrintable(plan.refusFichier));
    QCOMPARE(plan.colonnesIgnorees, (QStringList{"wind", "weather"}));
    QCOMPARE(MessagesPlan(plan), QStringList());
    QCOMPARE(MessageAutresAnnees(plan), QStringLiteral("1 ligne d'une autre année (2013) laissée de côté."));
    QCOMPARE(plan.aRemplir.size(), size_t(2));
    QCOMPARE(plan.vides, 1);  // 3 January: nothing but missing values
    QCOMPARE(plan.identiques, 0);
    QCOMPARE(plan.valeursManquantes, 3);
    QCOMPARE(plan.aRemplir[1].nouveau.Precipitations.texte(), QStringLiteral("10,9"));
  }

  void colonnesChoisies() {
    const TReleve r = ReleveEssai(2026);
    const PlanImport refuse = PrepareImport(r, kAMapper);
    QVERIFY(refuse.refusFichier.startsWith(QStringLiteral(
        "Aucune colonne de relevés n'est reconnue parmi : jour, mini, maxi, eau tombée "
        "(séparateur lu : la tabulation).")));
    // What to do is said by each program in its own words, not here.
    QVERIFY(!refuse.refusFichier.contains(QStringLiteral("--colonne")));
    QCOMPARE(refuse.conseil, ConseilImport::Colonnes);
    OptionsImport options;
    options.colonnes = {{"MINI", "temperature mini"}, {"maxi", "Température maxi"},
                        {"eau_tombee", "Précipitations"}};
    const PlanImport plan = PrepareImport(r, kAMapper, options);
    QVERIFY2(plan.Lisible(), qPrintable(plan.refusFichier));
    QVERIFY(plan.colonnesIgnorees.isEmpty());
    QCOMPARE(plan.aRemplir.size(), size_t(1));
    QCOMPARE(plan.aRemplir[0].nouveau.TprMat.texte(), QStringLiteral("2,5"));
    QCOMPARE(plan.aRemplir[0].nouveau.Precipitations.texte(), QStringLiteral("0"));
    // A column left out on purpose is not listed.
    options.colonnes.emplace_back("jour", "Date");
    options.colonnes[2].second = QStringLiteral("-");
    const PlanImport sansPluie = PrepareImport(r, kAMapper, options);
    QVERIFY(sansPluie.colonnesIgnorees.isEmpty());
    QCOMPARE(sansPluie.aRemplir[0].nouveau.Precipitations.texte(), QStringLiteral("-"));
  }

  // A column mapped to a field the file already names: the mapping wins, the
  // column recognised by its name is ignored.
  void colonneChoisieSurUnChampReconnu() {
    OptionsImport options;
    options.colonnes = {{"LOW", "Température mini"}};
    const PlanImport plan =
        PrepareImport(ReleveEssai(2026), "date,temp_min,LOW\n2026-07-01,5,7\n", options);
    QVERIFY2(plan.Lisible(), qPrintable(plan.refusFichier));
    QCOMPARE(plan.colonnesIgnorees, QStringList{"temp_min"});
    QCOMPARE(plan.aRemplir.size(), size_t(1));
    QCOMPARE(plan.aRemplir[0].nouveau.TprMat.texte(), QStringLiteral("7"));
  }

  // Several years at once, each for its own record.
  void plusieursAnnees() {
    const QByteArray contenu = kAnglais;
    QBuffer tampon;
    tampon.setData(contenu);
    tampon.open(QIODevice::ReadOnly);
    LecteurCsv lecteur(tampon);
    const LectureJours lecture = LitJoursCsv(lecteur, {});
    QVERIFY(lecture.refus.empty());
    QCOMPARE(lecture.parAnnee.size(), size_t(2));
    QCOMPARE(PlanPourReleve(ReleveEssai(2012), lecture).aRemplir.size(), size_t(2));
    QCOMPARE(PlanPourReleve(ReleveEssai(2013), lecture).aRemplir.size(), size_t(1));
  }

  // A line refused in a year that has no valid line is still counted, with the
  // first year's record, and the import is then refused unless the valid lines go alone.
  void refusDUneAnneeSansLigneValide() {
    QBuffer tampon;
    tampon.setData("date,temp_min\n2012-01-01,5.0\n2012-01-02,2.8\n2014-03-01,bien trop froid\n");
    tampon.open(QIODevice::ReadOnly);
    LecteurCsv lecteur(tampon);
    const LectureJours lecture = LitJoursCsv(lecteur, {});
    QCOMPARE(lecture.parAnnee.size(), size_t(1));
    QTemporaryDir dossier;
    QString erreur;
    const std::vector<AnneeImportee> annees = PrepareAnnees(
        lecture, dossier.path(), {QStringLiteral("Essai"), std::nullopt, std::nullopt},
        ModeImport::RemplirVides, &erreur);
    QVERIFY2(erreur.isEmpty(), qPrintable(erreur));
    QCOMPARE(annees.size(), size_t(1));
    QCOMPARE(annees[0].plan.NombreRefus(), 1);
    QCOMPARE(annees[0].plan.refus[0].ligne, 4);
    QCOMPARE(annees[0].plan.aRemplir.size(), size_t(2));
  }

  void valeurTropLongue() {
    OptionsImport options;
    options.unites = Unites::US;
    const PlanImport plan = PrepareImport(ReleveEssai(2026), "DATE,PRCP\n2026-01-01,99999\n", options);
    QCOMPARE(MessagesPlan(plan), QStringList{"Ligne 2 : Précipitations : « 2539974,6 » a plus de 6 caractères."});
  }
};

ESSAI_GUILESS_MAIN(TestDialectesCsv)
#include "tst_dialectescsv.moc"
