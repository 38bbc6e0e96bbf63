/*
 * Builds a main window for each scenario, clicks its buttons and menus, then reads back table
 * cells, chart axes and widget sizes. Releve writes a record whose values reveal their own month
 * and day, and Fenetre opens the window on it. The slots answer the file dialogs through lambdas
 * placed in the shared m_banc.Demandes; Fenetre empties the two file lambdas, so a slot sets its
 * own after that call. Settings go the other way: they must be in the file before Fenetre builds
 * its Reglages from it.
 */
#include <QAbstractButton>
#include <QAction>
#include <QButtonGroup>
#include <QChart>
#include <QDateEdit>
#include <QDesktopServices>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QValueAxis>
#include <QtTest>

#include "entry/fenetres/PageEdition.h"
#include "entry/fenetres/PageImageJour.h"
#include "export/fenetres/GroupeExportation.h"
#include "records/FichierMet.h"
#include "shell/FenetrePrincipale.h"
#include "shell/NouveauReleve.h"
#include "tests/BancFenetre.h"
#include "tests/Essais.h"
#include "tests/QuestionsEssai.h"
#include "views/fenetres/PageCourbe.h"
#include "views/fenetres/PageStatistiques.h"
#include "views/fenetres/PageTableau.h"

// The tabs of the main window as a user walks through them: what each shows
// after an export, a new record or a load, and whether their texts fit.
class TestOngletsFenetre : public QObject {
  Q_OBJECT
  BancFenetre m_banc;
  // Filled by the responder set in initTestCase and emptied by init, so an empty list at the end
  // of a slot proves that no message was raised during it.
  QStringList m_messages;

  QString Ini() const { return m_banc.Ini(); }

  // Writes a record that makes a misplaced cell visible: the morning value is the month, the
  // afternoon value is month * 100 + day. 14 February thus holds 2 and 214, and 1 January holds 1
  // and 101.
  QString Releve(const QString& nom, int annee, const QString& lieu) {
    TReleve r;
    r.Lieu = lieu;
    r.Annee = annee;
    // Place and year are set again after the clearing, so the file carries them whatever
    // EffaceReleve does to those two fields.
    EffaceReleve(r);
    r.Lieu = lieu;
    r.Annee = annee;
    // Stops at 28, a day that exists in all months and years; days 29 to 31 get no value, and
    // checks on cell contents must stay within 28.
    for (int mois = 1; mois <= 12; ++mois)
      for (int jour = 1; jour <= 28; ++jour) {
        r.Jour(mois, jour).TprMat = QString::number(mois);
        r.Jour(mois, jour).TprApm = QString::number(mois * 100 + jour);
      }
    return m_banc.Ecrit(nom, r);
  }

  // The arguments stand for the command line and are handed over before the window is shown. On
  // return the window is at its minimum size, with dialogs created and activation work done.
  std::unique_ptr<FenetrePrincipale> Fenetre(const QStringList& arguments = {}) {
    auto f = std::make_unique<FenetrePrincipale>(Reglages(Ini()), m_banc.Demandes);
    f->DefinitLigneDeCommande(arguments);
    // The bench outlives the windows of the slots: a lambda left by an earlier slot would
    // otherwise answer this window's dialogs.
    m_banc.Demandes->Ouvrir = nullptr;
    m_banc.Demandes->Enregistrer = nullptr;
    f->show();
    // The offscreen screen is 800 pixels wide, where the window opens maximised;
    // the screen is taller than the 600 pixels of such a screen: the window is
    // brought back to its own fixed size, as the user sees it.
    if (!QTest::qWaitForWindowExposed(f.get())) qFatal("fenêtre jamais montrée");
    Affiche();
    f->showNormal();
    f->resize(f->minimumSize());
    Affiche();
    f->CreeDialogues();
    f->TravailActivation();
    return f;
  }

  // Makes three passes because handling one event can post others, as a resize leads to a new
  // layout and then a repaint. Geometry read before that may be stale.
  static void Affiche() {
    for (int tour = 0; tour < 3; ++tour) QCoreApplication::processEvents();
  }

  // Returns the first day in view, counted from 0 at 1 January, by adding back the half unit the
  // axis leaves before it: a minimum of -0.5 gives 0. The chart must have a horizontal QValueAxis,
  // as the cast is used unchecked.
  static double DebutCourbe(FenetrePrincipale& f) {
    return qobject_cast<QValueAxis*>(f.Temper()->Chart1->axes(Qt::Horizontal).first())->min() + 0.5;
  }

  // Texts of the controls of a tab that do not fit their place, or that run into
  // a neighbour.
  static QStringList TextesCoupes(QWidget* onglet) {
    QStringList coupes;
    QList<QWidget*> textes;
    for (QWidget* w : onglet->findChildren<QWidget*>()) {
      // A widget on a tab that is not current is not visible and would be skipped, so the caller
      // must select the tab and let it lay out first.
      if (!w->isVisible()) continue;
      QString texte;
      bool tient = true;
      if (auto* label = qobject_cast<QLabel*>(w)) {
        if (label->text().isEmpty() || !label->pixmap().isNull()) continue;
        texte = label->text();
        // A wrapped label can be cut only in height once its width is set, a single-line one in
        // width.
        tient = label->wordWrap() ? label->heightForWidth(label->width()) <= label->height()
                                  : label->sizeHint().width() <= label->width();
      } else if (auto* bouton = qobject_cast<QPushButton*>(w)) {
        if (bouton->text().isEmpty()) continue;
        // A push button asks for a minimum width of the style's: only its text counts.
        texte = bouton->text();
        // An icon adds its width and a 4 pixel gap. With 6 pixels of margin, a 60 pixel text
        // beside a 16 pixel icon needs 60 + 20 + 6 = 86 pixels. The & is removed before measuring
        // because it marks the shortcut and is not drawn.
        const int icone = bouton->icon().isNull() ? 0 : bouton->iconSize().width() + 4;
        tient = bouton->fontMetrics().horizontalAdvance(QString(texte).remove(QLatin1Char('&'))) +
                    icone + 6 <=
                bouton->width();
      } else if (auto* bouton = qobject_cast<QAbstractButton*>(w)) {
        // Reached by radio buttons and check boxes, whose size hint includes the indicator. Push
        // buttons are QAbstractButton too, so their branch has to come first.
        if (bouton->text().isEmpty()) continue;
        texte = bouton->text();
        tient = bouton->sizeHint().width() <= bouton->width();
      } else {
        // Other widgets, such as edit fields, are neither measured nor kept for the overlap test.
        continue;
      }
      if (!tient)
        coupes << QStringLiteral("%1 « %2 » %3 px pour %4")
                      .arg(w->objectName(), texte)
                      .arg(w->sizeHint().width())
                      .arg(w->width());
      textes << w;
    }
    // Compares each pair once. Geometries are relative to the parent, hence the test for a common
    // one. Touching is allowed: a control 10 pixels wide at x = 0 does not meet one at x = 10, but
    // does meet one at x = 9.
    for (qsizetype i = 0; i < textes.size(); ++i)
      for (qsizetype j = i + 1; j < textes.size(); ++j)
        if (textes[i]->parentWidget() == textes[j]->parentWidget() &&
            textes[i]->geometry().intersects(textes[j]->geometry()))
          coupes
              << QStringLiteral("%1 sur %2").arg(textes[i]->objectName(), textes[j]->objectName());
    return coupes;
  }

 private slots:
  void initTestCase() {
    // Answers Ok at once, so a message cannot hold up the run waiting for a click.
    m_banc.Demandes->Repondeur =
        [this](const QString&, const QString& texte, QMessageBox::StandardButtons) {
          m_messages << texte;
          return QMessageBox::Ok;
        };
    // Opening a file URL now calls OuvreUrl instead of starting an outside program on the exported
    // file.
    QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "OuvreUrl");
  }
  void cleanupTestCase() { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }
  void init() {
    m_messages.clear();
    QFile::remove(Ini());
  }

  // After a whole-year export the table shows January, as its button and label say,
  // and a month export that follows writes what is on screen.
  void exportAnneeFinitSurJanvier() {
    auto f = Fenetre({Releve(QStringLiteral("export.met"), 2026, QStringLiteral("Rennes"))});
    f->PageControl->setCurrentWidget(f->Tableau());
    f->Tableau()->findChild<QAbstractButton*>(QStringLiteral("BtnFevrier"))->click();
    // Row 4 holds the afternoon temperature and column 0 the first day: 2 * 100 + 1 proves that
    // February was shown before the export.
    QCOMPARE(f->Tableau()->GrlReleve->model()->index(4, 0).data().toString(), QStringLiteral("201"));
    GroupeExportation* exportation = f->Tableau()->Exportation;
    m_banc.Demandes->Enregistrer = [this](const QuestionsEssai::Demande& d) {
      return m_banc.Dossier.filePath(d.nomPropose);
    };
    exportation->RadioExpAnnee->setChecked(true);
    exportation->ConvExcel->click();
    QVERIFY(m_messages.isEmpty());
    // Month buttons are numbered from 0, so 0 is January.
    QCOMPARE(f->Tableau()->GroupeBoutonsMois->checkedId(), 0);
    QCOMPARE(exportation->LabelMoisExp->text(), QStringLiteral("Janvier"));
    QCOMPARE(f->Tableau()->NombreColonnes(), 32);
    for (int jour = 1; jour <= 28; ++jour)
      QCOMPARE(f->Tableau()->GrlReleve->model()->index(4, jour - 1).data().toString(), QString::number(100 + jour));
  }

  // After "Nouveau", the chart is the new record's: its title, January in view with
  // the buttons of January, and a single day drawn.
  void courbeApresNouveau() {
    auto f = Fenetre({Releve(QStringLiteral("mai.met"), 2026, QStringLiteral("Rennes"))});
    f->Graph()->PlaceCalendrier(5, 10);
    f->PageControl->setCurrentWidget(f->Temper());
    Affiche();
    // 1 May is day 31 + 28 + 31 + 30 = 120 counted from 0, 2026 not being a leap year.
    QCOMPARE(DebutCourbe(*f), 120.0);
    // The chart is left before the record changes, so it has to be right when shown again, not
    // merely when updated on screen.
    f->PageControl->setCurrentWidget(f->Graph());

    f->MenuNouveau->trigger();
    f->NouvRel->TexteLieu->setText(QStringLiteral("Brest"));
    f->NouvRel->TexteAnnee->setText(QStringLiteral("2005"));
    QTest::mouseClick(f->NouvRel->BoutonOK, Qt::LeftButton);
    QCOMPARE(f->Etat().Releve().Annee, 2005);
    // One value in the new year gives a single point. A line needs two, so the day can be seen
    // only if the points themselves are drawn, as checked below.
    f->Etat().ModifieJour(1, 1, [&](TJour& j) { j.TprMat = QStringLiteral("4"); });
    f->PageControl->setCurrentWidget(f->Temper());
    Affiche();
    QCOMPARE(f->Temper()->Chart1->title(),
             QStringLiteral("Variation des températures à Brest en 2005"));
    QCOMPARE(DebutCourbe(*f), 0.0);
    QVERIFY(!f->Temper()->findChild<QPushButton*>(QStringLiteral("PremJour"))->isEnabled());
    QVERIFY(f->Temper()->findChild<QPushButton*>(QStringLiteral("DernJour"))->isEnabled());
    QCOMPARE(f->Temper()->Series1->count(), 1);
    QVERIFY(f->Temper()->Series1->pointsVisible());
  }

  // A record of an earlier year opened on the statistics tab: the span runs from
  // its 1 January to the selected day.
  void statistiquesAnneeAnterieure() {
    const QString ancien = Releve(QStringLiteral("ancien.met"), 2003, QStringLiteral("Paris"));
    auto f = Fenetre({Releve(QStringLiteral("recent.met"), 2026, QStringLiteral("Rennes"))});
    // The day and month chosen here carry over to the record opened next, whose year replaces
    // 2026: the span must end on 15 March 2003.
    f->Graph()->PlaceCalendrier(3, 15);
    f->PageControl->setCurrentWidget(f->Statistiques());
    m_banc.Demandes->Ouvrir = [ancien](const QuestionsEssai::Demande&) { return ancien; };
    f->MenuOuvrir->trigger();
    QCOMPARE(f->Etat().Releve().Annee, 2003);
    QCOMPARE(f->Statistiques()->findChild<QDateEdit*>(QStringLiteral("DatePersDeb"))->date(),
             QDate(2003, 1, 1));
    QCOMPARE(f->Statistiques()->findChild<QDateEdit*>(QStringLiteral("DatePersFin"))->date(),
             QDate(2003, 3, 15));
    QVERIFY(m_messages.isEmpty());
  }

  // The largest photo the tab announces (640 x 480), named in capitals, is found
  // and shown whole within the tab, proportions kept.
  void photoDuJourEntiere() {
    QDir(m_banc.Dossier.path()).mkpath(QStringLiteral("photos"));
    QImage photo(640, 480, QImage::Format_RGB32);
    photo.fill(Qt::darkGreen);
    // The name is day, month and year, 7 March 2003, matching the record's year and the day
    // selected below.
    QVERIFY(photo.save(m_banc.Dossier.filePath(QStringLiteral("photos/07032003.JPG")), "JPEG"));
    Reglages(Ini()).Ecrit(Section::PhotoDuJour, Cle::Util,
                          m_banc.Dossier.filePath(QStringLiteral("photos")));
    auto f = Fenetre({Releve(QStringLiteral("photo.met"), 2003, QStringLiteral("Paris"))});
    f->Graph()->PlaceCalendrier(3, 7);
    QVERIFY(f->Graph()->findChild<QPushButton*>(QStringLiteral("ImageJour"))->isEnabled());
    f->PageControl->setCurrentWidget(f->ImgJour());
    Affiche();
    if (qEnvironmentVariableIsSet("METEO_CAPTURE"))
      f->grab().save(qEnvironmentVariable("METEO_CAPTURE") + "/photo.png");
    auto* image = f->ImgJour()->findChild<QLabel*>(QStringLiteral("ImgeJour"));
    // The photo must not have pushed the window beyond its minimum size to make room for itself.
    QCOMPARE(f->size(), f->minimumSize());
    QVERIFY(image->isVisible());
    const QSize montree = image->pixmap().size();
    // Cross-multiplied 4:3 test, free of division. Rounding to whole pixels is tolerated: 533 x
    // 400 gives 1599 - 1600 = -1, and one pixel of height weighs 4.
    QVERIFY(qAbs(montree.width() * 3 - montree.height() * 4) <= 4);
    // The label may be larger than its picture, so the drawn area is rebuilt around the label's
    // centre and moved into the tab's coordinates.
    const QRect dessin(image->mapTo(f->ImgJour(), image->rect().center() -
                                                    QPoint(montree.width(), montree.height()) / 2),
                       montree);
    // Also catches a missing picture: its 0 x 0 size passes the ratio test, but contains refuses a
    // null rectangle.
    QVERIFY2(f->ImgJour()->rect().contains(dessin),
             qPrintable(QStringLiteral("%1x%2 en %3,%4 dans %5x%6")
                            .arg(montree.width())
                            .arg(montree.height())
                            .arg(dessin.x())
                            .arg(dessin.y())
                            .arg(f->ImgJour()->width())
                            .arg(f->ImgJour()->height())));
  }

  // The four tabs of the sample record: no text cut, none over another.
  void quatreOnglets() {
    auto f = Fenetre({QStringLiteral(SAMPLES_DIR "/Rennes-2026.met")});
    f->Graph()->PlaceCalendrier(2, 14);
    const std::pair<QWidget*, const char*> onglets[] = {{f->Graph(), "edition"},
                                                        {f->Tableau(), "tableau"},
                                                        {f->Temper(), "courbe"},
                                                        {f->Statistiques(), "statistiques"}};
    // QVERIFY2 leaves the slot at the first tab that fails, so later tabs go unchecked until that
    // one passes.
    for (const auto& [onglet, nom] : onglets) {
      f->PageControl->setCurrentWidget(onglet);
      Affiche();
      if (qEnvironmentVariableIsSet("METEO_CAPTURE"))
        f->grab().save(qEnvironmentVariable("METEO_CAPTURE") + "/" + nom + ".png");
      const QStringList coupes = TextesCoupes(onglet);
      QVERIFY2(coupes.isEmpty(), qPrintable(QString::fromLatin1(nom) + " : " + coupes.join(", ")));
    }
    QVERIFY2(m_messages.isEmpty(), qPrintable(m_messages.join(" / ")));
  }

 public slots:
  // Found by name from the string given to setUrlHandler, so both must change together. It is
  // public because QtTest runs private slots as tests.
  void OuvreUrl(const QUrl&) {}
};

ESSAI_MAIN(TestOngletsFenetre)
#include "tst_ongletsfenetre_ui.moc"
