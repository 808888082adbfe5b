/*
 * Tracks the object and hot spot under the mouse and turns a press followed by movement into a
 * drag of either. MouseDown records what was hit, the first MouseDrag promotes it to the dragged
 * object and calls a Begin method, later ones call the Continue method, and the release reports or
 * performs the hot spot action and clears the state. Subclass hooks are called at fixed points in
 * this sequence, so they can rely on which fields are already set. Hot spot number 0 means the
 * object itself throughout.
 */
#include "zelk_IG_Tool_ObjectManipulation.h"

#include "zelk_IG_CanvasUndoActions.h"
#include "zelk_IG_MouseOverInfo.h"
#include "zelk_IG_Object.h"
#include "zelk_IG_ObjectGroup.h"
#include "zelk_IG_ObjectUndoInfo.h"

// ---------------------------------------------------------------- observation

zelk_IG_Area zelk_IG_Tool_ObjectObservation::UpdateMouseOverInfo(const zelk_IG_MouseOverInfo* info) {
  // The old values are saved before the new ones overwrite them, since the comparison, the host
  // notification and the repaint area all need both.
  pPreviousMouseOverObject = pMouseOverObject;
  pPreviousMouseOverHotSpotNum = pMouseOverHotSpotNum;
  pMouseOverObject = info ? info->GetObject() : nullptr;
  pMouseOverHotSpotNum = info ? info->HotSpotNum() : 0;
  // Moving from hot spot 1 to hot spot 2 of one object counts as a change, although the object
  // stays the same.
  if (pMouseOverObject == pPreviousMouseOverObject && pMouseOverHotSpotNum == pPreviousMouseOverHotSpotNum)
    return std::nullopt;
  if (Host())
    Host()->HandleToolMouseOverChanged(pPreviousMouseOverObject, pPreviousMouseOverHotSpotNum, pMouseOverObject,
                                       pMouseOverHotSpotNum);
  zelk_IG_Area area;
  // If only the hot spot changed, the object is added once, by the next statement.
  if (pPreviousMouseOverObject && pPreviousMouseOverObject != pMouseOverObject)
    area = ObjectRefreshBoundary(pPreviousMouseOverObject.get());
  if (pMouseOverObject) area |= ObjectRefreshBoundary(pMouseOverObject.get());
  return area;
}

// Hover state is updated before the hook, so a subclass already sees the new object under the
// mouse.
zelk_IG_Area zelk_IG_Tool_ObjectObservation::MouseMove(qint64 x, qint64 y, qint64 ox, qint64 oy,
                                                       const zelk_IG_MouseOverInfo* info) {
  zelk_IG_Area area = UpdateMouseOverInfo(info);
  area |= ObservationMouseMove(x, y, ox, oy, info);
  return area;
}

// The hook comes first because the manipulation class ends its drag there, and the object under
// the mouse is measured as it stands afterwards.
zelk_IG_Area zelk_IG_Tool_ObjectObservation::MouseUp(qint64 x, qint64 y, qint64 ox, qint64 oy,
                                                     const zelk_IG_MouseOverInfo* info) {
  zelk_IG_Area area = ObservationMouseUp(x, y, ox, oy, info);
  area |= ObjectRefreshBoundary(pMouseOverObject.get());  // the highlight comes back
  return area;
}

// ---------------------------------------------------------------- manipulation

bool zelk_IG_Tool_ObjectManipulation::ActionInProgress() const {
  // The drag object is set by the first MouseDrag, so a press alone does not count here as an
  // action.
  return zelk_IG_Tool::ActionInProgress() || pMouseDragObject != nullptr;
}

// While the button is down the pressed object is kept out of the hit tester, so that hits can land
// on what lies beneath it, such as a drop target. A refusal by the base class stands in any case.
bool zelk_IG_Tool_ObjectManipulation::WantsObjectDrawnToHitTester(const zelk_IG_ObjectInterface* object) const {
  if (!zelk_IG_Tool::WantsObjectDrawnToHitTester(object)) return false;
  return !(pMouseIsDown && pMouseDownObject && object == pMouseDownObject.get());
}

// Asks the pressed object, not the dragged one; the result is empty if nothing was pressed or it
// is not a zelk_IG_Object, and callers then fall back to "Change".
QString zelk_IG_Tool_ObjectManipulation::HotSpotDraggingActionName(qint64 hotSpot) const {
  auto* owner = dynamic_cast<const zelk_IG_Object*>(pMouseDownObject.get());
  return owner ? owner->GetHotSpotActionName(quint32(hotSpot)) : QString();
}

zelk_IG_Area zelk_IG_Tool_ObjectManipulation::MouseDown(qint64 x, qint64 y, qint64 ox, qint64 oy,
                                                        const zelk_IG_MouseOverInfo* info) {
  // Leftovers of an earlier drag go first, so that the hook and the first MouseDrag start from a
  // clean state.
  pMouseDragObjectsUndoAction.reset();
  pMouseDragObject.reset();
  pMouseDragHotSpotNum = 0;
  pObjectWasModified = false;
  pMouseDownObject = info ? info->GetObject() : nullptr;
  pMouseDownHotSpotNum = info ? info->HotSpotNum() : 0;
  // The hook may change the selection, so it has to run before the offsets are stored for the
  // selected objects below.
  zelk_IG_Area area = ManipulationMouseDown(x, y, ox, oy, info);
  if (pMouseDownHotSpotNum > 0 && pObjectsSelectedDuringMouseDown) {
    // Every selected object keeps its own offset to its hot spot of that number.
    for (const ObjectPtr& m : pObjectsSelectedDuringMouseDown->Members())
      if (auto* owner = dynamic_cast<zelk_IG_Object*>(m.get())) {
        const auto spot = owner->GetHotSpotInfo(quint32(pMouseDownHotSpotNum));
        // The offset is the mouse minus the hot spot: a press at x 105 on a spot at x 100 stores
        // 5.
        owner->SetHotSpotMouseDownOffsets(x - qint64(spot.X), y - qint64(spot.Y));
      }
  }
  return area;
}

// Picks between beginning and continuing a drag by whether pMouseDragObject is set. The hook at
// the end also runs when the press hit no object, which is how a rubber band gets its steps.
zelk_IG_Area zelk_IG_Tool_ObjectManipulation::MouseDrag(qint64 x, qint64 y, qint64 ox, qint64 oy,
                                                        const zelk_IG_MouseOverInfo* info) {
  zelk_IG_Area area = UpdateMouseOverInfo(info);
  if (pMouseDragObject) {
    if (pMouseDragHotSpotNum != 0)
      area |= ContinueDraggingObjectHotSpot(x, y, ox, oy, info, pMouseDragHotSpotNum);
    else
      area |= ContinueDraggingObject(x, y, ox, oy, info);
  } else if (pMouseDownObject) {
    // Both fields are set before the Begin call, because overrides read the dragged object from
    // there, and the next event must take the Continue branch.
    pMouseDragObject = pMouseDownObject;
    pMouseDragHotSpotNum = pMouseDownHotSpotNum;
    if (pMouseDragHotSpotNum != 0)
      area |= BeginDraggingObjectHotSpot(x, y, ox, oy, info, pMouseDragHotSpotNum);
    else
      area |= BeginDraggingObject(x, y, ox, oy, info);
    pObjectWasModified = true;
  }
  area |= ManipulationMouseDrag(x, y, ox, oy, info);
  return area;
}

zelk_IG_Area zelk_IG_Tool_ObjectManipulation::BeginDraggingObject(qint64, qint64, qint64, qint64,
                                                                  const zelk_IG_MouseOverInfo*) {
  // An action already in place, for instance one given through SetMouseDragObjectsUndoAction, is
  // kept.
  if (!pMouseDragObjectsUndoAction)
    pMouseDragObjectsUndoAction = BuildUndoActionForAffectedObjects(zelk_UndoActionCore::kChange,
                                                                    QStringLiteral("Move Object"),
                                                                    QStringLiteral("Move Objects"));
  return {};
}

zelk_IG_Area zelk_IG_Tool_ObjectManipulation::BeginDraggingObjectHotSpot(qint64, qint64, qint64, qint64,
                                                                         const zelk_IG_MouseOverInfo*, qint64 hotSpot) {
  if (!pMouseDragObjectsUndoAction) {
    QString n = HotSpotDraggingActionName(hotSpot);
    if (n.isEmpty()) n = QStringLiteral("Change");
    pMouseDragObjectsUndoAction =
        BuildUndoActionForAffectedObjects(zelk_UndoActionCore::kChange, n + QStringLiteral(" Object"),
                                          n + QStringLiteral(" Objects"));
  }
  return {};
}

void zelk_IG_Tool_ObjectManipulation::PrepareAffectedObjectsForUndo(int actionType, int order, const QString& nameOne,
                                                                    const QString& nameMany) {
  if (!pMouseDownUndoAction) return;
  // The pressed object may lie outside the selection; it is then recorded here along with the
  // selected objects. Otherwise the base version does the work.
  if (pMouseDownObject && !ObjectWasSelectedDuringMouseDown(pMouseDownObject.get())) {
    if (auto object = std::dynamic_pointer_cast<zelk_IG_Object>(pMouseDownObject))
      pMouseDownUndoAction->AddAffectedObject(
          std::make_shared<zelk_IG_ObjectUndoObject>(actionType, object, std::nullopt), order);
    // With no selected objects the menu reads "Move Object"; with two besides the pressed one it
    // reads "Move Objects". An empty plural name falls back to the singular.
    const QString name = (CountObjectsSelectedDuringMouseDown() == 0 || nameMany.isEmpty()) ? nameOne : nameMany;
    if (!name.isEmpty()) pMouseDownUndoAction->SetMenuText(name);
    if (pObjectsSelectedDuringMouseDown)
      for (const ObjectPtr& o : pObjectsSelectedDuringMouseDown->Members())
        if (auto object = std::dynamic_pointer_cast<zelk_IG_Object>(o))
          pMouseDownUndoAction->AddAffectedObject(
              std::make_shared<zelk_IG_ObjectUndoObject>(actionType, object, std::nullopt), order);
    return;
  }
  zelk_IG_Tool::PrepareAffectedObjectsForUndo(actionType, order, nameOne, nameMany);
}

zelk_IG_Area zelk_IG_Tool_ObjectManipulation::ObservationMouseUp(qint64 x, qint64 y, qint64 ox, qint64 oy,
                                                                 const zelk_IG_MouseOverInfo* info) {
  // The hook needs the press and drag fields, so it runs before they are cleared at the end.
  zelk_IG_Area area = ManipulationMouseUp(x, y, ox, oy, info);
  if (pMouseDownObject && pMouseDownHotSpotNum > 0) {
    // Movement makes this the end of a hot spot drag, which is only reported; without movement it
    // is a click, carried out only if the object has a place in the hierarchy.
    if (pMouseWasDragged) {
      Notify_OperationEnded(zelk_IG_ToolOperationInfo_HotSpotDragged(LastMouseDownX(), LastMouseDownY(), x, y,
                                                                     pMouseDragObject, pMouseDragHotSpotNum));
    } else if (const auto place = ObjectHierarchyInfo(pMouseDownObject.get())) {
      // Measured before and after the click, since the click may change how much room the object
      // takes.
      area |= ObjectRefreshBoundary(pMouseDownObject.get());
      if (auto* owner = dynamic_cast<zelk_IG_Object*>(pMouseDownObject.get())) {
        const auto undoInfo = owner->DoHotSpotClicked(pMouseDownHotSpotNum, &*place);
        // A click that returns no undo information, or none with an object, adds nothing to the
        // undo action.
        if (undoInfo && undoInfo->GetObject())
          AddAffectedObjectToMouseDownUndoAction(undoInfo->GetObject(), undoInfo->ActionObjectOrder(),
                                                 undoInfo->ActionName());
      }
      area |= ObjectRefreshBoundary(pMouseDownObject.get());
    }
  }
  // Releases the shared references and ends ActionInProgress() as far as this class is concerned.
  // pObjectWasModified is left as it is until the next MouseDown.
  pMouseDragObjectsUndoAction.reset();
  pMouseDragObject.reset();
  pMouseDragHotSpotNum = 0;
  pMouseDownObject.reset();
  pMouseDownHotSpotNum = 0;
  return area;
}
