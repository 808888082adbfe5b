/*
 * Pairs a live object or dictionary with a copy of its state made at construction, next to
 * optional extra data held by the common base. The two variants differ in how they copy: an object
 * through its own Copy, a dictionary through zelk_DictionaryCopyable. At the end each drops its
 * own pair and then lets the base dispose of the extra data.
 */
#include "zelk_UndoObject.h"

#include "zelk_DictionaryCopyable.h"

QString zelk_UndoObjectCore::GetActionTypeName() const {
  switch (pActionType) {
    case kCreate: return QStringLiteral("Create");
    case kDelete: return QStringLiteral("Delete");
    case kChange: return QStringLiteral("Change");
    default: return QStringLiteral("Unknown");
  }
}

// Returns a copy, so a caller adding or removing entries does not alter the recorded data.
std::shared_ptr<UndoOtherData> zelk_UndoObjectCore::GetOtherData() const {
  return zelk_DictionaryCopyable::Copy(pOtherData.get());
}

void zelk_UndoObjectCore::PrepareForDestruction() {
  // Clearing empties the shared dictionary itself, also for anyone else still holding it; the
  // reset alone would only give up this reference.
  if (pOtherData) pOtherData->Clear();
  pOtherData.reset();
}

zelk_UndoObject::zelk_UndoObject(int actionType, std::shared_ptr<zelk_CopyableObject> object,
                                 std::shared_ptr<UndoOtherData> otherData)
    : zelk_UndoObjectCore(actionType, std::move(otherData)), pOriginalObjectReference(std::move(object)) {
  // Without an object both members stay null and only the type and extra data are recorded.
  if (pOriginalObjectReference) pSavedObjectCopy = pOriginalObjectReference->Copy();
}

void zelk_UndoObject::PrepareForDestruction() {
  pSavedObjectCopy.reset();
  pOriginalObjectReference.reset();
  zelk_UndoObjectCore::PrepareForDestruction();
}

zelk_DictionaryUndoObject::zelk_DictionaryUndoObject(int actionType, std::shared_ptr<DictionaryType> dictionary,
                                                     std::shared_ptr<UndoOtherData> otherData)
    : zelk_UndoObjectCore(actionType, std::move(otherData)), pOriginalObjectReference(std::move(dictionary)) {
  if (pOriginalObjectReference) pSavedObjectCopy = zelk_DictionaryCopyable::Copy(pOriginalObjectReference.get());
}

void zelk_DictionaryUndoObject::PrepareForDestruction() {
  pSavedObjectCopy.reset();
  pOriginalObjectReference.reset();
  // This override replaces the base version, so without the call the extra data would stay held.
  zelk_UndoObjectCore::PrepareForDestruction();
}
