#pragma once
// What an undo action or undo object adds, in brackets, to its row in the
// application's undo debug window when its class name says too little.

#include <QString>

namespace zelk_Undo_Debug {

class DebugDisplayable {
 public:
  virtual ~DebugDisplayable() = default;
  virtual QString DebugDisplayText() const = 0;
};

}  // namespace zelk_Undo_Debug
