/*
 * Checks the indices view of the summary page, first for a year on its own, then with other years
 * in the folder. The records are made up, not read from a sample: AnneeGelee() gives each day the
 * same readings but for one frost, so the expected figures can be worked out by hand. CaseIndice()
 * then finds a row by the start of its heading, and the columns are the year, the median and the
 * number of years behind it.
 */
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardPaths>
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
#include "records/Vocabulaire.h"
#include "tests/Essais.h"
#include "tests/QuestionsEssai.h"

// The « Saisons et indices » view of the Bilan tab: the year's figures, then
// the medians of the folder's other years.
class TestPageIndices : public QObject {
  Q_OBJECT
  std::shared_ptr<QuestionsEssai> m_demandes = std::make_shared<QuestionsEssai>();
  std::unique_ptr<QTemporaryDir> m_dossier;
  std::unique_ptr<EtatApplication> m_etat;
  std::unique_ptr<PageBilan> m_page;

  // A complete year of Tn 10, Tx 20, no rain, with a spring frost on `gel`.
  static TReleve AnneeGelee(int annee, QDate gel) {
    TReleve r;
    r.Annee = annee;
    r.Lieu = QStringLiteral("Rennes");
    // Indexed by month from 1, and made for the year asked, so the days filled in are those of its
    // calendar.
    const TJoursParMois jours = JoursParMois(annee);
    for (int m = 1; m <= 12; ++m)
      for (int d = 1; d <= jours[m]; ++d) {
        r.Jour(m, d).TprMat = QStringLiteral("10");
        r.Jour(m, d).TprApm = QStringLiteral("20");
        r.Jour(m, d).Precipitations = QStringLiteral("0");
      }
    // Replaces the 10 written by the loop. Only the month and day of `gel` are used; its year has
    // no effect.
    r.Jour(gel.month(), gel.day()).TprMat = QStringLiteral("-1,5");
    return r;
  }

  // The text of a cell of the view, by the start of its row heading.
  QString CaseIndice(const QString& ligne, int colonne) const {
    // The first heading that starts with the text wins, so the text must be long enough to single
    // out its row. A missing row gives a message instead of a cell, which QCOMPARE then prints as
    // the actual value.
    const QAbstractItemModel* m = m_page->TableauIndices->model();
    for (int l = 0; l < m->rowCount(); ++l)
      if (m->headerData(l, Qt::Vertical).toString().startsWith(ligne))
        return m->index(l, colonne).data().toString();
    return QStringLiteral("ligne absente : ") + ligne;
  }

 private slots:
  void initTestCase() {
    qputenv("METEO_SANS_PAUSES", "1");
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
  }

  void init() {
    m_dossier = std::make_unique<QTemporaryDir>();
    m_etat = std::make_unique<EtatApplication>(
        Reglages(m_dossier->filePath(QStringLiteral("Meteo.ini"))));
    m_etat->RemplaceReleve(AnneeGelee(2021, QDate(2021, 4, 11)));
    m_page = std::make_unique<PageBilan>(*m_etat, *m_demandes);
    m_page->resize(795, 480);
  }
  void cleanup() {
    // The page follows the state, so it is destroyed before it.
    m_page.reset();
    m_etat.reset();
  }

  void anneeSeuleEtSaisie() {
    m_page->show();
    m_page->Vues->setCurrentIndex(3);
    QCOMPARE(m_page->Vues->tabText(3), QStringLiteral("Saisons et indices"));
    QVERIFY(!m_page->ButtonImage->isEnabled());
    QCOMPARE(m_page->TableauIndices->model()->columnCount(), 1);
    QCOMPARE(CaseIndice("Dernière gelée", 0), QStringLiteral("11/04"));
    // The one frost of the year falls in April, so autumn has none, and the cell says so in words
    // instead of a dash.
    QCOMPARE(CaseIndice("Première gelée", 0), QStringLiteral("aucune"));
    // 182 days of 7,5 and the frost day's (9,25 - 10 + 20 - 10) / 2, x 1,05.
    QCOMPARE(CaseIndice("Indice de Huglin", 0), QStringLiteral("1438,1"));
    QCOMPARE(CaseIndice("FD", 0), QStringLiteral("1"));
    // A frost typed on 2 May moves the date at once.
    m_etat->ModifieJour(5, 2, [](TJour& j) { j.TprMat = QStringLiteral("0"); });
    QCOMPARE(CaseIndice("Dernière gelée", 0), QStringLiteral("02/05"));
    QCOMPARE(CaseIndice("FD", 0), QStringLiteral("1"));  // 0 °C is no published frost
    // This count takes 0 °C in: 11 April at -1,5 and 2 May at 0 make two, where FD keeps the first
    // alone.
    QCOMPARE(CaseIndice("Gel, Tn ≤ 0 °C", 0), QStringLiteral("2"));
    // A sum over a season cannot do without a day: one missing Tx in August is enough for a dash.
    m_etat->ModifieJour(8, 15, [](TJour& j) { j.TprApm = QStringLiteral("-"); });
    QCOMPARE(CaseIndice("Indice de Huglin", 0), QStringLiteral("-"));
  }

  // The folder's other years bring the medians and how many years they rest on;
  // the view prints as the other tables do.
  void medianesDuDossier() {
    const QString ouvert = m_dossier->filePath(QStringLiteral("Rennes-2021.met"));
    // The open record is saved as well, since the folder read is the one its file lies in.
    QVERIFY(EnregistreReleve(ouvert, m_etat->Releve(), nullptr));
    QVERIFY(EnregistreReleve(m_dossier->filePath(QStringLiteral("Rennes-2019.met")),
                             AnneeGelee(2019, QDate(2019, 4, 1)), nullptr));
    QVERIFY(EnregistreReleve(m_dossier->filePath(QStringLiteral("Rennes-2022.met")),
                             AnneeGelee(2022, QDate(2022, 4, 21)), nullptr));
    m_page->show();
    m_page->Vues->setCurrentIndex(3);
    AnneesDossier& station = StationOuverte(*m_etat);
    QSignalSpy change(&station, &AnneesDossier::Change);
    m_etat->DefinitNomFichier(ouvert);
    m_etat->SetModifie(false);
    while (station.Lecture().Releves.size() < 2) QVERIFY(change.wait());
    // The column count is polled, not read once, so that the page has time to refill its table
    // after the station's signal.
    QTRY_COMPARE(m_page->TableauIndices->model()->columnCount(), 3);
    // 1, 11 and 21 April.
    QCOMPARE(CaseIndice("Dernière gelée", 1), QStringLiteral("11/04"));
    // The open year counts too: two records read from the folder and the one on screen make three.
    QCOMPARE(CaseIndice("Dernière gelée", 2), QStringLiteral("3"));
    QCOMPARE(CaseIndice("Première gelée", 1), QStringLiteral("aucune"));
    // The length of this season needs a frost at both ends. None of the three years has one in
    // autumn, so there is no median, and the count beside it is 0.
    QCOMPARE(CaseIndice("Saison sans gel", 1), QStringLiteral("-"));
    QCOMPARE(CaseIndice("Saison sans gel", 2), QStringLiteral("0"));

    const QString pdf = m_dossier->filePath(QStringLiteral("indices.pdf"));
    QPrinter imprimante(QPrinter::HighResolution);
    imprimante.setOutputFormat(QPrinter::PdfFormat);
    imprimante.setOutputFileName(pdf);
    m_page->ImprimePage(&imprimante);
    // Reading the PDF back needs an outside tool. Where it is absent, the test stops here, after
    // the checks of the view itself.
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
      QSKIP("pdftotext n'est pas installé");
    QProcess lecture;
    // The dash as output file makes pdftotext write to its standard output, which is read below.
    lecture.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    QVERIFY(lecture.waitForFinished(30000));
    const QString texte = QString::fromUtf8(lecture.readAllStandardOutput());
    QVERIFY2(texte.contains(QStringLiteral("Saisons et indices de Rennes en 2021")),
             qPrintable(texte));
    QVERIFY2(texte.contains(QStringLiteral("Dernière gelée de printemps")), qPrintable(texte));
    QVERIFY2(texte.contains(QStringLiteral("(médiane)")), qPrintable(texte));
  }
};

ESSAI_MAIN(TestPageIndices)
#include "tst_pageindices_ui.moc"
