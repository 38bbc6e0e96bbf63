// The group "Exportation": Save dialog, month and year exports, errors, opening.
#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFile>
#include <QJsonArray>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include "csv/EcritureCsv.h"
#include "document/EtatApplication.h"
#include "export/fenetres/GroupeExportation.h"
#include "fenetres/Boites.h"
#include "tests/Essais.h"
#include "tests/QuestionsEssai.h"
#include "tests/export/LectureClasseur.h"

using namespace LectureClasseur;

// Drives the export group through its real button, with the dialogs answered by the test. init
// builds a new state and a new group before each test or row; Clique then scripts the Save dialog
// and clicks, and the checks look at the proposed name, the messages, the files opened and the
// file written. The .ini file and the temporary folder last for the whole run, so a test that
// changes them must put them back or clear its own file. The last test uses Qt's own file dialog
// instead of a scripted one.
class TestGroupeExportation : public QObject {
  Q_OBJECT
  std::shared_ptr<QuestionsEssai> m_demandes = std::make_shared<QuestionsEssai>();
  // Qt's real Save dialog, the boxes answered as scripted.
  struct VraiDialogue : Boites {
    // Refers to the object held by m_demandes, which is declared first and so outlives this one.
    QuestionsEssai& reponses;
    explicit VraiDialogue(QuestionsEssai& r) : reponses(r) {}
    Bouton Message(QObject* fenetre, Nature nature, const QString& titre, const QString& texte,
                   Boutons boutons) override {
      // Only message boxes are redirected to the scripted answers; the file dialog keeps the
      // behaviour inherited from Boites.
      return reponses.Message(fenetre, nature, titre, texte, boutons);
    }
  } m_vraiDialogue{*m_demandes};

 public slots:
  // Has to be a slot, because QDesktopServices calls it by name. It notes the address, so no
  // spreadsheet program starts during the tests.
  void OuvreUrl(const QUrl& url) { m_ouvertes << url; }

 private slots:
  void initTestCase();
  void init();
  void etatInitial();
  void exporteMois();
  void exporteAnnee();
  void temperatureIllisible();
  void dossierAbsentEtAnnulation();
  void aucunProgramme();
  void exporteCsv_data();
  void exporteCsv();
  void remplacementDuNomEcrit_data();
  void remplacementDuNomEcrit();

 private:
  // Clicks the button; the Save dialog notes the proposed file and answers `chemin`
  // (empty: cancels). Message boxes are noted.
  void Clique(const QString& chemin);

  QTemporaryDir m_dossier;
  QString m_ini;
  std::unique_ptr<EtatApplication> m_etat;
  // Built on *m_etat, so it is declared after it and destroyed before it.
  std::unique_ptr<GroupeExportation> m_groupe;
  QList<QUrl> m_ouvertes;
  QString m_propose;
  QStringList m_messages;
  // The answer given to the next message box. It is read when the box appears, so a test can
  // change it between two clicks.
  QMessageBox::StandardButton m_reponse = QMessageBox::Ok;
};

void TestGroupeExportation::initTestCase() {
  QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
  QApplication::setApplicationDisplayName(QStringLiteral("Le Nimbolet météo"));
  m_ini = m_dossier.filePath(QStringLiteral("Meteo.ini"));
  // The folder the Save dialog should start in, read from the .ini file by the groups under test.
  QVERIFY(Reglages(m_ini).Ecrit(Section::Demarrage, Cle::RepEnregistrement, m_dossier.path()));
  QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "OuvreUrl");
  m_demandes->Repondeur = [this](const QString& titre, const QString& texte, QMessageBox::StandardButtons) {
    // Every box must carry the application's name as its title; another title aborts the whole
    // run.
    if (titre != QStringLiteral("Le Nimbolet météo")) qFatal("titre inattendu");
    m_messages << texte;
    return m_reponse;
  };
}

void TestGroupeExportation::init() {
  // The old group goes first, since it still refers to the state replaced on the next line.
  m_groupe.reset();
  m_etat = std::make_unique<EtatApplication>(Reglages(m_ini));
  m_etat->ModifieReleve([&](TReleve& r) { r.Lieu = QStringLiteral("Rennes"); });
  m_etat->ModifieReleve([&](TReleve& r) { r.Annee = 2024; });
  m_etat->DefinitLabelAn(QStringLiteral("2024"));
  m_groupe = std::make_unique<GroupeExportation>(*m_etat, *m_demandes);
  m_groupe->show();
  m_ouvertes.clear();
  m_propose.clear();
  m_messages.clear();
  m_reponse = QMessageBox::Ok;
}

void TestGroupeExportation::Clique(const QString& chemin) {
  m_demandes->Enregistrer = [this, chemin](const QuestionsEssai::Demande& d) {
    // Folder and name are joined so that the tests can compare one full path.
    m_propose = QDir(d.dossier).filePath(d.nomPropose);
    return chemin;
  };
  // The export runs inside the click, so its files, messages and signals can be checked as soon as
  // this returns.
  QTest::mouseClick(m_groupe->ConvExcel, Qt::LeftButton);
}

void TestGroupeExportation::etatInitial() {
  QCOMPARE(m_groupe->title(), QStringLiteral("Exportation"));
  QCOMPARE(m_groupe->ConvExcel->text(), QStringLiteral("Exporter vers Excel"));
  QCOMPARE(m_groupe->RadioExpMois->text(), QStringLiteral("Mois en cours :"));
  QCOMPARE(m_groupe->RadioExpAnnee->text(), QStringLiteral("Année complète"));
  QVERIFY(m_groupe->RadioExpMois->isChecked());
  QVERIFY(!m_groupe->RadioExpAnnee->isChecked());
  QCOMPARE(m_groupe->LabelMoisExp->text(), QStringLiteral("Janvier"));
  // The label follows the name it is given, with no month selected in the state.
  m_groupe->DefinitMoisExport(QStringLiteral("Mars"));
  QCOMPARE(m_groupe->LabelMoisExp->text(), QStringLiteral("Mars"));
  QCOMPARE(m_groupe->CompteurAnnee(), 0);
}

void TestGroupeExportation::exporteMois() {
  // The selected month and the label are set separately, so the test sets both to February.
  m_etat->SelectionneMois(2);
  m_groupe->DefinitMoisExport(QStringLiteral("Février"));
  QSignalSpy mois(m_groupe.get(), &GroupeExportation::MoisDemande);
  const QString chemin = m_dossier.filePath(QStringLiteral("Rennes 2024 Février.xlsx"));
  Clique(chemin);

  QCOMPARE(m_propose, chemin);
  QVERIFY(m_messages.isEmpty());
  const QJsonArray feuilles = Decrit(chemin)[QStringLiteral("feuilles")].toArray();
  QCOMPARE(feuilles.size(), 1);
  QCOMPARE(feuilles[0][QStringLiteral("nom")].toString(), QStringLiteral("Février 2024"));
  // 2024 is a leap year: 29 days and the heading give row 30.
  QCOMPARE(feuilles[0][QStringLiteral("zone")].toString(), QStringLiteral("$A$1:$M$30"));
  QCOMPARE(m_ouvertes, QList<QUrl>{QUrl::fromLocalFile(chemin)});
  // Exporting the current month must not ask the daily-entry tab to move.
  QCOMPARE(mois.count(), 0);
}

void TestGroupeExportation::exporteAnnee() {
  // July is selected to show that a full year still starts from December, whatever the current
  // month.
  m_etat->SelectionneMois(7);
  m_groupe->RadioExpAnnee->setChecked(true);
  QList<int> mois, compteurs;
  connect(m_groupe.get(), &GroupeExportation::MoisDemande, this, [&](int m) {
    mois << m;
    // Read inside the signal, to catch the counter as it stands for that month.
    compteurs << m_groupe->CompteurAnnee();
  });
  const QString chemin = m_dossier.filePath(QStringLiteral("Rennes 2024.xlsx"));
  Clique(chemin);

  QCOMPARE(m_propose, chemin);
  QVERIFY(m_messages.isEmpty());
  QCOMPARE(mois, (QList<int>{12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1}));
  // The counter has already moved when the signal comes: 1 with December, 12 with January. It is
  // back to 0 once the export ends.
  QCOMPARE(compteurs, (QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
  QCOMPARE(m_groupe->CompteurAnnee(), 0);
  const QJsonArray feuilles = Decrit(chemin)[QStringLiteral("feuilles")].toArray();
  QCOMPARE(feuilles.size(), 12);
  QCOMPARE(feuilles.first()[QStringLiteral("nom")].toString(), QStringLiteral("Janvier 2024"));
  QCOMPARE(feuilles.last()[QStringLiteral("nom")].toString(), QStringLiteral("Décembre 2024"));
  QCOMPARE(m_ouvertes, QList<QUrl>{QUrl::fromLocalFile(chemin)});
}

void TestGroupeExportation::temperatureIllisible() {
  // May is reached after seven readable months, so the failure comes in the middle of the run.
  m_etat->ModifieJour(5, 3, [&](TJour& j) { j.TprMat = QStringLiteral("abc"); });
  m_groupe->RadioExpAnnee->setChecked(true);
  QSignalSpy mois(m_groupe.get(), &GroupeExportation::MoisDemande);
  const QString chemin = m_dossier.filePath(QStringLiteral("illisible.xlsx"));
  Clique(chemin);

  // The proposal is the usual name for the year, although the scripted dialog then answers with
  // another one.
  QCOMPARE(m_propose, m_dossier.filePath(QStringLiteral("Rennes 2024.xlsx")));
  QCOMPARE(m_messages, QStringList{QStringLiteral("'abc' n'est pas une valeur en virgule flottante correcte")});
  QVERIFY(!QFile::exists(chemin));
  QVERIFY(m_ouvertes.isEmpty());
  // The daily-entry tab is left on the month that holds the unreadable text.
  QCOMPARE(mois.last().first().toInt(), 5);
  // The counter returns to 0 after a failure too, ready for the next export.
  QCOMPARE(m_groupe->CompteurAnnee(), 0);
}

void TestGroupeExportation::dossierAbsentEtAnnulation() {
  // A Windows folder that does not exist on the test machine: the proposal must fall back to the
  // home folder.
  QVERIFY(Reglages(m_ini).Ecrit(Section::Demarrage, Cle::RepEnregistrement,
                                QStringLiteral("C:\\Mes Documents")));
  m_etat->SelectionneMois(8);
  QSignalSpy mois(m_groupe.get(), &GroupeExportation::MoisDemande);
  // An empty path means the dialog was cancelled: nothing is opened, said or signalled.
  Clique({});
  QCOMPARE(m_propose, QDir::home().filePath(QStringLiteral("Rennes 2024 Août.xlsx")));
  QVERIFY(m_messages.isEmpty());
  QVERIFY(m_ouvertes.isEmpty());
  QCOMPARE(mois.count(), 0);
  // init does not rewrite this setting, so it is put back here for the tests that follow.
  QVERIFY(Reglages(m_ini).Ecrit(Section::Demarrage, Cle::RepEnregistrement, m_dossier.path()));
}

void TestGroupeExportation::aucunProgramme() {
  // The offscreen platform opens nothing: the user is told where the workbook is.
  QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
  const QString chemin = m_dossier.filePath(QStringLiteral("Rennes 2024 Janvier.xlsx"));
  Clique(chemin);
  QVERIFY(QFile::exists(chemin));
  QCOMPARE(m_messages.size(), 1);
  QVERIFY2(m_messages[0].contains(QDir::toNativeSeparators(chemin)), qPrintable(m_messages[0]));
}

void TestGroupeExportation::exporteCsv_data() {
  QTest::addColumn<bool>("annee");
  QTest::addColumn<int>("mois");
  QTest::newRow("mois") << false << 3;
  // Month 0 asks ContenuCsv for the whole year when the expected text is built.
  QTest::newRow("année") << true << 0;
}

// A ".csv" name from the Save dialog writes the readings as CSV, whatever the
// texts hold (no number is read), and the daily-entry tab stays where it is.
void TestGroupeExportation::exporteCsv() {
  QFETCH(bool, annee);
  QFETCH(int, mois);
  m_etat->SelectionneMois(3);
  // The same text stops a workbook export, as temperatureIllisible shows, but must pass through to
  // CSV.
  m_etat->ModifieJour(3, 2, [&](TJour& j) { j.TprMat = QStringLiteral("abc"); });
  // The semicolon and the quotes are characters a CSV field has to protect.
  m_etat->ModifieJour(3, 2, [&](TJour& j) { j.Commentaire = QStringLiteral("Giboulées; \"fortes\""); });
  m_groupe->RadioExpAnnee->setChecked(annee);
  QSignalSpy moisDemandes(m_groupe.get(), &GroupeExportation::MoisDemande);
  const QString chemin = m_dossier.filePath(QStringLiteral("Rennes 2024.csv"));
  // Both rows write the same name, so the first row's file is removed before it could pass for the
  // second's.
  QFile::remove(chemin);
  Clique(chemin);

  QFile f(chemin);
  QVERIFY(f.open(QIODevice::ReadOnly));
  // The expected bytes come from ContenuCsv itself: what is tested is that the group picks the
  // right period and writes that content unchanged.
  QCOMPARE(f.readAll(), ContenuCsv(m_etat->Releve(), mois));
  QCOMPARE(moisDemandes.count(), 0);
  QVERIFY(m_ouvertes.isEmpty());
  QCOMPARE(m_messages.size(), 1);
  QVERIFY2(m_messages[0].contains(QDir::toNativeSeparators(chemin)), qPrintable(m_messages[0]));
}

void TestGroupeExportation::remplacementDuNomEcrit_data() {
  QTest::addColumn<QString>("tape");
  QTest::addColumn<QString>("ecrit");
  // With the CSV type chosen, .xlsx is replaced, whereas an extension the export does not know is
  // kept and .csv added after it.
  QTest::newRow("nom .xlsx, type CSV") << "Rennes.xlsx" << "Rennes.csv";
  QTest::newRow("autre extension, type CSV") << "notes.txt" << "notes.txt.csv";
}

// The real Save dialog, CSV type picked and a name typed that is not the name
// written: the question about an existing file is about the file written, and
// "Non" leaves it as it was.
void TestGroupeExportation::remplacementDuNomEcrit() {
  QFETCH(QString, tape);
  QFETCH(QString, ecrit);
  const QString cheminEcrit = m_dossier.filePath(ecrit);
  {
    // The block closes the file at its end, so its content is on disk before the export looks at
    // it.
    QFile f(cheminEcrit);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("ancien");
  }
  // The typed name must not exist, so that a question can only be about the written one and the
  // check further down means something.
  QFile::remove(m_dossier.filePath(tape));
  // Replaces the group made by init with one that shows the real file dialog.
  m_groupe = std::make_unique<GroupeExportation>(*m_etat, m_vraiDialogue);
  m_groupe->show();
  m_reponse = QMessageBox::No;
  bool vu = false;
  // The click below does not return while the modal dialog is open, so the dialog is filled in
  // from a timer that fires in the dialog's own event loop.
  QTimer::singleShot(0, this, [&] {
    auto* dialogue = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    if (!dialogue) return;
    vu = true;
    dialogue->setDirectory(m_dossier.path());
    dialogue->selectNameFilter(QStringLiteral("Texte CSV (*.csv)"));
    dialogue->selectFile(tape);
    // accept() is protected in QFileDialog but public in QDialog, hence the cast.
    static_cast<QDialog*>(dialogue)->accept();
  });
  QTest::mouseClick(m_groupe->ConvExcel, Qt::LeftButton);
  // Without this, a dialog that never appeared would show up only as puzzling failures further
  // down.
  QVERIFY(vu);
  // One message only, the question: after "Non" there is no report of a file written.
  QCOMPARE(m_messages.size(), 1);
  QVERIFY2(m_messages[0].contains(QDir::toNativeSeparators(cheminEcrit)), qPrintable(m_messages[0]));
  QFile f(cheminEcrit);
  QVERIFY(f.open(QIODevice::ReadOnly));
  QCOMPARE(f.readAll(), QByteArray("ancien"));
  QVERIFY(!QFile::exists(m_dossier.filePath(tape)));

  // "Oui" writes the readings over it.
  m_messages.clear();
  m_reponse = QMessageBox::Yes;
  // A single-shot timer fires once, so the second click needs its own.
  QTimer::singleShot(0, this, [&] {
    if (auto* dialogue = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
      dialogue->setDirectory(m_dossier.path());
      dialogue->selectNameFilter(QStringLiteral("Texte CSV (*.csv)"));
      dialogue->selectFile(tape);
      static_cast<QDialog*>(dialogue)->accept();
    }
  });
  QTest::mouseClick(m_groupe->ConvExcel, Qt::LeftButton);
  QCOMPARE(m_messages.size(), 2);  // the question, then where the file went
  // The file is still open and read to its end; reopening it starts again from the new content.
  f.close();
  QVERIFY(f.open(QIODevice::ReadOnly));
  // The month choice is the default of a new group, so the file holds the current month and not
  // the year.
  QCOMPARE(f.readAll(), ContenuCsv(m_etat->Releve(), m_etat->MoisCourant()));
}

ESSAI_MAIN(TestGroupeExportation)
#include "tst_GroupeExportation_ui.moc"
