/*
 * Computes the worksheets of the export as values and styles, with no file access. ModeleMois lays
 * styles down in layers, where a later range overrides an earlier one: column defaults, then
 * header and body, borders, and temperature colours last. Cell texts come from a column table and
 * become numbers where they can be read as such. ModeleAnnee repeats this for twelve months.
 */
#include "export/ClasseurMeteo.h"

#include <charconv>
#include <limits>
#include <string>

#include "records/Conversions.h"
#include "records/Vocabulaire.h"

namespace {

// One colour band; its lower limit is implied by the band before it in the table.
struct BandeTemperature {
  float sousLeSeuil;  // the band holds temperatures below this one
  uint32_t couleur;
};
// Must stay in ascending order, since the first limit above the temperature wins. A limit belongs
// to the next band: 10.0 is not below 10, so it gets Vert.
constexpr std::array<BandeTemperature, 5> kBandes = {{
    {0.0f, CouleurExport::BleuMarine},
    {10.0f, CouleurExport::Bleu},
    {20.0f, CouleurExport::Vert},
    {30.0f, CouleurExport::Rouge},
    {std::numeric_limits<float>::infinity(), CouleurExport::Marron},
}};

// Text of a day column; column A (the day number) has none.
using TexteJour = QString (*)(TJour&);

// Width, heading and reader of one column; its position in the table is its column index.
struct ColonneExport {
  double largeur;
  const char* titre;
  TexteJour texte;
};

// Column A has a null reader, so loops that call `texte` must start at B.
const std::array<ColonneExport, kNbColonnesExport> kColonnesClasseur = {{
    {5, "Jour", nullptr},
    {12, "Temps : AM", [](TJour& j) { return NomTemps(Temps(j, Moment::Mat)); }},
    {12, "Temps : PM", [](TJour& j) { return NomTemps(Temps(j, Moment::Apm)); }},
    {6, "T° mini", [](TJour& j) { return Temperature(j, Moment::Mat).texte(); }},
    {6, "T° maxi", [](TJour& j) { return Temperature(j, Moment::Apm).texte(); }},
    {10, "Vents : AM", [](TJour& j) { return NomDirVent(DirVent(j, Moment::Mat)); }},
    {7, "Force", [](TJour& j) { return NomForceVent(ForceVent(j, Moment::Mat)); }},
    {10, "Vents : PM", [](TJour& j) { return NomDirVent(DirVent(j, Moment::Apm)); }},
    {7, "Force", [](TJour& j) { return NomForceVent(ForceVent(j, Moment::Apm)); }},
    {11, "Pression : AM", [](TJour& j) { return Pression(j, Moment::Mat).texte(); }},
    {11, "Pression : PM", [](TJour& j) { return Pression(j, Moment::Apm).texte(); }},
    {10, "Préc.(mm)", [](TJour& j) { return j.Precipitations.texte(); }},
    {14, "Neige au sol (cm)", [](TJour& j) { return j.HautNeige.texte(); }},
}};

// Columns of the two temperatures, coloured by band.
constexpr std::array<std::pair<int, Moment>, 2> kColonnesTemperature = {{
    {3, Moment::Mat},
    {4, Moment::Apm},
}};

constexpr int A = 0, B = 1, L = 11, M = 12;

// Applies `change` to the style of every cell of rows r1..r2 (1-based),
// columns c1..c2, like a range of the spreadsheet.
template <typename Change>
void Plage(FeuilleMois& f, int r1, int c1, int r2, int c2, Change change) {
  for (int r = r1; r <= r2; ++r)
    for (int c = c1; c <= c2; ++c) change(f.rangs.at(r - 1).at(c).style);
}

// The number a float stands for, written with its shortest decimal form, so
// that "1013,2" is stored as 1013.2 and not as 1013.2000122.
double NombreDecimal(float nombre) {
  // 32 characters are ample for the shortest form of any float, so the result of to_chars is used
  // without checking for an error.
  char tampon[32];
  const auto fin = std::to_chars(tampon, tampon + sizeof tampon, nombre).ptr;
  // Read back the same way, whatever the C library's locale.
  double valeur = 0;
  std::from_chars(tampon, fin, valeur);
  return valeur;
}

}  // namespace

uint32_t CouleurTemperature(float temperature) {
  for (const BandeTemperature& bande : kBandes)
    if (temperature < bande.sousLeSeuil) return bande.couleur;
  // Reached when no comparison holds, as for positive infinity or NaN.
  return kBandes.back().couleur;
}

QString MiseEnPage::ZoneImpression() const {
  return QStringLiteral("$A$1:$M$%1").arg(dernierRang);
}

ValeurCellule ValeurTexte(const QString& texte) {
  const std::optional<float> nombre = EssaieNombre(texte);
  if (!nombre) return texte;
  return NombreDecimal(*nombre);
}

FeuilleMois ModeleMois(const TReleve& releve, int mois, const QString& legende) {
  // The month is used directly as the index, and `at` throws if it lies outside the table.
  const int n = JoursParMois(releve.Annee).at(mois);
  FeuilleMois f;
  f.nom = legende + QLatin1Char(' ') + QString::number(releve.Annee);
  // Row 1 is the header, so a month of 30 days ends on row 31.
  f.page.dernierRang = n + 1;

  // Column styles must be complete before the rows are made, because each cell starts as a copy of
  // its column's style.
  for (int c = A; c <= M; ++c) f.largeurs[c] = kColonnesClasseur[c].largeur;
  StyleCellule& styleA = f.stylesColonnes[A];
  styleA.gras = true;
  styleA.couleurPolice = CouleurExport::Noir;

  // A February of 28 days needs 29 rows but gets 32, which the navy range below relies on: Plage
  // throws on a row that does not exist.
  f.rangs.resize(std::max(n + 1, kRangsStyles));
  for (auto& rang : f.rangs)
    for (int c = A; c <= M; ++c) rang[c].style = f.stylesColonnes[c];

  const auto noirGras = [](StyleCellule& s) {
    s.couleurPolice = CouleurExport::Noir;
    s.gras = true;
  };
  Plage(f, 1, A, 1, M, noirGras);
  // Starts at B, so the day numbers keep the bold black of column A.
  Plage(f, 2, B, kRangsStyles, M,
        [](StyleCellule& s) { s.couleurPolice = CouleurExport::BleuMarine; });

  for (int c = A; c <= M; ++c) f.rangs[0][c].valeur = QString::fromUtf8(kColonnesClasseur[c].titre);
  for (int d = 1; d <= n; ++d) {
    // A copy, because the column readers take a non-const TJour.
    TJour jour = releve.Jour(mois, d);
    // Index 0 is the header, so day d sits at index d, which is row d + 1.
    auto& rang = f.rangs.at(d);
    rang[A].valeur = static_cast<double>(d);
    for (int c = B; c <= M; ++c) rang[c].valeur = ValeurTexte(kColonnesClasseur[c].texte(jour));
  }

  const Bordure noireMoyenne{Trait::Continu, Epaisseur::Moyenne, CouleurExport::Noir};
  const Bordure noireFine{Trait::Continu, Epaisseur::Fine, CouleurExport::Noir};
  const Bordure griseEnPointille{Trait::Pointille, Epaisseur::Fine, CouleurExport::Gris};
  Plage(f, 1, A, 1, M, [&](StyleCellule& s) { s.bas = noireMoyenne; });
  // Sets just the line style of the header's right borders; the two ranges after it add the
  // weights, medium for A and fine for B to L. Their colour stays automatic.
  Plage(f, 1, A, 1, L, [](StyleCellule& s) { s.droite.trait = Trait::Continu; });
  Plage(f, 1, A, n + 1, A, [](StyleCellule& s) {
    s.droite.trait = Trait::Continu;
    s.droite.epaisseur = Epaisseur::Moyenne;
  });
  Plage(f, 1, B, 1, L, [](StyleCellule& s) { s.droite.epaisseur = Epaisseur::Fine; });
  Plage(f, 2, B, n + 1, L, [&](StyleCellule& s) { s.droite = noireFine; });
  // Stops at row n, the last day but one, so the final day has no line under it.
  Plage(f, 2, A, n, M, [&](StyleCellule& s) { s.bas = griseEnPointille; });

  // Must follow the navy range, which would otherwise overwrite these colours. The conversion can
  // throw, and then no sheet is returned.
  for (int d = 1; d <= n; ++d) {
    TJour jour = releve.Jour(mois, d);
    for (const auto& [colonne, moment] : kColonnesTemperature)
      f.rangs.at(d)[colonne].style.couleurPolice =
          CouleurTemperature(ConvertitTemperature(Temperature(jour, moment)));
  }
  return f;
}

std::vector<FeuilleMois> ModeleAnnee(const TReleve& releve,
                                     const std::function<void(int mois)>& avantMois) {
  std::vector<FeuilleMois> feuilles(12);
  for (int mois = 12; mois >= 1; --mois) {
    if (avantMois) avantMois(mois);
    // Stored by month number, so the result is in calendar order although it is built backwards.
    feuilles[mois - 1] = ModeleMois(releve, mois, NomMoisCapitale(mois));
  }
  return feuilles;
}

QString NomClasseurPropose(const TReleve& releve, int mois) {
  QString lieu = releve.Lieu.trimmed();
  // Characters refused in file names on the usual systems.
  for (QChar& c : lieu)
    if (QStringLiteral("/\\:*?\"<>|").contains(c) || c.category() == QChar::Other_Control)
      c = QLatin1Char('-');
  // Tested after trimming, so a place made of spaces also gets the default name.
  if (lieu.isEmpty()) lieu = QStringLiteral("Relevé");
  QString nom = lieu + QLatin1Char(' ') + QString::number(releve.Annee);
  // Any value outside 1..12, such as 0, leaves the month out of the name.
  if (mois >= 1 && mois <= 12) nom += QLatin1Char(' ') + NomMoisCapitale(mois);
  return nom + QStringLiteral(".xlsx");
}
