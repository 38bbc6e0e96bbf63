#pragma once

#include <QDate>
#include <QString>
#include <QUrl>
#include <optional>

#include "ini/HotesSatellite.h"

// The daily pictures of the two services as the viewer recognises them in the
// address it shows: which service, which day, and the neighbouring days.
struct JourSatellite {
  Satellite::ImageJour image;
  QDate date;
};

// Host and path of each service, as the settings give them.
struct BasesJour {
  QString NOAA, Meteosat;
};

// The day an address shows (a NOAA day folder or anything under it, or a
// Meteosat picture). The Meteosat address only holds two digits of the year:
// they are read in the century of `anneeReference`.
std::optional<JourSatellite> JourDeLAdresse(const QUrl& adresse, const BasesJour& bases,
                                            int anneeReference);

// The address of that picture, built as Meteo builds it.
QString AdresseDuJour(const JourSatellite& jour, const BasesJour& bases);

QString NomService(Satellite::ImageJour image);  // "NOAA France", "Meteosat Europe"
QString DateCourte(const QDate& date);           // "mar. 15 déc. 2026"

// Name proposed to save what is shown: "NOAA-2026-12-15.jpg" for a daily
// picture, else the file name of the address; the extension comes from the
// address, else from the type of what is shown.
QString NomPropose(const QUrl& adresse, const std::optional<JourSatellite>& jour,
                   const QString& typeContenu);

// The French page shown when the service has no picture for that day.
QString PageImageAbsente(const JourSatellite& jour, const QString& adresse,
                         const QDate& aujourdhui);
