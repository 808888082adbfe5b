/*
 * Keeps what the canvas needs to take back and repeat edits: object states, sorted lists of them,
 * selection copies and legacy records of affected objects. An object action carries the place its
 * object had, and the compound and legacy lists use such places to decide where a new entry goes.
 * Both lists cache a summary of positions together with the entry count it was worked out for, so
 * an entry that belongs at the end needs no search. The redo list is separate and holds what
 * RebuildRedoActions last put there, so that call must come before RedoAction.
 */
#include "zelk_IG_CanvasUndoActions.h"

#include "zelk_IG_Object.h"
#include "zelk_IG_ObjectGroup.h"

#include <algorithm>

zelk_IG_ObjectUndoAction::zelk_IG_ObjectUndoAction(const QString& menuText, int actionType,
                                                   std::shared_ptr<zelk_CopyableObject> object,
                                                   std::optional<zelk_IG_ObjectHierarchyInfo> place)
    : zelk_SimpleUndoAction(menuText, actionType, std::move(object)), pOriginalHierarchyInfo(place) {}

namespace {
// A null pointer, or an object that is no canvas object, fails the cast and is left alone.
void RebuildIfCanvasObject(const std::shared_ptr<zelk_CopyableObject>& object) {
  if (auto* o = dynamic_cast<zelk_IG_Object*>(object.get())) o->Rebuild();
}
}  // namespace

void zelk_IG_ObjectUndoAction::UndoObjectChanges(std::optional<zelk_IG_ObjectHierarchyInfo> place) {
  // Stored before the base call. RedoObjectChanges leaves it untouched, so the place stays
  // readable after a redo.
  pNewHierarchyInfo = place;
  zelk_SimpleUndoAction::UndoObjectChanges();
  // Comes after the base call so that the rebuild sees the state that call left in the object.
  RebuildIfCanvasObject(ObjectReference());
}

void zelk_IG_ObjectUndoAction::RedoObjectChanges() {
  zelk_SimpleUndoAction::RedoObjectChanges();
  RebuildIfCanvasObject(ObjectReference());
}

// ---------------------------------------------------------------- objects action

void zelk_IG_ObjectsUndoAction::InsertSorted(std::vector<std::shared_ptr<zelk_UndoActionCore>>& list,
                                             const std::shared_ptr<zelk_IG_ObjectUndoAction>& action) {
  // Goes in before the first entry of the same page and layer with a higher position; entries of
  // other pages or layers are stepped over. Adding 5 to 2, 5, 9 gives 2, 5, 5, 9 with the new one
  // second of the pair, so equal positions keep their order of arrival.
  const auto& place = action->OriginalHierarchyInfo();
  if (!place) {
    list.push_back(action);
    return;
  }
  for (auto it = list.begin(); it != list.end(); ++it) {
    auto* other = dynamic_cast<zelk_IG_ObjectUndoAction*>(it->get());
    // An entry without a place ends the search: adding 3 to (no place), 8 gives (no place), 8, 3.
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

// Follows the same rule as InsertSorted but returns a zero-based index, with the count meaning the
// end. The two must change together, or the redo list would be ordered by another rule than the
// main one.
qint64 zelk_IG_ObjectsUndoAction::SortedIndexFor(const zelk_IG_ObjectHierarchyInfo& place) const {
  const qint64 count = CountActions();
  for (qint64 i = 0; i < count; ++i) {
    auto* other = dynamic_cast<zelk_IG_ObjectUndoAction*>(pActions[size_t(i)].get());
    if (!other || !other->OriginalHierarchyInfo()) return count;
    const auto& o = *other->OriginalHierarchyInfo();
    if (o.Page() == place.Page() && o.Layer() == place.Layer() && place.Position() < o.Position()) return i;
  }
  return count;
}

void zelk_IG_ObjectsUndoAction::SyncOrderSummary() {
  // The entry count is the only sign of a changed list, so the summary is worked out again only
  // when the count differs.
  if (m_summarisedCount == CountActions()) return;
  m_highest.clear();
  m_hasUnplaced = false;
  for (const auto& a : pActions) {
    auto* other = dynamic_cast<zelk_IG_ObjectUndoAction*>(a.get());
    if (!other || !other->OriginalHierarchyInfo()) {
      m_hasUnplaced = true;
      continue;
    }
    const auto& o = *other->OriginalHierarchyInfo();
    // try_emplace leaves an existing value alone, hence the max below: positions 4, 7, 5 in one
    // layer end as 7.
    auto [it, added] = m_highest.try_emplace({o.Page(), o.Layer()}, o.Position());
    if (!added) it->second = std::max(it->second, o.Position());
  }
  m_summarisedCount = CountActions();
}

// The sorted insert of InsertSorted, without its scan when the action goes
// to the end, which is where actions recorded in place order go: with no
// unplaced action listed and no higher position in its page and layer, the
// scan would find nothing.
void zelk_IG_ObjectsUndoAction::AddAction(std::shared_ptr<zelk_UndoActionCore> action) {
  auto objectAction = std::dynamic_pointer_cast<zelk_IG_ObjectUndoAction>(action);
  if (!objectAction) return;
  // Must run before the summary is read and before the insert, while a differing count still means
  // a change made elsewhere.
  SyncOrderSummary();
  const auto& place = objectAction->OriginalHierarchyInfo();
  qint64 at = CountActions();
  if (place) {
    const auto it = m_highest.find({place->Page(), place->Layer()});
    // With a highest position of 9, a new 9 is appended because equals go last, while a new 6
    // needs the search.
    if (m_hasUnplaced || (it != m_highest.end() && place->Position() < it->second)) at = SortedIndexFor(*place);
    auto [entry, added] = m_highest.try_emplace({place->Page(), place->Layer()}, place->Position());
    if (!added) entry->second = std::max(entry->second, place->Position());
  } else {
    m_hasUnplaced = true;
  }
  // The index counts from zero, whereas Action and RedoAction count from one.
  InsertAction(at, action);
  // Takes this insert into account; otherwise the next add would see a differing count and go
  // through the whole list again.
  m_summarisedCount = CountActions();
}

void zelk_IG_ObjectsUndoAction::RebuildRedoActions() {
  pRedoActions.clear();
  // Sorted again into an empty list, a list whose every page and layer
  // already runs in ascending order, with every action placed, comes out
  // as it is: each action finds no higher one before it.
  std::map<std::pair<qint64, qint64>, qint64> last;
  bool asItIs = true;
  for (const auto& a : pActions) {
    auto* other = dynamic_cast<zelk_IG_ObjectUndoAction*>(a.get());
    if (!other || !other->OriginalHierarchyInfo()) {
      asItIs = false;
      break;
    }
    const auto& o = *other->OriginalHierarchyInfo();
    auto [it, added] = last.try_emplace({o.Page(), o.Layer()}, o.Position());
    // Equal neighbours pass: 1, 4, 4 is kept as it is, while 1, 4, 3 is sorted again into 1, 3, 4.
    if (!added && o.Position() < it->second) {
      asItIs = false;
      break;
    }
    it->second = o.Position();
  }
  if (asItIs) {
    // Copies the shared pointers, so both lists refer to the same action objects.
    pRedoActions = pActions;
    return;
  }
  // Inserting in list order keeps equal positions in their present order. Entries that are not
  // object actions are left out.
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
  // Both copies are made or neither: with one selection null, both restore methods return false
  // and leave their target alone.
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
  // These records skip the summary. The count then no longer agrees, so the next ordered add works
  // the range out again.
  if (!objectUndo || !objectUndo->OriginalHierarchyInfo() || order == 0) {
    zelk_UndoAction::AddAffectedObject(undoObject);
    return;
  }
  const qint64 position = objectUndo->OriginalHierarchyInfo()->Position();
  SyncPositionRange();
  // With positions 3 to 8 recorded, ascending order appends 8 but searches for 6, and descending
  // order appends 3 but searches for 5. Pages and layers are not compared here.
  const bool toEnd = !m_anyPlaced || (order == 1 && m_highest <= position) || (order == 2 && m_lowest >= position);
  // m_anyPlaced may be set only after both limits: a first position of 7 must replace the initial
  // 0, not be compared with it.
  m_lowest = m_anyPlaced ? std::min(m_lowest, position) : position;
  m_highest = m_anyPlaced ? std::max(m_highest, position) : position;
  m_anyPlaced = true;
  // Set ahead of the add, hence the extra one; every path below makes a single add or insert call.
  m_summarisedCount = CountAffectedObjects() + 1;
  if (toEnd) {
    zelk_UndoAction::AddAffectedObject(undoObject);
    return;
  }
  for (qint64 i = 1; i <= CountAffectedObjects(); ++i) {
    auto* other = dynamic_cast<zelk_IG_ObjectUndoObject*>(GetAffectedObject(i).get());
    // Records without a place are skipped here and do not end the search as they do in
    // InsertSorted.
    if (!other || !other->OriginalHierarchyInfo()) continue;
    const qint64 p = other->OriginalHierarchyInfo()->Position();
    if ((order == 1 && p > position) || (order == 2 && p < position)) {
      // The loop counts from one and the insert index from zero: a hit at i = 3 passes 2, which
      // puts the record before the third.
      InsertAffectedObject(undoObject, i - 1);
      return;
    }
  }
  zelk_UndoAction::AddAffectedObject(undoObject);
}

void zelk_IG_LegacyUndoAction::SyncPositionRange() {
  if (m_summarisedCount == CountAffectedObjects()) return;
  // Clearing the flag is enough, as the first placed record overwrites both limits.
  m_anyPlaced = false;
  for (const auto& u : pAffectedObjects) {
    auto* other = dynamic_cast<zelk_IG_ObjectUndoObject*>(u.get());
    if (!other || !other->OriginalHierarchyInfo()) continue;
    const qint64 p = other->OriginalHierarchyInfo()->Position();
    m_lowest = m_anyPlaced ? std::min(m_lowest, p) : p;
    m_highest = m_anyPlaced ? std::max(m_highest, p) : p;
    m_anyPlaced = true;
  }
  m_summarisedCount = CountAffectedObjects();
}

zelk_IG_LegacySelectionUndoAction::zelk_IG_LegacySelectionUndoAction(const QString& menuText,
                                                                     const zelk_IG_ObjectSelection* selection)
    : zelk_UndoAction(menuText, 0, 0) {
  // Without a selection nothing is stored; CopySelection then returns null and
  // SelectionDoesNotMatch returns false.
  if (selection) pSelection = selection->CopySelection();
}

std::shared_ptr<zelk_IG_ObjectSelection> zelk_IG_LegacySelectionUndoAction::CopySelection() const {
  return pSelection ? pSelection->CopySelection() : nullptr;
}

bool zelk_IG_LegacySelectionUndoAction::SelectionDoesNotMatch(const zelk_IG_ObjectSelection* selection) const {
  // False can also mean that there was nothing to compare, so it does not prove that the
  // selections match.
  return pSelection && selection && pSelection->DoesNotMatch(*selection);
}

zelk_IG_SelectionUndoObject::zelk_IG_SelectionUndoObject(const zelk_IG_ObjectSelection& selection,
                                                         std::shared_ptr<UndoOtherData> otherData)
    : zelk_IG_UndoObject(kChange, nullptr, std::move(otherData)) {
  // The base is built with a null object; this call then fills in both of its pointers.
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
