#pragma once
// The canvas's hit maps kept current: the colour-keyed pictures of the
// current page (zelk_IG_HitTester), the ledger of what they hold, and the
// lookup of what lies under a point.
//
// A request (MarkStale) only marks the maps stale; the next lookup or paint
// brings them up to date. That update compares what each object would paint
// into the maps now with what the maps hold (zelk_IG_HitMapLedger) and
// repaints only the areas that differ, so a gesture that changes two boxes
// costs two boxes, not the whole page.

#include "zelk_IG_HitMapLedger.h"

#include <QtGlobal>

#include <memory>
#include <vector>

class QObject;
class QTimer;
class zelk_IG_Canvas;
class zelk_IG_HitTester;
class zelk_IG_MouseOverInfo;
class zelk_IG_Object;
class zelk_IG_ObjectInterface;

class zelk_IG_CanvasHitMaps {
 public:
  struct Rebuilds {
    qint64 full = 0, partial = 0;
  };

  // Reads the page, the offsets, the zoom, the selection, the tool and the
  // hot-spot hooks from canvas.
  explicit zelk_IG_CanvasHitMaps(zelk_IG_Canvas& canvas);
  ~zelk_IG_CanvasHitMaps();
  zelk_IG_CanvasHitMaps(const zelk_IG_CanvasHitMaps&) = delete;
  zelk_IG_CanvasHitMaps& operator=(const zelk_IG_CanvasHitMaps&) = delete;

  // The control opened with this size: the maps are made anew and stale;
  // the timer of DelayedMarkStale lives with timerOwner.
  void Open(int width, int height, QObject* timerOwner);
  void Stop();
  void Resize(int width, int height);

  void MarkStale() { m_stale = true; }
  // Forgets what the maps hold, so the next update repaints them whole.
  void MarkStaleCompletely();
  // Marks them stale after this many ticks (60 a second).
  void DelayedMarkStale(int ticks);
  void EnsureFresh() {
    if (m_stale) RebuildNow();
  }

  // What lies under control point (x, y); nothing before Open.
  zelk_IG_MouseOverInfo Lookup(qint64 x, qint64 y);

  const zelk_IG_HitTester* Tester() const { return m_tester.get(); }
  const Rebuilds& RebuildCounts() const { return m_rebuilds; }

 private:
  struct Plan;
  void CollectPlans(std::vector<Plan>& plans, const std::shared_ptr<zelk_IG_ObjectInterface>& mouseOver,
                    bool several) const;
  void PaintPlan(const Plan& plan, bool several);
  void RebuildNow();

  zelk_IG_Canvas& m_canvas;
  std::unique_ptr<zelk_IG_HitTester> m_tester;
  zelk_IG_HitMapLedger m_ledger;
  bool m_stale = true;
  Rebuilds m_rebuilds;
  QTimer* m_timer = nullptr;
};
