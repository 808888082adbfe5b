/*
 * Restores an object by writing a saved copy back into it, so the object stays the same one for
 * its other holders. Undo needs a captured object, and redo needs an earlier undo, because only
 * undo makes the copy that redo reads.
 */
#include "zelk_SimpleUndoAction.h"

zelk_SimpleUndoAction::zelk_SimpleUndoAction(QString menuText, int actionType,
                                             std::shared_ptr<zelk_CopyableObject> object)
    : zelk_UndoActionCore(std::move(menuText), actionType) {
  CaptureObject(std::move(object));
}

void zelk_SimpleUndoAction::CaptureObject(std::shared_ptr<zelk_CopyableObject> object) {
  pObjectReference = std::move(object);
  // Capture has to happen before the object is changed, since this copy is the state undo goes
  // back to.
  pOriginalObjectStateCopy = pObjectReference ? pObjectReference->Copy() : nullptr;
}

void zelk_SimpleUndoAction::UndoObjectChanges() {
  if (!pObjectReference || !pOriginalObjectStateCopy) return;
  // Copied before the object is overwritten, or the state for redo would be lost.
  pNewObjectStateCopy = pObjectReference->Copy();
  pObjectReference->CopyFrom(*pOriginalObjectStateCopy);
}

void zelk_SimpleUndoAction::RedoObjectChanges() {
  if (!pObjectReference || !pNewObjectStateCopy) return;
  pObjectReference->CopyFrom(*pNewObjectStateCopy);
}

void zelk_SimpleUndoAction::PrepareForDestruction() {
  pObjectReference.reset();
  pOriginalObjectStateCopy.reset();
  pNewObjectStateCopy.reset();
}
