// Painting a canvas: the control (background, grid, the current page's
// objects with their highlights and hot spots, the tool's own drawing), the
// page as a picture and on a printer, and the graphics-state stack.

#include "zelk_IG_CanvasPainter.h"

#include "zelk_IG_Canvas.h"
#include "zelk_IG_CanvasMailbox.h"
#include "zelk_IG_CanvasPage.h"
#include "zelk_IG_Object.h"
#include "zelk_IG_ObjectGroup.h"
#include "zelk_IG_Tool.h"

#include "UserServices.h"

#include <QImage>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QRegion>
#include <QThread>

#include <cmath>

using ObjectPtr = zelk_IG_Canvas::ObjectPtr;
using PagePtr = zelk_IG_Canvas::PagePtr;

namespace {
// Beyond this many separate rectangles, painting their bounding rectangle
// once walks the page fewer times than painting each.
constexpr int kMaxPaintedRects = 12;

// An odd handle cannot be halved evenly: with a handle of 7, these are 3 and 4. The smaller one
// places the square and grows repaint areas; the larger one is the reach that
// ObjectRefreshBoundary allows around each hot spot.
constexpr qint64 kHalfHandle = zelk_IG_Globals::pHandleSize / 2;                                      // 3
constexpr qint64 kHandleReach = zelk_IG_Globals::pHandleSize / 2 + zelk_IG_Globals::pHandleSize % 2;  // 4

// Truncates toward zero: 15 at zoom 1.5 gives 22, and -15 gives -22.
qint64 Scaled(double v, double zoom) { return qint64(v * zoom); }
}  // namespace

zelk_IG_CanvasPainter::zelk_IG_CanvasPainter(zelk_IG_Canvas& canvas) : c(canvas) {}

// ---------------------------------------------------------------- repaint requests

void zelk_IG_CanvasPainter::RequestRepaint(const zelk_IG_Boundary* area) {
  // An empty area asks for nothing, whereas a null one asks for everything, so the two must not be
  // confused by callers.
  if (area && area->IsEmpty()) return;
  if (QThread::currentThread() == c.thread()) {
    // A null QRect is the signal's way of saying the whole control. For a real area both edges are
    // inclusive, hence the added 1: left 10 and right 19 make a width of 10.
    if (!area)
      Q_EMIT c.repaintRequested(QRect());
    else
      Q_EMIT c.repaintRequested(QRect(int(area->GetLeft() + c.pOffsetX), int(area->GetTop() + c.pOffsetY),
                                      int(std::llabs(area->GetRight() - area->GetLeft()) + 1),
                                      int(std::llabs(area->GetBottom() - area->GetTop()) + 1)));
    return;
  }
  // The signal is left to the canvas's own thread: the queued call runs DeliverPendingRepaint
  // there. The area is posted without offsets, which are added at delivery, so it still fits the
  // content if the canvas scrolls in between.
  c.m_mailbox->PostRedraw(area, [this] {
    QMetaObject::invokeMethod(
        &c, [this] { DeliverPendingRepaint(); }, Qt::QueuedConnection);
  });
}

void zelk_IG_CanvasPainter::RequestRepaint(const QRegion& area) {
  if (area.isEmpty()) return;
  if (QThread::currentThread() != c.thread()) {
    // The mailbox takes a single boundary, so off the canvas's thread the region shrinks to its
    // bounding rectangle. The offsets are subtracted here because the other overload adds them
    // again.
    const QRect r = area.boundingRect();
    const zelk_IG_Boundary b(r.left() - c.pOffsetX, r.top() - c.pOffsetY, r.right() - c.pOffsetX,
                             r.bottom() - c.pOffsetY);
    RequestRepaint(&b);
    return;
  }
  for (const QRect& r : area) Q_EMIT c.repaintRequested(r);
}

// Runs on the canvas's thread through the queued call, so RequestRepaint takes its direct branch
// and emits instead of posting again. A request for everything, or one without an area, becomes
// the null area that means a full repaint.
void zelk_IG_CanvasPainter::DeliverPendingRepaint() {
  const zelk_IG_CanvasMailbox::Redraw taken = c.m_mailbox->TakeRedraw();
  RequestRepaint(taken.all || !taken.area ? nullptr : &*taken.area);
}

// ---------------------------------------------------------------- painting

void zelk_IG_CanvasPainter::DoPaint(QPainter& g, const QRect* exposed) {
  // Row outlines and the like follow the hot spot under the pointer, which
  // is read from the maps: they must be current.
  c.m_hitMaps->EnsureFresh();
  g.save();
  // QColor built from a QRgb ignores the alpha bits, so a colour such as 0xFFFFFF still fills
  // opaquely.
  g.fillRect(exposed ? *exposed : QRect(0, 0, c.m_width, c.m_height), QColor(pBackgroundColor));
  g.restore();
  if (pDrawGrid && pGridSize > 0) {
    const double step = double(pGridSize) * c.pZoomFactor;
    // A zoom of zero would leave the step at 0 and the loops below would never end.
    if (step > 0) {
      // Lines start at the offset so that the grid scrolls with the content. With offset -25 and
      // step 10, the lines at -25, -15 and -5 are skipped and the first one drawn is at 5.
      for (double x = double(c.pOffsetX); x <= c.m_width; x += step)
        if (x >= 0) g.drawLine(QPointF(x, 0), QPointF(x, c.m_height));
      for (double y = double(c.pOffsetY); y <= c.m_height; y += step)
        if (y >= 0) g.drawLine(QPointF(0, y), QPointF(c.m_width, y));
    }
  }
  // Goes through the canvas rather than straight to PaintPage, so that a subclass can paint the
  // objects its own way. The order matters: background, grid, objects, and last the tool's drawing
  // on top of them.
  c.PaintObjects(g, true, false, exposed);
  if (c.pActiveTool) c.pActiveTool->Draw(g, c.pZoomFactor);
}

void zelk_IG_CanvasPainter::PaintArea(QPainter& g, const QRegion& area) {
  // Parts outside the control are dropped first, so they neither cost a pass nor count toward the
  // rectangle limit.
  const QRegion shown = area & QRect(0, 0, c.m_width, c.m_height);
  if (shown.isEmpty()) return;
  const auto paintPart = [&](const QRect& part) {
    g.save();
    // Intersecting keeps a clip the painter already carries. Without the clip, objects that only
    // partly touch this part would paint over neighbouring parts already finished.
    g.setClipRect(part, Qt::IntersectClip);
    DoPaint(g, &part);
    g.restore();
  };
  if (shown.rectCount() > kMaxPaintedRects) {
    paintPart(shown.boundingRect());
    return;
  }
  for (const QRect& part : shown) paintPart(part);
}

// Draws layer by layer, then the drop target, then the object under the pointer, so these last two
// highlights lie above all objects. Without offset, as for a picture or a printout, the tests
// against the control are skipped and each object on a visible layer is drawn, wherever the canvas
// is scrolled.
void zelk_IG_CanvasPainter::PaintPage(QPainter& g, bool drawHighlights, bool withoutOffset, const QRect* exposed) {
  const qint64 ox = withoutOffset ? 0 : c.pOffsetX;
  const qint64 oy = withoutOffset ? 0 : c.pOffsetY;
  // An object counts as under the pointer only while the tool observes objects and no action is
  // running, so hover highlights vanish during a drag.
  const ObjectPtr mouseOver =
      (c.pActiveTool && c.pActiveTool->IsObjectObservationTool() && !c.pActiveTool->ActionInProgress())
          ? c.pActiveTool->MouseOverObject()
          : nullptr;
  const bool several = SeveralHighlighted(mouseOver);
  const PagePtr page = c.GetPage(c.m_pages->currentPage);
  if (!page) return;
  const auto touchesExposed = [&](const zelk_IG_ObjectInterface& o) {
    if (!exposed) return true;
    // This boundary is already zoomed and takes in the hot spots, so only the offsets are added.
    // An object without a boundary is painted rather than risk leaving it out.
    const auto b = c.GetObjectRefreshBoundary(&o);
    if (!b) return true;
    const QRect r(int(b->GetLeft() + ox), int(b->GetTop() + oy), int(b->GetRight() - b->GetLeft() + 1),
                  int(b->GetBottom() - b->GetTop() + 1));
    return r.intersects(*exposed);
  };
  // The painted part of the control, in canvas coordinates.
  const bool onScreen = !withoutOffset;
  const QRect shown =
      exposed ? exposed->intersected(QRect(0, 0, c.m_width, c.m_height)) : QRect(0, 0, c.m_width, c.m_height);
  const auto toCanvas = [this](double v, qint64 offset) {
    return qint64(std::floor((v - double(offset)) / c.pZoomFactor));
  };
  // Turns the exposed pixels back into unzoomed canvas units, with one unit to spare on each side
  // for rounding. At zoom 2 and offset -100, pixels 0 to 399 become 49 to 251: 0 gives 50 less 1,
  // and 400 gives 250 plus 1.
  const zelk_IG_Boundary view(toCanvas(shown.left(), ox) - 1, toCanvas(shown.top(), oy) - 1,
                              toCanvas(shown.right() + 1, ox) + 1, toCanvas(shown.bottom() + 1, oy) + 1);
  for (qint64 l = 1; l <= page->CountLayers(); ++l) {
    if (!page->IsLayerVisible(l)) continue;
    for (qint64 n = 1; n <= page->CountObjects(l); ++n) {
      const ObjectPtr object = page->GetObject(l, n);
      if (!withoutOffset && (!c.IsObjectInVisibleCanvasPortion(object.get()) || !touchesExposed(*object))) continue;
      const zelk_IG_Boundary* clip = c.GetClipBoundary(object.get());
      // On screen nothing outside the exposed part shows, so objects that
      // honour a clip (boxes skip their hidden rows) get that part too.
      zelk_IG_Boundary drawClip;
      if (onScreen) {
        // An object with a clip of its own gets the overlap of that clip and the view, so
        // narrowing to the exposed part can never reveal what its own clip hides.
        drawClip = clip ? *clip : view;
        if (clip) {
          drawClip.SetLeft(std::max(drawClip.GetLeft(), view.GetLeft()));
          drawClip.SetTop(std::max(drawClip.GetTop(), view.GetTop()));
          drawClip.SetRight(std::min(drawClip.GetRight(), view.GetRight()));
          drawClip.SetBottom(std::min(drawClip.GetBottom(), view.GetBottom()));
        }
      }
      object->Draw(g, onScreen ? &drawClip : clip, c.pZoomFactor, ox, oy);
      if (!drawHighlights) continue;
      auto* owner = dynamic_cast<zelk_IG_Object*>(object.get());
      if (c.IsObjectSelected(object.get())) {
        g.save();
        // Highlights get the object's own clip, not the one narrowed to the exposed part. The pen
        // set afterwards matters too, since PaintHotSpot fills its squares with the pen's colour.
        object->DrawHighlight(g, clip, pObjSelectedColor, 0, true, several, c.pZoomFactor, ox, oy);
        g.setPen(QColor(pObjSelectedColor));
        if (owner) c.PaintHotSpotsForObject(*owner, g, true, several, false, ox, oy);
        g.restore();
      }
      // Squares are painted here as not under the pointer; the pass after the loop paints them
      // again with that flag set, which can change which ones the owner shows.
      if (object == mouseOver) {
        g.save();
        g.setPen(QColor(pObjOverColor));
        if (owner) c.PaintHotSpotsForObject(*owner, g, c.IsObjectSelected(object.get()), several, false, ox, oy);
        g.restore();
      }
    }
  }
  if (c.pActiveTool && c.pActiveTool->IsArrowTool() && c.pActiveTool->DraggingObjectInProgress()) {
    if (const ObjectPtr target = c.pActiveTool->PotentialDropOntoObject()) {
      g.save();
      target->DrawHighlight(g, c.GetClipBoundary(target.get()), pObjectDropOntoHighlightColor, -1,
                            c.IsObjectSelected(target.get()), false, c.pZoomFactor, ox, oy);
      g.restore();
    }
  }
  if (c.pActiveTool && !c.pActiveTool->ActionInProgress() && drawHighlights && mouseOver) {
    g.save();
    g.setPen(QColor(pObjOverColor));
    const bool selected = c.IsObjectSelected(mouseOver.get());
    mouseOver->DrawHighlight(g, c.GetClipBoundary(mouseOver.get()), pObjOverColor, 0, selected, several, c.pZoomFactor,
                             ox, oy);
    if (auto* owner = dynamic_cast<zelk_IG_Object*>(mouseOver.get()))
      c.PaintHotSpotsForObject(*owner, g, selected, several, true, ox, oy);
    g.restore();
  }
}

QImage zelk_IG_CanvasPainter::GetAsPicture() {
  // At least one pixel each way, because an empty canvas would otherwise give a null image that
  // cannot be painted on.
  QImage picture(int(std::max<qint64>(c.GetMaxX(0), 1)), int(std::max<qint64>(c.GetMaxY(0), 1)), QImage::Format_RGB32);
  picture.setDevicePixelRatio(1);
  picture.fill(QColor(pBackgroundColor));
  QPainter g(&picture);
  c.PaintObjects(g, false, true);
  return picture;
}

bool zelk_IG_CanvasPainter::DoPrint(QPagedPaintDevice& device) {
  QPainter g;
  if (!g.begin(&device)) return false;
  const double width = double(std::max<qint64>(c.GetMaxX(0), 1));
  // Shrinks to the device's width but never enlarges: a page 1600 wide on a device 800 wide is
  // scaled by 0.5, while one 400 wide keeps its size.
  const double scale = std::min(1.0, double(device.width()) / width);
  g.scale(scale, scale);
  c.PaintObjects(g, false, true);
  return g.end();
}

void zelk_IG_CanvasPainter::SaveGraphicsState(QPainter& g) {
  // The counter is shared by all painters passed in, so each save must be matched by a restore on
  // the same painter.
  g.save();
  ++m_savedGraphicsStates;
}

void zelk_IG_CanvasPainter::RestoreGraphicsState(QPainter& g) {
  if (m_savedGraphicsStates == 0) {
    Beep();
    return;
  }
  --m_savedGraphicsStates;
  g.restore();
}

// ---------------------------------------------------------------- where things show

QRect zelk_IG_CanvasPainter::ObjectAreaOnControl(const zelk_IG_ObjectInterface* object) const {
  const PagePtr page = c.GetPage(c.m_pages->currentPage);
  // An object that is null or not on the current page has no area, which lets AddShownAreas pass
  // such objects in without checking them first.
  if (!object || !page || !page->GetObjectHierarchyInfo(object, c.m_pages->currentPage)) return {};
  const auto b = ObjectRefreshBoundary(object);
  if (!b) return {};
  // Highlights and hot spots reach half a handle past the edges, as a
  // tool's repaint area does.
  return QRect(QPoint(int(b->GetLeft() + c.pOffsetX), int(b->GetTop() + c.pOffsetY)),
               QPoint(int(b->GetRight() + c.pOffsetX), int(b->GetBottom() + c.pOffsetY)))
      .normalized()
      .adjusted(-int(kHalfHandle), -int(kHalfHandle), int(kHalfHandle), int(kHalfHandle));
}

// The area arrives in unzoomed units. It is grown after zooming, so the margin stays half a handle
// in pixels at any zoom.
QRect zelk_IG_CanvasPainter::ToolAreaOnControl(const std::optional<zelk_IG_Boundary>& area) const {
  if (!area || area->IsEmpty()) return {};
  zelk_IG_Boundary zoomed = area->ZoomedCopy(c.pZoomFactor);
  zoomed.Grow(kHalfHandle);
  return QRect(QPoint(int(zoomed.GetLeft() + c.pOffsetX), int(zoomed.GetTop() + c.pOffsetY)),
               QPoint(int(zoomed.GetRight() + c.pOffsetX), int(zoomed.GetBottom() + c.pOffsetY)))
      .normalized();
}

// The result is zoomed but carries no offsets; callers add those. For a hot spot at 10 and zoom 2
// the boundary reaches from 16 to 24, one pixel beyond the square HotSpotSquare places at 17 to
// 23.
std::optional<zelk_IG_Boundary> zelk_IG_CanvasPainter::ObjectRefreshBoundary(
    const zelk_IG_ObjectInterface* object) const {
  if (!object) return std::nullopt;
  const zelk_IG_Boundary b = object->GetRefreshBoundary(c.GetClipBoundary(object));
  const double z = c.pZoomFactor;
  qint64 left = Scaled(double(b.GetLeft()), z), top = Scaled(double(b.GetTop()), z);
  qint64 right = Scaled(double(b.GetRight()), z), bottom = Scaled(double(b.GetBottom()), z);
  if (auto* owner = dynamic_cast<const zelk_IG_Object*>(object)) {
    for (quint32 i = 1; i <= owner->CountHotSpots(); ++i) {
      const auto spot = owner->GetHotSpotInfo(i);
      left = std::min(left, Scaled(spot.X, z) - kHandleReach);
      right = std::max(right, Scaled(spot.X, z) + kHandleReach);
      top = std::min(top, Scaled(spot.Y, z) - kHandleReach);
      bottom = std::max(bottom, Scaled(spot.Y, z) + kHandleReach);
    }
  }
  return zelk_IG_Boundary(left, top, right, bottom);
}

// Tests the unclipped boundary in control pixels, with strict comparisons: an object whose right
// edge lands exactly on 0, or whose left edge equals the width, does not count. It looks at
// neither page nor layer.
bool zelk_IG_CanvasPainter::IsObjectInVisibleCanvasPortion(const zelk_IG_ObjectInterface* object) const {
  if (!object) return false;
  const zelk_IG_Boundary b = object->GetRefreshBoundary(nullptr);
  const double z = c.pZoomFactor;
  const double ox = double(c.pOffsetX), oy = double(c.pOffsetY);
  return double(b.GetRight()) * z + ox > 0 && double(b.GetBottom()) * z + oy > 0 &&
         double(b.GetLeft()) * z + ox < c.m_width && double(b.GetTop()) * z + oy < c.m_height;
}

bool zelk_IG_CanvasPainter::IsObjectVisible(const zelk_IG_ObjectInterface* object) const {
  const auto place = c.m_pages->PlaceOf(object);
  const qint64 current = c.m_pages->currentPage;
  if (!place || place->Page() != current || !c.IsLayerVisible(current, place->Layer())) return false;
  return IsObjectInVisibleCanvasPortion(object);
}

// With one object selected and the pointer over that same object, the answer stays false, as only
// one object is highlighted.
bool zelk_IG_CanvasPainter::SeveralHighlighted(const ObjectPtr& mouseOver) const {
  const qint64 selected = c.CountSelectedObjects();
  if (selected >= 2) return true;
  return selected == 1 && mouseOver && !c.IsObjectSelected(mouseOver.get());
}

std::optional<QRect> zelk_IG_CanvasPainter::HotSpotSquare(const zelk_IG_Object& owner, quint32 index, bool isSelected,
                                                          bool several, bool isMouseOver, qint64 offsetX,
                                                          qint64 offsetY) const {
  if (!owner.ShouldHotSpotDraw(index, isSelected, several, isMouseOver)) return std::nullopt;
  const auto spot = owner.GetHotSpotInfo(index);
  // The square starts half a handle before the point: a spot at 10 with zoom 2 and offset 5 gives
  // 25 - 3 = 22, so a handle of 7 covers 22 to 28 around 25.
  const int left = int(spot.X * c.pZoomFactor - double(kHalfHandle) + double(offsetX));
  const int top = int(spot.Y * c.pZoomFactor - double(kHalfHandle) + double(offsetY));
  const int side = int(zelk_IG_Globals::pHandleSize);
  return QRect(left, top, side, side);
}

void zelk_IG_CanvasPainter::PaintHotSpot(zelk_IG_Object& owner, quint32 index, QPainter& g, bool isSelected,
                                         bool several, bool isMouseOver, qint64 offsetX, qint64 offsetY,
                                         bool forHitMap) const {
  // What the maps fill is what the canvas (or its subclass) says a hot spot
  // covers there.
  const auto square = c.HotSpotMapRect(owner, index, isSelected, several, isMouseOver, offsetX, offsetY);
  if (!square) return;
  g.fillRect(*square, g.pen().color());
  // With a handle of 7, a 3-pixel centre inset by 2 leaves a frame 2 pixels wide. A hit map needs
  // the square solid, or its centre would not read as the hot spot.
  if (!forHitMap) g.fillRect(QRect(square->left() + 2, square->top() + 2, 3, 3), Qt::white);
}

void zelk_IG_CanvasPainter::AddShownAreas(QRegion& region,
                                          const std::vector<const zelk_IG_ObjectInterface*>& objects) const {
  // Uniting rectangles one by one into a region costs more with every
  // rectangle; past a handful their bounding rectangle is repainted instead,
  // which a step touching thousands of objects covers nearly anyway.
  constexpr size_t kMostSeparateAreas = 32;
  std::vector<QRect> areas;
  const auto add = [&](const zelk_IG_ObjectInterface* o) {
    // Objects that are not on the current page give an empty area and do not count toward the
    // limit. One that is both passed in and selected counts twice, which costs nothing in the
    // region itself.
    const QRect r = ObjectAreaOnControl(o);
    if (!r.isEmpty()) areas.push_back(r);
  };
  for (const auto* o : objects) add(o);
  for (const ObjectPtr& o : c.pSelectedObjects->Members()) add(o.get());
  add(c.GetMouseOverObject().get());
  if (areas.size() <= kMostSeparateAreas) {
    for (const QRect& r : areas) region += r;
    return;
  }
  QRect bounds;
  for (const QRect& r : areas) bounds |= r;
  region += bounds;
}
