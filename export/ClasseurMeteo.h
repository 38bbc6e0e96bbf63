#pragma once

#include <QString>
#include <array>
#include <compare>
#include <cstdint>
#include <functional>
#include <optional>
#include <variant>
#include <vector>

#include "records/Releve.h"

// The workbook of the spreadsheet export, as plain values: what each worksheet
// holds and how it looks. The xlsx writer only translates it.

// Colours are 0xRRGGBB.
namespace CouleurExport {
constexpr uint32_t Noir = 0x000000;
constexpr uint32_t BleuMarine = 0x000080;
constexpr uint32_t Bleu = 0x0000FF;
constexpr uint32_t Vert = 0x008000;
constexpr uint32_t Rouge = 0xFF0000;
constexpr uint32_t Marron = 0x800000;
constexpr uint32_t Gris = 0x808080;
}  // namespace CouleurExport

// Colour band of a converted temperature (an absent "-" converts to -100: navy).
uint32_t CouleurTemperature(float temperature);

enum class Trait { Aucun, Continu, Pointille };
enum class Epaisseur { Fine, Moyenne };

struct Bordure {
  Trait trait = Trait::Aucun;
  Epaisseur epaisseur = Epaisseur::Fine;
  std::optional<uint32_t> couleur;  // none: the spreadsheet's automatic colour
  auto operator<=>(const Bordure&) const = default;
};

struct StyleCellule {
  double taillePolice = 8;
  bool gras = false;
  bool centre = true;
  std::optional<uint32_t> couleurPolice;  // none: automatic
  Bordure bas;
  Bordure droite;
  auto operator<=>(const StyleCellule&) const = default;
};

// Empty, a number or a plain text (never a formula).
using ValeurCellule = std::variant<std::monostate, double, QString>;

struct CelluleExport {
  ValeurCellule valeur;
  StyleCellule style;
};

constexpr int kNbColonnesExport = 13;  // A..M
// Rows styled whatever the month's length (B2:M32 is navy even in February).
constexpr int kRangsStyles = 32;

struct MiseEnPage {
  bool paysage = true;
  bool centreHorizontal = true;
  bool centreVertical = true;
  int pagesEnHauteur = 1;
  int pagesEnLargeur = 1;
  int dernierRang = 1;  // 1-based last row of the print area, column M
  QString ZoneImpression() const;  // "$A$1:$M$30"
};

struct FeuilleMois {
  QString nom;  // "Février 2024"
  std::array<double, kNbColonnesExport> largeurs{};
  std::array<StyleCellule, kNbColonnesExport> stylesColonnes{};
  // rangs[0] is row 1; max(n + 1, 32) rows.
  std::vector<std::array<CelluleExport, kNbColonnesExport>> rangs;
  MiseEnPage page;

  const CelluleExport& Cellule(int rang, int colonne) const {  // rang 1-based, colonne 0 = A
    return rangs.at(rang - 1).at(colonne);
  }
};

// A reading text as a cell value: a number when the text is one ("," or "."
// as the decimal separator), otherwise the text itself.
ValeurCellule ValeurTexte(const QString& texte);

// Worksheet of month `mois` (1..12) named `legende` + " " + year. Throws
// ErreurConversion when a temperature cannot be read (colouring step).
FeuilleMois ModeleMois(const TReleve& releve, int mois, const QString& legende);

// The twelve worksheets in calendar order. They are built from December down to
// January; `avantMois` is told each month just before it is built, so a caller
// can follow the export in its own month selection. Throws ErreurConversion.
std::vector<FeuilleMois> ModeleAnnee(const TReleve& releve,
                                     const std::function<void(int mois)>& avantMois = {});

// "Rennes 2026 Février.xlsx" for a month, "Rennes 2026.xlsx" for the year (mois 0).
QString NomClasseurPropose(const TReleve& releve, int mois);
