/*
 * Drives the summary page through its widgets and reads the results back from the table's model.
 * Before each test, init() makes a new folder, a state holding the sample record and a page on
 * that state; edits go through the state and the page has to follow. Message boxes, Save questions
 * and the opening of files are answered by the test itself, which notes what was asked. Some tests
 * also write records of other years beside the open one and wait for the background reading to
 * bring the normals. The last two use the main window instead of the page alone.
 */
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QFileInfo>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QMenuBar>
#include <QPrinter>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "bilan/AnneesDossier.h"
#include "bilan/fenetres/PageBilan.h"
#include "bilan/fenetres/StationOuverte.h"
#include "document/EtatApplication.h"
#include "records/FichierMet.h"
#include "shell/FenetrePrincipale.h"
#include "tests/Essais.h"
#include "tests/QuestionsEssai.h"
#include "views/fenetres/PageTableau.h"

// The "Bilan" tab through its widgets, on the sample record of 2026.
class TestPageBilan : public QObject {
  Q_OBJECT
  std::shared_ptr<QuestionsEssai> m_demandes = std::make_shared<QuestionsEssai>();

  // Holds the settings, the records and the exports of one test. cleanup() leaves it in place; the
  // next init() replaces it, which deletes the folder before.
  std::unique_ptr<QTemporaryDir> m_dossier;
  std::unique_ptr<EtatApplication> m_etat;
  std::unique_ptr<PageBilan> m_page;
  // The texts of the message boxes asked for since init(); a test that expects a silent success
  // checks that it is empty.
  QStringList m_messages;
  // The file URLs the program wanted to open, caught by OuvreUrl() before any outside program
  // starts.
  QList<QUrl> m_ouverts;

  // Gives the same file at each call within a test, so a main window built there uses the settings
  // file of m_etat.
  Reglages Settings() const { return Reglages(m_dossier->filePath(QStringLiteral("Meteo.ini"))); }

  // Looks for the title as the table holds it, on one line, not for the header text with its line
  // breaks. The place found serves as the model's column. An unknown title aborts the run, since a
  // wrong column would make the later comparisons meaningless.
  int Colonne(const QString& titre) const {
    const auto& colonnes = m_page->Table().Colonnes;
    for (size_t c = 0; c < colonnes.size(); ++c)
      if (colonnes[c].Titre == titre) return int(c);
    qFatal("colonne %s", qPrintable(titre));
  }
  // A cell of the table as its view shows it.
  struct CaseVue {
    // An index is good only until the model is refilled, so the tests call Case() again after each
    // edit instead of keeping its result.
    QModelIndex index;
    QString text() const { return index.data().toString(); }
    QString toolTip() const { return index.data(Qt::ToolTipRole).toString(); }
    QBrush foreground() const { return index.data(Qt::ForegroundRole).value<QBrush>(); }
    QFont font() const { return index.data(Qt::FontRole).value<QFont>(); }
  };
  // Rows are counted from 1 and hold for the table without its ten-day periods: 1 to 12 are the
  // months and 13 the year. The seasons start at 14, or at 15 once the « Normale » row has come in
  // between.
  CaseVue Case(int mois, const QString& titre) const {
    return {m_page->TableauBilan->model()->index(mois - 1, Colonne(titre))};
  }
  static QString Entete(const QTableView* t, Qt::Orientation sens, int section) {
    return t->model()->headerData(section, sens).toString();
  }

 public slots:
  // QDesktopServices calls this slot by its name, given as a string in initTestCase(), so renaming
  // it means changing both. As a public slot it is not taken for a test, since QtTest runs the
  // private ones.
  void OuvreUrl(const QUrl& url) { m_ouverts << url; }

 private slots:
  void initTestCase() {
    qputenv("METEO_SANS_PAUSES", "1");
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    // Answers each message box with OK at once; a real one would wait for a click and block the
    // run.
    m_demandes->Repondeur =
        [this](const QString&, const QString& texte, QMessageBox::StandardButtons) {
          m_messages << texte;
          return QMessageBox::Ok;
        };
    QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "OuvreUrl");
  }
  // The handler is registered for the whole process and points to this object, so it has to go
  // before the object does.
  void cleanupTestCase() { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }

  void init() {
    m_dossier = std::make_unique<QTemporaryDir>();
    m_etat = std::make_unique<EtatApplication>(Settings());
    TReleve lu;
    QVERIFY(ChargeReleve(QStringLiteral(SAMPLES_DIR "/Rennes-2026.met"), lu, nullptr));
    m_etat->RemplaceReleve(lu);
    m_etat->DefinitLabelAn(QStringLiteral("2026"));
    // Built last, on a state that already holds the record and its year label.
    m_page = std::make_unique<PageBilan>(*m_etat, *m_demandes);
    m_page->resize(795, 480);
    // Emptied once the page exists, so that what a test finds in the two lists comes from its own
    // actions.
    m_messages.clear();
    m_ouverts.clear();
  }
  void cleanup() {
    // The page goes first: it was built on *m_etat and follows its changes.
    m_page.reset();
    m_etat.reset();
  }

  void tableDesMoisEtDeLAnnee() {
    m_page->show();
    QTableView* t = m_page->TableauBilan;
    // Twelve months, the year and four seasons. There is no « Normale » row, as no other year has
    // been read.
    QCOMPARE(t->model()->rowCount(), 17);
    QCOMPARE(Entete(t, Qt::Vertical, 0), QStringLiteral("Janvier"));
    QCOMPARE(Entete(t, Qt::Vertical, 12), QStringLiteral("Année"));
    QCOMPARE(Entete(t, Qt::Horizontal, Colonne("Tn mini (°C)")), QStringLiteral("Tn mini\n(°C)"));
    QCOMPARE(m_page->LabelTitre->text(), QStringLiteral("Bilan climatologique de Rennes en 2026"));
    // The expected values come from the same calculation as the page's, so this test is about the
    // display: which figure goes in which cell, and in what form. Mois counts from 0, hence
    // Case(7, ...) against Mois[6].
    const BilanAnnee bilan = CalculeBilan(m_etat->Releve());
    QCOMPARE(Case(1, "Tn mini (°C)").text(), TexteExtremeJour(bilan.Mois[0].TnMin));
    QCOMPARE(Case(7, "Pluie (mm)").text(), TexteValeur(bilan.Mois[6].RrTotal));
    QCOMPARE(Case(13, "Tx maxi (°C)").text(), TexteExtremeJour(bilan.AnneeEntiere.TxMax));
    // Independent of the calculation, this pins the form: an optional minus, a decimal comma, one
    // decimal, then a day of January, as in "-3,3 (12/01)".
    QVERIFY(Case(1, "Tn mini (°C)").text().contains(QRegularExpression(R"(^-?\d+,\d \(\d\d/01\)$)")));
  }

  void suitLaSaisie() {
    m_page->show();
    // The month comes before the day: 1, 5 is 5 January, shown as 05/01.
    m_etat->ModifieJour(1, 5, [&](TJour& j) { j.TprMat = QStringLiteral("-21,5"); });
    // A word where a number belongs must not vanish from the sums unnoticed: the label is expected
    // to quote it with its day and its field.
    m_etat->ModifieJour(1, 6, [&](TJour& j) { j.TprApm = QStringLiteral("douze"); });
    m_etat->SetModifie(true);
    QCOMPARE(Case(1, "Tn mini (°C)").text(), QStringLiteral("-21,5 (05/01)"));
    QCOMPARE(Case(1, "Tn mini (°C)").foreground().color(), QColor(0, 0, 128));  // below 0: navy
    QVERIFY(m_page->LabelIllisibles->text().contains(QStringLiteral("06/01 TprApm « douze »")));
    // Hidden, the tab catches up when it is shown again.
    m_page->hide();
    m_etat->ModifieJour(1, 5, [&](TJour& j) { j.TprMat = QStringLiteral("-30"); });
    m_etat->SetModifie(true);
    m_page->show();
    QCOMPARE(Case(1, "Tn mini (°C)").text(), QStringLiteral("-30,0 (05/01)"));
  }

  void impressionLisible() {
    m_page->show();
    QPrinter imprimante(QPrinter::HighResolution);
    imprimante.setOutputFormat(QPrinter::PdfFormat);
    imprimante.setPageSize(QPageSize(QPageSize::A4));
    imprimante.setPageOrientation(QPageLayout::Landscape);
    const QString pdf = m_dossier->filePath(QStringLiteral("bilan.pdf"));
    imprimante.setOutputFileName(pdf);
    m_page->ImprimePage(&imprimante);
    QFile f(pdf);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray contenu = f.readAll();
    // Readable at 8 points, the columns that do not fit the width go to the following pages:
    // the table's columns, the weather seen and departures included, take four pages.
    QCOMPARE(contenu.count("/Type /Page\n") + contenu.count("/Type /Page\r"), 4);
  }

  void exportDuBilan() {
    const QString chemin = m_dossier->filePath(QStringLiteral("bilan.xlsx"));
    QString propose;
    // Takes the place of the Save dialog: notes the name proposed and answers with the path to
    // write. It captures locals by reference, so each test that saves installs its own.
    m_demandes->Enregistrer = [&](const QuestionsEssai::Demande& d) {
      propose = d.nomPropose;
      return chemin;
    };
    m_page->ButtonExporter->click();
    QCOMPARE(propose, QStringLiteral("Rennes 2026 bilan.xlsx"));
    QVERIFY(QFile::exists(chemin));
    // The workbook is opened after it is written, once: a second URL in the list would fail here.
    QCOMPARE(m_ouverts, QList<QUrl>{QUrl::fromLocalFile(chemin)});
    QVERIFY(m_messages.isEmpty());
  }

  // The sample record with its year and place changed, written beside it.
  QString AutreAnnee(const QString& nom, int annee, const QString& lieu = QStringLiteral("Rennes")) {
    // Starts from the record as edited so far, not from the file on disk, so edits made before the
    // call are in the copies too. Copies with the same readings are what make the departures come
    // out at 0,0.
    TReleve r = m_etat->Releve();
    r.Annee = annee;
    r.Lieu = lieu;
    const QString chemin = m_dossier->filePath(nom);
    // QVERIFY returns without a value and cannot be used in a function that returns a path, so a
    // failed write aborts.
    if (!EnregistreReleve(chemin, r, nullptr)) qFatal("écriture impossible");
    return chemin;
  }

  void joursManquantsMontres() {
    m_etat->ModifieJour(3, 2, [&](TJour& j) { j.TprMat = QStringLiteral("-"); });
    // Five days in a row are the shortest gap that stops the mean, since four are still accepted.
    // The single day taken from March above leaves that month's mean in place.
    for (int d = 10; d <= 14; ++d) m_etat->ModifieJour(4, d, [&](TJour& j) { j.TprApm = QStringLiteral("-"); });
    m_etat->ModifieJour(5, 3, [&](TJour& j) { j.Precipitations = QStringLiteral("-"); });
    m_page->show();
    m_page->Recalcule();
    QCOMPARE(Case(4, "Tx moy. (°C)").text(), QStringLiteral("-"));
    QCOMPARE(Case(4, "Tx moy. (°C)").toolTip(),
             QStringLiteral("Moyenne non calculée : 5 jours de suite sans Tx (4 au plus)."));
    // The year's mean needs the mean of each month, so April's alone is enough to withhold it.
    QCOMPARE(Case(13, "Tx moy. (°C)").toolTip(),
             QStringLiteral("Moyenne non calculée : celle d'un mois au moins manque."));
    QVERIFY(Case(3, "Tn moy. (°C)").text() != QStringLiteral("-"));
    // A count or a total is still shown when days are missing, but in italics with the gap stated;
    // it is the mean that gives way to a dash. June, left untouched, is the control further down.
    QVERIFY(Case(3, "Gel, Tn ≤ 0 °C (j)").font().italic());
    QVERIFY(Case(3, "Gel, Tn ≤ 0 °C (j)").text().endsWith(QStringLiteral(" (1 j manquant)")));
    QVERIFY(Case(5, "Pluie (mm)").font().italic());
    QCOMPARE(Case(5, "Pluie (mm)").toolTip(), QStringLiteral("Incomplet : 1 jour sans pluie relevée."));
    QVERIFY(!Case(6, "Pluie (mm)").font().italic());
    QCOMPARE(Case(3, "Jours manquants").text(), QStringLiteral("Tn 1"));
    QVERIFY(!Case(6, "DJU chauffage").text().isEmpty());
  }

  // « Décades » puts each month's ten-day periods below it, and takes them away.
  void decadesSousLeMois() {
    m_page->show();
    QTableView* t = m_page->TableauBilan;
    const BilanAnnee bilan = CalculeBilan(m_etat->Releve());
    m_page->CaseDecades->setChecked(true);
    // Each month takes four rows, itself and its three periods, so month m starts at row 4 x (m -
    // 1): February at 4, and the year at 48 after the twelve. With the four seasons this makes 53
    // rows.
    QCOMPARE(t->model()->rowCount(), 12 * 4 + 1 + 4);
    QCOMPARE(Entete(t, Qt::Vertical, 0), QStringLiteral("Janvier"));
    QCOMPARE(Entete(t, Qt::Vertical, 1), QStringLiteral("1–10"));
    QCOMPARE(Entete(t, Qt::Vertical, 3), QStringLiteral("21–31"));
    QCOMPARE(Entete(t, Qt::Vertical, 4), QStringLiteral("Février"));
    // The last period ends with the month: 28 in February 2026, against 31 in January above.
    QCOMPARE(Entete(t, Qt::Vertical, 7), QStringLiteral("21–28"));
    QCOMPARE(Entete(t, Qt::Vertical, 48), QStringLiteral("Année"));
    const int pluie = Colonne(QStringLiteral("Pluie (mm)"));
    // Row 2 is January's second period, 11 to 20, which is Decades[1] counted from 0. Case()
    // cannot be used here, as it takes a row for a month.
    QCOMPARE(t->model()->index(2, pluie).data().toString(),
             TexteValeur(bilan.Mois[0].Decades[1].RrTotal));
    QCOMPARE(t->model()->index(4, pluie).data().toString(), TexteValeur(bilan.Mois[1].RrTotal));
    m_page->CaseDecades->setChecked(false);
    QCOMPARE(t->model()->rowCount(), 17);
  }

  // The weather seen in its columns, the seasons below the year; with the
  // folder's years, the winter takes the December before, and a departure is
  // never made from an incomplete month.
  void tempsVuEtSaisons() {
    m_etat->ModifieJour(1, 3, [&](TJour& j) {
      j.TempsMat = 3;
      j.TempsApm = 20;
    });
    // The sample stops in mid-December: its copies of past years get a whole one.
    for (int d = 15; d <= 31; ++d)
      m_etat->ModifieJour(12, d, [&](TJour& j) {
        j.TprMat = QStringLiteral("2");
        j.TprApm = QStringLiteral("7");
        j.Precipitations = QStringLiteral("0");
      });
    m_page->show();
    QTableView* t = m_page->TableauBilan;
    const BilanAnnee seule = CalculeBilan(m_etat->Releve());
    // Without a storm day in January, the comparison below would show no more than how an empty or
    // zero count is written.
    QVERIFY(seule.Mois[0].JoursOrage.value_or(0) >= 1);
    QCOMPARE(Case(1, "Jours d'orage").text(), TexteNombre(seule.Mois[0].JoursOrage));
    QCOMPARE(Case(13, "Jours de brouillard").text(),
             TexteNombre(seule.AnneeEntiere.JoursBrouillard));
    QCOMPARE(Entete(t, Qt::Horizontal, Colonne("Jours de neige tombée")),
             QStringLiteral("Jours de neige tombée"));
    QCOMPARE(Entete(t, Qt::Vertical, 13), QStringLiteral("Hiver"));
    QCOMPARE(Entete(t, Qt::Vertical, 16), QStringLiteral("Automne"));
    QCOMPARE(Case(14, "Tm moy. (°C)").text(), QStringLiteral("-"));  // no December before
    QCOMPARE(Case(14, "Pluie (mm)").toolTip(),
             QStringLiteral(
                 "Sans le relevé de l'année précédente, l'hiver n'a pas son mois de décembre."));
    // Spring is row 15 of the table and the second season, Saisons[1]; it needs no month of
    // another year, so it has its mean although the winter has none.
    QCOMPARE(Case(15, "Tm moy. (°C)").text(), TexteValeur(seule.Saisons[1].TmMoy));

    const QString ouvert = AutreAnnee("Rennes-2026.met", 2026);
    // The copy of 2025 gives the winter of 2026 its December. As the copies repeat the same
    // readings, the departures checked below are 0,0.
    for (int annee = 2021; annee <= 2025; ++annee)
      AutreAnnee(QStringLiteral("Rennes-%1.met").arg(annee), annee);
    AnneesDossier& station = StationOuverte(*m_etat);
    // Set up before the file name is given, so that no signal of the reading can be missed. The
    // loop below waits again as long as the reading goes on or fewer than five years are in, since
    // one signal need not mean the end.
    QSignalSpy change(&station, &AnneesDossier::Change);
    m_etat->DefinitNomFichier(ouvert);
    m_etat->SetModifie(false);
    while (station.EnCours() || station.Lecture().Releves.size() < 5) QVERIFY(change.wait());
    // One row more than before: « Normale » comes after the year and pushes the seasons down, so
    // the winter moves from Case(14) to Case(15).
    QCOMPARE(t->model()->rowCount(), 18);
    QCOMPARE(Entete(t, Qt::Vertical, 13), QStringLiteral("Normale"));
    QCOMPARE(Entete(t, Qt::Vertical, 14), QStringLiteral("Hiver"));
    QVERIFY(Case(15, "Tm moy. (°C)").text() != QStringLiteral("-"));
    QCOMPARE(Case(15, "Écart Tm (°C)").text(), QStringLiteral("0,0"));
    QCOMPARE(Case(1, "Écart jours d'orage (j)").text(), QStringLiteral("0,0"));

    // January still shows its total, in italics, but a sum short of seven days set against a full
    // normal would look like a drought; its departure must be a dash. So must the winter's, which
    // contains January, while February keeps its own.
    for (int d = 1; d <= 7; ++d)
      m_etat->ModifieJour(1, d, [&](TJour& j) { j.Precipitations = QStringLiteral("-"); });
    m_etat->SetModifie(true);
    QVERIFY(Case(1, "Pluie (mm)").font().italic());
    QCOMPARE(Case(1, "Écart pluie (mm)").text(), QStringLiteral("-"));
    QCOMPARE(Case(1, "Écart pluie (mm)").toolTip(),
             QStringLiteral("Pas d'écart : la valeur de la période est incomplète."));
    QCOMPARE(Case(15, "Écart pluie (mm)").text(), QStringLiteral("-"));  // the winter
    QCOMPARE(Case(2, "Écart pluie (mm)").text(), QStringLiteral("0,0"));
    // While January's total is incomplete, the driest month cannot be named.
    QVERIFY(Case(13, "Mois sec").text().contains(QStringLiteral("indétermin")));
  }

  // The other years of the folder, read in the background, bring the normals
  // and the departures; a record written later to the folder is read too.
  void normalesDuDossier() {
    // Of the four records written, one is left for the normals: the file of 2026 is the open
    // record, Brest is another place, and the copy under " RENNES " repeats the open year. Hence a
    // single record below, 2024.
    const QString ouvert = AutreAnnee("Rennes-2026.met", 2026);
    AutreAnnee("Rennes-2024.met", 2024);
    AutreAnnee("Brest-2023.met", 2023, "Brest");
    AutreAnnee("rennes-copie-2026.met", 2026, " RENNES ");
    m_page->show();
    AnneesDossier& station = StationOuverte(*m_etat);
    QSignalSpy change(&station, &AnneesDossier::Change);
    m_etat->DefinitNomFichier(ouvert);
    m_etat->SetModifie(false);
    QVERIFY(change.wait());
    QCOMPARE(station.Lecture().Releves.size(), size_t(1));
    QCOMPARE(station.Lecture().Releves[0].Annee, 2024);
    QTableView* t = m_page->TableauBilan;
    QCOMPARE(t->model()->rowCount(), 18);
    QCOMPARE(Entete(t, Qt::Vertical, 13), QStringLiteral("Normale"));
    // The same readings both years: no departure.
    QCOMPARE(Case(1, "Écart Tn (°C)").text(), QStringLiteral("0,0"));
    // The first nine characters are the word, its space and the colon; the figure after them is
    // not tested.
    QCOMPARE(Case(1, "Écart Tn (°C)").toolTip().left(9), QStringLiteral("Normale :"));

    m_etat->ModifieReleve([&](TReleve& r) { r.Annee = 2026; });
    TReleve chaud = m_etat->Releve();
    chaud.Annee = 2025;
    // January's mornings are at 30 in 2025 and unchanged in 2024, so the normal rises above the
    // open year's own value and its departure turns negative.
    for (int d = 1; d <= 31; ++d) chaud.Jour(1, d).TprMat = QStringLiteral("30");
    // Written while the page is open, and the test asks for no new reading: the loop below waits
    // until the second year has come in by itself.
    QVERIFY(EnregistreReleve(m_dossier->filePath("Rennes-2025.met"), chaud, nullptr));
    while (station.Lecture().Releves.size() < 2) QVERIFY(change.wait());
    // Still 18: a second year changes the figures of the « Normale » row but adds no row.
    QCOMPARE(t->model()->rowCount(), 18);
    QVERIFY(Case(1, "Écart Tn (°C)").text().startsWith(QLatin1Char('-')));
    QCOMPARE(Case(1, "Écart Tn (°C)").foreground().color(), QColor(0x00, 0x40, 0xC0));  // colder
    // Nothing is written to the other years.
    QVERIFY(!QFile::exists(m_dossier->filePath("Rennes-2025.met.tmp")));
  }

  // Each chart shows, prints and is written as PNG and SVG by one drawing.
  void graphiquesExportes() {
    m_page->show();
    QCOMPARE(m_page->Vues->count(), 4);
    // The first view is the table, which has no picture to export; views 1 and 2 are the charts.
    QVERIFY(!m_page->ButtonImage->isEnabled());
    for (int vue : {1, 2}) {
      m_page->Vues->setCurrentIndex(vue);
      QVERIFY(m_page->ButtonImage->isEnabled());
      // Entry 7 is expected to give "juillet 2026", so the months start at entry 1 and entry 0 is
      // not January.
      if (vue == 2) m_page->ChoixMoisRose->setCurrentIndex(7);
      QString propose;
      for (const char* extension : {"png", "svg"}) {
        const QString chemin = m_dossier->filePath(QStringLiteral("vue%1.%2").arg(vue).arg(extension));
        // The answer is nothing but a path, so the format written has to follow from its
        // extension.
        m_demandes->Enregistrer = [&](const QuestionsEssai::Demande& d) {
          propose = d.nomPropose;
          return chemin;
        };
        m_page->ButtonImage->click();
        QVERIFY2(m_messages.isEmpty(), qPrintable(m_messages.join('\n')));
        QFile f(chemin);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray contenu = f.readAll();
        if (QByteArray(extension) == "png") {
          QVERIFY(contenu.startsWith("\x89PNG"));
          QImage image;
          QVERIFY(image.loadFromData(contenu));
          QVERIFY(image.width() > 800);
        } else {
          QVERIFY(contenu.contains("<svg"));
          const QString texte = QString::fromUtf8(contenu);
          // The SVG must keep its labels as text, not as outlines, for this search to find them: a
          // month on the axis of view 1, the month chosen in the title of view 2.
          QVERIFY(texte.contains(vue == 1 ? QStringLiteral("janv.") : QStringLiteral("juillet 2026")));
        }
      }
      QVERIFY(propose.startsWith(QStringLiteral("Rennes 2026 ")));
      QPrinter imprimante(QPrinter::HighResolution);
      imprimante.setOutputFormat(QPrinter::PdfFormat);
      imprimante.setOutputFileName(m_dossier->filePath(QStringLiteral("vue.pdf")));
      m_page->ImprimePage(&imprimante);
      QVERIFY(QFileInfo(m_dossier->filePath(QStringLiteral("vue.pdf"))).size() > 1000);
    }
  }

  void ongletDeLaFenetrePrincipale() {
    // The window is given the same answering object as the page, so its questions are caught by
    // the test too.
    FenetrePrincipale f(Settings(), m_demandes);
    f.show();
    QTabWidget* onglets = f.PageControl;
    const int bilan = onglets->indexOf(f.Bilan());
    QCOMPARE(onglets->tabText(bilan), QStringLiteral("Bilan"));
    QCOMPARE(onglets->tabText(bilan - 1), QStringLiteral("Evolution des températures"));
    QVERIFY(f.ChargeReleve(QStringLiteral(SAMPLES_DIR "/Rennes-2026.met")));
    onglets->setCurrentWidget(f.Bilan());
    // Printing follows the current tab: possible on the summary and on the monthly table, refused
    // on the tab next to the latter.
    QVERIFY(f.MenuImprimer->isEnabled());
    QVERIFY(f.ToolbarButtonImprimer->isEnabled());
    QCOMPARE(f.MenuImprimer->shortcut(), QKeySequence(QStringLiteral("Ctrl+I")));
    QCOMPARE(f.Bilan()->TableauBilan->model()->rowCount(), 17);
    onglets->setCurrentWidget(f.Tableau());
    QVERIFY(f.MenuImprimer->isEnabled());  // the monthly table prints too
    onglets->setCurrentIndex(onglets->indexOf(f.Tableau()) + 1);
    QVERIFY(!f.MenuImprimer->isEnabled());
    // The & marks the shortcut letter of the menu entry; it is taken out so that its place does
    // not matter.
    QCOMPARE(f.MenuComparer->text().remove(QLatin1Char('&')), QStringLiteral("Comparer les années..."));
    QVERIFY(f.menuBar()->actions().first()->menu()->actions().contains(f.MenuComparer));
  }

  // « Fichier > Exporter en PDF… » on the summary: the Save question, then the
  // view shown written as a PDF; the diagram gets a name of its own.
  void exportEnPdfDuMenu() {
    FenetrePrincipale f(Settings(), m_demandes);
    f.show();
    QVERIFY(f.ChargeReleve(QStringLiteral(SAMPLES_DIR "/Rennes-2026.met")));
    f.PageControl->setCurrentWidget(f.Bilan());
    QVERIFY(f.menuBar()->actions().first()->menu()->actions().contains(f.MenuExporterPdf));
    // Keeps both names, in the order asked, as the two exports below go to the same path.
    QStringList proposes;
    const QString chemin = m_dossier->filePath(QStringLiteral("bilan.pdf"));
    m_demandes->Enregistrer = [&](const QuestionsEssai::Demande& d) {
      proposes << d.nomPropose;
      return chemin;
    };
    f.MenuExporterPdf->trigger();
    QFile pdf(chemin);
    QVERIFY(pdf.open(QIODevice::ReadOnly));
    const QByteArray table = pdf.readAll();
    // Closed so that the next export can replace the file and the same QFile can be opened again
    // on the new content.
    pdf.close();
    QVERIFY(table.startsWith("%PDF"));
    // The size is in points of 1/72 inch: 297 x 210 mm makes about 842 x 595, the width first.
    QVERIFY(table.contains("/MediaBox [0 0 842.000000 595.000000]"));  // A4 landscape
    f.Bilan()->Vues->setCurrentIndex(1);
    f.MenuExporterPdf->trigger();
    QVERIFY(pdf.open(QIODevice::ReadOnly));
    // The diagram takes one page, where the table is spread over several.
    QCOMPARE(pdf.readAll().count("/Type /Page\n"), 1);
    QCOMPARE(proposes, (QStringList{QStringLiteral("Rennes 2026 bilan.pdf"),
                                    QStringLiteral("Rennes 2026 diagramme ombrothermique.pdf")}));
    QVERIFY(m_messages.isEmpty());
  }
};

ESSAI_MAIN(TestPageBilan)
#include "tst_pagebilan_ui.moc"
