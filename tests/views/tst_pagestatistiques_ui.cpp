/*
 * Drives the statistics page through its named widgets and compares the texts shown with the
 * figures the engine computes for the same period. The engine is therefore the reference: these
 * tests cover display, periods, settings and layout, not the arithmetic. Each test gets a new
 * folder, settings file, state and page, with 15 March selected, while the scripted question
 * object is shared and collects messages. Settings are written to the file first and take effect
 * when the page is next asked to refresh or to apply them. The last tests check that texts fit,
 * that groups stay inside the tab and that the folding panel works.
 */
#include <QApplication>
#include <QButtonGroup>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "bilan/Stats.h"
#include "document/EtatApplication.h"
#include "fenetres/PanneauRepliable.h"
#include "records/FichierMet.h"
#include "shell/FenetrePrincipale.h"
#include "tests/Essais.h"
#include "tests/QuestionsEssai.h"
#include "views/fenetres/PageStatistiques.h"

// The statistics tab through its widgets, on the sample record of 2026 and a
// settings file of its own.
class TestPageStatistiques : public QObject {
  Q_OBJECT
  std::shared_ptr<QuestionsEssai> m_demandes = std::make_shared<QuestionsEssai>();

  // Declared in order of dependence: members are destroyed in reverse, so the page goes before the
  // state, and the state before the folder.
  std::unique_ptr<QTemporaryDir> m_dossier;
  std::unique_ptr<EtatApplication> m_etat;
  std::unique_ptr<PageStatistiques> m_page;
  QStringList m_messages;

  // Builds a new object on the same file at each call, so a value written by a test reaches the
  // page through Meteo.ini.
  Reglages Settings() const { return Reglages(m_dossier->filePath(QStringLiteral("Meteo.ini"))); }

  // Stops the program on an unknown name, so callers can use the result without testing it.
  QLabel* Label(const QString& nom) const {
    auto* label = m_page->findChild<QLabel*>(nom);
    if (!label) qFatal("label %s", qPrintable(nom));
    return label;
  }
  // Unlike Label, gives null when no widget has both this type and this name.
  template <class T>
  T* Controle(const char* nom) const {
    return m_page->findChild<T*>(QString::fromUtf8(nom));
  }

  // Every figure of the engine for the period, as the tab must show it.
  static QMap<QString, QString> Attendus(const TReleve& r, const TPeriodeStats& p) {
    // Computes the period with the engine and copies each figure's text under its name; those
    // names are also the object names of the labels that show them.
    QMap<QString, QString> chiffres;
    const ResultatStats resultat = CalculeStats(r, p);
    for (const auto& [nom, chiffre] : ChiffresNommes(resultat.Chiffres))
      chiffres.insert(nom, chiffre->Texte);
    return chiffres;
  }

  // Compares every label with its figure. The fixed count of 49 comes first, because an engine
  // returning fewer figures would leave some labels unchecked.
  void VerifieChiffres(const TPeriodeStats& p) {
    const QMap<QString, QString> attendus = Attendus(m_etat->Releve(), p);
    QCOMPARE(attendus.size(), 49);
    // The name is put on both sides so that a failure tells which label is wrong.
    for (auto it = attendus.cbegin(); it != attendus.cend(); ++it)
      QCOMPARE(it.key() + "=" + Label(it.key())->text(), it.key() + "=" + it.value());
  }

  // Changes the settings file only; the labels stay as they are until the page reads its settings
  // again.
  void ChoisitGroupe(const QString& cle, const QString& valeur) {
    Settings().Ecrit(Section::Statistiques, cle, valeur);
  }

 private slots:
  void initTestCase() {
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    // Answers every message with Ok, so no box waits for a click, and keeps its text for the
    // tests. Set once, because the question object serves the whole run.
    m_demandes->Repondeur =
        [this](const QString&, const QString& texte, QMessageBox::StandardButtons) {
          m_messages << texte;
          return QMessageBox::Ok;
        };
  }

  void init() {
    m_dossier = std::make_unique<QTemporaryDir>();
    // The folder is new, so the settings start empty and no choice made by another test is found
    // here.
    m_etat = std::make_unique<EtatApplication>(Settings());
    TReleve lu;
    QVERIFY(ChargeReleve(QStringLiteral(FIXTURES_DIR "/../../samples/Rennes-2026.met"), lu, nullptr));
    m_etat->RemplaceReleve(lu);
    m_etat->DefinitLabelAn(QStringLiteral("2026"));
    // The month comes before the day, as the day is given for the current month. Together they fix
    // 15 March, the end of the default period in the tests below.
    m_etat->SelectionneMois(3);
    m_etat->SelectionneJour(m_etat->MoisCourant(), 15);
    m_page = std::make_unique<PageStatistiques>(*m_etat, *m_demandes);
    m_page->BornesDatesPerso(2026, 0);
    m_page->ReplieTempsRares();
    // Emptied last, so a message raised while preparing the page does not count against the test.
    m_messages.clear();
  }

  void cleanup() {
    m_page.reset();
    m_etat.reset();
  }

  void xAvantLePremierCalcul() {
    // The period given here does not matter: only the names of the figures are used, to find the
    // labels that must still show "x".
    for (const QString& nom : Attendus(m_etat->Releve(), TPeriodeStats::MoisEntier(1)).keys())
      QCOMPARE(Label(nom)->text(), QString("x"));
    QVERIFY(Controle<QRadioButton>("RadioButtonDatePerso")->isChecked());
    QVERIFY(!Controle<QGroupBox>("StatsMois")->isEnabled());
  }

  void rafraichirPoseLaPeriodeEtLeMois() {
    m_page->RafraichitStats();
    QCOMPARE(Controle<QDateEdit>("DatePersDeb")->date(), QDate(2026, 1, 1));
    QCOMPARE(Controle<QDateEdit>("DatePersFin")->date(), QDate(2026, 3, 15));
    // The buttons are taken by position from 0, so March is 2; the text checked next proves that
    // their order is that of the months.
    auto* mars = Controle<QGroupBox>("StatsMois")->findChildren<QRadioButton*>().at(2);
    QCOMPARE(mars->text(), QString("Mars"));
    QVERIFY(mars->isChecked());
    QVERIFY(m_messages.isEmpty());
    // Arguments go day, month, day, month: from 1 January to 15 March.
    VerifieChiffres(TPeriodeStats::Dates(1, 1, 15, 3));
  }

  void moisComplet() {
    m_page->RafraichitStats();
    // Choosing the whole month computes at once, without the button, which is disabled along with
    // the date fields.
    Controle<QRadioButton>("RadioButtonMois")->click();
    VerifieChiffres(TPeriodeStats::MoisEntier(3));
    QVERIFY(!Controle<QPushButton>("ButtonCalculer")->isEnabled());
    QVERIFY(!Controle<QDateEdit>("DatePersDeb")->isEnabled());
    auto* juin = Controle<QGroupBox>("StatsMois")->findChildren<QRadioButton*>().at(5);
    juin->click();
    VerifieChiffres(TPeriodeStats::MoisEntier(6));
  }

  void intervalleInverse() {
    m_page->RafraichitStats();
    auto* debut = Controle<QDateEdit>("DatePersDeb");
    auto* fin = Controle<QDateEdit>("DatePersFin");
    // The start is one day after the end, the smallest interval that must be refused.
    debut->setDate(QDate(2026, 3, 10));
    fin->setDate(QDate(2026, 3, 9));
    Controle<QPushButton>("ButtonCalculer")->click();
    QCOMPARE(m_messages, QStringList{kIntervalleInvalide});
    // A refused interval computes nothing, so the figures are still those of the first refresh.
    VerifieChiffres(TPeriodeStats::Dates(1, 1, 15, 3));  // unchanged

    // Equal dates are valid and make a period of one day; the message count stays at 1, so nothing
    // more was reported.
    fin->setDate(QDate(2026, 3, 10));
    Controle<QPushButton>("ButtonCalculer")->click();
    QCOMPARE(m_messages.size(), 1);
    VerifieChiffres(TPeriodeStats::Dates(10, 3, 10, 3));
  }

  void datesPersoInverseesActiveQuandMeme() {
    m_page->RafraichitStats();
    Controle<QRadioButton>("RadioButtonMois")->click();
    // 1 May comes after the end still set to 15 March. Nothing is reported yet, as the custom
    // period is not the one in use.
    Controle<QDateEdit>("DatePersDeb")->setDate(QDate(2026, 5, 1));
    Controle<QRadioButton>("RadioButtonDatePerso")->click();
    QCOMPARE(m_messages, QStringList{kIntervalleInvalide});
    // The fields must be usable despite the message, otherwise the user could not correct the
    // dates.
    for (const char* nom : {"LabelDu", "DatePersDeb", "LabelAu", "DatePersFin", "ButtonCalculer"})
      QVERIFY2(m_page->findChild<QWidget*>(nom)->isEnabled(), nom);
    QVERIFY(!Controle<QGroupBox>("StatsMois")->isEnabled());
    // The switch brought no new computation: the figures are still those of March, computed for
    // the whole month.
    VerifieChiffres(TPeriodeStats::MoisEntier(3));
  }

  void pressionNonCalculee() {
    ChoisitGroupe(Cle::Pression, Valeur::NePasCalculer);
    m_page->RafraichitStats();
    for (const char* nom : {"LabelPressMin", "LabelPressMax", "LabelPressMoy", "LabelMbaMin",
                            "LabelMbaMax", "LabelMbaMoy"})
      QVERIFY2(!Label(nom)->isEnabled(), nom);
    // The figures of the group are emptied, not left at "x" or at an old value.
    for (const char* nom : {"pressmin", "pressmax", "pressmoy"})
      QCOMPARE(Label(nom)->text(), QString());
    // A group still computed must be untouched by the choice made for pressure.
    QCOMPARE(Label("HautMin")->text(),
             Attendus(m_etat->Releve(), m_page->PeriodeCourante()).value("HautMin"));
    QVERIFY(Label("LabelNgMin")->isEnabled());
  }

  void temperaturesNonCalculeesDesLeDepart() {
    ChoisitGroupe(Cle::Temperatures, Valeur::NePasCalculer);
    // Greys the headings before anything has been computed, as at start-up.
    m_page->GriseStats();
    m_page->RafraichitStats();
    for (const char* nom : {"TempMin", "TempMax", "TempMoy", "TempMat", "TempApm", "TempJournee"})
      QVERIFY2(!Label(nom)->isEnabled(), nom);
    // The figures keep the initial "x" and stay enabled; only the headings are greyed.
    QCOMPARE(Label("ValMinMat")->text(), QString("x"));
    QCOMPARE(Label("ValJourMoy")->text(), QString("x"));
    QVERIFY(Label("ValMinMat")->isEnabled());
  }

  void reglagesAppliquesApresLesOptions() {
    m_page->RafraichitStats();
    // Neither of the two known values. The groups do not treat it alike: wind is greyed and
    // emptied, while the weather figures are kept.
    ChoisitGroupe(Cle::Vent, QStringLiteral("oui"));
    ChoisitGroupe(Cle::Temps, QStringLiteral("oui"));
    ChoisitGroupe(Cle::HauteurNeige, Valeur::NePasCalculer);
    m_page->AppliqueReglagesStats();
    QVERIFY(!Label("LabelVentN")->isEnabled());
    QCOMPARE(Label("LabelN")->text(), QString());
    QVERIFY(!Controle<QGroupBox>("GroupHauteurNeige")->isEnabled());
    QCOMPARE(Label("HautMoy")->text(), QString());
    const QString nbj0 = Label("nbj0")->text();
    QVERIFY(!nbj0.isEmpty());  // an unexpected value empties nothing of the weather group
    // A new computation must not refill the wind figures while the setting still excludes them.
    m_page->CalculeStats();
    QCOMPARE(Label("nbj0")->text(), nbj0);
    QCOMPARE(Label("LabelN")->text(), QString());

    // Back to computing: AppliqueReglagesStats enables the groups again, and the figures are
    // checked after the computation that follows. The weather group still has its odd value and
    // must match all the same.
    ChoisitGroupe(Cle::HauteurNeige, Valeur::Calculer);
    ChoisitGroupe(Cle::Vent, Valeur::Calculer);
    m_page->AppliqueReglagesStats();
    QVERIFY(Controle<QGroupBox>("GroupHauteurNeige")->isEnabled());
    QVERIFY(Label("LabelNgMin")->isEnabled());
    QVERIFY(Label("LabelVentN")->isEnabled());
    m_page->CalculeStats();
    VerifieChiffres(m_page->PeriodeCourante());
  }

  // The computation stops at the reading it cannot convert: the figures written
  // before stay, every other one is cleared rather than left from the month before.
  void erreurDeConversion() {
    m_page->RafraichitStats();
    Controle<QRadioButton>("RadioButtonMois")->click();
    // Two commas make a text that cannot be converted. It stands on an afternoon of April, so the
    // computation can finish the mornings before meeting it.
    m_etat->ModifieJour(4, 2, [&](TJour& j) { j.TprApm = QStringLiteral("1,2,3"); });
    Controle<QGroupBox>("StatsMois")->findChildren<QRadioButton*>().at(3)->click();
    QCOMPARE(m_messages, QStringList{"'1,2,3' n'est pas une valeur en virgule flottante correcte"});
    const QMap<QString, QString> avril = Attendus(m_etat->Releve(), TPeriodeStats::MoisEntier(4));
    // The morning minimum, maximum and mean are written before the afternoons are read; each other
    // label must be empty, so nothing from March remains.
    const QStringList ecrits = {"ValMinMat", "ValMaxMat", "ValMatMoy"};
    for (auto it = avril.cbegin(); it != avril.cend(); ++it)
      QCOMPARE(it.key() + "=" + Label(it.key())->text(),
               it.key() + "=" + (ecrits.contains(it.key()) ? it.value() : QString()));
  }

  // A record of another year: the pickers follow its year from 1 January to the
  // selected day, instead of being pinned to one end of it.
  void autreAnnee_data() {
    QTest::addColumn<int>("annee");
    QTest::newRow("plus ancienne") << 2003;
    QTest::newRow("plus récente") << 2030;
  }
  void autreAnnee() {
    QFETCH(int, annee);
    // Fills the fields for 2026 first, so the change of year starts from dates already set.
    m_page->RafraichitStats();
    m_etat->ModifieReleve([&](TReleve& r) { r.Annee = annee; });
    m_page->BornesDatesPerso(annee, 2026);
    QCOMPARE(Controle<QDateEdit>("DatePersDeb")->date(), QDate(annee, 1, 1));
    QCOMPARE(Controle<QDateEdit>("DatePersFin")->date(), QDate(annee, 3, 15));
    const TPeriodeStats periode = m_page->PeriodeCourante();
    // The period is read from the fields, so it must follow them: day and month of the start, then
    // of the end.
    QCOMPARE(QList<int>({periode.JourDeb, periode.MoisDeb, periode.JourFin, periode.MoisFin}),
             QList<int>({1, 1, 15, 3}));
  }

  void bornesDesDates() {
    // Goes back a year, then on by two. Going back, the new maximum is before the old minimum;
    // going on, the new minimum is after the old maximum. Both bounds must come out right either
    // way.
    m_page->BornesDatesPerso(2004, 0);
    m_page->BornesDatesPerso(2003, 2004);
    for (const char* nom : {"DatePersDeb", "DatePersFin"}) {
      QCOMPARE(Controle<QDateEdit>(nom)->minimumDate(), QDate(2003, 1, 1));
      QCOMPARE(Controle<QDateEdit>(nom)->maximumDate(), QDate(2003, 12, 31));
    }
    m_page->BornesDatesPerso(2005, 2003);
    m_etat->ModifieReleve([&](TReleve& r) { r.Annee = 2005; });
    m_page->RafraichitStats();
    // The new year keeps the selected day and month, so the end is 15 March 2005.
    QCOMPARE(Controle<QDateEdit>("DatePersDeb")->date(), QDate(2005, 1, 1));
    QCOMPARE(Controle<QDateEdit>("DatePersFin")->date(), QDate(2005, 3, 15));
    QVERIFY(m_messages.isEmpty());
  }

  // Every text fits its label and no label runs into another, with the widest
  // figures a year can give, at 96 dpi and at 120 dpi (a font a quarter larger).
  void textesEntiers_data() {
    QTest::addColumn<double>("agrandissement");
    QTest::newRow("96 dpi") << 1.0;
    QTest::newRow("120 dpi") << 1.25;
  }
  void textesEntiers() {
    QFETCH(double, agrandissement);
    const QFont avant = QApplication::font();
    QFont police = avant;
    // QFontInfo gives the size really used, even for a font defined in pixels, whose own point
    // size would be -1.
    police.setPointSizeF(QFontInfo(avant).pointSizeF() * agrandissement);
    QApplication::setFont(police);
    // Built while the enlarged font is in force, so the layout is made with it; the former font is
    // restored straight after for the other tests.
    PageStatistiques page(*m_etat, *m_demandes);
    QApplication::setFont(avant);
    page.show();
    // Unfolds the panel so that its labels are measured in their places too.
    page.findChild<PanneauRepliable*>("CPTpsStats")->Deplie();
    QCoreApplication::processEvents();
    const QMap<QString, QString> figures = Attendus(m_etat->Releve(), TPeriodeStats::MoisEntier(1));
    // Gives the long texts to try, chosen by the start of the label's name; names matching no case
    // get a day count or a half-day value.
    const auto larges = [](const QString& nom) -> QStringList {
      if (nom.startsWith("Val") || nom.startsWith("Haut")) return {"-0,0125", "-1,25E-5", "-12,5"};
      if (nom == "LabelTotalPrec2") return {"0,12345", "1234,5"};
      if (nom.startsWith("LabelNbJours")) return {"366"};
      if (nom.startsWith("press")) return {"1013,2", "999,87"};
      return {"182,5", "366"};
    };
    QStringList coupes;
    const QList<QLabel*> labels = page.findChildren<QLabel*>();
    for (QLabel* label : labels) {
      if (!label->pixmap().isNull()) continue;
      // Labels that hold a figure are tried with the long texts, the others with their own fixed
      // text.
      const QStringList textes = figures.contains(label->objectName()) ? larges(label->objectName())
                                                                       : QStringList{label->text()};
      for (const QString& texte : textes) {
        label->setText(texte);
        // A wrapping label grows downwards, so its height is tested; any other label is cut at the
        // side, so its width is.
        const bool tient = label->wordWrap()
                               ? label->heightForWidth(label->width()) <= label->height()
                               : label->sizeHint().width() <= label->width();
        if (!tient)
          coupes << QStringLiteral("%1 « %2 » %3 px pour %4")
                        .arg(label->objectName(), texte)
                        .arg(label->sizeHint().width())
                        .arg(label->width());
      }
      // Whatever passes the edge of the parent is not painted, even when the text fits the label
      // itself.
      if (!label->parentWidget()->rect().contains(label->geometry()))
        coupes << label->objectName() + QStringLiteral(" hors de son cadre");
    }
    // Comparing addresses takes each pair once. Only labels of the same parent are compared, since
    // geometry is relative to the parent.
    for (QLabel* a : labels)
      for (QLabel* b : labels)
        if (a < b && a->parentWidget() == b->parentWidget() &&
            a->geometry().intersects(b->geometry()))
          coupes << a->objectName() + QStringLiteral(" sur ") + b->objectName();
    // All faults are gathered before failing, so one run lists every text to correct.
    QVERIFY2(coupes.isEmpty(), qPrintable(coupes.join(", ")));
  }

  // Every group lies inside the tab of the main window.
  void tientDansLaFenetre() {
    FenetrePrincipale fenetre{Settings(), m_demandes};
    fenetre.show();
    auto* page = fenetre.Statistiques();
    QVERIFY(page);
    // The page is made the current tab so that it is checked as the window displays it.
    fenetre.findChild<QTabWidget*>()->setCurrentWidget(page);
    // Direct children only: the geometry of a nested box is relative to another parent and could
    // not be compared with the page.
    for (QGroupBox* boite : page->findChildren<QGroupBox*>(Qt::FindDirectChildrenOnly))
      QVERIFY2(page->rect().contains(boite->geometry()), qPrintable(boite->objectName()));
    // Saves a picture only when the variable names a folder; the result of the test does not
    // depend on it.
    if (qEnvironmentVariableIsSet("METEO_CAPTURE"))
      fenetre.grab().save(qEnvironmentVariable("METEO_CAPTURE") + "/fenetre.png");
  }

  void replieEtDeplie() {
    auto* panneau = m_page->findChild<PanneauRepliable*>("CPTpsStats");
    // Folded by init, through ReplieTempsRares.
    QVERIFY(panneau->EstReplie());
    // Until the page is shown isVisible is false for every child, which would make the next check
    // pass for nothing.
    m_page->show();
    QVERIFY(!m_page->findChild<QLabel*>("ImgBrouill")->isVisible());
    // This label lies outside the folded part, so folding must not hide it.
    QVERIFY(m_page->findChild<QLabel*>("ImageSol")->isVisible());
    panneau->findChild<QAbstractButton*>("BoutonRepli")->click();
    QVERIFY(m_page->findChild<QLabel*>("ImgBrouill")->isVisible());
    QVERIFY(!panneau->EstReplie());
    QCOMPARE(panneau->height(), 233);
    m_page->RafraichitStats();
    if (qEnvironmentVariableIsSet("METEO_CAPTURE"))
      m_page->grab().save(qEnvironmentVariable("METEO_CAPTURE") + "/stats-deplie.png");
    panneau->findChild<QAbstractButton*>("BoutonRepli")->click();
    if (qEnvironmentVariableIsSet("METEO_CAPTURE"))
      m_page->grab().save(qEnvironmentVariable("METEO_CAPTURE") + "/stats.png");
  }
};

ESSAI_MAIN(TestPageStatistiques)
#include "tst_pagestatistiques_ui.moc"
