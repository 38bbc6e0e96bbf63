/*
 * Drives the day entry page with simulated mouse and keyboard events, then compares what the
 * widgets show with what the application state has recorded. Apart from the test on a state
 * without a record, a test starts from its own Banc, prepares days directly in the state and shows
 * one with PlaceCalendrier or ChoisitJour. It then acts on widgets found by object name and reads
 * back the day, the frames and boxes, and often the modified flag. Preparing the day must come
 * before showing it, because the page fills its widgets when it moves to a day. Two tests also
 * write the record to a temporary file and load it again.
 */
#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <cstring>
#include <memory>

#include "document/EtatApplication.h"
#include "entry/fenetres/ControlesSaisie.h"
#include "entry/fenetres/PageEdition.h"
#include "fenetres/PanneauRepliable.h"
#include "records/FichierMet.h"
#include "tests/Essais.h"
#include "tests/QuestionsEssai.h"

namespace {

// A page on an empty record of the given year, shown in its own window.
struct Banc {
  // The state and the questions object are handed to the page, so they are declared before it:
  // members are destroyed in reverse order, and the page goes first.
  EtatApplication etat;
  QuestionsEssai demandes;
  std::unique_ptr<PageEdition> page;

  // Leaves the page active on 1 January of an erased record. The year goes in first and the
  // erasing comes second; the date texts the tests expect, such as "1er janvier 2003", count on
  // the year outliving it.
  explicit Banc(int annee) {
    etat.ModifieReleve([&](TReleve& r) { r.Annee = annee; });
    etat.ModifieReleve([](TReleve& r) { EffaceReleve(r); });
    etat.DefinitLabelAn(QString::number(annee));
    page = std::make_unique<PageEdition>(etat, demandes);
    page->resize(790, 470);
    page->show();
    page->activateWindow();
    // Keyboard focus exists only in an active window. Without this wait, the hasFocus and
    // focusWidget checks and the "leaves the field" steps would depend on how quickly the window
    // system answers.
    QVERIFY(QTest::qWaitForWindowActive(page.get()));
    page->PlaceCalendrier(1, 1);
    // Comes last, so that nothing done during setup can pass for a user's change when a test later
    // reads Modifie().
    etat.SetModifie(false);
  }

  // Finds a widget by object name and by type, so a right name with the wrong T also fails. qFatal
  // ends the whole run at once, which is why callers use the result without testing it for null.
  // The default T serves tests that need only QWidget functions.
  template <class T = QWidget>
  T* Controle(const QString& nom) const {
    T* controle = page->findChild<T*>(nom);
    if (!controle) qFatal("contrôle introuvable : %s", qPrintable(nom));
    return controle;
  }
  QSpinBox* SelJour() const { return Controle<QSpinBox>("SelJour"); }
  QCalendarWidget* Calendrier() const { return Controle<QCalendarWidget>("MonthCalendar"); }
  QString LabelDate() const { return Controle<QLabel>("LabelDate")->text(); }
  QLineEdit* Edit(const QString& nom) const { return Controle<QLineEdit>(nom); }
  QCheckBox* Case(const QString& nom) const { return Controle<QCheckBox>(nom); }
  // The reference stays tied to the record: codesInconnus takes it before ChoisitJour and reads
  // the corrected codes through it afterwards. Values met in the tests: directions run clockwise
  // from N = 0 (NE 1, E 2, S 4, SO 5, O 6) with 12 for none; force 0 is "Nul" and 8 is none;
  // weather code 24 is none.
  const TJour& Jour(int mois, int jour) const { return etat.Releve().Jour(mois, jour); }
  const TJour& Selection() const { return etat.JourSelectionne(); }

  // With no position given, QTest clicks the centre of the widget.
  void Clique(const QString& nom) { QTest::mouseClick(Controle(nom), Qt::LeftButton); }
  void CliqueLigne(const QString& liste, int ligne) {
    auto* force = Controle<ListeForces>(liste);
    QTest::mouseClick(force->viewport(), Qt::LeftButton, {},
                      force->visualItemRect(force->item(ligne)).center());
  }
  // Replaces the whole content of a field as a user would: focus, select everything, type. Since
  // the text arrives as key events, refused characters and the length limit apply to it.
  void Tape(const QString& nom, const QString& texte) {
    QLineEdit* edit = Edit(nom);
    edit->setFocus();
    edit->selectAll();
    // An empty text would send no key at all and leave the old content selected, so Delete does
    // the clearing.
    if (texte.isEmpty()) QTest::keyClick(edit, Qt::Key_Delete);
    // One key per character, accents and symbols included.
    for (const QChar c : texte)
      QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(c), Qt::NoModifier);
  }
  bool Visible(const QString& nom) const { return Controle(nom)->isVisible(); }
  bool Deplie(const QString& nom) const { return !Controle<PanneauRepliable>(nom)->EstReplie(); }
  // Clicks the panel's own fold button. The search starts at the panel, not at the page, so the
  // same button name can serve both the morning and the afternoon panel.
  void BasculePanneau(const QString& nom) {
    QTest::mouseClick(Controle(nom)->findChild<QToolButton*>("BoutonRepli"), Qt::LeftButton);
  }
  bool Surligne(const QString& nom) const { return Controle<EtiquetteVent>(nom)->Surligne(); }
  // Returns the selected line, or -1 when none is. It reads the selection and not the current row,
  // because the two differ: a list with no recorded force still has row 0 as its current row once
  // it gets the focus.
  int LigneForce(const QString& nom) const {
    auto* liste = Controle<ListeForces>(nom);
    return liste->selectedItems().isEmpty() ? -1 : liste->row(liste->selectedItems().first());
  }
  // The red frame lies 2 pixels outside the pictogram it marks.
  bool Entoure(const QString& cadre, const QString& picto) const {
    // Centres are compared because the frame is larger than the pictogram by the same margin on
    // every side. A pictogram from x = 10 to 39 has its centre at 24, and so has a frame from 8 to
    // 41. geometry() is relative to the parent, so the comparison means something only when both
    // have the same parent, hence the last condition.
    QWidget* c = Controle(cadre);
    // isVisibleTo asks whether the frame would show if its parent did, so the answer does not
    // depend on whether the panel around it is folded.
    return c->isVisibleTo(c->parentWidget()) &&
           c->geometry().center() == Controle(picto)->geometry().center() &&
           c->parentWidget() == Controle(picto)->parentWidget();
  }
  // Counts the frames shown among the four of one half of the day, "Mat" or "Apm". The pictograms
  // are spread over groups with a frame each, so choosing one in another group must hide the old
  // frame: tests expect 1 with a recorded pictogram and 0 without.
  int CadresVisibles(const QString& moment) const {
    int n = 0;
    for (const char* suffixe : {"", "2", "3", "4"})
      n += Controle("Sel" + moment + suffixe)
               ->isVisibleTo(Controle("Sel" + moment + suffixe)->parentWidget());
    return n;
  }
};

}  // namespace

// Qt Test runs the private slots one after the other. A slot whose name ends in _data fills a
// table, and the slot of the same name without the ending runs once per row, so both names must
// change together.
class TestPageEdition : public QObject {
  Q_OBJECT
 private slots:
  // Runs once before the tests, so pages are built under French settings whatever the language of
  // the machine. The expected texts, such as "1er mars 2003", are French.
  void initTestCase() { QLocale::setDefault(QLocale(QLocale::French, QLocale::France)); }

  // --- Date area ---

  void dateLongue_data() {
    QTest::addColumn<int>("mois");
    QTest::addColumn<int>("jour");
    QTest::addColumn<QString>("texte");
    // The first of the month is written with the ordinal "1er" and other days with the bare
    // number. The day field differs from the label here: it shows "1".
    QTest::newRow("1er janvier") << 1 << 1 << "1er janvier 2003";
    QTest::newRow("9 août") << 8 << 9 << "9 août 2003";
  }
  void dateLongue() {
    QFETCH(int, mois);
    QFETCH(int, jour);
    QFETCH(QString, texte);
    Banc banc(2003);
    banc.page->PlaceCalendrier(mois, jour);
    QCOMPARE(banc.LabelDate(), texte);
    QCOMPARE(banc.SelJour()->text(), QString::number(jour));
  }

  void fevrier_data() {
    QTest::addColumn<int>("annee");
    QTest::addColumn<int>("longueur");
    QTest::newRow("bissextile") << 2024 << 29;
    QTest::newRow("commune") << 2023 << 28;
    // 2100 can be divided by 4 but also by 100 and not by 400, so it is a common year. A rule that
    // looked only at the division by 4 would give 29.
    QTest::newRow("séculaire") << 2100 << 28;
  }
  void fevrier() {
    QFETCH(int, annee);
    QFETCH(int, longueur);
    Banc banc(annee);
    banc.Clique("GroupeMois");  // a click on the frame changes nothing
    // The radio buttons are taken by position and stand in month order, so index 1 is February and
    // index 2, used further down, is March. Another radio button placed before them on the page
    // would shift these indexes.
    QTest::mouseClick(banc.page->findChildren<QRadioButton*>().at(1), Qt::LeftButton);
    QCOMPARE(banc.etat.MoisCourant(), 2);
    QCOMPARE(banc.SelJour()->maximum(), longueur);
    // The table of month lengths is read with the month number itself, so entry 2 is February.
    QCOMPARE(banc.etat.JoursParMois()[2], longueur);
    QCOMPARE(banc.SelJour()->value(), 1);
  }

  // A date picked in another month changes the month only: the page lands on the 1st and the day
  // picked is dropped. From 10 February, picking 31 March gives 1 March, and the matching radio
  // button follows.
  void clicCalendrierAutreMois() {
    Banc banc(2003);
    banc.page->PlaceCalendrier(2, 10);
    banc.Calendrier()->setSelectedDate(QDate(2003, 3, 31));  // as a click on a grey day does
    QCOMPARE(banc.etat.MoisCourant(), 3);
    QCOMPARE(banc.SelJour()->text(), QStringLiteral("1"));
    QCOMPARE(banc.LabelDate(), QStringLiteral("1er mars 2003"));
    QVERIFY(banc.page->findChildren<QRadioButton*>().at(2)->isChecked());
  }

  // Within the month shown, the picked day is kept. JourChange must come once only, although the
  // calendar, the day field and the state all take the new day; updating one from another must not
  // announce it again.
  void clicCalendrierMemeMois() {
    Banc banc(2003);
    banc.page->PlaceCalendrier(3, 20);
    QSignalSpy jours(banc.page.get(), &PageEdition::JourChange);
    banc.Calendrier()->setSelectedDate(QDate(2003, 3, 5));
    QCOMPARE(banc.SelJour()->text(), QStringLiteral("5"));
    QCOMPARE(banc.etat.JourCourant(), 5);
    QCOMPARE(jours.count(), 1);
    QCOMPARE(jours.first().first().toDate(), QDate(2003, 3, 5));
  }

  // Starts on the 31st because April has no such day: the page must come to the 1st with the
  // field's maximum down to 30, without stopping on an impossible date.
  void moisChoisiVaAuPremier() {
    Banc banc(2003);
    banc.page->PlaceCalendrier(1, 31);
    QSignalSpy mois(banc.page.get(), &PageEdition::MoisChange);
    banc.page->ChoisitMois(4);
    QCOMPARE(mois.count(), 1);
    QCOMPARE(mois.first().first().toInt(), 4);
    QCOMPARE(banc.etat.LabelMois(), QStringLiteral("Avril"));
    QCOMPARE(banc.SelJour()->value(), 1);
    QCOMPARE(banc.SelJour()->maximum(), 30);
    banc.page->ChoisitMois(4);  // the same month again: nothing runs
    QCOMPARE(mois.count(), 1);
  }

  // A hand-typed day that is not a day of the month gives back the last valid day.
  void jourTapeHorsMois_data() {
    QTest::addColumn<QString>("texte");
    QTest::newRow("zéro") << "0";
    QTest::newRow("au-delà de février") << "30";
    QTest::newRow("vide") << "";
  }
  // The checks leave open which day comes back. Any day from 1 to 28 passes, provided that the
  // state, the value and the text of the field agree and the long date still names February.
  void jourTapeHorsMois() {
    QFETCH(QString, texte);
    Banc banc(2023);
    banc.page->PlaceCalendrier(2, 14);
    QSpinBox* jour = banc.SelJour();
    jour->setFocus();
    jour->selectAll();
    // Empties the field before typing. For the row with an empty text this is the only key sent,
    // so the field is left with nothing in it.
    QTest::keyClick(jour, Qt::Key_Delete);
    QTest::keyClicks(jour, texte);
    banc.Edit("EditTprMat")->setFocus();  // leaves the day field
    QVERIFY(banc.etat.JourCourant() >= 1 && banc.etat.JourCourant() <= 28);
    QCOMPARE(jour->value(), banc.etat.JourCourant());
    QCOMPARE(jour->text(), QString::number(banc.etat.JourCourant()));
    QVERIFY(banc.LabelDate().endsWith(QStringLiteral(" février 2023")));
  }

  // A day typed past the end of the month ends on its last day, where the arrows stop.
  void jourTapeApresLaFin_data() {
    QTest::addColumn<int>("annee");
    QTest::addColumn<int>("mois");
    QTest::addColumn<QString>("texte");
    QTest::addColumn<int>("jour");
    QTest::newRow("31 en février") << 2023 << 2 << "31" << 28;
    QTest::newRow("31 en février bissextile") << 2024 << 2 << "31" << 29;
    QTest::newRow("30 en février") << 2023 << 2 << "30" << 28;
    QTest::newRow("31 en avril") << 2023 << 4 << "31" << 30;
    // This row and the next are controls: a day that exists in the month must come through
    // unchanged, so the limit acts only beyond the month's length.
    QTest::newRow("31 en janvier") << 2023 << 1 << "31" << 31;
    QTest::newRow("12 en février") << 2023 << 2 << "12" << 12;
  }
  // The expected day is the smaller of the typed number and the month's length: 31 typed in April
  // gives 30. The value and the state are checked while the field still has the focus, so the
  // limit must act during typing; the text and the calendar are checked once the field is left.
  void jourTapeApresLaFin() {
    QFETCH(int, annee);
    QFETCH(int, mois);
    QFETCH(QString, texte);
    QFETCH(int, jour);
    Banc banc(annee);
    banc.page->PlaceCalendrier(mois, 14);
    QSpinBox* champ = banc.SelJour();
    champ->setFocus();
    champ->selectAll();
    QTest::keyClicks(champ, texte);
    QCOMPARE(champ->value(), jour);
    QCOMPARE(banc.etat.JourCourant(), jour);
    banc.Edit("EditTprMat")->setFocus();
    QCOMPARE(champ->text(), QString::number(jour));
    QCOMPARE(banc.Calendrier()->selectedDate(), QDate(annee, mois, jour));
  }

  // The value fields show six characters whole and stand in one column.
  void champsValeurs() {
    Banc banc(2026);
    const char* noms[] = {"EditTprMat",  "EditTprApm",   "EditPrecipitations",
                          "EditHauteur", "EditPressMat", "EditPressApm"};
    // Positions are converted to page coordinates, because x() alone is relative to each field's
    // parent and would not be comparable between fields in different containers.
    const int gauche = banc.Edit(noms[0])->mapTo(banc.page.get(), QPoint()).x();
    for (const char* nom : noms) {
      QLineEdit* edit = banc.Edit(nom);
      QCOMPARE(edit->mapTo(banc.page.get(), QPoint()).x(), gauche);
      QCOMPARE(edit->width(), banc.Edit(noms[0])->width());
      for (const char* texte : {"-12,5", "1013,2", "123456", "-88,88"}) {
        edit->setText(QString::fromLatin1(texte));
        // The whole text is in view when the cursor moves across it without scrolling.
        edit->setCursorPosition(0);
        // Drawing the field brings its horizontal scrolling up to date with the cursor, so the
        // cursor rectangle read next is the one a user would see.
        edit->grab();
        const int debut = edit->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x();
        edit->setCursorPosition(int(strlen(texte)));
        edit->grab();
        const int fin = edit->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x();
        const int largeur = edit->fontMetrics().horizontalAdvance(QString::fromLatin1(texte));
        // Without scrolling, the cursor travels exactly the width of the text: for a text of 45
        // pixels it might go from 4 to 49. In a field too narrow, the text slides and the cursor
        // stays inside the edge, so the distance comes out shorter than the text. One pixel is
        // allowed for rounding.
        QVERIFY2(qAbs(fin - debut - largeur) <= 1 && debut >= 0 && fin < edit->width(),
                 qPrintable(QStringLiteral("%1 « %2 » : %3 à %4 pour %5 px dans %6")
                                .arg(nom, texte)
                                .arg(debut)
                                .arg(fin)
                                .arg(largeur)
                                .arg(edit->width())));
      }
    }
  }

  // The record changes under the page while month and day stay the same. PlaceCalendrier must
  // therefore refill everything even when asked for the date it is already on; treating that as
  // "no change" would leave the 2003 label and the old reading on screen.
  void autreReleveGardeLeJour() {
    Banc banc(2003);
    banc.page->PlaceCalendrier(3, 15);
    banc.etat.ModifieReleve([&](TReleve& r) { r.Annee = 2004; });
    banc.etat.ModifieJour(3, 15, [&](TJour& j) { j.TprMat = QStringLiteral("7"); });
    banc.page->PlaceCalendrier(banc.etat.MoisCourant(), banc.etat.JourCourant());
    QCOMPARE(banc.LabelDate(), QStringLiteral("15 mars 2004"));
    QCOMPARE(banc.Edit("EditTprMat")->text(), QStringLiteral("7"));
    QCOMPARE(banc.Calendrier()->selectedDate(), QDate(2004, 3, 15));
  }

  // The day current in a leap year may not exist in the next record. PlaceCalendrier accepts 29
  // February for 2023 and brings it back to 28, so callers can pass on the old month and day
  // unchecked.
  void vingtNeufFevrierSurAnneeCommune() {
    Banc banc(2024);
    banc.page->PlaceCalendrier(2, 29);
    banc.etat.ModifieReleve([&](TReleve& r) { r.Annee = 2023; });
    banc.page->PlaceCalendrier(banc.etat.MoisCourant(), banc.etat.JourCourant());
    QCOMPARE(banc.SelJour()->value(), 28);
    QCOMPARE(banc.SelJour()->maximum(), 28);
    QCOMPARE(banc.LabelDate(), QStringLiteral("28 février 2023"));
  }

  void aujourdhui() {
    const QDate today = QDate::currentDate();
    Banc banc(today.year());
    banc.page->ActiveAujourdhui(true);
    QVERIFY(banc.page->AujourdhuiActif());
    // Moves to another month first, so the button has something to do: 1 February when today is in
    // January, otherwise 1 January. The record itself is of the current year, as today must be one
    // of its days.
    banc.page->PlaceCalendrier(today.month() == 1 ? 2 : 1, 1);
    banc.Clique("Aujourdhui");
    QCOMPARE(banc.etat.MoisCourant(), today.month());
    QCOMPARE(banc.etat.JourCourant(), today.day());
    QCOMPARE(banc.Calendrier()->selectedDate(), today);
    banc.page->ActiveAujourdhui(false);
    QVERIFY(!banc.page->AujourdhuiActif());
  }

  // Built without Banc, because the state must stay as its constructor leaves it, with no year
  // set. Choosing a day still sends JourChange, but with an invalid date, so receivers have to
  // test the date before using it. The fields show "-" and the record stays unmarked.
  void sansReleveRienNeBouge() {
    EtatApplication etat;
    QuestionsEssai demandes;
    PageEdition page(etat, demandes);
    QSignalSpy jours(&page, &PageEdition::JourChange);
    page.ChoisitJour(5);
    QCOMPARE(jours.count(), 1);
    QVERIFY(!jours.first().first().toDate().isValid());
    QCOMPARE(page.findChild<QLineEdit*>("EditTprMat")->text(), QStringLiteral("-"));
    QVERIFY(!etat.Modifie());
  }

  // --- Showing a day ---

  void codesInconnus_data() {
    QTest::addColumn<QString>("moment");
    QTest::addColumn<int>("code");
    QTest::newRow("matin 30") << "Mat" << 30;
    // 23 lies just below 24, the code for no pictogram, and still has to be treated as unknown for
    // the afternoon. Checking only for codes above 24 would let it through.
    QTest::newRow("après-midi 23") << "Apm" << 23;
  }
  void codesInconnus() {
    QFETCH(QString, moment);
    QFETCH(int, code);
    Banc banc(2003);
    banc.etat.ModifieJour(1, 2, [&](TJour& j) {
      // Temps and DirVent give access to the field of the chosen half of the day, so they can be
      // assigned to. Direction 9 is outside the eight compass points and is not the "none" value
      // 12 either.
      Temps(j, moment == "Mat" ? Moment::Mat : Moment::Apm) = code;
      DirVent(j, moment == "Mat" ? Moment::Mat : Moment::Apm) = 9;
    });
    const TJour& jour = banc.Jour(1, 2);
    banc.page->ChoisitJour(2);
    QCOMPARE(banc.CadresVisibles(moment), 0);
    QVERIFY(!banc.Case("CBTps" + moment)->isChecked());
    QVERIFY(!banc.Deplie("CPTps" + moment));
    // Showing the day is enough to replace unknown codes in the record by the "none" values. This
    // is not a user's change, so the modified flag must stay down.
    QCOMPARE(jour.TempsMat, 24);
    QCOMPARE(jour.TempsApm, 24);
    QCOMPARE(jour.DirVentMat, 12);
    QCOMPARE(jour.DirVentApm, 12);
    QVERIFY(!banc.etat.Modifie());
  }

  void afficheJour() {
    Banc banc(2003);
    // Mixes filled and empty readings so that both appearances are checked in one display. Force 0
    // with direction 5 is a pair that clicks do not produce, since choosing "Nul" clears the
    // direction; a record can hold it, and display has to leave it alone.
    banc.etat.ModifieJour(5, 3, [](TJour& jour) {
      jour.TprMat = QStringLiteral("-2,5");
      jour.PressApm = QStringLiteral("1013");
      jour.DirVentApm = 5;
      jour.ForceVentApm = 0;
      jour.TempsMat = 20;
      jour.Commentaire = QStringLiteral("Gelée blanche");
    });
    const TJour& jour = banc.Jour(5, 3);
    // The focus is put here before the move to check, further down, that filling the widgets does
    // not take it away.
    banc.Edit("EditComment")->setFocus();
    banc.page->PlaceCalendrier(5, 3);
    QCOMPARE(banc.Edit("EditTprMat")->text(), QStringLiteral("-2,5"));
    QVERIFY(banc.Case("CBTprMin")->isChecked());
    QCOMPARE(banc.Edit("EditTprApm")->text(), QStringLiteral("-"));
    QVERIFY(!banc.Case("CBTprMax")->isChecked());
    QVERIFY(banc.Case("CBPressApm")->isChecked());
    QVERIFY(banc.Surligne("LblApmSO"));
    QVERIFY(banc.Case("CBDirVentApm")->isChecked());
    QCOMPARE(banc.LigneForce("ForceApm"), 0);
    QCOMPARE(jour.DirVentApm, 5);  // showing a day never applies the "Nul" rule
    QVERIFY(banc.Deplie("CPTpsMat"));
    QVERIFY(banc.Entoure("SelMat4", "ImgMatOrage"));
    QCOMPARE(banc.Edit("EditComment")->text(), QStringLiteral("Gelée blanche"));
    QVERIFY(banc.Edit("EditComment")->hasFocus());
    QVERIFY(!banc.etat.Modifie());
    QVERIFY(!banc.etat.ForcageChoix());
  }

  // --- Value fields ---

  void cocheMinimale() {
    // Ticking the box stands for a reading: it writes "0" in the field and in the record and moves
    // the focus to the field, ready for typing. Unticking goes back to "-", the text for no
    // reading.
    Banc banc(2003);
    banc.page->PlaceCalendrier(6, 10);
    banc.Clique("CBTprMin");
    QCOMPARE(banc.Edit("EditTprMat")->text(), QStringLiteral("0"));
    QCOMPARE(banc.Jour(6, 10).TprMat.texte(), QStringLiteral("0"));
    QVERIFY(banc.Edit("EditTprMat")->hasFocus());
    QVERIFY(banc.etat.Modifie());
    banc.Clique("CBTprMin");
    QCOMPARE(banc.Edit("EditTprMat")->text(), QStringLiteral("-"));
    QCOMPARE(banc.Jour(6, 10).TprMat.texte(), QStringLiteral("-"));
    QVERIFY(!banc.Case("CBTprMin")->isChecked());
  }

  void saisieValeur_data() {
    QTest::addColumn<QString>("champ");
    QTest::addColumn<QString>("caseACocher");
    QTest::addColumn<QString>("tape");
    QTest::addColumn<QString>("enregistre");
    QTest::newRow("précipitations") << "EditPrecipitations"
                                    << "CBPrec"
                                    << "12,5"
                                    << "12,5";
    // The seventh character is refused while the first six stay: the limit cuts the input short
    // and does not reject it whole.
    QTest::newRow("coupé à 6") << "EditPrecipitations"
                               << "CBPrec"
                               << "1234567"
                               << "123456";
    QTest::newRow("point-virgule refusé") << "EditTprApm"
                                          << "CBTprMax"
                                          << "1;2"
                                          << "12";
    // The omega has no code in Windows-1252, so the field drops that character alone and keeps the
    // "4" typed before it.
    QTest::newRow("hors Windows-1252 refusé") << "EditHauteur"
                                              << "CBHautNeige"
                                              << "4Ω"
                                              << "4";
    QTest::newRow("pression") << "EditPressApm"
                              << "CBPressApm"
                              << "1021"
                              << "1021";
  }
  void saisieValeur() {
    QFETCH(QString, champ);
    QFETCH(QString, caseACocher);
    QFETCH(QString, tape);
    QFETCH(QString, enregistre);
    Banc banc(2003);
    banc.page->PlaceCalendrier(7, 14);
    banc.Tape(champ, tape);
    QVERIFY(banc.Case(caseACocher)->isChecked());
    const TJour& jour = banc.Jour(7, 14);
    // A row names the widget and not the TJour member, so the typed text is looked for among all
    // six readings of the day.
    const QStringList valeurs = {jour.TprMat,    jour.TprApm,   jour.Precipitations,
                                 jour.HautNeige, jour.PressMat, jour.PressApm};
    QVERIFY2(valeurs.contains(enregistre), qPrintable(valeurs.join(u'|')));
    QVERIFY(banc.etat.Modifie());
    // An erased day equals a default TJour, which makes this comparison cover the fields of the
    // neighbouring day in one go.
    QCOMPARE(banc.Jour(7, 15), TJour{});  // nothing written beside the selected day
  }

  // Emptying a field works in two steps. While the user is still in it, the record holds an empty
  // text and the box stays ticked; once the focus leaves, both field and record turn to "-" and
  // the box is unticked. Turning to "-" at the first step would put a dash in the way of someone
  // about to type a new value.
  void champVideDevientTiret() {
    Banc banc(2003);
    banc.etat.ModifieJour(1, 1, [&](TJour& j) { j.PressMat = QStringLiteral("1015"); });
    banc.page->PlaceCalendrier(1, 1);
    banc.Tape("EditPressMat", QString());
    QCOMPARE(banc.Jour(1, 1).PressMat.texte(), QString());
    QVERIFY(banc.Case("CBPressMat")->isChecked());  // an empty text counts as a value
    banc.Edit("EditPressApm")->setFocus();
    QCOMPARE(banc.Edit("EditPressMat")->text(), QStringLiteral("-"));
    QCOMPARE(banc.Jour(1, 1).PressMat.texte(), QStringLiteral("-"));
    QVERIFY(!banc.Case("CBPressMat")->isChecked());
  }

  // What the program put in a value field for "nothing typed" is replaced by what the
  // user types: the "0" of a ticked box, a "-" clicked into. A real value is edited.
  void saisieRemplaceLeTexteAffiche_data() {
    QTest::addColumn<QString>("avant");  // the reading shown
    QTest::addColumn<bool>("coche");     // the box is ticked first, else the field is clicked
    QTest::addColumn<QString>("tape");
    QTest::addColumn<QString>("enregistre");
    QTest::newRow("case cochée, -3,5") << "-" << true << "-3,5" << "-3,5";
    QTest::newRow("case cochée, 12") << "-" << true << "12" << "12";
    QTest::newRow("clic dans -, 3") << "-" << false << "3" << "3";
    QTest::newRow("clic dans -, -3") << "-" << false << "-3" << "-3";
    // The contrast to the rows above: "12" is a real reading, so the "5" is added behind it and
    // gives "125". With "-" or the "0" of the box, the typed text stands alone: "-3" and not
    // "--3", "12" and not "012".
    QTest::newRow("clic dans 12, 5") << "12" << false << "5" << "125";
  }
  void saisieRemplaceLeTexteAffiche() {
    QFETCH(QString, avant);
    QFETCH(bool, coche);
    QFETCH(QString, tape);
    QFETCH(QString, enregistre);
    Banc banc(2003);
    banc.etat.ModifieJour(6, 10, [&](TJour& j) { j.TprMat = avant; });
    banc.page->PlaceCalendrier(6, 10);
    QLineEdit* edit = banc.Edit("EditTprMat");
    if (coche) {
      banc.Clique("CBTprMin");
    } else {
      QTest::mouseClick(edit, Qt::LeftButton);
      // Puts the cursor at the end whatever spot the click hit. End also drops a selection, so the
      // replacement of "-" cannot rest simply on the click having selected it.
      QTest::keyClick(edit, Qt::Key_End);
    }
    QVERIFY(edit->hasFocus());
    QTest::keyClicks(edit, tape);
    QCOMPARE(banc.Jour(6, 10).TprMat.texte(), enregistre);
    QVERIFY(banc.Case("CBTprMin")->isChecked());
  }

  // The "-" set when the field was left empty must behave like one shown from the record: typing
  // after a click gives "1013", not "-1013".
  void champQuitteVidePuisSaisi() {
    Banc banc(2003);
    banc.page->PlaceCalendrier(1, 1);
    banc.Tape("EditPressMat", QString());
    banc.Edit("EditPressApm")->setFocus();  // left empty: "-"
    QLineEdit* edit = banc.Edit("EditPressMat");
    QTest::mouseClick(edit, Qt::LeftButton);
    QTest::keyClicks(edit, QStringLiteral("1013"));
    QCOMPARE(banc.Jour(1, 1).PressMat.texte(), QStringLiteral("1013"));
  }

  // Pasting puts the whole text in at once, with no digit key to trigger the replacement, and
  // still must not leave "-7,5" behind.
  void collerDansUnTiret() {
    Banc banc(2003);
    banc.page->PlaceCalendrier(1, 1);
    QGuiApplication::clipboard()->setText(QStringLiteral("7,5"));
    QLineEdit* edit = banc.Edit("EditPrecipitations");
    QTest::mouseClick(edit, Qt::LeftButton);
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(banc.Jour(1, 1).Precipitations.texte(), QStringLiteral("7,5"));
  }

  void commentaire() {
    Banc banc(2003);
    banc.page->PlaceCalendrier(5, 3);
    // 80 accented letters fill the field exactly. As "é" takes two bytes in UTF-8, the test also
    // shows that the limit counts characters.
    const QString texte(80, u'é');
    QLineEdit* comment = banc.Edit("EditComment");
    comment->setFocus();
    comment->setText(texte);  // pasted: not yet in the record
    // setText is a change made by the program, for which QLineEdit does not send textEdited. The
    // record therefore stays empty here until the key press that follows.
    QCOMPARE(banc.Jour(5, 3).Commentaire.texte(), QString());
    QTest::keyClick(comment, Qt::Key_End);
    QCOMPARE(banc.Jour(5, 3).Commentaire.texte(), texte);
    QVERIFY(banc.etat.Modifie());
    QTest::keyClicks(comment, QStringLiteral(";x"));
    QCOMPARE(comment->text(), texte);  // full, and ";" refused anyway
    // Looks at the next day and at the same day of the previous month, so a comment filed under a
    // wrong day or a wrong month would show.
    QCOMPARE(banc.Jour(5, 4).Commentaire.texte(), QString());
    QCOMPARE(banc.Jour(4, 3).Commentaire.texte(), QString());
  }

  // A comment read from the file (up to 100 characters) is shown and kept whole;
  // the field limits typing to 80 on a day whose comment is shorter.
  void commentaireLongGarde_data() {
    QTest::addColumn<int>("longueur");
    QTest::addColumn<int>("apresSaisie");
    // The length after typing is the larger of 80 and the starting length. From 20 characters, 60
    // of the 100 typed are accepted; from 90, none is.
    QTest::newRow("100") << 100 << 100;
    QTest::newRow("90") << 90 << 90;
    QTest::newRow("80") << 80 << 80;
    QTest::newRow("20") << 20 << 80;
  }
  void commentaireLongGarde() {
    QFETCH(int, longueur);
    QFETCH(int, apresSaisie);
    Banc banc(2003);
    const QString texte(longueur, u'é');
    banc.etat.ModifieJour(5, 3, [&](TJour& j) { j.Commentaire = texte; });
    banc.page->PlaceCalendrier(5, 3);
    QLineEdit* comment = banc.Edit("EditComment");
    // A QLineEdit cuts a text down to its maximum length, so a fixed limit of 80 would shorten a
    // comment of 90 or 100 on display, and the shorter text could then reach the record.
    QCOMPARE(comment->text(), texte);
    comment->setFocus();
    QTest::keyClick(comment, Qt::Key_End);
    QCOMPARE(banc.Jour(5, 3).Commentaire.texte(), texte);
    QTest::keyClicks(comment, QString(100, u'x'));
    QCOMPARE(banc.Jour(5, 3).Commentaire.texte().size(), apresSaisie);
    QVERIFY(banc.Jour(5, 3).Commentaire.texte().startsWith(texte));
  }

  // Every change of the comment's text is stored and marks the record, with or
  // without a key: the context menu's "Coller", "Couper", "Annuler".
  void commentaireSansTouche_data() {
    QTest::addColumn<QString>("avant");
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("apres");
    QTest::newRow("Coller") << "" << "coller" << "Orage";
    QTest::newRow("Couper") << "Brume" << "couper" << "";
    QTest::newRow("Coller puis Annuler") << "Brume" << "annuler" << "Brume";
  }
  // paste, cut and undo count as edits by the user for QLineEdit, unlike setText, so no key is
  // needed for the text to be stored. In the undo row the comment ends as it began, "Brume", and
  // the record is marked all the same.
  void commentaireSansTouche() {
    QFETCH(QString, avant);
    QFETCH(QString, action);
    QFETCH(QString, apres);
    Banc banc(2003);
    banc.etat.ModifieJour(5, 3, [&](TJour& j) { j.Commentaire = avant; });
    banc.page->PlaceCalendrier(5, 3);
    QLineEdit* comment = banc.Edit("EditComment");
    QGuiApplication::clipboard()->setText(QStringLiteral("Orage"));
    comment->selectAll();
    if (action == QLatin1String("couper")) {
      comment->cut();
    } else {
      comment->paste();
      // Checks the state halfway. Without it, the undo row would pass even if neither the paste
      // nor the undo were stored, since its final text equals the first.
      QCOMPARE(banc.Jour(5, 3).Commentaire.texte(), QStringLiteral("Orage"));
      if (action == QLatin1String("annuler")) comment->undo();
    }
    QCOMPARE(banc.Jour(5, 3).Commentaire.texte(), apres);
    QVERIFY(banc.etat.Modifie());
    // Goes to another day and back, so the text compared next has been filled in again from the
    // record.
    banc.page->PlaceCalendrier(5, 4);
    banc.page->PlaceCalendrier(5, 3);
    QCOMPARE(comment->text(), apres);
  }

  void commentairesMasques() {
    Banc banc(2003);
    banc.page->AfficheCommentaires(false);
    QVERIFY(!banc.Visible("EditComment"));
    banc.page->AfficheCommentaires(true);
    QVERIFY(banc.Visible("EditComment"));
  }

  // --- Wind ---

  void directionDeuxClics() {
    // A second click on the chosen direction takes it back: NE records 1, then 12 for none, with
    // the highlight and the box following. The afternoon direction must not move with the morning
    // one.
    Banc banc(2003);
    banc.page->PlaceCalendrier(2, 2);
    banc.Clique("LblMatNE");
    QCOMPARE(banc.Jour(2, 2).DirVentMat, 1);
    QVERIFY(banc.Surligne("LblMatNE"));
    QVERIFY(banc.Case("CBDirVentMat")->isChecked());
    QVERIFY(banc.etat.Modifie());
    banc.Clique("LblMatNE");
    QCOMPARE(banc.Jour(2, 2).DirVentMat, 12);
    for (const char* point : {"N", "NE", "E", "SE", "S", "SO", "O", "NO"})
      QVERIFY(!banc.Surligne(QStringLiteral("LblMat") + point));
    QVERIFY(!banc.Case("CBDirVentMat")->isChecked());
    QCOMPARE(banc.Jour(2, 2).DirVentApm, 12);
  }

  // "Nul" and a direction exclude each other when the user chooses. Clicking a direction while the
  // force is 0 raises the force to 1, and the list moves to that line.
  void directionReleveNul() {
    Banc banc(2003);
    banc.etat.ModifieJour(2, 3, [&](TJour& j) { j.ForceVentApm = 0; });
    banc.page->PlaceCalendrier(2, 3);
    banc.Clique("LblApmS");
    QCOMPARE(banc.Jour(2, 3).DirVentApm, 4);
    QCOMPARE(banc.Jour(2, 3).ForceVentApm, 1);
    QCOMPARE(banc.LigneForce("ForceApm"), 1);
  }

  // The same rule from the other side: choosing "Nul" drops the direction. The force box stays
  // ticked, because 0 is a recorded force; only 8 means that none was recorded.
  void nulEffaceDirection() {
    Banc banc(2003);
    banc.etat.ModifieJour(2, 4, [&](TJour& j) { j.DirVentMat = 6; });
    banc.etat.ModifieJour(2, 4, [&](TJour& j) { j.ForceVentMat = 3; });
    banc.page->PlaceCalendrier(2, 4);
    banc.CliqueLigne("ForceMat", 0);
    QCOMPARE(banc.Jour(2, 4).ForceVentMat, 0);
    QCOMPARE(banc.Jour(2, 4).DirVentMat, 12);
    QVERIFY(!banc.Surligne("LblMatO"));
    QVERIFY(!banc.Case("CBDirVentMat")->isChecked());
    QVERIFY(banc.Case("CBForceVentMat")->isChecked());
  }

  void forceDeuxClicsPuisCase() {
    Banc banc(2003);
    banc.page->PlaceCalendrier(2, 5);
    banc.CliqueLigne("ForceApm", 3);
    QCOMPARE(banc.Jour(2, 5).ForceVentApm, 3);
    QVERIFY(banc.Case("CBForceVentApm")->isChecked());
    banc.CliqueLigne("ForceApm", 3);
    QCOMPARE(banc.Jour(2, 5).ForceVentApm, 8);
    QCOMPARE(banc.LigneForce("ForceApm"), -1);
    QVERIFY(!banc.Case("CBForceVentApm")->isChecked());
    banc.Clique("CBForceVentApm");
    QCOMPARE(banc.Jour(2, 5).ForceVentApm, 1);
    QCOMPARE(banc.LigneForce("ForceApm"), 1);
    QVERIFY(banc.Case("CBForceVentApm")->isChecked());
  }

  void forceAuClavier() {
    Banc banc(2003);
    banc.page->PlaceCalendrier(2, 6);
    auto* liste = banc.Controle<ListeForces>("ForceMat");
    liste->setFocus();
    QTest::keyClick(liste, Qt::Key_Down);
    QTest::keyClick(liste, Qt::Key_Down);
    QCOMPARE(banc.Jour(2, 6).ForceVentMat, 1);
    QVERIFY(banc.etat.Modifie());
    QTest::keyClick(liste, Qt::Key_Space);  // Space keeps the line it stays on
    QCOMPARE(banc.Jour(2, 6).ForceVentMat, 1);
    QCOMPARE(banc.LigneForce("ForceMat"), 1);
  }

  // Space chooses the focused line and never clears it, however often it is pressed.
  void espaceGardeLaForce() {
    Banc banc(2003);
    banc.etat.ModifieJour(2, 8, [&](TJour& j) { j.DirVentMat = 2; });
    banc.etat.ModifieJour(2, 8, [&](TJour& j) { j.ForceVentMat = 3; });
    banc.page->PlaceCalendrier(2, 8);
    auto* liste = banc.Controle<ListeForces>("ForceMat");
    QWidget* caseDirection = banc.Controle("CBDirVentMat");
    // The list is reached by a real Tab from the box before it, so the test covers what the list
    // does when the focus arrives by keyboard.
    caseDirection->setFocus(Qt::TabFocusReason);
    QTest::keyClick(caseDirection, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), liste);
    for (int fois = 0; fois < 3; ++fois) {
      QTest::keyClick(liste, Qt::Key_Space);
      QCOMPARE(banc.Jour(2, 8).ForceVentMat, 3);
      QCOMPARE(banc.Jour(2, 8).DirVentMat, 2);
      QCOMPARE(banc.LigneForce("ForceMat"), 3);
      QVERIFY(banc.Surligne("LblMatE"));
    }
    // Confirming with Enter and then leaving must keep the recorded force too, just as Space does.
    QTest::keyClick(liste, Qt::Key_Return);
    QTest::keyClick(liste, Qt::Key_Tab);
    QCOMPARE(banc.Jour(2, 8).ForceVentMat, 3);
    QCOMPARE(banc.Jour(2, 8).DirVentMat, 2);
    // The mouse still clears the recorded line.
    banc.CliqueLigne("ForceMat", 3);
    QCOMPARE(banc.Jour(2, 8).ForceVentMat, 8);
    QCOMPARE(banc.Jour(2, 8).DirVentMat, 2);
  }

  // Space on an empty list chooses the line with the focus: "Nul" clears the
  // direction, as a click on it does; a second Space keeps it.
  void espaceSurListeVide() {
    Banc banc(2003);
    banc.etat.ModifieJour(2, 9, [&](TJour& j) { j.DirVentApm = 5; });
    banc.page->PlaceCalendrier(2, 9);
    auto* liste = banc.Controle<ListeForces>("ForceApm");
    liste->setFocus(Qt::TabFocusReason);
    // Nothing is selected at this point, yet row 0 is current: that is the line Space will act on.
    QCOMPARE(liste->currentRow(), 0);
    QTest::keyClick(liste, Qt::Key_Space);
    QCOMPARE(banc.Jour(2, 9).ForceVentApm, 0);
    QCOMPARE(banc.Jour(2, 9).DirVentApm, 12);
    QTest::keyClick(liste, Qt::Key_Space);
    QCOMPARE(banc.Jour(2, 9).ForceVentApm, 0);
    QCOMPARE(banc.LigneForce("ForceApm"), 0);
    QTest::keyClick(liste, Qt::Key_Down);
    QTest::keyClick(liste, Qt::Key_Space);
    QCOMPARE(banc.Jour(2, 9).ForceVentApm, 1);
    QTest::keyClick(liste, Qt::Key_Space);
    QCOMPARE(banc.Jour(2, 9).ForceVentApm, 1);
  }

  // What a saved file holds after Space on the recorded force.
  void espaceForceFichier() {
    Banc banc(2003);
    banc.etat.ModifieJour(2, 10, [&](TJour& j) { j.DirVentApm = 2; });
    banc.etat.ModifieJour(2, 10, [&](TJour& j) { j.ForceVentApm = 3; });
    banc.page->PlaceCalendrier(2, 10);
    auto* liste = banc.Controle<ListeForces>("ForceApm");
    liste->setFocus(Qt::TabFocusReason);
    QTest::keyClick(liste, Qt::Key_Space);
    QTest::keyClick(liste, Qt::Key_Space);
    QTemporaryDir dossier;
    const QString chemin = dossier.filePath("vent.met");
    QString erreur;
    QVERIFY2(EnregistreReleve(chemin, banc.etat.Releve(), &erreur), qPrintable(erreur));
    // A separate record is filled from the file, so the values compared are the ones written to
    // disk and not those still in memory.
    TReleve relu;
    QVERIFY(ChargeReleve(chemin, relu, nullptr));
    QCOMPARE(relu.Jour(2, 10).DirVentApm, 2);
    QCOMPARE(relu.Jour(2, 10).ForceVentApm, 3);
  }

  // The arrows pass over "Nul" without losing the direction; staying on it clears it.
  void forceAuClavierGardeLaDirection_data() {
    QTest::addColumn<int>("descentes");
    QTest::addColumn<int>("finale");  // 0: stay on "Nul"; -1: Enter; -2: Space; -3: Tab away
    QTest::addColumn<int>("force");
    QTest::addColumn<int>("direction");
    QTest::newRow("passe sur Nul") << 2 << 0 << 1 << 4;
    QTest::newRow("reste sur Nul, Tab") << 1 << -3 << 0 << 12;
    QTest::newRow("Entrée sur Nul") << 1 << -1 << 0 << 12;
    QTest::newRow("Espace sur Nul") << 1 << -2 << 0 << 12;
    QTest::newRow("Faible puis Tab") << 2 << -3 << 1 << 4;
  }
  void forceAuClavierGardeLaDirection() {
    QFETCH(int, descentes);
    QFETCH(int, finale);
    QFETCH(int, force);
    QFETCH(int, direction);
    Banc banc(2003);
    banc.page->PlaceCalendrier(2, 7);
    auto* sud = banc.Controle("LblMatS");
    sud->setFocus(Qt::TabFocusReason);
    QTest::keyClick(sud, Qt::Key_Space);
    QVERIFY(banc.Surligne("LblMatS"));
    QVERIFY(banc.Case("CBDirVentMat")->isChecked());
    auto* liste = banc.Controle<ListeForces>("ForceMat");
    // Walks to the list with Tab, as a user does. The limit of 12 steps ends the loop if the focus
    // order does not lead there, and the comparison after it then reports the failure.
    for (int i = 0; i < 12 && QApplication::focusWidget() != liste; ++i)
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), liste);
    for (int i = 0; i < descentes; ++i) QTest::keyClick(liste, Qt::Key_Down);
    // Holds in all rows, including those standing on "Nul": an arrow key alone must not yet cost
    // the user the direction.
    QCOMPARE(banc.Jour(2, 7).DirVentMat, 4);
    if (finale == -1) QTest::keyClick(liste, Qt::Key_Return);
    if (finale == -2) QTest::keyClick(liste, Qt::Key_Space);
    if (finale == -3) QTest::keyClick(liste, Qt::Key_Tab);
    QCOMPARE(banc.Jour(2, 7).ForceVentMat, force);
    QCOMPARE(banc.Jour(2, 7).DirVentMat, direction);
    QCOMPARE(banc.Surligne("LblMatS"), direction == 4);
    QCOMPARE(banc.Case("CBDirVentMat")->isChecked(), direction == 4);
    QCOMPARE(banc.LigneForce("ForceMat"), force);
  }

  void caseDirectionVideSansEffet() {
    Banc banc(2003);
    banc.etat.ModifieJour(3, 1, [&](TJour& j) { j.TempsMat = 4; });
    banc.page->PlaceCalendrier(3, 1);
    banc.Clique("CBDirVentMat");
    QVERIFY(!banc.Case("CBDirVentMat")->isChecked());
    QCOMPARE(banc.Jour(3, 1).DirVentMat, 12);
    // The forced redisplay is over: a click on the recorded pictogram clears it.
    banc.Clique("ImgMatNuageux2");
    QCOMPARE(banc.Jour(3, 1).TempsMat, 24);
    banc.Clique("LblMatE");
    banc.Clique("CBDirVentMat");  // unticking clears the direction
    QCOMPARE(banc.Jour(3, 1).DirVentMat, 12);
    QVERIFY(!banc.Surligne("LblMatE"));
  }

  // --- Pictograms ---

  void brouillardDeuxClics() {
    // Fog, code 12, sits in the part that folds away, so the panel is opened first. The second
    // click clears the code, but the panel must stay open: an empty weather code folds it when a
    // day is shown, not while the user is working in it.
    Banc banc(2003);
    banc.page->PlaceCalendrier(11, 2);
    QVERIFY(!banc.Deplie("CPTpsMat"));
    banc.BasculePanneau("CPTpsMat");
    QVERIFY(banc.Deplie("CPTpsMat"));
    QCOMPARE(banc.Controle("ImgMatBrouillard")->toolTip(), QStringLiteral("Brouillard"));
    banc.Clique("ImgMatBrouillard");
    QCOMPARE(banc.Jour(11, 2).TempsMat, 12);
    QVERIFY(banc.Entoure("SelMat3", "ImgMatBrouillard"));
    QCOMPARE(banc.CadresVisibles("Mat"), 1);
    QVERIFY(banc.Case("CBTpsMat")->isChecked());
    banc.Clique("ImgMatBrouillard");
    QCOMPARE(banc.Jour(11, 2).TempsMat, 24);
    QCOMPARE(banc.CadresVisibles("Mat"), 0);
    QVERIFY(!banc.Case("CBTpsMat")->isChecked());
    QVERIFY(banc.Deplie("CPTpsMat"));
  }

  // Once folded by hand, the panel stays folded when a pictogram outside it is chosen. The frame
  // has to pass from the third group to the second, so a count of 1 shows that the hidden frame
  // was switched off as well.
  void replieEtPluieFaible() {
    Banc banc(2003);
    banc.etat.ModifieJour(11, 3, [&](TJour& j) { j.TempsMat = 12; });
    banc.page->PlaceCalendrier(11, 3);
    QVERIFY(banc.Deplie("CPTpsMat"));
    banc.BasculePanneau("CPTpsMat");
    QVERIFY(!banc.Deplie("CPTpsMat"));
    banc.Clique("ImgMatFaiblesPluies");
    QCOMPARE(banc.Jour(11, 3).TempsMat, 6);
    QVERIFY(!banc.Deplie("CPTpsMat"));
    QVERIFY(banc.Entoure("SelMat2", "ImgMatFaiblesPluies"));
    QCOMPARE(banc.CadresVisibles("Mat"), 1);
  }

  // Showing a day sets the panel from its code: open for 20, whose pictogram is inside, and folded
  // again for 3, whose pictogram is outside. The folding of the day before must not carry over.
  void panneauSuitLeJour() {
    Banc banc(2003);
    banc.etat.ModifieJour(8, 1, [&](TJour& j) { j.TempsApm = 20; });
    banc.etat.ModifieJour(8, 2, [&](TJour& j) { j.TempsApm = 3; });
    banc.page->PlaceCalendrier(8, 1);
    QVERIFY(banc.Deplie("CPTpsApm"));
    QVERIFY(banc.Entoure("SelApm4", "ImgApmOrage"));
    banc.page->ChoisitJour(2);
    QVERIFY(!banc.Deplie("CPTpsApm"));
    QVERIFY(banc.Entoure("SelApm", "ImgApmNuageux1"));
    QCOMPARE(banc.CadresVisibles("Apm"), 1);
  }

  // The weather box can only clear. Ticking it with nothing recorded has no pictogram to choose,
  // so it comes back unticked and the code stays 24.
  void caseTempsApresMidi() {
    Banc banc(2003);
    banc.etat.ModifieJour(9, 9, [&](TJour& j) { j.TempsApm = 7; });
    banc.page->PlaceCalendrier(9, 9);
    banc.Clique("CBTpsApm");
    QCOMPARE(banc.Jour(9, 9).TempsApm, 24);
    QCOMPARE(banc.CadresVisibles("Apm"), 0);
    banc.Clique("CBTpsApm");
    QVERIFY(!banc.Case("CBTpsApm")->isChecked());
    QCOMPARE(banc.Jour(9, 9).TempsApm, 24);
  }

  void indices() {
    Banc banc(2003);
    QCOMPARE(banc.Controle("ImgMatAvNeige")->toolTip(), QStringLiteral("Faibles averses de neige"));
    QVERIFY(banc.Controle("ImgApmAvNeige")->toolTip().isEmpty());
    QCOMPARE(banc.Controle("ImgApmBrouilgivr")->toolTip(), QStringLiteral("Brouillard givrant"));
  }

  // --- Modified flag ---

  // A mouse press on any of the 82 entry controls marks the record, even when it changes nothing.
  void pressionMarqueLeReleve() {
    Banc banc(2003);
    banc.page->PlaceCalendrier(10, 10);
    for (const char* cp : {"CPTpsMat", "CPTpsApm"}) banc.Controle<PanneauRepliable>(cp)->Deplie();
    QList<QWidget*> controles;
    for (auto* w : banc.page->findChildren<EtiquetteVent*>()) controles << w;
    for (auto* w : banc.page->findChildren<Pictogramme*>()) controles << w;
    for (auto* w : banc.page->findChildren<QCheckBox*>()) controles << w;
    // The name test keeps out the line edit that the day field contains. The comment field is left
    // out too, since the rule checked here concerns the other entry controls.
    for (auto* w : banc.page->findChildren<QLineEdit*>())
      if (w->objectName().startsWith("Edit") && w->objectName() != "EditComment") controles << w;
    for (auto* w : banc.page->findChildren<ListeForces*>()) controles << w->viewport();
    // Fixes how many controls were gathered, so that a search which finds too few cannot pass
    // unnoticed. Adding or removing an entry control means changing this number.
    QCOMPARE(controles.size(), 82);
    for (QWidget* controle : controles) {
      // Lowered before each control, otherwise the first press would vouch for all those after it.
      banc.etat.SetModifie(false);
      QTest::mousePress(controle, Qt::LeftButton, {}, QPoint(4, 4));
      QTest::mouseRelease(controle, Qt::LeftButton, {}, QPoint(4, 4));
      QVERIFY2(banc.etat.Modifie(), qPrintable(controle->objectName()));
    }
  }

  // A value field marks the record on a key that changes no text, while Tab on a wind label does
  // not. Space on that label makes a choice and does mark it. The direction recorded is 0, which
  // is N and must not be taken for "none".
  void touchesEtModifie() {
    Banc banc(2003);
    QLineEdit* edit = banc.Edit("EditTprMat");
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_Left);  // any key in a value field
    QVERIFY(banc.etat.Modifie());
    banc.etat.SetModifie(false);
    QWidget* nord = banc.Controle("LblMatN");
    nord->setFocus();
    QTest::keyClick(nord, Qt::Key_Tab);  // moving through the form changes nothing
    QVERIFY(!banc.etat.Modifie());
    nord->setFocus();
    QTest::keyClick(nord, Qt::Key_Space);
    QCOMPARE(banc.Selection().DirVentMat, 0);
    QVERIFY(banc.etat.Modifie());
  }

  // Tab follows the screen: date, comment, wind, pictograms, values.
  void ordreTabulation_data() {
    // Most rows sit where one group of controls hands over to the next, which is where a change in
    // the layout is most likely to upset the order.
    QTest::addColumn<QString>("depart");
    QTest::addColumn<QString>("suivant");
    QTest::newRow("commentaire -> rose") << "EditComment"
                                         << "LblMatN";
    QTest::newRow("rose dans le sens horaire") << "LblMatN"
                                               << "LblMatNE";
    QTest::newRow("rose -> case") << "LblMatNO"
                                  << "CBDirVentMat";
    QTest::newRow("case -> liste") << "CBDirVentMat"
                                   << "ForceMat";
    QTest::newRow("matin -> après-midi") << "CBForceVentMat"
                                         << "LblApmN";
    QTest::newRow("vent -> pictogrammes") << "CBForceVentApm"
                                          << "CBTpsMat";
    QTest::newRow("pictogrammes -> valeurs") << "ImgApmNeige"
                                             << "CBTprMin";
    QTest::newRow("case -> champ") << "CBTprMin"
                                   << "EditTprMat";
    QTest::newRow("champ -> valeur suivante") << "EditTprMat"
                                              << "CBTprMax";
    QTest::newRow("précipitations -> neige") << "EditPrecipitations"
                                             << "CBHautNeige";
  }
  void ordreTabulation() {
    QFETCH(QString, depart);
    QFETCH(QString, suivant);
    Banc banc(2003);
    QWidget* controle = banc.Controle(depart);
    controle->setFocus();
    // A control that refused the focus would make the Tab start from somewhere else, so this is
    // checked before the key is sent.
    QVERIFY(controle->hasFocus());
    QTest::keyClick(controle, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget()->objectName(), suivant);
  }

  // Tab walks only over the pictograms one can see, folded or not, and Space on
  // each records the one seen with the focus.
  void tabulationPictogrammesVisibles_data() {
    QTest::addColumn<bool>("deplie");
    QTest::addColumn<int>("pictos");
    // The numbers count the pictograms met in both halves of the day together, with both panels in
    // the same state.
    QTest::newRow("plus de pictogrammes ouvert") << true << 22;
    QTest::newRow("plus de pictogrammes fermé") << false << 24;
  }
  // Walks with Tab from the last wind control through the weather zone until the focus leaves it.
  // Each pictogram met has to be visible and uncovered, and Space has to record its code for the
  // right half of the day. The total then tells whether one was skipped or met twice.
  void tabulationPictogrammesVisibles() {
    QFETCH(bool, deplie);
    QFETCH(int, pictos);
    Banc banc(2003);
    banc.page->PlaceCalendrier(4, 1);
    for (const char* cp : {"CPTpsMat", "CPTpsApm"}) {
      // The button toggles, so it is pressed only when the panel is not yet in the wanted state.
      if (banc.Deplie(cp) != deplie) banc.BasculePanneau(cp);
      QCOMPARE(banc.Deplie(cp), deplie);
    }
    QWidget* zone = banc.Controle("ZoneTemps");
    QWidget* depart = banc.Controle("CBForceVentApm");
    depart->setFocus(Qt::TabFocusReason);
    int vus = 0;
    // The walk normally ends when the focus leaves the zone; 80 steps is the stop for a focus that
    // would go round inside it.
    for (int pas = 0; pas < 80; ++pas) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      QWidget* focus = QApplication::focusWidget();
      QVERIFY(focus);
      QVERIFY2(focus->isVisible(), qPrintable(focus->objectName()));
      if (!zone->isAncestorOf(focus)) break;
      auto* picto = qobject_cast<Pictogramme*>(focus);
      // Other controls of the zone can take the focus too; they are passed over without being
      // counted.
      if (!picto) continue;
      ++vus;
      // Seen: nothing covers it.
      QWidget* fenetre = picto->window();
      // childAt returns the widget on top at that point, so a pictogram lying under an open panel
      // would give another widget here even though isVisible() is true for it.
      QCOMPARE(fenetre->childAt(picto->mapTo(fenetre, picto->rect().center())), picto);
      const Moment m = picto->objectName().startsWith("ImgMat") ? Moment::Mat : Moment::Apm;
      QTest::keyClick(picto, Qt::Key_Space);
      QCOMPARE(Temps(banc.Jour(4, 1), m), picto->Code());
      QVERIFY2(picto->isVisible(), qPrintable(picto->objectName()));
      // Recording refreshes the display. If that moved the focus or folded the panel, the next Tab
      // would start from another place and the count would be wrong.
      QCOMPARE(QApplication::focusWidget(), picto);
    }
    QCOMPARE(vus, pictos);
    for (const char* cp : {"CPTpsMat", "CPTpsApm"}) QCOMPARE(banc.Deplie(cp), deplie);
  }

  // A month entered through the widgets survives a save and a reload.
  void saisieSurvitEnregistrement() {
    Banc banc(2003);
    // The days are new, so every click here sets a value; on a day already filled the same clicks
    // could clear it. Temperature and comment differ from day to day, which lets a mix-up between
    // days show after the reload.
    for (int jour = 1; jour <= 3; ++jour) {
      banc.page->ChoisitJour(jour);
      banc.Tape("EditTprMat", QString::number(jour));
      banc.Tape("EditComment", QStringLiteral("jour ") + QString::number(jour));
      banc.Clique("LblApmO");
      banc.CliqueLigne("ForceApm", 2);
      banc.Clique("ImgMatOrages");
    }
    QTemporaryDir dossier;
    const QString chemin = dossier.filePath("essai.met");
    QString erreur;
    QVERIFY2(EnregistreReleve(chemin, banc.etat.Releve(), &erreur), qPrintable(erreur));
    TReleve relu;
    QVERIFY(ChargeReleve(chemin, relu, nullptr));
    QCOMPARE(relu, banc.etat.Releve());
    // Equality alone would also hold for two records left equally empty, so a few entries are
    // compared with the values that were typed and clicked.
    QCOMPARE(relu.Jour(1, 3).TprMat.texte(), QStringLiteral("3"));
    QCOMPARE(relu.Jour(1, 2).Commentaire.texte(), QStringLiteral("jour 2"));
    QCOMPARE(relu.Jour(1, 1).DirVentApm, 6);
    QCOMPARE(relu.Jour(1, 1).ForceVentApm, 2);
    QCOMPARE(relu.Jour(1, 3).TempsMat, 8);
  }

  void tientDansLaFenetre() {
    Banc banc(2026);
    // The limit is the size Banc gives the page, 790 by 470. If the widgets needed more at
    // minimum, they would no longer fit in it; the failure message gives the size they ask for.
    const QSize minimum = banc.page->minimumSizeHint();
    QVERIFY2(minimum.width() <= 790 && minimum.height() <= 470,
             qPrintable(QStringLiteral("%1 x %2").arg(minimum.width()).arg(minimum.height())));
  }
};

// The test class with its Q_OBJECT is declared in a .cpp file, so the code that moc generates for
// it has to be included here, after the class.
ESSAI_MAIN(TestPageEdition)
#include "tst_pageedition_ui.moc"
