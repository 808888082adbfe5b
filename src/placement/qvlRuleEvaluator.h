#pragma once
// qvlRuleEvaluator: the one answer to every question about placement rules
// (what they mean is written down in docs/placement-rules.md). The fills,
// the optimiser, the checks report, the drag warning and the command line
// all ask it; nothing else interprets rules.
//
// It works on plain indices built once per run: students 0..n-1, sections
// 0..m-1, and per student the section it is in (kNone: not in a section of
// the run). Rules are given over those indices (Rule); a student a document
// rule names that is not in the run is left out of the run's rule, and a
// rule that keeps fewer than the students it needs to mean anything (one
// student kept apart or together, a pin or keep-out of nobody, a friend
// request without the asker or without anyone asked) has no effect.
//
// Costs: Check is proportional to the sizes of the rules of the student
// asked about; Move and Swap update every answer in time proportional to the
// sizes of the rules of the students moved, never to the run; construction
// and Violations are linear in students plus the sizes of all rules.
//
// Indices passed in must lie in the run (students 0..n-1; sections kNone or
// 0..m-1). One evaluator belongs to one thread at a time: CheckAll and
// TogetherUnit use scratch space of the evaluator.
//
// For a page of the document as it stands, qvlRulePageModel (below) builds
// the indices and the evaluator and turns answers back into objects and
// texts.

#include "qvlPlacementRules.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <span>
#include <unordered_set>
#include <vector>

class qvlCanvas;
class qvlSectionObject;
class qvlStudentObject;

class qvlRuleEvaluator {
 public:
  static constexpr int kNone = -1;
  using Kind = qvlPlacementRule::eKind;

  // One rule over the run's indices.
  struct Rule {
    Kind kind = qvlPlacementRule::kApart;
    // Student indices (a repeated index counts once); friends: the asker
    // first.
    std::vector<int> students;
    // Section indices. pin: exactly one (kNone when the pinned section is
    // not in the run: the student may then go to no section of the run);
    // out: the kept-out sections of the run (outside ones dropped); other
    // kinds: none.
    std::vector<int> sections;
    // The caller's number for the rule (the page model: its position in the
    // document's list, from 0). Only reported back.
    int source = -1;
  };

  // The answer to "may this student go there".
  struct Verdict {
    bool allowed = true;
    int rule = -1;  // the refusing rule (index into Rules()); -1 when allowed
    Kind kind = qvlPlacementRule::kApart;
    int partner = kNone;  // apart: the partner already there; together: a partner elsewhere
    int section = kNone;  // together: the partner's section; pin: the pinned section
    explicit operator bool() const { return allowed; }
  };

  // A hard rule broken by the placement as it stands.
  struct Violation {
    int rule = -1;              // index into Rules()
    std::vector<int> students;  // who breaks it: apart, the members sharing a
                                // section; together, every placed member; pin
                                // and out, the student
  };

  // students, sections: n and m. assignment: one entry per student (section
  // index or kNone); shorter lists are padded with kNone. Rules whose
  // indices lie outside the run are dropped whole.
  qvlRuleEvaluator(int students, int sections, std::vector<Rule> rules, std::vector<int> assignment);
  ~qvlRuleEvaluator();
  qvlRuleEvaluator(const qvlRuleEvaluator&);
  qvlRuleEvaluator& operator=(const qvlRuleEvaluator&);

  int StudentCount() const { return m_students; }
  int SectionCount() const { return m_sections; }
  const std::vector<Rule>& Rules() const { return m_rules; }
  // Whether any rule of the run has an effect (hard or soft).
  bool HasRules() const { return m_effective > 0; }
  bool HasHardRules() const { return m_effectiveHard > 0; }
  int SectionOf(int student) const { return m_assignment[size_t(student)]; }
  const std::vector<int>& Assignment() const { return m_assignment; }
  // The rules (indices into Rules()) that name the student and have an effect.
  std::span<const int> RulesOf(int student) const;

  // ---- may the student go there
  // Whether the student may be placed in section, the placement of every
  // other student as it stands (where the student is now does not count).
  Verdict Check(int student, int section) const;
  // The same for a set of students moved into section together: each of them
  // must pass Check, and no rule may forbid two of them sharing the section.
  Verdict CheckAll(const std::vector<int>& students, int section) const;
  // The section a pin puts the student in: kNone when not pinned or pinned
  // outside the run; IsPinned tells the two apart.
  int PinnedSection(int student) const;
  bool IsPinned(int student) const;
  // The members of the student's keep-together rules, taken together
  // (transitively: two sets sharing a student are one unit), the student
  // first, then in index order; just the student when it has none.
  std::vector<int> TogetherUnit(int student) const;

  // ---- changes
  void Move(int student, int section);  // section may be kNone
  void Swap(int a, int b);

  // ---- what holds now
  int BrokenCount() const { return m_brokenCount; }
  bool IsBroken(int rule) const { return m_ruleState[size_t(rule)].broken; }
  // Every broken hard rule, in rule order.
  std::vector<Violation> Violations() const;
  // How many broken hard rules name the student.
  int BrokenRulesOfStudent(int student) const;
  // Friend requests with an effect, and those met (the asker shares a
  // section with at least one of the students asked for).
  int FriendRequests() const { return m_friendRequests; }
  int FriendRequestsMet() const { return m_friendsMet; }
  bool IsFriendRequestMet(int rule) const;

 private:
  struct Occupancy {
    int section = kNone;
    int count = 0;
  };
  struct RuleState {
    bool effective = false;
    bool broken = false;
    bool met = false;  // friends
    // apart and together: placed members per section (small, unsorted).
    std::vector<Occupancy> occupied;
    int crowded = 0;  // apart: sections holding two or more members
  };
  Verdict CheckOne(int student, int section, const std::vector<char>* moving) const;
  void Leave(int rule, int section);
  void Enter(int rule, int section);
  void Refresh(int rule);
  void SetBroken(int rule, bool broken);

  int m_students = 0;
  int m_sections = 0;
  std::vector<Rule> m_rules;
  std::vector<int> m_assignment;
  std::vector<RuleState> m_ruleState;
  // Per student: the effective rules naming it (m_rulesOfStart[s] ..
  // m_rulesOfStart[s + 1] in m_rulesOf).
  std::vector<int> m_rulesOfStart;
  std::vector<int> m_rulesOf;
  mutable std::vector<char> m_moving;  // CheckAll's marks, all 0 between calls
  std::vector<int> m_studentBroken;    // broken hard rules per student
  int m_effective = 0;
  int m_effectiveHard = 0;
  int m_brokenCount = 0;
  int m_friendRequests = 0;
  int m_friendsMet = 0;
};

// A page of the document as it stands, as one run of the evaluator: its
// students (in sections first, in section order then row order; then those
// in groups and loose ones, unplaced), its sections (in page order), and the
// rules naming at least one of its students. Students given as extra (a fill
// holds students it took out of the page) join as unplaced.
class qvlRulePageModel {
 public:
  using StudentPtr = std::shared_ptr<qvlStudentObject>;
  using SectionPtr = std::shared_ptr<qvlSectionObject>;

  // held: the ids the document holds (qvlCanvas::HeldStudentIDs), when the
  // caller builds models of many pages and works them out once; null to
  // work them out here.
  qvlRulePageModel(const qvlCanvas& canvas, qint64 page, const std::vector<StudentPtr>& extra = {},
                   const std::unordered_set<qint64>* held = nullptr);
  ~qvlRulePageModel();

  const std::vector<StudentPtr>& Students() const { return m_students; }
  const std::vector<SectionPtr>& Sections() const { return m_sections; }
  qvlRuleEvaluator& Evaluator() { return *m_evaluator; }
  const qvlRuleEvaluator& Evaluator() const { return *m_evaluator; }
  // The index of an object of the run; kNone when not in it.
  int StudentIndex(const qvlStudentObject* student) const;
  int SectionIndex(const qvlSectionObject* section) const;
  // The document rule behind an evaluator rule (its position in the
  // document's list, from 0).
  int DocumentRule(int evaluatorRule) const;

  // Why a move is refused, for the status line: for example
  // "Keep apart: Ana Diaz is already in ENG7.2". Empty when allowed.
  QString RefusalText(int student, const qvlRuleEvaluator::Verdict& verdict) const;
  // A student's name in such texts ("First Last").
  static QString StudentName(const qvlStudentObject& student);
  // A section's name in such texts ("COURSE.SECTION").
  static QString SectionName(const qvlSectionObject& section);

 private:
  std::vector<StudentPtr> m_students;
  std::vector<SectionPtr> m_sections;
  std::unique_ptr<qvlRuleEvaluator> m_evaluator;
  struct Lookup;
  std::unique_ptr<Lookup> m_lookup;
};
