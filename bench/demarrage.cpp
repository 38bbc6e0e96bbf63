// Start-up of the main window on a full-year record, up to its first paint,
// against a bare QMainWindow of the same program (same Qt modules linked).
// Each measure runs in a fresh process; prints times, peak memory and ratios.
#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <sys/resource.h>

#include "shell/FenetrePrincipale.h"

namespace {

// Stops the clock at the first paint of the watched window.
class PremierDessin : public QObject {
 public:
  explicit PremierDessin(QElapsedTimer& chrono) : m_chrono(chrono) {}
  // Set once the window exists. While it is null no paint can match, since window() is never null
  // for a widget.
  QWidget* m_fenetre = nullptr;
  // Installed on the application, this sees the events of all its widgets. The test compares the
  // top-level window, so a paint of a child such as the menu bar counts too. The clock is read
  // before the event goes on to its widget, and the event is always passed on so that the painting
  // still happens.
  bool eventFilter(QObject* objet, QEvent* evenement) override {
    auto* widget = qobject_cast<QWidget*>(objet);
    if (evenement->type() == QEvent::Paint && !m_fait && widget && widget->window() == m_fenetre) {
      m_fait = true;
      const qint64 ns = m_chrono.nsecsElapsed();
      // The zero timer fires once control is back in the event loop, so peak memory is read after
      // this paint has been handled, while the time, captured by value, stays that of its arrival.
      QTimer::singleShot(0, [ns] {
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        // Two fields, microseconds then peak memory in kilobytes as Linux gives it: 250,000,000 ns
        // prints as 250000. Mediane rejects output with another number of fields.
        std::printf("%lld %ld\n", static_cast<long long>(ns / 1000), usage.ru_maxrss);
        QApplication::exit(0);
      });
    }
    return QObject::eventFilter(objet, evenement);
  }

 private:
  QElapsedTimer& m_chrono;
  bool m_fait = false;
};

// The clock starts before QApplication is built, so Qt's own start is counted but the loading of
// the program before main is not. The window is declared last and therefore destroyed first, while
// the application it needs still exists. A mode other than "nu" or "texte" opens the real window.
int UneMesure(const QString& mode, int argc, char* argv[]) {
  QElapsedTimer chrono;
  chrono.start();
  QApplication application(argc, argv);
  PremierDessin surveillant(chrono);
  std::unique_ptr<QMainWindow> fenetre;
  if (mode == QLatin1String("nu")) {
    fenetre = std::make_unique<QMainWindow>();
    fenetre->resize(795, 550);
  } else if (mode == QLatin1String("texte")) {
    // The least a window of commands shows: a menu bar and a line of text. Its
    // first paint pays Qt's first use of fonts, which the bare window never does.
    fenetre = std::make_unique<QMainWindow>();
    for (const char* titre : {"&Fichier", "&Edition", "&Affichage", "&Outils", "&Aide"})
      fenetre->menuBar()->addMenu(QString::fromUtf8(titre))->addAction(QStringLiteral("Ouvrir"));
    fenetre->setCentralWidget(new QLabel(QStringLiteral("Relevé de Rennes, 15 décembre 2026")));
    fenetre->resize(795, 550);
  } else {
    auto meteo = std::make_unique<FenetrePrincipale>(Reglages(QStringLiteral("/nonexistent/Meteo.ini")));
    meteo->DefinitLigneDeCommande({QStringLiteral(SAMPLES_DIR "/Rennes-2026.met")});
    fenetre = std::move(meteo);
  }
  surveillant.m_fenetre = fenetre.get();
  // The filter must be in place before show(), or the first paint could go by unseen.
  application.installEventFilter(&surveillant);
  fenetre->show();
  // The cast gives null for the two bare windows, so only the real one does this work, after
  // show() and before the event loop runs.
  if (auto* meteo = dynamic_cast<FenetrePrincipale*>(fenetre.get())) meteo->TravailActivation();
  QTimer::singleShot(30000, [] { QApplication::exit(1); });  // never paints: no figure
  return QApplication::exec();
}

struct Mesure {
  double ms;
  long rssKo;
};

// Runs the program afresh the given number of times. The time returned is the median, the memory
// the highest of the runs.
Mesure Mediane(const QString& programme, const QString& mode, bool pauses, int fois) {
  std::vector<double> temps;
  long rss = 0;
  for (int i = 0; i < fois; ++i) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("fr_FR.UTF-8"));  // the sample's decimal commas
    if (!pauses) env.insert(QStringLiteral("METEO_SANS_PAUSES"), QStringLiteral("1"));
    if (!env.contains(QStringLiteral("QT_QPA_PLATFORM"))) env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    p.setProcessEnvironment(env);
    p.start(programme, {QStringLiteral("--mesure"), mode});
    p.waitForFinished(60000);
    const QList<QByteArray> champs = p.readAllStandardOutput().trimmed().split(' ');
    // Splitting an empty output still gives one empty field, so a process that ended without a
    // figure is left out here.
    if (champs.size() != 2) continue;
    temps.push_back(champs[0].toDouble() / 1000.0);
    rss = std::max(rss, champs[1].toLong());
  }
  std::sort(temps.begin(), temps.end());
  // With seven figures the index is 3, the fourth in order; with an even number it is the upper of
  // the two middle ones. No figure at all gives 0 ms.
  return {temps.empty() ? 0 : temps[temps.size() / 2], rss};
}

}  // namespace

int main(int argc, char* argv[]) {
  // The program calls itself with --mesure. This test comes before the QCoreApplication below
  // because UneMesure creates its own QApplication, and a process may hold only one application
  // object.
  if (argc >= 3 && QString::fromLatin1(argv[1]) == QLatin1String("--mesure"))
    return UneMesure(QString::fromLatin1(argv[2]), argc, argv);
  QCoreApplication application(argc, argv);
  const QString moi = QCoreApplication::applicationFilePath();
  const int fois = 7;
  const Mesure nu = Mediane(moi, QStringLiteral("nu"), false, fois);
  const Mesure texte = Mediane(moi, QStringLiteral("texte"), false, fois);
  const Mesure sansPauses = Mediane(moi, QStringLiteral("meteo"), false, fois);
  const Mesure avecPauses = Mediane(moi, QStringLiteral("meteo"), true, 3);
  std::printf("Démarrage jusqu'au premier dessin (médiane de %d processus)\n", fois);
  std::printf("  QMainWindow nu            : %8.1f ms  RSS max %6ld Ko\n", nu.ms, nu.rssKo);
  std::printf("  QMainWindow, menus, texte : %8.1f ms  RSS max %6ld Ko  rapport %.2f (mémoire %.2f)\n",
              texte.ms, texte.rssKo, texte.ms / nu.ms, double(texte.rssKo) / nu.rssKo);
  std::printf("  Meteo, sans les pauses    : %8.1f ms  RSS max %6ld Ko  rapport %.2f (mémoire %.2f)\n",
              sansPauses.ms, sansPauses.rssKo, sansPauses.ms / nu.ms, double(sansPauses.rssKo) / nu.rssKo);
  std::printf("  Meteo, avec les pauses    : %8.1f ms  RSS max %6ld Ko  rapport %.2f\n", avecPauses.ms,
              avecPauses.rssKo, avecPauses.ms / nu.ms);
  return 0;
}
