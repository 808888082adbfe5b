// What a document canvas paints over the general picture (qvlCanvasPaint.h).

#include "qvlCanvasPaint.h"

#include "qvlCanvas.h"
#include "qvlCanvasDrop.h"
#include "qvlGlobals.h"
#include "qvlGroupObject.h"
#include "qvlSectionObject.h"
#include "zelk_IG_HitTester.h"

#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QPainter>

#include <algorithm>

namespace qvlCanvasPaint {

void PaintMarks(const qvlCanvas& c, QPainter& g, bool withoutOffset) {
  const auto& marked = c.MarkedSections();
  if (marked.empty()) return;
  // The marked sections are looked up among the page's live boxes, never
  // reached through the stored pointers, which may outlive their boxes.
  const qint64 ox = withoutOffset ? 0 : c.GetOffsetX(), oy = withoutOffset ? 0 : c.GetOffsetY();
  g.save();
  g.setPen(Qt::NoPen);
  g.setBrush(QColor(200, 0, 0));
  constexpr int kMark = 14;
  for (const auto& section : c.GetSectionsForCurrentPage()) {
    // The binary search needs the marked pointers sorted by address; out of order, some marks
    // would silently be missing.
    if (!std::binary_search(marked.begin(), marked.end(), section.get())) continue;
    const int right = int(section->Right() + ox), top = int(section->Top() + oy);
    // A triangle in the box's top right corner: right 200 and top 50 give (186, 50), (200, 50) and
    // (200, 64).
    const QPoint corner[3] = {{right - kMark, top}, {right, top}, {right, top + kMark}};
    g.drawPolygon(corner, 3);
  }
  g.restore();
}

void PaintDropWarnings(const qvlCanvas& c, QPainter& g) {
  const QStringList lines = qvlCanvasDrop::TargetWarnings(c);
  if (lines.isEmpty()) return;
  // Neither the tool nor the target is tested here, so TargetWarnings must return lines only while
  // the active tool has a drop target.
  auto target = c.ActiveTool()->PotentialDropOntoObject();
  const qint64 ox = c.GetOffsetX(), oy = c.GetOffsetY();
  g.save();
  g.fillRect(QRect(int(target->Left() + 5 + ox), int(target->Top() + 5 + oy), int(target->Width() - 10),
                   int(target->Height() - 10)),
             Qt::black);
  QFont font(qvlGlobals::pDisplayNameFont);
  font.setPixelSize(qvlGlobals::pDisplayNameFontSize);
  g.setFont(font);
  g.setPen(Qt::white);
  const int th = QFontMetrics(font).height();
  const int x = int(target->Left() + 8 + ox);
  // An empty line still takes up its row, since the baseline follows the index: with th 16, top
  // 100 and no offset, the lines sit at 121, 137 and 153.
  for (int i = 0; i < lines.size(); ++i)
    if (!lines[i].isEmpty()) g.drawText(x, int(target->Top() + (i + 1) * th + 5 + oy), lines[i]);
  g.restore();
}

// Screen and hit maps both take their area from here, so a change moves what is painted and what
// is hit together.
std::optional<QRect> HotSpotRect(const qvlCollapsableContainerObject& box, quint32 index, bool isSelected, bool several,
                                 bool isMouseOver, qint64 offsetX, qint64 offsetY) {
  if (!box.ShouldHotSpotDraw(index, isSelected, several, isMouseOver)) return std::nullopt;
  const auto spot = box.GetHotSpotInfo(index);
  const qint64 X = qint64(spot.X), Y = qint64(spot.Y);
  if (spot.SpotType == qvlCollapsableContainerObject::kExpanderSpot)
    return QRect(int(X - 3 + offsetX), int(Y - 3 + offsetY), qvlGlobals::pExpanderSize, qvlGlobals::pExpanderSize);
  if (spot.SpotType != qvlCollapsableContainerObject::kRowSpot) return std::nullopt;
  if (!dynamic_cast<const qvlSectionObject*>(&box) && !dynamic_cast<const qvlGroupObject*>(&box)) return std::nullopt;
  // A row spans the box less 2 pixels on each side, whatever the spot's own X: left 100 and width
  // 150 give 102 to 247. The spot's Y lies ContainedItemHeight below the top of this area.
  return QRect(int(box.Left() + 2 + offsetX),
               int(Y - qvlGlobals::ObjectInternalPositions::ContainedItemHeight() + offsetY), int(box.Width() - 4),
               qvlGlobals::ObjectInternalPositions::ContainedItemSpacing());
}

void PaintHotSpot(const qvlCanvas& c, qvlCollapsableContainerObject& box, quint32 index, QPainter& g, bool isSelected,
                  bool several, bool isMouseOver, qint64 offsetX, qint64 offsetY, bool forHitMap) {
  // The maps get exactly HotSpotRect: a row is hit anywhere across the box.
  const auto r = HotSpotRect(box, index, isSelected, several, isMouseOver, offsetX, offsetY);
  if (!r) return;
  // The caller chooses the colour through the painter's pen; in a hit map it fills the whole area,
  // the middle of the expander too.
  const QColor colour = g.pen().color();
  if (box.GetHotSpotInfo(index).SpotType == qvlCollapsableContainerObject::kExpanderSpot) {
    g.fillRect(*r, colour);
    if (!forHitMap) g.fillRect(r->adjusted(2, 2, -2, -2), Qt::white);
    return;
  }
  if (forHitMap) {
    g.fillRect(*r, colour);
    return;
  }
  const bool isSection = dynamic_cast<qvlSectionObject*>(&box) != nullptr;
  const QRect row = *r;
  const auto& tool = c.ActiveTool();
  bool under = false;
  if (tool && c.HitTester() && index > 1) {
    const auto over = c.GetMouseOverObject();
    under = over.get() == &box && c.HitTester()->GetHitHotSpotNum(tool->LastMouseX(), tool->LastMouseY(),
                                                                  c.GetOffsetX(), c.GetOffsetY()) == qint64(index);
  }
  // Hot spot n + 1 stands for row n, so index 3 asks about row 2. The cast comes before the
  // subtraction because index is unsigned: 0 must become -1 and not wrap round.
  if (!box.IsObjectSelected(qint64(index) - 1) && !under) return;
  g.save();
  g.setPen(QPen(
      QColor(isSection ? qvlGlobals::pSectionInternalHighlightColor : qvlGlobals::pGroupInternalHighlightColor), 1));
  g.setBrush(Qt::NoBrush);
  // drawRect with a 1-pixel pen paints one pixel beyond the width and height it is given; the
  // shrink keeps the frame inside the hot spot.
  g.drawRect(row.adjusted(0, 0, -1, -1));
  g.restore();
}

}  // namespace qvlCanvasPaint
