/*
 * Types into the daily-entry page as a user would and looks at which fields end up marked as
 * suspicious. Every test gets a new state and a new page from init(), placed on 15 June 2026, and
 * cleanup() destroys them. Values go in through Saisit(), which leaves the field with Tab because
 * the check happens at that moment; Marque() and the field's tool tip then give the verdict. Two
 * tests also put values straight into the state, to see how the page treats what it did not type
 * itself.
 */
#include <QApplication>
#include <QLineEdit>
#include <QPainter>
#include <QTest>
#include <QToolTip>
#include <memory>

#include "document/EtatApplication.h"
#include "entry/fenetres/PageEdition.h"
#include "records/FichierMet.h"
#include "tests/Essais.h"
#include "tests/QuestionsEssai.h"
#include "verification/fenetres/MarqueValeur.h"

// The value fields of the daily-entry tab show a suspicious value once they are
// left, and never refuse it.
class TestSignalementValeurs : public QObject {
  Q_OBJECT
  std::shared_ptr<QuestionsEssai> m_demandes = std::make_shared<QuestionsEssai>();

  // The page is built on this state, so it is declared after it and destroyed before it; cleanup()
  // keeps the same order.
  std::unique_ptr<EtatApplication> m_etat;
  std::unique_ptr<PageEdition> m_page;

  // A misspelt name stops the whole run with a message, so callers can use the result without
  // testing it.
  QLineEdit* Edit(const char* nom) const {
    auto* edit = m_page->findChild<QLineEdit*>(QString::fromLatin1(nom));
    if (!edit) qFatal("champ introuvable : %s", nom);
    return edit;
  }
  // Types a text the way a user does, then leaves the field with Tab.
  void Saisit(const char* nom, const QString& texte, bool quitte = true) {
    QLineEdit* edit = Edit(nom);
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    // Characters are sent as text with an unknown key code, so a comma, a minus sign or a letter
    // needs no key of its own.
    for (const QChar c : texte)
      QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(c), Qt::NoModifier);
    // Without the Tab the field keeps the focus, and the value is still being typed as far as the
    // page knows.
    if (quitte) QTest::keyClick(edit, Qt::Key_Tab);
  }
  // Looks at the field as it is now, so it must be called after the field has been left.
  bool Marque(const char* nom) const { return ValeurMarquee(Edit(nom)); }

  // Picture of the page with the field's tool tip, for the documentation.
  void Capture(QLineEdit* edit) {
    QToolTip::showText(edit->mapToGlobal(QPoint(edit->width() / 2, edit->height())),
                       edit->toolTip(), edit);
    // A tool tip is a top-level window of its own and is missing from the page's picture. It is
    // found by the name of Qt's internal class, then painted at its place relative to the page.
    QPixmap image = m_page->grab();
    for (QWidget* fenetre : QApplication::topLevelWidgets())
      if (fenetre->inherits("QTipLabel") && fenetre->isVisible()) {
        QPainter peintre(&image);
        peintre.drawPixmap(m_page->mapFromGlobal(fenetre->pos()), fenetre->grab());
      }
    image.save(qEnvironmentVariable("METEO_CAPTURE") + "/valeur-signalee.png");
    QToolTip::hideText();
  }

 private slots:
  void initTestCase() { QLocale::setDefault(QLocale(QLocale::French, QLocale::France)); }

  void init() {
    m_etat = std::make_unique<EtatApplication>();
    m_etat->ModifieReleve([&](TReleve& r) { r.Annee = 2026; });
    m_etat->ModifieReleve([&](TReleve& r) { r.Lieu = QStringLiteral("Rennes"); });
    m_etat->ModifieReleve([](TReleve& r) { EffaceReleve(r); });
    m_etat->DefinitLabelAn(QStringLiteral("2026"));
    m_page = std::make_unique<PageEdition>(*m_etat, *m_demandes);
    m_page->resize(790, 470);
    m_page->show();
    m_page->activateWindow();
    // Focus and Tab work only in an active window, and the marks depend on the field being left.
    QVERIFY(QTest::qWaitForWindowActive(m_page.get()));
    m_page->PlaceCalendrier(6, 15);
  }
  void cleanup() {
    m_page.reset();
    m_etat.reset();
  }

  void signaleQuandOnQuitteLeChamp() {
    Saisit("EditTprApm", QStringLiteral("60,1"), false);
    QVERIFY(!Marque("EditTprApm"));  // nothing while typing
    QTest::keyClick(Edit("EditTprApm"), Qt::Key_Tab);
    QVERIFY(Marque("EditTprApm"));
    QVERIFY2(Edit("EditTprApm")->toolTip().contains(QStringLiteral("limites plausibles")),
             qPrintable(Edit("EditTprApm")->toolTip()));
    if (qEnvironmentVariableIsSet("METEO_CAPTURE")) Capture(Edit("EditTprApm"));
    // Nothing refused: the record holds what was typed and is marked modified.
    QCOMPARE(m_etat->Releve().Jour(6, 15).TprApm.texte(), QStringLiteral("60,1"));
    QVERIFY(m_etat->Modifie());

    // 60 is the limit itself and is accepted: correcting the value removes both the mark and the
    // tool tip.
    Saisit("EditTprApm", QStringLiteral("60"));
    QVERIFY(!Marque("EditTprApm"));
    QVERIFY(Edit("EditTprApm")->toolTip().isEmpty());
  }

  void chaqueRegleSurSonChamp_data() {
    QTest::addColumn<QString>("champ");
    QTest::addColumn<QString>("texte");
    QTest::addColumn<QString>("motif");
    // A letter O stands where the zero should be.
    QTest::newRow("illisible") << "EditPressMat"
                               << "1O13"
                               << "ni un nombre";
    // Just under the lowest pressure allowed; the tool tip must quote that limit, 870.
    QTest::newRow("pression basse") << "EditPressApm"
                                    << "869,9"
                                    << "870";
    QTest::newRow("pluie") << "EditPrecipitations"
                           << "501"
                           << "500";
    // The value breaks the lower end, yet the text looked for is the upper limit: the explanation
    // has to name it too.
    QTest::newRow("neige") << "EditHauteur"
                           << "-2"
                           << "1000";
  }
  void chaqueRegleSurSonChamp() {
    QFETCH(QString, champ);
    QFETCH(QString, texte);
    QFETCH(QString, motif);
    // Keeps the bytes alive for the constData() pointers used below; a temporary would be gone
    // after its own statement.
    const QByteArray nom = champ.toLatin1();
    Saisit(nom.constData(), texte);
    QVERIFY(Marque(nom.constData()));
    QVERIFY2(Edit(nom.constData())->toolTip().contains(motif),
             qPrintable(Edit(nom.constData())->toolTip()));
  }

  void minimaleAuDessusDeLaMaximaleMarqueLesDeux() {
    Saisit("EditTprMat", QStringLiteral("15"));
    Saisit("EditTprApm", QStringLiteral("15"));
    QVERIFY(!Marque("EditTprMat"));
    QVERIFY(!Marque("EditTprApm"));
    // Only the maximum is typed here, but the minimum entered earlier becomes wrong as well:
    // leaving one field must check the other again.
    Saisit("EditTprApm", QStringLiteral("10"));
    QVERIFY(Marque("EditTprMat"));
    QVERIFY(Marque("EditTprApm"));
    QVERIFY(Edit("EditTprMat")->toolTip().contains(QStringLiteral("au-dessus de la maximale")));
  }

  void ecartAvecLeDernierJourDuMoisPrecedent() {
    // Against 2 degrees on 31 May, 22 on 1 June is a change of exactly 20 and passes; 22,5 makes
    // 20,5 and is marked.
    m_etat->ModifieJour(5, 31, [&](TJour& j) { j.TprMat = QStringLiteral("2"); });
    m_page->PlaceCalendrier(6, 1);
    Saisit("EditTprMat", QStringLiteral("22"));
    QVERIFY(!Marque("EditTprMat"));
    Saisit("EditTprMat", QStringLiteral("22,5"));
    QVERIFY(Marque("EditTprMat"));
    QVERIFY(Edit("EditTprMat")->toolTip().contains(QStringLiteral("veille")));
  }

  void leJourAfficheMontreSesValeursSuspectes() {
    // Written into the state without touching a field. Displaying the day must mark the value, but
    // looking is not editing, so the record must not become modified.
    m_etat->ModifieJour(3, 8, [&](TJour& j) { j.PressMat = QStringLiteral("101,3"); });
    m_page->PlaceCalendrier(3, 8);
    QVERIFY(Marque("EditPressMat"));
    QVERIFY(!m_etat->Modifie());
    // The fields are reused from one day to the next, so a mark left behind would accuse the wrong
    // value.
    m_page->PlaceCalendrier(3, 9);
    QVERIFY(!Marque("EditPressMat"));
    QVERIFY(Edit("EditPressMat")->toolTip().isEmpty());
  }

  void leChampGardeSaCouleur() {
    // The field's own text colour is the reference, whatever it is; neither marking nor clearing
    // may change it.
    const QColor bleu = Edit("EditTprMat")->palette().color(QPalette::Text);
    Saisit("EditTprMat", QStringLiteral("99"));
    QVERIFY(Marque("EditTprMat"));
    QCOMPARE(Edit("EditTprMat")->palette().color(QPalette::Text), bleu);
    Saisit("EditTprMat", QStringLiteral("9"));
    QCOMPARE(Edit("EditTprMat")->palette().color(QPalette::Text), bleu);
  }
};

ESSAI_MAIN(TestSignalementValeurs)
#include "tst_signalementvaleurs_ui.moc"
