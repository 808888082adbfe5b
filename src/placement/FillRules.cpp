// How a fill honours the hard placement rules (docs/placement.md): the
// evaluator answers every rule question; here the fill only asks it and
// moves whole keep-together sets.

#include "FillRules.h"

#include "FillState.h"
#include "qvlRuleEvaluator.h"

#include <algorithm>

std::unique_ptr<FillRules> FillRules::Make(FillState& st, qvlRulePageModel& model) {
  qvlRuleEvaluator& evaluator = model.Evaluator();
  if (!evaluator.HasHardRules()) return nullptr;
  std::unique_ptr<FillRules> run(new FillRules(st));
  run->evaluator = &evaluator;
  run->entryOfSection.assign(size_t(evaluator.SectionCount()), -1);
  run->entryOfStudent.assign(size_t(evaluator.StudentCount()), -1);
  for (size_t i = 0; i < st.m_sections.size(); ++i) {
    const int c = model.SectionIndex(st.m_sections[i].object.get());
    run->sectionOf.push_back(c);
    if (c != qvlRuleEvaluator::kNone && run->entryOfSection[size_t(c)] < 0) run->entryOfSection[size_t(c)] = int(i);
  }
  for (size_t i = 0; i < st.pOriginalStudents.size(); ++i) {
    const int s = model.StudentIndex(st.pOriginalStudents[i].object.get());
    run->studentOf.push_back(s);
    if (s != qvlRuleEvaluator::kNone) {
      run->entryOfStudent[size_t(s)] = int(i);
      // A student being placed is in no section until the fill puts it there.
      evaluator.Move(s, qvlRuleEvaluator::kNone);
    }
  }
  run->state.assign(st.pOriginalStudents.size(), kWaiting);
  return run;
}

bool FillRules::BeginTurn(int student) {
  FillRules& r = *this;
  if (r.state[size_t(student)] != kWaiting) return false;
  r.current.clear();
  r.currentRules.clear();
  const int s = r.studentOf[size_t(student)];
  if (s == qvlRuleEvaluator::kNone) {
    r.current.push_back(student);
    return true;
  }
  // The set moves with its first member's turn: the members still waiting.
  // Members already in sections bind it through the evaluator's answers.
  for (int member : r.evaluator->TogetherUnit(s)) {
    const int entry = r.entryOfStudent[size_t(member)];
    if (entry < 0 || r.state[size_t(entry)] != kWaiting) continue;
    r.current.push_back(entry);
    r.currentRules.push_back(member);
  }
  return true;
}

bool FillRules::Allow(int pass, int section) const {
  const FillRules& r = *this;
  if (pass == 0 && r.current.size() > 1 && m_state.m_available[size_t(section)] < r.current.size()) return false;
  const int c = r.sectionOf[size_t(section)];
  if (r.currentRules.empty()) return true;
  // A candidate the rules do not know (not on the page) is allowed only
  // when nothing binds the set to a section.
  if (c == qvlRuleEvaluator::kNone) {
    for (int s : r.currentRules)
      for (int rule : r.evaluator->RulesOf(s))
        if (r.evaluator->Rules()[size_t(rule)].kind != qvlPlacementRule::kFriends) return false;
    return true;
  }
  return r.currentRules.size() == 1 ? bool(r.evaluator->Check(r.currentRules[0], c))
                                    : bool(r.evaluator->CheckAll(r.currentRules, c));
}

const char* FillRules::FitsRow(int pass, int student) {
  const char* matches = m_state.FitsRow(m_state.pOriginalStudents[size_t(student)].match);
  std::vector<char>& row = fits;
  row.assign(std::max<size_t>(m_state.m_sections.size(), 1), 0);
  for (size_t s = 0; s < m_state.m_sections.size(); ++s)
    row[s] = (!matches || matches[s]) && Allow(pass, int(s)) ? 1 : 0;
  return row.data();
}

void FillRules::PlaceCurrent(int section, FillBalanceFields& fields) {
  FillRules& r = *this;
  const int c = r.sectionOf[size_t(section)];
  for (int entry : r.current) {
    m_state.Place(entry, section);
    for (FillBalanceField& f : fields)
      ++f.HolderRow(f.studentValue[size_t(entry)], true, m_state.m_sections.size())[section];
    r.state[size_t(entry)] = kPlaced;
    const int s = r.studentOf[size_t(entry)];
    if (s != qvlRuleEvaluator::kNone) r.evaluator->Move(s, c);
  }
}

void FillRules::LeaveOutCurrent(std::vector<int>& leftovers) {
  for (int entry : current) {
    leftovers.push_back(entry);
    state[size_t(entry)] = kLeftOut;
  }
}

void FillRules::Requeue(const std::vector<int>& leftovers) {
  for (int s : leftovers) state[size_t(s)] = kWaiting;
}

void FillRules::PlacePinned(int pass, FillBalanceFields& fields, const std::function<void(int section)>& placed) {
  FillRules& r = *this;
  // In the fill's own order: the queue is taken from its end.
  const std::vector<int> queue(m_state.pSortedStudents.rbegin(), m_state.pSortedStudents.rend());
  for (int student : queue) {
    const int s = r.studentOf[size_t(student)];
    if (s == qvlRuleEvaluator::kNone || !r.evaluator->IsPinned(s)) continue;
    if (!BeginTurn(student)) continue;
    const int c = r.evaluator->PinnedSection(s);
    const int section = c == qvlRuleEvaluator::kNone ? -1 : r.entryOfSection[size_t(c)];
    // A pin counts against the maximum like any placement.
    if (section < 0 || (pass == 0 && m_state.m_available[size_t(section)] == 0) || !Allow(pass, section)) {
      LeaveOutCurrent(m_state.pLeftoverStudents);
      continue;
    }
    PlaceCurrent(section, fields);
    placed(section);
  }
}
