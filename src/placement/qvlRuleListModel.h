#pragma once
// The rows of the rules window, one per rule of the document in its list
// order: kind, students by name and number, section(s), note, and the
// rule's state now. A model for a view (sorted and filtered by a proxy in
// the window); the command line's listing and the check report read the
// same rows and states.

#include <QAbstractTableModel>
#include <QStringList>

#include <vector>

class qvlCanvas;

namespace qvlRuleState {
enum eState : int {
  kActive = 0,    // in force and kept (a friend request: met)
  kBroken = 1,    // a hard rule the placement breaks now
  kUnmet = 2,     // a friend request not met now
  kConflict = 3,  // contradicts another rule (kept apart and together)
  kInactive = 4,  // names a student the document does not hold
};
QString Text(eState state);
// The state of every rule of the document, in list order: in one pass over
// the pages, each page's evaluator asked once.
std::vector<eState> Compute(const qvlCanvas& canvas);
}  // namespace qvlRuleState

// No signals of its own, so no meta-object of its own.
class qvlRuleListModel : public QAbstractTableModel {
 public:
  enum eColumn : int { kKindColumn = 0, kStudentsColumn, kSectionsColumn, kNoteColumn, kStateColumn, kColumnCount };
  struct Row {
    int position = 0;  // in the document's list, from 0
    QString kind;
    QString students;  // "Ana Diaz (1001), Bo Li (1002)"; friends: the asker first, then "asks for"
    QString sections;
    QString note;
    qvlRuleState::eState state = qvlRuleState::kActive;
    std::vector<qint64> ids;
  };

  explicit qvlRuleListModel(const qvlCanvas& canvas, QObject* parent = nullptr);

  // Reads the document's rules again (after any change).
  void Refresh();
  const std::vector<Row>& Rows() const { return m_rows; }

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

  // The rows as the command line and the tests read them.
  static std::vector<Row> BuildRows(const qvlCanvas& canvas);
  // The number a rule goes by wherever rules are numbered (the rules
  // window's list, the command line's listing, the check report, removal by
  // number): its place in the list, counted from 1. Position is the rule's
  // place in the document's list, from 0; PositionOf turns a number back
  // (out of range when the number names no rule).
  static int Number(int position) { return position + 1; }
  static int PositionOf(int number) { return number - 1; }

 private:
  const qvlCanvas& m_canvas;
  std::vector<Row> m_rows;
};
