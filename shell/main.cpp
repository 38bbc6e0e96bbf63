#include <QApplication>
#include <QBuffer>
#include <QLocale>
#include <QPixmap>
#include <QScreen>
#include <QTimer>
#include <cstdio>
#include <cstring>

#include "ini/CoucheFichier.h"
#include "ini/NombresC.h"
#include "shell/FenetrePrincipale.h"
#include "fenetres/Traductions.h"

namespace {

// For headless runs: save a picture of the screen a few seconds after start, then quit.
void PrevoitCapture() {
  const QString chemin = qEnvironmentVariable("METEO_CAPTURE");
  if (chemin.isEmpty()) return;
  QTimer::singleShot(5000, [chemin] {
    // Through the file layer, as every file we write: a failed capture leaves no partial picture.
    QBuffer image;
    image.open(QIODevice::WriteOnly);
    const bool fait = QGuiApplication::primaryScreen()->grabWindow(0).save(&image, "PNG");
    const QString erreur = fait ? EcritFichierSur(chemin, image.data()) : MessageFichier::AccesRefuse;
    if (!erreur.isEmpty()) std::fprintf(stderr, "%s : %s\n", qPrintable(chemin), qPrintable(erreur));
    QApplication::exit(erreur.isEmpty() ? 0 : 1);
  });
}

// --help and --version answer on stdout before any window or display is needed.
bool RepondSansFenetre(int argc, char* argv[]) {
  if (argc != 2) return false;
  if (std::strcmp(argv[1], "--version") == 0) {
    std::fputs("Le Nimbolet météo " METEO_VERSION "\n", stdout);
    return true;
  }
  if (std::strcmp(argv[1], "--help") != 0 && std::strcmp(argv[1], "-h") != 0) return false;
  std::fputs(
      "Usage : nimbolet-meteo [RELEVÉ.met]\n"
      "        nimbolet-meteo --help | --version\n\n"
      "Relevé quotidien des observations météo d'un lieu. Ouvre le relevé donné, ou propose\n"
      "d'ouvrir un relevé existant ou d'en créer un.\n\n"
      "  -h, --help  affiche cette aide\n"
      "  --version   affiche le nom et la version du programme\n\n"
      "Pour les scripts : meteo-cli --help.\n",
      stdout);
  return true;
}

}  // namespace

int main(int argc, char* argv[]) {
  if (RepondSansFenetre(argc, argv)) return 0;
  QApplication application(argc, argv);
  GardeNombresC();
  QApplication::setApplicationName(QStringLiteral("Le Nimbolet météo"));
  QGuiApplication::setDesktopFileName(QStringLiteral("nimbolet-meteo"));
  QLocale::setDefault(QLocale::system());
  ChargeTraductions(application);

  FenetrePrincipale fenetre;
  // The bytes, not Qt's decoding of them: a name that is not UTF-8 is refused.
  QList<QByteArray> octets;
  for (int i = 1; i < argc; ++i) octets << QByteArray(argv[i]);
  fenetre.DefinitLigneDeCommandeBrute(octets);
  fenetre.show();
  fenetre.CreeDialogues();
  if (!fenetre.ResolutionSuffisante()) return 0;
  fenetre.ProposeRecuperation();
  fenetre.SuitFinDeSession();
  PrevoitCapture();
  return QApplication::exec();
}
