/*
 * Holds the day columns of the monthly table and serves their texts and picture indexes to a Qt
 * view. New contents first adjust the number of columns, then replace the cells and announce the
 * change.
 */
#include "views/fenetres/ModeleGrille.h"

// The columns exist from the start, so the view has its shape before the first Definit.
ModeleGrille::ModeleGrille(QObject* parent)
    : QAbstractTableModel(parent), m_colonnes(Grille::NbColonnesInitial - 1) {}

// Columns are added or removed rather than the model reset: the view keeps its
// row heights, its current cell and its selection, as when a month follows another.
void ModeleGrille::Definit(std::vector<ColonneGrille> colonnes) {
  // From 31 days to 28, columns 28 to 30 are removed; from 28 to 31 the same ones are inserted.
  // The vector must change between the begin and end calls, which tell the view what moves.
  const int avant = int(m_colonnes.size());
  const int apres = int(colonnes.size());
  if (apres > 1 && apres < avant) {
    beginRemoveColumns({}, apres, avant - 1);
    m_colonnes.resize(size_t(apres));
    endRemoveColumns();
  } else if (apres > 1 && apres > avant) {
    beginInsertColumns({}, avant, apres - 1);
    m_colonnes.resize(size_t(apres));
    endInsertColumns();
  }
  // With zero or one column given, neither branch ran: this limits the copy to what was received.
  const int n = std::min(apres, int(m_colonnes.size()));
  for (int c = 0; c < n; ++c) m_colonnes[size_t(c)] = std::move(colonnes[size_t(c)]);
  // With nothing copied there is no last column to name, so no signal is sent.
  if (n > 0) emit dataChanged(index(0, 0), index(Grille::NbLignes - 1, n - 1));
}

int ModeleGrille::rowCount(const QModelIndex& parent) const {
  // A table has no children: Qt expects 0 under any valid index.
  return parent.isValid() ? 0 : Grille::NbLignes;
}

int ModeleGrille::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : int(m_colonnes.size());
}

QVariant ModeleGrille::data(const QModelIndex& index, int role) const {
  if (!checkIndex(index, CheckIndexOption::IndexIsValid)) return {};
  // Stored by column, so the column comes first.
  const CelluleGrille& cellule = m_colonnes[size_t(index.column())][size_t(index.row())];
  switch (role) {
    case Qt::DisplayRole:
      return cellule.texte;
    case RoleImage:
      return cellule.image == Grille::SansImage ? QVariant() : QVariant(cellule.image);
    default:
      return {};
  }
}

Qt::ItemFlags ModeleGrille::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  return index.row() == 0 ? Qt::ItemIsEnabled : Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}
