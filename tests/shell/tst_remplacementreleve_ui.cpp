/*
 * Drives a real main window through its menu actions and button clicks while scripted answers
 * stand in for message boxes and file dialogs. The tests write small records into the bench
 * folder, open a window, usually make an edit, then start a replacement by the new-record dialog,
 * the welcome dialog, the open menu or a save under another name. They judge the outcome by the
 * questions recorded, the record held in memory and, where saving matters, the file read back from
 * disk. Question texts and queued answers live in the test object and are cleared between runs,
 * whereas the file dialog answers are cleared when a window is made.
 */
#include <QtTest>

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "records/FichierMet.h"
#include "shell/Demarrage.h"
#include "shell/FenetrePrincipale.h"
#include "shell/NouveauReleve.h"
#include "tests/BancFenetre.h"
#include "tests/Essais.h"
#include "tests/QuestionsEssai.h"

// Whatever replaces the record or a file on disk asks first: the new-record dialog
// left open while the user edits, the welcome dialog, the same file reached by
// another path, "Enregistrer sous" over another record.
class TestRemplacementReleve : public QObject {
  Q_OBJECT
  BancFenetre m_banc;
  // Texts of the questions in the order asked. A size compared late in a test therefore counts
  // from that test's start, not from the last action.
  QStringList m_questions;
  QList<QMessageBox::StandardButton> m_reponses;  // answered in turn, then "Annuler"

  QString Ini() const { return m_banc.Ini(); }

  // Day 1/1 is left untouched, so its TprMat reads "-" until Edite puts "7" there. Tests write
  // their files anew at the start because an earlier data row may have saved over them.
  QString Exemple(const QString& nom, const QString& lieu = QStringLiteral("Paris")) {
    TReleve r;
    r.Lieu = lieu;
    r.Annee = 2003;
    return m_banc.Ecrit(nom, r);
  }

  // Reads the disk, independently of what a window holds. The text returned on failure matches no
  // expected place, so an unreadable file fails the comparison.
  static QString LieuDuFichier(const QString& chemin) {
    TReleve lu;
    return ChargeReleve(chemin, lu, nullptr) ? lu.Lieu : QStringLiteral("(illisible)");
  }

  // Drops the file dialog answers of the previous test, one of which refers to a local list that
  // is gone once its test returns. A test that needs such an answer must set it after calling
  // this.
  std::unique_ptr<FenetrePrincipale> Fenetre(const QStringList& arguments = {}) {
    m_banc.Demandes->Ouvrir = nullptr;
    m_banc.Demandes->Enregistrer = nullptr;
    return m_banc.Fenetre(arguments);
  }

  // A change made in the main window, as a click in an editor makes it.
  static void Edite(FenetrePrincipale& f) {
    f.Etat().ModifieJour(1, 1, [&](TJour& j) { j.TprMat = QStringLiteral("7"); });
    f.Etat().SetModifie(true);
  }
  static QString Saisie(FenetrePrincipale& f) { return f.Etat().Releve().Jour(1, 1).TprMat; }

  static void RemplitNouveau(FenetrePrincipale& f) {
    f.NouvRel->TexteLieu->setText(QStringLiteral("Lyon"));
    f.NouvRel->TexteAnnee->setText(QStringLiteral("2004"));
  }

 private slots:
  void initTestCase() {
    m_banc.Demandes->Repondeur =
        [this](const QString&, const QString& texte, QMessageBox::StandardButtons) {
          // The text is recorded before the answer is chosen, so a question nobody expected is
          // still counted, and the "Annuler" it gets refuses the replacement.
          m_questions.append(texte);
          return m_reponses.isEmpty() ? QMessageBox::Cancel : m_reponses.takeFirst();
        };
  }
  // QtTest runs this before each data row too, so unused answers and saved settings do not pass
  // from one row to the next.
  void init() {
    m_questions.clear();
    m_reponses.clear();
    QFile::remove(Ini());
  }

  // Ctrl+N on an unchanged record shows the dialog without a question; the user then
  // edits in the main window and presses OK in the dialog still open.
  void nouveauApresSaisie_data() {
    QTest::addColumn<int>("reponse");
    QTest::addColumn<bool>("remplace");
    QTest::addColumn<bool>("enregistre");
    QTest::newRow("Oui") << int(QMessageBox::Yes) << true << true;
    QTest::newRow("Non") << int(QMessageBox::No) << true << false;
    QTest::newRow("Annuler") << int(QMessageBox::Cancel) << false << false;
  }
  void nouveauApresSaisie() {
    QFETCH(int, reponse);
    QFETCH(bool, remplace);
    QFETCH(bool, enregistre);
    const QString chemin = Exemple(QStringLiteral("saisie.met"));
    auto f = Fenetre({chemin});
    f->MenuNouveau->trigger();
    // Nothing has changed yet, so the question counted further down can come only from the click
    // on OK.
    QVERIFY(m_questions.isEmpty());
    RemplitNouveau(*f);
    Edite(*f);
    m_reponses = {static_cast<QMessageBox::StandardButton>(reponse)};
    QTest::mouseClick(f->NouvRel->BoutonOK, Qt::LeftButton);
    QCOMPARE(m_questions.size(), 1);
    QVERIFY(m_questions.first().startsWith(QStringLiteral("Le fichier ") + chemin));
    QCOMPARE(f->Etat().Releve().Lieu, remplace ? QStringLiteral("Lyon") : QStringLiteral("Paris"));
    // The dialog closes when the record is replaced and stays open after "Annuler".
    QCOMPARE(f->NouvRel->isVisible(), !remplace);
    QCOMPARE(f->Etat().Modifie(), !remplace);
    if (!remplace) QCOMPARE(Saisie(*f), QStringLiteral("7"));
    TReleve lu;
    QVERIFY(ChargeReleve(chemin, lu, nullptr));
    // With "Non" the record is replaced but the file keeps "-"; with "Oui" the "7" is saved first.
    QCOMPARE(lu.Jour(1, 1).TprMat.texte(), enregistre ? QStringLiteral("7") : QStringLiteral("-"));
    f->Etat().SetModifie(false);
  }

  void nouveauSansNomEnregistrementAnnule() {
    auto f = Fenetre();
    f->MenuNouveau->trigger();
    RemplitNouveau(*f);
    QTest::mouseClick(f->NouvRel->BoutonOK, Qt::LeftButton);
    f->MenuNouveau->trigger();
    Edite(*f);
    m_reponses = {QMessageBox::Yes};  // Save as, whose dialog is cancelled
    QTest::mouseClick(f->NouvRel->BoutonOK, Qt::LeftButton);
    // Counts both clicks on OK: the first, on an unmodified record, must have asked nothing.
    QCOMPARE(m_questions.size(), 1);
    QCOMPARE(Saisie(*f), QStringLiteral("7"));
    QVERIFY(f->NouvRel->isVisible());
    QVERIFY(f->Etat().Modifie());
    f->Etat().SetModifie(false);
  }

  // "Non" at Ctrl+N covers the changes made so far, not those made afterwards.
  void nonANouveauVautPourLesChangementsDeJaFaits_data() {
    QTest::addColumn<bool>("editeEncore");
    QTest::addColumn<int>("questions");
    QTest::newRow("rien de plus") << false << 1;
    QTest::newRow("une saisie de plus") << true << 2;
  }
  void nonANouveauVautPourLesChangementsDeJaFaits() {
    QFETCH(bool, editeEncore);
    QFETCH(int, questions);
    auto f = Fenetre({Exemple(QStringLiteral("deux.met"))});
    Edite(*f);
    m_reponses = {QMessageBox::No};
    f->MenuNouveau->trigger();
    QCOMPARE(m_questions.size(), 1);
    QVERIFY(f->NouvRel->isVisible());
    // Writes the same "7" into a record already marked as modified, and this must still count as a
    // new change: the total goes from 1 to 2.
    if (editeEncore) Edite(*f);
    RemplitNouveau(*f);
    m_reponses = {QMessageBox::No};
    QTest::mouseClick(f->NouvRel->BoutonOK, Qt::LeftButton);
    QCOMPARE(m_questions.size(), questions);
    QCOMPARE(f->Etat().Releve().Lieu, QStringLiteral("Lyon"));
  }

  // The welcome dialog stays up while a record opened from the menu is edited.
  void bienvenueApresSaisie_data() {
    QTest::addColumn<bool>("nouveau");
    QTest::newRow("Ouvrir un relevé existant") << false;
    QTest::newRow("Créer un nouveau relevé") << true;
  }
  void bienvenueApresSaisie() {
    QFETCH(bool, nouveau);
    auto f = Fenetre();
    QVERIFY(f->DemarrageBox->isVisible());
    const QString premier = Exemple(QStringLiteral("premier.met"));
    m_banc.Demandes->Ouvrir = [premier](const QuestionsEssai::Demande&) { return premier; };
    f->MenuOuvrir->trigger();
    QCOMPARE(f->Etat().Releve().Lieu, QStringLiteral("Paris"));
    Edite(*f);
    const QString autre = Exemple(QStringLiteral("autre.met"), QStringLiteral("Nice"));
    m_banc.Demandes->Ouvrir = [autre](const QuestionsEssai::Demande&) { return autre; };
    // The closing checks hold whether or not the welcome dialog is still up.
    if (f->DemarrageBox->isVisible()) {
      (nouveau ? f->DemarrageBox->ChoixNouveau : f->DemarrageBox->ChoixOuvrir)->setChecked(true);
      QTest::mouseClick(f->DemarrageBox->BoutonOK, Qt::LeftButton);  // answered "Annuler"
      // The refusal may come on leaving the welcome dialog or only at OK in the new-record dialog;
      // this branch covers the second case.
      if (nouveau && f->NouvRel->isVisible()) {
        RemplitNouveau(*f);
        QTest::mouseClick(f->NouvRel->BoutonOK, Qt::LeftButton);
      }
    }
    QCOMPARE(f->Etat().Releve().Lieu, QStringLiteral("Paris"));
    QCOMPARE(Saisie(*f), QStringLiteral("7"));
    QVERIFY(f->Etat().Modifie());
    f->Etat().SetModifie(false);
  }

  // Opening the current file again by another path does not reload it.
  void memeFichierParUnAutreChemin_data() {
    QTest::addColumn<QString>("chemin");
    QTest::addColumn<bool>("recharge");
    QTest::newRow("chemin absolu") << "ABS/courant.met" << false;
    QTest::newRow("./") << "./courant.met" << false;
    QTest::newRow("détour par ..") << "sous/../courant.met" << false;
    QTest::newRow("lien symbolique") << "lien.met" << false;
    QTest::newRow("même nom, autre dossier") << "sous/courant.met" << true;
  }
  void memeFichierParUnAutreChemin() {
    QFETCH(QString, chemin);
    QFETCH(bool, recharge);
    const QString courant = Exemple(QStringLiteral("courant.met"));
    // The folder must exist for "sous/../courant.met" to resolve, and its own courant.met says
    // Nice so that loading it shows.
    QDir(m_banc.Dossier.path()).mkpath(QStringLiteral("sous"));
    Exemple(QStringLiteral("sous/courant.met"), QStringLiteral("Nice"));
    // QFile::link does not overwrite, so a link left by an earlier row would make it fail.
    QFile::remove(m_banc.Dossier.filePath(QStringLiteral("lien.met")));
    QVERIFY(QFile::link(courant, m_banc.Dossier.filePath(QStringLiteral("lien.met"))));
    const QString ancien = QDir::currentPath();
    QVERIFY(QDir::setCurrent(m_banc.Dossier.path()));
    auto f = Fenetre({QStringLiteral("courant.met")});  // started with a relative path
    QCOMPARE(f->Etat().NomFichier(), QStringLiteral("courant.met"));
    Edite(*f);
    chemin.replace(QStringLiteral("ABS"), m_banc.Dossier.path());
    m_banc.Demandes->Ouvrir = [chemin](const QuestionsEssai::Demande&) { return chemin; };
    // "Non" would let a reload go ahead and lose the edit, so a surviving "7" shows that none
    // happened. The place alone could not tell, as the same file says Paris either way.
    m_reponses = {QMessageBox::No};
    f->MenuOuvrir->trigger();
    // Put back before the comparisons below, since a failing one returns from the test at once.
    QDir::setCurrent(ancien);
    QCOMPARE(f->Etat().Releve().Lieu, recharge ? QStringLiteral("Nice") : QStringLiteral("Paris"));
    QCOMPARE(Saisie(*f), recharge ? QStringLiteral("-") : QStringLiteral("7"));
    f->Etat().SetModifie(false);
  }

  // "Enregistrer sous" asks before replacing any existing file but the record's own,
  // with or without the ".met" typed.
  void enregistrerSousUnFichierExistant_data() {
    QTest::addColumn<QString>("tape");
    QTest::addColumn<int>("reponse");
    QTest::addColumn<bool>("question");
    QTest::addColumn<QString>("lieuLyon");  // what lyon.met holds afterwards
    QTest::newRow("lyon, Oui") << "lyon" << int(QMessageBox::Yes) << true << "Paris";
    QTest::newRow("lyon, Non") << "lyon" << int(QMessageBox::No) << true << "Lyon";
    QTest::newRow("lyon.met, Oui") << "lyon.met" << int(QMessageBox::Yes) << true << "Paris";
    QTest::newRow("lyon.met, Non") << "lyon.met" << int(QMessageBox::No) << true << "Lyon";
    QTest::newRow("le sien") << "propre" << int(QMessageBox::Cancel) << false << "Lyon";
    QTest::newRow("nouveau") << "neuf" << int(QMessageBox::Cancel) << false << "Lyon";
  }
  void enregistrerSousUnFichierExistant() {
    QFETCH(QString, tape);
    QFETCH(int, reponse);
    QFETCH(bool, question);
    QFETCH(QString, lieuLyon);
    const QString lyon = Exemple(QStringLiteral("lyon.met"), QStringLiteral("Lyon"));
    const QString propre = Exemple(QStringLiteral("propre.met"));
    QFile::remove(m_banc.Dossier.filePath(QStringLiteral("neuf.met")));
    auto f = Fenetre({propre});
    Edite(*f);
    // The dialog comes back after "Non"; the second time the user cancels it.
    QStringList reponsesDialogue = {m_banc.Dossier.filePath(tape)};
    m_banc.Demandes->Enregistrer = [&reponsesDialogue](const QuestionsEssai::Demande&) {
      return reponsesDialogue.isEmpty() ? QString() : reponsesDialogue.takeFirst();
    };
    // For "propre" and "neuf" this "Annuler" should stay unused; it would refuse an unexpected
    // question.
    m_reponses = {static_cast<QMessageBox::StandardButton>(reponse)};
    const bool ecrit = f->EnregistrerSous();
    QCOMPARE(m_questions.size(), int(question));
    // The full path ending in lyon.met is expected even when "lyon" was typed.
    if (question) QVERIFY(m_questions.first().contains(lyon));
    QCOMPARE(LieuDuFichier(lyon), lieuLyon);
    // After "Non" the dialog returns, gets an empty path and the save gives up: the result is
    // false, lyon.met still says Lyon and the record stays modified.
    QCOMPARE(ecrit, reponse != QMessageBox::No);
    QCOMPARE(f->Etat().Modifie(), !ecrit);
    f->Etat().SetModifie(false);
  }
};

ESSAI_MAIN(TestRemplacementReleve)
#include "tst_remplacementreleve_ui.moc"
