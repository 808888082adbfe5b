/*
 * Moves, copies and draws an object by its four stored edges. Moving and aligning bypass the
 * clamping setters: both opposite edges shift by the same amount, so size and edge order are kept.
 * Highlight and hit test use the same ScreenRect.
 */
#include "zelk_IG_BasicFramedObjectCore.h"

#include <QPainter>

void zelk_IG_BasicFramedObjectCore::CopyFrom(const zelk_CopyableObject& source) {
  zelk_IG_BasicObjectCore::CopyFrom(source);
  if (auto* s = dynamic_cast<const zelk_IG_BasicFramedObjectCore*>(&source)) {
    // Directly, not through the clamping setters: the source's edges are valid.
    pLeft = s->pLeft;
    pRight = s->pRight;
    pTop = s->pTop;
    pBottom = s->pBottom;
  }
}

void zelk_IG_BasicFramedObjectCore::AlignLeftEdgeTo(qint64 x) {
  // Taken before pLeft changes: edges 10 and 30 aligned to 25 give d = 15 and end at 25 and 45.
  const qint64 d = x - pLeft;
  pLeft = x;
  pRight += d;
}

void zelk_IG_BasicFramedObjectCore::AlignRightEdgeTo(qint64 x) {
  const qint64 d = x - pRight;
  pRight = x;
  pLeft += d;
}

void zelk_IG_BasicFramedObjectCore::AlignTopEdgeTo(qint64 y) {
  const qint64 d = y - pTop;
  pTop = y;
  pBottom += d;
}

void zelk_IG_BasicFramedObjectCore::AlignBottomEdgeTo(qint64 y) {
  const qint64 d = y - pBottom;
  pBottom = y;
  pTop += d;
}

void zelk_IG_BasicFramedObjectCore::Move(qint64 dx, qint64 dy) {
  pBottom += dy;
  pTop += dy;
  pLeft += dx;
  pRight += dx;
}

void zelk_IG_BasicFramedObjectCore::DrawHighlight(QPainter& g, const zelk_IG_Boundary*, QRgb colour,
                                                  int highlightKind, bool, bool, double zoom, qint64 offsetX,
                                                  qint64 offsetY) {
  g.save();
  QPen pen{QColor(colour)};
  pen.setWidth(highlightKind == -1 ? 7 : 1);
  pen.setJoinStyle(Qt::MiterJoin);
  g.setPen(pen);
  g.setBrush(Qt::NoBrush);
  const QRect r = ScreenRect(zoom, offsetX, offsetY);
  // A one-pixel outline reaches one pixel past the rectangle's right and bottom, so it is shrunk
  // to stay inside.
  g.drawRect(r.adjusted(0, 0, -1, -1));
  g.restore();
}

void zelk_IG_BasicFramedObjectCore::DrawToHitTest(QPainter& g, const zelk_IG_Boundary*, double zoom, qint64 offsetX,
                                                  qint64 offsetY) {
  // The fill uses the pen's colour, so the caller must set the pen first.
  g.fillRect(ScreenRect(zoom, offsetX, offsetY), g.pen().color());
}
