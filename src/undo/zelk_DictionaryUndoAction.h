#pragma once
// The dictionary counterpart of zelk_SimpleUndoAction: shallow copies of the
// entries (same keys, same values) when recorded and just before each undo.

#include "Dictionary.h"
#include "zelk_UndoActionCore.h"

#include <QVariant>

#include <memory>

class zelk_DictionaryUndoAction : public zelk_UndoActionCore {
 public:
  using DictionaryType = Dictionary<QVariant>;

  // Keeps the dictionary and a shallow copy of its present entries.
  zelk_DictionaryUndoAction(QString menuText, int actionType, std::shared_ptr<DictionaryType> dictionary);

  virtual void UndoDictionaryChanges();
  virtual void RedoDictionaryChanges();
  const std::shared_ptr<DictionaryType>& DictionaryReference() const { return pDictionaryReference; }

  void PrepareForDestruction() override;

 protected:
  std::shared_ptr<DictionaryType> pDictionaryReference;
  std::shared_ptr<DictionaryType> pOriginalDictionaryStateCopy;
  std::shared_ptr<DictionaryType> pNewDictionaryStateCopy;
};
