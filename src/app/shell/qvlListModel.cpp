/*
 * Serves a flat table from a row count and a cell function, calling the function for each display
 * request and storing no cell text, so whatever the function reads must stay valid until the next
 * SetRows.
 */
#include "qvlListModel.h"

qvlListModel::qvlListModel(QStringList headings, QObject* parent)
    : QAbstractTableModel(parent), m_headings(std::move(headings)) {}

void qvlListModel::SetRows(int count, CellText cell) {
  beginResetModel();
  // Without a cell function there are no rows, so data cannot call an empty one.
  m_count = cell ? count : 0;
  m_cell = std::move(cell);
  endResetModel();
}

void qvlListModel::SetColumnToolTip(int column, const QString& tip) {
  m_tipColumn = column;
  m_tip = tip;
}

// A valid parent is a cell, and cells in a table have no children.
int qvlListModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : m_count; }

int qvlListModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(m_headings.size()); }

QVariant qvlListModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= m_count) return {};
  if (role == Qt::DisplayRole) return m_cell(index.row(), index.column());
  // The initial tip column of -1 matches no column.
  if (role == Qt::ToolTipRole && index.column() == m_tipColumn) return m_tip;
  return {};
}

QVariant qvlListModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || section < 0 || section >= m_headings.size()) return {};
  if (role == Qt::DisplayRole) return m_headings[section];
  if (role == Qt::ToolTipRole && section == m_tipColumn) return m_tip;
  return {};
}
