#include <QAction>
#include <QDesktopServices>
#include <QHeaderView>
#include <QLabel>
#include <QMenuBar>
#include <QPrinter>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "bilan/PageBilan.h"
#include "records/FichierMet.h"
#include "shell/Boites.h"
#include "shell/EtatApplication.h"
#include "shell/FenetrePrincipale.h"
#include "views/PageTableau.h"

// The "Bilan" tab through its widgets, on the sample record of 2026.
class TestPageBilan : public QObject {
  Q_OBJECT

  std::unique_ptr<QTemporaryDir> m_dossier;
  std::unique_ptr<EtatApplication> m_etat;
  std::unique_ptr<PageBilan> m_page;
  QStringList m_messages;
  QList<QUrl> m_ouverts;

  Reglages Settings() const { return Reglages(m_dossier->filePath(QStringLiteral("Meteo.ini"))); }

  int Colonne(const QString& titre) const {
    const auto& colonnes = m_page->Table().Colonnes;
    for (size_t c = 0; c < colonnes.size(); ++c)
      if (colonnes[c].Titre == titre) return int(c);
    qFatal("colonne %s", qPrintable(titre));
  }
  QTableWidgetItem* Case(int mois, const QString& titre) const {
    return m_page->TableauBilan->item(mois - 1, Colonne(titre));
  }

 public slots:
  void OuvreUrl(const QUrl& url) { m_ouverts << url; }

 private slots:
  void initTestCase() {
    qputenv("METEO_SANS_PAUSES", "1");
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    Boites::DefinitRepondeur(
        [this](const QString&, const QString& texte, QMessageBox::StandardButtons) {
          m_messages << texte;
          return QMessageBox::Ok;
        });
    QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "OuvreUrl");
  }
  void cleanupTestCase() { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }

  void init() {
    m_dossier = std::make_unique<QTemporaryDir>();
    m_etat = std::make_unique<EtatApplication>(Settings());
    QVERIFY(ChargeReleve(QStringLiteral(SAMPLES_DIR "/Rennes-2026.met"), m_etat->Releve, nullptr));
    m_etat->LabelAn = QStringLiteral("2026");
    m_page = std::make_unique<PageBilan>(*m_etat);
    m_page->resize(795, 480);
    m_messages.clear();
    m_ouverts.clear();
  }
  void cleanup() {
    m_page.reset();
    m_etat.reset();
  }

  void tableDesMoisEtDeLAnnee() {
    m_page->show();
    QTableWidget* t = m_page->TableauBilan;
    QCOMPARE(t->rowCount(), 13);
    QCOMPARE(t->verticalHeaderItem(0)->text(), QStringLiteral("Janvier"));
    QCOMPARE(t->verticalHeaderItem(12)->text(), QStringLiteral("Année"));
    QCOMPARE(t->horizontalHeaderItem(Colonne("Tn mini (°C)"))->text(), QStringLiteral("Tn mini\n(°C)"));
    QCOMPARE(m_page->LabelTitre->text(), QStringLiteral("Bilan climatologique de Rennes en 2026"));
    const BilanAnnee bilan = CalculeBilan(m_etat->Releve);
    QCOMPARE(Case(1, "Tn mini (°C)")->text(), TexteExtremeJour(bilan.Mois[0].TnMin));
    QCOMPARE(Case(7, "Pluie (mm)")->text(), TexteValeur(bilan.Mois[6].RrTotal));
    QCOMPARE(Case(13, "Tx maxi (°C)")->text(), TexteExtremeJour(bilan.AnneeEntiere.TxMax));
    QVERIFY(Case(1, "Tn mini (°C)")->text().contains(QRegularExpression(R"(^-?\d+,\d \(\d\d/01\)$)")));
  }

  void suitLaSaisie() {
    m_page->show();
    m_etat->Releve.Jour(1, 5).TprMat = QStringLiteral("-21,5");
    m_etat->Releve.Jour(1, 6).TprApm = QStringLiteral("douze");
    m_etat->SetModifie(true);
    QCOMPARE(Case(1, "Tn mini (°C)")->text(), QStringLiteral("-21,5 (05/01)"));
    QCOMPARE(Case(1, "Tn mini (°C)")->foreground().color(), QColor(0, 0, 128));  // below 0: navy
    QVERIFY(m_page->LabelIllisibles->text().contains(QStringLiteral("06/01 TprApm « douze »")));
    // Hidden, the tab catches up when it is shown again.
    m_page->hide();
    m_etat->Releve.Jour(1, 5).TprMat = QStringLiteral("-30");
    m_etat->SetModifie(true);
    m_page->show();
    QCOMPARE(Case(1, "Tn mini (°C)")->text(), QStringLiteral("-30,0 (05/01)"));
  }

  void impressionSurUnePage() {
    m_page->show();
    QPrinter imprimante(QPrinter::HighResolution);
    imprimante.setOutputFormat(QPrinter::PdfFormat);
    imprimante.setPageOrientation(QPageLayout::Landscape);
    const QString pdf = m_dossier->filePath(QStringLiteral("bilan.pdf"));
    imprimante.setOutputFileName(pdf);
    m_page->ImprimePage(&imprimante);
    QFile f(pdf);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray contenu = f.readAll();
    QCOMPARE(contenu.count("/Type /Page\n") + contenu.count("/Type /Page\r"), 1);
  }

  void exportDuBilan() {
    const QString chemin = m_dossier->filePath(QStringLiteral("bilan.xlsx"));
    QString propose;
    m_page->DialogueEnregistrer = [&](const QString&, const QString& nom) {
      propose = nom;
      return chemin;
    };
    m_page->ButtonExporter->click();
    QCOMPARE(propose, QStringLiteral("Rennes 2026 bilan.xlsx"));
    QVERIFY(QFile::exists(chemin));
    QCOMPARE(m_ouverts, QList<QUrl>{QUrl::fromLocalFile(chemin)});
    QVERIFY(m_messages.isEmpty());
  }

  void ongletDeLaFenetrePrincipale() {
    FenetrePrincipale f(Settings());
    f.show();
    QTabWidget* onglets = f.PageControl;
    const int bilan = onglets->indexOf(f.Bilan);
    QCOMPARE(onglets->tabText(bilan), QStringLiteral("Bilan"));
    QCOMPARE(onglets->tabText(bilan - 1), QStringLiteral("Evolution des températures"));
    QVERIFY(f.ChargeReleve(QStringLiteral(SAMPLES_DIR "/Rennes-2026.met")));
    onglets->setCurrentWidget(f.Bilan);
    QVERIFY(f.MenuImprimer->isEnabled());
    QVERIFY(f.ToolbarButtonImprimer->isEnabled());
    QCOMPARE(f.MenuImprimer->shortcut(), QKeySequence(QStringLiteral("Ctrl+I")));
    QCOMPARE(f.Bilan->TableauBilan->rowCount(), 13);
    onglets->setCurrentWidget(f.Tableau);
    QVERIFY(!f.MenuImprimer->isEnabled());
    QCOMPARE(f.MenuComparer->text().remove(QLatin1Char('&')), QStringLiteral("Comparer les années..."));
    QVERIFY(f.menuBar()->actions().first()->menu()->actions().contains(f.MenuComparer));
  }
};

QTEST_MAIN(TestPageBilan)
#include "tst_pagebilan_ui.moc"
