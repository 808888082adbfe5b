/*
 * Declares two layers of tools: one that remembers what the mouse is over, and one on top of it
 * that remembers what was pressed and what is being dragged. The lower layer fixes the order of
 * hover update, hook and repaint, and the upper one plugs into its release hook while replacing
 * press and drag. The pressed object and the dragged object are separate fields, because a press
 * becomes a drag only with the first movement.
 */
#pragma once
// Tools that know what lies under the mouse, and tools that drag objects or
// their hot spots.

#include "zelk_IG_Tool.h"

// Holds the hover state and reports changes to the host, but changes no objects itself.
class zelk_IG_Tool_ObjectObservation : public zelk_IG_Tool {
 public:
  using zelk_IG_Tool::zelk_IG_Tool;
  QString Name() const override { return QStringLiteral("zelk_IG_Tool_ObjectObservation"); }
  bool IsObjectObservationTool() const override { return true; }
  // Null when the mouse is over empty canvas.
  ObjectPtr MouseOverObject() const override { return pMouseOverObject; }
  qint64 MouseOverHotSpotNum() const { return pMouseOverHotSpotNum; }
  // Records what is under the mouse; the area to repaint when it changed.
  zelk_IG_Area UpdateMouseOverInfo(const zelk_IG_MouseOverInfo* info) override;

 protected:
  // Overrides of these two must keep the hover update and the final repaint; subclasses that only
  // add behaviour should use the hooks below.
  zelk_IG_Area MouseMove(qint64 x, qint64 y, qint64 ox, qint64 oy, const zelk_IG_MouseOverInfo* info) override;
  zelk_IG_Area MouseUp(qint64 x, qint64 y, qint64 ox, qint64 oy, const zelk_IG_MouseOverInfo* info) override;
  // Hooks for subclasses.
  virtual zelk_IG_Area ObservationMouseMove(qint64, qint64, qint64, qint64, const zelk_IG_MouseOverInfo*) { return {}; }
  virtual zelk_IG_Area ObservationMouseUp(qint64, qint64, qint64, qint64, const zelk_IG_MouseOverInfo*) { return {}; }

  // Shared ownership, so the object stays alive while it is recorded here, even if it leaves the
  // canvas.
  ObjectPtr pMouseOverObject;
  qint64 pMouseOverHotSpotNum = 0;
  // The values before the last call of UpdateMouseOverInfo, which copies them even if nothing
  // changed; the two pairs are then equal.
  ObjectPtr pPreviousMouseOverObject;
  qint64 pPreviousMouseOverHotSpotNum = 0;
};

// Adds press and drag state. The pressed object is recorded before ManipulationMouseDown runs and
// released after ManipulationMouseUp, so both hooks can read it.
class zelk_IG_Tool_ObjectManipulation : public zelk_IG_Tool_ObjectObservation {
 public:
  using zelk_IG_Tool_ObjectObservation::zelk_IG_Tool_ObjectObservation;
  QString Name() const override { return QStringLiteral("zelk_IG_Tool_ObjectManipulation"); }
  bool IsObjectManipulationTool() const override { return true; }
  bool ActionInProgress() const override;
  bool WantsObjectDrawnToHitTester(const zelk_IG_ObjectInterface* object) const override;
  // This and the next test exclude each other: hot spot 0 means that the whole object is dragged,
  // another number that a handle is.
  bool DraggingObjectInProgress() const override { return pMouseDragObject && pMouseDragHotSpotNum == 0; }
  bool DraggingObjectHotSpotInProgress() const { return pMouseDragObject && pMouseDragHotSpotNum != 0; }
  QString HotSpotDraggingActionName(qint64 hotSpot) const;
  const ObjectPtr& MouseDownObject() const { return pMouseDownObject; }
  qint64 MouseDownHotSpotNum() const { return pMouseDownHotSpotNum; }
  // Also true when no button is down, since a release clears both objects; ask it only in response
  // to a press or drag. A drag object set from outside makes it false.
  bool MouseDownWasOnCanvas() const { return !pMouseDownObject && !pMouseDragObject; }
  bool MouseDownWasOnObject() const { return pMouseDownObject && pMouseDownHotSpotNum == 0; }
  bool MouseDownWasOnObjectHotSpot() const { return pMouseDownObject && pMouseDownHotSpotNum > 0; }
  const ObjectPtr& MouseDragObject() const { return pMouseDragObject; }
  qint64 MouseDragHotSpotNum() const { return pMouseDragHotSpotNum; }
  // Setting an object here makes the next MouseDrag continue a drag instead of beginning one, so
  // the Begin method and its undo preparation are skipped.
  void SetMouseDragObject(ObjectPtr object) { pMouseDragObject = std::move(object); }
  void SetMouseDragHotSpotNum(qint64 n) { pMouseDragHotSpotNum = n; }
  const std::shared_ptr<zelk_CompoundUndoAction>& MouseDragObjectsUndoAction() const {
    return pMouseDragObjectsUndoAction;
  }
  // An action stored before the first drag step is kept by the Begin methods; one stored before
  // MouseDown is dropped there.
  void SetMouseDragObjectsUndoAction(std::shared_ptr<zelk_CompoundUndoAction> a) {
    pMouseDragObjectsUndoAction = std::move(a);
  }

 protected:
  zelk_IG_Area MouseDown(qint64 x, qint64 y, qint64 ox, qint64 oy, const zelk_IG_MouseOverInfo* info) override;
  zelk_IG_Area MouseDrag(qint64 x, qint64 y, qint64 ox, qint64 oy, const zelk_IG_MouseOverInfo* info) override;
  zelk_IG_Area ObservationMouseUp(qint64 x, qint64 y, qint64 ox, qint64 oy, const zelk_IG_MouseOverInfo* info) override;
  // Turns true after the first drag step on an object and stays so past the release, until the
  // next press.
  bool ObjectWasModified() const override { return pObjectWasModified; }
  void PrepareAffectedObjectsForUndo(int actionType, int order, const QString& nameOne,
                                     const QString& nameMany) override;
  // Called once per drag, on the first movement. The base versions only build the undo action and
  // move nothing, so an override should call them before it changes an object.
  virtual zelk_IG_Area BeginDraggingObject(qint64 x, qint64 y, qint64 ox, qint64 oy, const zelk_IG_MouseOverInfo* info);
  virtual zelk_IG_Area BeginDraggingObjectHotSpot(qint64 x, qint64 y, qint64 ox, qint64 oy,
                                                  const zelk_IG_MouseOverInfo* info, qint64 hotSpot);
  // Called for each later movement; does nothing by default, so a subclass that moves objects has
  // to override it.
  virtual zelk_IG_Area ContinueDraggingObject(qint64, qint64, qint64, qint64, const zelk_IG_MouseOverInfo*) { return {}; }
  virtual zelk_IG_Area ContinueDraggingObjectHotSpot(qint64, qint64, qint64, qint64, const zelk_IG_MouseOverInfo*,
                                                     qint64) {
    return {};
  }
  // Hooks for subclasses.
  virtual zelk_IG_Area ManipulationMouseDown(qint64, qint64, qint64, qint64, const zelk_IG_MouseOverInfo*) { return {}; }
  virtual zelk_IG_Area ManipulationMouseDrag(qint64, qint64, qint64, qint64, const zelk_IG_MouseOverInfo*) { return {}; }
  virtual zelk_IG_Area ManipulationMouseUp(qint64, qint64, qint64, qint64, const zelk_IG_MouseOverInfo*) { return {}; }

  // What the last press hit, or null for empty canvas; the hot spot number beside it is 0 if no
  // handle was hit.
  ObjectPtr pMouseDownObject;
  qint64 pMouseDownHotSpotNum = 0;
  // Null until the first drag step copies pMouseDownObject into it; its being set is what marks a
  // drag as running.
  ObjectPtr pMouseDragObject;
  qint64 pMouseDragHotSpotNum = 0;
  // Built before the first move of a drag and released on the mouse up.
  std::shared_ptr<zelk_CompoundUndoAction> pMouseDragObjectsUndoAction;
  bool pObjectWasModified = false;
};
