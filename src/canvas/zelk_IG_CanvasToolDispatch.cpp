// The canvas's mouse and keys handed to its tool: throttling drags, scrolling
// past the edge, the rubber band, the gesture's undo step and the cursor.

#include "zelk_IG_CanvasToolDispatch.h"

#include "zelk_IG_Canvas.h"
#include "zelk_IG_CanvasPage.h"
#include "zelk_IG_CanvasUndoActions.h"
#include "zelk_IG_DelayedMouseDragTimer.h"
#include "zelk_IG_MouseOverInfo.h"
#include "zelk_IG_Object.h"
#include "zelk_IG_ObjectGroup.h"
#include "zelk_IG_Tool_Arrow.h"
#include "zelk_IG_Tool_Shapes.h"
#include "zelk_UndoCenter.h"

#include "TextUtil.h"

using ObjectPtr = zelk_IG_Canvas::ObjectPtr;
using PagePtr = zelk_IG_Canvas::PagePtr;

namespace {
constexpr qint64 kHalfHandle = zelk_IG_Globals::pHandleSize / 2;
constexpr qint64 kSettlingTicks = 5;
constexpr qint64 kLineStep = 16;

// Turns zoomed pixels into canvas units, truncating toward zero: 45 at zoom 2 gives 22, and -45
// gives -22.
qint64 Divided(qint64 v, double zoom) { return qint64(double(v) / zoom); }
}  // namespace

zelk_IG_CanvasToolDispatch::zelk_IG_CanvasToolDispatch(zelk_IG_Canvas& canvas) : c(canvas) {}

// Drops the waiting drag step without delivering it, unlike MouseUp, which flushes it.
void zelk_IG_CanvasToolDispatch::CancelPendingDrag() {
  if (m_dragTimer) m_dragTimer->Cancel();
}

void zelk_IG_CanvasToolDispatch::SetCursor(const QCursor& cursor) {
  m_cursor = cursor;
  Q_EMIT c.cursorChanged(cursor);
}

// Created at the first drag that moves, so the other methods must allow for a null timer.
zelk_IG_DelayedMouseDragTimer* zelk_IG_CanvasToolDispatch::DragTimer() {
  if (!m_dragTimer)
    m_dragTimer = new zelk_IG_DelayedMouseDragTimer(
        zelk_IG_Canvas::kMouseDragDelayMilliseconds,
        [this](const std::shared_ptr<zelk_IG_Tool>& tool, qint64 x, qint64 y) {
          Handle_DelayedMouseDragTimer_DelayedMouseDrag(tool, x, y);
        },
        &c);
  return m_dragTimer;
}

bool zelk_IG_CanvasToolDispatch::HasPendingDrag() const { return m_dragTimer && m_dragTimer->HasPending(); }

// Tools report areas in canvas units. Growing after the zoom keeps the handle margin constant in
// pixels: 10 to 20 at zoom 2 becomes 20 to 40, then 17 to 43.
void zelk_IG_CanvasToolDispatch::RepaintToolArea(const zelk_IG_Area& area) {
  if (!area || area->IsEmpty()) return;
  zelk_IG_Boundary zoomed = area->ZoomedCopy(c.pZoomFactor);
  zoomed.Grow(kHalfHandle);
  c.Redraw(&zoomed);
}

bool zelk_IG_CanvasToolDispatch::MouseDown(qint64 cx, qint64 cy, Qt::KeyboardModifiers modifiers, bool contextual) {
  // A contextual press is refused before anything changes, so neither the tool nor the last drag
  // position notices it.
  if (contextual) return false;
  // Subtracting the offsets gives a position in the zoomed content: pointer 120 with offset -30 is
  // 150.
  const qint64 px = cx - c.pOffsetX, py = cy - c.pOffsetY;
  if (c.pActiveTool) {
    c.pActiveTool->SetShiftKeyDown(modifiers & Qt::ShiftModifier);
    SetCursor(c.pActiveTool->MouseDownMouseCursor());
    DoToolMouseDown(c.pActiveTool, px, py);
  }
  const QString info = QStringLiteral("MouseDown  x: %1  y: %2").arg(px).arg(py);
  Q_EMIT c.infoChanged(-7, info);
  // The press is the starting point for drags, so a drag event at the very same spot is ignored by
  // DoToolMouseDrag.
  m_lastDragX = px;
  m_lastDragY = py;
  return true;
}

void zelk_IG_CanvasToolDispatch::DoToolMouseDown(const std::shared_ptr<zelk_IG_Tool>& tool, qint64 x, qint64 y) {
  if (!tool) return;
  // The hit lookup takes zoomed coordinates while the tool takes canvas units, so both forms are
  // used side by side here and in the other handlers.
  const zelk_IG_MouseOverInfo info = c.MouseOverInfo(x, y);
  RepaintToolArea(tool->DoMouseDown(Divided(x, c.pZoomFactor), Divided(y, c.pZoomFactor),
                                    Divided(c.pOffsetX, c.pZoomFactor), Divided(c.pOffsetY, c.pZoomFactor), &info,
                                    c.pSelectedObjects.get()));
  // The canvas's own hook runs after the tool has handled the press, and the hit tester is
  // refreshed last to take in what either of them changed.
  c.ToolMouseDown(tool, x, y);
  c.RefreshHitTester();
}

void zelk_IG_CanvasToolDispatch::MouseDrag(qint64 cx, qint64 cy, Qt::KeyboardModifiers modifiers) {
  if (!c.pActiveTool) return;
  c.pActiveTool->SetShiftKeyDown(modifiers & Qt::ShiftModifier);
  // A slightly shaky click stays a click: no drag within the first ticks
  // after the press. A timestamp check, not a wait.
  if (!c.pActiveTool->MouseWasDragged() && c.pActiveTool->TicksSinceLastMouseDown() < kSettlingTicks) return;
  // Only a pointer strictly beyond an edge scrolls: on a control 400 wide, 400 gives 0 and 401
  // gives 1.
  const int dirX = cx < 0 ? -1 : (cx > c.m_width ? 1 : 0);
  const int dirY = cy < 0 ? -1 : (cy > c.m_height ? 1 : 0);
  // Scrolling comes first because the next line reads the offsets again; the tool then gets the
  // position the pointer has over the scrolled content.
  if (dirX != 0 || dirY != 0) DoDragPastCanvas(c.pActiveTool, dirX, dirY);
  DoToolMouseDrag(c.pActiveTool, cx - c.pOffsetX, cy - c.pOffsetY);
}

void zelk_IG_CanvasToolDispatch::DoToolMouseDrag(const std::shared_ptr<zelk_IG_Tool>& tool, qint64 x, qint64 y) {
  // Steps go through the timer rather than straight to the tool. Positions equal to the last one
  // are dropped, but after a scroll a pointer at rest has a new content position and still counts.
  if (x != m_lastDragX || y != m_lastDragY) DragTimer()->ProcessAttemptedMouseDrag(tool, x, y);
  m_lastDragX = x;
  m_lastDragY = y;
}

void zelk_IG_CanvasToolDispatch::Handle_DelayedMouseDragTimer_DelayedMouseDrag(
    const std::shared_ptr<zelk_IG_Tool>& tool, qint64 x, qint64 y) {
  if (!tool) return;
  // Read before DoMouseDrag, because the branches below need the previous position to work out how
  // far the pointer went.
  const qint64 lx = tool->LastMouseX(), ly = tool->LastMouseY();
  // Compared in canvas units, so moves smaller than one unit are skipped: at zoom 2, pixels 100
  // and 101 are both 50.
  if (Divided(x, c.pZoomFactor) == lx && Divided(y, c.pZoomFactor) == ly) return;
  const zelk_IG_MouseOverInfo info = c.MouseOverInfo(x, y);
  RepaintToolArea(tool->DoMouseDrag(Divided(x, c.pZoomFactor), Divided(y, c.pZoomFactor),
                                    Divided(c.pOffsetX, c.pZoomFactor), Divided(c.pOffsetY, c.pZoomFactor), &info));
  if (tool->IsArrowTool() && tool->DragSelectionInProgress()) {
    DragSelectionRect(x, y, qint64(double(lx) * c.pZoomFactor), qint64(double(ly) * c.pZoomFactor));
  } else if (tool->IsHandTool()) {
    // The content follows the pointer.
    const qint64 dx = x - qint64(double(lx) * c.pZoomFactor), dy = y - qint64(double(ly) * c.pZoomFactor);
    // The sign is reversed: content that should move right by 10 needs a scroll value 10 lower.
    // The result is held within the bar's range, and a missing bar counts as 0.
    const qint64 h = c.m_hBar.present ? std::clamp(c.m_hBar.value - dx, c.m_hBar.minimum, c.m_hBar.maximum) : 0;
    const qint64 v = c.m_vBar.present ? std::clamp(c.m_vBar.value - dy, c.m_vBar.minimum, c.m_vBar.maximum) : 0;
    c.ScrollBarChanged(h, v);
    Q_EMIT c.scrollBarsChanged();
  }
  c.ToolMouseDrag(tool, x, y, info);
}

void zelk_IG_CanvasToolDispatch::MouseUp(qint64 cx, qint64 cy, Qt::KeyboardModifiers modifiers) {
  // The step still waiting is where the pointer really went: deliver it so
  // the objects do not stop short and the drop target is judged there.
  if (m_dragTimer) m_dragTimer->Flush();
  // Worked out after the flush, since the delivered step may scroll the canvas and move the
  // offsets.
  const qint64 px = cx - c.pOffsetX, py = cy - c.pOffsetY;
  if (c.pActiveTool) {
    c.pActiveTool->SetShiftKeyDown(modifiers & Qt::ShiftModifier);
    DoToolMouseUp(c.pActiveTool, px, py);
    SetCursor(c.pActiveTool->MouseCursor());
  }
  const QString info = QStringLiteral("MouseUp  x: %1  y: %2").arg(px).arg(py);
  Q_EMIT c.infoChanged(-8, info);
}

void zelk_IG_CanvasToolDispatch::DoToolMouseUp(const std::shared_ptr<zelk_IG_Tool>& tool, qint64 x, qint64 y) {
  if (!tool) return;
  // Fetched before DoMouseUp, while the tool still holds the step of the gesture that began with
  // the press.
  const auto action = tool->MouseDownUndoAction();
  const zelk_IG_MouseOverInfo info = c.MouseOverInfo(x, y);
  const zelk_IG_Area area =
      tool->DoMouseUp(Divided(x, c.pZoomFactor), Divided(y, c.pZoomFactor), Divided(c.pOffsetX, c.pZoomFactor),
                      Divided(c.pOffsetY, c.pZoomFactor), &info, c.pSelectedObjects.get());
  // A step is recorded only if the tool does not report its operation as completed, an undo centre
  // exists and at least one object is affected; a plain click therefore leaves no empty step.
  if (!tool->OperationCompleted() && c.pUndoCenter && action && action->CountAffectedObjects() >= 1)
    c.AddActionToUndoCenter(action);
  RepaintToolArea(area);
  c.RefreshHitTester();
  // The gesture may have moved or added objects, so the working area is updated first and the
  // scroll bars after it.
  c.UpdateWorkingArea();
  c.UpdateScrollBars();
  c.ToolMouseUp(tool, x, y);
}

void zelk_IG_CanvasToolDispatch::MouseMove(qint64 cx, qint64 cy, Qt::KeyboardModifiers modifiers) {
  if (!c.pActiveTool) {
    SetCursor(QCursor(Qt::ArrowCursor));
    return;
  }
  c.pActiveTool->SetShiftKeyDown(modifiers & Qt::ShiftModifier);
  SetCursor(c.pActiveTool->MouseCursor());
  const qint64 px = cx - c.pOffsetX, py = cy - c.pOffsetY;
  const zelk_IG_MouseOverInfo info = c.MouseOverInfo(px, py);
  DoToolMouseMove(c.pActiveTool, px, py, info);
}

void zelk_IG_CanvasToolDispatch::DoToolMouseMove(const std::shared_ptr<zelk_IG_Tool>& tool, qint64 x, qint64 y,
                                                 const zelk_IG_MouseOverInfo& info) {
  RepaintToolArea(tool->DoMouseMove(Divided(x, c.pZoomFactor), Divided(y, c.pZoomFactor),
                                    Divided(c.pOffsetX, c.pZoomFactor), Divided(c.pOffsetY, c.pZoomFactor), &info));
  c.ToolMouseMove(tool, x, y, info);
}

void zelk_IG_CanvasToolDispatch::MouseEnter() {
  SetCursor(c.pActiveTool ? c.pActiveTool->MouseCursor() : QCursor(Qt::ArrowCursor));
}

void zelk_IG_CanvasToolDispatch::MouseExit() {
  if (!c.pActiveTool || !c.pActiveTool->IsObjectObservationTool()) return;
  std::optional<zelk_IG_Boundary> area;
  if (const ObjectPtr over = c.pActiveTool->MouseOverObject()) {
    // Taken before the hover information is cleared, because afterwards the tool no longer says
    // which object was highlighted. The repaint follows the clearing, so the highlight is gone
    // when the area is drawn again.
    area = c.GetObjectRefreshBoundary(over.get());
    if (area) area->Grow(kHalfHandle);
  }
  const zelk_IG_MouseOverInfo nothing;
  c.pActiveTool->UpdateMouseOverInfo(&nothing);
  if (area) c.Redraw(&*area);
}

bool zelk_IG_CanvasToolDispatch::KeyPressed(const QString& key, int qtKey, Qt::KeyboardModifiers modifiers) {
  // The canvas's own key handling has the first say; an arrow key it consumes does not move the
  // selection.
  if (c.KeyDown(key)) return true;
  const qint64 step = (modifiers & Qt::ShiftModifier) ? 10 : 1;
  qint64 dx = 0, dy = 0;
  switch (qtKey) {
    case Qt::Key_Left: dx = -step; break;
    case Qt::Key_Right: dx = step; break;
    case Qt::Key_Up: dy = -step; break;
    case Qt::Key_Down: dy = step; break;
    default: return false;
  }
  // Unhandled without a selection, so the caller may still use the arrow key for something else.
  if (!c.HasSelection()) return false;
  c.MoveSelectedObjects(dx, dy);
  c.Redraw(nullptr);
  c.RefreshHitTester();
  return true;
}

void zelk_IG_CanvasToolDispatch::DoDragPastCanvas(const std::shared_ptr<zelk_IG_Tool>& tool, int dirX, int dirY) {
  // The canvas may take over the scrolling by returning true, in which case the bars are left
  // alone.
  if (c.DragPastCanvas(tool, dirX, dirY)) return;
  const auto step = [this](zelk_IG_Canvas::ScrollBar& bar, int dir) {
    if (!bar.present || dir == 0) return;
    if (dir < 0) {
      if (bar.value > bar.minimum)
        bar.value = bar.minimum + kLineStep < bar.value ? bar.value - kLineStep : bar.minimum;
      return;
    }
    // At the end of the range this call only lets the size grow; if the maximum rises, the next
    // drag step moves the bar.
    if (bar.value >= bar.maximum) {
      c.ReadjustSize();  // the working area may grow with what is dragged
      return;
    }
    // The mirror case: with maximum 100, 50 goes to 66, and 90 goes to 100.
    bar.value = bar.value < bar.maximum - kLineStep ? bar.value + kLineStep : bar.maximum;
    c.ReadjustSize();
  };
  step(c.m_hBar, dirX);
  step(c.m_vBar, dirY);
  // Runs once after both bars are stepped, so a drag past a corner scrolls both ways in a single
  // change.
  c.ScrollBarChanged(c.m_hBar.value, c.m_vBar.value);
  Q_EMIT c.scrollBarsChanged();
}

// Makes the selection match the band at each drag step. The positions are zoomed, whereas the band
// and the enclosure test use canvas units. The band is worked out afresh each time, so objects it
// no longer encloses are unselected again.
void zelk_IG_CanvasToolDispatch::DragSelectionRect(qint64 x, qint64 y, qint64 lastX, qint64 lastY) {
  if (!c.pActiveTool || !c.pActiveTool->IsArrowTool()) return;
  const auto band =
      c.pActiveTool->SelectionRectBoundary(Divided(c.pOffsetX, c.pZoomFactor), Divided(c.pOffsetY, c.pZoomFactor));
  if (!band) return;
  const zelk_IG_Boundary b = *band;
  const zelk_IG_Boundary z = b.ZoomedCopy(c.pZoomFactor);
  const QString bandText = QStringLiteral("sL: %1       sT: %2\nsR: %3       sB: %4")
                               .arg(z.GetLeft())
                               .arg(z.GetTop())
                               .arg(z.GetRight())
                               .arg(z.GetBottom());
  Q_EMIT c.infoChanged(-5, bandText);
  const QString pointText =
      QStringLiteral("X: %1       Y: %2\nlastX: %3       lastY: %4").arg(x).arg(y).arg(lastX).arg(lastY);
  Q_EMIT c.infoChanged(-10, pointText);

  zelk_IG_Boundary area;
  const PagePtr page = c.GetPage(c.m_pages->currentPage);
  for (qint64 l = 1; page && l <= page->CountLayers(); ++l) {
    if (!page->IsLayerVisible(l)) continue;
    for (qint64 n = 1; n <= page->CountObjects(l); ++n) {
      const ObjectPtr o = page->GetObject(l, n);
      if (c.ObjectIsEnclosedBy(o.get(), b.GetLeft(), b.GetTop(), b.GetRight(), b.GetBottom())) {
        // Passing 1 and 0 tells of the change but asks for no repaint per object; one repaint
        // follows at the end.
        if (!c.IsObjectSelected(o.get())) c.AddObjectToSelection(o, 1, 0);
      } else if (c.pActiveTool->ShiftKeyDown() && c.pActiveTool->ObjectWasSelectedBeforeMouseDown(o.get())) {
        // With Shift held, what was selected before the press stays selected even outside the
        // band, so the band only adds.
        continue;
      } else if (c.IsObjectSelected(o.get())) {
        c.RemoveObjectFromSelection(o, 1, 0);
        zelk_IG_Boundary r = o->GetRefreshBoundary(nullptr);
        r.Grow(kHalfHandle);
        area.AddUnion(&r, 0);
      }
    }
  }
  const qint64 downX = qint64(double(c.pActiveTool->LastMouseDownX()) * c.pZoomFactor);
  const qint64 downY = qint64(double(c.pActiveTool->LastMouseDownY()) * c.pZoomFactor);
  // Spans the press point and both the previous and current pointer positions, so the old band is
  // erased when it shrinks. Pressed at 100, last at 180 and now at 150, it covers 90 to 190.
  area.AddUnion(std::min({downX, x, lastX}) - 10, std::min({downY, y, lastY}) - 10, std::max({downX, x, lastX}) + 10,
                std::max({downY, y, lastY}) + 10);
  c.Redraw(&area);
}

// Each call creates a new tool and hands it the callback. An unknown name gives null, which the
// caller has to check for.
std::shared_ptr<zelk_IG_Tool> zelk_IG_CanvasToolDispatch::StandardTool(
    const QString& name, const zelk_IG_Tool::OperationEndedDelegate& ended) {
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
