#pragma once
// Undo objects: one affected object of an undo action, remembered as a
// reference to the live object plus a copy of its state when recorded.

#include "Dictionary.h"
#include "zelk_CopyableObject.h"

#include <QString>
#include <QVariant>

#include <memory>

using UndoOtherData = Dictionary<QVariant>;

class zelk_UndoObjectCore {
 public:
  enum eActionType { kCreate = 1, kChange = 2, kDelete = 3, kMultiple = 4 };

  zelk_UndoObjectCore(int actionType, std::shared_ptr<UndoOtherData> otherData)
      : pActionType(actionType), pOtherData(std::move(otherData)) {}
  virtual ~zelk_UndoObjectCore() = default;

  int GetActionType() const { return pActionType; }
  // "Create", "Change", "Delete"; anything else, the multiple type included,
  // is "Unknown".
  QString GetActionTypeName() const;
  // A new dictionary with the same entries; empty when none was given.
  std::shared_ptr<UndoOtherData> GetOtherData() const;
  virtual void PrepareForDestruction();

 protected:
  int pActionType;
  std::shared_ptr<UndoOtherData> pOtherData;
};

class zelk_UndoObject : public zelk_UndoObjectCore {
 public:
  zelk_UndoObject(int actionType, std::shared_ptr<zelk_CopyableObject> object,
                  std::shared_ptr<UndoOtherData> otherData = nullptr);

  const std::shared_ptr<zelk_CopyableObject>& GetOriginalObjectReference() const { return pOriginalObjectReference; }
  const std::shared_ptr<zelk_CopyableObject>& GetSavedObjectCopy() const { return pSavedObjectCopy; }
  // Keeps copy as the saved state from now on and hands back the one it
  // replaces; restoring a state then keeps the state left as it is, instead
  // of copying it into the old saved copy.
  std::shared_ptr<zelk_CopyableObject> ExchangeSavedObjectCopy(std::shared_ptr<zelk_CopyableObject> copy) {
    pSavedObjectCopy.swap(copy);
    return copy;
  }
  void PrepareForDestruction() override;

 protected:
  std::shared_ptr<zelk_CopyableObject> pOriginalObjectReference;
  std::shared_ptr<zelk_CopyableObject> pSavedObjectCopy;
};

// The dictionary counterpart: a reference to the live dictionary and a
// shallow copy of its entries when recorded.
class zelk_DictionaryUndoObject : public zelk_UndoObjectCore {
 public:
  using DictionaryType = Dictionary<QVariant>;

  zelk_DictionaryUndoObject(int actionType, std::shared_ptr<DictionaryType> dictionary,
                            std::shared_ptr<UndoOtherData> otherData = nullptr);

  const std::shared_ptr<DictionaryType>& GetOriginalObjectReference() const { return pOriginalObjectReference; }
  const std::shared_ptr<DictionaryType>& GetSavedObjectCopy() const { return pSavedObjectCopy; }
  void PrepareForDestruction() override;

 protected:
  std::shared_ptr<DictionaryType> pOriginalObjectReference;
  std::shared_ptr<DictionaryType> pSavedObjectCopy;
};
