/*
 * Drives the comparison window by clicking its buttons and reading back its tables, chart, label
 * and written files. Before a test runs, init() builds a new folder, state and window; Releve()
 * then writes small records whose figures can be worked out by hand. The question object is shared
 * by the whole run: tests plug lambdas into it that stand for the user's answers in the choosers,
 * while message texts and opened URLs are gathered in two lists. Those lists are emptied in
 * init(), so counts of messages hold within one test.
 */
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QDesktopServices>
#include <QLabel>
#include <QLineSeries>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QDir>
#include <QFileInfo>
#include <QTest>
#include <memory>

#include "bilan/fenetres/FenetreComparaison.h"
#include "document/EtatApplication.h"
#include "records/FichierMet.h"
#include "tests/Essais.h"
#include "tests/QuestionsEssai.h"

// The comparison window through its widgets, on small records written for it.
class TestFenetreComparaison : public QObject {
  Q_OBJECT
  std::shared_ptr<QuestionsEssai> m_demandes = std::make_shared<QuestionsEssai>();

  // Declared in order of dependence: the folder holds the settings file of the state, and the
  // window is built on the state. Members are destroyed in reverse, so the window would go first
  // even without cleanup().
  std::unique_ptr<QTemporaryDir> m_dossier;
  std::unique_ptr<EtatApplication> m_etat;
  std::unique_ptr<FenetreComparaison> m_fenetre;
  QStringList m_messages;
  QList<QUrl> m_ouverts;

  // Writes a one-year record into the test's folder and returns its full path. Tn is the same on
  // every day, so a yearly or monthly mean of Tn is simply the text passed in.
  QString Releve(const QString& nom, int annee, const QString& lieu, const QString& tn = "-5") {
    TReleve r;
    r.Annee = annee;
    r.Lieu = lieu;
    // Fills 31 days in every month, whatever its real length, so no month length is needed here.
    for (int m = 1; m <= 12; ++m)
      for (int d = 1; d <= 31; ++d) {
        r.Jour(m, d).TprMat = tn;
        // Tx depends on month and year: July 2022 reads 7 + 22 = 29.
        r.Jour(m, d).TprApm = QString::number(m + annee % 100);
        // Rain falls on the 1st only, as many millimetres as the month's number, so a month's
        // total equals that number: 7 mm for July.
        r.Jour(m, d).Precipitations = d == 1 ? QString::number(m) : QStringLiteral("0");
        r.Jour(m, d).TempsMat = r.Jour(m, d).TempsApm = 3;
      }
    // Fog on as many November mornings as the year's last digit.
    for (int d = 1; d <= annee % 10; ++d) r.Jour(11, d).TempsMat = 12;
    const QString chemin = m_dossier->filePath(nom);
    // A record that can't be written stops the whole run, as every later figure would be
    // meaningless.
    if (!EnregistreReleve(chemin, r, nullptr)) qFatal("écriture impossible");
    return chemin;
  }

 public slots:
  // Called by name through Qt's meta-object, so it must stay a slot. It sits among the public
  // slots because QTest runs the private ones as tests.
  void OuvreUrl(const QUrl& url) { m_ouverts << url; }

 private slots:
  void initTestCase() {
    // The expected texts have decimal commas and French month names, so the default locale is
    // fixed before the first window is built, whatever the machine's own.
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    // Keeps the text of each message and answers Ok at once, so that no box waits for a click. It
    // is set once, as m_demandes lives through all the tests.
    m_demandes->Repondeur =
        [this](const QString&, const QString& texte, QMessageBox::StandardButtons) {
          m_messages << texte;
          return QMessageBox::Ok;
        };
    // Catches the file URLs the window asks to open; without it the export test would start a
    // desktop program.
    QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "OuvreUrl");
  }
  // The handler points to this object, so it is removed before the object goes away.
  void cleanupTestCase() { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }

  // The settings path lies in the new folder, so nothing a test stores there reaches the next one.
  void init() {
    m_dossier = std::make_unique<QTemporaryDir>();
    m_etat = std::make_unique<EtatApplication>(Reglages(m_dossier->filePath("Meteo.ini")));
    m_fenetre = std::make_unique<FenetreComparaison>(*m_etat, *m_demandes);
    m_fenetre->show();
    m_messages.clear();
    m_ouverts.clear();
  }
  // The window goes before the state it was built on. The folder stays until the next init()
  // replaces it or the object is destroyed.
  void cleanup() {
    m_fenetre.reset();
    m_etat.reset();
  }

  void videAuDepart() {
    QVERIFY(!m_fenetre->ButtonImprimer->isEnabled());
    QVERIFY(!m_fenetre->ButtonExporter->isEnabled());
    QVERIFY(m_fenetre->ButtonFichiers->isEnabled());
  }

  // Both choosers start in the open record's folder.
  void choixDansLeDossierDuReleve() {
    // A subfolder sets the record's folder apart from the one holding the settings file, so a
    // chooser starting in the wrong one is noticed.
    QDir(m_dossier->path()).mkdir(QStringLiteral("station"));
    const QString ouvert = m_dossier->filePath(QStringLiteral("station/Rennes-2024.met"));
    QVERIFY(QFile::copy(Releve("r2024.met", 2024, "Rennes"), ouvert));
    m_etat->DefinitNomFichier(ouvert);
    QString departFichiers, departDossier;
    // Both answers are empty, as when the user cancels: only the proposed start folder matters.
    // The handlers outlive this test but the locals they capture don't, so a test that clicks a
    // chooser sets its own first.
    m_demandes->OuvrirPlusieurs = [&](const QuestionsEssai::Demande& d) {
      departFichiers = d.dossier;
      return QStringList();
    };
    m_demandes->Dossier = [&](const QuestionsEssai::Demande& d) {
      departDossier = d.dossier;
      return QString();
    };
    m_fenetre->ButtonFichiers->click();
    m_fenetre->ButtonDossier->click();
    QCOMPARE(departFichiers, QFileInfo(ouvert).absolutePath());
    QCOMPARE(departDossier, QFileInfo(ouvert).absolutePath());
  }

  void fichiersRefusesLesAutresCompares() {
    // Two files are kept, 2022 and the first of 2021, whose place differs only by case and a
    // trailing space. The other three each have their own reason to be refused: year already
    // taken, other place, no such file.
    const QStringList chemins = {Releve("r2022.met", 2022, "Rennes"),
                                 Releve("r2021.met", 2021, "rennes ", "-9"),
                                 Releve("bis2021.met", 2021, "Rennes"),
                                 Releve("brest.met", 2020, "Brest"),
                                 m_dossier->filePath("absent.met")};
    QString depart;
    m_demandes->OuvrirPlusieurs = [&](const QuestionsEssai::Demande& d) {
      depart = d.dossier;
      return chemins;
    };
    m_fenetre->ButtonFichiers->click();
    // The three refusals come in a single message.
    QCOMPARE(m_messages.size(), 1);
    const QString& message = m_messages.first();
    QVERIFY2(message.contains("absent.met : Fichier introuvable"), qPrintable(message));
    QVERIFY(message.contains("r2021.met et bis2021.met sont tous deux de l'année 2021"));
    QVERIFY(message.contains("brest.met (Brest) ne sont pas du même lieu"));
    QVERIFY(message.contains("Les autres relevés sont comparés."));

    QCOMPARE(m_fenetre->Comparaison().Annees.size(), size_t(2));
    QCOMPARE(m_fenetre->TableauAnnees->model()->rowCount(), 2);
    // The years are sorted: 2021 comes first although 2022 was chosen first.
    QCOMPARE(m_fenetre->TableauAnnees->model()->headerData(0, Qt::Vertical).toString(), QStringLiteral("2021"));
    // The -9 comes from r2021.met, which shows that it was kept and not bis2021.met with its -5.
    // All its days are equal, and the first one is named.
    QCOMPARE(m_fenetre->TableauRecords->model()->index(0, 0).data().toString(), QStringLiteral("-9,0"));
    QCOMPARE(m_fenetre->TableauRecords->model()->index(0, 1).data().toString(), QStringLiteral("01/01/2021"));
    QCOMPARE(m_fenetre->TableauNormales->model()->rowCount(), 12);
    // January's normal is the mean of the two years: (-9 - 5) / 2 = -7.
    QCOMPARE(m_fenetre->TableauNormales->model()->index(0, 0).data().toString(), QStringLiteral("-7,0"));
    // The weather seen: the foggiest month, and the normal of fog days.
    const QAbstractItemModel* records = m_fenetre->TableauRecords->model();
    int brumeux = -1;
    // The row is found by its heading, so that adding a record doesn't break the test; -1 means it
    // is absent.
    for (int l = 0; l < records->rowCount(); ++l)
      if (records->headerData(l, Qt::Vertical).toString() ==
          QStringLiteral("Mois le plus brumeux (j)"))
        brumeux = l;
    QVERIFY(brumeux >= 0);
    QCOMPARE(records->index(brumeux, 0).data().toString(), QStringLiteral("2"));
    QCOMPARE(records->index(brumeux, 1).data().toString(), QStringLiteral("novembre 2022"));
    const QAbstractItemModel* normales = m_fenetre->TableauNormales->model();
    int brouillard = -1;
    for (int c = 0; c < normales->columnCount(); ++c)
      if (normales->headerData(c, Qt::Horizontal)
              .toString()
              .startsWith(QStringLiteral("Jours de brouillard")))
        brouillard = c;
    QVERIFY(brouillard >= 0);
    // Row 10 is November, counted from 0. Releve() put one foggy morning in 2021 and two in 2022,
    // hence 1,5.
    QCOMPARE(normales->index(10, brouillard).data().toString(), QStringLiteral("1,5"));
    QVERIFY(m_fenetre->LabelLieu->text().startsWith(QStringLiteral("rennes : 2 années, de 2021 à 2022")));
    QVERIFY(m_fenetre->ButtonImprimer->isEnabled());
  }

  void courbeParAnneeEtNormale() {
    m_fenetre->Compare({Releve("a.met", 2021, "Rennes"), Releve("b.met", 2022, "Rennes")});
    QChart* courbe = m_fenetre->VueCourbe->chart();
    // One series for each of the two years, then the normal.
    QCOMPARE(courbe->series().size(), 3);
    QCOMPARE(courbe->series().last()->name(), QStringLiteral("Normale"));
    m_fenetre->ChoixGrandeur->setCurrentIndex(3);
    courbe = m_fenetre->VueCourbe->chart();
    QVERIFY(courbe->title().startsWith(QStringLiteral("Cumul de pluie (mm)")));
    // Series 1 is the second year, 2022, and point 6 is July, counted from 0. The value is July's
    // own 7 mm, not the 28 mm summed since January.
    auto* juillet2022 = static_cast<QLineSeries*>(courbe->series().at(1));
    QCOMPARE(juillet2022->at(6), QPointF(6, 7));
  }

  void dossierEntier() {
    Releve("a.met", 2021, "Rennes");
    Releve("b.met", 2022, "Rennes");
    m_demandes->Dossier = [this](const QuestionsEssai::Demande&) { return m_dossier->path(); };
    m_fenetre->ButtonDossier->click();
    QCOMPARE(m_fenetre->Comparaison().Annees.size(), size_t(2));
    QVERIFY(m_messages.isEmpty());
    // An empty folder gives one message and leaves the comparison already on screen untouched.
    const QTemporaryDir vide;
    m_demandes->Dossier = [&vide](const QuestionsEssai::Demande&) { return vide.path(); };
    m_fenetre->ButtonDossier->click();
    QCOMPARE(m_messages.size(), 1);
    QVERIFY(m_messages.first().contains(QStringLiteral("ne contient aucun relevé")));
    QCOMPARE(m_fenetre->Comparaison().Annees.size(), size_t(2));  // still shown
  }

  // The second keying of a year is not a year of its own: the folder's choice passes it
  // over without a word, a file chosen by name is left out with its reason.
  void dossierSansSaisieDeControle() {
    Releve("Rennes-2021.met", 2021, "Rennes");
    Releve("Rennes-2021.controle.met", 2021, "Rennes", "-7");
    Releve("Rennes-2022.met", 2022, "Rennes");
    Releve("Rennes-2023.controle.met", 2023, "Rennes");
    m_demandes->Dossier = [this](const QuestionsEssai::Demande&) { return m_dossier->path(); };
    m_fenetre->ButtonDossier->click();
    QVERIFY2(m_messages.isEmpty(), qPrintable(m_messages.join('\n')));
    QCOMPARE(m_fenetre->Comparaison().Annees.size(), size_t(2));
    // The mean stays at -5: the second keying, at -7, neither replaced the first nor was averaged
    // with it, which would give -6.
    QCOMPARE(m_fenetre->Comparaison().Annees.front().AnneeEntiere.TnMoy, std::optional<double>(-5));

    // The same kind of file chosen by name is refused aloud, and the remaining year is still
    // compared.
    m_fenetre->Compare(
        {m_dossier->filePath("Rennes-2022.met"), m_dossier->filePath("Rennes-2023.controle.met")});
    QCOMPARE(m_fenetre->Comparaison().Annees.size(), size_t(1));
    QCOMPARE(m_messages.size(), 1);
    QVERIFY2(m_messages.first().contains(
                 QStringLiteral("Rennes-2023.controle.met est une saisie de contrôle")),
             qPrintable(m_messages.first()));
  }

  void impressionEtExport() {
    m_fenetre->Compare({Releve("a.met", 2021, "Rennes"), Releve("b.met", 2022, "Rennes")});
    QPrinter imprimante(QPrinter::HighResolution);
    imprimante.setOutputFormat(QPrinter::PdfFormat);
    imprimante.setPageOrientation(QPageLayout::Landscape);
    const QString pdf = m_dossier->filePath(QStringLiteral("comparaison.pdf"));
    imprimante.setOutputFileName(pdf);
    m_fenetre->ImprimePages(&imprimante);
    QFile f(pdf);
    QVERIFY(f.open(QIODevice::ReadOnly));
    // The line end in the patterns below tells a page object, "/Type /Page", from the page tree,
    // "/Type /Pages", which would otherwise be counted too.
    const QByteArray contenu = f.readAll();
    // The years, the records, the normals, each on pages of their own, then the chart.
    QVERIFY(contenu.count("/Type /Page\n") + contenu.count("/Type /Page\r") >= 4);

    // « Exporter en PDF… »: the same pages, written through the file layer.
    QVERIFY(m_fenetre->ButtonPdf->isEnabled());
    QCOMPARE(m_fenetre->ButtonPdf->text(), QStringLiteral("Exporter en &PDF…"));
    const QString cheminPdf = m_dossier->filePath(QStringLiteral("export.pdf"));
    QString proposePdf;
    m_demandes->Enregistrer = [&](const QuestionsEssai::Demande& d) {
      proposePdf = d.nomPropose;
      return cheminPdf;
    };
    m_fenetre->ButtonPdf->click();
    QCOMPARE(proposePdf, QStringLiteral("Rennes 2021-2022 comparaison.pdf"));
    QFile exporte(cheminPdf);
    QVERIFY(exporte.open(QIODevice::ReadOnly));
    const QByteArray ecrit = exporte.readAll();
    QVERIFY(ecrit.startsWith("%PDF"));
    // The page count of the printed file serves as the reference, so the test doesn't fix an exact
    // number of pages.
    QCOMPARE(ecrit.count("/Type /Page\n") + ecrit.count("/Type /Page\r"),
             contenu.count("/Type /Page\n") + contenu.count("/Type /Page\r"));

    const QString chemin = m_dossier->filePath(QStringLiteral("comparaison.xlsx"));
    QString propose;
    m_demandes->Enregistrer = [&](const QuestionsEssai::Demande& d) {
      propose = d.nomPropose;
      return chemin;
    };
    m_fenetre->ButtonExporter->click();
    QCOMPARE(propose, QStringLiteral("Rennes 2021-2022 bilan.xlsx"));
    // The list was empty at the start of the test, so a single URL also shows that the PDF export
    // opened nothing through the handler.
    QCOMPARE(m_ouverts, QList<QUrl>{QUrl::fromLocalFile(chemin)});
    QProcess unzip;
    // An .xlsx file is a zip archive, and unzip -p writes one member to standard output; the
    // command must be installed. The workbook part holds the sheet names.
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), chemin, QStringLiteral("xl/workbook.xml")});
    QVERIFY(unzip.waitForFinished(10000));
    const QString classeur = QString::fromUtf8(unzip.readAllStandardOutput());
    for (const char* feuille : {"Années", "Records", "Normales", "Bilan 2021", "Bilan 2022"})
      QVERIFY2(classeur.contains(QStringLiteral("name=\"%1\"").arg(QString::fromUtf8(feuille))),
               feuille);
    // The Normales sheet tells how many years each normal rests on.
    QProcess chaines;
    // The cell texts are read from the shared strings part, not from the sheets themselves.
    chaines.start(QStringLiteral("unzip"), {QStringLiteral("-p"), chemin, QStringLiteral("xl/sharedStrings.xml")});
    QVERIFY(chaines.waitForFinished(10000));
    const QString textes = QString::fromUtf8(chaines.readAllStandardOutput());
    for (const char* titre : {"DJU chauffage", "DJU chauffage : années", "Tn moy. (°C) : années"})
      QVERIFY2(textes.contains(QString::fromUtf8(titre)), titre);
  }
};

ESSAI_MAIN(TestFenetreComparaison)
#include "tst_fenetrecomparaison_ui.moc"
