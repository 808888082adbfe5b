#pragma once
// The balance optimiser: from a placement of students in sections, moves and
// swaps them between the sections to even out the balancing fields and meet
// friend requests, never breaking a hard rule, a maximum enrollment or house
// and team matching, never moving a student it is told to keep, and moving a
// keep-together set only as a whole. It works on a qvlBalanceProblem (plain
// arrays) and scores with qvlBalanceScore; the hard rules are asked through a
// qvlRuleGate, which the page's rule evaluator answers. The search is
// deterministic for a seed: its budget is counted in moves, its random numbers
// come from a fixed generator, ties go by index. docs/placement.md ("The
// search") describes it.

#include "qvlBalanceScore.h"

#include <cstdint>
#include <vector>

// What the optimiser asks about the hard rules, for the placement it holds.
class qvlRuleGate {
 public:
  virtual ~qvlRuleGate() = default;
  // Whether the student may go to the section with everyone else where they
  // are now.
  virtual bool MayGo(int student, int section) const = 0;
  // Whether the students may go to the section together (a keep-together
  // set moving as one).
  virtual bool MayGoTogether(const std::vector<int>& students, int section) const = 0;
  // Whether a hard rule of the student is broken where it is now.
  virtual bool Broken(int student) const = 0;
  // The student has moved; from and to are sections.
  virtual void Moved(int student, int from, int to) = 0;
};

struct qvlBalanceOptions {
  uint64_t seed = 1;
  // Moves tried, at most; 0 picks a budget from the number of students.
  int64_t budget = 0;
};

struct qvlBalanceResult {
  std::vector<int> placement;  // the section of each student, as the problem's
  qvlBalanceScore::Summary before;
  qvlBalanceScore::Summary after;
  double costBefore = 0;
  double costAfter = 0;
  int64_t tried = 0;  // moves tried
  int64_t made = 0;   // moves kept in the end result
  int repaired = 0;   // students moved off a broken hard rule
};

// rules may be null: no hard rules but the problem's own (pins, matching,
// maximums, sets).
qvlBalanceResult qvlOptimiseBalance(const qvlBalanceProblem& problem, const qvlBalanceOptions& options,
                                    qvlRuleGate* rules);
