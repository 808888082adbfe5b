/*
 * Works out the present state of each placement rule and turns the rules into rows for a table
 * view. Compute gathers the verdicts of every page's evaluator, then lets missing students and
 * contradictions override them; BuildRows joins those states with readable labels. Both go by list
 * index, so entry i of the rules, the states and the rows is the same rule. The model serves
 * stored rows, which stay as they were until Refresh, and it keeps only a reference to the canvas,
 * which must outlive it.
 */
#include "qvlRuleListModel.h"

#include "TextUtil.h"
#include "qvlCanvas.h"
#include "qvlPlacementRules.h"
#include "qvlRuleCommands.h"
#include "qvlRuleEvaluator.h"

namespace qvlRuleState {

QString Text(eState state) {
  switch (state) {
    case kActive: return QStringLiteral("Active");
    case kBroken: return QStringLiteral("Broken");
    case kUnmet: return QStringLiteral("Not met");
    case kConflict: return QStringLiteral("Conflict");
    case kInactive: return QStringLiteral("Inactive");
  }
  return {};
}

// Each page's evaluator numbers its rules in its own way, so findings are carried back through
// DocumentRule and gathered per document rule. One page is enough to mark a rule broken, or a
// friend request met.
std::vector<eState> Compute(const qvlCanvas& canvas) {
  const auto& rules = canvas.PlacementRules();
  std::vector<eState> states(size_t(rules.Count()), kActive);
  if (rules.IsEmpty()) return states;
  std::vector<char> broken(states.size(), 0), met(states.size(), 0);
  for (qint64 p = 1; p <= canvas.CountPages(); ++p) {
    const qvlRulePageModel model(canvas, p);
    const qvlRuleEvaluator& evaluator = model.Evaluator();
    for (int r = 0; r < int(evaluator.Rules().size()); ++r) {
      const int doc = model.DocumentRule(r);
      // A page rule with no place in the document's list is passed over, which also keeps the
      // indexing below in range.
      if (doc < 0 || doc >= int(states.size())) continue;
      if (evaluator.IsBroken(r)) broken[size_t(doc)] = 1;
      if (evaluator.Rules()[size_t(r)].kind == qvlPlacementRule::kFriends && evaluator.IsFriendRequestMet(r))
        met[size_t(doc)] = 1;
    }
  }
  const auto held = canvas.HeldStudentIDs();
  const auto conflicts = qvlRuleCommands::Conflicts(rules);
  for (size_t i = 0; i < states.size(); ++i) {
    const qvlPlacementRule& rule = rules.At(qsizetype(i));
    // The order of these tests decides which state shows: a broken keep-apart rule that also
    // contradicts another reads "Conflict", not "Broken". A hard rule that passes all of them
    // keeps the kActive it started with.
    if (!rule.IsActive(held))
      states[i] = kInactive;
    else if (conflicts[i])
      states[i] = kConflict;
    else if (rule.kind == qvlPlacementRule::kFriends)
      states[i] = met[i] ? kActive : kUnmet;
    else if (broken[i])
      states[i] = kBroken;
  }
  return states;
}

}  // namespace qvlRuleState

qvlRuleListModel::qvlRuleListModel(const qvlCanvas& canvas, QObject* parent)
    : QAbstractTableModel(parent), m_canvas(canvas) {
  m_rows = BuildRows(m_canvas);
}

void qvlRuleListModel::Refresh() {
  beginResetModel();
  m_rows = BuildRows(m_canvas);
  endResetModel();
}

std::vector<qvlRuleListModel::Row> qvlRuleListModel::BuildRows(const qvlCanvas& canvas) {
  const qvlRuleDirectory directory(canvas);
  const auto states = qvlRuleState::Compute(canvas);
  std::vector<Row> rows;
  const auto& rules = canvas.PlacementRules().Rules();
  rows.reserve(rules.size());
  for (size_t i = 0; i < rules.size(); ++i) {
    const qvlPlacementRule& rule = rules[i];
    Row row;
    row.position = int(i);
    row.kind = qvlPlacementRule::KindTitle(rule.kind);
    QStringList names;
    for (const auto& s : rule.students) {
      names << directory.Label(s);
      row.ids.push_back(s.id);
    }
    // The asker stands first in the list: names A, B and C become "A asks for B, C". The empty
    // check protects front().
    if (rule.kind == qvlPlacementRule::kFriends && !names.isEmpty())
      row.students = names.front() + QStringLiteral(" asks for ") + names.mid(1).join(QStringLiteral(", "));
    else
      row.students = names.join(QStringLiteral(", "));
    row.sections = rule.sections.join(QStringLiteral(", "));
    row.note = rule.note;
    row.state = states[i];
    rows.push_back(std::move(row));
  }
  return rows;
}

// The table is flat, so a valid parent, being a cell, has no rows beneath it.
int qvlRuleListModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(m_rows.size()); }

int qvlRuleListModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : kColumnCount; }

QVariant qvlRuleListModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= int(m_rows.size())) return {};
  const Row& row = m_rows[size_t(index.row())];
  // Every column gives the rule's list position under this role, so a row can be traced to its
  // rule however a proxy has sorted it.
  if (role == Qt::UserRole) return row.position;
  if (role != Qt::DisplayRole && role != Qt::ToolTipRole) return {};
  QString text;
  switch (index.column()) {
    case kKindColumn: text = row.kind; break;
    case kStudentsColumn: text = row.students; break;
    case kSectionsColumn: text = row.sections; break;
    case kNoteColumn: text = row.note; break;
    case kStateColumn: text = qvlRuleState::Text(row.state); break;
    default: return {};
  }
  return role == Qt::ToolTipRole ? Text::ToolTip(text) : text;
}

QVariant qvlRuleListModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
  switch (section) {
    case kKindColumn: return QStringLiteral("Kind");
    case kStudentsColumn: return QStringLiteral("Students");
    case kSectionsColumn: return QStringLiteral("Section");
    case kNoteColumn: return QStringLiteral("Note");
    case kStateColumn: return QStringLiteral("Now");
    default: return {};
  }
}
