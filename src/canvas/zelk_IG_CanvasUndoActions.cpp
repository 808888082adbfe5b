#include "zelk_IG_CanvasUndoActions.h"

#include "zelk_IG_Object.h"
#include "zelk_IG_ObjectGroup.h"

#include <algorithm>

zelk_IG_ObjectUndoAction::zelk_IG_ObjectUndoAction(const QString& menuText, int actionType,
                                                   std::shared_ptr<zelk_CopyableObject> object,
                                                   std::optional<zelk_IG_ObjectHierarchyInfo> place)
    : zelk_SimpleUndoAction(menuText, actionType, std::move(object)), pOriginalHierarchyInfo(place) {}

namespace {
void RebuildIfCanvasObject(const std::shared_ptr<zelk_CopyableObject>& object) {
  if (auto* o = dynamic_cast<zelk_IG_Object*>(object.get())) o->Rebuild();
}
}  // namespace

void zelk_IG_ObjectUndoAction::UndoObjectChanges(std::optional<zelk_IG_ObjectHierarchyInfo> place) {
  pNewHierarchyInfo = place;
  zelk_SimpleUndoAction::UndoObjectChanges();
  RebuildIfCanvasObject(ObjectReference());
}

void zelk_IG_ObjectUndoAction::RedoObjectChanges() {
  zelk_SimpleUndoAction::RedoObjectChanges();
  RebuildIfCanvasObject(ObjectReference());
}

// ---------------------------------------------------------------- objects action

void zelk_IG_ObjectsUndoAction::InsertSorted(std::vector<std::shared_ptr<zelk_UndoActionCore>>& list,
                                             const std::shared_ptr<zelk_IG_ObjectUndoAction>& action) {
  const auto& place = action->OriginalHierarchyInfo();
  if (!place) {
    list.push_back(action);
    return;
  }
  for (auto it = list.begin(); it != list.end(); ++it) {
    auto* other = dynamic_cast<zelk_IG_ObjectUndoAction*>(it->get());
    if (!other || !other->OriginalHierarchyInfo()) {
      list.push_back(action);
      return;
    }
    const auto& o = *other->OriginalHierarchyInfo();
    if (o.Page() == place->Page() && o.Layer() == place->Layer() && place->Position() < o.Position()) {
      list.insert(it, action);
      return;
    }
  }
  list.push_back(action);
}

void zelk_IG_ObjectsUndoAction::AddAction(std::shared_ptr<zelk_UndoActionCore> action) {
  auto objectAction = std::dynamic_pointer_cast<zelk_IG_ObjectUndoAction>(action);
  if (!objectAction) return;
  std::vector<std::shared_ptr<zelk_UndoActionCore>> list;
  list.reserve(size_t(CountActions()) + 1);
  for (qint64 i = 1; i <= CountActions(); ++i) list.push_back(Action(i));
  InsertSorted(list, objectAction);
  // Put the new action where the sorted list has it.
  const auto at = std::find(list.begin(), list.end(), action) - list.begin();
  InsertAction(qint64(at), action);
}

void zelk_IG_ObjectsUndoAction::RebuildRedoActions() {
  pRedoActions.clear();
  for (qint64 i = 1; i <= CountActions(); ++i)
    if (auto a = std::dynamic_pointer_cast<zelk_IG_ObjectUndoAction>(Action(i))) InsertSorted(pRedoActions, a);
}

std::shared_ptr<zelk_UndoActionCore> zelk_IG_ObjectsUndoAction::RedoAction(qint64 i) const {
  return (i >= 1 && i <= CountRedoActions()) ? pRedoActions[size_t(i - 1)] : nullptr;
}

// ---------------------------------------------------------------- selection actions

zelk_IG_SelectionUndoAction::zelk_IG_SelectionUndoAction(const zelk_IG_ObjectSelection* oldSelection,
                                                         const zelk_IG_ObjectSelection* newSelection)
    : zelk_UndoActionCore(QStringLiteral("Change Selection"), kChange) {
  if (oldSelection && newSelection) {
    pOldSelectionCopy = oldSelection->CopySelection();
    pNewSelectionCopy = newSelection->CopySelection();
  }
}

bool zelk_IG_SelectionUndoAction::RestoreSelectionFromOldSelectionCopy(zelk_IG_ObjectSelection* target) const {
  if (!target || !pOldSelectionCopy) return false;
  target->CopyFrom(*pOldSelectionCopy);
  return true;
}

bool zelk_IG_SelectionUndoAction::RestoreSelectionFromNewSelectionCopy(zelk_IG_ObjectSelection* target) const {
  if (!target || !pNewSelectionCopy) return false;
  target->CopyFrom(*pNewSelectionCopy);
  return true;
}

// ---------------------------------------------------------------- legacy actions

void zelk_IG_LegacyUndoAction::AddAffectedObject(const std::shared_ptr<zelk_UndoObjectCore>& undoObject, int order) {
  if (!undoObject) return;
  auto* objectUndo = dynamic_cast<zelk_IG_ObjectUndoObject*>(undoObject.get());
  if (!objectUndo || !objectUndo->OriginalHierarchyInfo() || order == 0) {
    zelk_UndoAction::AddAffectedObject(undoObject);
    return;
  }
  const qint64 position = objectUndo->OriginalHierarchyInfo()->Position();
  for (qint64 i = 1; i <= CountAffectedObjects(); ++i) {
    auto* other = dynamic_cast<zelk_IG_ObjectUndoObject*>(GetAffectedObject(i).get());
    if (!other || !other->OriginalHierarchyInfo()) continue;
    const qint64 p = other->OriginalHierarchyInfo()->Position();
    if ((order == 1 && p > position) || (order == 2 && p < position)) {
      InsertAffectedObject(undoObject, i - 1);
      return;
    }
  }
  zelk_UndoAction::AddAffectedObject(undoObject);
}

zelk_IG_LegacySelectionUndoAction::zelk_IG_LegacySelectionUndoAction(const QString& menuText,
                                                                     const zelk_IG_ObjectSelection* selection)
    : zelk_UndoAction(menuText, 0, 0) {
  if (selection) pSelection = selection->CopySelection();
}

std::shared_ptr<zelk_IG_ObjectSelection> zelk_IG_LegacySelectionUndoAction::CopySelection() const {
  return pSelection ? pSelection->CopySelection() : nullptr;
}

bool zelk_IG_LegacySelectionUndoAction::SelectionDoesNotMatch(const zelk_IG_ObjectSelection* selection) const {
  return pSelection && selection && pSelection->DoesNotMatch(*selection);
}

zelk_IG_SelectionUndoObject::zelk_IG_SelectionUndoObject(const zelk_IG_ObjectSelection& selection,
                                                         std::shared_ptr<UndoOtherData> otherData)
    : zelk_IG_UndoObject(kChange, nullptr, std::move(otherData)) {
  SetSavedSelection(selection.CopySelection());
}

std::shared_ptr<zelk_IG_ObjectSelection> zelk_IG_SelectionUndoObject::SavedSelection() const {
  return std::dynamic_pointer_cast<zelk_IG_ObjectSelection>(pSavedObjectCopy);
}

void zelk_IG_SelectionUndoObject::SetSavedSelection(std::shared_ptr<zelk_IG_ObjectSelection> selection) {
  // Only the copy is kept; it also answers for the live reference.
  pSavedObjectCopy = selection;
  pOriginalObjectReference = pSavedObjectCopy;
}
