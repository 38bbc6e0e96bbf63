/*
 * Runs the satellite commands in two steps: the address is written to the settings, then the
 * viewer is started. That order matters because the viewer gets no arguments and has to find the
 * address there.
 */
#include "satellite/CommandesSatellite.h"

#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QProcess>
#include <QWidget>

#include "shell/Boites.h"
#include "shell/EtatApplication.h"

CommandesSatellite::CommandesSatellite(EtatApplication& etat, QObject* parent)
    : QObject(parent), m_etat(etat) {}

bool CommandesSatellite::VisionneusePresente() {
  return Satellite::VisionneusePresenteDans(QCoreApplication::applicationDirPath());
}

void CommandesSatellite::ImageNOAA() { ImageJour(Satellite::ImageJour::NOAA); }
void CommandesSatellite::ImageMeteosat() { ImageJour(Satellite::ImageJour::Meteosat); }

void CommandesSatellite::ImageJour(Satellite::ImageJour image) {
  const QDate date = m_etat.DateCourante();
  if (!date.isValid()) return;
  Termine(Satellite::EcritAdressesJour(m_etat.Settings(), image, date));
}

void CommandesSatellite::Favori(int n) {
  Termine(Satellite::EcritRequeteFavori(m_etat.Settings(), n));
}

void CommandesSatellite::Termine(bool reglagesEcrits) {
  if (reglagesEcrits) {
    LanceVisualiseur();
    return;
  }
  // With a parent that is not a widget the cast gives null, and the box has no parent window.
  Boites::Erreur(qobject_cast<QWidget*>(parent()), QGuiApplication::applicationDisplayName(),
                 Satellite::MessageReglagesNonEcrits(m_etat.Settings().Chemin()));
}

bool CommandesSatellite::LanceVisualiseur() {
  const QString dossier = QCoreApplication::applicationDirPath();
  // The program's folder is also the viewer's working directory; being detached, the viewer can
  // outlive this program.
  return QProcess::startDetached(QDir(dossier).filePath(Satellite::NomVisionneuse), {}, dossier);
}
