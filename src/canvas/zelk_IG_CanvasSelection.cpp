/*
 * Changes which objects are selected and keeps the screen, the listeners and the hit tester in
 * step with that. The commands edit the canvas's one shared selection group, tell of the change,
 * ask for a repaint of the affected area and refresh the hit tester. GetSelectionBoundary supplies
 * that area from the current members, so each command has to call it at the right moment relative
 * to its edit.
 */
#include "zelk_IG_CanvasSelection.h"

#include "zelk_IG_Canvas.h"
#include "zelk_IG_CanvasPage.h"
#include "zelk_IG_CanvasUndoActions.h"
#include "zelk_IG_ObjectGroup.h"
#include "zelk_IG_Structures.h"

using ObjectPtr = zelk_IG_Canvas::ObjectPtr;
using PagePtr = zelk_IG_Canvas::PagePtr;

namespace {
constexpr qint64 kHalfHandle = zelk_IG_Globals::pHandleSize / 2;
}  // namespace

zelk_IG_CanvasSelection::zelk_IG_CanvasSelection(zelk_IG_Canvas& canvas) : c(canvas) {}

// Boundaries come zoomed, and the margin for handles is added once, after the union. An empty area
// is not grown, so that it stays recognisably empty.
zelk_IG_Boundary zelk_IG_CanvasSelection::GetSelectionBoundary() const {
  zelk_IG_Boundary area;
  for (const ObjectPtr& o : c.pSelectedObjects->Members())
    if (c.IsObjectVisible(o.get()))
      if (const auto b = c.GetObjectRefreshBoundary(o.get())) area.AddUnion(&*b, 0);
  if (!area.IsEmpty()) area.Grow(kHalfHandle);
  return area;
}

void zelk_IG_CanvasSelection::AddObjectToSelection(const ObjectPtr& object, int redraw, int trigger) {
  if (!object) return;
  c.pSelectedObjects->AddObject(object);
  if (trigger == 0) c.ProcessSelectionChanged();
  if (redraw == 0) {
    // Covers the whole selection, not just the newcomer, because highlights can look different
    // once several objects are selected.
    const zelk_IG_Boundary area = GetSelectionBoundary();
    c.Redraw(&area);
  }
  c.RefreshHitTester();
}

void zelk_IG_CanvasSelection::RemoveObjectFromSelection(const ObjectPtr& object, int redraw, int trigger) {
  if (!c.IsObjectSelected(object.get())) return;
  c.pSelectedObjects->RemoveObject(object.get());
  if (trigger == 0) c.ProcessSelectionChanged();
  if (redraw == 0) {
    zelk_IG_Boundary area = GetSelectionBoundary();
    // The removed object is no longer a member, so its boundary is added by hand; otherwise its
    // old highlight would stay on screen.
    if (const auto b = c.GetObjectRefreshBoundary(object.get())) area.AddUnion(&*b, 0);
    c.Redraw(&area);
  }
  c.RefreshHitTester();
}

void zelk_IG_CanvasSelection::AddGroupToSelection(const zelk_IG_ObjectGroup& group, int redraw, int trigger) {
  for (const ObjectPtr& o : group.Members()) c.pSelectedObjects->AddObject(o);
  if (trigger == 0) c.ProcessSelectionChanged();
  if (redraw == 0) {
    const zelk_IG_Boundary area = GetSelectionBoundary();
    c.Redraw(&area);
  }
  c.RefreshHitTester();
}

void zelk_IG_CanvasSelection::UnselectAllObjects(bool redraw, bool recordUndo) {
  if (!c.HasSelection()) return;
  if (recordUndo)
    c.AddActionToUndoCenter(std::make_shared<zelk_IG_LegacySelectionUndoAction>(QStringLiteral("Change Selection"),
                                                                                c.pSelectedObjects.get()));
  // Must be taken before the group is emptied, since it is built from the members.
  const zelk_IG_Boundary area = GetSelectionBoundary();
  c.pSelectedObjects->RemoveAllObjects();
  c.ProcessSelectionChanged();
  if (redraw) c.Redraw(&area);
  c.RefreshHitTester();
}

void zelk_IG_CanvasSelection::SelectAllObjects(qint64 page, qint64 layer, bool redraw, bool recordUndo) {
  const PagePtr p = c.GetPage(page);
  if (!p) return;
  // Created before anything is added, because the check further down compares it with the
  // selection as it is afterwards.
  auto undo =
      std::make_shared<zelk_IG_LegacySelectionUndoAction>(QStringLiteral("Change Selection"), c.pSelectedObjects.get());
  zelk_IG_Boundary area;
  const qint64 first = layer >= 1 ? layer : 1;
  const qint64 last = layer >= 1 ? layer : p->CountLayers();
  for (qint64 l = first; l <= last; ++l) {
    if (!p->IsLayerVisible(l)) continue;
    for (qint64 n = 1; n <= p->CountObjects(l); ++n) {
      const ObjectPtr o = p->GetObject(l, n);
      // Adds to the existing selection; nothing is unselected first.
      c.pSelectedObjects->AddObject(o);
      if (c.IsObjectInVisibleCanvasPortion(o.get()))
        if (const auto b = c.GetObjectRefreshBoundary(o.get())) area.AddUnion(&*b, quint32(kHalfHandle));
    }
  }
  if (!area.IsEmpty()) area.Grow(kHalfHandle);
  if (!undo->SelectionDoesNotMatch(c.pSelectedObjects.get())) return;
  if (recordUndo) c.AddActionToUndoCenter(undo);
  if (redraw && !area.IsEmpty()) c.Redraw(&area);
  c.RefreshHitTester();
  c.ProcessSelectionChanged();
}
