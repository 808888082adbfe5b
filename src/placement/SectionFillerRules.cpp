// How SectionFiller honours the hard placement rules (docs/placement.md):
// the evaluator answers every rule question; here the fill only asks it and
// moves whole keep-together sets.

#include "SectionFillerRules.h"
#include "SectionFillerIndex.h"

#include <algorithm>

void SectionFiller::UseRules(qvlRulePageModel& model) {
  qvlRuleEvaluator& evaluator = model.Evaluator();
  m_rules.reset();
  if (!evaluator.HasHardRules()) return;
  auto run = std::make_unique<RuleRun>();
  run->evaluator = &evaluator;
  run->entryOfSection.assign(size_t(evaluator.SectionCount()), -1);
  run->entryOfStudent.assign(size_t(evaluator.StudentCount()), -1);
  for (size_t i = 0; i < m_sections.size(); ++i) {
    const int c = model.SectionIndex(m_sections[i].object.get());
    run->sectionOf.push_back(c);
    if (c != qvlRuleEvaluator::kNone && run->entryOfSection[size_t(c)] < 0) run->entryOfSection[size_t(c)] = int(i);
  }
  for (size_t i = 0; i < pOriginalStudents.size(); ++i) {
    const int s = model.StudentIndex(pOriginalStudents[i].object.get());
    run->studentOf.push_back(s);
    if (s != qvlRuleEvaluator::kNone) {
      run->entryOfStudent[size_t(s)] = int(i);
      // A student being placed is in no section until the fill puts it there.
      evaluator.Move(s, qvlRuleEvaluator::kNone);
    }
  }
  run->state.assign(pOriginalStudents.size(), RuleRun::kWaiting);
  m_rules = std::move(run);
}

bool SectionFiller::RulesBeginTurn(int student) {
  RuleRun& r = *m_rules;
  if (r.state[size_t(student)] != RuleRun::kWaiting) return false;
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
    if (entry < 0 || r.state[size_t(entry)] != RuleRun::kWaiting) continue;
    r.current.push_back(entry);
    r.currentRules.push_back(member);
  }
  return true;
}

bool SectionFiller::RulesAllow(int pass, int section) const {
  const RuleRun& r = *m_rules;
  if (pass == 0 && r.current.size() > 1 && m_available[size_t(section)] < r.current.size()) return false;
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

const char* SectionFiller::RulesFitsRow(int pass, int student) {
  const char* matches = FitsRow(pOriginalStudents[size_t(student)].match);
  std::vector<char>& row = m_rules->fits;
  row.assign(std::max<size_t>(m_sections.size(), 1), 0);
  for (size_t s = 0; s < m_sections.size(); ++s) row[s] = (!matches || matches[s]) && RulesAllow(pass, int(s)) ? 1 : 0;
  return row.data();
}

void SectionFiller::PlaceCurrent(int section, std::vector<BalanceField>& fields) {
  RuleRun& r = *m_rules;
  const int c = r.sectionOf[size_t(section)];
  for (int entry : r.current) {
    Place(entry, section);
    for (BalanceField& f : fields) ++HolderRow(f, f.studentValue[size_t(entry)], true)[section];
    r.state[size_t(entry)] = RuleRun::kPlaced;
    const int s = r.studentOf[size_t(entry)];
    if (s != qvlRuleEvaluator::kNone) r.evaluator->Move(s, c);
  }
}

void SectionFiller::LeaveOut(int student) {
  if (!m_rules) {
    pLeftoverStudents.push_back(student);
    return;
  }
  for (int entry : m_rules->current) {
    pLeftoverStudents.push_back(entry);
    m_rules->state[size_t(entry)] = RuleRun::kLeftOut;
  }
}

void SectionFiller::PlacePinned(int pass, std::vector<BalanceField>& fields) {
  RuleRun& r = *m_rules;
  // In the fill's own order: the queue is taken from its end.
  const std::vector<int> queue(pSortedStudents.rbegin(), pSortedStudents.rend());
  for (int student : queue) {
    const int s = r.studentOf[size_t(student)];
    if (s == qvlRuleEvaluator::kNone || !r.evaluator->IsPinned(s)) continue;
    if (!RulesBeginTurn(student)) continue;
    const int c = r.evaluator->PinnedSection(s);
    const int section = c == qvlRuleEvaluator::kNone ? -1 : r.entryOfSection[size_t(c)];
    // A pin counts against the maximum like any placement.
    if (section < 0 || (pass == 0 && m_available[size_t(section)] == 0) || !RulesAllow(pass, section)) {
      LeaveOut(student);
      continue;
    }
    PlaceCurrent(section, fields);
    if (m_index) {
      IndexReposition(section);
    } else if (pFillType != kFillAlphabetical) {
      // Random fill keeps its sections ordered by how full they are.
      const auto at = std::find(pSections.begin(), pSections.end(), section);
      if (at != pSections.end()) {
        pSections.erase(at);
        AddSectionSorted(section);
      }
    }
  }
}
