#pragma once

#include <QAbstractTableModel>
#include <vector>

#include "views/ContenuGrille.h"

// The monthly table as a model over the grid contents: row 0 the day numbers,
// rows 1..12 the readings, view column c the day c + 1 (the headings are the
// view's row header). Read-only; a picture cell gives its index in the picture
// list under `RoleImage` and no text.
class ModeleGrille : public QAbstractTableModel {
  Q_OBJECT
 public:
  static constexpr int RoleImage = Qt::UserRole;

  explicit ModeleGrille(QObject* parent = nullptr);

  // Shows these day columns; with fewer than two the count of columns stays and
  // only the first ones change.
  void Definit(std::vector<ColonneGrille> colonnes);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  // The day numbers are headings: clicked, never selected.
  Qt::ItemFlags flags(const QModelIndex& index) const override;

 private:
  std::vector<ColonneGrille> m_colonnes;
};
