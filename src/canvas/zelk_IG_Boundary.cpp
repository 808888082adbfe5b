/*
 * Does the arithmetic for rectangles whose edges may each be missing. Three helpers hold the
 * kUnset rule, so union, growing and zooming do not calculate with the marker.
 */
#include "zelk_IG_Boundary.h"

namespace {

void Extend(qint64& edge, qint64 value, bool takeSmaller) {
  if (value == zelk_IG_Boundary::kUnset) return;
  // With edge 10 and value 5, a left edge moves to 5 while a right edge stays at 10.
  if (edge == zelk_IG_Boundary::kUnset || (takeSmaller ? value < edge : value > edge)) edge = value;
}

qint64 Shifted(qint64 edge, qint64 by) { return edge == zelk_IG_Boundary::kUnset ? edge : edge + by; }

qint64 Zoomed(qint64 edge, double zoom) {
  // The cast cuts toward zero: at zoom 0.5, 7 becomes 3 and -7 becomes -3.
  return edge == zelk_IG_Boundary::kUnset ? edge : static_cast<qint64>(static_cast<double>(edge) * zoom);
}

}  // namespace

void zelk_IG_Boundary::AddUnion(qint64 left, qint64 top, qint64 right, qint64 bottom) {
  Extend(pLeft, left, true);
  Extend(pTop, top, true);
  Extend(pRight, right, false);
  Extend(pBottom, bottom, false);
}

void zelk_IG_Boundary::AddUnion(const zelk_IG_Boundary* other, quint32 margin) {
  if (!other) return;
  // Widened first, because negating an unsigned margin would wrap to a huge positive number.
  const qint64 m = margin;
  AddUnion(Shifted(other->pLeft, -m), Shifted(other->pTop, -m), Shifted(other->pRight, m), Shifted(other->pBottom, m));
}

void zelk_IG_Boundary::Grow(qint64 n) {
  pLeft = Shifted(pLeft, -n);
  pTop = Shifted(pTop, -n);
  pRight = Shifted(pRight, n);
  pBottom = Shifted(pBottom, n);
}

zelk_IG_Boundary zelk_IG_Boundary::ZoomedCopy(double zoom) const {
  return {Zoomed(pLeft, zoom), Zoomed(pTop, zoom), Zoomed(pRight, zoom), Zoomed(pBottom, zoom)};
}

bool zelk_IG_Boundary::Intersects(const zelk_IG_Boundary& other) const {
  // Edges are inclusive, so rectangles sharing just an edge coordinate do intersect.
  return !(pRight < other.pLeft || other.pRight < pLeft || pBottom < other.pTop || other.pBottom < pTop);
}

std::optional<zelk_IG_Boundary> zelk_IG_Boundary::BuildBoundary(const zelk_IG_Boundary* a, const zelk_IG_Boundary* b) {
  if (!a && !b) return std::nullopt;
  zelk_IG_Boundary result(a);
  result.AddUnion(b, 0);
  return result;
}
