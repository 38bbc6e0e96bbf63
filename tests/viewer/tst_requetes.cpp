#include <QLabel>
#include <QLocalSocket>
#include <QWebEngineHistory>

#include "ini/CanalVisionneuse.h"
#include "tests/viewer/BancNetbox.h"
#include "viewer/ServeurRequetes.h"

// Addresses handed to a running viewer: each one shown, in order, each one
// acknowledged.
class TestRequetes : public QObject, public BancNetbox {
  Q_OBJECT

 private slots:
  void initTestCase() { Demarre(); }
  void init() { Nouveau(); }

  void successives() {
    Ecrit(Cle::Request, m_serveur.Adresse("/page1"));
    auto fenetre = Ouvre();
    ServeurRequetes serveur;
    connect(&serveur, &ServeurRequetes::RequeteRecue, fenetre.get(), &TNetbox::AfficheRequete);
    const QString nom = CanalVisionneuse::Nom(Ini());
    QVERIFY(serveur.Ecoute(nom));
    AttendTitre(*fenetre, "Première page");

    QLocalSocket meteo;
    meteo.connectToServer(nom);
    QVERIFY(meteo.waitForConnected(1000));
    meteo.write(CanalVisionneuse::Requete(m_serveur.Adresse("/page2")));
    QTRY_COMPARE_WITH_TIMEOUT(fenetre->WebBrowser1->title(), "Deuxième page", kAttente);
    meteo.write(CanalVisionneuse::Requete(m_serveur.Adresse("/page3")) +
                CanalVisionneuse::Requete(m_serveur.Adresse("/page4")));
    QTRY_COMPARE_WITH_TIMEOUT(fenetre->WebBrowser1->title(), "Quatrième page", kAttente);
    QByteArray accuses;
    QTRY_COMPARE((accuses += meteo.readAll()), CanalVisionneuse::kAccuse.repeated(3));
    QStringList titres;
    for (const QWebEngineHistoryItem& page : fenetre->WebBrowser1->history()->items())
      titres << page.title();
    QVERIFY2(titres.startsWith("Première page") && titres.contains("Deuxième page") &&
                 titres.last() == "Quatrième page",
             qPrintable(titres.join(", ")));
    QCOMPARE(fenetre->lblurl->text(), "http://" + m_serveur.Adresse("/page4"));

    // Another viewer on the same settings does not take the name.
    ServeurRequetes autre;
    QVERIFY(!autre.Ecoute(nom));
  }

  // A refused address from Meteo is said like one from the settings.
  void adresseRefusee() {
    Ecrit(Cle::Request, m_serveur.Adresse("/page1"));
    auto fenetre = Ouvre();
    AttendTitre(*fenetre, "Première page");
    fenetre->AfficheRequete("file:///etc/passwd");
    QCOMPARE(m_messages.size(), 1);
    QVERIFY(m_messages.at(0).contains("« file:///etc/passwd »"));
  }

  // A line longer than any address closes the connection, nothing is shown.
  void ligneTropLongue() {
    ServeurRequetes serveur;
    QStringList recues;
    connect(&serveur, &ServeurRequetes::RequeteRecue, [&](const QString& a) { recues << a; });
    const QString nom = CanalVisionneuse::Nom(Ini());
    QVERIFY(serveur.Ecoute(nom));
    QLocalSocket client;
    client.connectToServer(nom);
    QVERIFY(client.waitForConnected(1000));
    client.write(QByteArray(CanalVisionneuse::kLongueurMax + 10, 'a'));
    QTRY_COMPARE(client.state(), QLocalSocket::UnconnectedState);
    QVERIFY(recues.isEmpty());
  }

  // A viewer that died left its socket behind: the next one takes the name.
  void nomLaisseParUneVisionneuseMorte() {
    const QString nom = CanalVisionneuse::Nom(Ini());
    QFile reste(nom);
    QVERIFY(reste.open(QIODevice::WriteOnly));
    reste.close();
    ServeurRequetes serveur;
    QVERIFY(serveur.Ecoute(nom));
  }
};

MAIN_NETBOX(TestRequetes)
#include "tst_requetes.moc"
