#include <QCoreApplication>
#include <QLocale>

#include "cli/Commandes.h"
#include "ini/NombresC.h"

int main(int argc, char* argv[]) {
  QCoreApplication application(argc, argv);
  GardeNombresC();
  QLocale::setDefault(QLocale::system());
  return Cli::Lance(QCoreApplication::arguments().mid(1));
}
