/*
 * Presents a summary table to Qt's table views. Definit takes a new table, announces the change in
 * size and then refreshes cells and headings; data and headerData answer the views from the stored
 * table. Two sizes coexist: the one announced to the views, which rowCount and columnCount return,
 * and that of the table itself, which the reading methods check. VueTableBilan makes a view that
 * owns such a model.
 */
#include "bilan/fenetres/ModeleTableBilan.h"

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QTableView>

namespace {

// "Tn mini (°C)" shown as "Tn mini" over "(°C)".
QString EnteteEcran(QString titre) {
  // Both breaks can apply: "a, b (c)" is shown on three lines, the comma staying at the end of the
  // first.
  titre.replace(QStringLiteral(", "), QStringLiteral(",\n"));
  titre.replace(QStringLiteral(" ("), QStringLiteral("\n("));
  return titre;
}

}  // namespace

ModeleTableBilan::ModeleTableBilan(QObject* parent) : QAbstractTableModel(parent) {}

// Rows and columns are added or removed rather than the model reset: a table
// redone as days are typed keeps the view's current cell and selection.
void ModeleTableBilan::Definit(TableBilan table) {
  // The new table is in place before the views are told, so while rows are being removed or added
  // m_lignes can differ from the size of Cases. data checks its bounds against the table for this
  // reason.
  m_table = std::move(table);
  const int lignes = int(m_table.Cases.size());
  const int colonnes = int(m_table.Colonnes.size());
  // Rows come and go at the end: from 12 to 48 rows, 12 to 47 are inserted; back to 12, the same
  // ones are removed. The count changes between the begin and end calls, as Qt requires.
  if (lignes < m_lignes) {
    beginRemoveRows({}, lignes, m_lignes - 1);
    m_lignes = lignes;
    endRemoveRows();
  } else if (lignes > m_lignes) {
    beginInsertRows({}, m_lignes, lignes - 1);
    m_lignes = lignes;
    endInsertRows();
  }
  if (colonnes < m_colonnes) {
    beginRemoveColumns({}, colonnes, m_colonnes - 1);
    m_colonnes = colonnes;
    endRemoveColumns();
  } else if (colonnes > m_colonnes) {
    beginInsertColumns({}, m_colonnes, colonnes - 1);
    m_colonnes = colonnes;
    endInsertColumns();
  }
  // The rows kept may now hold other contents, so the whole table is announced as changed.
  if (m_lignes > 0 && m_colonnes > 0)
    emit dataChanged(index(0, 0), index(m_lignes - 1, m_colonnes - 1));
  if (m_colonnes > 0) emit headerDataChanged(Qt::Horizontal, 0, m_colonnes - 1);
  if (m_lignes > 0) emit headerDataChanged(Qt::Vertical, 0, m_lignes - 1);
}

int ModeleTableBilan::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : m_lignes;
}

int ModeleTableBilan::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : m_colonnes;
}

QVariant ModeleTableBilan::data(const QModelIndex& index, int role) const {
  if (!checkIndex(index, CheckIndexOption::IndexIsValid) ||
      size_t(index.row()) >= m_table.Cases.size())
    return {};
  const std::vector<CaseBilan>& ligne = m_table.Cases[size_t(index.row())];
  // A row may have fewer cells than there are headings; the missing ones are shown empty.
  if (size_t(index.column()) >= ligne.size()) return {};
  const CaseBilan& cas = ligne[size_t(index.column())];
  switch (role) {
    case Qt::DisplayRole:
      return cas.Texte;
    case Qt::TextAlignmentRole:
      return int(Qt::AlignCenter);
    case Qt::ForegroundRole:
      if (!cas.Couleur) return {};
      return QBrush(QColor(QRgb(*cas.Couleur)));
    case Qt::FontRole: {
      if (!cas.Couleur && !cas.Italique) return {};
      // Only what the cell changes, the rest follows the view's font.
      QFont police;
      if (cas.Couleur) police.setBold(true);
      if (cas.Italique) police.setItalic(true);
      return police;
    }
    case Qt::ToolTipRole:
      // The explanation goes before the date when a cell has both.
      if (!cas.Infobulle.isEmpty()) return cas.Infobulle;
      if (!cas.Date.isEmpty()) return cas.Date;
      return {};
    default:
      return {};
  }
}

QVariant ModeleTableBilan::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole || section < 0) return {};
  if (orientation == Qt::Horizontal)
    return size_t(section) < m_table.Colonnes.size()
               ? QVariant(EnteteEcran(m_table.Colonnes[size_t(section)].Titre))
               : QVariant();
  // A row without a name of its own gets its number, counted from 1.
  return section < m_table.Lignes.size() ? QVariant(m_table.Lignes.at(section))
                                         : QVariant(section + 1);
}

Qt::ItemFlags ModeleTableBilan::flags(const QModelIndex& index) const {
  return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

QTableView* VueTableBilan(QWidget* parent) {
  auto* vue = new QTableView(parent);
  // setModel does not take ownership, so the view is made the model's parent and both are
  // destroyed together.
  vue->setModel(new ModeleTableBilan(vue));
  vue->setEditTriggers(QAbstractItemView::NoEditTriggers);
  vue->setAlternatingRowColors(true);
  return vue;
}
