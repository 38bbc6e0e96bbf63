/*
 * Takes the main window through starting, creating, opening, saving, printing and closing a
 * record, and checks what the user would see: titles, enabled commands, visible boxes, and the
 * file on disk. Fenetre() builds the window from the bench m_banc, whose Demandes handlers stand
 * in for the user. A question that reaches Repondeur is added to m_questions and answered with
 * m_reponse, so a test sets m_reponse before it triggers an action and reads m_questions
 * afterwards. File names come from the Ouvrir and Enregistrer handlers, which a test sets after
 * Fenetre(), because Fenetre() clears both.
 */
#include <QtTest>

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QWindow>

#include "entry/fenetres/PageEdition.h"
#include "records/FichierMet.h"
#include "shell/Demarrage.h"
#include "shell/FenetrePrincipale.h"
#include "shell/NouveauReleve.h"
#include "tests/BancFenetre.h"
#include "tests/Essais.h"
#include "tests/QuestionsEssai.h"
#include "views/fenetres/PageCourbe.h"
#include "views/fenetres/PageTableau.h"

// The bench outlives each test function, so the tests give their files different names
// (fermeture.met, cible.met, courant.met) and do not depend on what another one wrote.
class TestFenetrePrincipale : public QObject {
  Q_OBJECT
  struct Question {
    QString titre;
    QString texte;
  };
  BancFenetre m_banc;
  QList<Question> m_questions;
  // Read when a question is asked, so a test can change it between two actions on the same window.
  // init() does not reset it: a test whose result depends on the answer has to set it.
  QMessageBox::StandardButton m_reponse = QMessageBox::Cancel;

  QString Ini() const { return m_banc.Ini(); }

  // The defaults serve tests to which year and place do not matter. ouvrirAnnuleParLaQuestion()
  // does rely on "Paris" to tell its first file from the second.
  QString Exemple(const QString& nom, int annee = 2003, const QString& lieu = QStringLiteral("Paris")) {
    return m_banc.Exemple(nom, annee, lieu);
  }

  // Handlers left by an earlier test may hold references to its local counters, so both are
  // dropped before a new window exists. Activation is switched off, and the tests that pass a file
  // call TravailActivation() themselves before they look at what was loaded.
  std::unique_ptr<FenetrePrincipale> Fenetre(const QStringList& arguments = {}) {
    m_banc.Demandes->Ouvrir = nullptr;
    m_banc.Demandes->Enregistrer = nullptr;
    return m_banc.Fenetre(arguments, {.activation = false});
  }

  // The record now differs from its file, as after a click in an editor.
  static void Modifie(FenetrePrincipale& f) {
    // Changing the day and setting the flag are two separate steps. "7" is the value that later
    // checks look for, in memory or in the file read back.
    f.Etat().ModifieJour(1, 1, [&](TJour& j) { j.TprMat = QStringLiteral("7"); });
    f.Etat().SetModifie(true);
  }

  // Goes through the dialog as a user does, from the menu to the OK button, so the fields' own
  // checks run too. The year needs its four digits, as anneeIncomplete() shows for "20".
  static void Nouveau(FenetrePrincipale& f, const QString& lieu, const QString& annee) {
    f.MenuNouveau->trigger();
    QVERIFY(f.NouvRel->isVisible());
    f.NouvRel->TexteLieu->setText(lieu);
    f.NouvRel->TexteAnnee->setText(annee);
    QVERIFY(f.NouvRel->BoutonOK->isEnabled());
    QTest::mouseClick(f.NouvRel->BoutonOK, Qt::LeftButton);
  }

 private slots:
  void initTestCase() {
    // The lambda captures this, not a copy of the answer, so it returns the value m_reponse has at
    // the time of the question.
    m_banc.Demandes->Repondeur = [this](const QString& titre, const QString& texte, QMessageBox::StandardButtons) {
      m_questions.append({titre, texte});
      return m_reponse;
    };
  }
  // Qt Test calls this before each test function and again before each data row. Removing the
  // settings file keeps what ongletDesReglages() writes from changing the tab or the visible pages
  // in later tests.
  void init() {
    m_questions.clear();
    QFile::remove(Ini());
  }

  void demarrageSansArgument() {
    auto f = Fenetre();
    QVERIFY(f->DemarrageBox->isVisible());
    // The title is read from the native window, not from windowTitle(), so it is the text handed
    // to the platform. The trailing space is part of the expected text.
    QCOMPARE(f->windowHandle()->title(), QStringLiteral("Le Nimbolet "));
    QVERIFY(!f->PageControl->isEnabled());
    QVERIFY(!f->ToolbarButtonEnregistrer->isEnabled());
    QVERIFY(!f->ToolbarButtonImprimer->isEnabled());
    QCOMPARE(f->PageControl->count(), 6);  // the five tabs, then "Bilan"
    QVERIFY(!f->PageControl->isTabVisible(1));  // no photo of the day by default
    // With no record loaded the year label still holds its placeholder, which here is the label's
    // own name.
    QCOMPARE(f->Etat().LabelAn(), QStringLiteral("LabelAn"));
  }

  void demarrageAvecFichierEnMorceaux() {
    // The folder and the file name each hold a space. Splitting the path there gives arguments
    // such as ".../Mes", "relevés/Paris" and "2002.met", as a shell does with an unquoted path.
    // The window has to join them again with spaces, and the NomFichier() check below compares the
    // result with the whole path.
    QDir(m_banc.Dossier.path()).mkpath(QStringLiteral("Mes relevés"));
    const QString chemin = Exemple(QStringLiteral("Mes relevés/Paris 2002.met"), 2002);
    auto f = Fenetre(chemin.split(QLatin1Char(' ')));
    f->TravailActivation();
    QVERIFY(!f->DemarrageBox->isVisible());
    QCOMPARE(f->windowHandle()->title(), QStringLiteral(" Le Nimbolet - Météo de l'année 2002 à Paris"));
    QCOMPARE(f->Etat().NomFichier(), chemin);
    QCOMPARE(f->Etat().LabelAn(), QStringLiteral("2002"));
    QVERIFY(f->PageControl->isEnabled());
    QVERIFY(!f->Etat().Modifie());
    QCOMPARE(f->Etat().Releve().Jour(3, 15).TprMat.texte(), QStringLiteral("4,5"));
  }

  // A bad startup file gives one message and leaves the window without a record. The welcome box
  // stays hidden too, unlike in a start without arguments.
  void fichierDeDemarrageRefuse() {
    const QString chemin = m_banc.Dossier.filePath(QStringLiteral("faux.met"));
    QFile faux(chemin);
    QVERIFY(faux.open(QIODevice::WriteOnly));
    faux.write("pas un relevé\r\n");
    faux.close();
    auto f = Fenetre({chemin});
    f->TravailActivation();
    QCOMPARE(m_questions.size(), 1);
    QCOMPARE(m_questions.first().titre, QStringLiteral("Impossible d'ouvrir"));
    QVERIFY(!f->PageControl->isEnabled());
    QVERIFY(!f->DemarrageBox->isVisible());
    QCOMPARE(f->windowHandle()->title(), QStringLiteral("Le Nimbolet "));
  }

  void nouveauReleve() {
    auto f = Fenetre();
    f->TravailActivation();
    f->Etat().ModifieReleve([&](TReleve& r) { r.Longitude = 5; });  // kept by a new record
    Nouveau(*f, QStringLiteral("Lyon"), QStringLiteral("2004"));
    QVERIFY(!f->NouvRel->isVisible());
    QVERIFY(!f->DemarrageBox->isVisible());
    // A record that has no file yet gets a title without the program name, so it starts at the
    // dash. One loaded from a file has " Le Nimbolet" before it.
    QCOMPARE(f->windowHandle()->title(), QStringLiteral(" - Météo de l'année 2004 à Lyon"));
    QCOMPARE(f->Etat().Releve().Annee, 2004);
    QCOMPARE(f->Etat().Releve().Longitude, 5);
    QCOMPARE(f->Etat().NomFichier(), QString());
    QCOMPARE(f->Etat().LabelAn(), QStringLiteral("2004"));
    // Index 2 is February, so the months count from 1 here. 2004 is a leap year, hence 29.
    QCOMPARE(f->Etat().JoursParMois()[2], 29);
    QVERIFY(f->PageControl->isEnabled());
    QVERIFY(!f->Etat().Modifie());
    // The prompt names the empty file name.
    Modifie(*f);
    QVERIFY(f->ToolbarButtonEnregistrer->isEnabled());
    m_reponse = QMessageBox::Cancel;
    // close() returns false when the window refuses to close, which is how Cancel shows here.
    QVERIFY(!f->close());
    QCOMPARE(m_questions.last().titre, QStringLiteral("Confirmation"));
    QCOMPARE(m_questions.last().texte, QStringLiteral("Le fichier  a été modifié.Voulez-vous l'enregistrer ?"));
    f->Etat().SetModifie(false);
  }

  // The year field has four places, and "20" leaves two of them blank, so the message quotes
  // '20__'. The year is judged when OK is clicked, not while typing: the dialog then stays open,
  // and the record keeps year 0, its value before any record exists.
  void anneeIncomplete() {
    auto f = Fenetre();
    f->MenuNouveau->trigger();
    f->NouvRel->TexteLieu->setText(QStringLiteral("Lyon"));
    f->NouvRel->TexteAnnee->setText(QStringLiteral("20"));
    QTest::mouseClick(f->NouvRel->BoutonOK, Qt::LeftButton);
    QCOMPARE(m_questions.size(), 1);
    QCOMPARE(m_questions.first().texte, QStringLiteral("'20__' n'est pas une valeur entière correcte"));
    QVERIFY(f->NouvRel->isVisible());
    QCOMPARE(f->Etat().Releve().Annee, 0);
  }

  void okSuitLeLieu() {
    auto f = Fenetre();
    f->MenuNouveau->trigger();
    f->NouvRel->TexteLieu->clear();
    QVERIFY(!f->NouvRel->BoutonOK->isEnabled());
    // Sent as key presses because setText() bypasses a line edit's validator, and the refusal of
    // ";" and "|" is what is tested. Both characters are separators in the .met format.
    QTest::keyClicks(f->NouvRel->TexteLieu, QStringLiteral("Brest;|"));
    QCOMPARE(f->NouvRel->TexteLieu->text(), QStringLiteral("Brest"));  // ";" and "|" refused
    QVERIFY(f->NouvRel->BoutonOK->isEnabled());
  }

  // Columns: the answer given, whether the window closes, and whether the file gets the change.
  // The answer travels as an int and is cast back in the test.
  void reponsesALaFermeture_data() {
    QTest::addColumn<int>("reponse");
    QTest::addColumn<bool>("ferme");
    QTest::addColumn<bool>("enregistre");
    QTest::newRow("Oui") << int(QMessageBox::Yes) << true << true;
    QTest::newRow("Non") << int(QMessageBox::No) << true << false;
    QTest::newRow("Annuler") << int(QMessageBox::Cancel) << false << false;
  }
  void reponsesALaFermeture() {
    QFETCH(int, reponse);
    QFETCH(bool, ferme);
    QFETCH(bool, enregistre);
    const QString chemin = Exemple(QStringLiteral("fermeture.met"));
    auto f = Fenetre({chemin});
    f->TravailActivation();
    Modifie(*f);
    m_reponse = static_cast<QMessageBox::StandardButton>(reponse);
    f->MenuFermer->trigger();
    QCOMPARE(m_questions.size(), 1);
    QCOMPARE(f->isVisible(), !ferme);
    // The file is read back into a fresh record, so the check sees the disk and not the window's
    // memory. Without a save, 1 January still holds "-", the mark for no reading.
    TReleve lu;
    QVERIFY(ChargeReleve(chemin, lu, nullptr));
    QCOMPARE(lu.Jour(1, 1).TprMat.texte(), enregistre ? QStringLiteral("7") : QStringLiteral("-"));
    // "Non" clears the flag as "Oui" does, although nothing was written. After "Annuler" the
    // change is still pending.
    QCOMPARE(f->Etat().Modifie(), !ferme);
    f->Etat().SetModifie(false);
  }

  // The record has no file name, so "Oui" leads to Save as. Fenetre() left no Enregistrer handler,
  // which counts as cancelling it, and a save that did not take place must not let the window
  // close.
  void ouiSansNomPuisAnnulation() {
    auto f = Fenetre();
    Nouveau(*f, QStringLiteral("Lyon"), QStringLiteral("2004"));
    Modifie(*f);
    m_reponse = QMessageBox::Yes;  // Save as is then cancelled: the window stays
    QVERIFY(!f->close());
    QVERIFY(f->Etat().Modifie());
    QVERIFY(f->ToolbarButtonEnregistrer->isEnabled());
    f->Etat().SetModifie(false);
  }

  void enregistrerSansNom() {
    auto f = Fenetre();
    Nouveau(*f, QStringLiteral("Lyon"), QStringLiteral("2004"));
    Modifie(*f);
    int demandes = 0;
    // An empty name means the dialog was cancelled. The counter shows that Save asked for a name
    // exactly once, and the flag and the button must stay as they were, so the user can try again.
    m_banc.Demandes->Enregistrer = [&demandes](const QuestionsEssai::Demande&) {
      ++demandes;
      return QString();
    };
    f->ToolbarButtonEnregistrer->trigger();
    QCOMPARE(demandes, 1);
    QVERIFY(f->ToolbarButtonEnregistrer->isEnabled());
    QVERIFY(f->Etat().Modifie());
    // With a name, ".met" is added and the file is written.
    const QString cible = m_banc.Dossier.filePath(QStringLiteral("lyon"));
    // The name has no extension on purpose. NomFichier() must then give the name actually written,
    // or the next save would go to a different file.
    m_banc.Demandes->Enregistrer = [cible](const QuestionsEssai::Demande&) { return cible; };
    f->ToolbarButtonEnregistrer->trigger();
    QVERIFY(QFile::exists(cible + QStringLiteral(".met")));
    QCOMPARE(f->Etat().NomFichier(), cible + QStringLiteral(".met"));
    QVERIFY(!f->ToolbarButtonEnregistrer->isEnabled());
    QVERIFY(!f->Etat().Modifie());
  }

  void enregistrementImpossible() {
    const QString chemin = Exemple(QStringLiteral("cible.met"));
    auto f = Fenetre({chemin});
    f->TravailActivation();
    Modifie(*f);
    // A folder under the file's name makes the write fail even for root, whom a read-only
    // permission would not stop. After the failure the record keeps its name, its change and an
    // enabled Save button.
    QVERIFY(QFile::remove(chemin));
    QVERIFY(QDir(m_banc.Dossier.path()).mkdir(QStringLiteral("cible.met")));  // now a folder
    f->ToolbarButtonEnregistrer->trigger();
    QCOMPARE(m_questions.last().texte, QStringLiteral("Accès au fichier refusé"));
    QVERIFY(f->Etat().Modifie());
    QVERIFY(f->ToolbarButtonEnregistrer->isEnabled());
    QCOMPARE(f->Etat().NomFichier(), chemin);
    f->Etat().SetModifie(false);
  }

  // Choosing the file already open must leave the edited record alone. The answer is "Non" so that
  // a reload would not be held back by a question: it would bring back "-" from the file in place
  // of "7".
  void ouvrirLeFichierCourant() {
    const QString chemin = Exemple(QStringLiteral("courant.met"));
    auto f = Fenetre({chemin});
    f->TravailActivation();
    f->Etat().ModifieJour(1, 1, [&](TJour& j) { j.TprMat = QStringLiteral("7"); });
    f->Etat().SetModifie(true);
    m_reponse = QMessageBox::No;
    m_banc.Demandes->Ouvrir = [chemin](const QuestionsEssai::Demande&) { return chemin; };
    f->MenuOuvrir->trigger();
    QCOMPARE(f->Etat().Releve().Jour(1, 1).TprMat.texte(), QStringLiteral("7"));  // not reloaded
  }

  // The same choice of file is made twice with different answers. Cancel keeps Paris and its
  // pending change. "Non" gives the change up, loads Nice, and the new record starts unmodified.
  void ouvrirAnnuleParLaQuestion() {
    auto f = Fenetre({Exemple(QStringLiteral("a.met"))});
    f->TravailActivation();
    Modifie(*f);
    const QString autre = Exemple(QStringLiteral("b.met"), 2004, QStringLiteral("Nice"));
    m_banc.Demandes->Ouvrir = [autre](const QuestionsEssai::Demande&) { return autre; };
    m_reponse = QMessageBox::Cancel;
    f->MenuOuvrir->trigger();
    QCOMPARE(f->Etat().Releve().Lieu, QStringLiteral("Paris"));
    QVERIFY(f->Etat().Modifie());
    m_reponse = QMessageBox::No;
    f->MenuOuvrir->trigger();
    QCOMPARE(f->Etat().Releve().Lieu, QStringLiteral("Nice"));
    QCOMPARE(f->windowHandle()->title(), QStringLiteral(" Le Nimbolet - Météo de l'année 2004 à Nice"));
    QVERIFY(!f->Etat().Modifie());
  }

  void ouvrirUnFichierRefuse() {
    const QString chemin = Exemple(QStringLiteral("bon.met"));
    auto f = Fenetre({chemin});
    f->TravailActivation();
    const QString mauvais = m_banc.Dossier.filePath(QStringLiteral("v71.met"));
    QFile fichier(mauvais);
    QVERIFY(fichier.open(QIODevice::WriteOnly));
    // The first line is the right heading, with é as the single Latin-1 byte E9, so the file gets
    // as far as the version check. That is why the box says "Version incompatible" and not
    // "Impossible d'ouvrir".
    fichier.write("Fichier m\xe9t\xe9o Le Nimbolet\r\nv7.1\r\n");
    fichier.close();
    m_banc.Demandes->Ouvrir = [mauvais](const QuestionsEssai::Demande&) { return mauvais; };
    // A full copy of the record is compared after the refusal, which also catches a file that was
    // partly loaded before it was turned down.
    const TReleve avant = f->Etat().Releve();
    const QString titre = f->windowTitle();
    f->MenuOuvrir->trigger();
    QCOMPARE(m_questions.last().titre, QStringLiteral("Version incompatible"));
    QCOMPARE(f->Etat().Releve(), avant);
    QCOMPARE(f->Etat().NomFichier(), chemin);
    QCOMPARE(f->windowTitle(), titre);
  }

  void demarrageOuvrir() {
    auto f = Fenetre();
    const QString chemin = Exemple(QStringLiteral("bienvenue.met"));
    m_banc.Demandes->Ouvrir = [chemin](const QuestionsEssai::Demande&) { return chemin; };
    // Opening is the preselected choice, so clicking OK alone is enough to reach the Ouvrir
    // handler.
    QVERIFY(f->DemarrageBox->ChoixOuvrir->isChecked());
    QTest::mouseClick(f->DemarrageBox->BoutonOK, Qt::LeftButton);
    QVERIFY(!f->DemarrageBox->isVisible());
    QVERIFY(f->PageControl->isEnabled());
    QCOMPARE(f->Etat().NomFichier(), chemin);
  }

  // The table, the chart and the summary print, and export as a PDF; the other tabs do not.
  void impressionDesOngletsImprimables() {
    auto f = Fenetre({Exemple(QStringLiteral("courbe.met"))});
    f->TravailActivation();
    // The casts give the three page classes one common type, which the braced list needs.
    for (QWidget* page : {static_cast<QWidget*>(f->Temper()), static_cast<QWidget*>(f->Tableau()),
                          static_cast<QWidget*>(f->Bilan())}) {
      f->PageControl->setCurrentWidget(page);
      QVERIFY(f->MenuImprimer->isEnabled());
      QVERIFY(f->ToolbarButtonImprimer->isEnabled());
      QVERIFY(f->MenuExporterPdf->isEnabled());
      // The climatological table is the table tab's own.
      QCOMPARE(f->MenuTableauClimatologique->isEnabled(), page == f->Tableau());
    }
    // The tab just after the table stands for those that do not print. Moving to it from a
    // printable page shows that the commands are switched off again.
    f->PageControl->setCurrentIndex(f->PageControl->indexOf(f->Tableau()) + 1);
    QVERIFY(!f->MenuImprimer->isEnabled());
    QVERIFY(!f->ToolbarButtonImprimer->isEnabled());
    QVERIFY(!f->MenuExporterPdf->isEnabled());
    QVERIFY(!f->MenuTableauClimatologique->isEnabled());
    QCOMPARE(f->MenuExporterPdf->text(), QStringLiteral("Exporter en &PDF…"));
    QCOMPARE(f->MenuTableauClimatologique->text(), QStringLiteral("Tableau c&limatologique…"));
  }

  void ongletDesReglages() {
    // Both settings are written before the window is built, so the checks see the state it starts
    // in.
    Reglages(Ini()).Ecrit(Section::Demarrage, Cle::FenetreActive, QStringLiteral("Statistiques"));
    Reglages(Ini()).Ecrit(Section::PhotoDuJour, Cle::Util, QString());
    auto f = Fenetre();
    QCOMPARE(f->PageControl->currentIndex(), 3);
    QVERIFY(f->PageControl->isTabVisible(1));
  }

  void raccourcis() {
    auto f = Fenetre();
    const std::pair<QAction*, const char*> attendus[] = {
        {f->MenuNouveau, "Ctrl+N"}, {f->MenuOuvrir, "Ctrl+O"}, {f->MenuEnregistrerSous, "Ctrl+E"},
        {f->MenuImprimer, "Ctrl+I"}, {f->MenuFermer, "Alt+F4"}, {f->MenuNOAA, "Ctrl+F"},
        {f->MenuMeteosat, "Ctrl+M"}, {f->MenuGenerales, "Ctrl+G"}, {f->MenuEditerFavoris, "Ctrl+H"},
        {f->MenuAPropos, "Ctrl+A"}, {f->ToolbarButtonEnregistrer, "Ctrl+S"}};
    // toString() gives the portable form of a key sequence, so the comparison does not depend on
    // the language of the system.
    for (const auto& [action, raccourci] : attendus)
      QCOMPARE(action->shortcut().toString(), QString::fromLatin1(raccourci));
    QCOMPARE(f->MenuFavori3->text(), QStringLiteral("Favori3"));
    // The menu has no save entry: the button says its key.
    QVERIFY(f->ToolbarButtonEnregistrer->toolTip().contains(QStringLiteral("Ctrl+S")));
  }

  // Building the window sets no font to an impossible size.
  void aucunePoliceNegative() {
    // Set before the window is built, because it acts on messages logged from then on. Without it
    // such a warning would be printed and the test would still pass.
    QTest::failOnWarning(QRegularExpression(QStringLiteral("Point size <= 0")));
    auto f = Fenetre();
    QVERIFY(f->isVisible());
  }

  // The menu's keys reach the menu whatever has the focus: a text field does not keep them
  // for itself, except Ctrl+A, which selects its text.
  void raccourcisDepuisUnChamp_data() {
    // The values are object names, looked up with findChild() among the children of the Graph()
    // page.
    QTest::addColumn<QString>("champ");
    QTest::newRow("commentaire") << "EditComment";
    QTest::newRow("température") << "EditTprMat";
    QTest::newRow("jour") << "SelJour";
  }
  void raccourcisDepuisUnChamp() {
    QFETCH(QString, champ);
    const QString chemin = Exemple(QStringLiteral("raccourcis.met"));
    auto f = Fenetre({chemin});
    f->TravailActivation();
    f->activateWindow();
    // Keyboard focus exists only in an active window. Without this wait, focusWidget() could be
    // null.
    QVERIFY(QTest::qWaitForWindowActive(f.get()));
    QWidget* editeur = f->Graph()->findChild<QWidget*>(champ);
    QVERIFY(editeur);
    editeur->setFocus();
    // A compound editor may pass the focus to a child, such as its inner text field. The keys are
    // then sent to the widget that really has it, as the keyboard would do.
    QVERIFY(editeur->hasFocus() || editeur->isAncestorOf(QApplication::focusWidget()));
    QWidget* cible = QApplication::focusWidget();

    int enregistrementsSous = 0;
    m_banc.Demandes->Enregistrer = [&enregistrementsSous](const QuestionsEssai::Demande&) {
      ++enregistrementsSous;
      return QString();
    };
    int aPropos = 0;
    m_banc.Demandes->Dialogue = [&aPropos](QDialog&) { ++aPropos; };
    QTest::keyClick(cible, Qt::Key_E, Qt::ControlModifier);
    QCOMPARE(enregistrementsSous, 1);

    // Save is disabled while nothing has changed, and a disabled action ignores its shortcut, so
    // there must be a change before Ctrl+S.
    Modifie(*f);
    QTest::keyClick(cible, Qt::Key_S, Qt::ControlModifier);
    QVERIFY(!f->Etat().Modifie());
    TReleve lu;
    QVERIFY(ChargeReleve(chemin, lu, nullptr));
    QCOMPARE(lu.Jour(1, 1).TprMat.texte(), QStringLiteral("7"));

    auto* texte = qobject_cast<QLineEdit*>(cible);
    // When the focus is on a compound widget, its text field is searched for inside it.
    if (!texte) texte = cible->findChild<QLineEdit*>();
    QVERIFY(texte);
    // With an empty field the last comparison would hold even if Ctrl+A did nothing. Clearing the
    // selection first serves the same end.
    if (texte->text().isEmpty()) texte->setText(QStringLiteral("12"));
    texte->deselect();
    QTest::keyClick(cible, Qt::Key_A, Qt::ControlModifier);
    // Ctrl+A is also the key of MenuAPropos, so the count shows that the field took it and no
    // dialog opened.
    QCOMPARE(aPropos, 0);
    QCOMPARE(texte->selectedText(), texte->text());
    f->Etat().SetModifie(false);
  }

  // Escape in the new-record dialog does what its "Annuler" does; the close box only closes.
  void echapCommeAnnuler_data() {
    // "bienvenue" says whether the welcome box comes back after the gesture.
    QTest::addColumn<QString>("geste");
    QTest::addColumn<bool>("bienvenue");
    QTest::newRow("Annuler") << "Annuler" << true;
    QTest::newRow("Echap") << "Echap" << true;
    QTest::newRow("case de fermeture") << "fermer" << false;
  }
  void echapCommeAnnuler() {
    QFETCH(QString, geste);
    QFETCH(bool, bienvenue);
    auto f = Fenetre();
    // Hidden first, so that if it is visible at the end, the gesture brought it back.
    f->DemarrageBox->hide();
    f->MenuNouveau->trigger();
    QVERIFY(f->NouvRel->isVisible());
    if (geste == QLatin1String("Annuler"))
      QTest::mouseClick(f->NouvRel->BoutonAnnuler, Qt::LeftButton);
    else if (geste == QLatin1String("Echap"))
      QTest::keyClick(f->NouvRel->TexteLieu, Qt::Key_Escape);
    else
      f->NouvRel->close();
    QVERIFY(!f->NouvRel->isVisible());
    QCOMPARE(f->DemarrageBox->isVisible(), bienvenue);
  }
};

// The class is declared in a .cpp file, so the moc output has to be included after it.
ESSAI_MAIN(TestFenetrePrincipale)
#include "tst_fenetreprincipale_ui.moc"
