#pragma once
// The root of every undo action: a menu text (what follows "Undo " or "Redo "
// in the Edit menu) and an action type.

#include <QString>

class zelk_UndoActionCore {
 public:
  enum eActionType { kCreate = 1, kChange = 2, kDelete = 3, kMultiple = 4 };

  zelk_UndoActionCore(QString menuText, int actionType) : pActionType(actionType), pMenuText(std::move(menuText)) {}
  virtual ~zelk_UndoActionCore() = default;

  int ActionType() const { return pActionType; }
  // "Create", "Change", "Delete", "Multiple"; anything else "Unknown".
  QString ActionTypeName() const;
  QString MenuText() const { return pMenuText; }
  void SetMenuText(QString text) { pMenuText = std::move(text); }

  // Drops what the action holds so nothing it references outlives the
  // history; the core holds nothing.
  virtual void PrepareForDestruction() {}

 protected:
  int pActionType;
  QString pMenuText;
};
