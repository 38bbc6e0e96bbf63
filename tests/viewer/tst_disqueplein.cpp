#include <QAction>
#include <QBuffer>
#include <QImage>
#include <QSignalSpy>
#include <QToolButton>

#include "ini/CoucheFichier.h"
#include "tests/ini/DisqueReduit.h"
#include "tests/viewer/BancNetbox.h"

// The viewer's saves on a full or nearly full disk: the cause is said in
// French, nothing is left in the folder, and that folder is not the one
// proposed next time.
class TestDisquePleinVisionneuse : public QObject, public BancNetbox {
  Q_OBJECT

  // A picture larger than the room left: noise does not compress.
  static QByteArray ImageBruitee() {
    QImage image(128, 128, QImage::Format_RGB32);
    quint32 graine = 20261215;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) {
        graine = graine * 1103515245u + 12345u;
        image.setPixel(x, y, 0xff000000u | (graine >> 8));
      }
    QByteArray png;
    QBuffer tampon(&png);
    tampon.open(QIODevice::WriteOnly);
    image.save(&tampon, "PNG");
    return png;
  }

  // Bytes that do not compress, of that size.
  static QByteArray OctetsBruites(qsizetype taille) {
    QByteArray octets(taille, Qt::Uninitialized);
    quint64 graine = 0x9e3779b97f4a7c15ull;
    for (qsizetype i = 0; i < taille; ++i) {
      graine = graine * 6364136223846793005ull + 1442695040888963407ull;
      octets[i] = char(graine >> 56);
    }
    return octets;
  }

 private slots:
  void initTestCase() {
    Demarre();
    m_serveur.Ajoute("/grande.png", {"image/png", ImageBruitee()});
    QVERIFY(m_serveur.Contenu("/grande.png").contenu.size() > 32 * 1024);
  }
  void init() { Nouveau(); }

  void enregistrer_data() {
    QTest::addColumn<QString>("adresse");
    QTest::addColumn<QString>("nom");
    QTest::addColumn<bool>("pageEntiere");  // "Enregistrer la page…" of the page's menu, else Ctrl+S
    QTest::addColumn<qint64>("libre");
    QTest::newRow("image, disque plein") << "/grande.png" << "image.png" << false << qint64(0);
    QTest::newRow("image, 8 Ko libres") << "/grande.png" << "image.png" << false << qint64(8192);
    QTest::newRow("page HTML, disque plein") << "/page2" << "page.html" << true << qint64(0);
    QTest::newRow("page HTML, 8 Ko libres") << "/page2" << "page.html" << true << qint64(8192);
    QTest::newRow("page MHTML, 8 Ko libres") << "/page2" << "page.mht" << true << qint64(8192);
  }
  void enregistrer() {
    QFETCH(QString, adresse);
    QFETCH(QString, nom);
    QFETCH(bool, pageEntiere);
    QFETCH(qint64, libre);
    DisqueReduit disque;
    if (!disque.Pret()) QSKIP(disque.Raison());
    const QString dossierPrecedent = m_dossier->path();
    Ecrit("DossierImages", dossierPrecedent);
    Ecrit(Cle::Request, m_serveur.Adresse(adresse));
    const QString chemin = disque.Chemin(nom);
    QStringList proposes;
    auto fenetre = Ouvre();
    m_questions->Enregistrer = [&](const QuestionsEssai::Demande& demande) {
      proposes << Propose(demande);
      return chemin;
    };
    QSignalSpy prete(fenetre.get(), &TNetbox::PagePrete);
    QTRY_COMPARE_WITH_TIMEOUT(prete.count(), 1, kAttente);
    QCOMPARE(fenetre->ImageAffichee(), !pageEntiere);
    QVERIFY(disque.Remplit(libre));
    const QStringList avant = EntreesDossier(disque.Chemin(QString()));

    QSignalSpy termine(fenetre.get(), &TNetbox::EnregistrementTermine);
    if (pageEntiere) {
      fenetre->WebBrowser1->pageAction(QWebEnginePage::SavePage)->trigger();
    } else {
      fenetre->activateWindow();
      QVERIFY(QTest::qWaitForWindowActive(fenetre.get()));
      QTest::keyClick(fenetre.get(), Qt::Key_S, Qt::ControlModifier);
    }
    QTRY_COMPARE_WITH_TIMEOUT(termine.count(), 1, kAttente);
    QVERIFY(!termine.at(0).at(1).toBool());
    QCOMPARE(proposes.size(), 1);
    QCOMPARE(m_messages.size(), 1);
    QVERIFY2(m_messages.at(0).startsWith("L'enregistrement de « " +
                                         QDir::toNativeSeparators(chemin) + " » a échoué."),
             qPrintable(m_messages.at(0)));
    QVERIFY2(m_messages.at(0).contains(MessageFichier::DisquePlein), qPrintable(m_messages.at(0)));
    QCOMPARE(EntreesDossier(disque.Chemin(QString())), avant);
    QCOMPARE(FichierIni::Lit(Ini(), Section::Internet, "DossierImages", {}), dossierPrecedent);
  }

  // A whole page saved over one saved before, its picture larger than the
  // room left or not: when the disk fills midway, the old page and its folder
  // keep every byte, nothing of the attempt stays, the full disk is said and
  // the folder is not remembered; otherwise the new page and its folder
  // replace the old ones whole.
  void pageSurUneAncienne_data() {
    QTest::addColumn<int>("megaoctets");  // the page's picture
    QTest::addColumn<bool>("reussi");
    QTest::newRow("le disque se remplit en cours") << 48 << false;
    QTest::newRow("assez de place") << 2 << true;
  }
  void pageSurUneAncienne() {
    QFETCH(int, megaoctets);
    QFETCH(bool, reussi);
    // Room for the check made before saving, not for the larger picture.
    DisqueReduit disque(40 * 1024);
    if (!disque.Pret()) QSKIP(disque.Raison());
    const QByteArray image = OctetsBruites(qsizetype(megaoctets) * 1024 * 1024);
    m_serveur.Ajoute("/lourde.png", {"image/png", image});
    m_serveur.AjoutePage("/lourde", "Page lourde", "<img src='/lourde.png'>");
    const QString chemin = disque.Chemin("R.html");
    const QByteArray anciennePage = "<html><body>Page enregistrée avant</body></html>";
    const QByteArray ancienneImage = OctetsBruites(300 * 1024);
    QVERIFY(QDir(disque.Chemin(QString())).mkdir("R_files"));
    QVERIFY(EcritFichierSur(chemin, anciennePage).isEmpty());
    QVERIFY(EcritFichierSur(disque.Chemin("R_files/image.png"), ancienneImage).isEmpty());
    const QString dossierPrecedent = m_dossier->path();
    Ecrit("DossierImages", dossierPrecedent);
    Ecrit(Cle::Request, m_serveur.Adresse("/lourde"));
    auto fenetre = Ouvre();
    m_questions->Enregistrer = [&](const QuestionsEssai::Demande&) { return chemin; };
    QSignalSpy prete(fenetre.get(), &TNetbox::PagePrete);
    QTRY_COMPARE_WITH_TIMEOUT(prete.count(), 1, kAttente);
    const QStringList avant = EntreesDossier(disque.Chemin(QString()));

    QSignalSpy termine(fenetre.get(), &TNetbox::EnregistrementTermine);
    fenetre->WebBrowser1->pageAction(QWebEnginePage::SavePage)->trigger();
    QTRY_COMPARE_WITH_TIMEOUT(termine.count(), 1, 4 * kAttente);
    QCOMPARE(termine.at(0).at(1).toBool(), reussi);
    QCOMPARE(EntreesDossier(disque.Chemin(QString())), avant);
    if (reussi) {
      QVERIFY(m_messages.isEmpty());
      QVERIFY(QString::fromUtf8(Contenu(chemin)).contains("Page lourde"));
      QCOMPARE(EntreesDossier(disque.Chemin("R_files")), QStringList{"lourde.png"});
      QCOMPARE(Contenu(disque.Chemin("R_files/lourde.png")), image);
      QCOMPARE(FichierIni::Lit(Ini(), Section::Internet, "DossierImages", {}),
               disque.Chemin(QString()));
      return;
    }
    QCOMPARE(m_messages.size(), 1);
    QVERIFY2(m_messages.at(0).contains(MessageFichier::DisquePlein), qPrintable(m_messages.at(0)));
    QCOMPARE(EntreesDossier(disque.Chemin("R_files")), QStringList{"image.png"});
    QCOMPARE(Contenu(chemin), anciennePage);
    QCOMPARE(Contenu(disque.Chemin("R_files/image.png")), ancienneImage);
    QCOMPARE(FichierIni::Lit(Ini(), Section::Internet, "DossierImages", {}), dossierPrecedent);
  }

  // What a failed save of a whole page left is removed: the page, its folder
  // of resources, partial files; what was there before and what is not of the
  // save stays, and a link is removed without touching what it points to.
  void restesRetires() {
    QDir dossier(m_dossier->path());
    const auto cree = [&](const QString& nom) {
      QFile fichier(dossier.filePath(nom));
      QVERIFY(fichier.open(QIODevice::WriteOnly));
      fichier.write("x");
    };
    cree("page.html.ancienne");
    QVERIFY(dossier.mkdir("cible"));
    cree("cible/garde.png");
    const QStringList avant = EntreesDossier(dossier.path());
    cree("page.html");
    cree("page.html.download");
    QVERIFY(dossier.mkdir("page_files"));
    cree("page_files/image.png");
    QVERIFY(QFile::link(dossier.filePath("cible"), dossier.filePath("page_lien")));
    cree("autre.txt");
    RetireRestesEnregistrement(dossier.filePath("page.html"), avant);
    QCOMPARE(EntreesDossier(dossier.path()),
             (QStringList{"autre.txt", "cible", "page.html.ancienne"}));
    QVERIFY(QFile::exists(dossier.filePath("cible/garde.png")));
  }

  // Why a save cannot be made, before anything is written.
  void refusAvantEcriture() {
    QDir dossier(m_dossier->path());
    QVERIFY(dossier.mkdir("dossier.png"));
    QCOMPARE(RefusEnregistrement(dossier.filePath("image.png")), QString());
    QVERIFY(RefusEnregistrement(dossier.filePath("absent/image.png")).contains("n'existe pas"));
    QVERIFY(RefusEnregistrement(dossier.filePath("dossier.png")).contains("est un dossier"));
    QCOMPARE(RefusEnregistrement(dossier.filePath("image.png"), qint64(1) << 60),
             MessageFichier::DisquePlein);
    QCOMPARE(EntreesDossier(dossier.path()), QStringList{"dossier.png"});
  }
};

MAIN_NETBOX(TestDisquePleinVisionneuse)
#include "tst_disqueplein.moc"
