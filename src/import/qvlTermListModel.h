#pragma once
// The rows of one term list of the import (the terms whose sections are
// read, or the terms the new sections will carry): five columns, newest
// school year first, a border under the last term of each school year, and
// the school-year groups that a click selects as a whole.

#include "zelk_PS_Fwd.h"

#include <QAbstractTableModel>

#include <memory>
#include <vector>

class qvlTermListModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  enum eColumn { kTermID = 0, kName, kAbbrev, kFirstDay, kLastDay, kColumnCount };
  // How a click with auto-selection changes the selection.
  enum eClick { kReplace = 0, kAdd, kToggle };

  explicit qvlTermListModel(QObject* parent = nullptr);
  ~qvlTermListModel() override;

  // Replaces the rows (sorted on the term id column).
  void SetTerms(const std::vector<std::shared_ptr<zelk_PS::Term>>& terms);
  void SetTerms(const zelk_PS::TermSet& terms);
  void Clear();
  const std::vector<std::shared_ptr<zelk_PS::Term>>& Terms() const { return pTerms; }
  std::shared_ptr<zelk_PS::Term> TermAt(int row) const;

  // A thick border under the row: the next row begins another school year
  // (the first two characters of the term ids differ).
  bool HasYearBorderBelow(int row) const;
  // The rows of the clicked row's school year, in row order.
  std::vector<int> YearGroupRows(int row) const;
  // The selection after a click on row with auto-selection: the group
  // replaces the selection, is added to it (Shift), or, Command on a
  // selected row, is taken out of it.
  std::vector<int> SelectionAfterClick(const std::vector<int>& selected, int row, eClick click) const;
  // The rows of the newest school year (the first group), or none.
  std::vector<int> NewestYearRows() const;

  // The terms of the rows, in row order, as a set.
  std::shared_ptr<zelk_PS::TermSet> BuildTermSet(const std::vector<int>& rows) const;
  // "Date Range: " + earliest first day + " - " + latest last day, or
  // "(No Selection)".
  static QString DateRangeText(const zelk_PS::TermSet* selection);

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
  void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

 private:
  std::vector<std::shared_ptr<zelk_PS::Term>> pTerms;
};
