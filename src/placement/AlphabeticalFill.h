#pragma once
// Alphabetical fill (docs/placement.md): students by name, each into the
// first section in list order that has room and fits its match name.

#include "FillBalanceField.h"

class FillState;

class AlphabeticalFill {
 public:
  explicit AlphabeticalFill(FillState& state) : m_state(state) {}
  // Places the students of the state's queue (pinned ones first under rules).
  void Run();

 private:
  FillState& m_state;
  FillBalanceFields m_noFields;  // alphabetical fill does not balance
};
