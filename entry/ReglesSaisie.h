#pragma once

#include <QString>
#include <optional>

#include "records/Releve.h"

// Rules of the daily-entry editors, on one day of the record. The widgets read
// their controls, call one of these and show the day again from the record: the
// record is the only store, so a check box is ticked exactly when its reading
// is present, a label or a pictogram is marked exactly when it is recorded.
//
// `forcage` is the state's ForcageChoix: while it is true a selector keeps the
// value it is given even when it equals the recorded one; a user's click runs
// with it false, and a click on the recorded value then clears it.

// Long date of the edition label: "1er janvier 2003", "14 juillet 2003".
QString AfficheDate(int annee, int mois, int jour);

// Day typed into the day field: a whole number past the month's end gives its
// last day, where the arrows stop too ("31" in February ends on the 28th or 29th);
// none for a text that is not a day yet.
std::optional<int> JourTape(const QString& texte, int longueurMois);

// --- Wind ---------------------------------------------------------------------

// Direction selector; a code outside 0..7 stands for "no label".
void ChoisitDirVent(TJour& jour, Moment m, int code, bool forcage);
// Click on a compass label: the selector, then a force "Nul" becomes "Faible".
void CliqueDirVent(TJour& jour, Moment m, int code, bool forcage);
// Direction check box: ticked shows the recorded direction again (so ticking
// without a recorded direction has no lasting effect), unticked clears it.
void CocheDirVent(TJour& jour, Moment m, bool cochee);

// Force list line 0..5; choosing "Nul" clears the direction of the half-day.
void ChoisitForceVent(TJour& jour, Moment m, int ligne, bool forcage);
// Force list line 0..5 passed over with the arrows: recorded, and nothing else
// (the direction is kept until the person stays on "Nul").
void PasseForceVent(TJour& jour, Moment m, int ligne);
// Force check box: ticked without a force chooses "Faible", unticked clears it.
void CocheForceVent(TJour& jour, Moment m, bool cochee);

// --- Weather pictograms ---------------------------------------------------------

// Row of a pictogram: 1 and 2 in the fixed panel, 3 and 4 in the fold-out one; 0 outside 0..22.
int GroupeTemps(int code);

// What a pictogram rule does to the fold-out panel.
enum class Pli { Replie, Deplie, Inchange };

// Click on the pictogram of `code`: the panel follows its row, then the selector.
Pli CliqueTemps(TJour& jour, Moment m, int code, bool forcage);
// Shows a recorded code: a code outside 0..22 becomes "no pictogram".
Pli AfficheTemps(TJour& jour, Moment m, int code);
// Pictogram check box, same rules as the direction box.
Pli CocheTemps(TJour& jour, Moment m, bool cochee);

// --- The six measured values and the comment --------------------------------------

// A value box is ticked exactly when its field is not "-" (an empty text counts as a value).
bool CaseValeurCochee(const QString& texte);

// Value check box clicked: the text to put into the field (none: leave it), and
// whether the keyboard focus goes to the field.
struct EffetCaseValeur {
  std::optional<QString> texte;
  bool focus = false;
};
EffetCaseValeur CaseValeurCliquee(bool cochee, bool forcage, const QString& texteChamp,
                                  const QString& enregistre);

// Leaving a value field: an empty field becomes "-".
QString TexteQuittant(const QString& texte);

// The record file is Windows-1252 with ";" as separator: a value or comment
// text may hold neither ";" nor a character that Windows-1252 cannot encode.
bool TexteAdmis(const QString& texte);
