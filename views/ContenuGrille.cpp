/*
 * Turns one month of a weather record into grid columns, one per day, and chooses the colours of
 * each cell. A single table of rows drives both: a column is built by walking it from top to
 * bottom, and the colouring looks up the kind of its row there. Cells carry either a text or an
 * image number, and nothing is kept between calls.
 */
#include "views/ContenuGrille.h"

#include "export/ClasseurMeteo.h"
#include "records/Conversions.h"

namespace {

enum class Genre { Jour, Temps, Temperature, DirVent, ForceVent, Pression, Precipitations, Neige };

// The moment matters only to kinds read by half-day; the day, precipitation and snow rows carry
// one that Cellule ignores.
struct LigneGrille {
  const char* entete;
  Genre genre;
  Moment moment;
};

// The position in the table is the row number. Moving an entry also changes its background, which
// follows the parity of the row, and row 0 is coloured as a heading.
const std::array<LigneGrille, Grille::NbLignes> kLignes = {{
    {"", Genre::Jour, Moment::Mat},
    {"Temps: Matin", Genre::Temps, Moment::Mat},
    {"Température mini", Genre::Temperature, Moment::Mat},
    {"Temps: Après-midi", Genre::Temps, Moment::Apm},
    {"Température maxi", Genre::Temperature, Moment::Apm},
    {"Vents: Matin", Genre::DirVent, Moment::Mat},
    {"Force", Genre::ForceVent, Moment::Mat},
    {"Après-midi", Genre::DirVent, Moment::Apm},
    {"Force", Genre::ForceVent, Moment::Apm},
    {"Pression : matin", Genre::Pression, Moment::Mat},
    {"Après-midi", Genre::Pression, Moment::Apm},
    {"Précipitations (mm)", Genre::Precipitations, Moment::Mat},
    {"Neige au sol en cm", Genre::Neige, Moment::Mat},
}};

CelluleGrille Cellule(const TJour& j, int jour, const LigneGrille& ligne) {
  switch (ligne.genre) {
    case Genre::Jour:
      return {QString::number(jour)};
    case Genre::Temps:
      return {{}, Grille::ImageTemps(Temps(j, ligne.moment))};
    case Genre::Temperature:
      return {Temperature(j, ligne.moment)};
    case Genre::DirVent:
      return {{}, Grille::ImageDirVent(DirVent(j, ligne.moment))};
    case Genre::ForceVent:
      return {NomForceVent(ForceVent(j, ligne.moment))};
    case Genre::Pression:
      return {Pression(j, ligne.moment)};
    case Genre::Precipitations:
      return {j.Precipitations};
    case Genre::Neige:
      return {j.HautNeige};
  }
  return {};
}

// at() throws std::out_of_range for a row outside the table, a negative one included.
bool LigneTemperature(int ligne) { return kLignes.at(ligne).genre == Genre::Temperature; }

// Takes 0xRRGGBB: 0xFF8000 gives 255, 128, 0. Bits above the low 24 are dropped.
CouleurRgb Rgb(uint32_t couleur) {
  return {int(couleur >> 16 & 0xFF), int(couleur >> 8 & 0xFF), int(couleur & 0xFF)};
}

}  // namespace

namespace Grille {

bool LigneImage(int ligne) {
  const Genre g = kLignes.at(ligne).genre;
  return g == Genre::Temps || g == Genre::DirVent;
}

QString Entete(int ligne) { return QString::fromUtf8(kLignes.at(ligne).entete); }

// A weather code is its own image number, ImageInconnue included; a negative or larger one shows
// no image.
int ImageTemps(int32_t code) { return code >= 0 && code <= ImageInconnue ? code : SansImage; }

// Directions are shifted to where the arrows begin: code 2 gives PremiereFleche + 2. The absent
// value gets the unknown image, other codes none.
int ImageDirVent(int32_t code) {
  if (code >= 0 && code < kNbDirVent) return PremiereFleche + code;
  return code == Absent::DirVent ? ImageInconnue : SansImage;
}

}  // namespace Grille

ColonneGrille ColonneJour(const TReleve& releve, int mois, int jour) {
  const TJour& j = releve.Jour(mois, jour);
  ColonneGrille colonne;
  for (int ligne = 0; ligne < Grille::NbLignes; ++ligne)
    colonne[ligne] = Cellule(j, jour, kLignes[ligne]);
  return colonne;
}

std::vector<ColonneGrille> ContenuGrille(const TReleve& releve, int mois,
                                         const TJoursParMois& joursParMois) {
  std::vector<ColonneGrille> colonnes;
  // Days count from 1, so day 1 is at index 0 of the result.
  for (int jour = 1; jour <= joursParMois.at(mois); ++jour)
    colonnes.push_back(ColonneJour(releve, mois, jour));
  return colonnes;
}

StyleCaseGrille GrlReleveGetCellColor(int ligne, int colonne, bool selectionnee,
                                      const QString& texte) {
  StyleCaseGrille style;
  style.fond = ligne % 2 == 1 ? CouleursGrille::LigneImpaire : CouleursGrille::LignePaire;
  style.texte = ligne == 0 || colonne == 0 ? CouleursGrille::Entete : CouleursGrille::Texte;
  // Picture rows keep their usual look when selected.
  if (selectionnee && !Grille::LigneImage(ligne)) {
    style.fond = CouleursGrille::Selection;
    style.texte = CouleursGrille::TexteSelection;
    style.italique = true;
  }
  // Comes after the selection on purpose: a selected temperature keeps the selection's background
  // and italics, but its text takes the temperature's colour.
  if (LigneTemperature(ligne)) {
    if (colonne == 0) {
      style.texte = CouleursGrille::Texte;
    } else if (texte != Absent::Valeur) {
      try {
        style.texte = Rgb(CouleurTemperature(LitNombre(texte)));
      } catch (const ErreurConversion&) {
        // Any short text is accepted by the editors: it stays in the default colour.
      }
    }
  }
  return style;
}
