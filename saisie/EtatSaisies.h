#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <vector>

#include "records/Releve.h"

// How far the second keying of a notebook has gone, month by month.
enum class EtatMois {
  NonSaisi,     // no reading in either keying
  UneSaisie,    // readings in one keying only
  DeuxSaisies,  // readings in both, which still differ
  Concordant,   // readings in both, the same on every day of the month
};

// « une saisie », « deux saisies », « concordant »; empty for a month not keyed.
QString TexteEtatMois(EtatMois etat);

// The month (1..12) has a reading, a code or a comment on one of its days.
bool MoisSaisi(const TReleve& releve, int mois);

// The state of a month; `controle` null when the record has no control keying
// (or `releve` null when only the control keying exists).
EtatMois EtatSaisieMois(const TReleve* releve, const TReleve* controle, int mois);

struct EtatAnnee {
  QString Fichier;  // the record's file name (it may not exist yet when only its control does)
  QString Lieu;
  int Annee = 0;
  std::array<EtatMois, 12> Mois{};
};

struct EtatDossier {
  std::vector<EtatAnnee> Annees;  // by year, then by file name
  QStringList Refus;              // a keying that cannot be read or does not match its record
};

// Every record of the folder with its control keying: the records that can be
// read are listed, the others told in `Refus`. Names that may stand for a file
// whose name is not UTF-8 are passed over, as in the station's folder.
EtatDossier EtatsDossier(const QString& dossier);
