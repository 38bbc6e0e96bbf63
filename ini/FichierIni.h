#pragma once

#include <QList>
#include <QString>

// The settings file: sections in square brackets, lines "key=value",
// Windows-1252 text with CR LF line ends. Section and key names are compared
// without regard to case, as the classic settings-file routines do; they are
// written verbatim, accents included. Nothing is cached: each call opens the
// file, does its work and closes it.
namespace FichierIni {

// Path of "Meteo.ini" used by the running program: beside the programs when
// that folder is writable or already holds a "Meteo.ini" (a portable copy),
// otherwise in the user's configuration folder. Meteo and Orbivue apply the
// same rule, so they always share one file.
QString CheminIni();

// The rule itself, on plain facts.
QString EmplacementIni(const QString& dossierProgramme, bool dossierEcrivable, bool iniPresent,
                       const QString& xdgConfigHome, const QString& dossierPersonnel);

QString Lit(const QString& chemin, const QString& section, const QString& cle,
            const QString& defaut);

struct Ecriture {
  QString section, cle, valeur;
};

// Creates the file, the section and the key when missing; other lines are kept.
// Several values are written in one read and one write of the file. Returns
// false, and leaves the file as it was, when it could not be written, or could
// not be read whole (too large, unreadable, not a regular file); `erreur` then
// holds the French cause.
bool Ecrit(const QString& chemin, const QList<Ecriture>& ecritures, QString* erreur = nullptr);
bool Ecrit(const QString& chemin, const QString& section, const QString& cle,
           const QString& valeur, QString* erreur = nullptr);

}  // namespace FichierIni
