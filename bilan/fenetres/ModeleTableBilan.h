#pragma once

#include <QAbstractTableModel>

#include "bilan/TableauBilan.h"

class QTableView;
class QWidget;

// A summary table as a read-only model: texts centred, temperatures bold in
// their band colour, incomplete figures in italics, the day of an extreme or the
// reason of a missing figure as tooltip; headings wrapped on two lines.
class ModeleTableBilan : public QAbstractTableModel {
  Q_OBJECT
 public:
  explicit ModeleTableBilan(QObject* parent = nullptr);

  void Definit(TableBilan table);
  const TableBilan& Table() const { return m_table; }

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation,
                      int role = Qt::DisplayRole) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

 private:
  TableBilan m_table;
  // What the views were told: the table's size once Definit has run.
  int m_lignes = 0;
  int m_colonnes = 0;
};

// A read-only view of a summary table, with its model, rows in alternating colours.
QTableView* VueTableBilan(QWidget* parent);
