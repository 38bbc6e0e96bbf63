/*
 * Checks the search for a month's notebook pages and the storing of the zoom, quarter turns and
 * centre for a record. Each search row gets its own folder of empty files and compares the full
 * paths found, order included. The view tests write through EcritVueCarnet, then read back through
 * LitVueCarnet or as raw settings text. They work under one temporary folder, so the names used
 * there must stay distinct.
 */
#include <QtTest>

#include "entry/PagesCarnet.h"
#include "ini/Reglages.h"
#include "tests/Essais.h"

// The scans of a month found by their names beside the record, and the view kept per record.
class TestPagesCarnet : public QObject {
  Q_OBJECT

 private:
  QTemporaryDir m_dossier;

  // An empty file at `nom` under a fresh folder holding "Rennes-1957.met".
  QString DossierAvec(const QStringList& noms) {
    // The counter gives each call a new folder (cas1, cas2, ...), so the files of one row cannot
    // turn up in the search of the next.
    static int numero = 0;
    const QString dossier = m_dossier.filePath(QStringLiteral("cas%1").arg(++numero));
    // Made even when no row puts a file there: QFile::open creates the file but not its missing
    // parent folder.
    QDir().mkpath(dossier + QStringLiteral("/carnets"));
    for (const QString& nom : noms + QStringList{QStringLiteral("Rennes-1957.met")}) {
      QFile f(dossier + QLatin1Char('/') + nom);
      // QVERIFY returns without a value, which a function returning QString cannot do, so a failed
      // write aborts the run.
      if (!f.open(QIODevice::WriteOnly)) qFatal("écriture impossible");
    }
    return dossier;
  }

 private slots:
  void initTestCase() { QVERIFY(m_dossier.isValid()); }

  void cherche_data() {
    QTest::addColumn<QStringList>("fichiers");
    QTest::addColumn<int>("mois");
    QTest::addColumn<QStringList>("trouves");
    // Gives a real QStringList, because the type streamed into a row must match the type of its
    // column.
    const auto l = [](std::initializer_list<const char*> noms) {
      QStringList liste;
      for (const char* n : noms) liste << QString::fromUtf8(n);
      return liste;
    };
    QTest::newRow("dossier du relevé")
        << l({"Rennes-1957-03.jpg"}) << 3 << l({"Rennes-1957-03.jpg"});
    QTest::newRow("dossier carnets")
        << l({"carnets/Rennes-1957-03.jpg"}) << 3 << l({"carnets/Rennes-1957-03.jpg"});
    QTest::newRow("JPG") << l({"Rennes-1957-03.JPG"}) << 3 << l({"Rennes-1957-03.JPG"});
    QTest::newRow("jpeg") << l({"carnets/Rennes-1957-03.jpeg"}) << 3
                          << l({"carnets/Rennes-1957-03.jpeg"});
    QTest::newRow("png") << l({"Rennes-1957-03.Png"}) << 3 << l({"Rennes-1957-03.Png"});
    QTest::newRow("pdf") << l({"Rennes-1957-03.PDF"}) << 3 << l({"Rennes-1957-03.PDF"});
    // Pages sort by number, the one without a number first: as text, "-10" would come before "-2".
    // The number counts before the folder, so page 3 of carnets sits between pages 2 and 10 of the
    // record's folder.
    QTest::newRow("pages dans l'ordre")
        << l({"Rennes-1957-03-10.jpg", "Rennes-1957-03-2.png", "carnets/Rennes-1957-03-3.jpg",
              "Rennes-1957-03.jpg"})
        << 3
        << l({"Rennes-1957-03.jpg", "Rennes-1957-03-2.png", "carnets/Rennes-1957-03-3.jpg",
              "Rennes-1957-03-10.jpg"});
    QTest::newRow("les deux dossiers, celui du relevé d'abord")
        << l({"carnets/Rennes-1957-03.jpg", "Rennes-1957-03.pdf"}) << 3
        << l({"Rennes-1957-03.pdf", "carnets/Rennes-1957-03.jpg"});
    // The month needs its two digits: "-3" is not March.
    QTest::newRow("autre mois") << l({"Rennes-1957-04.jpg", "Rennes-1957-3.jpg"}) << 3 << l({});
    QTest::newRow("décembre") << l({"Rennes-1957-12.jpg", "Rennes-1957-01.jpg"}) << 12
                              << l({"Rennes-1957-12.jpg"});
    // The record's name is matched with its case, unlike the extension: "rennes" is another
    // record, while ".JPG" is accepted above.
    QTest::newRow("autre relevé") << l({"Rennes-1958-03.jpg", "rennes-1957-03.jpg",
                                        "Brest-1957-03.jpg"})
                                  << 3 << l({});
    QTest::newRow("autres extensions") << l({"Rennes-1957-03.gif", "Rennes-1957-03.jpg.txt",
                                             "Rennes-1957-03.met", "Rennes-1957-03-x.jpg"})
                                       << 3 << l({});
    QTest::newRow("rien") << l({}) << 3 << l({});
  }
  void cherche() {
    QFETCH(QStringList, fichiers);
    QFETCH(int, mois);
    QFETCH(QStringList, trouves);
    const QString dossier = DossierAvec(fichiers);
    QStringList attendus;
    for (const QString& t : trouves) attendus << dossier + QLatin1Char('/') + t;
    QCOMPARE(PagesCarnet::Cherche(dossier + QStringLiteral("/Rennes-1957.met"), mois), attendus);
  }

  // A folder named like a page is not one; an untitled record has no pages.
  void dossierEtSansTitre() {
    const QString dossier = DossierAvec({});
    QVERIFY(QDir().mkpath(dossier + QStringLiteral("/Rennes-1957-03.jpg")));
    QCOMPARE(PagesCarnet::Cherche(dossier + QStringLiteral("/Rennes-1957.met"), 3), QStringList());
    QCOMPARE(PagesCarnet::Cherche(QString(), 3), QStringList());
    // A month outside the calendar gives an empty list, like a month without pages.
    QCOMPARE(PagesCarnet::Cherche(dossier + QStringLiteral("/Rennes-1957.met"), 13), QStringList());
  }

  // Each record keeps its own view in Meteo.ini; a damaged value gives the default view.
  void vueParReleve() {
    const Reglages reglages(m_dossier.filePath(QStringLiteral("Meteo.ini")));
    const QString a = m_dossier.filePath(QStringLiteral("Rennes-1957.met"));
    const QString b = m_dossier.filePath(QStringLiteral("Brest=1957.met"));
    // These fractions are exact in binary, so writing them as text and reading them back loses
    // nothing.
    const VueCarnet vueA{.zoom = 2.5, .quarts = 3, .centreX = 0.25, .centreY = 0.75};
    const VueCarnet vueB{.zoom = 1.5625, .quarts = 1, .centreX = 0.5, .centreY = 0.125};
    QVERIFY(EcritVueCarnet(reglages, a, vueA));
    QVERIFY(EcritVueCarnet(reglages, b, vueB));
    QCOMPARE(LitVueCarnet(reglages, a), vueA);
    QCOMPARE(LitVueCarnet(reglages, b), vueB);
    QCOMPARE(LitVueCarnet(reglages, m_dossier.filePath(QStringLiteral("Autre.met"))), VueCarnet{});
    // A name a settings line cannot hold is kept under a digest of it.
    QVERIFY(CleVueCarnet(b).startsWith(QLatin1Char('#')));
    // An ordinary path is its own key, which lets the lines below read and damage the stored text
    // directly.
    QCOMPARE(CleVueCarnet(a), a);
    QCOMPARE(reglages.Lit(Section::PagesCarnet, a, QString()), QStringLiteral("2.5;3;0.25;0.75"));

    // One part that is not a number rejects the whole value, even the parts that could be brought
    // back into range.
    reglages.Ecrit(Section::PagesCarnet, a, QStringLiteral("99;7;-3;nan"));
    QCOMPARE(LitVueCarnet(reglages, a), VueCarnet{});
    // Numbers out of range are corrected one by one instead: 99 becomes the largest zoom, 7
    // quarters give 3, and the centre (-3, 2) becomes (0, 1).
    reglages.Ecrit(Section::PagesCarnet, a, QStringLiteral("99;7;-3;2"));
    QCOMPARE(LitVueCarnet(reglages, a),
             (VueCarnet{.zoom = kZoomCarnetMax, .quarts = 3, .centreX = 0.0, .centreY = 1.0}));
  }

  // The numbers of the file do not follow the language of the desktop.
  void vueEnFrancais() {
    const QLocale avant;
    // French writes a decimal comma, so formatting by the default locale would store "1,25".
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    const Reglages reglages(m_dossier.filePath(QStringLiteral("fr.ini")));
    const QString a = m_dossier.filePath(QStringLiteral("Rennes-1957.met"));
    QVERIFY(EcritVueCarnet(reglages, a, VueCarnet{.zoom = 1.25, .centreX = 0.5, .centreY = 0.5}));
    // Put back before the comparison, which leaves the function at once if it fails.
    QLocale::setDefault(avant);
    QCOMPARE(reglages.Lit(Section::PagesCarnet, a, QString()), QStringLiteral("1.25;0;0.5;0.5"));
  }
};

ESSAI_GUILESS_MAIN(TestPagesCarnet)
#include "tst_pagescarnet.moc"
