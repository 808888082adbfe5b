/*
 * Wraps each mouse event in bookkeeping around a virtual hook that does the tool's own work. A
 * press that starts a new action takes two copies of the selection and opens an undo action; hooks
 * then edit the working copy and add affected objects. A release that ends the action compares the
 * earlier copy with the current selection, records a selection change and drops the undo action.
 * Questions and notices go to the host, and without one they fall back to empty answers or do
 * nothing.
 */
#include "zelk_IG_Tool.h"

#include "zelk_IG_CanvasUndoActions.h"
#include "zelk_IG_MouseOverInfo.h"
#include "zelk_IG_Object.h"
#include "zelk_IG_ObjectGroup.h"

#include <QElapsedTimer>

namespace {

class RealClock final : public zelk_IG_Clock {
 public:
  RealClock() { m_timer.start(); }
  // Multiplying before the integer division keeps precision: 500 ms gives 30000 / 1000 = 30 ticks,
  // and 16 ms still gives 0.
  qint64 Ticks() const override { return m_timer.elapsed() * 60 / 1000; }
  double Microseconds() const override { return double(m_timer.nsecsElapsed()) / 1000.0; }

 private:
  QElapsedTimer m_timer;
};

// Built on first use, so real time counts from the first call that needs it. Differences between
// readings are meaningful, absolute values are not.
RealClock& TheRealClock() {
  static RealClock clock;
  return clock;
}
// Not owned; null selects the real clock.
zelk_IG_Clock* g_clock = nullptr;

}  // namespace

zelk_IG_Clock& zelk_IG_Clock::Current() { return g_clock ? *g_clock : TheRealClock(); }
void zelk_IG_Clock::Install(zelk_IG_Clock* clock) { g_clock = clock; }

zelk_IG_Tool::zelk_IG_Tool(OperationEndedDelegate delegate) : pOperationEndedDelegate(std::move(delegate)) {
  // During construction this call reaches the version in zelk_IG_Tool even if a subclass overrides
  // it, so a subclass has to set its own cursors in its own constructor.
  SetupMouseCursors();
}

zelk_IG_Tool::~zelk_IG_Tool() = default;

void zelk_IG_Tool::SetupMouseCursors() {
  pMouseCursor = QCursor(Qt::ArrowCursor);
  pMouseDownMouseCursor = QCursor(Qt::ArrowCursor);
}

// A press at tick 120 read at tick 150 gives 30. Both readings must come from the same clock, so
// installing another one between them makes the difference meaningless.
qint64 zelk_IG_Tool::TicksSinceLastMouseDown() const { return zelk_IG_Clock::Current().Ticks() - pMouseDownTicks; }

// ---------------------------------------------------------------- the gesture

zelk_IG_Area zelk_IG_Tool::DoMouseDown(qint64 x, qint64 y, qint64 offsetX, qint64 offsetY,
                                       const zelk_IG_MouseOverInfo* info, const zelk_IG_ObjectSelection* selection) {
  pMouseDownTicks = zelk_IG_Clock::Current().Ticks();
  pMouseWasDragged = false;
  pOperationCompleted = false;
  // Tested before pMouseIsDown is set, so by default a press begins a new action. A subclass that
  // reports an action spanning several presses keeps the snapshots and undo action of the first
  // one.
  if (!ActionInProgress()) {
    // Cleared first, so a press on empty canvas does not keep the object action of an earlier
    // gesture.
    pInitialMouseDownObjectUndoAction.reset();
    if (info && info->GetObject()) {
      const auto place = ObjectHierarchyInfo(info->GetObject().get());
      auto object = std::dynamic_pointer_cast<zelk_IG_Object>(info->GetObject());
      // Needs both a known place and a zelk_IG_Object; if either is missing the action stays null.
      if (place && object)
        pInitialMouseDownObjectUndoAction = std::make_shared<zelk_IG_ObjectUndoAction>(
            QStringLiteral("Mouse Down Action"), zelk_UndoActionCore::kChange, object, place);
    }
    pMouseDownUndoAction = std::make_shared<zelk_IG_LegacyUndoAction>(QStringLiteral("Mouse Down Action"), 0, 1);
    // Two separate copies: the first stays as the reference for later comparison, the second is
    // changed by the selection helpers. Without a selection the snapshots from an earlier press
    // remain.
    if (selection) {
      pObjectsSelectedBeforeMouseDown = selection->CopySelection();
      pObjectsSelectedDuringMouseDown = selection->CopySelection();
    }
  }
  // The press is where the first drag step is measured from.
  pLastMouseX = x;
  pLastMouseY = y;
  pMouseIsDown = true;
  // The hook runs before pLastMouseDownX and pLastMouseDownY are updated, so it can still compare
  // this press with the previous one, while pLastMouseX and pLastMouseY already hold the new
  // point.
  zelk_IG_Area area = MouseDown(x, y, offsetX, offsetY, info);
  pLastMouseDownX = x;
  pLastMouseDownY = y;
  // Tells the host at once when the hook changed the working copy, instead of waiting for the
  // release.
  if (pObjectsSelectedBeforeMouseDown && pObjectsSelectedDuringMouseDown &&
      pObjectsSelectedBeforeMouseDown->DoesNotMatch(*pObjectsSelectedDuringMouseDown))
    NotifySelectionChanged();
  return area;
}

zelk_IG_Area zelk_IG_Tool::DoMouseDrag(qint64 x, qint64 y, qint64 offsetX, qint64 offsetY,
                                       const zelk_IG_MouseOverInfo* info) {
  // The hook comes first so that x - pLastMouseX is the step since the last event: from 100 to 107
  // it sees 7. On the first drag of a press it also still finds pMouseWasDragged false.
  zelk_IG_Area area = MouseDrag(x, y, offsetX, offsetY, info);
  pMouseWasDragged = true;
  pLastMouseX = x;
  pLastMouseY = y;
  return area;
}

zelk_IG_Area zelk_IG_Tool::DoMouseMove(qint64 x, qint64 y, qint64 offsetX, qint64 offsetY,
                                       const zelk_IG_MouseOverInfo* info) {
  // As with dragging, the hook sees the previous position before it is overwritten. The drag flag
  // is left alone.
  zelk_IG_Area area = MouseMove(x, y, offsetX, offsetY, info);
  pLastMouseX = x;
  pLastMouseY = y;
  return area;
}

zelk_IG_Area zelk_IG_Tool::DoMouseUp(qint64 x, qint64 y, qint64 offsetX, qint64 offsetY,
                                     const zelk_IG_MouseOverInfo* info, const zelk_IG_ObjectSelection* selection) {
  // Cleared before the hook and the ActionInProgress test; otherwise the default ActionInProgress
  // would stay true and the action would not be closed.
  pMouseIsDown = false;
  zelk_IG_Area area = MouseUp(x, y, offsetX, offsetY, info);
  if (!ActionInProgress()) {
    // Compares with the selection passed by the caller, not with the tool's working copy.
    if (pObjectsSelectedBeforeMouseDown && selection && pMouseDownUndoAction &&
        pObjectsSelectedBeforeMouseDown->DoesNotMatch(*selection)) {
      pMouseDownUndoAction->AddAffectedObject(
          std::make_shared<zelk_IG_SelectionUndoObject>(*pObjectsSelectedBeforeMouseDown), 0);
      // A modification keeps the name its own step gave the action; a gesture that just changed
      // the selection gets this one.
      if (!ObjectWasModified()) pMouseDownUndoAction->SetMenuText(QStringLiteral("Change Selection"));
    }
    // MouseDownUndoAction is null from here on, so whoever needs the action must have taken its
    // shared pointer earlier. The selection snapshots survive until a later press replaces them.
    pMouseDownUndoAction.reset();
  }
  return area;
}

bool zelk_IG_Tool::WantsObjectDrawnToHitTester(const zelk_IG_ObjectInterface* object) const {
  // While the button is down, objects in the working selection are kept out of the hit test, so
  // that what lies under a dragged object can be found.
  return !(pMouseIsDown && ObjectWasSelectedDuringMouseDown(object));
}

// ---------------------------------------------------------------- snapshots

bool zelk_IG_Tool::ObjectWasSelectedBeforeMouseDown(const zelk_IG_ObjectInterface* object) const {
  return pObjectsSelectedBeforeMouseDown && pObjectsSelectedBeforeMouseDown->HasObject(object);
}

bool zelk_IG_Tool::ObjectWasSelectedDuringMouseDown(const zelk_IG_ObjectInterface* object) const {
  return pObjectsSelectedDuringMouseDown && pObjectsSelectedDuringMouseDown->HasObject(object);
}

qint64 zelk_IG_Tool::CountObjectsSelectedBeforeMouseDown() const {
  return pObjectsSelectedBeforeMouseDown ? pObjectsSelectedBeforeMouseDown->Count() : 0;
}

qint64 zelk_IG_Tool::CountObjectsSelectedDuringMouseDown() const {
  return pObjectsSelectedDuringMouseDown ? pObjectsSelectedDuringMouseDown->Count() : 0;
}

zelk_IG_Tool::ObjectPtr zelk_IG_Tool::ObjectSelectedDuringMouseDown(qint64 i) const {
  return pObjectsSelectedDuringMouseDown ? pObjectsSelectedDuringMouseDown->Item(i) : nullptr;
}

bool zelk_IG_Tool::PreMouseDownSelectionMatchesSelection(const zelk_IG_ObjectSelection* selection) const {
  // Compares the working copy with the given selection, ignoring order. A missing side counts as
  // no match.
  return pObjectsSelectedDuringMouseDown && selection && !pObjectsSelectedDuringMouseDown->DoesNotMatch(*selection);
}

// ---------------------------------------------------------------- asking the host

bool zelk_IG_Tool::CurrentLayerIsVisible() const { return m_host && m_host->HandleToolRequestCurrentLayerVisibility(); }

std::optional<zelk_IG_ObjectHierarchyInfo> zelk_IG_Tool::ObjectHierarchyInfo(const zelk_IG_ObjectInterface* o) const {
  // Empty without a host, so callers cannot assume a place.
  return m_host ? m_host->HandleToolRequestObjectHierarchyInfo(o) : std::nullopt;
}

const zelk_IG_Boundary* zelk_IG_Tool::ObjectClipBoundary(const zelk_IG_ObjectInterface* o) const {
  return m_host ? m_host->HandleToolRequestObjectClipBoundary(o) : nullptr;
}

zelk_IG_Area zelk_IG_Tool::ObjectRefreshBoundary(const zelk_IG_ObjectInterface* o) const {
  // No object yields no area, which adds nothing to a union.
  if (!o) return std::nullopt;
  return o->GetRefreshBoundary(ObjectClipBoundary(o));
}

void zelk_IG_Tool::NotifyDirtied() {
  if (m_host) m_host->HandleToolDirtied();
}

void zelk_IG_Tool::RequestHitTesterRefresh() {
  if (m_host) m_host->HandleToolRequestsHitTesterUpdate();
}

void zelk_IG_Tool::NotifySelectionChanged() {
  // The host receives a temporary copy that is destroyed when the call returns, so it must copy
  // what it wants to keep and cannot alter the working selection through it.
  if (m_host && pObjectsSelectedDuringMouseDown)
    m_host->HandleToolSelectionChanged(pObjectsSelectedDuringMouseDown->CopySelection().get());
}

void zelk_IG_Tool::Notify_OperationEnded(const zelk_IG_ToolOperationInfo_Core& info) {
  if (pOperationEndedDelegate) pOperationEndedDelegate(info);
}

zelk_IG_Area zelk_IG_Tool::FinalizeOperation(const QString& name) {
  // The host is called before the flag is set, so OperationCompleted still has its earlier value
  // during that call.
  zelk_IG_Area area = m_host ? m_host->HandleToolOperationInitiated(name) : std::nullopt;
  pOperationCompleted = true;
  return area;
}

void zelk_IG_Tool::AddObjectToSelection(const ObjectPtr& object) {
  if (object && pObjectsSelectedDuringMouseDown) pObjectsSelectedDuringMouseDown->AddObject(object);
}

void zelk_IG_Tool::RemoveObjectFromSelection(const zelk_IG_ObjectInterface* object) {
  if (pObjectsSelectedDuringMouseDown) pObjectsSelectedDuringMouseDown->RemoveObject(object);
}

void zelk_IG_Tool::UnselectAllObjects() {
  if (pObjectsSelectedDuringMouseDown) pObjectsSelectedDuringMouseDown->RemoveAllObjects();
}

zelk_IG_Area zelk_IG_Tool::GetSelectedObjectsBoundary(const zelk_IG_ObjectSelection* selection) const {
  // A default boundary rather than an empty optional: the result has a value for a missing
  // selection, for an empty one and for a filled one.
  if (!selection) return zelk_IG_Boundary();
  zelk_IG_Area area;
  // Starting from no area keeps the default boundary out of the union; it is used just when no
  // member contributed one.
  for (const ObjectPtr& o : selection->Members()) area |= ObjectRefreshBoundary(o.get());
  return area ? area : zelk_IG_Area(zelk_IG_Boundary());
}

zelk_IG_Area zelk_IG_Tool::GetObjectsSelectedBeforeMouseDownBoundary() const {
  return GetSelectedObjectsBoundary(pObjectsSelectedBeforeMouseDown.get());
}

zelk_IG_Area zelk_IG_Tool::GetObjectsSelectedDuringMouseDownBoundary() const {
  return GetSelectedObjectsBoundary(pObjectsSelectedDuringMouseDown.get());
}

// ---------------------------------------------------------------- undo helpers

void zelk_IG_Tool::AddAffectedObjectToMouseDownUndoAction(const std::shared_ptr<zelk_UndoObjectCore>& undoObject,
                                                          int order, const QString& name) {
  if (!pMouseDownUndoAction) return;
  pMouseDownUndoAction->AddAffectedObject(undoObject, order);
  // An empty name leaves the menu text as it was, so a later step can add objects without renaming
  // the action.
  if (!name.isEmpty()) pMouseDownUndoAction->SetMenuText(name);
}

void zelk_IG_Tool::InsertAffectedObjectIntoMouseDownUndoAction(const std::shared_ptr<zelk_UndoObjectCore>& undoObject,
                                                               qint64 index, const QString& name) {
  if (!pMouseDownUndoAction) return;
  pMouseDownUndoAction->InsertAffectedObject(undoObject, index);
  if (!name.isEmpty()) pMouseDownUndoAction->SetMenuText(name);
}

void zelk_IG_Tool::InsertPreMouseDownSelectionToMouseDownUndoAction(qint64 index, const QString& name) {
  // Before any selection was captured there is nothing to insert, and the name is not applied
  // either.
  if (!pObjectsSelectedBeforeMouseDown) return;
  InsertAffectedObjectIntoMouseDownUndoAction(
      std::make_shared<zelk_IG_SelectionUndoObject>(*pObjectsSelectedBeforeMouseDown), index, name);
}

void zelk_IG_Tool::PrepareAffectedObjectsForUndo(int actionType, int order, const QString& nameOne,
                                                 const QString& nameMany) {
  if (!pMouseDownUndoAction || !pObjectsSelectedDuringMouseDown) return;
  // Members that are not zelk_IG_Object are skipped. No place is recorded, in contrast to
  // BuildUndoActionForAffectedObjects.
  for (const ObjectPtr& o : pObjectsSelectedDuringMouseDown->Members())
    if (auto object = std::dynamic_pointer_cast<zelk_IG_Object>(o))
      pMouseDownUndoAction->AddAffectedObject(
          std::make_shared<zelk_IG_ObjectUndoObject>(actionType, object, std::nullopt), order);
  // One object takes nameOne, three take nameMany, and three with an empty nameMany fall back to
  // nameOne. The count includes members skipped above.
  const QString name = (pObjectsSelectedDuringMouseDown->Count() == 1 || nameMany.isEmpty()) ? nameOne : nameMany;
  if (!name.isEmpty()) pMouseDownUndoAction->SetMenuText(name);
}

std::shared_ptr<zelk_CompoundUndoAction> zelk_IG_Tool::BuildUndoActionForAffectedObjects(int actionType,
                                                                                         const QString& nameOne,
                                                                                         const QString& nameMany) const {
  // Null means there is nothing to undo, so callers must check before using the result.
  if (!pObjectsSelectedDuringMouseDown || pObjectsSelectedDuringMouseDown->Count() == 0) return nullptr;
  const QString name = (pObjectsSelectedDuringMouseDown->Count() == 1 || nameMany.isEmpty()) ? nameOne : nameMany;
  auto compound = std::make_shared<zelk_CompoundUndoAction>(name, actionType, 0, 0);
  // One child action per object, each with the place the host reports now, so this has to run
  // before a step that moves objects to another place.
  for (const ObjectPtr& o : pObjectsSelectedDuringMouseDown->Members())
    if (auto object = std::dynamic_pointer_cast<zelk_IG_Object>(o))
      compound->AddAction(
          std::make_shared<zelk_IG_ObjectUndoAction>(name, actionType, object, ObjectHierarchyInfo(o.get())));
  return compound;
}

std::shared_ptr<zelk_IG_SelectionUndoAction> zelk_IG_Tool::BuildSelectionUndoAction(
    const zelk_IG_ObjectSelection* selection) const {
  if (!pObjectsSelectedBeforeMouseDown) return nullptr;
  // A null argument stands for the tool's working copy.
  const zelk_IG_ObjectSelection* other = selection ? selection : pObjectsSelectedDuringMouseDown.get();
  // Null when the two selections hold the same objects, which keeps an unchanged selection from
  // producing an undo step.
  if (!other || !pObjectsSelectedBeforeMouseDown->DoesNotMatch(*other)) return nullptr;
  return std::make_shared<zelk_IG_SelectionUndoAction>(pObjectsSelectedBeforeMouseDown.get(), other);
}
