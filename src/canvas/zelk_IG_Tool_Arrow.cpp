/*
 * Turns presses, drags and releases into selection changes, a rubber band, moves of objects, hot
 * spot drags and drops. The base class calls the Manipulation hooks and the dragging methods; a
 * press settles the selection, the first drag step prepares undo and moves, and a release
 * finalises a pending drop. The handlers return the area to repaint, which joins the boundaries
 * before and after a change so that both the old and the new picture are covered.
 * pDragSelectionInProgress and pPotentialDropOntoObject carry state from one drag step to the next
 * and are cleared on release.
 */
#include "zelk_IG_Tool_Arrow.h"

#include "zelk_IG_MouseOverInfo.h"
#include "zelk_IG_Object.h"
#include "zelk_IG_ObjectGroup.h"

// The base test looks at pMouseDragObject, which a rubber band does not set, so the flag has to be
// tested as well.
bool zelk_IG_Tool_Arrow::ActionInProgress() const {
  return zelk_IG_Tool_ObjectManipulation::ActionInProgress() || pDragSelectionInProgress;
}

zelk_IG_Area zelk_IG_Tool_Arrow::SelectionRectBoundary(qint64 offsetX, qint64 offsetY) const {
  return pSelectionRect.Boundary(offsetX, offsetY);
}

// A plain press on an object that is already selected leaves the selection alone, so that a drag
// can move the whole group. ManipulationMouseUp narrows the selection later if no drag followed.
zelk_IG_Area zelk_IG_Tool_Arrow::ManipulationMouseDown(qint64 x, qint64 y, qint64 ox, qint64 oy,
                                                       const zelk_IG_MouseOverInfo* info) {
  pDragSelectionInProgress = false;
  const ObjectPtr o = info ? info->GetObject() : nullptr;
  const qint64 h = info ? info->HotSpotNum() : 0;
  bool changed = false;
  if (o) {
    if (ShiftKeyDown()) {
      if (ObjectWasSelectedDuringMouseDown(o.get())) {
        if (h == 0) {  // a Shift-click on a handle of a selected object changes nothing
          RemoveObjectFromSelection(o.get());
          changed = true;
        }
      } else {
        AddObjectToSelection(o);
        changed = true;
      }
    } else if (!ObjectWasSelectedDuringMouseDown(o.get())) {
      UnselectAllObjects();
      AddObjectToSelection(o);
      changed = true;
    }
  } else if (!ShiftKeyDown() && CountObjectsSelectedBeforeMouseDown() > 0) {
    UnselectAllObjects();
    changed = true;
  }
  zelk_IG_Area area;
  // The object under the mouse may have gained or lost its selection, and the earlier selection
  // may have been dropped, so both boundaries are needed.
  if (changed) {
    area = ObjectRefreshBoundary(o.get());
    area |= GetObjectsSelectedBeforeMouseDownBoundary();
  }
  area |= ArrowMouseDown(x, y, ox, oy, info);
  return area;
}

zelk_IG_Area zelk_IG_Tool_Arrow::ManipulationMouseDrag(qint64 x, qint64 y, qint64 ox, qint64 oy,
                                                       const zelk_IG_MouseOverInfo* info) {
  zelk_IG_Area area;
  if (MouseDownWasOnCanvas()) pDragSelectionInProgress = true;
  if (pDragSelectionInProgress) {
    // The old band is measured before its edges change; without this its last outline would be
    // missing from the repaint area.
    area = SelectionRectBoundary(ox, oy);
    // Left and top take the press point, right and bottom the mouse, so left can exceed right: a
    // press at x 10 and the mouse at x 4 with ox 100 give 110 and 104.
    pSelectionRect.SetLeft(LastMouseDownX() + ox);
    pSelectionRect.SetTop(LastMouseDownY() + oy);
    pSelectionRect.SetRight(x + ox);
    pSelectionRect.SetBottom(y + oy);
    area |= SelectionRectBoundary(ox, oy);
  }
  area |= ArrowMouseDrag(x, y, ox, oy, info);
  return area;
}

zelk_IG_Area zelk_IG_Tool_Arrow::BeginDraggingObject(qint64 x, qint64 y, qint64 ox, qint64 oy,
                                                     const zelk_IG_MouseOverInfo* info) {
  // Undo is prepared by the base class and by the next call while the objects are still in their
  // old places; DoDragObject must come last.
  zelk_IG_Tool_ObjectManipulation::BeginDraggingObject(x, y, ox, oy, info);
  PrepareAffectedObjectsForUndo(2, 2, QStringLiteral("Move Object"), QStringLiteral("Move Objects"));
  RequestHitTesterRefresh();  // the dragged objects leave the hit maps
  return DoDragObject(x, y, ox, oy, info);
}

zelk_IG_Area zelk_IG_Tool_Arrow::BeginDraggingObjectHotSpot(qint64 x, qint64 y, qint64 ox, qint64 oy,
                                                            const zelk_IG_MouseOverInfo* info, qint64 hotSpot) {
  zelk_IG_Tool_ObjectManipulation::BeginDraggingObjectHotSpot(x, y, ox, oy, info, hotSpot);
  // Hot spot numbers start at 1; 0 stands for the object as a whole, which BeginDraggingObject
  // handles.
  if (hotSpot < 1) return {};
  // An action name of "Resize" would give "Resize Object" and "Resize Objects"; an empty one gives
  // "Change Object" and "Change Objects".
  QString n = HotSpotDraggingActionName(hotSpot);
  if (n.isEmpty()) n = QStringLiteral("Change");
  PrepareAffectedObjectsForUndo(2, 2, n + QStringLiteral(" Object"), n + QStringLiteral(" Objects"));
  RequestHitTesterRefresh();
  return DoDragObjectHotSpot(x, y, ox, oy, info, hotSpot);
}

// Moves by the distance since the last mouse position, not since the press: from x 100 to x 103 dx
// is 3. The former drop target goes into the area first, because it may stop being the target in
// this step.
zelk_IG_Area zelk_IG_Tool_Arrow::DoDragObject(qint64 x, qint64 y, qint64, qint64, const zelk_IG_MouseOverInfo*) {
  const qint64 dx = x - LastMouseX(), dy = y - LastMouseY();
  zelk_IG_Area area = ObjectRefreshBoundary(pPotentialDropOntoObject.get());
  const ObjectPtr d = pMouseDragObject;
  const qint64 n = CountObjectsSelectedDuringMouseDown();
  // With nothing selected, only the dragged object moves.
  if (n < 1) {
    if (!d) return area;
    area |= ObjectRefreshBoundary(d.get());
    d->Move(dx, dy);
    area |= ObjectRefreshBoundary(d.get());
    pPotentialDropOntoObject = pMouseOverObject;
    if (pPotentialDropOntoObject && pPotentialDropOntoObject->WillAcceptDroppedObject(d.get()))
      area |= ObjectRefreshBoundary(pPotentialDropOntoObject.get());
  } else {
    area |= ObjectRefreshBoundary(d.get());
    area |= GetObjectsSelectedDuringMouseDownBoundary();
    const ObjectPtr target = pMouseOverObject;
    bool accept = false, checkEach = false;
    if (target) {
      // Mode -2 accepts without asking, -1 asks about each selected object and a single refusal
      // rules out the drop, and other values reject it.
      const int mode = target->GetAcceptDropMode();
      accept = mode == -2 || mode == -1;
      checkEach = mode == -1;
    }
    for (const ObjectPtr& m : pObjectsSelectedDuringMouseDown->Members()) {
      if (checkEach && !target->WillAcceptDroppedObject(m.get())) accept = false;
      // The dragged object is skipped here and moved once after the loop; if it is also selected,
      // a dx of 3 would otherwise shift it by 6.
      if (m != d) m->Move(dx, dy);
    }
    if (d) d->Move(dx, dy);
    area |= ObjectRefreshBoundary(d.get());
    area |= GetObjectsSelectedDuringMouseDownBoundary();
    if (accept && target) {
      pPotentialDropOntoObject = target;
      area |= ObjectRefreshBoundary(target.get());
    } else {
      pPotentialDropOntoObject.reset();
    }
  }
  NotifyDirtied();
  return area;
}

zelk_IG_Area zelk_IG_Tool_Arrow::DoDragObjectHotSpot(qint64 x, qint64 y, qint64, qint64, const zelk_IG_MouseOverInfo*,
                                                     qint64 hotSpot) {
  auto* d = dynamic_cast<zelk_IG_Object*>(pMouseDragObject.get());
  if (!d || hotSpot < 1 || CountObjectsSelectedDuringMouseDown() == 0) return {};
  zelk_IG_Area area = ObjectRefreshBoundary(d);
  area |= GetObjectsSelectedDuringMouseDownBoundary();
  // Each hot spot receives the mouse position itself, not a delta. The dragged object is left out
  // of the loop and handled last, so it moves once. Members that are not a zelk_IG_Object are
  // passed over.
  for (const ObjectPtr& m : pObjectsSelectedDuringMouseDown->Members())
    if (m.get() != d)
      if (auto* owner = dynamic_cast<zelk_IG_Object*>(m.get())) owner->MoveHotSpot(quint32(hotSpot), x, y);
  d->MoveHotSpot(quint32(hotSpot), x, y);
  area |= ObjectRefreshBoundary(d);
  area |= GetObjectsSelectedDuringMouseDownBoundary();
  NotifyDirtied();
  return area;
}

zelk_IG_Area zelk_IG_Tool_Arrow::ManipulationMouseUp(qint64 x, qint64 y, qint64 ox, qint64 oy,
                                                     const zelk_IG_MouseOverInfo* info) {
  // The hook runs first, while the band flag and the drop target still hold their values from the
  // drag.
  zelk_IG_Area area = ArrowMouseUp(x, y, ox, oy, info);
  if (info && pMouseDownObject) {
    // A plain click on one of several selected objects keeps only that one.
    if (!ShiftKeyDown() && !MouseWasDragged() && ObjectWasSelectedDuringMouseDown(pMouseDownObject.get()) &&
        CountObjectsSelectedDuringMouseDown() > 1) {
      area |= GetObjectsSelectedDuringMouseDownBoundary();
      UnselectAllObjects();
      AddObjectToSelection(pMouseDownObject);
      NotifySelectionChanged();
    }
  }
  // Covers the band's last outline, which Draw stops painting once the flag is cleared below.
  if (pDragSelectionInProgress) area |= SelectionRectBoundary(ox, oy);
  if (pPotentialDropOntoObject) {
    area |= ObjectRefreshBoundary(pPotentialDropOntoObject.get());
    // The target is reset only after this call, so PotentialDropOntoObject() still answers while
    // the operation is finalised.
    area |= FinalizeOperation(ObjectsDroppedOntoObjectOperation());
  }
  pDragSelectionInProgress = false;
  pPotentialDropOntoObject.reset();
  return area;
}

void zelk_IG_Tool_Arrow::Draw(QPainter& g, double zoom) {
  if (pDragSelectionInProgress) pSelectionRect.Draw(g, zoom);
}
