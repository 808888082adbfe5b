/*
 * Links a balance run to the placement rules of a page. The constructor matches the run's students
 * and sections to their indices in a rule page model, writes pins, keep-together sets and friend
 * requests into the run's problem, and last hands the page model to a gate that answers the
 * optimiser's questions. The evaluator inside holds the current placement, so a move has to be
 * reported through Moved before the next question is asked.
 */
#include "qvlBalanceRules.h"

#include "qvlBalanceModel.h"
#include "qvlCanvas.h"
#include "qvlRuleEvaluator.h"

namespace {

// The optimiser's indices turned into the page model's, and every question
// handed to the one evaluator.
class EvaluatorGate final : public qvlRuleGate {
 public:
  EvaluatorGate(std::unique_ptr<qvlRulePageModel> page, std::vector<int> students, std::vector<int> sections)
      : m_page(std::move(page)), m_students(std::move(students)), m_sections(std::move(sections)) {}
  bool MayGo(int student, int section) const override {
    return m_page->Evaluator().Check(m_students[size_t(student)], m_sections[size_t(section)]).allowed;
  }
  bool MayGoTogether(const std::vector<int>& students, int section) const override {
    std::vector<int> page;
    page.reserve(students.size());
    for (const int i : students) page.push_back(m_students[size_t(i)]);
    return m_page->Evaluator().CheckAll(page, m_sections[size_t(section)]).allowed;
  }
  bool Broken(int student) const override {
    return m_page->Evaluator().BrokenRulesOfStudent(m_students[size_t(student)]) > 0;
  }
  void Moved(int student, int, int to) override {
    m_page->Evaluator().Move(m_students[size_t(student)], m_sections[size_t(to)]);
  }

 private:
  std::unique_ptr<qvlRulePageModel> m_page;
  std::vector<int> m_students;  // model index -> page index
  std::vector<int> m_sections;
};

}  // namespace

qvlBalanceRules::qvlBalanceRules(const qvlCanvas& canvas, qint64 page, qvlBalanceModel& model) {
  auto pageModel = std::make_unique<qvlRulePageModel>(canvas, page);
  const auto& evaluator = pageModel->Evaluator();
  // This return and the two below leave the problem untouched and the gate null, which the
  // optimiser takes as no hard rules beyond the problem's own.
  if (!evaluator.HasRules()) return;
  auto& problem = model.Problem();
  const int n = int(model.Students().size());
  std::vector<int> students(static_cast<size_t>(n), -1);
  std::vector<int> sections(model.Sections().size(), -1);
  // The reverse map, page index to run index; -1 marks a student of the page who takes no part in
  // the run.
  std::vector<int> back(size_t(evaluator.StudentCount()), -1);
  for (int i = 0; i < n; ++i) {
    students[size_t(i)] = pageModel->StudentIndex(model.Students()[size_t(i)].get());
    if (students[size_t(i)] < 0) return;  // not a student of this page: the run is not the page's
    back[size_t(students[size_t(i)])] = i;
  }
  for (size_t s = 0; s < sections.size(); ++s) {
    sections[s] = pageModel->SectionIndex(model.Sections()[s].get());
    if (sections[s] < 0) return;
  }

  // Pinned students stay; a keep-together set moves as one, and stays when
  // one of its members is outside the run's sections.
  std::vector<char> seen(size_t(n), 0);
  for (int i = 0; i < n; ++i) {
    const int e = students[size_t(i)];
    // Tested before the seen check, so that a pinned student whose set is already recorded is
    // still held.
    if (evaluator.IsPinned(e)) problem.movable[size_t(i)] = 0;
    if (seen[size_t(i)]) continue;
    const auto unit = evaluator.TogetherUnit(e);
    if (unit.size() < 2) continue;
    std::vector<int> members;
    bool inside = true;
    for (const int m : unit) {
      const int mine = back[size_t(m)];
      if (mine < 0) {
        inside = false;
      } else {
        members.push_back(mine);
        seen[size_t(mine)] = 1;
      }
    }
    // With one of three members outside, the two inside are held in place but still recorded as a
    // unit.
    if (!inside)
      for (const int m : members) problem.movable[size_t(m)] = 0;
    problem.units.push_back(std::move(members));
  }
  // Friend requests among the run's students.
  problem.friends.assign(size_t(n), {});
  for (const auto& rule : evaluator.Rules()) {
    // The first student of the rule is the asker, the rest are the friends asked for. Friends
    // outside the run are dropped; an asker left with an empty list makes no request in the score.
    if (rule.kind != qvlPlacementRule::kFriends || rule.students.size() < 2) continue;
    const int asker = back[size_t(rule.students[0])];
    if (asker < 0) continue;
    for (size_t k = 1; k < rule.students.size(); ++k)
      if (const int friendIndex = back[size_t(rule.students[k])]; friendIndex >= 0)
        problem.friends[size_t(asker)].push_back(friendIndex);
  }
  // The page model only changes owner here, so it lives as long as the gate.
  m_gate = std::make_unique<EvaluatorGate>(std::move(pageModel), std::move(students), std::move(sections));
}

qvlBalanceRules::~qvlBalanceRules() = default;
