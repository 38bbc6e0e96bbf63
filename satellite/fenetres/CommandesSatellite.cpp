/*
 * Turns each satellite picture command into a closure that writes the settings, and queues it on
 * the hand-over object, which decides when it runs. The two daily pictures share one path and a
 * favourite takes another, but both end in the same queue. A write that fails comes back as a
 * signal and ends in an error box naming the settings file.
 */
#include "satellite/fenetres/CommandesSatellite.h"

#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QWidget>

#include "document/EtatApplication.h"
#include "ini/Questions.h"
#include "satellite/RemiseVisionneuse.h"

CommandesSatellite::CommandesSatellite(EtatApplication& etat, Questions& questions, QObject* parent)
    : QObject(parent),
      m_etat(etat),
      m_questions(questions),
      m_remise(new RemiseVisionneuse(CheminVisionneuse(), etat.Settings().Chemin(), this)) {
  // The write may run from a timer, after the command has returned, so its failure is reported by
  // signal.
  connect(m_remise, &RemiseVisionneuse::ReglagesNonEcrits, this,
          &CommandesSatellite::SignaleReglagesNonEcrits);
}

bool CommandesSatellite::VisionneusePresente() {
  return Satellite::VisionneusePresenteDans(QCoreApplication::applicationDirPath());
}

QString CommandesSatellite::CheminVisionneuse() {
  return QDir(QCoreApplication::applicationDirPath()).filePath(Satellite::NomVisionneuse);
}

void CommandesSatellite::ImageNOAA() { ImageJour(Satellite::ImageJour::NOAA); }
void CommandesSatellite::ImageMeteosat() { ImageJour(Satellite::ImageJour::Meteosat); }

// The date is the one selected now, even when the request waits for a viewer.
void CommandesSatellite::ImageJour(Satellite::ImageJour image) {
  const QDate date = m_etat.DateCourante();
  if (!date.isValid()) return;
  // The closure holds copies of the settings object, picture and date.
  m_remise->Demande([reglages = m_etat.Settings(), image, date] {
    return Satellite::EcritAdressesJour(reglages, image, date);
  });
}

void CommandesSatellite::Favori(int n) {
  m_remise->Demande(
      [reglages = m_etat.Settings(), n] { return Satellite::EcritRequeteFavori(reglages, n); });
}

void CommandesSatellite::SignaleReglagesNonEcrits() {
  m_questions.Erreur(parent(), QGuiApplication::applicationDisplayName(),
                     Satellite::MessageReglagesNonEcrits(m_etat.Settings().Chemin()));
}
