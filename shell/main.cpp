#include <QApplication>
#include <QLocale>
#include <QPixmap>
#include <QScreen>
#include <QTimer>

#include "shell/FenetrePrincipale.h"
#include "shell/Traductions.h"

namespace {

// For headless runs: save a picture of the screen a few seconds after start, then quit.
void PrevoitCapture() {
  const QString chemin = qEnvironmentVariable("METEO_CAPTURE");
  if (chemin.isEmpty()) return;
  QTimer::singleShot(5000, [chemin] {
    QGuiApplication::primaryScreen()->grabWindow(0).save(chemin, "PNG");
    QApplication::exit(0);
  });
}

}  // namespace

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Le Nimbolet météo"));
  QGuiApplication::setDesktopFileName(QStringLiteral("nimbolet-meteo"));
  QLocale::setDefault(QLocale::system());
  ChargeTraductions(application);

  FenetrePrincipale fenetre;
  fenetre.DefinitLigneDeCommande(QApplication::arguments().mid(1));
  fenetre.show();
  fenetre.CreeDialogues();
  if (!fenetre.ResolutionSuffisante()) return 0;
  fenetre.ProposeRecuperation();
  PrevoitCapture();
  return QApplication::exec();
}
