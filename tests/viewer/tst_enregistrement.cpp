/*
 * Drives a real viewer window against a local test server and checks where a save is proposed,
 * what it writes and what it says when it fails. Each test opens an address through OuvreSur,
 * which waits until the page is ready, then saves either through the window's own controls or
 * directly through Enregistre. Both ways end with the EnregistrementTermine signal, whose second
 * argument tells success. The save dialog is replaced by a callback that records the proposed path
 * in m_proposes and answers with m_choix.
 */
#include <unistd.h>

#include <QAction>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QToolButton>

#include "ini/HotesSatellite.h"
#include "tests/viewer/BancNetbox.h"

// Saving what the viewer shows: the proposed name and folder, and every failure
// said in French.
class TestEnregistrement : public QObject, public BancNetbox {
  Q_OBJECT

  QStringList m_proposes;  // paths proposed by the Save dialog
  // Read when the dialog is asked, not when the window opens, so a test may change it between two
  // saves; empty stands for a cancelled dialog.
  QString m_choix;         // the path the user picks

  // The address goes into the ini file before Ouvre(), and the window is returned once PagePrete
  // has come.
  std::unique_ptr<TNetbox> OuvreSur(const QString& adresse) {
    Ecrit(Cle::Request, adresse);
    auto fenetre = Ouvre();
    m_questions->Enregistrer = [this](const QuestionsEssai::Demande& demande) {
      m_proposes << Propose(demande);
      return m_choix;
    };
    QSignalSpy prete(fenetre.get(), &TNetbox::PagePrete);
    // QTRY_COMPARE leaves its function with a bare return on failure, which a function returning a
    // pointer cannot do; the lambda takes that return, so after a timeout the failure is recorded
    // and the window is still returned.
    [&] { QTRY_COMPARE_WITH_TIMEOUT(prete.count(), 1, kAttente); }();
    return fenetre;
  }
  // Saves into that file and waits for the end: true when it went well.
  static bool Enregistre(TNetbox& fenetre, const QString& chemin) {
    QSignalSpy termine(&fenetre, &TNetbox::EnregistrementTermine);
    fenetre.EnregistreSous(chemin);
    // The save may finish inside EnregistreSous; waiting then would look for a second signal and
    // time out, so the spy is checked first.
    if (termine.isEmpty() && !termine.wait(kAttente)) return false;
    return termine.at(0).at(1).toBool();
  }

 private slots:
  void initTestCase() {
    Demarre();
    // The same bytes as /image.png under a dated name: 26121512 begins with 26, 12, 15, hence the
    // 2026-12-15 expected in the proposed name.
    m_serveur.Ajoute("/previsio/resum/imatge/26121512.jpg", m_serveur.Contenu("/image.png"));
  }
  void init() {
    Nouveau();
    // One test object serves every test and data row, so paths left from an earlier one would
    // shift the indexes and counts checked below.
    m_proposes.clear();
    m_choix.clear();
    Ecrit(Cle::HoteMeteosat, m_serveur.Adresse(QString()));
  }

  // The day's picture is proposed under its service and date, first in the
  // downloads folder, then in the folder of the last save.
  void nomEtDossierProposes() {
    const QString image = m_serveur.Adresse("/previsio/resum/imatge/26121512.jpg");
    auto fenetre = OuvreSur(image);
    QVERIFY(fenetre->ImageAffichee());
    m_choix = m_dossier->filePath("choisi.jpg");
    QSignalSpy termine(fenetre.get(), &TNetbox::EnregistrementTermine);
    QTest::mouseClick(fenetre->Sauve, Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(termine.count(), 1, kAttente);
    QVERIFY(termine.at(0).at(1).toBool());
    QCOMPARE(m_proposes.at(0),
             QDir(QStandardPaths::writableLocation(QStandardPaths::DownloadLocation))
                 .filePath("Meteosat-2026-12-15.jpg"));
    QCOMPARE(Contenu(m_choix), m_serveur.Contenu("/image.png").contenu);
    QCOMPARE(FichierIni::Lit(Ini(), Section::Internet, "DossierImages", {}), m_dossier->path());
    m_choix.clear();  // cancelled: nothing happens
    QTest::mouseClick(fenetre->Sauve, Qt::LeftButton);
    // The folder follows the last save but the name does not: it is again built from the address,
    // not from "choisi.jpg". value(1) gives an empty string, thus a plain failure, if no second
    // dialog came.
    QCOMPARE(m_proposes.value(1), m_dossier->filePath("Meteosat-2026-12-15.jpg"));
    QVERIFY(m_messages.isEmpty());
  }

  // A save that cannot be made says why and leaves nothing behind.
  void echecsSignales_data() {
    QTest::addColumn<QString>("cas");
    QTest::addColumn<QString>("raison");
    QTest::newRow("dossier absent") << "absent/image.png"
                                    << "n'existe pas";
    QTest::newRow("dossier qui est un fichier") << "fichier/image.png"
                                                << "n'existe pas";
    QTest::newRow("cible qui est un dossier") << "dossier.png"
                                              << "est un dossier";
    QTest::newRow("dossier protégé") << "protege/image.png"
                                     << "Accès au fichier refusé";
  }
  void echecsSignales() {
    QFETCH(QString, cas);
    QFETCH(QString, raison);
    QDir dossier(m_dossier->path());
    QFile fichier(dossier.filePath("fichier"));
    QVERIFY(fichier.open(QIODevice::WriteOnly));
    QVERIFY(dossier.mkdir("dossier.png"));
    QVERIFY(dossier.mkdir("protege"));
    if (cas.startsWith("protege")) {
      if (geteuid() == 0) QSKIP("root écrit dans tous les dossiers");
      // Without the write permission the folder can still be entered and listed, but no file can
      // be created in it.
      QFile::setPermissions(dossier.filePath("protege"),
                            QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    }
    auto fenetre = OuvreSur(m_serveur.Adresse("/image.png"));
    const QString chemin = dossier.filePath(cas);
    QVERIFY(!Enregistre(*fenetre, chemin));
    QCOMPARE(m_messages.size(), 1);
    QVERIFY2(m_messages.at(0).startsWith("L'enregistrement de « " +
                                         QDir::toNativeSeparators(chemin) + " » a échoué."),
             qPrintable(m_messages.at(0)));
    QVERIFY2(m_messages.at(0).contains(raison), qPrintable(m_messages.at(0)));
    const QStringList restes = QDir(QFileInfo(chemin).absolutePath()).entryList(QDir::Files);
    // The pattern keeps every name except exactly "fichier" and "Meteo.ini", which the test itself
    // puts there; a leftover such as "image.png.part" would be kept and fail the comparison.
    QCOMPARE(restes.filter(QRegularExpression("^(?!fichier$|Meteo\\.ini$)")), QStringList());
  }

  // The server has gone since the picture was shown: said, no file.
  void serveurParti() {
    // A server of its own, so that it can be destroyed after the picture is shown without taking
    // away the one shared by the other tests.
    auto serveur = std::make_unique<ServeurTest>();
    QVERIFY(serveur->Ecoute());
    auto fenetre = OuvreSur(serveur->Adresse("/image.png"));
    serveur.reset();
    const QString chemin = m_dossier->filePath("image.png");
    QVERIFY(!Enregistre(*fenetre, chemin));
    QCOMPARE(m_messages.size(), 1);
    QVERIFY2(m_messages.at(0).contains("Le serveur"), qPrintable(m_messages.at(0)));
    QVERIFY(!QFile::exists(chemin));
  }

  // The browser's own "Enregistrer la page…" goes through the same save.
  void menuEnregistrerLaPage() {
    auto fenetre = OuvreSur(m_serveur.Adresse("/page2"));
    m_choix = m_dossier->filePath("page.html");
    QSignalSpy termine(fenetre.get(), &TNetbox::EnregistrementTermine);
    fenetre->WebBrowser1->pageAction(QWebEnginePage::SavePage)->trigger();
    QTRY_COMPARE_WITH_TIMEOUT(termine.count(), 1, kAttente);
    QVERIFY(termine.at(0).at(1).toBool());
    // A single proposal shows that the browser's action asked for the path once.
    QCOMPARE(m_proposes.size(), 1);
    QVERIFY(QString::fromUtf8(Contenu(m_choix)).contains("Deuxième page"));
    QVERIFY(m_messages.isEmpty());
  }
};

MAIN_NETBOX(TestEnregistrement)
#include "tst_enregistrement.moc"
