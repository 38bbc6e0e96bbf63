#include <QCoreApplication>
#include <QLocale>

#include "cli/Commandes.h"

int main(int argc, char* argv[]) {
  QCoreApplication application(argc, argv);
  QLocale::setDefault(QLocale::system());
  return Cli::Lance(QCoreApplication::arguments().mid(1));
}
