/*
 * Splits a tool into public calls that do the bookkeeping and protected hooks that subclasses fill
 * in, so bookkeeping runs in the same order for each tool. Control goes from the canvas into a Do
 * call, through the hook, and back as an optional area. Tools reach the canvas through the host
 * interface alone and read time through a replaceable clock. The protected fields are shared with
 * subclasses, which must keep the order the Do calls establish.
 */
#pragma once
// The mouse tools of the canvas. A tool turns the gestures the canvas hands
// it (in content coordinates) into edits: it keeps the gesture's bookkeeping,
// two snapshots of the selection (before the press and its own working copy)
// and the gesture's undo action, and asks its host (the canvas) for what it
// needs. Subclasses extend the gesture through hooks, each level implementing
// its parent's hook and offering one of its own.

#include "zelk_IG_Boundary.h"
#include "zelk_IG_ObjectHierarchyInfo.h"

#include <QCursor>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

// Forward declarations suffice, since these types appear here behind pointers, shared pointers and
// references.
class QPainter;
class zelk_IG_LegacyUndoAction;
class zelk_IG_MouseOverInfo;
class zelk_IG_ObjectInterface;
class zelk_IG_ObjectSelection;
class zelk_IG_ObjectUndoAction;
class zelk_IG_SelectionUndoAction;
class zelk_CompoundUndoAction;
class zelk_UndoObjectCore;

using zelk_IG_Area = std::optional<zelk_IG_Boundary>;

// The area union used everywhere by the tools: a missing side adds nothing.
inline zelk_IG_Area& operator|=(zelk_IG_Area& a, const zelk_IG_Area& b) {
  // AddUnion is reached just when both sides exist. Folding from an empty optional therefore
  // starts with the first real area: none with A gives A, then A with B gives their union.
  if (!b) return a;
  if (!a)
    a = b;
  else
    a->AddUnion(&*b, 0);
  // Returning the left side lets unions be chained.
  return a;
}

// Ticks (1/60 s) and microseconds; replaceable so tests control time.
class zelk_IG_Clock {
 public:
  virtual ~zelk_IG_Clock() = default;
  virtual qint64 Ticks() const = 0;
  virtual double Microseconds() const = 0;
  // The installed clock if there is one, otherwise a shared real clock.
  static zelk_IG_Clock& Current();
  // Keeps the bare pointer without owning it, so the clock must stay alive until another one or
  // null is installed.
  static void Install(zelk_IG_Clock* clock);  // null restores the real clock
};

// Reported when a multi-step operation ended.
class zelk_IG_ToolOperationInfo_Core {
 public:
  // Gives the class a virtual function, so a delegate receiving the base reference can find the
  // derived type with dynamic_cast.
  virtual ~zelk_IG_ToolOperationInfo_Core() = default;
};

class zelk_IG_ToolOperationInfo_HotSpotDragged : public zelk_IG_ToolOperationInfo_Core {
 public:
  // All values are fixed at construction and have no setters, so a receiver gets an unchanging
  // record of the drag.
  zelk_IG_ToolOperationInfo_HotSpotDragged(qint64 downX, qint64 downY, qint64 upX, qint64 upY,
                                           std::shared_ptr<zelk_IG_ObjectInterface> object, qint64 hotSpot)
      : pMouseDownX(downX), pMouseDownY(downY), pMouseUpX(upX), pMouseUpY(upY), pMouseDragObject(std::move(object)),
        pMouseDragHotSpotNum(hotSpot) {}
  qint64 MouseDownX() const { return pMouseDownX; }
  qint64 MouseDownY() const { return pMouseDownY; }
  qint64 MouseUpX() const { return pMouseUpX; }
  qint64 MouseUpY() const { return pMouseUpY; }
  const std::shared_ptr<zelk_IG_ObjectInterface>& MouseDragObject() const { return pMouseDragObject; }
  qint64 MouseDragHotSpotNum() const { return pMouseDragHotSpotNum; }

 private:
  qint64 pMouseDownX, pMouseDownY, pMouseUpX, pMouseUpY;
  // Shared ownership keeps the object alive as long as the report exists, even if the canvas drops
  // it.
  std::shared_ptr<zelk_IG_ObjectInterface> pMouseDragObject;
  qint64 pMouseDragHotSpotNum;
};

// What a tool asks of and tells the canvas it works on.
class zelk_IG_ToolHost {
 public:
  virtual ~zelk_IG_ToolHost() = default;
  virtual void HandleToolDirtied() = 0;
  virtual void HandleToolRequestsHitTesterUpdate() = 0;
  // The returned area is handed back unchanged by FinalizeOperation; an empty one means nothing to
  // add.
  virtual zelk_IG_Area HandleToolOperationInitiated(const QString& operation) = 0;
  virtual bool HandleToolRequestCurrentLayerVisibility() = 0;
  // The tool neither copies nor frees the result, so the boundary must stay valid while the caller
  // uses it. Null is passed on to the object's GetRefreshBoundary.
  virtual const zelk_IG_Boundary* HandleToolRequestObjectClipBoundary(const zelk_IG_ObjectInterface* object) = 0;
  // An empty answer is allowed; DoMouseDown then records no initial undo action for the pressed
  // object.
  virtual std::optional<zelk_IG_ObjectHierarchyInfo> HandleToolRequestObjectHierarchyInfo(
      const zelk_IG_ObjectInterface* object) = 0;
  // The pointer is valid during the call alone, because the tool passes a temporary copy.
  virtual void HandleToolSelectionChanged(const zelk_IG_ObjectSelection* selection) = 0;
  virtual void HandleToolMouseOverChanged(const std::shared_ptr<zelk_IG_ObjectInterface>& oldObject, qint64 oldHotSpot,
                                          const std::shared_ptr<zelk_IG_ObjectInterface>& newObject,
                                          qint64 newHotSpot) = 0;
  virtual bool HandleToolRequestAddNewObjectToCanvas(const std::shared_ptr<zelk_IG_ObjectInterface>& object) = 0;
  virtual void HandleToolObjectCreationFinished(const std::shared_ptr<zelk_IG_ObjectInterface>& object) = 0;
};

class zelk_IG_Tool {
 public:
  using ObjectPtr = std::shared_ptr<zelk_IG_ObjectInterface>;
  using OperationEndedDelegate = std::function<void(const zelk_IG_ToolOperationInfo_Core&)>;

  // With the default empty delegate, Notify_OperationEnded does nothing.
  explicit zelk_IG_Tool(OperationEndedDelegate delegate = {});
  virtual ~zelk_IG_Tool();

  virtual QString Name() const { return QStringLiteral("zelk_IG_Tool"); }
  // Not owned. Null is accepted, as the helpers of this class test for it, but a host that is
  // destroyed first must be unset here.
  void SetHost(zelk_IG_ToolHost* host) { m_host = host; }
  zelk_IG_ToolHost* Host() const { return m_host; }
  // Whether Shift is held during the event being handled (the canvas sets it
  // from each event's modifiers).
  void SetShiftKeyDown(bool down) { m_shift = down; }
  bool ShiftKeyDown() const { return m_shift; }

  // The gesture, called by the canvas.
  zelk_IG_Area DoMouseDown(qint64 x, qint64 y, qint64 offsetX, qint64 offsetY, const zelk_IG_MouseOverInfo* info,
                           const zelk_IG_ObjectSelection* selection);
  // Does not check that a press came before; the canvas has to send press, drags and release in
  // that order for the snapshots and undo action to exist.
  zelk_IG_Area DoMouseDrag(qint64 x, qint64 y, qint64 offsetX, qint64 offsetY, const zelk_IG_MouseOverInfo* info);
  zelk_IG_Area DoMouseMove(qint64 x, qint64 y, qint64 offsetX, qint64 offsetY, const zelk_IG_MouseOverInfo* info);
  // The selection should be the one in force after the gesture, since it is compared with the copy
  // taken at the press. Null skips that comparison.
  zelk_IG_Area DoMouseUp(qint64 x, qint64 y, qint64 offsetX, qint64 offsetY, const zelk_IG_MouseOverInfo* info,
                         const zelk_IG_ObjectSelection* selection);
  virtual void Draw(QPainter&, double /*zoom*/) {}
  // Decides where an action begins and ends: DoMouseDown asks before the button flag is set,
  // DoMouseUp after it is cleared. Overriding it to stay true between presses keeps one undo
  // action open over several clicks.
  virtual bool ActionInProgress() const { return pMouseIsDown; }
  virtual bool WantsObjectDrawnToHitTester(const zelk_IG_ObjectInterface* object) const;
  QCursor MouseCursor() const { return pMouseCursor; }
  QCursor MouseDownMouseCursor() const { return pMouseDownMouseCursor; }
  qint64 TicksSinceLastMouseDown() const;

  // Inside a drag or move hook this is the previous event's position; after the Do call it is the
  // current one.
  qint64 LastMouseX() const { return pLastMouseX; }
  qint64 LastMouseY() const { return pLastMouseY; }
  // Inside the MouseDown hook this is still the previous press.
  qint64 LastMouseDownX() const { return pLastMouseDownX; }
  qint64 LastMouseDownY() const { return pLastMouseDownY; }
  bool MouseIsDown() const { return pMouseIsDown; }
  // Reset by a press and set after the first drag hook, so it tells a click from a drag at
  // release.
  bool MouseWasDragged() const { return pMouseWasDragged; }
  // Cleared by each press and set by FinalizeOperation.
  bool OperationCompleted() const { return pOperationCompleted; }
  // Null before the first press and after a release that ended the action.
  const std::shared_ptr<zelk_IG_LegacyUndoAction>& MouseDownUndoAction() const { return pMouseDownUndoAction; }
  // Null when the press hit no object or its place was unknown. Unlike the gesture's action it
  // outlasts the release, until the next new action.
  const std::shared_ptr<zelk_IG_ObjectUndoAction>& InitialMouseDownObjectUndoAction() const {
    return pInitialMouseDownObjectUndoAction;
  }
  bool ObjectWasSelectedBeforeMouseDown(const zelk_IG_ObjectInterface* object) const;
  bool ObjectWasSelectedDuringMouseDown(const zelk_IG_ObjectInterface* object) const;
  qint64 CountObjectsSelectedBeforeMouseDown() const;
  qint64 CountObjectsSelectedDuringMouseDown() const;
  // i counts from 1; null outside the range or without a snapshot.
  ObjectPtr ObjectSelectedDuringMouseDown(qint64 i) const;
  // Hands out the live working copy, so changes made through it affect the running gesture.
  const std::shared_ptr<zelk_IG_ObjectSelection>& ObjectsSelectedDuringMouseDown() const {
    return pObjectsSelectedDuringMouseDown;
  }

  // Kinds of tool the canvas treats specially.
  virtual bool IsObjectObservationTool() const { return false; }
  // The defaults from here on describe a tool without the feature: null, false or no area. The
  // canvas can therefore ask them of a tool without casting it first.
  virtual ObjectPtr MouseOverObject() const { return nullptr; }
  virtual zelk_IG_Area UpdateMouseOverInfo(const zelk_IG_MouseOverInfo*) { return std::nullopt; }
  virtual bool IsObjectManipulationTool() const { return false; }
  virtual bool IsArrowTool() const { return false; }
  virtual bool IsHandTool() const { return false; }
  virtual bool IsObjectCreationTool() const { return false; }
  virtual bool DraggingObjectInProgress() const { return false; }
  virtual bool DragSelectionInProgress() const { return false; }
  virtual zelk_IG_Area SelectionRectBoundary(qint64, qint64) const { return std::nullopt; }
  virtual ObjectPtr PotentialDropOntoObject() const { return nullptr; }
  virtual bool IsEstimatedObjectPlacementTool() const { return false; }
  virtual void SetAlternateDisplaySize(qint64, qint64) {}

 protected:
  // Hooks of this level; a hook nobody implements gives no area.
  virtual zelk_IG_Area MouseDown(qint64, qint64, qint64, qint64, const zelk_IG_MouseOverInfo*) { return {}; }
  // Runs before the last position and the drag flag are updated.
  virtual zelk_IG_Area MouseDrag(qint64, qint64, qint64, qint64, const zelk_IG_MouseOverInfo*) { return {}; }
  virtual zelk_IG_Area MouseMove(qint64, qint64, qint64, qint64, const zelk_IG_MouseOverInfo*) { return {}; }
  // MouseIsDown is already false here, while the undo action is still open, so this is the last
  // hook that can add to it.
  virtual zelk_IG_Area MouseUp(qint64, qint64, qint64, qint64, const zelk_IG_MouseOverInfo*) { return {}; }
  // Asked at release: true keeps the action's menu text even if the selection changed as well.
  virtual bool ObjectWasModified() const { return false; }
  // Also called by the base constructor, where an override is not yet in effect.
  virtual void SetupMouseCursors();

  // Helpers of every tool.
  bool CurrentLayerIsVisible() const;
  std::optional<zelk_IG_ObjectHierarchyInfo> ObjectHierarchyInfo(const zelk_IG_ObjectInterface* object) const;
  const zelk_IG_Boundary* ObjectClipBoundary(const zelk_IG_ObjectInterface* object) const;
  // Asks the object for its area within the host's clip boundary; empty for a null object.
  zelk_IG_Area ObjectRefreshBoundary(const zelk_IG_ObjectInterface* object) const;
  void NotifyDirtied();
  void RequestHitTesterRefresh();
  void NotifySelectionChanged();
  void Notify_OperationEnded(const zelk_IG_ToolOperationInfo_Core& info);
  // Also marks the operation completed, with or without a host.
  zelk_IG_Area FinalizeOperation(const QString& name);
  // This and the two helpers below edit the working copy alone and do nothing without one. They do
  // not notify the host; that takes NotifySelectionChanged or the comparison at the end of
  // DoMouseDown.
  void AddObjectToSelection(const ObjectPtr& object);
  void RemoveObjectFromSelection(const zelk_IG_ObjectInterface* object);
  void UnselectAllObjects();
  zelk_IG_Area GetSelectedObjectsBoundary(const zelk_IG_ObjectSelection* selection) const;
  zelk_IG_Area GetObjectsSelectedBeforeMouseDownBoundary() const;
  zelk_IG_Area GetObjectsSelectedDuringMouseDownBoundary() const;
  bool PreMouseDownSelectionMatchesSelection(const zelk_IG_ObjectSelection* selection) const;

  // Undo helpers over the gesture's undo action.
  void AddAffectedObjectToMouseDownUndoAction(const std::shared_ptr<zelk_UndoObjectCore>& undoObject, int order,
                                              const QString& name);
  // Like the adding variant it is ignored when no undo action is open, and an empty name keeps the
  // current text.
  void InsertAffectedObjectIntoMouseDownUndoAction(const std::shared_ptr<zelk_UndoObjectCore>& undoObject, qint64 index,
                                                   const QString& name);
  void InsertPreMouseDownSelectionToMouseDownUndoAction(qint64 index, const QString& name);
  // Call it before changing the objects, since the undo objects are built from their state at that
  // moment.
  virtual void PrepareAffectedObjectsForUndo(int actionType, int order, const QString& nameOne,
                                             const QString& nameMany);
  // Builds a separate compound action and leaves the gesture's own undo action untouched.
  std::shared_ptr<zelk_CompoundUndoAction> BuildUndoActionForAffectedObjects(int actionType, const QString& nameOne,
                                                                             const QString& nameMany) const;
  std::shared_ptr<zelk_IG_SelectionUndoAction> BuildSelectionUndoAction(const zelk_IG_ObjectSelection* selection) const;

  std::shared_ptr<zelk_IG_ObjectUndoAction> pInitialMouseDownObjectUndoAction;
  qint64 pLastMouseDownX = 0, pLastMouseDownY = 0;
  qint64 pLastMouseX = 0, pLastMouseY = 0;
  QCursor pMouseCursor{Qt::ArrowCursor};
  QCursor pMouseDownMouseCursor{Qt::ArrowCursor};
  // Clock reading at the latest press, taken even when an action is already in progress.
  qint64 pMouseDownTicks = 0;
  std::shared_ptr<zelk_IG_LegacyUndoAction> pMouseDownUndoAction;
  bool pMouseIsDown = false;
  bool pMouseWasDragged = false;
  // Both snapshots are null until a press supplies a selection, so each use tests them. This one
  // is not edited by the helpers of this class; changing it would lose the state undo returns to.
  std::shared_ptr<zelk_IG_ObjectSelection> pObjectsSelectedBeforeMouseDown;
  // The working copy; it starts equal to the snapshot above and drifts from it as hooks select and
  // unselect.
  std::shared_ptr<zelk_IG_ObjectSelection> pObjectsSelectedDuringMouseDown;
  bool pOperationCompleted = false;
  OperationEndedDelegate pOperationEndedDelegate;

 private:
  zelk_IG_ToolHost* m_host = nullptr;
  bool m_shift = false;
};
