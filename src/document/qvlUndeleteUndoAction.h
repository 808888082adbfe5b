#pragma once
// Marks the undo step that brought back a deleted section or student; the
// document canvas recognises it by its type and keeps the deleted sets right.

#include "zelk_IG_CanvasUndoActions.h"

class qvlUndeleteUndoAction : public zelk_IG_ObjectUndoAction {
 public:
  using zelk_IG_ObjectUndoAction::zelk_IG_ObjectUndoAction;
  // The object's place in deletion order before the undelete: undoing puts
  // it back there, so the deleted list reads as it did.
  void SetDeletedAt(qsizetype at) { m_deletedAt = at; }
  qsizetype DeletedAt() const { return m_deletedAt; }

 private:
  qsizetype m_deletedAt = -1;
};
