#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <csignal>

#include "ini/FichierIni.h"
#include "satellite/RemiseVisionneuse.h"
#include "shell/Reglages.h"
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
    for (qint64 pid : Visionneuses()) ::kill(pid_t(pid), SIGTERM);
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
    // The first one listens once its request is read; the second may come early.
    QTRY_VERIFY_WITH_TIMEOUT(Visionneuses().size() == 1, kAttente);
    QProcess seconde;
    seconde.start(Programme(), {});
    QVERIFY(seconde.waitForFinished(kAttente));
    QCOMPARE(seconde.exitCode(), 0);
    QTRY_VERIFY_WITH_TIMEOUT(PagesDemandees().contains("/page4"), kAttente);
    QCOMPARE(Visionneuses().size(), 1);
  }
};

QTEST_GUILESS_MAIN(TestRemiseVisionneuse)
#include "tst_remisevisionneuse_ui.moc"
