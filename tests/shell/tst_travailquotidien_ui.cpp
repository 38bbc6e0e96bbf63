/*
 * Drives the whole main window through ordinary user actions and compares the state, the menus and
 * the messages with what is expected. The tests write their records with Releve(), then start a
 * window with Fenetre(), whose Open dialog and message boxes are answered by scripted functions
 * instead of a person. What those functions are given is kept in m_messages and
 * m_departsOuverture. The settings file carries the recent list from one window to the next inside
 * a test; init() deletes it and empties both lists, so that no test inherits entries from another.
 */
#include <QAction>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTreeWidget>
#include <QWindow>
#include <QtTest>

#include "document/RelevesRecents.h"
#include "entry/fenetres/PageEdition.h"
#include "records/FichierMet.h"
#include "shell/Demarrage.h"
#include "shell/FenetrePrincipale.h"
#include "tests/BancFenetre.h"
#include "tests/Essais.h"
#include "tests/QuestionsEssai.h"
#include "verification/fenetres/FenetreVerification.h"
#include "views/fenetres/PageTableau.h"

// What an observer does every day: open the record of the year from the recent
// list, move from day to day with the keyboard, see what is unsaved, check the year.
class TestTravailQuotidien : public QObject {
  Q_OBJECT
  BancFenetre m_banc;
  QStringList m_messages;
  // The answer to each message box; it stays No throughout these tests.
  QMessageBox::StandardButton m_reponse = QMessageBox::No;
  // Where each Open dialog was asked to start. Only the answer installed by Fenetre() fills it, so
  // a test that replaces Demandes->Ouvrir records nothing here.
  QStringList m_departsOuverture;

  QString Ini() const { return m_banc.Ini(); }

  // Writes a record with two deliberate faults and returns its path. The check window tests count
  // on exactly these two: the jump from 2 to 25 degrees between 31 January and 1 February, and the
  // pressure of 14 July.
  QString Releve(const QString& nom, int annee = 2026) {
    TReleve r;
    r.Lieu = QStringLiteral("Rennes");
    r.Annee = annee;
    r.Jour(1, 31).TprMat = QStringLiteral("2");
    r.Jour(2, 1).TprMat = QStringLiteral("25");  // 23 degrees warmer than the day before
    // The second character is a capital letter O, not a zero, so the text cannot be read as a
    // number.
    r.Jour(7, 14).PressApm = QStringLiteral("1O12");
    return m_banc.Ecrit(nom, r);
  }

  // A fresh start of the program, as the user gets it; the Open dialog answers `choix`.
  std::unique_ptr<FenetrePrincipale> Fenetre(const QString& choix = {},
                                             const QStringList& arguments = {}) {
    // `choix` is captured by value because the function is kept in Demandes and called after this
    // method has returned. Each call to Fenetre() replaces the previous answer, so a test that
    // wants its own must set it after creating the window.
    m_banc.Demandes->Ouvrir = [this, choix](const QuestionsEssai::Demande& d) {
      m_departsOuverture.append(d.dossier);
      return choix;
    };
    m_banc.Demandes->Enregistrer = nullptr;
    return m_banc.Fenetre(arguments);
  }

  // Finds the entry of the recent list with the given rank by the start of its text, "&1 " for the
  // first. The space after the number keeps rank 1 from matching a "&10". Null means there is no
  // such rank, which some tests expect.
  static QAction* Recent(FenetrePrincipale& f, int rang) {
    // The File menu is reached as the parent of its "new" entry; the cast gives null if that
    // parent is not a menu.
    auto* fichier = qobject_cast<QMenu*>(f.MenuNouveau->parent());
    emit fichier->aboutToShow();  // the list is read when the menu opens
    for (QAction* a : fichier->actions())
      if (a->text().startsWith(QStringLiteral("&%1 ").arg(rang))) return a;
    return nullptr;
  }

  static QDate Selection(FenetrePrincipale& f) { return f.Etat().DateCourante(); }

 private slots:
  void initTestCase() {
    m_banc.Demandes->Repondeur =
        [this](const QString&, const QString& texte, QMessageBox::StandardButtons) {
          m_messages.append(texte);
          return m_reponse;
        };
  }
  void init() {
    m_messages.clear();
    m_departsOuverture.clear();
    QFile::remove(Ini());
  }

  void relevesRecentsDUnDemarrageALAutre() {
    QStringList chemins;
    for (int i = 1; i <= 7; ++i) chemins << Releve(QStringLiteral("r%1.met").arg(i));
    {
      // The first window lives in its own block, so it is destroyed before the next one starts and
      // the list can only come back through the settings file.
      auto f = Fenetre();
      for (const QString& chemin : chemins) {
        m_banc.Demandes->Ouvrir = [chemin](const QuestionsEssai::Demande&) { return chemin; };
        f->Ouvrir();
        QCOMPARE(f->Etat().NomFichier(), chemin);
      }
      // Opening again the second most recent puts it back at the top, once.
      m_banc.Demandes->Ouvrir = [&](const QuestionsEssai::Demande&) { return chemins.at(5); };
      f->Ouvrir();
    }
    auto f = Fenetre();
    // Seven files opened in turn give r7 to r1, and the list keeps six, so r1 drops out. Opening
    // r6 again moves it ahead of r7 without a second entry: r6, r7, r5, r4, r3, r2.
    QCOMPARE(RelevesRecents::Liste(Reglages(Ini())),
             (QStringList{chemins[5], chemins[6], chemins[4], chemins[3], chemins[2], chemins[1]}));
    QAction* premier = Recent(*f, 1);
    QVERIFY(premier);
    QCOMPARE(premier->text(), QStringLiteral("&1 r6.met"));
    QVERIFY(Recent(*f, 6));
    QVERIFY(!Recent(*f, 7));
    // Third in the list is r5, that is chemins[4]. Opening it from the menu also closes the
    // welcome box and moves the file to the top.
    Recent(*f, 3)->trigger();
    QCOMPARE(f->Etat().NomFichier(), chemins[4]);
    QVERIFY(!f->DemarrageBox->isVisible());
    QCOMPARE(RelevesRecents::Liste(Reglages(Ini())).first(), chemins[4]);
  }

  // Two records of the same name in two folders: the menu tells them apart.
  void relevesRecentsDeMemeNom() {
    QVERIFY(QDir(m_banc.Dossier.path()).mkpath(QStringLiteral("Anne")));
    QVERIFY(QDir(m_banc.Dossier.path()).mkpath(QStringLiteral("Paul")));
    const QString anne = Releve(QStringLiteral("Anne/Rennes-2026.met"));
    const QString paul = Releve(QStringLiteral("Paul/Rennes-2026.met"));
    const QString autre = Releve(QStringLiteral("Brest-2026.met"));
    // Each addition goes to the top, so the menu shows them in reverse: Brest, Paul, Anne. Only
    // the two that share a file name get their folder after it.
    for (const QString& chemin : {anne, paul, autre})
      RelevesRecents::Ajoute(Reglages(Ini()), chemin);
    auto f = Fenetre();
    QCOMPARE(Recent(*f, 1)->text(), QStringLiteral("&1 Brest-2026.met"));
    QCOMPARE(Recent(*f, 2)->text(), QStringLiteral("&2 Rennes-2026.met — Paul"));
    QCOMPARE(Recent(*f, 3)->text(), QStringLiteral("&3 Rennes-2026.met — Anne"));
    Recent(*f, 3)->trigger();
    QCOMPARE(f->Etat().NomFichier(), anne);
  }

  void releveRecentDisparu() {
    const QString garde = Releve(QStringLiteral("garde.met"));
    const QString disparu = Releve(QStringLiteral("disparu.met"));
    RelevesRecents::Ajoute(Reglages(Ini()), garde);
    RelevesRecents::Ajoute(Reglages(Ini()), disparu);
    // Deleted after it was added, so the list still names a file that no longer exists.
    QVERIFY(QFile::remove(disparu));
    auto f = Fenetre();
    Recent(*f, 1)->trigger();
    QCOMPARE(m_messages.size(), 1);
    QVERIFY2(m_messages.first().contains(QStringLiteral("introuvable")),
             qPrintable(m_messages.first()));
    // A failed opening leaves everything as it was: the welcome box stays, no record is loaded,
    // and only the dead entry leaves the list.
    QVERIFY(f->DemarrageBox->isVisible());
    QCOMPARE(f->Etat().NomFichier(), EtatApplication::SansTitre);
    QCOMPARE(RelevesRecents::Liste(Reglages(Ini())), QStringList{garde});
    QCOMPARE(Recent(*f, 1)->text(), QStringLiteral("&1 garde.met"));
    QVERIFY(!Recent(*f, 2));
  }

  void bienvenueOuvreSurLeDernierReleve() {
    const QString dernier = Releve(QStringLiteral("annee.met"));
    RelevesRecents::Ajoute(Reglages(Ini()), dernier);
    auto f = Fenetre(dernier);
    QVERIFY(f->DemarrageBox->isVisible());
    QTest::mouseClick(f->DemarrageBox->BoutonOK, Qt::LeftButton);
    // The dialog is asked to start from the file itself, not just from its folder, while the file
    // exists.
    QCOMPARE(m_departsOuverture, QStringList{dernier});
    QCOMPARE(f->Etat().NomFichier(), dernier);
    QVERIFY(!f->DemarrageBox->isVisible());
    // Its folder, when the file itself is gone.
    QVERIFY(QFile::remove(dernier));
    auto g = Fenetre();
    QTest::mouseClick(g->DemarrageBox->BoutonOK, Qt::LeftButton);
    QCOMPARE(m_departsOuverture.last(), m_banc.Dossier.path());
  }

  void joursVoisinsAuClavier() {
    // 2024 is a leap year, so the steps below must go through 29 February before reaching 1 March.
    const QString chemin = Releve(QStringLiteral("jours.met"), 2024);
    auto f = Fenetre({}, {chemin});
    f->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(f.get()));
    // Keys go to the main window itself, so no entry field has a part in handling them.
    const auto touche = [&](Qt::Key cle) { QTest::keyClick(f.get(), cle, Qt::AltModifier); };
    f->Graph()->PlaceCalendrier(1, 31);
    touche(Qt::Key_PageDown);
    QCOMPARE(Selection(*f), QDate(2024, 2, 1));
    touche(Qt::Key_PageUp);
    QCOMPARE(Selection(*f), QDate(2024, 1, 31));
    f->Graph()->PlaceCalendrier(2, 28);
    touche(Qt::Key_PageDown);
    QCOMPARE(Selection(*f), QDate(2024, 2, 29));
    touche(Qt::Key_PageDown);
    QCOMPARE(Selection(*f), QDate(2024, 3, 1));
    // The year's ends stop the keys.
    f->Graph()->PlaceCalendrier(12, 31);
    QVERIFY(!f->MenuJourSuivant->isEnabled());
    touche(Qt::Key_PageDown);
    QCOMPARE(Selection(*f), QDate(2024, 12, 31));
    f->Graph()->PlaceCalendrier(1, 1);
    QVERIFY(!f->MenuJourPrecedent->isEnabled());
    touche(Qt::Key_PageUp);
    QCOMPARE(Selection(*f), QDate(2024, 1, 1));
    // Disabling is not final: back on 1 January, the "next" entry that 31 December had turned off
    // works again.
    QVERIFY(f->MenuJourSuivant->isEnabled());
  }

  void joursVoisinsDepuisUnChampEnSaisie() {
    const QString chemin = Releve(QStringLiteral("saisie.met"));
    auto f = Fenetre({}, {chemin});
    f->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(f.get()));
    f->Graph()->PlaceCalendrier(4, 10);
    auto* edit = f->Graph()->findChild<QLineEdit*>(QStringLiteral("EditPressMat"));
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);  // emptied, not yet left
    // The key is sent to the field, not to the window: the shortcut must work while the field has
    // the focus, and must store its content before the day changes.
    QTest::keyClick(edit, Qt::Key_PageDown, Qt::AltModifier);
    QCOMPARE(Selection(*f), QDate(2026, 4, 11));
    // The field was left on its own day: the emptied reading became "-" there.
    QCOMPARE(f->Etat().Releve().Jour(4, 10).PressMat.texte(), QStringLiteral("-"));
    QVERIFY(edit->hasFocus());
    auto* jour = f->Graph()->findChild<QSpinBox*>(QStringLiteral("SelJour"));
    jour->setFocus();
    // A spin box uses Page Up itself, to step its value by ten. Landing on the 10th, and not on
    // the 21st, shows that the day shortcut wins.
    QTest::keyClick(jour, Qt::Key_PageUp, Qt::AltModifier);
    QCOMPARE(Selection(*f), QDate(2026, 4, 10));
  }

  void marqueDeModificationDansLaLegende() {
    const QString chemin = Releve(QStringLiteral("legende.met"));
    auto f = Fenetre({}, {chemin});
    const QString legende = QStringLiteral(" Le Nimbolet - Météo de l'année 2026 à Rennes");
    // The title is read from the window handle, where Qt has already turned a "[*]" placeholder
    // into a star or into nothing; QWidget::windowTitle() would return the raw text.
    QCOMPARE(f->windowHandle()->title(), legende);
    f->Etat().SetModifie(true);
    QVERIFY(f->isWindowModified());
    QCOMPARE(f->windowHandle()->title(), legende + QLatin1Char('*'));
    QVERIFY(f->Enregistrer());
    QVERIFY(!f->isWindowModified());
    QCOMPARE(f->windowHandle()->title(), legende);
  }

  void fenetreDeVerification() {
    const QString chemin = Releve(QStringLiteral("verifie.met"));
    auto f = Fenetre({}, {chemin});
    f->MenuVerifier->trigger();
    FenetreVerification* v = f->Verification;
    QVERIFY(v && v->isVisible());
    QTreeWidget* liste = v->ListeAnomalies;
    // One line for each fault written by Releve(), in date order.
    QCOMPARE(liste->topLevelItemCount(), 2);
    QTreeWidgetItem* saut = liste->topLevelItem(0);
    QCOMPARE(saut->text(0), QStringLiteral("01/02/2026"));
    QCOMPARE(saut->text(1), QStringLiteral("Minimale"));
    QCOMPARE(saut->text(2), QStringLiteral("25"));
    QVERIFY(saut->text(3).contains(QStringLiteral("veille")));
    QCOMPARE(liste->topLevelItem(1)->text(0), QStringLiteral("14/07/2026"));
    QVERIFY(liste->topLevelItem(1)->text(3).contains(QStringLiteral("ni un nombre")));
    QVERIFY(v->LabelResume->text().startsWith(QStringLiteral("2 valeurs suspectes")));
    if (qEnvironmentVariableIsSet("METEO_CAPTURE"))
      v->grab().save(qEnvironmentVariable("METEO_CAPTURE") + "/verification.png");

    // Double-click: the day on the daily-entry tab.
    f->PageControl->setCurrentWidget(f->Tableau());
    QVERIFY(QTest::qWaitForWindowExposed(v));
    // visualItemRect() gives viewport coordinates, which is why the clicks are sent to the
    // viewport and not to the list.
    const QRect rect = liste->visualItemRect(liste->topLevelItem(1));
    // A double-click, as the platform sends it: a click, then the second press.
    QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, rect.center());
    QTest::mouseDClick(liste->viewport(), Qt::LeftButton, {}, rect.center());
    QCOMPARE(f->PageControl->currentWidget(), f->Graph());
    QCOMPARE(Selection(*f), QDate(2026, 7, 14));

    // Mended in the editor, the line goes at the next refresh.
    auto* edit = f->Graph()->findChild<QLineEdit*>(QStringLiteral("EditPressApm"));
    // setText() does not leave the field. The refresh must still see 1012, which leaves the jump
    // of 1 February as the only line, with the summary in the singular.
    edit->setText(QStringLiteral("1012"));
    QTest::mouseClick(v->BoutonActualiser, Qt::LeftButton);
    QCOMPARE(liste->topLevelItemCount(), 1);
    QVERIFY(v->LabelResume->text().startsWith(QStringLiteral("1 valeur suspecte")));
  }

  // On a screen without room beside the window, the list steps aside when it shows
  // a day and comes back with its menu entry.
  void verificationNeCachePasLeJour() {
    const QString chemin = Releve(QStringLiteral("a-cote.met"));
    auto f = Fenetre({}, {chemin});
    f->MenuVerifier->trigger();
    FenetreVerification* v = f->Verification;
    QVERIFY(QTest::qWaitForWindowExposed(v));
    // The case needs two windows that overlap; if they did not, the list would have no reason to
    // step aside.
    QVERIFY(v->frameGeometry().intersects(f->frameGeometry()));
    QTreeWidget* liste = v->ListeAnomalies;
    const QRect rect = liste->visualItemRect(liste->topLevelItem(0));
    QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, rect.center());
    QTest::mouseDClick(liste->viewport(), Qt::LeftButton, {}, rect.center());
    QCOMPARE(Selection(*f), QDate(2026, 2, 1));
    QVERIFY(v->isMinimized());
    // The same entry that opened the check window restores it from its minimized state.
    f->MenuVerifier->trigger();
    QVERIFY(v->isVisible());
    QVERIFY(!v->isMinimized());
  }
};

ESSAI_MAIN(TestTravailQuotidien)
#include "tst_travailquotidien_ui.moc"
