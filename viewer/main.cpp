// Orbivue: the satellite picture viewer started by Meteo. It takes no arguments:
// the address to show is in "Meteo.ini".
#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QScreen>
#include <QTranslator>

#include "ini/FichierIni.h"
#include "viewer/Navigateur.h"
#include "viewer/Netbox.h"

int main(int argc, char* argv[]) {
  DesactiveBacASableSiRoot();
  QApplication application(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Orbivue"));
  QApplication::setApplicationDisplayName(QStringLiteral("Visualisation d'images satellites"));
  QTranslator traduction;
  if (traduction.load(QLocale(QLocale::French), QStringLiteral("qtbase"), QStringLiteral("_"),
                      QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    QApplication::installTranslator(&traduction);
  TNetbox fenetre(FichierIni::CheminIni());
  // The whole screen also where no window manager maximises the window.
  fenetre.setGeometry(fenetre.screen()->availableGeometry());
  fenetre.showMaximized();
  return QApplication::exec();
}
