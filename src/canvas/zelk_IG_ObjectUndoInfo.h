#pragma once
// What an object reports after a click on one of its hot spots changed it:
// the undo object that restores it, where to file it and the action's name.

#include "zelk_IG_ObjectUndoObject.h"

#include <QString>

#include <memory>

class zelk_IG_ObjectUndoInfo {
 public:
  // Where a legacy undo action files an affected object: 0 at the end,
  // 1 ascending by position, 2 descending by position.
  enum eObjectOrder { kAppend = 0, kAscending = 1, kDescending = 2 };

  zelk_IG_ObjectUndoInfo(std::shared_ptr<zelk_IG_ObjectUndoObject> object, int order, QString name)
      : pObject(std::move(object)), pActionObjectOrder(order), pActionName(std::move(name)) {}

  const std::shared_ptr<zelk_IG_ObjectUndoObject>& GetObject() const { return pObject; }
  int ActionObjectOrder() const { return pActionObjectOrder; }
  QString ActionName() const { return pActionName; }

 private:
  std::shared_ptr<zelk_IG_ObjectUndoObject> pObject;
  int pActionObjectOrder;
  QString pActionName;
};
