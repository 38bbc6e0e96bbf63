/*
 * Turns the summary tables into a spreadsheet workbook with libxlsxwriter. `EcritClasseurBilan`
 * passes `EcritParBrouillon` a callback, which runs `GenereClasseur` on the draft path it is
 * given. That opens the workbook, lets one `Classeur` write the tables in order, one sheet each,
 * and closes it. A failure on any table or at closing makes the callback answer false. The two
 * name functions share `SansInterdits` but each has its own list of refused characters.
 */
#include "bilan/ClasseurBilan.h"

#include <xlsxwriter.h>

#include <QFile>
#include <map>

#include "ini/CoucheFichier.h"
#include "records/FichierMet.h"

namespace {

// Characters refused by spreadsheets in sheet names and by systems in file names.
QString SansInterdits(QString texte, const QString& interdits) {
  // Each refused character gives one "-", so the length never changes; `texte` is a copy and the
  // caller's title stays as it was.
  for (QChar& c : texte)
    if (interdits.contains(c) || c.category() == QChar::Other_Control) c = QLatin1Char('-');
  return texte;
}

// Formats belong to the workbook, so they are made once here and serve all its sheets. The object
// must not be used after `workbook_close`, which frees both.
class Classeur {
 public:
  explicit Classeur(lxw_workbook* classeur) : m_classeur(classeur) {
    m_titre = workbook_add_format(classeur);
    format_set_bold(m_titre);
    format_set_font_size(m_titre, 12);
    m_entete = workbook_add_format(classeur);
    format_set_bold(m_entete);
    format_set_text_wrap(m_entete);
    format_set_align(m_entete, LXW_ALIGN_CENTER);
    format_set_align(m_entete, LXW_ALIGN_VERTICAL_CENTER);
    format_set_bottom(m_entete, LXW_BORDER_MEDIUM);
    m_ligne = workbook_add_format(classeur);
    format_set_bold(m_ligne);
  }

  bool EcritTable(const TableBilan& table) {
    lxw_worksheet* ws = workbook_add_worksheet(m_classeur, NomFeuille(table.Feuille).toUtf8().constData());
    // The library gives null for a name it refuses, for instance one already taken in the
    // workbook: two titles alike in their first 31 characters would clash here.
    if (!ws) return false;
    // Errors are gathered table by table: the cells are all attempted, then the last line of the
    // method answers for the whole sheet.
    m_erreur = LXW_NO_ERROR;
    Note(worksheet_write_string(ws, 0, 0, table.Titre.toUtf8().constData(), m_titre));
    Note(worksheet_set_column(ws, 0, 0, 34, nullptr));
    Note(worksheet_set_row(ws, 2, 45, nullptr));
    lxw_col_t colonne = 1;
    for (const ColonneTable& c : table.Colonnes) {
      Note(worksheet_write_string(ws, 2, colonne, c.Titre.toUtf8().constData(), m_entete));
      Note(worksheet_set_column(ws, colonne, colonne, 12, nullptr));
      ++colonne;
      // An extreme takes two sheet columns, so `colonne` runs ahead of the index in `Colonnes`;
      // the loop over the cells below must advance in the same way.
      if (c.Extreme) {
        Note(worksheet_write_string(ws, 2, colonne, "Date", m_entete));
        Note(worksheet_set_column(ws, colonne, colonne, 11, nullptr));
        ++colonne;
      }
    }
    for (size_t l = 0; l < table.Cases.size(); ++l) {
      // The library counts rows from 0: title in 0, headings in 2, first line of figures in 3.
      const auto rang = static_cast<lxw_row_t>(l + 3);
      // `value` gives an empty label when `Lignes` is shorter than `Cases`.
      Note(worksheet_write_string(ws, rang, 0, table.Lignes.value(qsizetype(l)).toUtf8().constData(),
                                  m_ligne));
      colonne = 1;
      for (size_t c = 0; c < table.Colonnes.size(); ++c) {
        // No bounds check here: each row of `Cases` must have at least as many cells as there are
        // `Colonnes`.
        const CaseBilan& cas = table.Cases[l][c];
        // Plain strings only: a text such as "=1+1" must never become a formula.
        if (cas.Nombre)
          Note(worksheet_write_number(ws, rang, colonne, *cas.Nombre, Format(cas)));
        else if (cas.Texte != Absent::Valeur)
          Note(worksheet_write_string(ws, rang, colonne, cas.Texte.toUtf8().constData(), nullptr));
        // Advances even when nothing was written, so that an empty figure leaves its cell blank
        // and the next ones stay under their headings.
        ++colonne;
        if (table.Colonnes[c].Extreme) {
          if (!cas.Date.isEmpty())
            Note(worksheet_write_string(ws, rang, colonne, cas.Date.toUtf8().constData(), nullptr));
          ++colonne;
        }
      }
    }
    worksheet_set_landscape(ws);
    // One page wide; 0 lets the height take as many pages as it needs.
    worksheet_fit_to_pages(ws, 1, 0);
    return m_erreur == LXW_NO_ERROR;
  }

 private:
  // Keeps the first error, which later successful calls must not wipe out.
  void Note(lxw_error e) {
    if (m_erreur == LXW_NO_ERROR) m_erreur = e;
  }

  // One format per temperature colour, shared by every cell that has it.
  lxw_format* Format(const CaseBilan& cas) {
    if (!cas.Couleur) return nullptr;
    // Inserts a null placeholder only if the colour is new; a known colour gives back its existing
    // format.
    auto [it, nouveau] = m_couleurs.try_emplace(*cas.Couleur, nullptr);
    if (nouveau) {
      it->second = workbook_add_format(m_classeur);
      // The library reads 0 as "no colour": black has its own value.
      format_set_font_color(it->second, *cas.Couleur == 0 ? lxw_color_t(LXW_COLOR_BLACK) : *cas.Couleur);
    }
    return it->second;
  }

  lxw_workbook* m_classeur;
  lxw_format* m_titre;
  lxw_format* m_entete;
  lxw_format* m_ligne;
  std::map<uint32_t, lxw_format*> m_couleurs;
  lxw_error m_erreur = LXW_NO_ERROR;
};

bool GenereClasseur(const QString& chemin, const std::vector<TableBilan>& tables) {
  lxw_workbook* classeur = workbook_new(QFile::encodeName(chemin).constData());
  if (!classeur) return false;
  Classeur c(classeur);
  // The first failed table stops the loop and leaves `ok` false, so a successful close cannot hide
  // it.
  bool ok = true;
  for (const TableBilan& table : tables)
    if (!(ok = c.EcritTable(table))) break;
  // Closing also frees the workbook, whatever happened before.
  return workbook_close(classeur) == LXW_NO_ERROR && ok;
}

}  // namespace

// "Gel / dégel" gives "Gel - dégel"; the cut comes last and counts UTF-16 units.
QString NomFeuille(const QString& titre) {
  return SansInterdits(titre, QStringLiteral("[]:*?/\\")).left(31);
}

QString NomClasseurBilan(const QString& lieu, int premiereAnnee, int derniereAnnee) {
  QString nom = SansInterdits(lieu.trimmed(), QStringLiteral("/\\:*?\"<>|"));
  // A place left empty by the trimming would give a name starting with a blank.
  if (nom.isEmpty()) nom = QStringLiteral("Relevé");
  nom += QLatin1Char(' ') + QString::number(premiereAnnee);
  if (derniereAnnee != premiereAnnee) nom += QLatin1Char('-') + QString::number(derniereAnnee);
  return nom + QStringLiteral(" bilan.xlsx");
}

bool EcritClasseurBilan(const QString& chemin, const std::vector<TableBilan>& tables,
                        QString* erreur) {
  return EcritParBrouillon(
      chemin, [&tables](const QString& brouillon) { return GenereClasseur(brouillon, tables); },
      erreur);
}
