/*
 * Two layers answer rule questions here. The evaluator's constructor turns its input into filtered
 * rules, a per-student index of the rules that matter, and running counts. After that, Move
 * changes the placement and updates just the rules naming the moved student, through Leave, Enter
 * and Refresh. The checks read the same state, but Move and Swap never consult them, so a caller
 * that wants a move refused must ask first. The page model numbers a page's students, sections and
 * active rules for an evaluator and turns its verdicts back into text.
 */
#include "qvlRuleEvaluator.h"

#include "Dictionary.h"
#include "TextUtil.h"
#include "qvlCanvas.h"
#include "qvlSectionObject.h"
#include "qvlStudentObject.h"

#include <algorithm>
#include <unordered_map>

namespace {

bool ValidIndex(int i, int count) { return i >= 0 && i < count; }

}  // namespace

qvlRuleEvaluator::qvlRuleEvaluator(int students, int sections, std::vector<Rule> rules, std::vector<int> assignment)
    : m_students(std::max(students, 0)), m_sections(std::max(sections, 0)) {
  // Entries beyond the student count are cut off, and the loop below turns a section outside the
  // run into kNone, so later code can rely on a stored value being kNone or a valid section.
  m_assignment = std::move(assignment);
  m_assignment.resize(size_t(m_students), kNone);
  for (int& a : m_assignment)
    if (!ValidIndex(a, m_sections)) a = kNone;

  // Keep the rules whose indices all lie in the run, each student once (the
  // first time it is named).
  m_rules.reserve(rules.size());
  // One array of marks serves all the rules: the loop after the compaction resets just the
  // students this rule named, which costs less than clearing the whole array each time.
  std::vector<char> named(size_t(m_students), 0);
  for (auto& r : rules) {
    bool inside = true;
    for (int s : r.students) inside = inside && ValidIndex(s, m_students);
    for (int c : r.sections)
      inside = inside && (ValidIndex(c, m_sections) || (r.kind == qvlPlacementRule::kPin && c == kNone));
    // Leaving here keeps the marks below from being indexed with a student outside the run. The
    // dropped rule takes no number, so the rules after it move down by one; Rule::source still
    // tells where they came from.
    if (!inside) continue;
    // Compacts in place: {4, 2, 4} becomes {4, 2} with kept at 2. The order of first naming must
    // survive, because Refresh takes position 0 of a friends rule as the asker.
    size_t kept = 0;
    for (int s : r.students)
      if (!named[size_t(s)]) {
        named[size_t(s)] = 1;
        r.students[kept++] = s;
      }
    r.students.resize(kept);
    for (int s : r.students) named[size_t(s)] = 0;
    m_rules.push_back(std::move(r));
  }
  // Sized after the filtering, so that m_ruleState[r] always belongs to m_rules[r]. Rules without
  // an effect get a state too, and it stays unbroken and unmet.
  m_ruleState.resize(m_rules.size());

  // Which rules have an effect, and the students they name.
  std::vector<int> counts(size_t(m_students) + 1, 0);
  for (size_t r = 0; r < m_rules.size(); ++r) {
    const Rule& rule = m_rules[r];
    // Counts distinct students, since repeats are already gone: apart {3, 3} has n = 1 and
    // therefore no effect.
    const size_t n = rule.students.size();
    bool effective = false;
    switch (rule.kind) {
      case qvlPlacementRule::kApart:
      case qvlPlacementRule::kTogether: effective = n >= 2; break;
      case qvlPlacementRule::kPin: effective = n == 1 && rule.sections.size() == 1; break;
      case qvlPlacementRule::kOut: effective = n == 1 && !rule.sections.empty(); break;
      case qvlPlacementRule::kFriends: effective = n >= 2; break;
    }
    m_ruleState[r].effective = effective;
    if (!effective) continue;
    ++m_effective;
    if (rule.kind == qvlPlacementRule::kFriends)
      ++m_friendRequests;
    else
      ++m_effectiveHard;
    // Counted one slot up so that the running sum below gives start offsets: students with 2, 0
    // and 1 rules give counts 0, 2, 0, 1 and starts 0, 2, 2, 3.
    for (int s : rule.students) ++counts[size_t(s) + 1];
  }
  m_rulesOfStart.assign(size_t(m_students) + 1, 0);
  for (int s = 0; s < m_students; ++s)
    m_rulesOfStart[size_t(s) + 1] = m_rulesOfStart[size_t(s)] + counts[size_t(s) + 1];
  m_rulesOf.resize(size_t(m_rulesOfStart.back()));
  // The next free slot of each student. Rules are visited in ascending order, so each student's
  // list ascends too, and CheckOne reports the lowest-numbered rule that refuses.
  std::vector<int> fill(m_rulesOfStart.begin(), m_rulesOfStart.end() - 1);
  for (size_t r = 0; r < m_rules.size(); ++r) {
    if (!m_ruleState[r].effective) continue;
    for (int s : m_rules[r].students) m_rulesOf[size_t(fill[size_t(s)]++)] = int(r);
  }

  // Must have its size before the first Refresh below, because SetBroken writes to it.
  m_studentBroken.assign(size_t(m_students), 0);
  for (size_t r = 0; r < m_rules.size(); ++r) {
    if (!m_ruleState[r].effective) continue;
    const Rule& rule = m_rules[r];
    // These two kinds are judged by their occupancy, which must be complete before Refresh reads
    // it. The other kinds are judged from m_assignment alone.
    if (rule.kind == qvlPlacementRule::kApart || rule.kind == qvlPlacementRule::kTogether)
      for (int s : rule.students)
        if (m_assignment[size_t(s)] != kNone) Enter(int(r), m_assignment[size_t(s)]);
    Refresh(int(r));
  }
}

qvlRuleEvaluator::~qvlRuleEvaluator() = default;
// The state is plain values and indices, with no pointers into itself, so a memberwise copy can be
// moved around in without affecting the original.
qvlRuleEvaluator::qvlRuleEvaluator(const qvlRuleEvaluator&) = default;
qvlRuleEvaluator& qvlRuleEvaluator::operator=(const qvlRuleEvaluator&) = default;

// The result is a view into m_rulesOf. Move leaves that vector alone, so the view can be walked
// while placements change, but it ends with the evaluator or an assignment to it.
std::span<const int> qvlRuleEvaluator::RulesOf(int student) const {
  return {m_rulesOf.data() + m_rulesOfStart[size_t(student)],
          size_t(m_rulesOfStart[size_t(student) + 1] - m_rulesOfStart[size_t(student)])};
}

// Adds one member to the rule's count for a section. Members in sections 3, 3 and 5 leave entries
// 3:2 and 5:1, with crowded at 1.
void qvlRuleEvaluator::Enter(int rule, int section) {
  RuleState& st = m_ruleState[size_t(rule)];
  for (auto& o : st.occupied)
    if (o.section == section) {
      // Only the step from one to two makes a section crowded; a third member must not count it
      // again.
      if (++o.count == 2) ++st.crowded;
      return;
    }
  st.occupied.push_back({section, 1});
}

// The reverse of Enter, to be called with the section the member was entered under. A section
// without an entry changes nothing.
void qvlRuleEvaluator::Leave(int rule, int section) {
  RuleState& st = m_ruleState[size_t(rule)];
  for (size_t i = 0; i < st.occupied.size(); ++i)
    if (st.occupied[i].section == section) {
      // Compares the count before the decrement, so crowded falls exactly when two members become
      // one.
      if (st.occupied[i].count-- == 2) --st.crowded;
      if (st.occupied[i].count == 0) {
        // An emptied entry must go, since Refresh takes the number of entries as the number of
        // sections in use. Moving the last entry into the gap is enough because the order carries
        // no meaning.
        st.occupied[i] = st.occupied.back();
        st.occupied.pop_back();
      }
      return;
    }
}

// Acts on a change only. Refresh may run many times with the same outcome, and without the early
// return the totals would drift.
void qvlRuleEvaluator::SetBroken(int rule, bool broken) {
  RuleState& st = m_ruleState[size_t(rule)];
  if (st.broken == broken) return;
  st.broken = broken;
  m_brokenCount += broken ? 1 : -1;
  for (int s : m_rules[size_t(rule)].students) m_studentBroken[size_t(s)] += broken ? 1 : -1;
}

void qvlRuleEvaluator::Refresh(int rule) {
  RuleState& st = m_ruleState[size_t(rule)];
  if (!st.effective) return;
  const Rule& r = m_rules[size_t(rule)];
  switch (r.kind) {
    case qvlPlacementRule::kApart: SetBroken(rule, st.crowded > 0); break;
    // More than one entry means that placed members are in different sections; unplaced members
    // have no entry and break nothing.
    case qvlPlacementRule::kTogether: SetBroken(rule, st.occupied.size() > 1); break;
    case qvlPlacementRule::kPin:
      // An unplaced student breaks its pin. The second test is for a pin outside the run: there an
      // unplaced student would compare equal, kNone to kNone, and the rule would look kept.
      SetBroken(rule, m_assignment[size_t(r.students[0])] != r.sections[0] || r.sections[0] == kNone);
      break;
    case qvlPlacementRule::kOut: {
      const int at = m_assignment[size_t(r.students[0])];
      SetBroken(rule, at != kNone && std::find(r.sections.begin(), r.sections.end(), at) != r.sections.end());
      break;
    }
    case qvlPlacementRule::kFriends: {
      const int at = m_assignment[size_t(r.students[0])];
      bool met = false;
      if (at != kNone)
        for (size_t i = 1; i < r.students.size() && !met; ++i) met = m_assignment[size_t(r.students[i])] == at;
      // A friend request never becomes broken; it only moves its own total, by the difference from
      // the last known state.
      if (met != st.met) m_friendsMet += met ? 1 : -1;
      st.met = met;
      break;
    }
  }
}

// Judges a student as if it were in section, ignoring where it is now. A null moving means nobody
// else moves. Passing kNone as section gets past every kind, so taking a student out is never
// refused, even when pinned.
qvlRuleEvaluator::Verdict qvlRuleEvaluator::CheckOne(int student, int section, const std::vector<char>* moving) const {
  const auto isMoving = [moving](int s) { return moving && (*moving)[size_t(s)] != 0; };
  for (int ruleIndex : RulesOf(student)) {
    const Rule& r = m_rules[size_t(ruleIndex)];
    switch (r.kind) {
      case qvlPlacementRule::kApart:
        if (section == kNone) break;
        for (int other : r.students) {
          if (other == student) continue;
          // Someone moving along counts as already there: with apart {1, 2}, moving both into
          // section 3 is refused even if neither is in it yet.
          if (isMoving(other) || m_assignment[size_t(other)] == section)
            return {false, ruleIndex, r.kind, other, section};
        }
        break;
      case qvlPlacementRule::kTogether:
        if (section == kNone) break;
        for (int other : r.students) {
          // The opposite of the apart case: a partner moving along will end up in the same
          // section, so its present place must not refuse the move.
          if (other == student || isMoving(other)) continue;
          const int at = m_assignment[size_t(other)];
          if (at != kNone && at != section) return {false, ruleIndex, r.kind, other, at};
        }
        break;
      case qvlPlacementRule::kPin:
        // A pin outside the run holds kNone here, which differs from any real section, so all of
        // them are refused.
        if (section != kNone && section != r.sections[0]) return {false, ruleIndex, r.kind, kNone, r.sections[0]};
        break;
      case qvlPlacementRule::kOut:
        if (section != kNone && std::find(r.sections.begin(), r.sections.end(), section) != r.sections.end())
          return {false, ruleIndex, r.kind, kNone, section};
        break;
      case qvlPlacementRule::kFriends: break;
    }
  }
  return {};
}

qvlRuleEvaluator::Verdict qvlRuleEvaluator::Check(int student, int section) const {
  return CheckOne(student, section, nullptr);
}

qvlRuleEvaluator::Verdict qvlRuleEvaluator::CheckAll(const std::vector<int>& students, int section) const {
  // Sized on first use. CheckOne reads these marks for any partner, so every student needs a slot.
  if (m_moving.size() != size_t(m_students)) m_moving.assign(size_t(m_students), 0);
  for (int s : students) m_moving[size_t(s)] = 1;
  Verdict verdict;
  for (int s : students) {
    verdict = CheckOne(s, section, &m_moving);
    if (!verdict) break;
  }
  // Runs after a refusal too, because a mark left behind would distort the next CheckAll or
  // TogetherUnit. An empty list comes out as allowed.
  for (int s : students) m_moving[size_t(s)] = 0;
  return verdict;
}

bool qvlRuleEvaluator::IsPinned(int student) const {
  for (int ruleIndex : RulesOf(student))
    if (m_rules[size_t(ruleIndex)].kind == qvlPlacementRule::kPin) return true;
  return false;
}

// With several pins on one student, the first in rule order decides.
int qvlRuleEvaluator::PinnedSection(int student) const {
  for (int ruleIndex : RulesOf(student))
    if (m_rules[size_t(ruleIndex)].kind == qvlPlacementRule::kPin) return m_rules[size_t(ruleIndex)].sections[0];
  return kNone;
}

std::vector<int> qvlRuleEvaluator::TogetherUnit(int student) const {
  std::vector<int> unit{student};
  if (m_moving.size() != size_t(m_students)) m_moving.assign(size_t(m_students), 0);
  m_moving[size_t(student)] = 1;
  // The list is both queue and result, so members found are searched in turn: with together {1, 2}
  // and {2, 5}, starting at 5 finds 2, then 1, and the sort below returns 5, 1, 2. Marking on
  // discovery stops rules that overlap from adding anyone twice.
  for (size_t next = 0; next < unit.size(); ++next)
    for (int ruleIndex : RulesOf(unit[next])) {
      const Rule& r = m_rules[size_t(ruleIndex)];
      if (r.kind != qvlPlacementRule::kTogether) continue;
      for (int other : r.students)
        if (!m_moving[size_t(other)]) {
          m_moving[size_t(other)] = 1;
          unit.push_back(other);
        }
    }
  for (int s : unit) m_moving[size_t(s)] = 0;
  std::sort(unit.begin() + 1, unit.end());
  return unit;
}

// Makes the move without asking whether rules allow it. An invalid section unplaces the student,
// but the student index itself is not checked.
void qvlRuleEvaluator::Move(int student, int section) {
  if (!ValidIndex(section, m_sections)) section = kNone;
  const int from = m_assignment[size_t(student)];
  if (from == section) return;
  // Must come before the loop, since Refresh reads the new place from m_assignment.
  m_assignment[size_t(student)] = section;
  for (int ruleIndex : RulesOf(student)) {
    const Kind kind = m_rules[size_t(ruleIndex)].kind;
    if (kind == qvlPlacementRule::kApart || kind == qvlPlacementRule::kTogether) {
      if (from != kNone) Leave(ruleIndex, from);
      if (section != kNone) Enter(ruleIndex, section);
    }
    Refresh(ruleIndex);
  }
}

void qvlRuleEvaluator::Swap(int a, int b) {
  // Both places are read first, because the first Move overwrites one of them. If one student is
  // unplaced, the other ends up unplaced.
  const int sa = m_assignment[size_t(a)];
  const int sb = m_assignment[size_t(b)];
  Move(a, sb);
  Move(b, sa);
}

std::vector<qvlRuleEvaluator::Violation> qvlRuleEvaluator::Violations() const {
  std::vector<Violation> list;
  for (size_t r = 0; r < m_rules.size(); ++r) {
    const RuleState& st = m_ruleState[r];
    if (!st.effective || !st.broken) continue;
    const Rule& rule = m_rules[r];
    Violation v;
    v.rule = int(r);
    switch (rule.kind) {
      case qvlPlacementRule::kApart:
        for (int s : rule.students) {
          const int at = m_assignment[size_t(s)];
          if (at == kNone) continue;
          // There is one entry per section, so a member is added at most once. Members in sections
          // 0, 0 and 4 list just the first two.
          for (const auto& o : st.occupied)
            if (o.section == at && o.count >= 2) v.students.push_back(s);
        }
        break;
      case qvlPlacementRule::kTogether:
        for (int s : rule.students)
          if (m_assignment[size_t(s)] != kNone) v.students.push_back(s);
        break;
      // Reached by pins and keep-outs, which have exactly one student when effective.
      default: v.students.push_back(rule.students[0]); break;
    }
    list.push_back(std::move(v));
  }
  return list;
}

// Covers everyone a broken rule names, so a member alone in its section counts too, though
// Violations leaves it out of an apart rule's list.
int qvlRuleEvaluator::BrokenRulesOfStudent(int student) const { return m_studentBroken[size_t(student)]; }

bool qvlRuleEvaluator::IsFriendRequestMet(int rule) const { return m_ruleState[size_t(rule)].met; }

// ---- qvlRulePageModel

struct qvlRulePageModel::Lookup {
  // Keyed by address; the model's shared pointers keep the objects alive, so an address cannot
  // pass to another object while the model exists.
  std::unordered_map<const qvlStudentObject*, int> students;
  std::unordered_map<const qvlSectionObject*, int> sections;
  std::vector<int> documentRule;
};

qvlRulePageModel::qvlRulePageModel(const qvlCanvas& canvas, qint64 page, const std::vector<StudentPtr>& extra,
                                   const std::unordered_set<qint64>* heldGiven)
    : m_lookup(std::make_unique<Lookup>()) {
  m_sections = canvas.GetSectionsForPage(page);
  Dictionary<int> sectionByKey;
  std::vector<int> assignment;
  std::unordered_map<qint64, int> byId;
  // The first call for an object settles its index and section, so sections have to be walked
  // before the unplaced sources. Null pointers, including objects that fail the cast to a student,
  // are skipped.
  const auto addStudent = [&](StudentPtr student, int section) {
    if (!student || m_lookup->students.count(student.get())) return;
    const int index = int(m_students.size());
    m_lookup->students.emplace(student.get(), index);
    byId.emplace(student->GetStudentID(), index);
    m_students.push_back(std::move(student));
    assignment.push_back(section);
  };
  for (size_t c = 0; c < m_sections.size(); ++c) {
    m_lookup->sections.emplace(m_sections[c].get(), int(c));
    const QString key = m_sections[c]->GetKey();
    // If two sections share a key, rules refer to the first in page order.
    if (!sectionByKey.HasKey(key)) sectionByKey.Set(key, int(c));
    for (const auto& object : m_sections[c]->ContainedObjects(false))
      addStudent(std::dynamic_pointer_cast<qvlStudentObject>(object), int(c));
  }
  for (auto& student : canvas.GetAllStudentsForPage(page)) addStudent(std::move(student), qvlRuleEvaluator::kNone);
  for (const auto& student : extra) addStudent(student, qvlRuleEvaluator::kNone);

  std::vector<qvlRuleEvaluator::Rule> rules;
  const auto& list = canvas.PlacementRules().Rules();
  if (!list.empty()) {
    // Students given as extra must count as held, or rules about them could be inactive. When the
    // caller's set can serve as it is, this stays empty and the reference below binds to that set,
    // avoiding a copy.
    const std::unordered_set<qint64> heldHere = [&] {
      if (heldGiven && extra.empty()) return std::unordered_set<qint64>();
      std::unordered_set<qint64> ids = heldGiven ? *heldGiven : canvas.HeldStudentIDs();
      for (const auto& student : extra)
        if (student) ids.insert(student->GetStudentID());
      return ids;
    }();
    const std::unordered_set<qint64>& held = heldGiven && extra.empty() ? *heldGiven : heldHere;
    for (size_t n = 0; n < list.size(); ++n) {
      const qvlPlacementRule& rule = list[n];
      if (!rule.IsActive(held)) continue;
      qvlRuleEvaluator::Rule r;
      r.kind = rule.kind;
      r.source = int(n);
      // Without this, a request by 7 for 8 and 9 with 7 absent would shrink to {8, 9} and read as
      // 8 asking for 9.
      bool askerHere = true;
      for (size_t i = 0; i < rule.students.size(); ++i) {
        const auto it = byId.find(rule.students[i].id);
        if (it != byId.end()) {
          if (std::find(r.students.begin(), r.students.end(), it->second) == r.students.end())
            r.students.push_back(it->second);
        } else if (i == 0) {
          askerHere = false;
        }
      }
      if (r.students.empty()) continue;
      if (rule.kind == qvlPlacementRule::kFriends && !askerHere) continue;
      // Unlike a keep-out, a pin to a section that is not on the page is kept, with kNone, so that
      // it still bars the student from the sections here.
      if (rule.kind == qvlPlacementRule::kPin)
        r.sections.push_back(sectionByKey.Value(rule.sections.value(0), qvlRuleEvaluator::kNone));
      if (rule.kind == qvlPlacementRule::kOut)
        for (const QString& key : rule.sections)
          if (sectionByKey.HasKey(key)) r.sections.push_back(sectionByKey.Value(key));
      if (rule.kind == qvlPlacementRule::kOut && r.sections.empty()) continue;
      m_lookup->documentRule.push_back(int(n));
      rules.push_back(std::move(r));
    }
  }
  m_evaluator = std::make_unique<qvlRuleEvaluator>(int(m_students.size()), int(m_sections.size()), std::move(rules),
                                                   std::move(assignment));
}

// Defined here because destroying the unique_ptr needs the complete Lookup, which the header only
// declares.
qvlRulePageModel::~qvlRulePageModel() = default;

int qvlRulePageModel::StudentIndex(const qvlStudentObject* student) const {
  const auto it = m_lookup->students.find(student);
  return it == m_lookup->students.end() ? qvlRuleEvaluator::kNone : it->second;
}

int qvlRulePageModel::SectionIndex(const qvlSectionObject* section) const {
  const auto it = m_lookup->sections.find(section);
  return it == m_lookup->sections.end() ? qvlRuleEvaluator::kNone : it->second;
}

// Skipped rules make the numberings differ: if document rule 1 is skipped, evaluator rule 1 is
// document rule 2. An allowed verdict's rule of -1 makes at() throw.
int qvlRulePageModel::DocumentRule(int evaluatorRule) const {
  return m_evaluator->Rules().at(size_t(evaluatorRule)).source;
}

QString qvlRulePageModel::StudentName(const qvlStudentObject& student) {
  const QString first = Text::Trim(student.GetOtherField(QStringLiteral("first_name")));
  const QString last = Text::Trim(student.GetOtherField(QStringLiteral("last_name")));
  // Joins with a space only when both parts exist, so a single name has no stray blank.
  return first.isEmpty() ? last : last.isEmpty() ? first : first + QLatin1Char(' ') + last;
}

QString qvlRulePageModel::SectionName(const qvlSectionObject& section) {
  return section.GetCourseNumber() + QLatin1Char('.') + section.GetSectionNumber();
}

// The student has to be the one the verdict was asked about, since the verdict does not carry it
// and the pin and keep-out texts name it.
QString qvlRulePageModel::RefusalText(int student, const qvlRuleEvaluator::Verdict& verdict) const {
  if (verdict.allowed) return {};
  const auto sectionName = [this](int c) {
    return c >= 0 && size_t(c) < m_sections.size() ? SectionName(*m_sections[size_t(c)])
                                                   : QStringLiteral("a section not on this page");
  };
  const auto studentName = [this](int s) {
    return s >= 0 && size_t(s) < m_students.size() ? StudentName(*m_students[size_t(s)]) : QString();
  };
  switch (verdict.kind) {
    case qvlPlacementRule::kApart:
      return QStringLiteral("Keep apart: %1 is already in %2")
          .arg(studentName(verdict.partner), sectionName(verdict.section));
    case qvlPlacementRule::kTogether:
      return QStringLiteral("Keep together: %1 is in %2")
          .arg(studentName(verdict.partner), sectionName(verdict.section));
    case qvlPlacementRule::kPin:
      return QStringLiteral("Pin: %1 is pinned to %2").arg(studentName(student), sectionName(verdict.section));
    case qvlPlacementRule::kOut:
      return QStringLiteral("Keep out: %1 is kept out of %2").arg(studentName(student), sectionName(verdict.section));
    case qvlPlacementRule::kFriends: break;
  }
  return {};
}
