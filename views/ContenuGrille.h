#pragma once

#include <QString>
#include <array>
#include <cstdint>
#include <vector>

#include "records/Releve.h"
#include "records/Vocabulaire.h"

// Contents and colours of the monthly table, computed without any widget.
// Row 0 holds the day numbers, column 0 the headings; column d holds day d.
namespace Grille {
constexpr int NbLignes = 13;
constexpr int NbColonnesInitial = 31;  // before the first fill
constexpr int LargeurEntete = 125;
constexpr int LargeurJour = 93;
constexpr int HauteurLigne = 21;
constexpr int HauteurImage = 33;  // rows of pictures
constexpr int LargeurVignette = 40;
constexpr int HauteurVignette = 30;

// Picture list of the table: 0..22 the weather pictograms, 23 and 24 the
// question mark, 25..32 the wind arrows (25 + direction code).
constexpr int NbImages = 33;
constexpr int ImageInconnue = 24;
constexpr int PremiereFleche = 25;
constexpr int SansImage = -1;

bool LigneImage(int ligne);  // rows 1, 3, 5 and 7
QString Entete(int ligne);   // heading of column 0, empty for row 0

// Picture of a weather code: the code itself for 0..24, none otherwise.
int ImageTemps(int32_t code);
// Picture of a wind direction: the arrow of 0..7, the question mark when absent.
int ImageDirVent(int32_t code);
}  // namespace Grille

// One cell: a picture cell has an index in the picture list and no text.
struct CelluleGrille {
  QString texte;
  int image = Grille::SansImage;
  bool operator==(const CelluleGrille&) const = default;
};

using ColonneGrille = std::array<CelluleGrille, Grille::NbLignes>;

// Column of day `jour` (1..31) of month `mois` (1..12).
ColonneGrille ColonneJour(const TReleve& releve, int mois, int jour);

// Day columns 1..n of month `mois`, n taken from `joursParMois`; element 0 is day 1.
std::vector<ColonneGrille> ContenuGrille(const TReleve& releve, int mois,
                                         const TJoursParMois& joursParMois);

// A colour as three 0..255 components (the core has no QColor).
struct CouleurRgb {
  int r = 0, g = 0, b = 0;
  bool operator==(const CouleurRgb&) const = default;
};

namespace CouleursGrille {
constexpr CouleurRgb Fond{237, 254, 207};  // behind the cells
constexpr CouleurRgb LignePaire{225, 255, 244};
constexpr CouleurRgb LigneImpaire{255, 255, 255};
constexpr CouleurRgb Selection{255, 184, 149};
constexpr CouleurRgb TexteSelection{0, 0, 255};
constexpr CouleurRgb Texte{0, 0, 0};
constexpr CouleurRgb Entete{0, 128, 128};    // teal
constexpr CouleurRgb Lignes{192, 192, 192};  // silver
}  // namespace CouleursGrille

// How one cell is painted; every cell of the table is bold already.
struct StyleCaseGrille {
  CouleurRgb fond;
  CouleurRgb texte;
  bool italique = false;
  bool operator==(const StyleCaseGrille&) const = default;
};

// GrlReleveGetCellColor: background and font of cell (ligne, colonne) holding
// `texte`. Temperatures take the colour bands of the spreadsheet export; a text
// that is not a number keeps the default colour.
StyleCaseGrille GrlReleveGetCellColor(int ligne, int colonne, bool selectionnee,
                                      const QString& texte);
