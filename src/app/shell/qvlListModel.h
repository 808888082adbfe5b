#pragma once
// The model behind the program's long lists: a number of rows and a cell
// function, filled in one batch (one reset, however many rows), whose cells
// are made only when a view shows them.

#include <QAbstractTableModel>
#include <QStringList>

#include <functional>

class qvlListModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  using CellText = std::function<QString(int row, int column)>;

  explicit qvlListModel(QStringList headings, QObject* parent = nullptr);

  // Replaces every row at once.
  void SetRows(int count, CellText cell);
  // A tool tip for every cell of one column (and its heading).
  void SetColumnToolTip(int column, const QString& tip);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

 private:
  QStringList m_headings;
  int m_count = 0;
  CellText m_cell;
  int m_tipColumn = -1;
  QString m_tip;
};
