// Start-up of the viewer's window up to the end of its first page, served from
// 127.0.0.1, against a bare QWebEngineView loading the same page. Each measure
// runs in a fresh process; the server runs in the measuring process.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <QWebEngineView>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <sys/resource.h>

#include "ini/FichierIni.h"
#include "ini/Reglages.h"
#include "tests/viewer/ServeurTest.h"
#include "viewer/Navigateur.h"
#include "viewer/fenetres/Netbox.h"

namespace {

// Prints microseconds, peak kilobytes and 1 or 0 for the page's success. The exit code is 0 even
// when the load failed, so Mediane has to judge by the third field.
void Termine(qint64 ns, bool reussi) {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  std::printf("%lld %ld %d\n", static_cast<long long>(ns / 1000), usage.ru_maxrss, reussi ? 1 : 0);
  // Into a pipe stdout is fully buffered; flushing puts the line out before the window and the web
  // engine are torn down.
  std::fflush(stdout);
  QApplication::exit(0);
}

// mode "nu": a bare view on the address; mode "orbivue": the viewer's window with
// the address written in the settings file given.
int UneMesure(const QString& mode, const QString& argument, int argc, char* argv[]) {
  QElapsedTimer chrono;
  chrono.start();
  DesactiveBacASableSiRoot();
  QApplication application(argc, argv);
  std::unique_ptr<QWidget> fenetre;
  // Borrowed only: it is either the window itself or a view belonging to it, and fenetre does the
  // deleting.
  QWebEngineView* vue = nullptr;
  if (mode == QLatin1String("nu")) {
    auto* nue = new QWebEngineView;
    fenetre.reset(nue);
    vue = nue;
    nue->resize(800, 600);
    nue->setUrl(QUrl(argument));
  } else {
    auto* netbox = new TNetbox(argument);
    fenetre.reset(netbox);
    vue = netbox->WebBrowser1;
    netbox->resize(800, 600);
  }
  // Page loading reports through the event loop, so connecting after setUrl() still catches the
  // signal. The clock is captured by reference and lives until exec() returns.
  QObject::connect(vue, &QWebEngineView::loadFinished, [&chrono](bool reussi) {
    Termine(chrono.nsecsElapsed(), reussi);
  });
  fenetre->show();
  // A page that never finishes ends the process without printing, which Mediane counts as a
  // failure.
  QTimer::singleShot(30000, [] { QApplication::exit(1); });
  return QApplication::exec();
}

struct Mesure {
  double ms = 0;
  long rssKo = 0;
  int echecs = 0;
};

// Failed runs are counted in echecs and kept out of both figures. With five good runs the median
// is at index 2, the third in order; with none the time stays 0.
Mesure Mediane(const QString& programme, const QString& mode, const QString& argument, int fois) {
  std::vector<double> temps;
  Mesure m;
  for (int i = 0; i < fois; ++i) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (!env.contains(QStringLiteral("QT_QPA_PLATFORM")))
      env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    p.setProcessEnvironment(env);
    // The server answers in this process: wait in an event loop, not blocked.
    QEventLoop boucle;
    // Connected before start(), so a quick end cannot be missed. A program that fails to start
    // never emits finished, and then the 60-second timer ends the wait. That timer has the loop as
    // its context, so it goes away with it.
    QObject::connect(&p, &QProcess::finished, &boucle, &QEventLoop::quit);
    QTimer::singleShot(60000, &boucle, &QEventLoop::quit);
    p.start(programme, {QStringLiteral("--mesure"), mode, argument});
    boucle.exec();
    // Still running after the timeout: it is killed and waited for, so that the QProcess is not
    // destroyed with a live child.
    if (p.state() != QProcess::NotRunning) {
      p.kill();
      p.waitForFinished();
    }
    const QList<QByteArray> champs = p.readAllStandardOutput().trimmed().split(' ');
    if (champs.size() != 3 || champs[2] != "1") {
      ++m.echecs;
      continue;
    }
    temps.push_back(champs[0].toDouble() / 1000.0);
    m.rssKo = std::max(m.rssKo, champs[1].toLong());
  }
  std::sort(temps.begin(), temps.end());
  m.ms = temps.empty() ? 0 : temps[temps.size() / 2];
  return m;
}

}  // namespace

int main(int argc, char* argv[]) {
  // The mode is plain ASCII, but the argument can be a file path, hence the local encoding.
  if (argc >= 4 && QString::fromLatin1(argv[1]) == QLatin1String("--mesure"))
    return UneMesure(QString::fromLatin1(argv[2]), QString::fromLocal8Bit(argv[3]), argc, argv);
  QCoreApplication application(argc, argv);
  ServeurTest serveur;
  // The server must be listening before the first child starts; it then answers while Mediane runs
  // its event loop.
  if (!serveur.Ecoute()) {
    std::fprintf(stderr, "Impossible d'écouter sur 127.0.0.1\n");
    return 1;
  }
  QTemporaryDir dossier;
  const QString ini = QDir(dossier.path()).filePath(QStringLiteral("Meteo.ini"));
  FichierIni::Ecrit(ini, Section::Internet, Cle::Request, serveur.Adresse(QStringLiteral("/page1")));
  const QString moi = QCoreApplication::applicationFilePath();
  const int fois = 5;
  const Mesure nu = Mediane(moi, QStringLiteral("nu"), QStringLiteral("http://") + serveur.Adresse(QStringLiteral("/page1")), fois);
  const Mesure orbivue = Mediane(moi, QStringLiteral("orbivue"), ini, fois);
  std::printf("Orbivue : démarrage jusqu'à la première page chargée de 127.0.0.1 (médiane de %d processus)\n", fois);
  std::printf("  QWebEngineView nu         : %8.1f ms  RSS max %6ld Ko  (échecs %d)\n", nu.ms, nu.rssKo, nu.echecs);
  std::printf("  Orbivue                   : %8.1f ms  RSS max %6ld Ko  (échecs %d)  rapport %.2f (mémoire %.2f)\n",
              orbivue.ms, orbivue.rssKo, orbivue.echecs, nu.ms > 0 ? orbivue.ms / nu.ms : 0.0,
              nu.rssKo > 0 ? double(orbivue.rssKo) / nu.rssKo : 0.0);
  // A single failed run on either side makes the exit code 1, though the figures are printed
  // first.
  return nu.echecs + orbivue.echecs > 0 ? 1 : 0;
}
