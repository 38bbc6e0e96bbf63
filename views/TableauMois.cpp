/*
 * Turns the grid of a month, held as one column per day, into a table held line by line for
 * printing. Row 0 of each grid column supplies the column heading, and the later rows become lines
 * under their own headings. Pictures are replaced by words and the text colour is packed into one
 * integer.
 */
#include "views/TableauMois.h"

#include "views/ContenuGrille.h"

namespace {

// A picture of the table, in words: the weather, or the wind direction.
QString NomImage(int image) {
  // The index less PremiereFleche is the direction code: PremiereFleche + 2 reads CodeDirVent[2].
  if (image >= Grille::PremiereFleche && image < Grille::PremiereFleche + kNbDirVent)
    return QString::fromLatin1(CodeDirVent[size_t(image - Grille::PremiereFleche)]);
  if (image >= 0 && image < kNbCodesTemps)
    return QString::fromUtf8(CodeTemps[size_t(image)].nomCourt);
  // An index in neither range prints as "?", while a cell without a picture gives an empty text.
  return image == Grille::SansImage ? QString() : QStringLiteral("?");
}

}  // namespace

TableBilan TableauMois(const TReleve& releve, int mois, const TJoursParMois& joursParMois) {
  TableBilan table;
  table.Titre = TitreTableauMois(releve, mois);
  table.Feuille = NomMoisCapitale(mois);
  const std::vector<ColonneGrille> colonnes = ContenuGrille(releve, mois, joursParMois);
  for (const ColonneGrille& colonne : colonnes) table.Colonnes.push_back({colonne[0].texte});
  for (int ligne = 1; ligne < Grille::NbLignes; ++ligne) {
    table.Lignes << Grille::Entete(ligne);
    std::vector<CaseBilan> cases;
    for (size_t jour = 0; jour < colonnes.size(); ++jour) {
      const CelluleGrille& cellule = colonnes[jour][size_t(ligne)];
      CaseBilan cas(cellule.image == Grille::SansImage ? cellule.texte : NomImage(cellule.image));
      // Days count from 1 here but from 0 in `colonnes`, hence the + 1.
      const StyleCaseGrille style =
          GrlReleveGetCellColor(ligne, int(jour) + 1, false, cellule.texte);
      // Red in the high byte: (1, 2, 3) packs to 0x010203.
      cas.Couleur = uint32_t(style.texte.r << 16 | style.texte.g << 8 | style.texte.b);
      cases.push_back(std::move(cas));
    }
    table.Cases.push_back(std::move(cases));
  }
  return table;
}

QString TitreTableauMois(const TReleve& releve, int mois) {
  return QStringLiteral("Relevé de %1 en %2 %3")
      .arg(releve.Lieu.trimmed(), NomMois(mois))
      .arg(releve.Annee);
}
