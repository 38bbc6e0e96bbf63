#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include "ini/CanalVisionneuse.h"
#include "ini/FichierIni.h"
#include "ini/Reglages.h"
#include "tests/Essais.h"
#include "tests/viewer/ServeurTest.h"
#include "viewer/ServeurRequetes.h"

namespace {

constexpr int kAttente = 60000;  // ms: the program and its browser engine start

QByteArray Contenu(const QString& chemin) {
  QFile fichier(chemin);
  return fichier.open(QIODevice::ReadOnly) ? fichier.readAll() : QByteArray();
}

}  // namespace

// The program itself, copied alone into a folder of its own as Meteo would find
// it, and started without arguments: it reads "Meteo.ini" beside it.
class TestOrbivue : public QObject {
  Q_OBJECT

  ServeurTest m_serveur;
  QTemporaryDir m_dossier;
  QProcess m_orbivue;

  QString Ini() const { return QDir(m_dossier.path()).filePath("Meteo.ini"); }

  // The sandbox is left to the program (it turns it off only as root); addresses
  // on the web reach the test server as a proxy.
  void Lance() {
    QProcessEnvironment environnement = QProcessEnvironment::systemEnvironment();
    environnement.remove("QTWEBENGINE_DISABLE_SANDBOX");
    environnement.insert("QT_QPA_PLATFORM", "offscreen");
    environnement.insert("QTWEBENGINE_CHROMIUM_FLAGS",
                         QStringLiteral("--proxy-server=http://127.0.0.1:%1").arg(m_serveur.Port()));
    m_orbivue.setProcessEnvironment(environnement);
    m_orbivue.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_orbivue.start(QDir(m_dossier.path()).filePath("Orbivue"), QStringList());
    QVERIFY2(m_orbivue.waitForStarted(), qPrintable(m_orbivue.errorString()));
  }

 private slots:
  void initTestCase() {
    QVERIFY(m_serveur.Ecoute());
    QVERIFY(m_dossier.isValid());
    QVERIFY(QFile::copy(QStringLiteral(METEO_BIN_DIR "/Orbivue"),
                        QDir(m_dossier.path()).filePath("Orbivue")));
  }

  void cleanup() {
    if (m_orbivue.state() == QProcess::NotRunning) return;
    m_orbivue.terminate();
    if (!m_orbivue.waitForFinished(10000)) m_orbivue.kill();
    m_orbivue.waitForFinished();
  }

  // No settings file: the NOAA service's host, and no file is created.
  void sansMeteoIni() {
    Lance();
    QTRY_VERIFY_WITH_TIMEOUT(m_serveur.Requetes().contains("http://www.meteo-spatiale.fr/"),
                             kAttente);
    QVERIFY(m_orbivue.state() == QProcess::Running);
    QVERIFY(!QFile::exists(Ini()));
  }

  // The address written by Meteo, without a scheme, is opened; the file is only read.
  void ouvreLaRequete() {
    QVERIFY(FichierIni::Ecrit(Ini(), Section::Internet, Cle::Request,
                              m_serveur.Adresse("/page4")));
    const QByteArray avant = Contenu(Ini());
    Lance();
    QTRY_VERIFY_WITH_TIMEOUT(m_serveur.Requetes().contains("/page4"), kAttente);
    QVERIFY(m_orbivue.state() == QProcess::Running);
    QCOMPARE(Contenu(Ini()), avant);
  }

  // A program that listens under the viewer's name and never answers (a viewer
  // that hangs): the viewer opens its window all the same, takes the name
  // over, and the addresses of Meteo reach it.
  void prendLaPlaceDUneVisionneuseFigee() {
    QVERIFY(FichierIni::Ecrit(Ini(), Section::Internet, Cle::Request,
                              m_serveur.Adresse("/page4")));
    const QString nom = CanalVisionneuse::Nom(Ini());
    QVERIFY(!nom.isEmpty());
    QLocalServer::removeServer(nom);
    const int figee = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un adresse{};
    adresse.sun_family = AF_UNIX;
    qstrncpy(adresse.sun_path, QFile::encodeName(nom).constData(), sizeof adresse.sun_path);
    QCOMPARE(::bind(figee, reinterpret_cast<sockaddr*>(&adresse), sizeof adresse), 0);
    QCOMPARE(::listen(figee, 64), 0);
    Lance();
    QTRY_VERIFY_WITH_TIMEOUT(m_serveur.Requetes().contains("/page4"), kAttente);
    QTRY_VERIFY_WITH_TIMEOUT(ServeurRequetes::Transmet(nom, m_serveur.Adresse("/page3")) ==
                                 ServeurRequetes::Remise::Faite,
                             kAttente);
    QTRY_VERIFY_WITH_TIMEOUT(m_serveur.Requetes().contains("/page3"), kAttente);
    QVERIFY(m_orbivue.state() == QProcess::Running);
    ::close(figee);
  }
};

ESSAI_GUILESS_MAIN(TestOrbivue)
#include "tst_orbivue.moc"
