// The canvas's working area, scroll bars and zoom: how far the content
// reaches, what the scroll bars span, where they stand (the offsets), and the
// control's size.

#include "zelk_IG_CanvasViewport.h"

#include "zelk_IG_Canvas.h"
#include "zelk_IG_CanvasHitMaps.h"
#include "zelk_IG_CanvasPage.h"
#include "zelk_IG_ObjectInterface.h"

#include <algorithm>
#include <cmath>

using PagePtr = zelk_IG_Canvas::PagePtr;

namespace {
// The cast drops the fraction, so a right edge of 101 at zoom 1.5 gives 151, not 152.
qint64 Scaled(double v, double zoom) { return qint64(v * zoom); }
}  // namespace

zelk_IG_CanvasViewport::zelk_IG_CanvasViewport(zelk_IG_Canvas& canvas) : c(canvas) {}

// Layers and objects are counted from 1, and hidden layers add nothing to the reach. The search
// starts at the control's width, which is also the result when there is no current page.
qint64 zelk_IG_CanvasViewport::GetMaxX(qint64 margin) const {
  qint64 maxX = c.m_width;
  if (const PagePtr p = c.GetPage(c.m_pages->currentPage))
    for (qint64 l = 1; l <= p->CountLayers(); ++l)
      if (p->IsLayerVisible(l))
        for (qint64 n = 1; n <= p->CountObjects(l); ++n)
          maxX = std::max(maxX, Scaled(double(p->GetObject(l, n)->Right()), c.pZoomFactor) + margin);
  return maxX;
}

qint64 zelk_IG_CanvasViewport::GetMaxY(qint64 margin) const {
  qint64 maxY = c.m_height;
  if (const PagePtr p = c.GetPage(c.m_pages->currentPage))
    for (qint64 l = 1; l <= p->CountLayers(); ++l)
      if (p->IsLayerVisible(l))
        for (qint64 n = 1; n <= p->CountObjects(l); ++n)
          maxY = std::max(maxY, Scaled(double(p->GetObject(l, n)->Bottom()), c.pZoomFactor) + margin);
  return maxY;
}

// The held extents can only grow here. They come down in ScrollBarChanged and DoResize, which
// lower them first and then call this to raise them back to at least the content's reach.
void zelk_IG_CanvasViewport::UpdateWorkingArea() {
  c.pHeldMaxX = std::max(c.pHeldMaxX, GetMaxX(zelk_IG_Canvas::kWorkingAreaMargin));
  c.pHeldMaxY = std::max(c.pHeldMaxY, GetMaxY(zelk_IG_Canvas::kWorkingAreaMargin));
}

// Only the maximum of a bar that is present changes; its value and the offsets stay as they are.
void zelk_IG_CanvasViewport::UpdateScrollBars() {
  if (c.m_hBar.present) c.m_hBar.maximum = std::max<qint64>(c.pHeldMaxX - c.m_width, 0);
  if (c.m_vBar.present) c.m_vBar.maximum = std::max<qint64>(c.pHeldMaxY - c.m_height, 0);
  Q_EMIT c.scrollBarsChanged();
}

void zelk_IG_CanvasViewport::ReadjustSize() {
  UpdateWorkingArea();
  UpdateScrollBars();
}

void zelk_IG_CanvasViewport::SetScrollBars(bool horizontal, bool vertical) {
  c.m_hBar = zelk_IG_Canvas::ScrollBar{
      horizontal, 0, std::max<qint64>(GetMaxX(zelk_IG_Canvas::kWorkingAreaMargin) - c.m_width, 0), 0, c.m_width};
  c.m_vBar = zelk_IG_Canvas::ScrollBar{
      vertical, 0, std::max<qint64>(GetMaxY(zelk_IG_Canvas::kWorkingAreaMargin) - c.m_height, 0), 0, c.m_height};
  Q_EMIT c.scrollBarsChanged();
}

void zelk_IG_CanvasViewport::ScrollBarChanged(qint64 horizontalValue, qint64 verticalValue) {
  c.m_hBar.value = horizontalValue;
  c.m_vBar.value = verticalValue;
  // An absent bar forces its offset to 0, whatever value was passed in.
  c.pOffsetX = c.m_hBar.present ? -horizontalValue : 0;
  c.pOffsetY = c.m_vBar.present ? -verticalValue : 0;
  bool changed = false;
  const qint64 maxX = GetMaxX(zelk_IG_Canvas::kWorkingAreaMargin), maxY = GetMaxY(zelk_IG_Canvas::kWorkingAreaMargin);
  if (maxX < c.pHeldMaxX) {
    // The new offset limits how far the area may shrink: it must still cover the visible part.
    // With a width of 800, an offset of -300 and content reaching 900, a held 2000 drops to 1100,
    // so the bar's maximum becomes 300, exactly where it stands.
    c.pHeldMaxX = std::max(maxX, c.m_width - c.pOffsetX);
    changed = true;
  }
  if (maxY < c.pHeldMaxY) {
    c.pHeldMaxY = std::max(maxY, c.m_height - c.pOffsetY);
    changed = true;
  }
  if (changed) {
    UpdateWorkingArea();
    UpdateScrollBars();
  }
  const QString info = QStringLiteral("offsetX: %1   offsetY: %2").arg(c.pOffsetX).arg(c.pOffsetY);
  Q_EMIT c.infoChanged(-11, info);
  c.Redraw(nullptr);
  c.RefreshHitTester();
}

void zelk_IG_CanvasViewport::SetScrollBarValues(qint64 horizontalValue, qint64 verticalValue) {
  const auto within = [](const zelk_IG_Canvas::ScrollBar& bar, qint64 v) {
    // The inner max keeps the upper bound from falling below the lower one, which std::clamp
    // requires.
    return bar.present ? std::clamp(v, bar.minimum, std::max(bar.maximum, bar.minimum)) : 0;
  };
  ScrollBarChanged(within(c.m_hBar, horizontalValue), within(c.m_vBar, verticalValue));
  // ScrollBarChanged signals the bars only when the held area shrinks, so the new values are
  // announced here in every case.
  Q_EMIT c.scrollBarsChanged();
}

void zelk_IG_CanvasViewport::DoResize(int width, int height) {
  width = std::max(width, 1);
  height = std::max(height, 1);
  // The size is stored before UpdateWorkingArea runs, because GetMaxX and GetMaxY start from it.
  c.m_width = width;
  c.m_height = height;
  c.m_hitMaps->Resize(width, height);
  c.m_hBar.pageStep = width;
  c.m_vBar.pageStep = height;
  // Growing resets the held extent to the visible edge, while shrinking only caps it there; an
  // unchanged width leaves it alone. Going from 800 to 1000 at offset -300 gives 1300, which
  // UpdateWorkingArea then raises if the content reaches further.
  if (width > c.pLastWidth) c.pHeldMaxX = width - c.pOffsetX;
  if (width < c.pLastWidth) c.pHeldMaxX = std::min(width - c.pOffsetX, c.pHeldMaxX);
  if (height > c.pLastHeight) c.pHeldMaxY = height - c.pOffsetY;
  if (height < c.pLastHeight) c.pHeldMaxY = std::min(height - c.pOffsetY, c.pHeldMaxY);
  // The last size is updated only after the comparisons above have used it.
  c.pLastWidth = width;
  c.pLastHeight = height;
  UpdateWorkingArea();
  UpdateScrollBars();
}

void zelk_IG_CanvasViewport::SetZoomFactor(double zoom) {
  // A zoom of zero or less would divide every mouse position by zero.
  if (!(zoom > 0) || !std::isfinite(zoom)) zoom = 1.0;
  // This must come before UpdateWorkingArea, which measures the content at the new zoom. Zooming
  // out does not shrink the held area here.
  c.pZoomFactor = zoom;
  UpdateWorkingArea();
  UpdateScrollBars();
  c.RebuildAllObjects(false);
  c.Redraw(nullptr);
  c.RefreshHitTester();
}
