/*
 * Extends the arrow tool so that rows inside section and group boxes can be picked, range-picked
 * with Shift and dragged out of their box. A press goes to ArrowMouseDown, which changes the
 * picks; the first drag step goes to BeginDraggingObjectHotSpot, which either starts a range or
 * calls DragOut. DragOut replaces the dragged object with the student or new group it took out,
 * and the base tool moves that from then on. ArrowMouseUp ends the gesture: it either undoes the
 * drag-out through TakeBackDragOut or completes the undo step. The fields shared by these steps
 * hold for one gesture and are cleared at the next press.
 */
#include "qvl_Tool_Arrow.h"

#include "qvlGroupObject.h"
#include "qvlSectionObject.h"
#include "qvlStudentObject.h"
#include "UserServices.h"
#include "zelk_IG_CanvasUndoActions.h"
#include "zelk_IG_MouseOverInfo.h"
#include "zelk_IG_ObjectGroup.h"

#include <algorithm>

qvl_Tool_Arrow::~qvl_Tool_Arrow() = default;

namespace {
// Only section and group boxes list students that can be picked.
std::shared_ptr<qvlCollapsableContainerObject> AsBox(const std::shared_ptr<zelk_IG_ObjectInterface>& o) {
  // A null object passes through as null, so callers need no check of their own before calling.
  if (std::dynamic_pointer_cast<qvlSectionObject>(o) || std::dynamic_pointer_cast<qvlGroupObject>(o))
    return std::static_pointer_cast<qvlCollapsableContainerObject>(std::dynamic_pointer_cast<qvlObject>(o));
  return nullptr;
}
}  // namespace

// Runs at the start of a press, not at the release, so the fields keep their last values between
// gestures. A new field that belongs to a gesture has to be cleared here too.
void qvl_Tool_Arrow::ResetGestureFields() {
  pDraggedOutObjectsCreationUndoAction.reset();
  pDragSelectingInternalObjects = false;
  m_rangeFrozen = false;
  pEmptyGroupObjectDeletedAfterDragUndoAction.reset();
  pEmptyGroupObjectToDeleteAfterDrag.reset();
  pInternalObjectsDraggedOut = 0;
  pLastContainedObjectHit.reset();
  pUnselectAllInternalObjectsUndoAction.reset();
  m_dragOutSource.reset();
  m_dragOutSourceBefore.reset();
  m_selectionBeforeDragOut.reset();
  m_placesBeforeDragOut.clear();
}

std::shared_ptr<qvlCollapsableContainerObject> qvl_Tool_Arrow::MouseDownBox() const { return AsBox(pMouseDownObject); }

// True for no selection or an empty one as well; a single section among the members makes it
// false.
bool qvl_Tool_Arrow::DraggingOnlyStudentsAndOrGroups() const {
  if (!pObjectsSelectedDuringMouseDown) return true;
  for (const ObjectPtr& o : pObjectsSelectedDuringMouseDown->Members())
    if (!dynamic_cast<const qvlStudentObject*>(o.get()) && !dynamic_cast<const qvlGroupObject*>(o.get())) return false;
  return true;
}

std::shared_ptr<zelk_IG_SelectionUndoAction> qvl_Tool_Arrow::SelectionUndoActionTo(
    const zelk_IG_ObjectSelection* selection) const {
  return BuildSelectionUndoAction(selection);
}

bool qvl_Tool_Arrow::WantsObjectDrawnToHitTester(const zelk_IG_ObjectInterface* object) const {
  // A press on a row never moves the box: it stays under the pointer for
  // range picking from the very first step, and once students left it, it is
  // a place they can be released over again.
  if (object && pMouseDownObject && object == pMouseDownObject.get() &&
      (pDragSelectingInternalObjects || m_dragOutSource || pMouseDownHotSpotNum >= 2))
    return true;
  return zelk_IG_Tool_Arrow::WantsObjectDrawnToHitTester(object);
}

zelk_IG_Area qvl_Tool_Arrow::ArrowMouseDown(qint64, qint64, qint64, qint64, const zelk_IG_MouseOverInfo* info) {
  ResetGestureFields();
  const ObjectPtr o = info ? info->GetObject() : nullptr;
  const qint64 h = info ? info->HotSpotNum() : 0;
  const auto box = AsBox(o);
  if (!box) {
    // A press outside the boxes drops the picked rows of the page, unless Shift is held to keep
    // them.
    if (!ShiftKeyDown() && m_handlers) {
      pUnselectAllInternalObjectsUndoAction =
          m_handlers->RequestUnselectAllIntenalObjectsOnCurrentPage(pMouseDownUndoAction.get(), true);
      if (!o && pMouseDownUndoAction) pMouseDownUndoAction->SetMenuText(QStringLiteral("Change Selection"));
    }
    return {};
  }
  if (!box->IsHotSpotContainedItem(h)) return {};
  // Rows begin at hot spot 2, so hot spot 5 is row 4. The same offset is behind the tests for hot
  // spots below 2 or from 2 up elsewhere in this tool.
  const qint64 row = h - 1;
  pLastContainedObjectHit = std::as_const(*box).GetObject(row);
  const bool picked = box->IsObjectSelected(row);
  if (picked && !ShiftKeyDown()) return {};  // several picked rows can be dragged together
  // Has to come before the pick is changed, so that the undo step records the box with its old
  // picks.
  AddAffectedObjectToMouseDownUndoAction(
      std::make_shared<zelk_IG_ObjectUndoObject>(zelk_UndoObjectCore::kChange, box, ObjectHierarchyInfo(box.get())), 0,
      QStringLiteral("Change Selection"));
  // A picked row gets here only with Shift held and is unpicked; an unpicked one is added to the
  // picks with or without Shift.
  if (picked)
    box->RemoveObjectNumFromSelection(row);
  else
    box->AddObjectNumToSelection(row);
  return ObjectRefreshBoundary(box.get());
}

// Decides what the drag will be: below hot spot 2 the base tool handles the object as a whole, on
// a row Shift starts a range, and without Shift the picked rows leave the box.
zelk_IG_Area qvl_Tool_Arrow::BeginDraggingObjectHotSpot(qint64 x, qint64 y, qint64 ox, qint64 oy,
                                                        const zelk_IG_MouseOverInfo* info, qint64 hotSpot) {
  if (hotSpot < 2) {
    pDragSelectingInternalObjects = false;
    return zelk_IG_Tool_Arrow::BeginDraggingObjectHotSpot(x, y, ox, oy, info, hotSpot);
  }
  const auto box = MouseDownBox();
  if (!box) {
    pDragSelectingInternalObjects = false;
    return {};
  }
  const auto place = ObjectHierarchyInfo(box.get());
  if (!place) {
    Beep();
    return {};
  }
  // Taken before DragOut touches the box, because TakeBackDragOut restores the contents from this
  // copy.
  auto before = std::make_shared<zelk_IG_ObjectUndoObject>(zelk_UndoObjectCore::kChange, box, place);
  if (ShiftKeyDown()) {
    // The answer of WantsObjectDrawnToHitTester depends on this flag, so the hit tester is
    // refreshed once when it turns on.
    if (!pDragSelectingInternalObjects) {
      pDragSelectingInternalObjects = true;
      RequestHitTesterRefresh();
    }
    // DragSelect gets hot spot numbers, not rows; 0 stands for a pointer that is not over the box.
    const qint64 under = (info && info->GetObject() == pMouseDownObject) ? info->HotSpotNum() : 0;
    box->DragSelect(under, hotSpot);
    return ObjectRefreshBoundary(box.get());
  }
  pDragSelectingInternalObjects = false;
  return DragOut(x, y, box, before);
}

zelk_IG_Area qvl_Tool_Arrow::ContinueDraggingObjectHotSpot(qint64 x, qint64 y, qint64 ox, qint64 oy,
                                                           const zelk_IG_MouseOverInfo* info, qint64 hotSpot) {
  if (pDragSelectingInternalObjects) {
    // Once frozen, the range stays frozen until the next press, even if Shift goes down again.
    if (m_rangeFrozen) return {};
    if (!ShiftKeyDown()) {
      m_rangeFrozen = true;  // letting go of Shift keeps the range as it is
      return {};
    }
    const auto box = MouseDownBox();
    if (!box) return {};
    const qint64 under = (info && info->GetObject() == pMouseDownObject) ? info->HotSpotNum() : 0;
    box->DragSelect(under, hotSpot);
    return ObjectRefreshBoundary(box.get());
  }
  // After a drag-out this no longer applies, since DragOut sets the hot spot to 0 and the steps
  // that follow move the taken object through the base tool.
  if (hotSpot >= 2) return {};  // rows do not move
  return zelk_IG_Tool_Arrow::ContinueDraggingObjectHotSpot(x, y, ox, oy, info, hotSpot);
}

// Takes the picked rows out of the box: one student travels alone, two or more inside a new
// expanded group made at the pointer. Everything needed to go back is saved first, then the taken
// object becomes both the selection and the dragged object.
zelk_IG_Area qvl_Tool_Arrow::DragOut(qint64 x, qint64 y, const std::shared_ptr<qvlCollapsableContainerObject>& box,
                                     const std::shared_ptr<zelk_IG_ObjectUndoObject>& before) {
  // Possible when Shift unpicked the last picked row at the press and was let go before the drag.
  const qint64 n = box->CountSelectedObjects();
  if (n <= 0 || !m_handlers) return {};
  zelk_IG_Area area = ObjectRefreshBoundary(box.get());
  m_dragOutSource = box;
  m_dragOutSourceBefore = before;
  // The selection is replaced further down, so a copy is kept for TakeBackDragOut.
  if (pObjectsSelectedDuringMouseDown) m_selectionBeforeDragOut = pObjectsSelectedDuringMouseDown->CopySelection();
  pDraggedOutObjectsCreationUndoAction = std::make_shared<zelk_CompoundUndoAction>(
      QStringLiteral("Drag Object(s) out of container"), zelk_UndoActionCore::kCreate, 0, 0);
  InsertAffectedObjectIntoMouseDownUndoAction(before, 0, QStringLiteral("Change Container Contents"));

  // Students are moved themselves when taken out, so their places are remembered apart from the
  // saved box. Contained objects are numbered from 1.
  m_placesBeforeDragOut.clear();
  for (qint64 i = 1; i <= box->CountContainedObjects(); ++i)
    if (auto s = box->GetObject(i)) m_placesBeforeDragOut.push_back({s, s->Left(), s->Top()});
  std::shared_ptr<qvlObject> taken;
  if (n >= 2) {
    auto group = qvlGroupObject::Create(x, y, QString());
    group->SetExpanded(true);
    // Counts the rows in the box, not the picked ones, and must be read before they are taken out.
    // ArrowMouseUp only asks whether it is above 0 or exactly 1, and here it is at least 2.
    pInternalObjectsDraggedOut = box->CountContainedObjects();
    std::vector<qint64> rows = box->SelectedPositions();
    std::sort(rows.begin(), rows.end());
    std::vector<std::shared_ptr<qvlObject>> students;
    // Taken from the highest row down, so that removing one does not shift the rows still to come.
    // With rows 2 and 4, row 4 goes first; the second loop runs backwards and adds 2, then 4, the
    // order they had in the box.
    for (auto it = rows.rbegin(); it != rows.rend(); ++it)
      if (auto s = box->GetObject(*it, true)) students.push_back(s);
    for (auto it = students.rbegin(); it != students.rend(); ++it) group->AddObject(*it);
    taken = group;
    // Comes before ObjectHierarchyInfo is asked for the group, so the place recorded is the one it
    // has after this call.
    m_handlers->ObjectDraggedOutOfContainer(group);
    pDraggedOutObjectsCreationUndoAction->AddAction(std::make_shared<zelk_IG_ObjectUndoAction>(
        QStringLiteral("Drag Group out of container"), zelk_UndoActionCore::kCreate, group,
        ObjectHierarchyInfo(group.get())));
  } else {
    pInternalObjectsDraggedOut = 1;
    // The one picked student, which need not be the row under the pointer
    // (that row may just have been unpicked with Shift).
    auto student = box->GetObject(box->SelectedPositions().front(), true);
    if (!student) return area;
    taken = student;
    m_handlers->ObjectDraggedOutOfContainer(student);
    pDraggedOutObjectsCreationUndoAction->AddAction(std::make_shared<zelk_IG_ObjectUndoAction>(
        QStringLiteral("Drag Object out of container"), zelk_UndoActionCore::kCreate, student,
        ObjectHierarchyInfo(student.get())));
    student->AlignLeftEdgeTo(x);
    student->AlignTopEdgeTo(y);
    student->UpdateDimensions();
  }
  auto move =
      std::make_shared<zelk_CompoundUndoAction>(QStringLiteral("Move Object(s)"), zelk_UndoActionCore::kChange, 0, 0);
  move->AddAction(std::make_shared<zelk_IG_ObjectUndoAction>(
      QStringLiteral("Drag Object"), zelk_UndoActionCore::kChange, taken, ObjectHierarchyInfo(taken.get())));
  SetMouseDragObjectsUndoAction(move);
  UnselectAllObjects();
  AddObjectToSelection(taken);
  NotifySelectionChanged();
  SetMouseDragObject(taken);
  SetMouseDragHotSpotNum(0);

  // An emptied group is only marked here and stays until the release, because the students may
  // still be dropped back on it. An emptied section is never marked.
  if (auto group = std::dynamic_pointer_cast<qvlGroupObject>(box); group && group->CountContainedObjects() == 0) {
    pEmptyGroupObjectToDeleteAfterDrag = group;
    pEmptyGroupObjectDeletedAfterDragUndoAction = std::make_shared<zelk_IG_ObjectUndoAction>(
        QStringLiteral("Delete empty group"), zelk_UndoActionCore::kDelete, group, ObjectHierarchyInfo(group.get()));
  }
  box->UnselectAllObjects();
  box->UpdateDimensions();
  area |= ObjectRefreshBoundary(box.get());
  area |= ObjectRefreshBoundary(taken.get());
  RequestHitTesterRefresh();
  return area;
}

// Reverses DragOut: the taken object is handed back, the box gets its saved contents, the students
// their places, and the canvas its former selection. The box is measured only after the students
// are back in place.
zelk_IG_Area qvl_Tool_Arrow::TakeBackDragOut() {
  zelk_IG_Area area = ObjectRefreshBoundary(pMouseDragObject.get());
  if (auto taken = std::dynamic_pointer_cast<qvlObject>(pMouseDragObject); taken && m_handlers)
    m_handlers->DraggedOutObjectTakenBack(taken);
  if (auto saved = m_dragOutSourceBefore->GetSavedObjectCopy()) {
    m_dragOutSource->CopyFrom(*saved);
    // Move takes a distance, not a position: a student now at left 300 and remembered at 40 moves
    // by -260.
    for (const auto& [student, left, top] : m_placesBeforeDragOut)
      student->Move(left - student->Left(), top - student->Top());
    m_dragOutSource->UpdateDimensions();
  }
  m_placesBeforeDragOut.clear();
  area |= ObjectRefreshBoundary(m_dragOutSource.get());
  UnselectAllObjects();
  if (m_selectionBeforeDragOut)
    for (const ObjectPtr& o : m_selectionBeforeDragOut->Members()) AddObjectToSelection(o);
  NotifySelectionChanged();
  pPotentialDropOntoObject.reset();
  // The group has its students again, so the pending deletion must go.
  pEmptyGroupObjectToDeleteAfterDrag.reset();
  pEmptyGroupObjectDeletedAfterDragUndoAction.reset();
  pDraggedOutObjectsCreationUndoAction.reset();
  pInternalObjectsDraggedOut = 0;
  // Nothing changed, so the gesture leaves no step behind.
  pOperationCompleted = true;
  RequestHitTesterRefresh();
  return area;
}

zelk_IG_Area qvl_Tool_Arrow::ArrowMouseUp(qint64 x, qint64 y, qint64, qint64, const zelk_IG_MouseOverInfo*) {
  pDragSelectingInternalObjects = false;
  zelk_IG_Area area;
  if (MouseWasDragged() && pInternalObjectsDraggedOut > 0 && m_dragOutSource && m_dragOutSourceBefore) {
    // Released over the box they came from: the box may have shrunk under
    // the pointer as it emptied, so its size before the drag is what counts.
    const auto* before = dynamic_cast<const zelk_IG_Object*>(m_dragOutSourceBefore->GetSavedObjectCopy().get());
    // Another object under the pointer wins over the old outline of the box; the outline, edges
    // included, counts only when there is no drop target.
    const bool overSource =
        pPotentialDropOntoObject == std::static_pointer_cast<zelk_IG_ObjectInterface>(m_dragOutSource) ||
        (!pPotentialDropOntoObject && before && x >= before->Left() && x <= before->Right() && y >= before->Top() &&
         y <= before->Bottom());
    if (overSource) return TakeBackDragOut();
  }
  // Records the taken object as created, to go with the change of the box that DragOut recorded.
  // Without a place on the page there is nothing to record, hence the beep.
  if (MouseWasDragged() && pInternalObjectsDraggedOut > 0 && pMouseDragObject) {
    if (const auto place = ObjectHierarchyInfo(pMouseDragObject.get())) {
      if (auto object = std::dynamic_pointer_cast<zelk_IG_Object>(pMouseDragObject))
        InsertAffectedObjectIntoMouseDownUndoAction(
            std::make_shared<zelk_IG_ObjectUndoObject>(zelk_UndoObjectCore::kCreate, object, place), 0,
            pInternalObjectsDraggedOut == 1 ? QStringLiteral("Move Object") : QStringLiteral("Move Objects"));
    } else {
      Beep();
    }
  }
  if (pEmptyGroupObjectToDeleteAfterDrag) {
    const auto group = pEmptyGroupObjectToDeleteAfterDrag;
    // The place and the refresh area are both asked for before the handler is told that the group
    // is empty, while the group is still where it was.
    if (const auto place = ObjectHierarchyInfo(group.get()))
      InsertAffectedObjectIntoMouseDownUndoAction(
          std::make_shared<zelk_IG_ObjectUndoObject>(zelk_UndoObjectCore::kDelete, group, place), 0,
          QStringLiteral("Delete Empty Group"));
    else
      Beep();
    area |= ObjectRefreshBoundary(group.get());
    if (m_handlers) m_handlers->GroupContentsAllRemoved(group);
    pEmptyGroupObjectToDeleteAfterDrag.reset();
  }
  // Runs only for a release over no drop target, after the undo entries above are in.
  if (MouseWasDragged() && pInternalObjectsDraggedOut > 0 && !pPotentialDropOntoObject)
    area |= FinalizeOperation(ObjectsDraggedOutOfContainerOperation());
  return area;
}
