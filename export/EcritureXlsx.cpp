/*
 * Translates the worksheet values into an .xlsx file through libxlsxwriter. EcritClasseur has the
 * file layer supply a draft path, GenereClasseur creates the workbook there, and EcritFeuille
 * fills one sheet at a time, taking its cell formats from a cache shared by the whole workbook. A
 * failure in any sheet makes the whole export fail.
 */
#include "export/EcritureXlsx.h"

#include <xlsxwriter.h>

#include <QFile>
#include <map>

#include "ini/CoucheFichier.h"
#include "records/FichierMet.h"

namespace {

// Border style of the file format by line style and weight.
uint8_t StyleBordure(const Bordure& b) {
  switch (b.trait) {
    case Trait::Aucun:
      return LXW_BORDER_NONE;
    case Trait::Continu:
      return b.epaisseur == Epaisseur::Moyenne ? LXW_BORDER_MEDIUM : LXW_BORDER_THIN;
    case Trait::Pointille:
      return b.epaisseur == Epaisseur::Moyenne ? LXW_BORDER_MEDIUM_DASHED : LXW_BORDER_DOTTED;
  }
  // Reached only by a value outside the enumeration.
  return LXW_BORDER_NONE;
}

// The library reads 0 as "no colour": black has its own value.
lxw_color_t Couleur(uint32_t rgb) { return rgb == 0 ? static_cast<lxw_color_t>(LXW_COLOR_BLACK) : rgb; }

// One format per distinct style, shared by every cell that has it.
class Formats {
 public:
  explicit Formats(lxw_workbook* classeur) : m_classeur(classeur) {}

  lxw_format* Pour(const StyleCellule& style) {
    // The map orders styles by their defaulted comparison, field by field. A field added to
    // StyleCellule therefore separates formats by itself, but shows in the file only once Cree
    // applies it.
    auto [it, nouveau] = m_formats.try_emplace(style, nullptr);
    if (nouveau) it->second = Cree(style);
    return it->second;
  }

 private:
  lxw_format* Cree(const StyleCellule& s) {
    // The format belongs to the workbook and is freed with it, so this class deletes nothing and
    // its pointers must not be used after the close.
    lxw_format* f = workbook_add_format(m_classeur);
    format_set_font_size(f, s.taillePolice);
    if (s.gras) format_set_bold(f);
    if (s.centre) format_set_align(f, LXW_ALIGN_CENTER);
    if (s.couleurPolice) format_set_font_color(f, Couleur(*s.couleurPolice));
    format_set_bottom(f, StyleBordure(s.bas));
    if (s.bas.couleur) format_set_bottom_color(f, Couleur(*s.bas.couleur));
    format_set_right(f, StyleBordure(s.droite));
    if (s.droite.couleur) format_set_right_color(f, Couleur(*s.droite.couleur));
    return f;
  }

  lxw_workbook* m_classeur;
  std::map<StyleCellule, lxw_format*> m_formats;
};

// Writes one sheet to the end even after an error and returns the first error met, so a later
// success cannot hide it.
lxw_error EcritFeuille(lxw_worksheet* ws, const FeuilleMois& feuille, Formats& formats) {
  lxw_error erreur = LXW_NO_ERROR;
  const auto note = [&erreur](lxw_error e) {
    if (erreur == LXW_NO_ERROR) erreur = e;
  };
  for (int c = 0; c < kNbColonnesExport; ++c)
    note(worksheet_set_column(ws, c, c, feuille.largeurs[c],
                              formats.Pour(feuille.stylesColonnes[c])));
  // Both the vector and the library count rows from 0, so no shift is needed here.
  for (std::size_t r = 0; r < feuille.rangs.size(); ++r) {
    for (int c = 0; c < kNbColonnesExport; ++c) {
      const CelluleExport& cellule = feuille.rangs[r][c];
      // Looked up for empty cells too: they are written as blanks with a format, which keeps their
      // borders in the sheet.
      lxw_format* format = formats.Pour(cellule.style);
      const auto rang = static_cast<lxw_row_t>(r);
      const auto colonne = static_cast<lxw_col_t>(c);
      if (const auto* nombre = std::get_if<double>(&cellule.valeur))
        note(worksheet_write_number(ws, rang, colonne, *nombre, format));
      else if (const auto* texte = std::get_if<QString>(&cellule.valeur))
        // Always a plain string: a text such as "=1+1" must never become a formula.
        note(worksheet_write_string(ws, rang, colonne, texte->toUtf8().constData(), format));
      else
        note(worksheet_write_blank(ws, rang, colonne, format));
    }
  }
  const MiseEnPage& page = feuille.page;
  if (page.paysage) worksheet_set_landscape(ws);
  if (page.centreHorizontal) worksheet_center_horizontally(ws);
  if (page.centreVertical) worksheet_center_vertically(ws);
  // The library takes the width in pages first, then the height.
  worksheet_fit_to_pages(ws, static_cast<uint16_t>(page.pagesEnLargeur),
                         static_cast<uint16_t>(page.pagesEnHauteur));
  // The last row is 1-based in the model and 0-based here: 31 becomes 30. The area ends at column
  // M, index 12.
  note(worksheet_print_area(ws, 0, 0, static_cast<lxw_row_t>(page.dernierRang - 1),
                            kNbColonnesExport - 1));
  return erreur;
}

// Builds the workbook into the file `chemin`.
bool GenereClasseur(const QString& chemin, const std::vector<FeuilleMois>& feuilles) {
  lxw_workbook* classeur = workbook_new(QFile::encodeName(chemin).constData());
  // Nothing to close yet, so this is the one early return; later failures go through the close at
  // the end.
  if (!classeur) return false;
  Formats formats(classeur);
  bool ok = true;
  for (const FeuilleMois& feuille : feuilles) {
    lxw_worksheet* ws = workbook_add_worksheet(classeur, feuille.nom.toUtf8().constData());
    if (!ws || EcritFeuille(ws, feuille, formats) != LXW_NO_ERROR) {
      ok = false;
      // The remaining sheets are skipped, and `ok` keeps the result false even if the close
      // succeeds.
      break;
    }
  }
  // Closing also frees the workbook, whatever happened before.
  return workbook_close(classeur) == LXW_NO_ERROR && ok;
}

}  // namespace

bool EcritClasseur(const QString& chemin, const std::vector<FeuilleMois>& feuilles,
                   QString* erreur) {
  // The workbook is closed inside the callback, so the draft is complete by the time the callback
  // reports success.
  return EcritParBrouillon(
      chemin, [&feuilles](const QString& brouillon) { return GenereClasseur(brouillon, feuilles); },
      erreur);
}
