#pragma once
// The tables of the import's review pages as item models. A row is a
// pointer to its record and each cell is made from the record when it is
// painted, so filling a table is one pass over pointers however many rows
// it has. Filling is one reset, sorted once by the column the user chose;
// sorting by a header click keeps the views' selections. The models own no
// records: the pages hand them the session's, so whatever a page changes
// (a section's check mark) is in the records the document is built from.

#include "TextUtil.h"
#include "qvlSectionReview.h"
#include "zelk_PS_Fwd.h"

#include <QAbstractTableModel>
#include <QStringList>

#include <algorithm>
#include <functional>
#include <memory>
#include <numeric>
#include <unordered_map>
#include <vector>

namespace zelk_PS {
class NamedData;
}

template <class Record>
class qvlRecordTableModel : public QAbstractTableModel {
 public:
  using RecordPtr = std::shared_ptr<Record>;

  explicit qvlRecordTableModel(QStringList headings, QObject* parent = nullptr)
      : QAbstractTableModel(parent), pHeadings(std::move(headings)) {}

  void SetHeadings(const QStringList& headings) {
    if (headings == pHeadings) return;
    const bool sameCount = headings.size() == pHeadings.size();
    if (!sameCount) beginResetModel();
    pHeadings = headings;
    if (!sameCount)
      endResetModel();
    else
      Q_EMIT headerDataChanged(Qt::Horizontal, 0, int(pHeadings.size()) - 1);
  }
  const QStringList& Headings() const { return pHeadings; }

  // Replaces the rows in one reset: records in the order given (their
  // source order), then sorted by the current sort column, if any.
  void SetRecords(std::vector<RecordPtr> records) {
    beginResetModel();
    pSourceOrder = std::move(records);
    pRows = pSourceOrder;
    SortRows();
    endResetModel();
  }
  void Clear() { SetRecords({}); }
  // The records in row order.
  const std::vector<RecordPtr>& Records() const { return pRows; }
  // Null outside the rows.
  RecordPtr RecordAt(int row) const { return row >= 0 && size_t(row) < pRows.size() ? pRows[size_t(row)] : nullptr; }
  // -1 when the record is not shown.
  int RowOf(const Record* record) const {
    for (size_t n = 0; n < pRows.size(); ++n)
      if (pRows[n].get() == record) return int(n);
    return -1;
  }
  // -1: source order.
  int SortColumn() const { return pSortColumn; }
  Qt::SortOrder SortOrder() const { return pSortOrder; }

  int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(pRows.size()); }
  int columnCount(const QModelIndex& parent = {}) const override {
    return parent.isValid() ? 0 : int(pHeadings.size());
  }
  QVariant data(const QModelIndex& index, int role) const override {
    if (!index.isValid() || size_t(index.row()) >= pRows.size() || !pRows[size_t(index.row())]) return {};
    if (role == Qt::DisplayRole || role == Qt::ToolTipRole) {
      QString text = CellText(*pRows[size_t(index.row())], index.column());
      if (role == Qt::ToolTipRole) return text.isEmpty() ? QVariant() : QVariant(Text::ToolTip(text));
      return text;
    }
    return {};
  }
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal || section < 0 || section >= pHeadings.size())
      return {};
    return pHeadings[section];
  }
  // Sorts by column (-1: source order); selections and the current row of
  // the views follow their records.
  void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override {
    pSortColumn = column >= 0 && column < pHeadings.size() ? column : -1;
    pSortOrder = order;
    Q_EMIT layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    const QModelIndexList before = persistentIndexList();
    std::vector<const Record*> records;
    records.reserve(size_t(before.size()));
    for (const QModelIndex& index : before) records.push_back(RecordAt(index.row()).get());
    pRows = pSourceOrder;
    SortRows();
    if (!before.isEmpty()) {
      std::unordered_map<const Record*, int> rowOf;
      rowOf.reserve(pRows.size());
      for (size_t n = 0; n < pRows.size(); ++n) rowOf.emplace(pRows[n].get(), int(n));
      QModelIndexList after;
      after.reserve(before.size());
      for (qsizetype n = 0; n < before.size(); ++n) {
        const auto found = rowOf.find(records[size_t(n)]);
        after.push_back(found == rowOf.end() ? QModelIndex() : index(found->second, before[n].column()));
      }
      changePersistentIndexList(before, after);
    }
    Q_EMIT layoutChanged({}, QAbstractItemModel::VerticalSortHint);
  }

 protected:
  virtual QString CellText(const Record& record, int column) const = 0;
  // The order of a column's cells: leading numbers by value, the rest as
  // text (IDs 2 before 10).
  virtual int CompareCells(const QString& a, const QString& b, int /*column*/) const {
    return qvlSectionReview::CompareSectionNumbers(a, b);
  }
  // A column with an order of its own answers it here; the others sort by
  // their cells' text.
  virtual std::function<bool(const Record&, const Record&)> ColumnLess(int /*column*/) const { return {}; }

 private:
  // Stable: equal rows keep their source order in either direction.
  void SortRows() {
    if (pSortColumn < 0 || pRows.size() < 2) return;
    const bool descending = pSortOrder == Qt::DescendingOrder;
    if (const auto less = ColumnLess(pSortColumn)) {
      std::stable_sort(pRows.begin(), pRows.end(), [&](const RecordPtr& a, const RecordPtr& b) {
        return descending ? less(*b, *a) : less(*a, *b);
      });
      return;
    }
    // Each cell's text is made once, not once per comparison.
    std::vector<QString> keys;
    keys.reserve(pRows.size());
    for (const RecordPtr& r : pRows) keys.push_back(r ? CellText(*r, pSortColumn) : QString());
    std::vector<size_t> order(pRows.size());
    std::iota(order.begin(), order.end(), size_t(0));
    const int column = pSortColumn;
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
      return descending ? CompareCells(keys[b], keys[a], column) < 0 : CompareCells(keys[a], keys[b], column) < 0;
    });
    std::vector<RecordPtr> sorted;
    sorted.reserve(pRows.size());
    for (size_t n : order) sorted.push_back(std::move(pRows[n]));
    pRows = std::move(sorted);
  }

  QStringList pHeadings;
  std::vector<RecordPtr> pSourceOrder;
  std::vector<RecordPtr> pRows;
  int pSortColumn = -1;
  Qt::SortOrder pSortOrder = Qt::AscendingOrder;
};

// "StudentID" ... "Next House"; the last three read "Grade", "Team",
// "House" when the import does not use the next-year fields.
class qvlStudentTableModel final : public qvlRecordTableModel<zelk_PS::StudentData> {
 public:
  explicit qvlStudentTableModel(QObject* parent = nullptr);
  static QStringList Headings(bool nextYearFields);
  void SetNextYearHeadings(bool nextYearFields) { SetHeadings(Headings(nextYearFields)); }

 protected:
  QString CellText(const zelk_PS::StudentData& student, int column) const override;
};

class qvlCourseTableModel final : public qvlRecordTableModel<zelk_PS::CourseData> {
 public:
  explicit qvlCourseTableModel(QObject* parent = nullptr);

 protected:
  QString CellText(const zelk_PS::CourseData& course, int column) const override;
};

class qvlTeacherTableModel final : public qvlRecordTableModel<zelk_PS::TeacherData> {
 public:
  explicit qvlTeacherTableModel(QObject* parent = nullptr);

 protected:
  QString CellText(const zelk_PS::TeacherData& teacher, int column) const override;
};

// Houses ("ID", "House") or teams ("ID", "Team").
class qvlNamedDataTableModel final : public qvlRecordTableModel<zelk_PS::NamedData> {
 public:
  qvlNamedDataTableModel(const QString& nameHeading, QObject* parent = nullptr);
  void SetHouses(const zelk_PS::HouseDataList* houses);
  void SetTeams(const zelk_PS::TeamDataList* teams);

 protected:
  QString CellText(const zelk_PS::NamedData& item, int column) const override;
};

// The sections and the sections with problems. Column 0 is the check box
// (none for a dependent section): ticking it sets the section's check mark
// and tells CheckToggled, so the page can rebuild both lists. In the main
// list a checked section of a grade that is not chosen, or a checked
// dependent section, is drawn in red.
class qvlSectionTableModel final : public qvlRecordTableModel<zelk_PS::SectionData> {
 public:
  enum eColumn {
    kCheckColumn = 0,
    kCourseNumberColumn,
    kCourseNameColumn,
    kSectionNumberColumn,
    kRoomColumn,
    kTeacherColumn,
    kGradeColumn,
    kHouseColumn,
    kTeamColumn,
    kMaxEnrollColumn,
    kDependentSecsColumn,
    kGradeScaleIDColumn,
    kExpressionColumn,
    kTeacherIDColumn,
    kTermIDColumn,
    kSchoolIDColumn,
    kColumnCount
  };
  static QStringList Headings();

  qvlSectionTableModel(qvlSectionReview::GradeTest hasGrade, bool redRows, QObject* parent = nullptr);

  // Whether the row is drawn in red (main list only).
  bool IsRedRow(const zelk_PS::SectionData& section) const;

  QVariant data(const QModelIndex& index, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role) override;

  // After a check box was changed through the model (a click or the space
  // bar), with the row and the section.
  std::function<void(int row, const std::shared_ptr<zelk_PS::SectionData>& section)> CheckToggled;

 protected:
  QString CellText(const zelk_PS::SectionData& section, int column) const override;
  int CompareCells(const QString& a, const QString& b, int column) const override;
  std::function<bool(const zelk_PS::SectionData&, const zelk_PS::SectionData&)> ColumnLess(int column) const override;

 private:
  qvlSectionReview::GradeTest pHasGrade;
  bool pRedRows;
};
