#pragma once

#include <QString>

// Why a place name cannot name a record (its line of the record file holds the
// coordinates behind "; Lon:" and "|Lat:", in Windows-1252); empty when it can.
QString RefusLieu(const QString& lieu);

// The place as a file name part: characters a file name cannot hold become "_".
QString LieuPourNomDeFichier(const QString& lieu);
