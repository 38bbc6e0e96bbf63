#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include "ini/FichierIni.h"
#include "shell/Reglages.h"
#include "tests/viewer/ServeurTest.h"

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
};

QTEST_GUILESS_MAIN(TestOrbivue)
#include "tst_orbivue.moc"
