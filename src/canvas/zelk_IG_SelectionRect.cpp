/*
 * Turns four edges, which may be crossed when the drag runs left or up, into an ordered boundary
 * and a translucent framed rectangle.
 */
#include "zelk_IG_SelectionRect.h"

#include <QPainter>

#include <algorithm>

// The window system composites, so the band is a translucent dark rectangle
// with a light frame.
zelk_IG_SelectionRect::zelk_IG_SelectionRect()
    : m_fillOpacity(30), m_borderOpacity(75), m_fill(qRgb(50, 50, 50)), m_border(qRgb(255, 255, 255)) {}

zelk_IG_Boundary zelk_IG_SelectionRect::Boundary(qint64 offsetX, qint64 offsetY) const {
  // Dragging from x 120 back to 40 with an offset of 10 gives edges 30 and 110.
  return {std::min(pLeft, pRight) - offsetX, std::min(pTop, pBottom) - offsetY, std::max(pLeft, pRight) - offsetX,
          std::max(pTop, pBottom) - offsetY};
}

void zelk_IG_SelectionRect::Draw(QPainter& g, double zoom) const {
  const double left = double(std::min(pLeft, pRight)), right = double(std::max(pLeft, pRight));
  const double top = double(std::min(pTop, pBottom)), bottom = double(std::max(pTop, pBottom));
  // The stored edges are unscaled; at zoom 2, edges 40 and 120 give x 80 and width 160.
  const QRectF r(left * zoom, top * zoom, (right - left) * zoom, (bottom - top) * zoom);
  g.save();
  QColor fill(m_fill);
  // Opacities are percentages, so 30 becomes an alpha of 0.3.
  fill.setAlphaF(m_fillOpacity / 100.0);
  QColor border(m_border);
  border.setAlphaF(m_borderOpacity / 100.0);
  g.setPen(QPen(border, 1));
  g.setBrush(fill);
  g.drawRect(r);
  g.restore();
}
