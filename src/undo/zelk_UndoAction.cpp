/*
 * Stores undo objects in order for an owner to fetch and process. Both ways of adding refuse null,
 * so empty slots come from PrepareForDestruction, after which GetAffectedObject returns null for a
 * valid position without a beep.
 */
#include "zelk_UndoAction.h"

#include "UserServices.h"

void zelk_UndoAction::AddAffectedObject(std::shared_ptr<zelk_UndoObjectCore> undoObject) {
  if (undoObject) pAffectedObjects.push_back(std::move(undoObject));
}

void zelk_UndoAction::InsertAffectedObject(std::shared_ptr<zelk_UndoObjectCore> undoObject, qint64 index) {
  if (!undoObject) return;
  // With three objects, index 1 makes the new one second, while 3 and -1 both append. A negative
  // index does not mean the front, unlike in zelk_CompoundUndoAction::InsertAction.
  if (index >= 0 && index < qint64(pAffectedObjects.size()))
    pAffectedObjects.insert(pAffectedObjects.begin() + index, std::move(undoObject));
  else
    pAffectedObjects.push_back(std::move(undoObject));
}

std::shared_ptr<zelk_UndoObjectCore> zelk_UndoAction::GetAffectedObject(qint64 i) const {
  if (i < 1 || i > qint64(pAffectedObjects.size())) {
    Beep();
    return nullptr;
  }
  return pAffectedObjects[size_t(i - 1)];
}

void zelk_UndoAction::PrepareForDestruction() {
  for (auto& object : pAffectedObjects) {
    // The check lets this method run a second time over slots it has already emptied.
    if (object) object->PrepareForDestruction();
    object.reset();
  }
}
