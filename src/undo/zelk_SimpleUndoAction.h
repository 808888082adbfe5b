#pragma once
// A self-contained undo action over one object: a copy of its state when
// recorded, and at undo a copy of the state just before, so undo and redo can
// alternate any number of times.

#include "zelk_CopyableObject.h"
#include "zelk_UndoActionCore.h"

#include <memory>

class zelk_SimpleUndoAction : public zelk_UndoActionCore {
 public:
  // Keeps the object and a copy of its present state.
  zelk_SimpleUndoAction(QString menuText, int actionType, std::shared_ptr<zelk_CopyableObject> object);

  // The object takes back its recorded state; its state from just before is
  // kept for redo. Nothing happens without the object or the recorded copy.
  virtual void UndoObjectChanges();
  // The object takes back the state it had before the last undo.
  virtual void RedoObjectChanges();
  const std::shared_ptr<zelk_CopyableObject>& ObjectReference() const { return pObjectReference; }

  void PrepareForDestruction() override;

 protected:
  // For subclasses that record their own parts first: sets only the core;
  // CaptureObject then does what the public constructor does.
  zelk_SimpleUndoAction(QString menuText, int actionType) : zelk_UndoActionCore(std::move(menuText), actionType) {}
  void CaptureObject(std::shared_ptr<zelk_CopyableObject> object);

  std::shared_ptr<zelk_CopyableObject> pObjectReference;
  std::shared_ptr<zelk_CopyableObject> pOriginalObjectStateCopy;
  std::shared_ptr<zelk_CopyableObject> pNewObjectStateCopy;
};
