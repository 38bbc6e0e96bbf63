/*
 * Applies the effect of each editor control directly to one half-day of a record, or returns what
 * a value field should do. Choosing a recorded direction, force or pictogram again clears it
 * unless the choice is forced; the check box rules reuse the selectors with forcing on to avoid
 * that toggle. Codes are checked against the vocabulary's sizes before being recorded.
 */
#include "entry/ReglesSaisie.h"

#include <algorithm>

#include "ini/Cp1252.h"
#include "records/Vocabulaire.h"

namespace {
constexpr int kForceNul = 0;
constexpr int kForceFaible = 1;

bool EstDirection(int code) { return code >= 0 && code < kNbDirVent; }
bool EstForce(int code) { return code >= 0 && code < kNbForcesVent; }
bool EstTemps(int code) { return code >= 0 && code < kNbCodesTemps; }
}  // namespace

QString AfficheDate(int annee, int mois, int jour) {
  const QString partieJour = jour == 1 ? QStringLiteral("1er") : QString::number(jour);
  return partieJour + u' ' + NomMois(mois) + u' ' + QString::number(annee);
}

std::optional<int> JourTape(const QString& texte, int longueurMois) {
  bool nombre = false;
  const int jour = texte.trimmed().toInt(&nombre);
  if (!nombre || jour < 1) return std::nullopt;
  return std::min(jour, longueurMois);
}

// With direction 3 recorded, choosing 3 clears it, while choosing 3 with `forcage` keeps it and
// choosing 5 replaces it. An invalid code clears it in both cases.
void ChoisitDirVent(TJour& jour, Moment m, int code, bool forcage) {
  int& dir = DirVent(jour, m);
  dir = EstDirection(code) && (dir != code || forcage) ? code : Absent::DirVent;
}

void CliqueDirVent(TJour& jour, Moment m, int code, bool forcage) {
  ChoisitDirVent(jour, m, code, forcage);
  int& force = ForceVent(jour, m);
  if (force == kForceNul) force = kForceFaible;
}

void CocheDirVent(TJour& jour, Moment m, bool cochee) {
  if (cochee)
    ChoisitDirVent(jour, m, DirVent(jour, m), true);
  else
    DirVent(jour, m) = Absent::DirVent;
}

// An invalid line changes nothing, unlike an invalid direction. Choosing "Nul" a second time
// clears the force only, as the direction went with the first choice.
void ChoisitForceVent(TJour& jour, Moment m, int ligne, bool forcage) {
  int& force = ForceVent(jour, m);
  if (!EstForce(ligne)) return;
  if (ligne != force || forcage) {
    force = ligne;
    if (ligne == kForceNul) ChoisitDirVent(jour, m, Absent::DirVent, forcage);
  } else {
    force = Absent::ForceVent;
  }
}

void PasseForceVent(TJour& jour, Moment m, int ligne) {
  if (EstForce(ligne)) ForceVent(jour, m) = ligne;
}

void CocheForceVent(TJour& jour, Moment m, bool cochee) {
  int& force = ForceVent(jour, m);
  if (!cochee)
    force = Absent::ForceVent;
  else if (!EstForce(force))
    ChoisitForceVent(jour, m, kForceFaible, true);
}

// Six codes to a row: 5 gives row 1, 6 gives row 2, 12 gives row 3 and 22 gives row 4.
int GroupeTemps(int code) { return EstTemps(code) ? code / 6 + 1 : 0; }

Pli CliqueTemps(TJour& jour, Moment m, int code, bool forcage) {
  if (!EstTemps(code)) return Pli::Inchange;
  int& temps = Temps(jour, m);
  temps = temps != code || forcage ? code : Absent::Temps;
  // The answer follows the code clicked, even when the click has just cleared it: 11 folds the
  // panel, 12 unfolds it.
  return GroupeTemps(code) <= 2 ? Pli::Replie : Pli::Deplie;
}

Pli AfficheTemps(TJour& jour, Moment m, int code) {
  if (EstTemps(code)) return CliqueTemps(jour, m, code, true);
  Temps(jour, m) = Absent::Temps;
  return Pli::Replie;
}

Pli CocheTemps(TJour& jour, Moment m, bool cochee) {
  if (cochee) return AfficheTemps(jour, m, Temps(jour, m));
  Temps(jour, m) = Absent::Temps;
  return Pli::Inchange;
}

bool CaseValeurCochee(const QString& texte) { return texte != Absent::Valeur; }

// A user's tick puts "0" in a field holding "-" and keeps any other text; a user's untick puts
// "-". When forced, the tick is ignored: the field becomes "-" if nothing is recorded and is
// otherwise left alone.
EffetCaseValeur CaseValeurCliquee(bool cochee, bool forcage, const QString& texteChamp,
                                  const QString& enregistre) {
  if (cochee && !forcage) {
    EffetCaseValeur effet{std::nullopt, true};
    if (texteChamp == Absent::Valeur) effet.texte = QStringLiteral("0");
    return effet;
  }
  if (enregistre == Absent::Valeur || !forcage) return {Absent::Valeur, false};
  return {};
}

QString TexteQuittant(const QString& texte) { return texte.isEmpty() ? Absent::Valeur : texte; }

bool TexteAdmis(const QString& texte) { return !texte.contains(u';') && Cp1252::PeutCoder(texte); }
