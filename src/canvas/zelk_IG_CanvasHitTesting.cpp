// Keeping the hit maps current, and looking up what lies under a point.
//
// A request (RefreshHitTester) only marks the maps stale; the next lookup or
// paint brings them up to date. That update compares what each object would
// paint into the maps now with what the maps hold (zelk_IG_HitMapLedger) and
// repaints only the areas that differ, so a gesture that changes two boxes
// costs two boxes, not the whole page.

#include "zelk_IG_Canvas.h"

#include "zelk_IG_CanvasPage.h"
#include "zelk_IG_HitMapLedger.h"
#include "zelk_IG_HitTester.h"
#include "zelk_IG_MouseOverInfo.h"
#include "zelk_IG_Object.h"
#include "zelk_IG_Tool.h"

#include <QPainter>
#include <QTimer>

// One entry of the maps with what painting it needs.
struct zelk_IG_Canvas::HitMapPlan {
  // The part that is stored in the ledger and compared at the next update; the fields below serve
  // only the painting.
  zelk_IG_HitMapLedger::Entry entry;
  // Not owned. Plans live only for the length of one RebuildHitTesterNow call, while the page
  // holds the objects.
  zelk_IG_Object* owner = nullptr;
  bool selected = false;
  bool mouseOver = false;
};

namespace {
// Painting truncates scaled edges; a little slack keeps every painted pixel
// inside the recorded area.
constexpr int kAreaSlack = 2;
}  // namespace

void zelk_IG_Canvas::RefreshHitTester() { m_hitTesterStale = true; }

// Besides marking the maps stale, this discards the ledger, so the next update paints everything
// instead of comparing. Use it when the maps may have gone wrong in a way the entries would not
// show.
void zelk_IG_Canvas::RefreshHitTesterCompletely() {
  m_hitMapLedger->Invalidate();
  m_hitTesterStale = true;
}

void zelk_IG_Canvas::DelayedRefreshHitTester(int ticks) {
  if (!pHitTesterRefreshTimer) {
    RefreshHitTester();
    return;
  }
  // One tick is a sixtieth of a second, so 60 ticks wait 1000 ms. Starting a running timer
  // restarts it, so a burst of requests ends in one refresh.
  pHitTesterRefreshTimer->start(int(double(ticks) * 16.666666666666668));
}

void zelk_IG_Canvas::EnsureHitTesterFresh() {
  if (m_hitTesterStale) RebuildHitTesterNow();
}

// Lists what the maps should hold now, from the lowest layer and position upwards. The order
// matters, because later entries are painted over earlier ones. Nothing is painted here.
void zelk_IG_Canvas::CollectHitMapEntries(std::vector<HitMapPlan>& plans, const ObjectPtr& mouseOver,
                                          bool several) const {
  const PagePtr page = GetPage(pCurrentPage);
  if (!page) return;
  const auto spotsOf = [&](HitMapPlan& plan, bool isMouseOver) {
    for (quint32 i = 1; i <= plan.owner->CountHotSpots(); ++i)
      if (const auto r = HotSpotMapRect(*plan.owner, i, plan.selected, several, isMouseOver, pOffsetX, pOffsetY)) {
        plan.entry.spots.emplace_back(i, *r);
        // The recorded area has to cover the hot spots too, as they may stick out of the object; a
        // partial update decides by this area what to repaint.
        plan.entry.area |= r->adjusted(-kAreaSlack, -kAreaSlack, kAreaSlack, kAreaSlack);
      }
  };
  std::optional<HitMapPlan> overlay;
  for (qint64 l = 1; l <= page->CountLayers(); ++l) {
    if (!page->IsLayerVisible(l)) continue;
    for (qint64 n = 1; n <= page->CountObjects(l); ++n) {
      const ObjectPtr object = page->GetObject(l, n);
      auto* owner = dynamic_cast<zelk_IG_Object*>(object.get());
      if (!owner || !pActiveTool->WantsObjectDrawnToHitTester(object.get()) ||
          !IsObjectInVisibleCanvasPortion(object.get()))
        continue;
      HitMapPlan plan;
      plan.owner = owner;
      plan.selected = IsObjectSelected(object.get());
      // Null objects were skipped above, so an empty mouseOver matches nothing.
      plan.mouseOver = object == mouseOver;
      plan.entry.object = object.get();
      plan.entry.layer = l;
      plan.entry.position = n;
      // The edges are in canvas units, whereas the area below is in map pixels, with zoom and
      // offset applied.
      plan.entry.edges =
          QRect(QPoint(int(owner->Left()), int(owner->Top())), QPoint(int(owner->Right()), int(owner->Bottom())));
      const zelk_IG_Boundary b = object->GetRefreshBoundary(GetClipBoundary(object.get()));
      // Scales and truncates before adding the offset: 15 at zoom 1.5 with offset 10 gives 22 + 10
      // = 32.
      const auto at = [this](qint64 v, qint64 offset) { return int(double(v) * pZoomFactor) + int(offset); };
      plan.entry.area = QRect(QPoint(at(b.GetLeft(), pOffsetX), at(b.GetTop(), pOffsetY)),
                              QPoint(at(b.GetRight(), pOffsetX), at(b.GetBottom(), pOffsetY)))
                            .normalized()
                            .adjusted(-kAreaSlack, -kAreaSlack, kAreaSlack, kAreaSlack);
      // Selected and mouse-over objects also carry their hot spots.
      if (plan.selected || plan.mouseOver) spotsOf(plan, false);
      // The mouse-over object gets a second entry that holds only its hot spots. It waits until
      // the loops are done so that it can go last.
      if (plan.mouseOver) {
        overlay = HitMapPlan();
        overlay->owner = owner;
        overlay->selected = plan.selected;
        overlay->mouseOver = true;
        overlay->entry.object = object.get();
        overlay->entry.overlay = true;
        overlay->entry.layer = l;
        overlay->entry.position = n;
        spotsOf(*overlay, true);
      }
      plans.push_back(std::move(plan));
    }
  }
  // The mouse-over object's hot spots go on top of everything.
  if (overlay) plans.push_back(std::move(*overlay));
}

void zelk_IG_Canvas::PaintHitMapPlan(const HitMapPlan& plan, bool several) {
  const auto paintAll = [this](zelk_IG_Object& owner, QPainter& g, bool sel, bool sev, bool over) {
    for (quint32 i = 1; i <= owner.CountHotSpots(); ++i)
      PaintHotSpotForObject(owner, i, g, sel, sev, over, pOffsetX, pOffsetY, true);
  };
  const auto paintOne = [this](zelk_IG_Object& owner, quint32 i, QPainter& g, bool sel, bool sev, bool over) {
    PaintHotSpotForObject(owner, i, g, sel, sev, over, pOffsetX, pOffsetY, true);
  };
  const auto& e = plan.entry;
  // An overlay entry repaints the hot spots alone; painting the object's body again would cover
  // whatever lies above it.
  if (e.overlay) {
    pHitTester->RefreshHotSpots(*plan.owner, e.layer, e.position, plan.selected, several, true, paintAll, paintOne);
    return;
  }
  // The body goes in first, so that the hot spots end up on top of it.
  pHitTester->AddObject(*plan.owner, e.layer, e.position, GetClipBoundary(plan.owner), pZoomFactor, pOffsetX, pOffsetY);
  if (plan.selected)
    pHitTester->RefreshHotSpots(*plan.owner, e.layer, e.position, true, several, false, paintAll, paintOne);
  if (plan.mouseOver)
    pHitTester->RefreshHotSpots(*plan.owner, e.layer, e.position, plan.selected, several, false, paintAll, paintOne);
}

void zelk_IG_Canvas::RebuildHitTesterNow() {
  // Leaves the stale mark set, so the update is tried again once both the hit tester and a tool
  // exist.
  if (!pHitTester || !pActiveTool) return;
  // Cleared before the work starts, so a request that comes in during the update is kept for the
  // next one.
  m_hitTesterStale = false;
  const ObjectPtr mouseOver = GetMouseOverObject();
  const bool several = SeveralHighlighted(mouseOver);
  std::vector<HitMapPlan> plans;
  CollectHitMapEntries(plans, mouseOver, several);
  std::vector<zelk_IG_HitMapLedger::Entry> entries;
  entries.reserve(plans.size());
  for (const HitMapPlan& p : plans) entries.push_back(p.entry);

  // Everything that shifts or replaces the maps as a whole. If any of it differs from the last
  // update, the recorded areas no longer fit the pictures and only a full repaint will do.
  const zelk_IG_HitMapLedger::Frame frame{pCurrentPage,
                                          pOffsetX,
                                          pOffsetY,
                                          pZoomFactor,
                                          pHitTester->ObjectsPicture().size(),
                                          pHitTester->PicturesGeneration()};
  QRegion dirty;
  bool full = !m_hitMapLedger->IsValid() || !(m_hitMapLedger->CurrentFrame() == frame);
  if (!full) {
    dirty = m_hitMapLedger->DirtyRegion(entries);
    if (dirty.isEmpty()) {
      // The maps already match, so only the ledger is brought up to date and nothing is painted.
      m_hitMapLedger->Store(frame, std::move(entries));
      return;
    }
    full = m_hitMapLedger->FullRebuildIsCheaper(dirty);
  }
  if (full) {
    ++m_hitTesterRebuilds.full;
    pHitTester->Clear();
    for (const HitMapPlan& p : plans) PaintHitMapPlan(p, several);
  } else {
    ++m_hitTesterRebuilds.partial;
    pHitTester->ClearRegion(dirty);
    for (const HitMapPlan& p : plans)
      if (dirty.intersects(p.entry.area)) PaintHitMapPlan(p, several);
  }
  pHitTester->FixAfterAddObjects();
  // Stored only after painting, so the ledger describes what the maps really hold. The entries can
  // be moved out because painting used the copies inside the plans.
  m_hitMapLedger->Store(frame, std::move(entries));
}

zelk_IG_MouseOverInfo zelk_IG_Canvas::MouseOverInfo(qint64 x, qint64 y) {
  if (!pHitTester) return {};
  // The maps must be current before any lookup, since the numbers read from them are turned into
  // objects through the page's present order.
  EnsureHitTesterFresh();
  const qint64 layer = pHitTester->GetHitLayerNum(x, y, pOffsetX, pOffsetY, kMaxLayers);
  const qint64 position = pHitTester->GetHitObjectNum(x, y, pOffsetX, pOffsetY, CountObjects(pCurrentPage, layer));
  const ObjectPtr object = position >= 1 ? GetObject(pCurrentPage, layer, position) : nullptr;
  // With no object under the point the layer is still reported, with position and hot spot 0.
  if (!object) return zelk_IG_MouseOverInfo(layer, 0, 0, nullptr);
  return zelk_IG_MouseOverInfo(layer, position, pHitTester->GetHitHotSpotNum(x, y, pOffsetX, pOffsetY), object);
}

// Looks up the object under the last known mouse point and passes it to the tool. The result is
// the area the tool reports for redrawing, or nothing when the tool does not observe objects.
std::optional<zelk_IG_Boundary> zelk_IG_Canvas::UpdateMouseOver() {
  if (!pActiveTool || !pActiveTool->IsObjectObservationTool()) return std::nullopt;
  const zelk_IG_MouseOverInfo info = MouseOverInfo(pActiveTool->LastMouseX(), pActiveTool->LastMouseY());
  return pActiveTool->UpdateMouseOverInfo(&info);
}
