#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QList>
#include <QLocale>
#include <memory>

#include "cli/Commandes.h"
#include "ini/NombresC.h"

int main(int argc, char* argv[]) {
  // Printing draws with fonts, which only a GUI application has: `imprime` starts
  // one on the offscreen platform, so that it runs without a screen.
  const bool imprime = argc > 1 && qstrcmp(argv[1], "imprime") == 0;
  if (imprime) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The folder Qt would take anyway, named so that it does not warn about it.
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"))
      qputenv("XDG_RUNTIME_DIR",
              QFile::encodeName(QDir::tempPath() + QStringLiteral("/runtime-") +
                                qEnvironmentVariable("USER", QStringLiteral("meteo"))));
  }
  const std::unique_ptr<QCoreApplication> application(imprime ? new QGuiApplication(argc, argv)
                                                              : new QCoreApplication(argc, argv));
  GardeNombresC();
  QLocale::setDefault(QLocale::system());
  // The bytes go along with the decoded arguments: a file name that is not UTF-8
  // is refused on its bytes, never opened under the name Qt decodes it to.
  QList<QByteArray> octets;
  QStringList arguments;
  for (int i = 1; i < argc; ++i) {
    octets << QByteArray(argv[i]);
    arguments << QFile::decodeName(argv[i]);
  }
  return Cli::Lance(arguments, octets);
}
