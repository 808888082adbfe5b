#pragma once
// The house or team counts of the current page: per house (team) the
// sections, their space and the students selected, in sections and in all.
// Not modal; each document window keeps one and fills it anew.

#include <QDialog>

class QPushButton;
class QTreeWidget;
namespace qvlReports {
struct CountsTable;
}

class win_TeamCounts : public QDialog {
  Q_OBJECT

 public:
  explicit win_TeamCounts(QWidget* parent = nullptr);

  // Replaces every row with the table's; the title and first heading say
  // house or team.
  void SetData(const qvlReports::CountsTable& table);
  // The first row whose first column is name, letter case aside; -1 when none.
  int FindRowWithName(const QString& name) const;
  // The text of a cell; empty outside the table.
  QString Cell(int row, int column) const;
  int RowCount() const;

  QTreeWidget* lb_Counts;
  QPushButton* b_Done;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void FitColumns();
};
