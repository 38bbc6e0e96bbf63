#include <pwd.h>
#include <cerrno>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QLocalSocket>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include "ini/CanalVisionneuse.h"
#include "tests/Essais.h"
#include "viewer/ServeurRequetes.h"

namespace {

// A Unix socket listening under that name that never accepts: a viewer that hangs.
int EcouteMuette(const QString& nom) {
  const int s = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un adresse{};
  adresse.sun_family = AF_UNIX;
  const QByteArray chemin = QFile::encodeName(nom);
  qstrncpy(adresse.sun_path, chemin.constData(), sizeof adresse.sun_path);
  if (::bind(s, reinterpret_cast<sockaddr*>(&adresse), sizeof adresse) != 0 || ::listen(s, 8) != 0) {
    ::close(s);
    return -1;
  }
  return s;
}

int Connecte(const QString& nom) {
  const int s = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un adresse{};
  adresse.sun_family = AF_UNIX;
  qstrncpy(adresse.sun_path, QFile::encodeName(nom).constData(), sizeof adresse.sun_path);
  if (::connect(s, reinterpret_cast<sockaddr*>(&adresse), sizeof adresse) != 0) {
    ::close(s);
    return -1;
  }
  return s;
}

uid_t UidAutre() {
  const passwd* nobody = ::getpwnam("nobody");
  return nobody ? nobody->pw_uid : 65534;
}

// Runs that in a child process as another user; its exit code.
template <typename Fonction>
pid_t CommeUnAutre(Fonction f) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    if (::setgid(UidAutre()) != 0 || ::setuid(UidAutre()) != 0) ::_exit(99);
    ::_exit(f());
  }
  return pid;
}

// The exit code of that child, the event loop running meanwhile.
void Fin(pid_t pid, int& code) {
  int statut = 0;
  bool fini = false;
  code = -1;
  QTRY_VERIFY_WITH_TIMEOUT(fini || (fini = ::waitpid(pid, &statut, WNOHANG) == pid), 20000);
  if (WIFEXITED(statut)) code = WEXITSTATUS(statut);
}

}  // namespace

// The hand-over channel is this user's alone: its folder, and each program
// at the other end. A viewer that hangs gives its name up to the next one.
class TestCanalPrive : public QObject {
  Q_OBJECT

  QTemporaryDir m_tmp;
  QString Attendu() const {
    return QDir(m_tmp.path()).filePath(QStringLiteral("nimbolet-%1").arg(::geteuid()));
  }

 private slots:
  void init() {
    QVERIFY(m_tmp.isValid());
    QDir(Attendu()).removeRecursively();
    QFile::remove(Attendu());
    qunsetenv("XDG_RUNTIME_DIR");
    qputenv("TMPDIR", QFile::encodeName(m_tmp.path()));
  }

  // No session folder (su, ssh): a folder of this user's own, made 0700.
  void dossierCreePrive() {
    const QString nom = CanalVisionneuse::Nom("/x/Meteo.ini");
    QCOMPARE(QFileInfo(nom).absolutePath(), Attendu());
    struct stat etat {};
    QCOMPARE(::lstat(QFile::encodeName(Attendu()).constData(), &etat), 0);
    QCOMPARE(etat.st_mode & 0777, 0700u);
    QCOMPARE(etat.st_uid, ::geteuid());
    QCOMPARE(CanalVisionneuse::Nom("/x/Meteo.ini"), nom);
    QVERIFY(CanalVisionneuse::Nom("/y/Meteo.ini") != nom);
  }

  // A folder under that name that is not this user's private one: no channel.
  void dossierDejaLa_data() {
    QTest::addColumn<QString>("cas");
    QTest::newRow("ouvert à tous") << "0777";
    QTest::newRow("lisible par les autres") << "0755";
    QTest::newRow("lien vers un dossier") << "lien";
    QTest::newRow("fichier") << "fichier";
    QTest::newRow("à un autre utilisateur") << "autre";
  }
  void dossierDejaLa() {
    QFETCH(QString, cas);
    const QByteArray chemin = QFile::encodeName(Attendu());
    if (cas == "lien") {
      QVERIFY(QDir(m_tmp.path()).mkdir("cible"));
      QVERIFY(QFile::link(QDir(m_tmp.path()).filePath("cible"), Attendu()));
    } else if (cas == "fichier") {
      QFile fichier(Attendu());
      QVERIFY(fichier.open(QIODevice::WriteOnly));
    } else {
      QCOMPARE(::mkdir(chemin.constData(), 0700), 0);
      if (cas == "autre") {
        if (::geteuid() != 0) QSKIP("il faut être root pour donner un dossier à un autre");
        QCOMPARE(::chown(chemin.constData(), UidAutre(), UidAutre()), 0);
      } else {
        QCOMPARE(::chmod(chemin.constData(), cas.toUInt(nullptr, 8)), 0);
      }
    }
    QCOMPARE(CanalVisionneuse::Nom("/x/Meteo.ini"), QString());
  }

  // A session folder that others may enter is not used either.
  void dossierDeSession() {
    QTemporaryDir session;
    QCOMPARE(::chmod(QFile::encodeName(session.path()).constData(), 0700), 0);
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(session.path()));
    QCOMPARE(QFileInfo(CanalVisionneuse::Nom("/x/Meteo.ini")).absolutePath(),
             QDir(session.path()).filePath(QStringLiteral("nimbolet-%1").arg(::geteuid())));
    QCOMPARE(::chmod(QFile::encodeName(session.path()).constData(), 0777), 0);
    QCOMPARE(QFileInfo(CanalVisionneuse::Nom("/x/Meteo.ini")).absolutePath(), Attendu());
  }

  // A program of another user that reaches the socket is not heard, and a
  // listener of another user never receives an address.
  void autreUtilisateur() {
    if (::geteuid() != 0) QSKIP("il faut être root pour agir en autre utilisateur");
    QTemporaryDir ouvert(QStringLiteral("/tmp/nimbolet-essai-XXXXXX"));
    QCOMPARE(::chmod(QFile::encodeName(ouvert.path()).constData(), 0777), 0);
    const QString nom = QDir(ouvert.path()).filePath("canal");
    {
      ServeurRequetes serveur;
      QStringList recues;
      connect(&serveur, &ServeurRequetes::RequeteRecue, [&](const QString& a) { recues << a; });
      QVERIFY(serveur.Ecoute(nom));
      QCOMPARE(::chmod(QFile::encodeName(nom).constData(), 0777), 0);
      const pid_t intrus = CommeUnAutre([&] {
        const int s = Connecte(nom);
        if (s < 0) return 2;
        const QByteArray ligne = CanalVisionneuse::Requete("http://intrus.example/");
        // The listener may hang up before the line is sent: that is not being heard
        // either, and must not kill the intruder with SIGPIPE.
        if (::send(s, ligne.constData(), size_t(ligne.size()), MSG_NOSIGNAL) != ligne.size())
          return errno == EPIPE || errno == ECONNRESET ? 0 : 3;
        char reponse[8] = {};
        return ::read(s, reponse, sizeof reponse) > 0 ? 1 : 0;
      });
      int code = -1;
      Fin(intrus, code);
      QCOMPARE(code, 0);
      QVERIFY(recues.isEmpty());
    }
    const QString piege = QDir(ouvert.path()).filePath("piege");
    const pid_t ecoute = CommeUnAutre([&] {
      const int s = EcouteMuette(piege);
      if (s < 0 || ::chmod(QFile::encodeName(piege).constData(), 0777) != 0) return 2;
      const int client = ::accept(s, nullptr, nullptr);
      char ligne[256];
      if (::read(client, ligne, sizeof ligne) <= 0) return 3;
      return ::write(client, "ok\n", 3) == 3 ? 0 : 4;
    });
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(piege), 20000);
    QTRY_VERIFY(QFileInfo(piege).permissions() & QFileDevice::WriteOther);
    QVERIFY(ServeurRequetes::Transmet(piege, "http://secret.example/") !=
            ServeurRequetes::Remise::Faite);
    ::kill(ecoute, SIGKILL);
    int code = -1;
    Fin(ecoute, code);
  }

  // A program that listens and never answers: said silent, its name taken over,
  // and the next address reaches the new viewer.
  void visionneuseMuette() {
    const QString nom = CanalVisionneuse::Nom("/x/Meteo.ini");
    const int muette = EcouteMuette(nom);
    QVERIFY(muette >= 0);
    QCOMPARE(ServeurRequetes::Transmet(nom, "http://a.example/", 200),
             ServeurRequetes::Remise::Muette);
    ServeurRequetes serveur;
    QStringList recues;
    connect(&serveur, &ServeurRequetes::RequeteRecue, [&](const QString& a) { recues << a; });
    QVERIFY(serveur.Reprend(nom));
    QLocalSocket meteo;
    meteo.connectToServer(nom);
    QVERIFY(meteo.waitForConnected(1000));
    meteo.write(CanalVisionneuse::Requete("http://b.example/"));
    QByteArray accuse;
    QTRY_COMPARE((accuse += meteo.readAll()), CanalVisionneuse::kAccuse);
    QCOMPARE(recues, QStringList{"http://b.example/"});
    ::close(muette);
  }

  // A viewer that answers keeps its name: the presence question shows nothing.
  void visionneuseVivanteGardeSonNom() {
    const QString nom = CanalVisionneuse::Nom("/x/Meteo.ini");
    QThread fil;
    fil.start();
    auto* vivante = new ServeurRequetes;
    QStringList recues;
    connect(vivante, &ServeurRequetes::RequeteRecue, vivante,
            [&](const QString& a) { recues << a; }, Qt::DirectConnection);
    vivante->moveToThread(&fil);
    bool ecoute = false;
    QMetaObject::invokeMethod(vivante, [&] { ecoute = vivante->Ecoute(nom); },
                              Qt::BlockingQueuedConnection);
    QVERIFY(ecoute);
    ServeurRequetes seconde;
    QVERIFY(!seconde.Reprend(nom));
    QVERIFY(!seconde.EnEcoute());
    QCOMPARE(ServeurRequetes::Transmet(nom, "http://c.example/"), ServeurRequetes::Remise::Faite);
    QMetaObject::invokeMethod(vivante, [&] { delete vivante; }, Qt::BlockingQueuedConnection);
    fil.quit();
    fil.wait();
    QCOMPARE(recues, QStringList{"http://c.example/"});
  }

  // An address cannot carry a second line, nor pass for the presence question.
  void requeteSurUneLigne() {
    QCOMPARE(CanalVisionneuse::Requete("http://a/\r\n\x05x\ty"), QByteArray("http://a/xy\n"));
    QCOMPARE(CanalVisionneuse::Requete("\x05"), QByteArray("\n"));
  }
};

ESSAI_GUILESS_MAIN(TestCanalPrive)
#include "tst_canalprive.moc"
