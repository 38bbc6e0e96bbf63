#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QList>
#include <QLocale>

#include "cli/Commandes.h"
#include "ini/NombresC.h"

int main(int argc, char* argv[]) {
  QCoreApplication application(argc, argv);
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
