#include <QApplication>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QTimer>

#include "shell/FenetrePrincipale.h"

namespace {
// For headless runs: save a picture of the screen, then quit.
void PrevoitCapture() {
  const QString chemin = qEnvironmentVariable("METEO_CAPTURE");
  if (chemin.isEmpty()) return;
  QTimer::singleShot(4000, [chemin] {
    QGuiApplication::primaryScreen()->grabWindow(0).save(chemin, "PNG");
    QApplication::exit(0);
  });
}
}  // namespace

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  QApplication::setApplicationDisplayName(QStringLiteral("Le Nimbolet météo"));
  FenetrePrincipale fenetre;
  fenetre.show();
  PrevoitCapture();
  return QApplication::exec();
}
