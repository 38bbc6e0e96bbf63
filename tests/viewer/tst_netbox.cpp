#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QNetworkProxy>
#include <QProgressBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QToolButton>
#include <QWebEngineView>
#include <QtTest>
#include <memory>

#include "ini/FichierIni.h"
#include "shell/Reglages.h"
#include "tests/viewer/ServeurTest.h"
#include "viewer/Navigateur.h"
#include "viewer/Netbox.h"

namespace {

constexpr int kAttente = 30000;  // ms: a page of the local server, engine start included

QByteArray Contenu(const QString& chemin) {
  QFile fichier(chemin);
  return fichier.open(QIODevice::ReadOnly) ? fichier.readAll() : QByteArray();
}

}  // namespace

class TestNetbox : public QObject {
  Q_OBJECT

  ServeurTest m_serveur;
  std::unique_ptr<QTemporaryDir> m_dossier;

  QString Ini() const { return m_dossier->filePath("Meteo.ini"); }
  void Ecrit(const QString& cle, const QString& valeur) const {
    QVERIFY(FichierIni::Ecrit(Ini(), Section::Internet, cle, valeur));
  }
  // A viewer on the settings of the test, once its first page has loaded.
  std::unique_ptr<TNetbox> Ouvre() const {
    auto fenetre = std::make_unique<TNetbox>(Ini());
    fenetre->resize(900, 600);
    fenetre->show();
    return fenetre;
  }
  static void AttendTitre(TNetbox& fenetre, const QString& titre) {
    QTRY_COMPARE_WITH_TIMEOUT(fenetre.WebBrowser1->title(), titre, kAttente);
  }

 private slots:
  void initTestCase() {
    QVERIFY(m_serveur.Ecoute());
    // Addresses on the web reach the test server as a proxy; the local ones go straight.
    QNetworkProxy::setApplicationProxy(
        QNetworkProxy(QNetworkProxy::HttpProxy, QStringLiteral("127.0.0.1"), m_serveur.Port()));
  }
  void init() { m_dossier = std::make_unique<QTemporaryDir>(); }

  void ouvreLaRequete() {
    Ecrit(Cle::Request, m_serveur.Adresse("/page1"));
    const QByteArray avant = Contenu(Ini());
    auto fenetre = Ouvre();
    QCOMPARE(fenetre->windowTitle(), "Le Nimbolet météo - Visualiseur d'images satellites ");
    QCOMPARE(fenetre->AdresseDemandee, m_serveur.Adresse("/page1"));
    AttendTitre(*fenetre, "Première page");
    QTRY_COMPARE_WITH_TIMEOUT(fenetre->NbTelechargements, 1, kAttente);
    QCOMPARE(fenetre->lblurl->text(), "http://" + m_serveur.Adresse("/page1"));
    QVERIFY(!fenetre->Precedent->isEnabled());
    QCOMPARE(fenetre->ProgressBar->value(), 0);
    QCOMPARE(Contenu(Ini()), avant);
  }

  // Each button reads its key when it is clicked, so an address written while the
  // viewer is open is the one it opens.
  void boutons_data() {
    QTest::addColumn<int>("bouton");
    QTest::addColumn<QString>("cle");
    QTest::addColumn<QString>("libelle");
    QTest::newRow("NOAA") << 0 << Cle::NOAA << "Image sat NOAA";
    QTest::newRow("Meteosat") << 1 << Cle::Meteosat << "Image sat Meteosat";
    QTest::newRow("favori 3") << 2 << Cle::Lien3 << "Radar";
    QTest::newRow("favori 4") << 3 << Cle::Lien4 << QString();
  }
  void boutons() {
    QFETCH(int, bouton);
    QFETCH(QString, cle);
    QFETCH(QString, libelle);
    Ecrit(Cle::Request, m_serveur.Adresse("/page1"));
    Ecrit(Cle::Intitule3, "Radar");
    auto fenetre = Ouvre();
    QTRY_COMPARE_WITH_TIMEOUT(fenetre->NbTelechargements, 1, kAttente);
    Ecrit(cle, m_serveur.Adresse("/page2"));
    QToolButton* boutons[] = {fenetre->SBFav1, fenetre->SBFav2, fenetre->SBFav3, fenetre->SBFav4};
    QCOMPARE(boutons[bouton]->text(), libelle);
    QCOMPARE(boutons[bouton]->size(), QSize(170, 22));
    QTest::mouseClick(boutons[bouton], Qt::LeftButton);
    QCOMPARE(fenetre->lblurl->text(), m_serveur.Adresse("/page2"));
    QTRY_COMPARE_WITH_TIMEOUT(fenetre->NbTelechargements, 2, kAttente);
    QCOMPARE(fenetre->WebBrowser1->title(), "Deuxième page");
    QCOMPARE(fenetre->lblurl->text(), "http://" + m_serveur.Adresse("/page2"));
  }

  void pagePrecedente() {
    Ecrit(Cle::Request, m_serveur.Adresse("/page1"));
    Ecrit(Cle::Lien3, m_serveur.Adresse("/page3"));
    auto fenetre = Ouvre();
    QTRY_COMPARE_WITH_TIMEOUT(fenetre->NbTelechargements, 1, kAttente);
    QVERIFY(!fenetre->Precedent->isEnabled());
    QTest::mouseClick(fenetre->SBFav3, Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(fenetre->NbTelechargements, 2, kAttente);
    QCOMPARE(fenetre->WebBrowser1->title(), "Troisième page");
    QVERIFY(fenetre->Precedent->isEnabled());
    QTest::mouseClick(fenetre->Precedent, Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(fenetre->NbTelechargements, 3, kAttente);
    QCOMPARE(fenetre->WebBrowser1->title(), "Première page");
    QCOMPARE(fenetre->lblurl->text(), "http://" + m_serveur.Adresse("/page1"));
    QVERIFY(fenetre->Precedent->isEnabled());
    // Nothing before the first page: said in French, the window stays as it is.
    // (Alt+Left is the button's key.)
    fenetre->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(fenetre.get()));
    QStringList messages;
    fenetre->AfficheErreur = [&messages](const QString& message) { messages.append(message); };
    QTest::keySequence(fenetre.get(), QKeySequence::Back);
    QTRY_COMPARE(messages, QStringList{"Il n'y a pas de page précédente."});
    QCOMPARE(fenetre->WebBrowser1->title(), "Première page");
  }

  // No settings file: the NOAA service's host, seen asked without the network;
  // empty captions for the favourites; and no file is created.
  void sansMeteoIni() {
    auto fenetre = Ouvre();
    QCOMPARE(fenetre->AdresseDemandee, "www.meteo-spatiale.fr");
    QTRY_VERIFY_WITH_TIMEOUT(m_serveur.Requetes().contains("http://www.meteo-spatiale.fr/"),
                             kAttente);
    AttendTitre(*fenetre, "Service distant");
    QVERIFY(fenetre->SBFav3->text().isEmpty());
    QVERIFY(fenetre->SBFav4->text().isEmpty());
    QTest::mouseClick(fenetre->SBFav2, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(
        m_serveur.Requetes().contains("http://www.meteocat.com/previsio/resum/imatge"), kAttente);
    QVERIFY(!QFile::exists(Ini()));
  }

  // The captions of the favourites are read again each time the window becomes active.
  void intitulesALActivation() {
    Ecrit(Cle::Request, m_serveur.Adresse("/page1"));
    Ecrit(Cle::Intitule3, "Radar");
    Ecrit(Cle::Intitule4, "Prévisions à 3 jours");
    auto fenetre = Ouvre();
    QVERIFY(QTest::qWaitForWindowExposed(fenetre.get()));
    QCOMPARE(fenetre->SBFav3->text(), "Radar");
    QCOMPARE(fenetre->SBFav4->text(), "Prévisions à 3 jours");
    Ecrit(Cle::Intitule3, "Neige");
    QWidget autre;
    autre.show();
    autre.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&autre));
    fenetre->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(fenetre.get()));
    QCOMPARE(fenetre->SBFav3->text(), "Neige");
  }

  void enregistre_data() {
    QTest::addColumn<QString>("adresse");
    QTest::addColumn<QString>("fichier");
    QTest::addColumn<QString>("titre");
    QTest::newRow("image") << "/image.png" << "satellite.png" << QString();
    QTest::newRow("page") << "/page2" << "page.html" << "Deuxième page";
  }
  void enregistre() {
    QFETCH(QString, adresse);
    QFETCH(QString, fichier);
    QFETCH(QString, titre);
    Ecrit(Cle::Request, m_serveur.Adresse(adresse));
    auto fenetre = Ouvre();
    QTRY_COMPARE_WITH_TIMEOUT(fenetre->NbTelechargements, 1, kAttente);
    QSignalSpy termine(fenetre.get(), &TNetbox::EnregistrementTermine);
    const QString chemin = m_dossier->filePath(fichier);
    fenetre->EnregistreSous(chemin);
    QTRY_COMPARE_WITH_TIMEOUT(termine.count(), 1, kAttente);
    QCOMPARE(termine.at(0).at(0).toString(), chemin);
    QVERIFY(termine.at(0).at(1).toBool());
    if (titre.isEmpty())
      QCOMPARE(Contenu(chemin), m_serveur.Contenu(adresse).contenu);
    else
      QVERIFY(QString::fromUtf8(Contenu(chemin)).contains(titre));
  }
};

int main(int argc, char* argv[]) {
  DesactiveBacASableSiRoot();
  QApplication application(argc, argv);
  TestNetbox test;
  return QTest::qExec(&test, argc, argv);
}

#include "tst_netbox.moc"
