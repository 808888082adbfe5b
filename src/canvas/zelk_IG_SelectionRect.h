#pragma once
// The rubber band drawn while selecting by dragging. Its corners are canvas
// coordinates in any order.

#include "zelk_IG_Boundary.h"

#include <QRgb>

class QPainter;

class zelk_IG_SelectionRect {
 public:
  zelk_IG_SelectionRect();
  void SetLeft(qint64 v) { pLeft = v; }
  void SetTop(qint64 v) { pTop = v; }
  void SetRight(qint64 v) { pRight = v; }
  void SetBottom(qint64 v) { pBottom = v; }
  void Draw(QPainter& g, double zoom) const;
  // The ordered edges, less the offsets.
  zelk_IG_Boundary Boundary(qint64 offsetX, qint64 offsetY) const;

 private:
  qint64 pLeft = 0, pTop = 0, pRight = 0, pBottom = 0;
  int m_fillOpacity, m_borderOpacity;
  QRgb m_fill, m_border;
};
