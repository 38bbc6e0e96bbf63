// Orbivue: the satellite picture viewer started by Meteo. It takes no arguments:
// the address to show is in "Meteo.ini", or comes from Meteo while it runs.
#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QScreen>

#include "fenetres/Traductions.h"
#include "ini/CanalVisionneuse.h"
#include "ini/FichierIni.h"
#include "ini/HotesSatellite.h"
#include "ini/NombresC.h"
#include "ini/Reglages.h"
#include "viewer/Navigateur.h"
#include "viewer/ServeurRequetes.h"
#include "viewer/fenetres/Netbox.h"

int main(int argc, char* argv[]) {
  DesactiveBacASableSiRoot();
  QApplication application(argc, argv);
  GardeNombresC();
  // No display name: the platform would add it to every caption.
  QApplication::setApplicationName(QStringLiteral("Orbivue"));
  const QString cheminIni = FichierIni::CheminIni();
  const QString canal = CanalVisionneuse::Nom(cheminIni);

  // One viewer per settings file: a second one hands its address to the first.
  // Without a private channel each viewer simply opens its own window.
  const QString requete =
      FichierIni::Lit(cheminIni, Section::Internet, Cle::Request, Satellite::HoteNOAA(cheminIni));
  auto remise = ServeurRequetes::Remise::Absente;
  if (!canal.isEmpty()) {
    remise = ServeurRequetes::Transmet(canal, requete);
    if (remise == ServeurRequetes::Remise::Faite) return 0;
  }

  // Qt's dialogs in French, their file lists showing whole titles, as in Meteo.
  ChargeTraductions(application);
  TNetbox fenetre(cheminIni);
  // The request is read: from now on Meteo hands its addresses over here. A
  // viewer that did not answer in time is taken for gone and its name taken over.
  ServeurRequetes serveur;
  QObject::connect(&serveur, &ServeurRequetes::RequeteRecue, &fenetre, &TNetbox::AfficheRequete);
  if (!canal.isEmpty()) {
    const bool ecoute = remise == ServeurRequetes::Remise::Muette ? serveur.Reprend(canal)
                                                                  : serveur.Ecoute(canal);
    // Another viewer came up meanwhile: it shows the request.
    if (!ecoute && ServeurRequetes::Transmet(canal, requete) == ServeurRequetes::Remise::Faite)
      return 0;
  }
  // The whole screen also where no window manager maximises the window.
  fenetre.setGeometry(fenetre.screen()->availableGeometry());
  fenetre.showMaximized();
  return QApplication::exec();
}
