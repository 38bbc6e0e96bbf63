#include <QLabel>
#include <QMessageBox>
#include <QSignalSpy>
#include <QToolButton>
#include <QWebEngineHistory>
#include <QWebEnginePage>
#include <QWebEngineView>

#include "tests/viewer/BancNetbox.h"
#include "viewer/AdresseWeb.h"
#include "viewer/fenetres/QuestionsVisionneuse.h"

// The viewer opens web addresses only, whoever asks, and shows addresses as
// they are written.
class TestNavigationSure : public QObject, public BancNetbox {
  Q_OBJECT

 private slots:
  void initTestCase() { Demarre(); }
  void init() { Nouveau(); }

  // Whatever a page tries, the viewer shows no document of its own making, no
  // local file and no script address; each attempt is said once, in French.
  void pageNeSeRemplacePas_data() {
    QTest::addColumn<QString>("corps");
    QTest::addColumn<QString>("schema");  // named by the message, if any
    QTest::addColumn<bool>("message");    // said (the frames of a page are refused silently)
    QTest::newRow("nouvelle fenêtre data")
        << "<script>window.open('data:text/html,<title>pris</title><form><input "
           "type=password></form>')</script>"
        << "data:" << true;
    QTest::newRow("nouvelle fenêtre file") << "<script>window.open('file:///etc/passwd')</script>"
                                           << "file:" << true;
    QTest::newRow("nouvelle fenêtre view-source")
        << "<script>window.open('view-source:http://exemple.fr/')</script>"
        << "view-source:" << true;
    QTest::newRow("nouvelle fenêtre qrc")
        << "<script>window.open('qrc:/qt-project.org/qmessagebox/images/qtlogo-64.png')</script>"
        << "qrc:" << true;
    QTest::newRow("location data")
        << "<script>location.href='data:text/html,<title>pris</title>'</script>"
        << "data:" << true;
    QTest::newRow("location file") << "<script>location.href='file:///etc/passwd'</script>"
                                   << "file:" << true;
    QTest::newRow("lien cliqué file")
        << "<a id=l href='file:///etc/passwd'>x</a><script>document.getElementById('l').click()"
           "</script>"
        << "file:" << true;
    QTest::newRow("lien nouvelle fenêtre data")
        << "<a id=l target=_blank href='data:text/html,<title>pris</title>'>x</a><script>"
           "document.getElementById('l').click()</script>"
        << "data:" << true;
    QTest::newRow("rafraîchissement file")
        << "<meta http-equiv=refresh content='0;url=file:///etc/passwd'>"
        << "file:" << true;
    QTest::newRow("cadre data") << "<iframe src='data:text/html,<title>pris</title>'></iframe>"
                                << "data:" << false;
  }
  void pageNeSeRemplacePas() {
    QFETCH(QString, corps);
    QFETCH(QString, schema);
    QFETCH(bool, message);
    m_serveur.AjoutePage("/piege", "Piège", corps);
    Ecrit(Cle::Request, m_serveur.Adresse("/piege"));
    auto fenetre = Ouvre();
    QTRY_COMPARE_WITH_TIMEOUT(fenetre->NbTelechargements, 1, kAttente);
    // Another page afterwards: what the trap asked for had its chance to happen.
    Ecrit(Cle::Lien3, m_serveur.Adresse("/page2"));
    QTest::mouseClick(fenetre->SBFav3, Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(fenetre->WebBrowser1->title(), "Deuxième page", kAttente);
    if (message) QCOMPARE(m_messages.size(), 1);
    QVERIFY(m_messages.size() <= 1);
    for (const QString& texte : m_messages)
      QVERIFY2(texte.contains("« " + schema), qPrintable(texte));
    QCOMPARE(fenetre->WebBrowser1->title(), "Deuxième page");
    QWebEngineHistory* historique = fenetre->WebBrowser1->history();
    for (const QWebEngineHistoryItem& page : historique->items())
      QVERIFY2(page.url().scheme() == "http", qPrintable(page.url().toString()));
  }

  // Every attempt of a page is said, with the message of an address typed in
  // the settings; the same address asked again by the page is not said twice.
  void chaqueTentativeDite() {
    m_serveur.AjoutePage(
        "/tentatives", "Tentatives",
        "<script>location.href='file:///etc/passwd';"
        "setTimeout(function(){location.href='data:text/html,pris'},300);"
        "setTimeout(function(){location.href='file:///etc/passwd'},600);"
        "setTimeout(function(){document.title='Fini'},900)</script>");
    Ecrit(Cle::Request, m_serveur.Adresse("/tentatives"));
    auto fenetre = Ouvre();
    AttendTitre(*fenetre, "Fini");
    QTRY_COMPARE_WITH_TIMEOUT(m_messages.size(), 2, kAttente);
    QCOMPARE(m_messages.at(0), AdresseWeb::MessageRefus("file:///etc/passwd"));
    const QString suite = AdresseWeb::MessageRefus("x").section("x", 1);  // after the address
    QVERIFY2(m_messages.at(1).startsWith("L'adresse « data:") && m_messages.at(1).endsWith(suite),
             qPrintable(m_messages.at(1)));
    // A script's answer comes after the messages of what it did before.
    bool repondu = false;
    fenetre->WebBrowser1->page()->runJavaScript(QStringLiteral("document.title"),
                                                [&repondu](const QVariant&) { repondu = true; });
    QTRY_VERIFY(repondu);
    QCOMPARE(m_messages.size(), 2);
  }

  // Addresses from the settings and from the favourites: only web addresses open.
  void adressesDesReglages_data() {
    QTest::addColumn<QString>("adresse");
    QTest::newRow("file") << "file:///etc/passwd";
    QTest::newRow("chemin local") << "/etc/passwd";
    QTest::newRow("data") << "data:text/html,<title>pris</title>";
    QTest::newRow("javascript") << "javascript:document.title='pris'";
    QTest::newRow("qrc") << "qrc:/qt-project.org/qmessagebox/images/qtlogo-64.png";
    QTest::newRow("view-source") << "view-source:http://exemple.fr/";
  }
  void adressesDesReglages() {
    QFETCH(QString, adresse);
    // At start: the message comes once the window is on screen, nothing is opened.
    Ecrit(Cle::Request, adresse);
    auto fenetre = Cree();
    QVERIFY(m_messages.isEmpty());
    fenetre->show();
    QTRY_COMPARE(m_messages.size(), 1);
    QVERIFY2(m_messages.at(0).contains("« " + adresse + " »"), qPrintable(m_messages.at(0)));
    QCOMPARE(fenetre->lblurl->text(), "x");
    // From a favourite, once a page is shown: it stays.
    Ecrit(Cle::Lien4, m_serveur.Adresse("/page1"));
    QTest::mouseClick(fenetre->SBFav4, Qt::LeftButton);
    AttendTitre(*fenetre, "Première page");
    AttendAdresse(*fenetre, "http://" + m_serveur.Adresse("/page1"));
    Ecrit(Cle::Lien3, adresse);
    QSignalSpy chargements(fenetre->WebBrowser1, &QWebEngineView::loadStarted);
    QTest::mouseClick(fenetre->SBFav3, Qt::LeftButton);
    QCOMPARE(m_messages.size(), 2);
    QCOMPARE(m_messages.at(1), m_messages.at(0));
    QCOMPARE(fenetre->lblurl->text(), "http://" + m_serveur.Adresse("/page1"));
    // A script's answer comes after any navigation the click could have started.
    bool repondu = false;
    fenetre->WebBrowser1->page()->runJavaScript(QStringLiteral("document.title"),
                                                [&repondu](const QVariant&) { repondu = true; });
    QTRY_VERIFY(repondu);
    QVERIFY(chargements.isEmpty());
    QCOMPARE(fenetre->WebBrowser1->title(), "Première page");
  }

  // A favourite without an address says which setting is empty.
  void favoriSansAdresse() {
    Ecrit(Cle::Request, QString());
    auto fenetre = Ouvre();
    QTRY_COMPARE(m_messages.size(), 1);
    QVERIFY2(m_messages.at(0).contains("« Request »"), qPrintable(m_messages.at(0)));
  }

  // Addresses are shown as written, never as formatted text.
  void adresseEnTexte() {
    const QString adresse =
        m_serveur.Adresse("/page1?<font color=red size=6>gros</font><img src=/x>");
    Ecrit(Cle::Request, adresse);
    auto fenetre = Ouvre();
    QCOMPARE(fenetre->lblurl->textFormat(), Qt::PlainText);
    QCOMPARE(fenetre->lblurl->text(), adresse);
    QVERIFY(fenetre->lblurl->toolTip().contains("&lt;font color=red size=6&gt;"));
    QTRY_COMPARE_WITH_TIMEOUT(fenetre->NbTelechargements, 1, kAttente);
    QVERIFY(fenetre->lblurl->toolTip().contains("&lt;img src=/x&gt;") ||
            fenetre->lblurl->toolTip().contains("%3Cimg"));
    fenetre->lblJour->setText(adresse);
    QCOMPARE(fenetre->lblJour->textFormat(), Qt::PlainText);
    // The box of a message the window asks, as the viewer shows it.
    const auto boite =
        QuestionsVisionneuse().Boite(fenetre.get(), Questions::Nature::Erreur, TNetbox::TitreProgramme,
                                     AdresseWeb::MessageRefus("<font size=6>x</font>"), Questions::Ok);
    QCOMPARE(boite->textFormat(), Qt::PlainText);
    QCOMPARE(boite->windowTitle(), TNetbox::TitreProgramme);
  }
};

MAIN_NETBOX(TestNavigationSure)
#include "tst_navigationsure.moc"
