// The canvas's side of the tools: activating a tool, dispatching the mouse
// to it, throttling drags, scrolling past the edge, the rubber band, and the
// gesture's undo step.

#include "zelk_IG_Canvas.h"

#include "zelk_IG_CanvasPage.h"
#include "zelk_IG_CanvasUndoActions.h"
#include "zelk_IG_DelayedMouseDragTimer.h"
#include "zelk_IG_MouseOverInfo.h"
#include "zelk_IG_Object.h"
#include "zelk_IG_ObjectGroup.h"
#include "zelk_IG_Tool_Arrow.h"
#include "zelk_IG_Tool_Shapes.h"

#include "TextUtil.h"

#include <QStringList>

namespace {
constexpr qint64 kHalfHandle = zelk_IG_Globals::pHandleSize / 2;
constexpr qint64 kSettlingTicks = 5;
constexpr qint64 kLineStep = 16;

qint64 Divided(qint64 v, double zoom) { return qint64(double(v) / zoom); }
}  // namespace

// ---------------------------------------------------------------- activating tools

std::shared_ptr<zelk_IG_Tool> zelk_IG_Canvas::GetToolWithName(const QString& name) {
  const auto ended = [this](const zelk_IG_ToolOperationInfo_Core& info) { Handle_Tool_OperationEnded(info); };
  const auto is = [&name](const char* n) { return Text::Equals(name, QLatin1String(n)); };
  if (is("zelk_IG_Tool_Arrow")) return std::make_shared<zelk_IG_Tool_Arrow>(ended);
  if (is("zelk_IG_Tool_Hand")) return std::make_shared<zelk_IG_Tool_Hand>(ended);
  if (is("zelk_IG_Tool_Rectangle")) return std::make_shared<zelk_IG_Tool_Rectangle>(ended);
  if (is("zelk_IG_Tool_Arc")) return std::make_shared<zelk_IG_Tool_Arc>(ended);
  if (is("zelk_IG_Tool_Line")) return std::make_shared<zelk_IG_Tool_Line>(ended);
  if (is("zelk_IG_Tool_Oval")) return std::make_shared<zelk_IG_Tool_Oval>(ended);
  if (is("zelk_IG_Tool_Picture")) return std::make_shared<zelk_IG_Tool_Picture>(ended);
  if (is("zelk_IG_Tool_Polygon")) return std::make_shared<zelk_IG_Tool_Polygon>(ended);
  if (is("zelk_IG_Tool_RoundedRectangle")) return std::make_shared<zelk_IG_Tool_RoundedRectangle>(ended);
  if (is("zelk_IG_Tool_String")) return std::make_shared<zelk_IG_Tool_String>(ended);
  return nullptr;
}

bool zelk_IG_Canvas::SetActiveTool(const QString& name) {
  auto tool = GetToolWithName(name);
  if (!tool) return false;
  SetActiveTool(std::move(tool));
  return true;
}

void zelk_IG_Canvas::SetActiveTool(std::shared_ptr<zelk_IG_Tool> tool) {
  if (!tool) return;
  // A drag step still waiting belongs to the old tool's gesture; delivered
  // later it would move objects with no host to record or dirty anything.
  if (pDelayedMouseDragTimer) pDelayedMouseDragTimer->Cancel();
  if (pActiveTool) pActiveTool->SetHost(nullptr);
  pActiveTool = std::move(tool);
  pActiveTool->SetHost(this);
  SetCursor(pActiveTool->MouseCursor());
}

void zelk_IG_Canvas::SetCursor(const QCursor& cursor) {
  m_cursor = cursor;
  Q_EMIT cursorChanged(cursor);
}

zelk_IG_DelayedMouseDragTimer* zelk_IG_Canvas::DragTimer() {
  if (!pDelayedMouseDragTimer)
    pDelayedMouseDragTimer = new zelk_IG_DelayedMouseDragTimer(
        kMouseDragDelayMilliseconds,
        [this](const std::shared_ptr<zelk_IG_Tool>& tool, qint64 x, qint64 y) {
          Handle_DelayedMouseDragTimer_DelayedMouseDrag(tool, x, y);
        },
        this);
  return pDelayedMouseDragTimer;
}

bool zelk_IG_Canvas::HasPendingDrag() const { return pDelayedMouseDragTimer && pDelayedMouseDragTimer->HasPending(); }

void zelk_IG_Canvas::RepaintToolArea(const zelk_IG_Area& area) {
  if (!area || area->IsEmpty()) return;
  zelk_IG_Boundary zoomed = area->ZoomedCopy(pZoomFactor);
  zoomed.Grow(kHalfHandle);
  Redraw(&zoomed);
}

// ---------------------------------------------------------------- the mouse

bool zelk_IG_Canvas::MouseDown(qint64 cx, qint64 cy, Qt::KeyboardModifiers modifiers, bool contextual) {
  if (contextual) return false;
  const qint64 px = cx - pOffsetX, py = cy - pOffsetY;
  if (pActiveTool) {
    pActiveTool->SetShiftKeyDown(modifiers & Qt::ShiftModifier);
    SetCursor(pActiveTool->MouseDownMouseCursor());
    DoToolMouseDown(pActiveTool, px, py);
  }
  const QString info = QStringLiteral("MouseDown  x: %1  y: %2").arg(px).arg(py);
  Q_EMIT infoChanged(-7, info);
  pLastMouseDragX = px;
  pLastMouseDragY = py;
  return true;
}

void zelk_IG_Canvas::DoToolMouseDown(const std::shared_ptr<zelk_IG_Tool>& tool, qint64 x, qint64 y) {
  if (!tool) return;
  const zelk_IG_MouseOverInfo info = MouseOverInfo(x, y);
  RepaintToolArea(tool->DoMouseDown(Divided(x, pZoomFactor), Divided(y, pZoomFactor), Divided(pOffsetX, pZoomFactor),
                                    Divided(pOffsetY, pZoomFactor), &info, pSelectedObjects.get()));
  ToolMouseDown(tool, x, y);
  RefreshHitTester();
}

void zelk_IG_Canvas::MouseDrag(qint64 cx, qint64 cy, Qt::KeyboardModifiers modifiers) {
  if (!pActiveTool) return;
  pActiveTool->SetShiftKeyDown(modifiers & Qt::ShiftModifier);
  // A slightly shaky click stays a click: no drag within the first ticks
  // after the press. A timestamp check, not a wait.
  if (!pActiveTool->MouseWasDragged() && pActiveTool->TicksSinceLastMouseDown() < kSettlingTicks) return;
  const int dirX = cx < 0 ? -1 : (cx > m_width ? 1 : 0);
  const int dirY = cy < 0 ? -1 : (cy > m_height ? 1 : 0);
  if (dirX != 0 || dirY != 0) DoDragPastCanvas(pActiveTool, dirX, dirY);
  DoToolMouseDrag(pActiveTool, cx - pOffsetX, cy - pOffsetY);
}

void zelk_IG_Canvas::DoToolMouseDrag(const std::shared_ptr<zelk_IG_Tool>& tool, qint64 x, qint64 y) {
  if (x != pLastMouseDragX || y != pLastMouseDragY) DragTimer()->ProcessAttemptedMouseDrag(tool, x, y);
  pLastMouseDragX = x;
  pLastMouseDragY = y;
}

void zelk_IG_Canvas::Handle_DelayedMouseDragTimer_DelayedMouseDrag(const std::shared_ptr<zelk_IG_Tool>& tool, qint64 x,
                                                                   qint64 y) {
  if (!tool) return;
  const qint64 lx = tool->LastMouseX(), ly = tool->LastMouseY();
  if (Divided(x, pZoomFactor) == lx && Divided(y, pZoomFactor) == ly) return;
  const zelk_IG_MouseOverInfo info = MouseOverInfo(x, y);
  RepaintToolArea(tool->DoMouseDrag(Divided(x, pZoomFactor), Divided(y, pZoomFactor), Divided(pOffsetX, pZoomFactor),
                                    Divided(pOffsetY, pZoomFactor), &info));
  if (tool->IsArrowTool() && tool->DragSelectionInProgress()) {
    DragSelectionRect(x, y, qint64(double(lx) * pZoomFactor), qint64(double(ly) * pZoomFactor));
  } else if (tool->IsHandTool()) {
    // The content follows the pointer.
    const qint64 dx = x - qint64(double(lx) * pZoomFactor), dy = y - qint64(double(ly) * pZoomFactor);
    const qint64 h = m_hBar.present ? std::clamp(m_hBar.value - dx, m_hBar.minimum, m_hBar.maximum) : 0;
    const qint64 v = m_vBar.present ? std::clamp(m_vBar.value - dy, m_vBar.minimum, m_vBar.maximum) : 0;
    ScrollBarChanged(h, v);
    Q_EMIT scrollBarsChanged();
  }
  ToolMouseDrag(tool, x, y, info);
}

void zelk_IG_Canvas::MouseUp(qint64 cx, qint64 cy, Qt::KeyboardModifiers modifiers) {
  // The step still waiting is where the pointer really went: deliver it so
  // the objects do not stop short and the drop target is judged there.
  if (pDelayedMouseDragTimer) pDelayedMouseDragTimer->Flush();
  const qint64 px = cx - pOffsetX, py = cy - pOffsetY;
  if (pActiveTool) {
    pActiveTool->SetShiftKeyDown(modifiers & Qt::ShiftModifier);
    DoToolMouseUp(pActiveTool, px, py);
    SetCursor(pActiveTool->MouseCursor());
  }
  const QString info = QStringLiteral("MouseUp  x: %1  y: %2").arg(px).arg(py);
  Q_EMIT infoChanged(-8, info);
}

void zelk_IG_Canvas::DoToolMouseUp(const std::shared_ptr<zelk_IG_Tool>& tool, qint64 x, qint64 y) {
  if (!tool) return;
  const auto action = tool->MouseDownUndoAction();
  const zelk_IG_MouseOverInfo info = MouseOverInfo(x, y);
  const zelk_IG_Area area =
      tool->DoMouseUp(Divided(x, pZoomFactor), Divided(y, pZoomFactor), Divided(pOffsetX, pZoomFactor),
                      Divided(pOffsetY, pZoomFactor), &info, pSelectedObjects.get());
  if (!tool->OperationCompleted() && pUndoCenter && action && action->CountAffectedObjects() >= 1)
    AddActionToUndoCenter(action);
  RepaintToolArea(area);
  RefreshHitTester();
  UpdateWorkingArea();
  UpdateScrollBars();
  ToolMouseUp(tool, x, y);
}

void zelk_IG_Canvas::MouseMove(qint64 cx, qint64 cy, Qt::KeyboardModifiers modifiers) {
  if (!pActiveTool) {
    SetCursor(QCursor(Qt::ArrowCursor));
    return;
  }
  pActiveTool->SetShiftKeyDown(modifiers & Qt::ShiftModifier);
  SetCursor(pActiveTool->MouseCursor());
  const qint64 px = cx - pOffsetX, py = cy - pOffsetY;
  const zelk_IG_MouseOverInfo info = MouseOverInfo(px, py);
  DoToolMouseMove(pActiveTool, px, py, info);
  UpdateHelpTag();
}

void zelk_IG_Canvas::DoToolMouseMove(const std::shared_ptr<zelk_IG_Tool>& tool, qint64 x, qint64 y,
                                     const zelk_IG_MouseOverInfo& info) {
  RepaintToolArea(tool->DoMouseMove(Divided(x, pZoomFactor), Divided(y, pZoomFactor), Divided(pOffsetX, pZoomFactor),
                                    Divided(pOffsetY, pZoomFactor), &info));
  ToolMouseMove(tool, x, y, info);
}

void zelk_IG_Canvas::MouseEnter() { SetCursor(pActiveTool ? pActiveTool->MouseCursor() : QCursor(Qt::ArrowCursor)); }

void zelk_IG_Canvas::MouseExit() {
  if (!pActiveTool || !pActiveTool->IsObjectObservationTool()) return;
  std::optional<zelk_IG_Boundary> area;
  if (const ObjectPtr over = pActiveTool->MouseOverObject()) {
    area = GetObjectRefreshBoundary(over.get());
    if (area) area->Grow(kHalfHandle);
  }
  const zelk_IG_MouseOverInfo nothing;
  pActiveTool->UpdateMouseOverInfo(&nothing);
  if (area) Redraw(&*area);
}

bool zelk_IG_Canvas::KeyPressed(const QString& key, int qtKey, Qt::KeyboardModifiers modifiers) {
  if (KeyDown(key)) return true;
  const qint64 step = (modifiers & Qt::ShiftModifier) ? 10 : 1;
  qint64 dx = 0, dy = 0;
  switch (qtKey) {
    case Qt::Key_Left: dx = -step; break;
    case Qt::Key_Right: dx = step; break;
    case Qt::Key_Up: dy = -step; break;
    case Qt::Key_Down: dy = step; break;
    default: return false;
  }
  if (!HasSelection()) return false;
  MoveSelectedObjects(dx, dy);
  Redraw(nullptr);
  RefreshHitTester();
  return true;
}

void zelk_IG_Canvas::DoDragPastCanvas(const std::shared_ptr<zelk_IG_Tool>& tool, int dirX, int dirY) {
  if (DragPastCanvas(tool, dirX, dirY)) return;
  const auto step = [this](ScrollBar& bar, int dir) {
    if (!bar.present || dir == 0) return;
    if (dir < 0) {
      if (bar.value > bar.minimum)
        bar.value = bar.minimum + kLineStep < bar.value ? bar.value - kLineStep : bar.minimum;
      return;
    }
    if (bar.value >= bar.maximum) {
      ReadjustSize();  // the working area may grow with what is dragged
      return;
    }
    bar.value = bar.value < bar.maximum - kLineStep ? bar.value + kLineStep : bar.maximum;
    ReadjustSize();
  };
  step(m_hBar, dirX);
  step(m_vBar, dirY);
  ScrollBarChanged(m_hBar.value, m_vBar.value);
  Q_EMIT scrollBarsChanged();
}

bool zelk_IG_Canvas::ObjectIsEnclosedBy(const zelk_IG_ObjectInterface* o, qint64 left, qint64 top, qint64 right,
                                        qint64 bottom) {
  return o && o->Left() >= left && o->Top() >= top && o->Right() <= right && o->Bottom() <= bottom;
}

void zelk_IG_Canvas::DragSelectionRect(qint64 x, qint64 y, qint64 lastX, qint64 lastY) {
  if (!pActiveTool || !pActiveTool->IsArrowTool()) return;
  const auto band = pActiveTool->SelectionRectBoundary(Divided(pOffsetX, pZoomFactor), Divided(pOffsetY, pZoomFactor));
  if (!band) return;
  const zelk_IG_Boundary b = *band;
  const zelk_IG_Boundary z = b.ZoomedCopy(pZoomFactor);
  const QString bandText = QStringLiteral("sL: %1       sT: %2\nsR: %3       sB: %4")
                               .arg(z.GetLeft())
                               .arg(z.GetTop())
                               .arg(z.GetRight())
                               .arg(z.GetBottom());
  Q_EMIT infoChanged(-5, bandText);
  const QString pointText =
      QStringLiteral("X: %1       Y: %2\nlastX: %3       lastY: %4").arg(x).arg(y).arg(lastX).arg(lastY);
  Q_EMIT infoChanged(-10, pointText);

  zelk_IG_Boundary area;
  const PagePtr page = GetPage(m_pages->currentPage);
  for (qint64 l = 1; page && l <= page->CountLayers(); ++l) {
    if (!page->IsLayerVisible(l)) continue;
    for (qint64 n = 1; n <= page->CountObjects(l); ++n) {
      const ObjectPtr o = page->GetObject(l, n);
      if (ObjectIsEnclosedBy(o.get(), b.GetLeft(), b.GetTop(), b.GetRight(), b.GetBottom())) {
        if (!IsObjectSelected(o.get())) AddObjectToSelection(o, 1, 0);
      } else if (pActiveTool->ShiftKeyDown() && pActiveTool->ObjectWasSelectedBeforeMouseDown(o.get())) {
        continue;
      } else if (IsObjectSelected(o.get())) {
        RemoveObjectFromSelection(o, 1, 0);
        zelk_IG_Boundary r = o->GetRefreshBoundary(nullptr);
        r.Grow(kHalfHandle);
        area.AddUnion(&r, 0);
      }
    }
  }
  const qint64 downX = qint64(double(pActiveTool->LastMouseDownX()) * pZoomFactor);
  const qint64 downY = qint64(double(pActiveTool->LastMouseDownY()) * pZoomFactor);
  area.AddUnion(std::min({downX, x, lastX}) - 10, std::min({downY, y, lastY}) - 10, std::max({downX, x, lastX}) + 10,
                std::max({downY, y, lastY}) + 10);
  Redraw(&area);
}

bool zelk_IG_Canvas::ObjectIsBeingDragged(const zelk_IG_ObjectInterface* object) const {
  return pActiveTool && pActiveTool->IsObjectManipulationTool() && pActiveTool->DraggingObjectInProgress() &&
         IsObjectSelected(object);
}

bool zelk_IG_Canvas::ObjectWasSelectedDuringMouseDown(const zelk_IG_ObjectInterface* object) const {
  return pActiveTool && pActiveTool->ObjectWasSelectedDuringMouseDown(object);
}

// ---------------------------------------------------------------- what tools report

zelk_IG_Area zelk_IG_Canvas::HandleToolOperationInitiated(const QString& operation) {
  if (operation == zelk_IG_Tool_Arrow::ObjectsDroppedOntoObjectOperation())
    return ProcessToolOperation_ObjectsDroppedOntoObject(pActiveTool);
  return std::nullopt;
}

void zelk_IG_Canvas::HandleToolSelectionChanged(const zelk_IG_ObjectSelection* selection) {
  if (!selection) return;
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
