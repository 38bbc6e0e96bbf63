// "Importer un fichier CSV...": the preview dialog and the command in the main window.
#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <sys/stat.h>

#include "csv/fenetres/ApercuImportCsv.h"
#include "csv/fenetres/CommandeImportCsv.h"
#include "records/FichierMet.h"
#include "shell/FenetrePrincipale.h"
#include "tests/BancFenetre.h"
#include "tests/Essais.h"
#include "tests/QuestionsEssai.h"
#include "tests/csv/AttenteApercu.h"
#include "views/fenetres/PageTableau.h"

namespace {

// Checks the CSV import at two levels: the preview dialog built straight from a plan made by
// PrepareImport, and the menu command run in a whole main window. In the window tests the handlers
// set on m_banc.Demandes stand in for the user, so they are installed before MenuImporterCsv is
// triggered; counters, message boxes and the window's state are read afterwards. This record and
// kCsv serve both levels, so changing a value in either changes the texts expected further down.
TReleve Releve() {
  TReleve r;
  r.Lieu = QStringLiteral("Brest");
  r.Annee = 2003;  // not the current year: the window stays on January
  r.Jour(1, 1).TprMat = QStringLiteral("3");
  return r;
}

const QByteArray kCsv =
    "\xEF\xBB\xBF"
    "Date;Température mini;Commentaire\r\n"
    "2003-01-01;5;\r\n"   // changes
    "2003-01-02;6;Vent\r\n"  // fills
    "2003-01-03;7;\r\n";  // fills

}  // namespace

// One bench serves every test: its folder and the files in it outlast a test, so each window test
// sets the handlers it relies on.
class TestImportCsvUi : public QObject {
  Q_OBJECT
  BancFenetre m_banc;

  // A short write ends the run, since a truncated CSV would look like a fault of the import. The
  // file is closed when f is destroyed, so it is complete once the caller has its name.
  QString Ecrit(const QString& nom, const QByteArray& contenu) {
    QFile f(m_banc.Dossier.filePath(nom));
    if (!f.open(QIODevice::WriteOnly) || f.write(contenu) != contenu.size()) qFatal("écriture");
    return f.fileName();
  }

  // The main window with Brest 2003 loaded from the command line.
  std::unique_ptr<FenetrePrincipale> Fenetre(bool avecReleve = true) {
    QStringList arguments;
    if (avecReleve) {
      arguments << m_banc.Dossier.filePath(QStringLiteral("Brest.met"));
      // Written again at each call, so no test inherits a record from the one before.
      if (!EnregistreReleve(arguments[0], Releve(), nullptr)) qFatal("écriture");
    }
    return m_banc.Fenetre(arguments);
  }

 private slots:
  // Runs before every test and every data row; the tests compare exact numbers of boxes.
  void init() { m_banc.Boites.clear(); }

  void apercuAvecLignesRefusees() {
    // The added line is the fifth of the file, and its month 13 makes it the refused one.
    const PlanImport plan = PrepareImport(Releve(), kCsv + "2003-13-01;8;\r\n");
    ApercuImportCsv apercu(plan, 2003, QStringLiteral("x.csv"));
    apercu.show();
    QCOMPARE(apercu.ListeRemplir->count(), 2);
    // 2 January is absent from the record, so it is a fill; 1 January holds 3 where the file gives
    // 5, so it goes to the other list.
    QCOMPARE(apercu.ListeRemplir->item(0)->text(),
             QStringLiteral("02/01/2003 : Température mini : 6 ; Commentaire : « Vent »"));
    QCOMPARE(apercu.ListeChanger->item(0)->text(),
             QStringLiteral("01/01/2003 : Température mini : 3 → 5"));
    QCOMPARE(apercu.ListeRefus->count(), 1);
    QVERIFY(apercu.ListeRefus->item(0)->text().startsWith(QStringLiteral("Ligne 5 : date incorrecte")));
    QCOMPARE(apercu.Onglets->currentWidget(), apercu.ListeRefus);
    // Nothing can be imported until the user takes the valid lines only.
    QVERIFY(apercu.CaseLignesValides->isVisible());
    QVERIFY(!apercu.BoutonRemplir->isEnabled());
    QVERIFY(!apercu.BoutonRemplacer->isEnabled());
    apercu.CaseLignesValides->click();
    QVERIFY(apercu.BoutonRemplir->isEnabled());
    QTest::mouseClick(apercu.BoutonRemplacer, Qt::LeftButton);
    QCOMPARE(apercu.result(), int(QDialog::Accepted));
    QVERIFY(apercu.Choix() == ModeImport::Remplacer);
  }

  void apercuSansRefus() {
    PlanImport plan = PrepareImport(Releve(), kCsv);
    ApercuImportCsv apercu(plan, 2003, QStringLiteral("x.csv"));
    // isVisible() is false for anything in a window not yet shown: without this call the next
    // check would pass whatever the preview does.
    apercu.show();
    QVERIFY(!apercu.CaseLignesValides->isVisible());
    QCOMPARE(apercu.Onglets->currentWidget(), apercu.ListeRemplir);
    QTest::mouseClick(apercu.BoutonRemplir, Qt::LeftButton);
    QVERIFY(apercu.Choix() == ModeImport::RemplirVides);

    // The file repeats the 3 already in the record, so there is nothing to fill or replace and
    // both buttons stay disabled.
    const PlanImport rien = PrepareImport(Releve(), "Date;Température mini\r\n2003-01-01;3\r\n");
    ApercuImportCsv inutile(rien, 2003, QStringLiteral("x.csv"));
    QVERIFY(!inutile.BoutonRemplir->isEnabled() && !inutile.BoutonRemplacer->isEnabled());
    QTest::keyClick(&inutile, Qt::Key_Escape);
    QVERIFY(!inutile.Choix());
  }

  // Through the File menu: the preview decides, the record and the views follow,
  // the record is marked modified and its file is left alone.
  void importeDansLaFenetre_data() {
    QTest::addColumn<int>("reponse");  // -1: cancelled
    QTest::addColumn<QString>("tprMat1");
    QTest::addColumn<QString>("tprMat2");
    // Both imports fill the 2nd with 6; only "remplacer" turns the 3 of the 1st into 5. "-" is the
    // text of a reading the record does not have.
    QTest::newRow("remplacer") << int(ModeImport::Remplacer) << "5" << "6";
    QTest::newRow("remplir") << int(ModeImport::RemplirVides) << "3" << "6";
    QTest::newRow("annuler") << -1 << "3" << "-";
  }
  void importeDansLaFenetre() {
    QFETCH(int, reponse);
    QFETCH(QString, tprMat1);
    QFETCH(QString, tprMat2);
    auto f = Fenetre();
    // The bytes of the .met file before the import, compared with the same file at the end.
    const QByteArray avant = [&] {
      QFile met(f->Etat().NomFichier());
      return met.open(QIODevice::ReadOnly) ? met.readAll() : QByteArray();
    }();
    const QString csv = Ecrit(QStringLiteral("import.csv"), kCsv);
    m_banc.Demandes->Ouvrir = [&](const QuestionsEssai::Demande&) { return csv; };
    int apercus = 0;
    m_banc.Demandes->Dialogue = [&](QDialog& dialogue) {
      // Counted because the checks in this handler would be skipped unnoticed if no preview
      // opened.
      ++apercus;
      auto* apercu = qobject_cast<ApercuImportCsv*>(&dialogue);
      QVERIFY(apercu && ApercuAJour(*apercu));
      // qFatal, since a failed QVERIFY only leaves the handler and not the test. The two days are
      // 2 and 3 January.
      if (!apercu || apercu->Plan().aRemplir.size() != 2) qFatal("plan inattendu");
      // The negative answer is tested first, so -1 is never converted to a ModeImport.
      QTest::mouseClick(reponse < 0                                 ? apercu->BoutonAnnuler
                        : ModeImport(reponse) == ModeImport::Remplacer ? apercu->BoutonRemplacer
                                                                       : apercu->BoutonRemplir,
                        Qt::LeftButton);
    };

    const QAction* fichier = f->menuBar()->actions().value(0);
    QCOMPARE(fichier->text(), QStringLiteral("&Fichier"));
    QVERIFY(fichier->menu()->actions().contains(f->MenuImporterCsv));
    QCOMPARE(f->MenuImporterCsv->text().remove(QLatin1Char('&')),
             QStringLiteral("Importer un fichier CSV..."));
    f->MenuImporterCsv->trigger();

    QCOMPARE(apercus, 1);
    QVERIFY(m_banc.Boites.isEmpty());
    const TReleve& r = f->Etat().Releve();
    QCOMPARE(r.Jour(1, 1).TprMat.texte(), tprMat1);
    QCOMPARE(r.Jour(1, 2).TprMat.texte(), tprMat2);
    // Both modes have values of 0 or more, so only the cancelled row expects an unmodified record
    // and a disabled save button.
    QCOMPARE(f->Etat().Modifie(), reponse >= 0);
    QCOMPARE(f->ToolbarButtonEnregistrer->isEnabled(), reponse >= 0);
    QCOMPARE(f->Tableau()->GrlReleve->model()->index(2, 1).data().toString(), tprMat2);  // minimum of the 2nd
    QFile met(f->Etat().NomFichier());
    QVERIFY(met.open(QIODevice::ReadOnly));
    QCOMPARE(met.readAll(), avant);
  }

  void fichierRefuse() {
    auto f = Fenetre();
    // Every column is known and none gives the date: the preview could not mend it.
    const QString csv = Ecrit(QStringLiteral("sans-date.csv"), "Commentaire;Temps matin\r\n1;Soleil\r\n");
    m_banc.Demandes->Ouvrir = [&](const QuestionsEssai::Demande&) { return csv; };
    // The preview reads it, offers nothing and closes by itself.
    int apercus = 0;
    m_banc.Demandes->Dialogue = [&apercus](QDialog& d) {
      ++apercus;
      auto& apercu = dynamic_cast<ApercuImportCsv&>(d);
      QVERIFY(ApercuAJour(apercu));
      QVERIFY(apercu.Refus().contains(QStringLiteral("« Date »")));
      QVERIFY(!apercu.BoutonRemplir->isEnabled() && !apercu.BoutonRemplacer->isEnabled());
    };
    // A copy, not a reference, so that it still holds the old readings after the command has run.
    const TReleve avant = f->Etat().Releve();
    f->MenuImporterCsv->trigger();
    QCOMPARE(apercus, 1);
    QCOMPARE(m_banc.Boites.size(), 1);
    QCOMPARE(m_banc.Boites[0].titre, QStringLiteral("Impossible d'importer"));
    QVERIFY(m_banc.Boites[0].texte.contains(QStringLiteral("« Date »")));
    QVERIFY(f->Etat().Releve() == avant);
    QVERIFY(!f->Etat().Modifie());
  }

  // A FIFO or a device typed in the Open dialog is refused at once: the window
  // never waits for a writer that does not come.
  void fichierSpecial_data() {
    QTest::addColumn<QString>("chemin");
    QTest::newRow("tube") << m_banc.Dossier.filePath(QStringLiteral("tube.csv"));
    QTest::newRow("/dev/zero") << QStringLiteral("/dev/zero");
  }
  void fichierSpecial() {
    QFETCH(QString, chemin);
    // mkfifo fails on an existing path, hence the check first. /dev/zero needs no preparation: it
    // can be read without ever reaching an end.
    if (chemin.endsWith(QLatin1String("tube.csv")) && !QFile::exists(chemin))
      QCOMPARE(::mkfifo(QFile::encodeName(chemin).constData(), 0600), 0);
    auto f = Fenetre();
    m_banc.Demandes->Ouvrir = [&](const QuestionsEssai::Demande&) { return chemin; };
    // The refusal must come before the preview exists, so any dialog ends the run.
    m_banc.Demandes->Dialogue = [](QDialog&) { qFatal("pas d'aperçu pour un fichier refusé"); };
    f->MenuImporterCsv->trigger();
    QCOMPARE(m_banc.Boites.size(), 1);
    QCOMPARE(m_banc.Boites[0].titre, QStringLiteral("Impossible d'importer"));
    QVERIFY2(m_banc.Boites[0].texte.contains(QStringLiteral("n'est pas un fichier ordinaire")),
             qPrintable(m_banc.Boites[0].texte));
    QVERIFY(!f->Etat().Modifie());
  }

  void sansReleve() {
    auto f = Fenetre(false);
    m_banc.Demandes->Ouvrir = [](const QuestionsEssai::Demande&) {
      qFatal("pas de fichier à choisir sans relevé");
      // Never reached, but it gives the lambda the QString return type the handler needs.
      return QString();
    };
    f->MenuImporterCsv->trigger();
    QCOMPARE(m_banc.Boites.size(), 1);
    // The title is the command's own, not "Impossible d'importer": what stops it here is the lack
    // of a record, before any file is asked for.
    QCOMPARE(m_banc.Boites[0].titre, QStringLiteral("Importer un fichier CSV"));
  }
};

ESSAI_MAIN(TestImportCsvUi)
#include "tst_importcsv_ui.moc"
