// The canvas's side of the tools: activating a tool, handing it the mouse
// and keys (zelk_IG_CanvasToolDispatch), and what tools report back.

#include "zelk_IG_Canvas.h"

#include "zelk_IG_CanvasPage.h"
#include "zelk_IG_CanvasToolDispatch.h"
#include "zelk_IG_MouseOverInfo.h"
#include "zelk_IG_Object.h"
#include "zelk_IG_ObjectGroup.h"
#include "zelk_IG_Tool_Arrow.h"

// ---------------------------------------------------------------- activating tools

std::shared_ptr<zelk_IG_Tool> zelk_IG_Canvas::GetToolWithName(const QString& name) {
  // The lambda holds the canvas by its bare address, so a tool made here must not report an ended
  // operation once the canvas is gone.
  return zelk_IG_CanvasToolDispatch::StandardTool(
      name, [this](const zelk_IG_ToolOperationInfo_Core& info) { Handle_Tool_OperationEnded(info); });
}

// An unknown name gives false and leaves the active tool, its host and the cursor as they were.
bool zelk_IG_Canvas::SetActiveTool(const QString& name) {
  auto tool = GetToolWithName(name);
  if (!tool) return false;
  SetActiveTool(std::move(tool));
  return true;
}

// Null is ignored, so passing it does not clear the active tool.
void zelk_IG_Canvas::SetActiveTool(std::shared_ptr<zelk_IG_Tool> tool) {
  if (!tool) return;
  // A drag step still waiting belongs to the old tool's gesture; delivered
  // later it would move objects with no host to record or dirty anything.
  m_tools->CancelPendingDrag();
  // The old tool is detached before the new one is attached. This also covers passing the tool
  // that is already active: it ends with this canvas as its host, where the reverse order would
  // leave it with none.
  if (pActiveTool) pActiveTool->SetHost(nullptr);
  pActiveTool = std::move(tool);
  pActiveTool->SetHost(this);
  m_tools->SetCursor(pActiveTool->MouseCursor());
}

// ---------------------------------------------------------------- the mouse

bool zelk_IG_Canvas::ObjectIsEnclosedBy(const zelk_IG_ObjectInterface* o, qint64 left, qint64 top, qint64 right,
                                        qint64 bottom) {
  // The edges are inclusive: a band from 10 to 50 encloses an object from 10 to 50, but not one
  // starting at 9. The corners must come sorted, left before right and top before bottom.
  return o && o->Left() >= left && o->Top() >= top && o->Right() <= right && o->Bottom() <= bottom;
}

// While such a drag is in progress the whole selection counts as dragged, not just the object
// under the mouse.
bool zelk_IG_Canvas::ObjectIsBeingDragged(const zelk_IG_ObjectInterface* object) const {
  return pActiveTool && pActiveTool->IsObjectManipulationTool() && pActiveTool->DraggingObjectInProgress() &&
         IsObjectSelected(object);
}

bool zelk_IG_Canvas::ObjectWasSelectedDuringMouseDown(const zelk_IG_ObjectInterface* object) const {
  return pActiveTool && pActiveTool->ObjectWasSelectedDuringMouseDown(object);
}

// ---------------------------------------------------------------- the mouse and keys

bool zelk_IG_Canvas::MouseDown(qint64 cx, qint64 cy, Qt::KeyboardModifiers modifiers, bool contextual) {
  return m_tools->MouseDown(cx, cy, modifiers, contextual);
}
void zelk_IG_Canvas::MouseDrag(qint64 cx, qint64 cy, Qt::KeyboardModifiers modifiers) {
  m_tools->MouseDrag(cx, cy, modifiers);
}
void zelk_IG_Canvas::MouseUp(qint64 cx, qint64 cy, Qt::KeyboardModifiers modifiers) {
  m_tools->MouseUp(cx, cy, modifiers);
}
void zelk_IG_Canvas::MouseMove(qint64 cx, qint64 cy, Qt::KeyboardModifiers modifiers) {
  m_tools->MouseMove(cx, cy, modifiers);
}
void zelk_IG_Canvas::MouseEnter() { m_tools->MouseEnter(); }
void zelk_IG_Canvas::MouseExit() { m_tools->MouseExit(); }
bool zelk_IG_Canvas::KeyPressed(const QString& key, int qtKey, Qt::KeyboardModifiers modifiers) {
  return m_tools->KeyPressed(key, qtKey, modifiers);
}
QCursor zelk_IG_Canvas::CurrentCursor() const { return m_tools->CurrentCursor(); }
bool zelk_IG_Canvas::HasPendingDrag() const { return m_tools->HasPendingDrag(); }

// ---------------------------------------------------------------- what tools report

zelk_IG_Area zelk_IG_Canvas::HandleToolOperationInitiated(const QString& operation) {
  // Dropping objects onto an object is the one operation with a follow-up here; for others the
  // tool gets no area back.
  if (operation == zelk_IG_Tool_Arrow::ObjectsDroppedOntoObjectOperation())
    return ProcessToolOperation_ObjectsDroppedOntoObject(pActiveTool);
  return std::nullopt;
}

void zelk_IG_Canvas::HandleToolSelectionChanged(const zelk_IG_ObjectSelection* selection) {
  if (!selection) return;
  // The members are copied into the canvas's own selection, so the tool's selection stays separate
  // from it. The hit tester is refreshed before the change is processed, so whatever that sets off
  // finds it up to date.
  pSelectedObjects->CopyFrom(*selection);
  RefreshHitTester();
  ProcessSelectionChanged();
}

void zelk_IG_Canvas::HandleToolMouseOverChanged(const ObjectPtr& oldObject, qint64 oldHotSpot,
                                                const ObjectPtr& newObject, qint64 newHotSpot) {
  RefreshHitTester();
  MouseOverChanged(oldObject, oldHotSpot, newObject, newHotSpot);
}

bool zelk_IG_Canvas::HandleToolRequestAddNewObjectToCanvas(const ObjectPtr& object) {
  // The object joins the current page and layer first, so it already has a place when the start of
  // its creation is reported.
  AddObject(m_pages->currentPage, m_pages->currentLayer, object, kNotify);
  ToolObjectCreationStarted(pActiveTool, object);
  return true;
}

void zelk_IG_Canvas::HandleToolObjectCreationFinished(const ObjectPtr& object) {
  UpdateMouseOver();
  Redraw(nullptr);
  SetDirty(true);
  ToolObjectCreationFinished(pActiveTool, object);
}
