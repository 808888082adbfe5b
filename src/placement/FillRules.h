#pragma once
// How a fill honours the hard placement rules (docs/placement.md): what a
// run keeps about its students and sections in the evaluator's indices, and
// the questions the fills ask it. The evaluator answers every rule
// question; the fill only asks it and moves whole keep-together sets.

#include "FillBalanceField.h"

#include <functional>
#include <memory>
#include <vector>

class FillState;
class qvlRuleEvaluator;
class qvlRulePageModel;

class FillRules {
 public:
  // Null when the model holds no hard rule.
  static std::unique_ptr<FillRules> Make(FillState& state, qvlRulePageModel& model);

  // Starts the student's turn: false when it was already placed or left out
  // with its keep-together set; otherwise the set to move is made current.
  bool BeginTurn(int student);
  // Whether the rules let the current set into section (with room for all
  // of it in pass 0).
  bool Allow(int pass, int section) const;
  // FitsRow of the student's match class, narrowed to the sections the
  // rules allow the current set (Allow, for every section).
  const char* FitsRow(int pass, int student);
  // Places the current set in section, balancing counts included.
  void PlaceCurrent(int section, FillBalanceFields& fields);
  // Leaves the current set out, whole, appending it to leftovers.
  void LeaveOutCurrent(std::vector<int>& leftovers);
  // Pinned students first, each with its set, into their sections; placed
  // is told each section that took a set.
  void PlacePinned(int pass, FillBalanceFields& fields, const std::function<void(int section)>& placed);
  // The leftovers wait for another pass.
  void Requeue(const std::vector<int>& leftovers);

 private:
  explicit FillRules(FillState& state) : m_state(state) {}

  FillState& m_state;
  qvlRuleEvaluator* evaluator = nullptr;
  std::vector<int> studentOf;       // filler student entry -> evaluator student (kNone: unknown to the rules)
  std::vector<int> sectionOf;       // filler section entry -> evaluator section
  std::vector<int> entryOfSection;  // evaluator section -> filler section entry (-1: not a candidate)
  std::vector<int> entryOfStudent;  // evaluator student -> filler student entry (-1: not being placed)
  enum eState : char { kWaiting = 0, kPlaced = 1, kLeftOut = 2 };
  std::vector<char> state;  // per filler student entry
  // The set whose turn it is: filler entries and evaluator indices.
  std::vector<int> current;
  std::vector<int> currentRules;
  std::vector<char> fits;  // FitsRow's row
};
