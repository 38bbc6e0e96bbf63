// The reading choices of the CSV preview (columns, units, station) and
// "Importer plusieurs années...", through the real windows.
#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include "bilan/fenetres/FenetreComparaison.h"
#include "csv/CorrespondanceCsv.h"
#include "csv/fenetres/ApercuImportCsv.h"
#include "csv/fenetres/CommandeImportAnnees.h"
#include "csv/fenetres/CommandeImportCsv.h"
#include "records/FichierMet.h"
#include "shell/FenetrePrincipale.h"
#include "tests/BancFenetre.h"
#include "tests/Essais.h"
#include "tests/QuestionsEssai.h"
#include "tests/csv/AttenteApercu.h"

namespace {

// Picks an entry by its exact text, as a person would in the list, and returns only once
// ApercuAJour holds, so the caller can read the preview's lists and labels straight away. A
// QVERIFY that fails here by default leaves this helper only: the test is marked as failed, but
// the caller goes on to its next line.
void Choisit(QComboBox* choix, const QString& texte) {
  QVERIFY2(choix, qPrintable(texte));
  const int i = choix->findText(texte);
  // findText gives -1 for a text that is not in the list, and setCurrentIndex(-1) would clear the
  // choice instead of failing.
  QVERIFY2(i >= 0, qPrintable(texte));
  choix->setCurrentIndex(i);
  QVERIFY(ApercuAJour(choix));
}

// A file of another program: nothing but the date is recognised.
const QByteArray kAutreProgramme =
    "Jour,Mini du matin,Maxi,Notes\r\n"
    "2003-01-02,41,50,rien\r\n"
    "2003-01-03,32,,\r\n";

// A daily file of the national service, two stations, two years, quality columns.
const QByteArray kNational =
    "NUM_POSTE;NOM_USUEL;LAT;LON;ALTI;AAAAMMJJ;RR;QRR;TN;QTN;TX;QTX\r\n"
    "29075001;BREST;48.44;-4.41;94;20100101;1.2;1;3.4;1;8.0;1\r\n"
    "29075001;BREST;48.44;-4.41;94;20110102;0;1;-1.5;1;5.5;1\r\n"
    "35281001;RENNES;48.07;-1.73;36;20100101;2.0;1;1.0;1;6.0;1\r\n";

}  // namespace

// Each test first sets the answers in m_banc.Demandes (file to open, folder, text, what to do in
// the dialogue), then triggers a menu action, which calls them before it returns. The lambdas
// capture the test's locals by reference, so those must still exist when the action is triggered.
class TestImportAnneesUi : public QObject {
  Q_OBJECT
  BancFenetre m_banc;

  // Writes the bytes as they are, with no text mode, so the \r\n of the samples stay. QVERIFY
  // cannot be used in a function that returns a value, hence qFatal. The file is closed when f
  // goes out of scope, so the content is complete before the caller uses the path.
  QString Ecrit(const QString& nom, const QByteArray& contenu) {
    QFile f(m_banc.Dossier.filePath(nom));
    if (!f.open(QIODevice::WriteOnly) || f.write(contenu) != contenu.size()) qFatal("écriture");
    return f.fileName();
  }

  // With an empty path no argument is passed at all, rather than an empty one.
  std::unique_ptr<FenetrePrincipale> Fenetre(const QString& releve = QString()) {
    QStringList arguments;
    if (!releve.isEmpty()) arguments << releve;
    return m_banc.Fenetre(arguments);
  }

 private slots:
  // QTest calls this before each test, so the checks on the number of message boxes count only
  // those of the test under way.
  void init() { m_banc.Boites.clear(); }

  // A file whose columns the program does not know: the person says what each
  // holds and in which units, the preview follows, and the next file with the
  // same header comes with the same choices.
  void correspondanceDesColonnes() {
    const QString met = m_banc.Dossier.filePath(QStringLiteral("Brest-2003.met"));
    TReleve r;
    r.Lieu = QStringLiteral("Brest");
    r.Annee = 2003;
    // The window is given this record by its path, so it must be on disk first. Its year is that
    // of the dates in kAutreProgramme.
    QVERIFY(EnregistreReleve(met, r, nullptr));
    auto f = Fenetre(met);
    const QString csv = Ecrit(QStringLiteral("autre.csv"), kAutreProgramme);
    m_banc.Demandes->Ouvrir = [&](const QuestionsEssai::Demande&) { return csv; };
    // Checks that fail inside the lambda leave only the lambda, and a dialogue that never opens
    // runs none of them. This count, compared after the trigger, proves that the preview was
    // reached.
    int apercus = 0;
    m_banc.Demandes->Dialogue = [&](QDialog& dialogue) {
      auto& apercu = static_cast<ApercuImportCsv&>(dialogue);
      QVERIFY(ApercuAJour(apercu));
      ++apercus;
      // isVisible() is false for a child whose window is not shown, so this comes before the
      // visibility checks.
      apercu.show();
      QVERIFY(apercu.CadreLecture->isVisible());
      QVERIFY(apercu.TableColonnes->isVisible());
      QVERIFY(!apercu.ChoixStation->isVisible());
      // Three rows for four columns: "Jour", recognised as the date, is not offered as a choice.
      QCOMPARE(apercu.TableColonnes->rowCount(), 3);
      QCOMPARE(apercu.TableColonnes->item(0, 0)->text(), QStringLiteral("Mini du matin"));
      // Nothing but the date is known: refused, with the way out.
      QVERIFY2(apercu.LabelResume->text().contains(QStringLiteral("Aucune colonne de relevés")),
               qPrintable(apercu.LabelResume->text()));
      QVERIFY(!apercu.BoutonRemplir->isEnabled() && !apercu.BoutonRemplacer->isEnabled());

      Choisit(apercu.ChoixColonne(QStringLiteral("Mini du matin")), QStringLiteral("Température mini"));
      // Both lines have a minimum, so there are two days; no unit is chosen yet and 41 is shown as
      // it stands.
      QCOMPARE(apercu.ListeRemplir->count(), 2);
      QCOMPARE(apercu.ListeRemplir->item(0)->text(),
               QStringLiteral("02/01/2003 : Température mini : 41"));
      QVERIFY(apercu.LabelResume->text().contains(QStringLiteral("Colonnes ignorées : Maxi, Notes.")));
      // One field, one column: the column that had it lets it go.
      Choisit(apercu.ChoixColonne(QStringLiteral("Maxi")), QStringLiteral("Température mini"));
      QCOMPARE(apercu.ChoixColonne(QStringLiteral("Mini du matin"))->currentText(), QStringLiteral("Ignorer"));
      // Taking the field back frees "Maxi", which can then be given its own field below.
      Choisit(apercu.ChoixColonne(QStringLiteral("Mini du matin")), QStringLiteral("Température mini"));
      QCOMPARE(apercu.ChoixColonne(QStringLiteral("Maxi"))->currentText(), QStringLiteral("Ignorer"));
      Choisit(apercu.ChoixColonne(QStringLiteral("Maxi")), QStringLiteral("Température maxi"));
      Choisit(apercu.ChoixColonne(QStringLiteral("Notes")), QStringLiteral("Commentaire"));
      Choisit(apercu.ChoixUnites, QStringLiteral("Américaines : °F, pouces et mph, convertis en °C, mm et cm"));
      // 41 °F is (41 - 32) × 5/9 = 5,0 °C and 50 °F is 10,0 °C: the days already listed are worked
      // out again when the units change.
      QCOMPARE(apercu.ListeRemplir->item(0)->text(),
               QStringLiteral("02/01/2003 : Température mini : 5,0 ; Température maxi : 10,0 ; "
                              "Commentaire : « rien »"));
      QVERIFY(!apercu.LabelResume->text().contains(QStringLiteral("Colonnes ignorées")));
      if (qEnvironmentVariableIsSet("METEO_CAPTURE"))
        apercu.grab().save(qEnvironmentVariable("METEO_CAPTURE") + "/import-colonnes.png");
      QTest::mouseClick(apercu.BoutonRemplir, Qt::LeftButton);
    };
    f->MenuImporterCsv->trigger();
    QCOMPARE(apercus, 1);
    QVERIFY(m_banc.Boites.isEmpty());
    QCOMPARE(f->Etat().Releve().Jour(1, 2).TprMat.texte(), QStringLiteral("5,0"));
    // 32 °F gives 0,0: a zero that was read is a value, not an empty field.
    QCOMPARE(f->Etat().Releve().Jour(1, 3).TprMat.texte(), QStringLiteral("0,0"));
    // The import changes the open record in memory and leaves it marked as modified.
    QVERIFY(f->Etat().Modifie());

    // The same header, written otherwise: the columns are already given.
    const QString suivant = Ecrit(QStringLiteral("suivant.csv"),
                                  "JOUR,mini du matin,MAXI,notes\r\n2003-01-04,50,59,\r\n");
    m_banc.Demandes->Ouvrir = [&](const QuestionsEssai::Demande&) { return suivant; };
    m_banc.Demandes->Dialogue = [&](QDialog& dialogue) {
      auto& apercu = static_cast<ApercuImportCsv&>(dialogue);
      QVERIFY(ApercuAJour(apercu));
      ++apercus;
      QCOMPARE(apercu.ChoixColonne(QStringLiteral("mini du matin"))->currentText(), QStringLiteral("Température mini"));
      QCOMPARE(apercu.ChoixColonne(QStringLiteral("MAXI"))->currentText(), QStringLiteral("Température maxi"));
      QCOMPARE(apercu.ChoixColonne(QStringLiteral("notes"))->currentText(), QStringLiteral("Commentaire"));
      QCOMPARE(apercu.ChoixUnites->currentIndex(), 0);  // units are chosen per file
      QVERIFY(apercu.BoutonRemplir->isEnabled());
      QTest::keyClick(&apercu, Qt::Key_Escape);
    };
    f->MenuImporterCsv->trigger();
    QCOMPARE(apercus, 2);
    // The key is the header in lower case without its spaces, which is why both spellings find the
    // same choices. The numbers are column positions from 0; column 0, the date, is not stored.
    QCOMPARE(f->Etat().Settings().Lit(kSectionColonnesCsv, QStringLiteral("jour;minidumatin;maxi;notes"), {}),
             QStringLiteral("1=Température mini;2=Température maxi;3=Commentaire"));
  }

  // One file of two stations and two years: the station chosen in the preview,
  // every year written in the folder (created or filled), then compared.
  void plusieursAnnees() {
    auto f = Fenetre();
    const QAction* fichier = f->menuBar()->actions().value(0);
    QCOMPARE(fichier->text(), QStringLiteral("&Fichier"));
    QVERIFY(fichier->menu()->actions().contains(f->MenuImporterAnnees));
    QCOMPARE(f->MenuImporterAnnees->text().remove(QLatin1Char('&')),
             QStringLiteral("Importer plusieurs années..."));
    // Its mnemonic is its own in the menu.
    const auto mnemonique = [](const QAction* a) {
      // Gives the letter after the "&" in lower case, so "&Fichier" gives "f", or a null QChar
      // when there is none, as for separators.
      const qsizetype i = a->text().indexOf(QLatin1Char('&'));
      return i < 0 ? QChar() : a->text().at(i + 1).toLower();
    };
    for (const QAction* a : fichier->menu()->actions())
      if (a != f->MenuImporterAnnees) QVERIFY2(mnemonique(a) != mnemonique(f->MenuImporterAnnees), qPrintable(a->text()));

    // A folder apart from the one Ecrit uses: the CSV file would otherwise appear in the list of
    // files checked after the cancelled import.
    QDir(m_banc.Dossier.path()).mkdir(QStringLiteral("annees"));
    const QString dossier = m_banc.Dossier.filePath(QStringLiteral("annees"));
    TReleve existant;
    existant.Lieu = QStringLiteral("BREST");
    existant.Annee = 2011;
    // The file gives -1.5 for this same day, so 2 January 2011 is a conflict and not a day to
    // fill.
    existant.Jour(1, 2).TprMat = QStringLiteral("9");
    const QString met2011 = QDir(dossier).filePath(QStringLiteral("BREST-2011.met"));
    QVERIFY(EnregistreReleve(met2011, existant, nullptr));
    const QString csv = Ecrit(QStringLiteral("national.csv"), kNational);
    m_banc.Demandes->Ouvrir = [&](const QuestionsEssai::Demande&) { return csv; };
    m_banc.Demandes->Dossier = [&](const QuestionsEssai::Demande&) { return dossier; };
    m_banc.Demandes->Texte = [](const QuestionsEssai::Demande&) { return std::optional(QString()); };  // the file's station

    // Cancelled: nothing written.
    m_banc.Demandes->Dialogue = [&](QDialog& dialogue) {
      auto& apercu = static_cast<ApercuImportCsv&>(dialogue);
      QVERIFY(ApercuAJour(apercu));
      apercu.show();
      QVERIFY(apercu.ChoixStation->isVisible());
      QVERIFY(apercu.LabelResume->text().contains(QStringLiteral("plusieurs stations : BREST (29075001), RENNES (35281001)")));
      // With two stations in the file, nothing can be filled until one is chosen.
      QVERIFY(!apercu.BoutonRemplir->isEnabled());
      QTest::mouseClick(apercu.BoutonAnnuler, Qt::LeftButton);
    };
    f->MenuImporterAnnees->trigger();
    QVERIFY(m_banc.Boites.isEmpty());
    QCOMPARE(QDir(dossier).entryList(QDir::Files), QStringList{"BREST-2011.met"});

    m_banc.Demandes->Dialogue = [&](QDialog& dialogue) {
      auto& apercu = static_cast<ApercuImportCsv&>(dialogue);
      QVERIFY(ApercuAJour(apercu));
      apercu.show();
      QCOMPARE(apercu.windowTitle(), QStringLiteral("Importer plusieurs années"));
      Choisit(apercu.ChoixStation, QStringLiteral("BREST (29075001)"));
      QVERIFY2(apercu.LabelResume->text().contains(QStringLiteral("2 années, de 2010 à 2011")),
               qPrintable(apercu.LabelResume->text()));
      // The summary names the separator read.
      QVERIFY(apercu.LabelResume->text().startsWith(
          QStringLiteral("Fichier : national.csv (séparateur lu : « ; »)\n")));
      // BREST has one line a year: 1 January 2010 is new and goes to the days to fill, 2 January
      // 2011 differs from the existing 9 and goes to the days to change.
      QCOMPARE(apercu.ListeRemplir->count(), 1);
      QCOMPARE(apercu.ListeChanger->count(), 1);
      QVERIFY(apercu.ListeChanger->item(0)->text().startsWith(QStringLiteral("02/01/2011 : ")));
      if (qEnvironmentVariableIsSet("METEO_CAPTURE"))
        apercu.grab().save(qEnvironmentVariable("METEO_CAPTURE") + "/import-annees.png");
      // Filling, unlike replacing, leaves days that already hold something else, hence "inchangé"
      // for 2011 below, even though the file also has rain and a maximum for that day.
      QTest::mouseClick(apercu.BoutonRemplir, Qt::LeftButton);
    };
    f->MenuImporterAnnees->trigger();
    // A single box reports on both years.
    QCOMPARE(m_banc.Boites.size(), 1);
    QCOMPARE(m_banc.Boites[0].titre, QStringLiteral("Importer plusieurs années"));
    QVERIFY2(m_banc.Boites[0].texte.contains(QStringLiteral("BREST-2010.met : créé")), qPrintable(m_banc.Boites[0].texte));
    QVERIFY2(m_banc.Boites[0].texte.contains(QStringLiteral("BREST-2011.met : inchangé")), qPrintable(m_banc.Boites[0].texte));

    TReleve lu;
    QVERIFY(ChargeReleve(QDir(dossier).filePath(QStringLiteral("BREST-2010.met")), lu, nullptr));
    QCOMPARE(lu.Jour(1, 1).TprMat.texte(), QStringLiteral("3,4"));  // written as typed in the record
    // Whole degrees without the sign: 48.44 gives 48 and -4.41 gives 4.
    QCOMPARE(lu.Latitude, 48);
    QCOMPARE(lu.Longitude, 4);
    QVERIFY(ChargeReleve(met2011, lu, nullptr));
    QCOMPARE(lu.Jour(1, 2).TprMat.texte(), QStringLiteral("9"));  // filled only: kept
    // The years are compared at once.
    QVERIFY(f->Comparaison && f->Comparaison->isVisible());
    QCOMPARE(f->Comparaison->TableauAnnees->model()->rowCount() > 0, true);
  }
};

// The class has Q_OBJECT and is defined in this .cpp, so its moc output must be included after it,
// on the next line.
ESSAI_MAIN(TestImportAnneesUi)
#include "tst_importannees_ui.moc"
