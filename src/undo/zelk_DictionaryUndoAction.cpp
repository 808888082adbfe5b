/*
 * Puts a dictionary back to its recorded entries and forward again, always changing the same
 * dictionary object so that its other holders see the result. The constructor makes the copy that
 * undo reads, and undo makes the copy that redo reads. Redo therefore does nothing until an undo
 * has run.
 */
#include "zelk_DictionaryUndoAction.h"

#include "zelk_DictionaryCopyable.h"

zelk_DictionaryUndoAction::zelk_DictionaryUndoAction(QString menuText, int actionType,
                                                     std::shared_ptr<DictionaryType> dictionary)
    : zelk_UndoActionCore(std::move(menuText), actionType), pDictionaryReference(std::move(dictionary)) {
  if (pDictionaryReference) pOriginalDictionaryStateCopy = zelk_DictionaryCopyable::Copy(pDictionaryReference.get());
}

void zelk_DictionaryUndoAction::UndoDictionaryChanges() {
  if (!pDictionaryReference || !pOriginalDictionaryStateCopy) return;
  // This copy must come before CopyFrom; taken afterwards it would hold the original entries, and
  // redo would change nothing.
  pNewDictionaryStateCopy = zelk_DictionaryCopyable::Copy(pDictionaryReference.get());
  zelk_DictionaryCopyable::CopyFrom(*pDictionaryReference, pOriginalDictionaryStateCopy.get());
}

void zelk_DictionaryUndoAction::RedoDictionaryChanges() {
  if (!pDictionaryReference || !pNewDictionaryStateCopy) return;
  zelk_DictionaryCopyable::CopyFrom(*pDictionaryReference, pNewDictionaryStateCopy.get());
}

void zelk_DictionaryUndoAction::PrepareForDestruction() {
  // With the references gone, a later undo or redo returns at its first check.
  pDictionaryReference.reset();
  pOriginalDictionaryStateCopy.reset();
  pNewDictionaryStateCopy.reset();
}
