/*
 * Keeps the pictures used to find what lies under a point up to date with the current page, and
 * answers lookups from them. Changes only mark the maps stale; Lookup brings them up to date
 * before it reads them. A rebuild first lists what should be painted, compares that list with the
 * one stored in the ledger last time, and repaints either the differing region or everything. Open
 * has to come first, since without a tester, resizing, rebuilding and lookups do nothing.
 */
#include "zelk_IG_CanvasHitMaps.h"

#include "zelk_IG_Canvas.h"
#include "zelk_IG_CanvasPage.h"
#include "zelk_IG_CanvasPainter.h"
#include "zelk_IG_HitTester.h"
#include "zelk_IG_MouseOverInfo.h"
#include "zelk_IG_Object.h"
#include "zelk_IG_Tool.h"

#include <QPainter>
#include <QTimer>

// One entry of the maps with what painting it needs.
struct zelk_IG_CanvasHitMaps::Plan {
  // The part that outlives the rebuild: it is copied into the ledger and compared next time, while
  // the other fields serve only the painting.
  zelk_IG_HitMapLedger::Entry entry;
  // Not owned; plans live only within one RebuildNow.
  zelk_IG_Object* owner = nullptr;
  bool selected = false;
  bool mouseOver = false;
};

namespace {
// Painting truncates scaled edges; a little slack keeps every painted pixel
// inside the recorded area.
constexpr int kAreaSlack = 2;
}  // namespace

zelk_IG_CanvasHitMaps::zelk_IG_CanvasHitMaps(zelk_IG_Canvas& canvas) : m_canvas(canvas) {}

zelk_IG_CanvasHitMaps::~zelk_IG_CanvasHitMaps() = default;

// Each call makes a new tester with new pictures, so the ledger's record of the old ones must be
// dropped. The timer is made once and kept; timerOwner is both its parent and the context of the
// connection, so neither outlasts it.
void zelk_IG_CanvasHitMaps::Open(int width, int height, QObject* timerOwner) {
  m_tester = std::make_unique<zelk_IG_HitTester>(width, height);
  MarkStaleCompletely();
  if (!m_timer) {
    m_timer = new QTimer(timerOwner);
    m_timer->setSingleShot(true);
    QObject::connect(m_timer, &QTimer::timeout, timerOwner, [this] { MarkStale(); });
  }
}

void zelk_IG_CanvasHitMaps::Stop() {
  if (m_timer) m_timer->stop();
}

// Marking stale is enough, because the picture size is part of the frame and a different size
// forces a full rebuild.
void zelk_IG_CanvasHitMaps::Resize(int width, int height) {
  if (!m_tester) return;
  m_tester->Resize(width, height);
  MarkStale();
}

// Invalidating the ledger rules out a partial rebuild; the flag alone would still allow one.
void zelk_IG_CanvasHitMaps::MarkStaleCompletely() {
  m_ledger.Invalidate();
  m_stale = true;
}

// Starting a timer that is already running restarts it, so a burst of calls marks the maps stale
// once, after the last. Two ticks become 33 milliseconds. Before Open there is no timer and the
// mark is immediate.
void zelk_IG_CanvasHitMaps::DelayedMarkStale(int ticks) {
  if (!m_timer) {
    MarkStale();
    return;
  }
  m_timer->start(int(double(ticks) * 16.666666666666668));
}

// Plans are listed in painting order, lowest layer and position first, and must be painted in that
// order for the topmost object to win a lookup.
void zelk_IG_CanvasHitMaps::CollectPlans(std::vector<Plan>& plans,
                                         const std::shared_ptr<zelk_IG_ObjectInterface>& mouseOver,
                                         bool several) const {
  const zelk_IG_Canvas& c = m_canvas;
  const zelk_IG_Canvas::PagePtr page = c.GetPage(c.m_pages->currentPage);
  if (!page) return;
  const auto spotsOf = [&](Plan& plan, bool isMouseOver) {
    // Hot spots count from 1. Each one widens the entry's area, since it can reach outside its
    // object.
    for (quint32 i = 1; i <= plan.owner->CountHotSpots(); ++i)
      if (const auto r =
              c.HotSpotMapRect(*plan.owner, i, plan.selected, several, isMouseOver, c.pOffsetX, c.pOffsetY)) {
        plan.entry.spots.emplace_back(i, *r);
        plan.entry.area |= r->adjusted(-kAreaSlack, -kAreaSlack, kAreaSlack, kAreaSlack);
      }
  };
  std::optional<Plan> overlay;
  for (qint64 l = 1; l <= page->CountLayers(); ++l) {
    if (!page->IsLayerVisible(l)) continue;
    for (qint64 n = 1; n <= page->CountObjects(l); ++n) {
      const zelk_IG_Canvas::ObjectPtr object = page->GetObject(l, n);
      auto* owner = dynamic_cast<zelk_IG_Object*>(object.get());
      // Skipped objects leave no plan, but n still counts them, so a recorded position is always
      // the real one within the layer.
      if (!owner || !c.pActiveTool->WantsObjectDrawnToHitTester(object.get()) ||
          !c.IsObjectInVisibleCanvasPortion(object.get()))
        continue;
      Plan plan;
      plan.owner = owner;
      plan.selected = c.IsObjectSelected(object.get());
      plan.mouseOver = object == mouseOver;
      plan.entry.object = object.get();
      plan.entry.layer = l;
      plan.entry.position = n;
      // Edges are in canvas units, whereas the area below is in picture pixels.
      plan.entry.edges =
          QRect(QPoint(int(owner->Left()), int(owner->Top())), QPoint(int(owner->Right()), int(owner->Bottom())));
      const zelk_IG_Boundary b = object->GetRefreshBoundary(c.GetClipBoundary(object.get()));
      // Scales and truncates first, then adds the offset: 75 at zoom 1.5 with offset -10 gives 112
      // - 10 = 102.
      const auto at = [&c](qint64 v, qint64 offset) { return int(double(v) * c.pZoomFactor) + int(offset); };
      plan.entry.area = QRect(QPoint(at(b.GetLeft(), c.pOffsetX), at(b.GetTop(), c.pOffsetY)),
                              QPoint(at(b.GetRight(), c.pOffsetX), at(b.GetBottom(), c.pOffsetY)))
                            .normalized()
                            .adjusted(-kAreaSlack, -kAreaSlack, kAreaSlack, kAreaSlack);
      // Selected and mouse-over objects also carry their hot spots.
      if (plan.selected || plan.mouseOver) spotsOf(plan, false);
      // The object gets a second plan holding only its hot spots in their mouse-over form. Its
      // area starts empty and grows from those spots alone.
      if (plan.mouseOver) {
        overlay = Plan();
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

void zelk_IG_CanvasHitMaps::PaintPlan(const Plan& plan, bool several) {
  const zelk_IG_Canvas& c = m_canvas;
  const auto paintAll = [&c](zelk_IG_Object& owner, QPainter& g, bool sel, bool sev, bool over) {
    for (quint32 i = 1; i <= owner.CountHotSpots(); ++i)
      c.PaintHotSpotForObject(owner, i, g, sel, sev, over, c.pOffsetX, c.pOffsetY, true);
  };
  const auto paintOne = [&c](zelk_IG_Object& owner, quint32 i, QPainter& g, bool sel, bool sev, bool over) {
    c.PaintHotSpotForObject(owner, i, g, sel, sev, over, c.pOffsetX, c.pOffsetY, true);
  };
  const auto& e = plan.entry;
  // An overlay adds only hot spots; its object was painted by its ordinary plan earlier in the
  // list.
  if (e.overlay) {
    m_tester->RefreshHotSpots(*plan.owner, e.layer, e.position, plan.selected, several, true, paintAll, paintOne);
    return;
  }
  // The object goes in before its hot spots, which have to lie on top of it.
  m_tester->AddObject(*plan.owner, e.layer, e.position, c.GetClipBoundary(plan.owner), c.pZoomFactor, c.pOffsetX,
                      c.pOffsetY);
  if (plan.selected)
    m_tester->RefreshHotSpots(*plan.owner, e.layer, e.position, true, several, false, paintAll, paintOne);
  if (plan.mouseOver)
    m_tester->RefreshHotSpots(*plan.owner, e.layer, e.position, plan.selected, several, false, paintAll, paintOne);
}

void zelk_IG_CanvasHitMaps::RebuildNow() {
  const zelk_IG_Canvas& c = m_canvas;
  if (!m_tester || !c.pActiveTool) return;
  // Cleared before the work, so a mark made while rebuilding is kept for the next lookup.
  m_stale = false;
  const zelk_IG_Canvas::ObjectPtr mouseOver = c.GetMouseOverObject();
  const bool several = c.m_painter->SeveralHighlighted(mouseOver);
  std::vector<Plan> plans;
  CollectPlans(plans, mouseOver, several);
  std::vector<zelk_IG_HitMapLedger::Entry> entries;
  entries.reserve(plans.size());
  for (const Plan& p : plans) entries.push_back(p.entry);

  // If any of these differs from last time, the old pixels no longer match and a partial repaint
  // is ruled out.
  const zelk_IG_HitMapLedger::Frame frame{
      c.m_pages->currentPage,        c.pOffsetX, c.pOffsetY, c.pZoomFactor, m_tester->ObjectsPicture().size(),
      m_tester->PicturesGeneration()};
  QRegion dirty;
  bool full = !m_ledger.IsValid() || !(m_ledger.CurrentFrame() == frame);
  if (!full) {
    dirty = m_ledger.DirtyRegion(entries);
    // Nothing visible to the maps has changed, so no painting is needed and only the record is
    // renewed.
    if (dirty.isEmpty()) {
      m_ledger.Store(frame, std::move(entries));
      return;
    }
    full = m_ledger.FullRebuildIsCheaper(dirty);
  }
  if (full) {
    ++m_rebuilds.full;
    m_tester->Clear();
    for (const Plan& p : plans) PaintPlan(p, several);
  } else {
    ++m_rebuilds.partial;
    m_tester->ClearRegion(dirty);
    // Clearing the region also erases unchanged objects that reach into it, so every plan touching
    // it is repainted, not just the changed ones.
    for (const Plan& p : plans)
      if (dirty.intersects(p.entry.area)) PaintPlan(p, several);
  }
  m_tester->FixAfterAddObjects();
  // Stored after painting, so the ledger describes what the pictures now hold.
  m_ledger.Store(frame, std::move(entries));
}

zelk_IG_MouseOverInfo zelk_IG_CanvasHitMaps::Lookup(qint64 x, qint64 y) {
  if (!m_tester) return {};
  // Must precede the reads below: a stale map could give a position that now belongs to another
  // object.
  EnsureFresh();
  const zelk_IG_Canvas& c = m_canvas;
  const qint64 page = c.m_pages->currentPage;
  const qint64 layer = m_tester->GetHitLayerNum(x, y, c.pOffsetX, c.pOffsetY, zelk_IG_Canvas::kMaxLayers);
  const qint64 position = m_tester->GetHitObjectNum(x, y, c.pOffsetX, c.pOffsetY, c.CountObjects(page, layer));
  const zelk_IG_Canvas::ObjectPtr object = position >= 1 ? c.GetObject(page, layer, position) : nullptr;
  // A point that hits no object still reports its layer, with position and hot spot 0.
  if (!object) return zelk_IG_MouseOverInfo(layer, 0, 0, nullptr);
  return zelk_IG_MouseOverInfo(layer, position, m_tester->GetHitHotSpotNum(x, y, c.pOffsetX, c.pOffsetY), object);
}
