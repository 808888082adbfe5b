#pragma once
// SectionFiller's private part for the placement rules: what a run keeps
// about its students and sections in the evaluator's indices. Included by
// SectionFiller.cpp and SectionFillerRules.cpp only.

#include "SectionFiller.h"
#include "qvlRuleEvaluator.h"

#include <vector>

struct SectionFiller::RuleRun {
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
  std::vector<char> fits;  // RulesFitsRow's row

  void Requeue(const std::vector<int>& leftovers) {
    for (int s : leftovers) state[size_t(s)] = kWaiting;
  }
};
