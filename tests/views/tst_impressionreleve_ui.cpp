/*
 * Proves the printed monthly table and temperature chart by producing real PDF bytes and reading
 * them back, since a drawing can succeed and still be unreadable. Drawing functions go through
 * PdfReleve, and the resulting bytes are then taken apart into pages and positioned words. The
 * gaps in the chart are checked earlier in that path, on the series data itself, without any PDF.
 * The export tests drive the real pages with scripted answers to the Save question, and they share
 * one temporary folder that must still be empty when exporteEnPdf starts.
 */
#include <QPagedPaintDevice>
#include <QtTest>

#include "bilan/dessin/DessinBilan.h"
#include "document/EtatApplication.h"
#include "records/FichierMet.h"
#include "tests/Essais.h"
#include "tests/PdfEssai.h"
#include "tests/QuestionsEssai.h"
#include "views/TableauMois.h"
#include "views/dessin/ImpressionReleve.h"
#include "views/fenetres/PageCourbe.h"
#include "views/fenetres/PageTableau.h"

// The printed monthly table and temperature chart: readable text, each
// temperature at its own date, a legend; « Exporter en PDF… » writes them.
class TestImpressionReleve : public QObject {
  Q_OBJECT
  QTemporaryDir m_dossier;

  // Stops the whole program through qFatal when the sample cannot be read: QVERIFY returns without
  // a value, so it cannot be used in a function that returns a record.
  static TReleve ReleveRennesReleve() {
    TReleve r;
    RefusFichier refus;
    if (!ChargeReleve(QStringLiteral(SAMPLES_DIR "/Rennes-2026.met"), r, &refus))
      qFatal("exemple illisible");
    return r;
  }

  // Pages lives only inside the callback, so it is destroyed before DocumentPdf hands back the
  // finished bytes.
  static QByteArray PdfReleve(const std::function<void(Pages&)>& dessin) {
    return DocumentPdf(QStringLiteral("essai"), true, [&](QPagedPaintDevice& appareil) {
      Pages pages(appareil);
      dessin(pages);
    });
  }

 private slots:
  void initTestCase() { QLocale::setDefault(QLocale(QLocale::French, QLocale::France)); }

  void tableauLisible_data() {
    QTest::addColumn<int>("mois");
    QTest::newRow("janvier") << 1;
    QTest::newRow("février") << 2;
  }
  void tableauLisible() {
    SAUTE_SANS_PDFTOTEXT();
    QFETCH(int, mois);
    const TReleve r = ReleveRennesReleve();
    const TJoursParMois jours = JoursParMois(r.Annee);
    const TableBilan table = TableauMois(r, mois, jours);
    // The month is used as the index as it stands, from 1, so January must give 31 columns and
    // February 2026 must give 28.
    QCOMPARE(int(table.Colonnes.size()), int(jours.at(mois)));
    QCOMPARE(table.Lignes.size(), 12);
    const QByteArray pdf = PdfReleve([&](Pages& p) { ImprimeTableauMois(p, r, jours, {mois}); });
    const int pages = PagesPdf(pdf);
    QVERIFY(pages >= 2);  // a month does not fit a landscape page at 8 points
    const QList<MotPdf> mots = MotsPdf(pdf);
    // The margin of a tenth of a point under 8 absorbs rounding in the sizes read back from the
    // PDF.
    for (const MotPdf& m : mots) QVERIFY2(m.Points() >= 7.9, qPrintable(m.texte));
    // A row heading is looked for on each page, because a page holding only the later days could
    // not be read without it.
    for (int page = 1; page <= pages; ++page)
      QVERIFY2(!MotsDisant(MotsDeLaPage(mots, page), QStringLiteral("Pression")).isEmpty(),
               qPrintable(QString::number(page)));
    // Every day once, as a column heading.
    for (int jour = 1; jour <= jours.at(mois); ++jour)
      QVERIFY(std::any_of(mots.begin(), mots.end(),
                          [jour](const MotPdf& m) { return m.texte == QString::number(jour); }));
  }

  void courbeAvecLegende() {
    SAUTE_SANS_PDFTOTEXT();
    const TReleve r = ReleveRennesReleve();
    const QByteArray pdf = PdfReleve([&](Pages& p) {
      ImprimeCourbeMois(p, r, JoursParMois(r.Annee), {3, 4});
    });
    // One page for each month asked, in the order of the list: {3, 4} puts March on page 1 and
    // April on page 2.
    QCOMPARE(PagesPdf(pdf), 2);
    const QList<MotPdf> mots = MotsPdf(pdf);
    for (int page = 1; page <= 2; ++page) {
      const QList<MotPdf> surPage = MotsDeLaPage(mots, page);
      // Exactly one match: none would mean a missing legend, two a moment named twice on the page.
      QCOMPARE(MotsDisant(surPage, QStringLiteral("Matin")).size(), 1);
      QCOMPARE(MotsDisant(surPage, QStringLiteral("Après-midi")).size(), 1);
    }
    for (const MotPdf& m : mots) QVERIFY2(m.Points() >= 7.9, qPrintable(m.texte));
    QVERIFY(!MotsDisant(MotsDeLaPage(mots, 1), QStringLiteral("mars")).isEmpty());
    QVERIFY(!MotsDisant(MotsDeLaPage(mots, 2), QStringLiteral("avril")).isEmpty());
  }

  // A missing temperature is a gap at its own day; the next day keeps its place.
  void courbeAuxDates() {
    TReleve r = ReleveRennesReleve();
    // Three cases at once: a dash is a missing reading, "7,5" must be read with its decimal comma,
    // and "abc" cannot be converted and must leave a gap like the dash.
    r.Jour(1, 1).TprApm = QStringLiteral("-");
    r.Jour(1, 2).TprApm = QStringLiteral("7,5");
    r.Jour(1, 3).TprMat = QStringLiteral("abc");
    const DessinLignes d = CourbeMois(r, JoursParMois(r.Annee), 1);
    // Both series are indexed by day minus one whatever is missing, so the 2nd is at Valeurs[1]
    // and the 3rd at Valeurs[2].
    QCOMPARE(d.Abscisses.size(), 31);
    QCOMPARE(d.Series.size(), size_t(2));
    QCOMPARE(d.Series[0].Nom, QStringLiteral("Matin"));
    QCOMPARE(d.Series[1].Nom, QStringLiteral("Après-midi"));
    QVERIFY(!d.Series[1].Valeurs[0]);
    QCOMPARE(*d.Series[1].Valeurs[1], 7.5);
    QVERIFY(!d.Series[0].Valeurs[2]);
    QVERIFY(d.Series[0].Valeurs[3].has_value());
  }

  // « Exporter en PDF… » of the table and of the chart: a Save question, then the
  // month shown written as a PDF; nothing written when cancelled.
  void exporteEnPdf() {
    auto demandes = std::make_shared<QuestionsEssai>();
    EtatApplication etat;
    etat.RemplaceReleve(ReleveRennesReleve());
    PageTableau tableau(etat, *demandes);
    PageCourbe courbe(etat);
    // Only the table is moved to May; the chart keeps its own month, which is why it proposes a
    // January file name further down.
    tableau.MontreMois(5);

    // No answer has been installed for the Save question yet, so it is counted as asked but yields
    // no path.
    tableau.ExportePdf();  // cancelled
    QCOMPARE(demandes->Nombre(QuestionsEssai::Genre::Enregistrer), 1);
    QVERIFY(QDir(m_dossier.path()).entryList(QDir::Files).isEmpty());

    QString propose;
    QStringList filtres;
    const QString chemin = m_dossier.filePath(QStringLiteral("mai.pdf"));
    // Plays the user's choice and keeps what the dialog was given, so the proposed name and the
    // file types can be checked after the call.
    demandes->Enregistrer = [&](const QuestionsEssai::Demande& d) {
      propose = d.nomPropose;
      filtres = d.filtres;
      return chemin;
    };
    tableau.ExportePdf();
    QCOMPARE(propose, QStringLiteral("Rennes 2026 mai.pdf"));
    // The month's table is the first type; the climatological table the second.
    QCOMPARE(filtres.value(0), QStringLiteral("Document PDF (*.pdf)"));
    QFile f(chemin);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray pdf = f.readAll();
    f.close();
    QVERIFY(pdf.startsWith("%PDF"));
    QVERIFY(PagesPdf(pdf) >= 2);
    // Words can be looked up only where pdftotext is installed; the signature and page count above
    // are checked either way.
    if (PdftotextPresent()) QVERIFY(!MotsDisant(MotsPdf(pdf), QStringLiteral("mai")).isEmpty());

    const QString cheminCourbe = m_dossier.filePath(QStringLiteral("courbe.pdf"));
    demandes->Enregistrer = [&](const QuestionsEssai::Demande& d) {
      propose = d.nomPropose;
      return cheminCourbe;
    };
    courbe.ExportePdf(*demandes);
    QCOMPARE(propose, QStringLiteral("Rennes 2026 températures janvier.pdf"));
    QFile g(cheminCourbe);
    QVERIFY(g.open(QIODevice::ReadOnly));
    QCOMPARE(PagesPdf(g.readAll()), 1);
    // The count runs from the start of the test, so this covers the cancelled export and both
    // successful ones.
    QVERIFY(demandes->Nombre(QuestionsEssai::Genre::Message) == 0);
  }

  // A PDF that cannot be written is told, in French.
  void exportRefuse() {
    auto demandes = std::make_shared<QuestionsEssai>();
    EtatApplication etat;
    etat.RemplaceReleve(ReleveRennesReleve());
    PageTableau tableau(etat, *demandes);
    // No file can be created under /proc, even by root, so the write fails whatever account runs
    // the tests.
    demandes->Enregistrer = [](const QuestionsEssai::Demande&) {
      return QStringLiteral("/proc/interdit/mai.pdf");
    };
    tableau.ExportePdf();
    QCOMPARE(demandes->Nombre(QuestionsEssai::Genre::Message), 1);
    QVERIFY2(
        demandes->Posees.last().texte.startsWith(QStringLiteral("Le PDF n'a pas pu être écrit")),
        qPrintable(demandes->Posees.last().texte));
  }
};

ESSAI_MAIN(TestImpressionReleve)
#include "tst_impressionreleve_ui.moc"
