#pragma once
// Home-room fill (docs/placement.md): each student into the first section,
// in section order, whose room is the student's home-room field.

#include "FillBalanceField.h"

#include <QString>

class FillState;

class HomeRoomFill {
 public:
  explicit HomeRoomFill(FillState& state) : m_state(state) {}
  // Places the students of the state's queue (pinned ones first under rules).
  void Run(const QString& homeRoomField);

 private:
  FillState& m_state;
  FillBalanceFields m_noFields;  // home-room fill does not balance
};
