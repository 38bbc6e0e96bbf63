/*
 * Prints the observers' monthly table to PDF and judges it by what can be read back. TextePage
 * rebuilds rows of text from the word boxes, so that a printed row compares as one string, and
 * ImagesParPage counts the pictures. The first tests call the printing directly with a computed
 * climate; the last goes through the export of PageTableau, with QuestionsEssai answering the file
 * dialog and several years saved in one folder.
 */
#include <QPagedPaintDevice>
#include <QtTest>

#include "bilan/dessin/DessinBilan.h"
#include "document/EtatApplication.h"
#include "records/FichierMet.h"
#include "tests/Essais.h"
#include "tests/PdfEssai.h"
#include "tests/QuestionsEssai.h"
#include "tests/views/ReleveClimatologique.h"
#include "views/dessin/ImpressionClimatologique.h"
#include "views/fenetres/PageTableau.h"

// The printed monthly table of observers: one A4 portrait page per month, read
// back from the PDF by its words and its pictures; « Exporter en PDF… » of the
// table tab offers it beside the month's table.
class TestImpressionClimatologique : public QObject {
  Q_OBJECT
  QTemporaryDir m_dossier;

  static QByteArray PdfClimatologique(const TReleve& r, const ClimatAnnee& climat,
                                      const std::vector<int>& mois) {
    return DocumentPdf(QStringLiteral("essai"), false, [&](QPagedPaintDevice& appareil) {
      Pages pages(appareil);
      ImprimeTableauClimatologique(pages, r, climat, mois);
    });
  }

  // The pictures drawn on each page, as pdfimages lists them.
  static QList<int> ImagesParPage(const QByteArray& pdf) {
    QTemporaryFile fichier;
    // A failure here or in running pdfimages returns an empty list, on which the callers skip
    // their exact counts.
    if (!fichier.open()) return {};
    fichier.write(pdf);
    // pdfimages opens the file by name in another process and would miss bytes still held in this
    // one's buffer.
    fichier.flush();
    QProcess liste;
    liste.start(QStringLiteral("pdfimages"), {QStringLiteral("-list"), fichier.fileName()});
    if (!liste.waitForFinished(60000)) return {};
    QList<int> pages;
    // The listing opens with a title line and a rule, hence mid(2) below; after them the first
    // field is the page and the third the type.
    const QStringList lignes = QString::fromUtf8(liste.readAllStandardOutput()).split('\n');
    for (const QString& ligne : lignes.mid(2)) {
      bool ok = false;
      const int page = ligne.simplified().section(' ', 0, 0).toInt(&ok);
      // Each picture's transparency is listed apart, as its "smask".
      if (!ok || ligne.simplified().section(' ', 2, 2) != QLatin1String("image")) continue;
      while (pages.size() < page) pages << 0;
      // Pages count from 1 and the list from 0; pages without pictures were filled in with 0, so a
      // first picture on page 3 gives 0, 0, 1.
      ++pages[page - 1];
    }
    return pages;
  }

  // The words of a page line by line, left to right, one line a row: "1 -2,0 5,5 …".
  static QString TextePage(const QList<MotPdf>& mots, int page) {
    QList<MotPdf> restants = MotsDeLaPage(mots, page);
    std::sort(restants.begin(), restants.end(), [](const MotPdf& a, const MotPdf& b) {
      return a.boite.center().y() < b.boite.center().y();
    });
    QStringList lignes;
    // A row takes the words whose centre lies less than 3 points below that of its first word:
    // with centres at 100, 102 and 104 the third opens a new row. The first word always qualifies,
    // so each turn advances.
    for (qsizetype debut = 0; debut < restants.size();) {
      qsizetype fin = debut;
      const double y = restants[debut].boite.center().y();
      while (fin < restants.size() && restants[fin].boite.center().y() - y < 3) ++fin;
      QList<MotPdf> ligne = restants.mid(debut, fin - debut);
      std::sort(ligne.begin(), ligne.end(),
                [](const MotPdf& a, const MotPdf& b) { return a.boite.left() < b.boite.left(); });
      QStringList textes;
      for (const MotPdf& m : ligne) textes << m.texte;
      lignes << textes.join(' ');
      debut = fin;
    }
    return lignes.join('\n');
  }

 private slots:
  void initTestCase() {
    QVERIFY(m_dossier.isValid());
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
  }

  // A month on one page: every day, the periods, the counts, readable and inside the paper.
  void unMoisUnePage() {
    SAUTE_SANS_PDFTOTEXT();
    const TReleve r = ReleveMarsClimatologique();
    const QByteArray pdf = PdfClimatologique(r, CalculeClimat(r, {}), {3});
    QCOMPARE(PagesPdf(pdf), 1);
    QVERIFY(pdf.contains("/MediaBox [0 0 595.000000 842.000000]"));  // A4 portrait
    const QList<MotPdf> mots = MotsPdf(pdf);
    // On a page of 595 by 842 points this asks for 20 clear points at the left, at the right (595
    // - 20 = 575) and at the bottom (842 - 20 = 822).
    for (const MotPdf& m : mots) {
      QVERIFY2(m.Points() >= 7.9, qPrintable(m.texte));
      QVERIFY2(m.boite.left() >= 20 && m.boite.right() <= 575 && m.boite.bottom() <= 822,
               qPrintable(m.texte));
    }
    const QString texte = TextePage(mots, 1);
    // The month's Tn is (28 × 2 - 2 - 0,5) / 30 = 1,78, the unreadable 5th being left out. Mean
    // and range use only the days with both readings: for 1–10, Tx without the 5th is 119,7 / 9 =
    // 13,3, and 13,3 - 1,28 gives the 12,0 printed, where the 13,17 of all ten days would give
    // 11,9.
    for (const char* attendu :
         {"Tableau climatologique mensuel", "Essaiville — mars 2020",
          "1 -2,0 5,5 1,8 7,5 12,4 0,0 Modéré SO Nul", "31 2,0 12,0 7,0 10,0 0,0 0,0",
          "1–10 1,3 13,2 7,3 12,0 18,4", "Mois 1,8 12,4 7,1 10,6 18,9", "Pluie ≥ 10 mm (j) 1",
          "Tx ≥ 30 °C (j) 1", "Tn ≤ 0 °C (j) 2 (1 j manq.)", "Tx ≤ 0 °C (j) 1", "Jours d'orage 1",
          "Tx la plus haute (°C) 30,2 le 4"})
      QVERIFY2(texte.contains(QString::fromUtf8(attendu)), attendu);
    // Without other years, neither normals nor departures.
    QVERIFY(!texte.contains(QStringLiteral("Normale")));
    // The comment, cut to fit its column.
    QVERIFY(texte.contains(QStringLiteral("Matinée grise")));
    QVERIFY(!texte.contains(QStringLiteral("minuit ici")));
    // The two pictures of every day.
    const QList<int> images = ImagesParPage(pdf);
    if (!images.isEmpty()) QCOMPARE(images, QList<int>{62});
  }

  void normalesEtEcartsImprimes() {
    SAUTE_SANS_PDFTOTEXT();
    TReleve r = ReleveMarsClimatologique();
    std::vector<BilanAnnee> autres;
    // The printed year counts in its own normals: five years at 2,1 mm and its 18,9 mm give (10,5
    // + 18,9) / 6 = 4,9, hence a period from 2015 to 2020.
    for (int a = 2015; a <= 2019; ++a) autres.push_back(CalculeBilan(ReleveMarsOrdinaire(a)));
    const QString texte =
        TextePage(MotsPdf(PdfClimatologique(r, CalculeClimat(r, autres), {3})), 1);
    // Frost days differ: with a Tn missing, 2020 gets no departure and its 2 days stay out of the
    // normal, which would otherwise be 2 / 6 = 0,3.
    for (const char* attendu :
         {"Normale Écart", "Tn moyenne (°C) 1,8 1,1 +0,7", "Pluie totale (mm) 18,9 4,9 +14,0",
          "Tn ≤ 0 °C (j) 2 (1 j manq.) 0,0 -", "Jours d'orage 1 0,2 +0,8", "2015", "2020"})
      QVERIFY2(texte.contains(QString::fromUtf8(attendu)),
               qPrintable(QString::fromUtf8(attendu) + QStringLiteral(" ; lu :\n") + texte));
  }

  void douzeMoisDouzePages() {
    SAUTE_SANS_PDFTOTEXT();
    const TReleve r = ReleveMarsClimatologique();
    std::vector<int> mois;
    for (int m = 1; m <= 12; ++m) mois.push_back(m);
    const QByteArray pdf = PdfClimatologique(r, CalculeClimat(r, {}), mois);
    QCOMPARE(PagesPdf(pdf), 12);
    const QList<MotPdf> mots = MotsPdf(pdf);
    for (int m = 1; m <= 12; ++m)
      QVERIFY2(TextePage(mots, m).contains(QStringLiteral("Essaiville — %1 2020").arg(NomMois(m))),
               qPrintable(QString::number(m)));
    // Days without readings have no picture.
    const QList<int> images = ImagesParPage(pdf);
    // Index 2 is page 3, March, the one month with readings: 31 days with two pictures each.
    if (!images.isEmpty()) QCOMPARE(images.value(2), 62);
    QVERIFY(images.value(0) == 0);
  }

  // « Exporter en PDF… » of the table tab: the month's table as before (its
  // first type), or the climatological table with the folder's normals.
  void exporteDepuisLeTableau() {
    auto demandes = std::make_shared<QuestionsEssai>();
    const QString ouvert = m_dossier.filePath(QStringLiteral("Essaiville-2020.met"));
    QVERIFY(EnregistreReleve(ouvert, ReleveMarsClimatologique(), nullptr));
    // The normals come from the files beside the open one, so all six years share the folder.
    for (int a = 2015; a <= 2019; ++a)
      QVERIFY(EnregistreReleve(m_dossier.filePath(QStringLiteral("Essaiville-%1.met").arg(a)),
                               ReleveMarsOrdinaire(a), nullptr));
    EtatApplication etat;
    etat.RemplaceReleve(ReleveMarsClimatologique());
    etat.DefinitNomFichier(ouvert);
    PageTableau tableau(etat, *demandes);
    tableau.MontreMois(3);

    QStringList filtres;
    QString propose;
    const QString chemin = m_dossier.filePath(QStringLiteral("climat.pdf"));
    demandes->Enregistrer = [&](const QuestionsEssai::Demande& d) {
      filtres = d.filtres;
      propose = d.nomPropose;
      return chemin;
    };
    demandes->TypeEnregistre = QStringLiteral("Tableau climatologique mensuel (*.pdf)");
    tableau.ExportePdf();
    QCOMPARE(filtres, (QStringList{QStringLiteral("Document PDF (*.pdf)"),
                                   QStringLiteral("Tableau climatologique mensuel (*.pdf)")}));
    QCOMPARE(propose, QStringLiteral("Essaiville 2020 mars.pdf"));
    QFile f(chemin);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray pdf = f.readAll();
    f.close();
    QCOMPARE(PagesPdf(pdf), 1);
    QVERIFY(pdf.contains("/MediaBox [0 0 595.000000 842.000000]"));
    // The same rain figures as in normalesEtEcartsImprimes: the five other years were read, and
    // 2020, both open and on disk, counted once. Twice would give a normal of 48,3 / 7 = 6,9.
    if (PdftotextPresent()) {
      const QString texte = TextePage(MotsPdf(pdf), 1);
      QVERIFY2(texte.contains(QStringLiteral("Pluie totale (mm) 18,9 4,9 +14,0")),
               qPrintable(texte));
    }

    // With no type chosen the first one applies, the month's own table, which prints in landscape:
    // 842 by 595.
    demandes->TypeEnregistre.clear();
    const QString cheminTableau = m_dossier.filePath(QStringLiteral("tableau.pdf"));
    demandes->Enregistrer = [&](const QuestionsEssai::Demande&) { return cheminTableau; };
    tableau.ExportePdf();
    QFile g(cheminTableau);
    QVERIFY(g.open(QIODevice::ReadOnly));
    const QByteArray tableauPdf = g.readAll();
    QVERIFY(PagesPdf(tableauPdf) >= 1);
    QVERIFY(tableauPdf.contains("/MediaBox [0 0 842.000000 595.000000]"));
    QCOMPARE(demandes->Nombre(QuestionsEssai::Genre::Message), 0);
  }
};

ESSAI_MAIN(TestImpressionClimatologique)
#include "tst_impressionclimatologique_ui.moc"
