// What the GUI imports is written as the record's own readings are typed, and
// temperatures that look like °F wait for the units to be chosen in the preview.
#include <QAbstractItemModel>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

#include "csv/fenetres/ApercuImportCsv.h"
#include "csv/fenetres/CommandeImportAnnees.h"
#include "csv/fenetres/CommandeImportCsv.h"
#include "records/FichierMet.h"
#include "shell/FenetrePrincipale.h"
#include "tests/BancFenetre.h"
#include "tests/Essais.h"
#include "tests/QuestionsEssai.h"
#include "tests/csv/AttenteApercu.h"
#include "views/fenetres/PageTableau.h"

namespace {

// The monthly table's text for one day and one heading ("Température mini"...).
QString CaseTableau(const QAbstractItemModel* modele, int jour, int ligne) {
  // Row 0 holds the day numbers, so the column is found by its heading and not by counting; the
  // first match wins.
  for (int colonne = 0; colonne < modele->columnCount(); ++colonne)
    if (modele->index(0, colonne).data().toString() == QString::number(jour))
      return modele->index(ligne, colonne).data().toString();
  // No reading has this text, so a missing column fails the comparison and names the day.
  return QStringLiteral("(pas de colonne pour le jour %1)").arg(jour);
}

// Row numbers in the monthly table, counted from the row of days at 0; a row inserted above them
// would shift them.
constexpr int kLigneMini = 2, kLigneMaxi = 4, kLignePluie = 11;

}  // namespace

// Follows numbers from the file's text to the text kept in the record. Three tests go through the
// menu commands with handlers answering for the user; the last builds the preview directly from a
// plan.
class TestImportDecimalesUi : public QObject {
  Q_OBJECT
  BancFenetre m_banc;

  QString EcritFichier(const QString& nom, const QByteArray& contenu) {
    QFile f(m_banc.Dossier.filePath(nom));
    if (!f.open(QIODevice::WriteOnly) || f.write(contenu) != contenu.size()) qFatal("écriture");
    return f.fileName();
  }

  // Brest 2003 in the main window, 1 January typed as the record's readings are.
  std::unique_ptr<FenetrePrincipale> FenetreBrest() {
    TReleve r;
    r.Lieu = QStringLiteral("Brest");
    r.Annee = 2003;
    // Typed with a comma and no trailing zero, so that any rewriting by the import would show.
    r.Jour(1, 1).TprMat = QStringLiteral("-3,5");
    r.Jour(1, 1).TprApm = QStringLiteral("2");
    const QString met = m_banc.Dossier.filePath(QStringLiteral("Brest-decimales.met"));
    if (!EnregistreReleve(met, r, nullptr)) qFatal("écriture");
    return m_banc.Fenetre({met});
  }

 private slots:
  void init() { m_banc.Boites.clear(); }

  // A file with decimal points: the table shows commas beside the record's own
  // readings, and the same numbers keep the record's text.
  void tableauApresImport() {
    auto f = FenetreBrest();
    // On 1 January -3.50 equals -3,5, 2.0 equals 2 and the rain is empty, so the day brings
    // nothing new. On 2 January all three readings are missing from the record.
    const QString csv = EcritFichier(QStringLiteral("points.csv"),
                                     "Date;Température mini;Température maxi;Précipitations\r\n"
                                     "2003-01-01;-3.50;2.0;\r\n"
                                     "2003-01-02;-3.7;10.25;0.4\r\n");
    m_banc.Demandes->Ouvrir = [&](const QuestionsEssai::Demande&) { return csv; };
    int apercus = 0;
    m_banc.Demandes->Dialogue = [&](QDialog& dialogue) {
      auto* apercu = qobject_cast<ApercuImportCsv*>(&dialogue);
      QVERIFY(apercu && ApercuAJour(*apercu));
      ++apercus;
      QCOMPARE(apercu->ListeChanger->count(), 0);  // 1 January: the same numbers
      QCOMPARE(apercu->ListeRemplir->count(), 1);
      // Only the decimal sign changes: 10.25 keeps both its decimals when no unit is converted.
      QCOMPARE(apercu->ListeRemplir->item(0)->text(),
               QStringLiteral("02/01/2003 : Température mini : -3,7 ; Température maxi : 10,25 ; "
                              "Précipitations : 0,4"));
      // The replacing button is the one that could overwrite 1 January, so the unchanged texts
      // checked below mean something.
      QTest::mouseClick(apercu->BoutonRemplacer, Qt::LeftButton);
    };
    f->MenuImporterCsv->trigger();
    QCOMPARE(apercus, 1);
    QVERIFY(m_banc.Boites.isEmpty());
    const QAbstractItemModel* table = f->Tableau()->GrlReleve->model();
    // Still the typed text, not "-3,50"; likewise "2" and not "2,0" for the maximum.
    QCOMPARE(CaseTableau(table, 1, kLigneMini), QStringLiteral("-3,5"));
    QCOMPARE(CaseTableau(table, 1, kLigneMaxi), QStringLiteral("2"));
    QCOMPARE(CaseTableau(table, 2, kLigneMini), QStringLiteral("-3,7"));
    QCOMPARE(CaseTableau(table, 2, kLigneMaxi), QStringLiteral("10,25"));
    QCOMPARE(CaseTableau(table, 2, kLignePluie), QStringLiteral("0,4"));
  }

  // Temperatures in °F without a word: the preview opens on the refusal, speaks
  // of its own list, and the import goes on once the units are chosen there.
  void fahrenheitChoisiDansLApercu() {
    auto f = FenetreBrest();
    // Commas separate the fields and points mark the decimals, and no heading names a unit.
    const QString csv = EcritFichier(QStringLiteral("fahrenheit.csv"),
                                     "Date,Tmin,Tmax\r\n2003-01-02,28,41\r\n2003-01-03,19.5,36\r\n"
                                     "2003-01-04,70,99\r\n");
    m_banc.Demandes->Ouvrir = [&](const QuestionsEssai::Demande&) { return csv; };
    int apercus = 0;
    m_banc.Demandes->Dialogue = [&](QDialog& dialogue) {
      auto* apercu = qobject_cast<ApercuImportCsv*>(&dialogue);
      QVERIFY(apercu && ApercuAJour(*apercu));
      ++apercus;
      apercu->show();
      const QString resume = apercu->LabelResume->text();
      QVERIFY2(resume.contains(QStringLiteral("les températures semblent en °F")), qPrintable(resume));
      QVERIFY2(resume.contains(QStringLiteral("liste « Unités »")), qPrintable(resume));
      // The advice must suit the dialog: "--" would be the start of a command-line option, of no
      // use here.
      QVERIFY2(!resume.contains(QStringLiteral("--")), qPrintable(resume));
      QVERIFY(apercu->ChoixUnites->isVisible());
      QVERIFY(!apercu->BoutonRemplir->isEnabled() && !apercu->BoutonRemplacer->isEnabled());
      // Found by its data, so the order and wording of the list do not matter. The choice changes
      // the plan, hence the second wait before the lists are looked at.
      apercu->ChoixUnites->setCurrentIndex(apercu->ChoixUnites->findData(int(Unites::US)));
      QVERIFY(ApercuAJour(*apercu));
      QCOMPARE(apercu->ListeRemplir->count(), 3);
      // 19.5 °F is (19.5 - 32) / 1.8 = -6.94, written -6,9; 36 °F is 4 / 1.8 = 2.22, written 2,2.
      QCOMPARE(apercu->ListeRemplir->item(1)->text(),
               QStringLiteral("03/01/2003 : Température mini : -6,9 ; Température maxi : 2,2"));
      // 99 °F is 37,2 °C: nothing to check here.
      QVERIFY(!apercu->Onglets->isTabVisible(3));
      QTest::mouseClick(apercu->BoutonRemplir, Qt::LeftButton);
    };
    f->MenuImporterCsv->trigger();
    QCOMPARE(apercus, 1);
    QVERIFY(m_banc.Boites.isEmpty());
    const QAbstractItemModel* table = f->Tableau()->GrlReleve->model();
    // 28 °F gives -4 / 1.8 = -2.22. 41 °F is exactly 5 °C and is written "5,0": converted
    // temperatures keep one decimal.
    QCOMPARE(CaseTableau(table, 2, kLigneMini), QStringLiteral("-2,2"));
    QCOMPARE(CaseTableau(table, 2, kLigneMaxi), QStringLiteral("5,0"));
  }

  // "Importer plusieurs années..." reads as the preview does: the units chosen
  // there, every record written with the record's decimal comma.
  void plusieursAnneesEnFahrenheit() {
    // No record is loaded: this command writes records of its own into the chosen folder.
    auto f = m_banc.Fenetre({});
    const QString dossier = m_banc.Dossier.filePath(QStringLiteral("annees-f"));
    QVERIFY(QDir().mkpath(dossier));
    // One day in each of two years, so two records are expected.
    const QString csv = EcritFichier(QStringLiteral("annees-f.csv"),
                                     "Date,Tmin,Tmax,Pluie\r\n2010-07-01,61,86.5,0.25\r\n"
                                     "2011-07-01,64.4,91,0.04\r\n");
    m_banc.Demandes->Ouvrir = [&](const QuestionsEssai::Demande&) { return csv; };
    m_banc.Demandes->Dossier = [&](const QuestionsEssai::Demande&) { return dossier; };
    // The answer becomes the place, and so the start of the file names: Boston-2010.met and
    // Boston-2011.met.
    m_banc.Demandes->Texte = [](const QuestionsEssai::Demande&) {
      return std::optional(QStringLiteral("Boston"));
    };
    int apercus = 0;
    m_banc.Demandes->Dialogue = [&](QDialog& dialogue) {
      auto* apercu = qobject_cast<ApercuImportCsv*>(&dialogue);
      QVERIFY(apercu && ApercuAJour(*apercu));
      ++apercus;
      apercu->show();
      QVERIFY2(apercu->LabelResume->text().contains(QStringLiteral("les températures semblent en °F")),
               qPrintable(apercu->LabelResume->text()));
      QVERIFY(!apercu->BoutonRemplir->isEnabled());
      apercu->ChoixUnites->setCurrentIndex(apercu->ChoixUnites->findData(int(Unites::US)));
      QVERIFY(ApercuAJour(*apercu));
      QVERIFY(apercu->BoutonRemplir->isEnabled());
      QTest::mouseClick(apercu->BoutonRemplir, Qt::LeftButton);
    };
    f->MenuImporterAnnees->trigger();
    QCOMPARE(apercus, 1);
    QCOMPARE(m_banc.Boites.size(), 1);  // the summary of the records written
    TReleve lu;
    QVERIFY(ChargeReleve(QDir(dossier).filePath(QStringLiteral("Boston-2010.met")), lu, nullptr));
    // 61 °F is 29 / 1.8 = 16.11 and 86.5 °F is 54.5 / 1.8 = 30.28. The US units apply to the rain
    // too: 0.25 inch is 6.35 mm, written 6,4.
    QCOMPARE(lu.Jour(7, 1).TprMat.texte(), QStringLiteral("16,1"));
    QCOMPARE(lu.Jour(7, 1).TprApm.texte(), QStringLiteral("30,3"));
    QCOMPARE(lu.Jour(7, 1).Precipitations.texte(), QStringLiteral("6,4"));
    QVERIFY(ChargeReleve(QDir(dossier).filePath(QStringLiteral("Boston-2011.met")), lu, nullptr));
    // 64.4 °F is exactly 18 °C, and 0.04 inch is 1.016 mm, written 1,0.
    QCOMPARE(lu.Jour(7, 1).TprMat.texte(), QStringLiteral("18,0"));
    QCOMPARE(lu.Jour(7, 1).Precipitations.texte(), QStringLiteral("1,0"));
  }

  // A few impossible readings are imported as the file gives them, and listed.
  void valeursAVerifierListees() {
    TReleve r;
    r.Annee = 2003;
    QByteArray contenu = "Date;Précipitations\n";
    for (int jour = 1; jour <= 25; ++jour)
      contenu += "2003-03-" + QByteArray::number(jour).rightJustified(2, '0') + (jour == 7 ? ";650\n" : ";1.5\n");
    const PlanImport plan = PrepareImport(r, contenu);
    ApercuImportCsv apercu(plan, 2003, QStringLiteral("pluie.csv"));
    apercu.show();
    // Tab 3 is shown only when there is something to check; the °F test above expects it hidden.
    QVERIFY(apercu.Onglets->isTabVisible(3));
    QCOMPARE(apercu.Onglets->tabText(3), QStringLiteral("Valeurs à vérifier (1)"));
    QCOMPARE(apercu.ListeVerifier->item(0)->text(),
             QStringLiteral("Ligne 8 : Précipitations du 07/03/2003, 650 mm est hors des limites "
                            "plausibles (de 0 à 500 mm)."));
    QVERIFY(apercu.LabelResume->text().contains(QStringLiteral("« Valeurs à vérifier »")));
    // A doubtful value is not a refused one: the import stays possible without ticking anything.
    QVERIFY(apercu.BoutonRemplir->isEnabled());
  }
};

ESSAI_MAIN(TestImportDecimalesUi)
#include "tst_importdecimales_ui.moc"
