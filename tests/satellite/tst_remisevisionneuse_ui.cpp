#include <QDir>
#include <QFile>
#include <QLocalSocket>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <csignal>
#include <unistd.h>

#include "ini/CanalVisionneuse.h"
#include "ini/FichierIni.h"
#include "ini/Reglages.h"
#include "satellite/RemiseVisionneuse.h"
#include "tests/Essais.h"
#include "tests/viewer/ServeurTest.h"

namespace {
constexpr int kAttente = 60000;  // ms: the viewer and its browser engine start
}

// Meteo's satellite commands with the real viewer, copied into a folder of its
// own with the settings file beside it, and pages of a local server.
class TestRemiseVisionneuse : public QObject {
  Q_OBJECT

  ServeurTest m_serveur;
  QTemporaryDir m_dossier;

  QString Programme() const { return m_dossier.filePath("Orbivue"); }
  QString Ini() const { return m_dossier.filePath("Meteo.ini"); }

  // A command as Meteo's: writes its address into "Request" and returns it.
  RemiseVisionneuse::Ecritures Commande(const QString& chemin) const {
    return [this, chemin]() -> std::optional<QString> {
      const QString adresse = m_serveur.Adresse(chemin);
      if (!FichierIni::Ecrit(Ini(), Section::Internet, Cle::Request, adresse)) return std::nullopt;
      return adresse;
    };
  }
  // The pages asked of the server, in order.
  QStringList PagesDemandees() const {
    QStringList pages;
    for (const QString& requete : m_serveur.Requetes())
      if (requete.startsWith("/page")) pages << requete;
    return pages;
  }
  // A viewer listens on the channel and acknowledges a probe: its event loop runs.
  bool VisionneuseRepond() const {
    QLocalSocket essai;
    essai.connectToServer(CanalVisionneuse::Nom(Ini()));
    if (!essai.waitForConnected(1000)) return false;
    essai.write(CanalVisionneuse::kSonde);
    essai.waitForBytesWritten(1000);
    QByteArray reponse;
    while (!reponse.contains('\n') && essai.waitForReadyRead(1000)) reponse += essai.readAll();
    return reponse.startsWith(CanalVisionneuse::kAccuse);
  }
  // The viewers running from the test's folder.
  QList<qint64> Visionneuses() const {
    QList<qint64> pids;
    for (const QString& pid : QDir("/proc").entryList(QDir::Dirs)) {
      if (pid.toLongLong() <= 0) continue;
      if (QFile::symLinkTarget("/proc/" + pid + "/exe") == Programme()) pids << pid.toLongLong();
    }
    return pids;
  }

 private slots:
  void initTestCase() {
    QVERIFY(m_serveur.Ecoute());
    QVERIFY(m_dossier.isValid());
    QVERIFY(QFile::copy(QStringLiteral(METEO_BIN_DIR "/Orbivue"), Programme()));
  }

  void cleanup() {
    qunsetenv("TMPDIR");
    for (qint64 pid : Visionneuses()) {
      ::kill(pid_t(pid), SIGCONT);
      ::kill(pid_t(pid), SIGTERM);
    }
    QTRY_VERIFY_WITH_TIMEOUT(Visionneuses().isEmpty(), 20000);
  }

  // Two commands in a row: one viewer, which shows the first request then the
  // second; a later command goes to the same viewer.
  void uneVisionneusePourToutes() {
    RemiseVisionneuse remise(Programme(), Ini());
    remise.Demande(Commande("/page1"));
    remise.Demande(Commande("/page2"));
    QTRY_COMPARE_WITH_TIMEOUT(PagesDemandees().size(), 2, kAttente);
    QCOMPARE(PagesDemandees(), (QStringList{"/page1", "/page2"}));
    const QList<qint64> visionneuses = Visionneuses();
    QCOMPARE(visionneuses.size(), 1);
    QCOMPARE(FichierIni::Lit(Ini(), Section::Internet, Cle::Request, {}),
             m_serveur.Adresse("/page2"));

    RemiseVisionneuse autreMeteo(Programme(), Ini());
    autreMeteo.Demande(Commande("/page3"));
    QTRY_COMPARE_WITH_TIMEOUT(PagesDemandees().size(), 3, kAttente);
    QCOMPARE(PagesDemandees().last(), "/page3");
    QCOMPARE(Visionneuses(), visionneuses);
  }

  // A viewer started by hand while one runs hands its request to it and ends.
  void secondeVisionneuseTransmet() {
    QVERIFY(FichierIni::Ecrit(Ini(), Section::Internet, Cle::Request, m_serveur.Adresse("/page1")));
    QVERIFY(QProcess::startDetached(Programme(), {}));
    QTRY_VERIFY_WITH_TIMEOUT(PagesDemandees().contains("/page1"), kAttente);
    QVERIFY(FichierIni::Ecrit(Ini(), Section::Internet, Cle::Request, m_serveur.Adresse("/page4")));
    // The first one listens once its request is read and answers once its
    // window is up; the second is started only then.
    QTRY_VERIFY_WITH_TIMEOUT(Visionneuses().size() == 1, kAttente);
    QTRY_VERIFY_WITH_TIMEOUT(VisionneuseRepond(), kAttente);
    QProcess seconde;
    seconde.start(Programme(), {});
    QVERIFY(seconde.waitForFinished(kAttente));
    QCOMPARE(seconde.exitCode(), 0);
    QTRY_VERIFY_WITH_TIMEOUT(PagesDemandees().contains("/page4"), kAttente);
    QCOMPARE(Visionneuses().size(), 1);
  }

  // A viewer that hangs: the next command starts another one, which takes the
  // name over; the commands after it go to that one, and no third one starts.
  void visionneuseFigee() {
    RemiseVisionneuse remise(Programme(), Ini());
    remise.Demande(Commande("/page1"));
    QTRY_VERIFY_WITH_TIMEOUT(PagesDemandees().contains("/page1"), kAttente);
    QTRY_COMPARE_WITH_TIMEOUT(Visionneuses().size(), 1, kAttente);
    const qint64 figee = Visionneuses().constFirst();
    ::kill(pid_t(figee), SIGSTOP);
    remise.Demande(Commande("/page2"));
    QTRY_VERIFY_WITH_TIMEOUT(PagesDemandees().contains("/page2"), kAttente);
    QTRY_COMPARE_WITH_TIMEOUT(Visionneuses().size(), 2, kAttente);
    ::kill(pid_t(figee), SIGKILL);
    QTRY_COMPARE_WITH_TIMEOUT(Visionneuses().size(), 1, kAttente);
    // The new viewer takes the name once its window is made.
    QTRY_VERIFY_WITH_TIMEOUT(
        [this] {
          QLocalSocket essai;
          essai.connectToServer(CanalVisionneuse::Nom(Ini()));
          return essai.waitForConnected(0);
        }(),
        kAttente);
    const QList<qint64> reste = Visionneuses();
    RemiseVisionneuse autreMeteo(Programme(), Ini());
    autreMeteo.Demande(Commande("/page3"));
    QTRY_VERIFY_WITH_TIMEOUT(PagesDemandees().contains("/page3"), kAttente);
    QCOMPARE(Visionneuses(), reste);
  }

  // No private folder for the channel (another user made it first): no
  // hand-over, each command opens a viewer of its own.
  void sansCanalPrive() {
    QTemporaryDir tmp;
    const QString pris = tmp.filePath(QStringLiteral("nimbolet-%1").arg(::geteuid()));
    QVERIFY(QDir().mkdir(pris));
    QVERIFY(QFile::setPermissions(pris, QFileDevice::Permissions(0x7777)));
    qputenv("TMPDIR", QFile::encodeName(tmp.path()));
    qunsetenv("XDG_RUNTIME_DIR");
    RemiseVisionneuse remise(Programme(), Ini());
    remise.Demande(Commande("/page1"));
    QTRY_VERIFY_WITH_TIMEOUT(PagesDemandees().contains("/page1"), kAttente);
    remise.Demande(Commande("/page2"));
    QTRY_VERIFY_WITH_TIMEOUT(PagesDemandees().contains("/page2"), kAttente);
    QTRY_COMPARE_WITH_TIMEOUT(Visionneuses().size(), 2, kAttente);
    QCOMPARE(QDir(pris).entryList(QDir::System | QDir::Files | QDir::Hidden), QStringList());
  }
};

ESSAI_GUILESS_MAIN(TestRemiseVisionneuse)
#include "tst_remisevisionneuse_ui.moc"
