#pragma once
// The rectangle used for repaint areas, clipping and hit areas. Edges are
// inclusive canvas coordinates; an edge holding kUnset has no value yet, and
// the union operations fill such an edge from the other side.

#include <QtGlobal>

#include <optional>

class zelk_IG_Boundary {
 public:
  static constexpr qint64 kUnset = -2147483648LL;

  zelk_IG_Boundary() = default;
  zelk_IG_Boundary(qint64 left, qint64 top, qint64 right, qint64 bottom)
      : pLeft(left), pTop(top), pRight(right), pBottom(bottom) {}
  // A copy of other; a missing other gives an empty boundary.
  explicit zelk_IG_Boundary(const zelk_IG_Boundary* other) {
    if (other) *this = *other;
  }

  void AddUnion(qint64 left, qint64 top, qint64 right, qint64 bottom);
  void AddUnion(const zelk_IG_Boundary* other, quint32 margin);

  qint64 GetLeft() const { return pLeft; }
  qint64 GetTop() const { return pTop; }
  qint64 GetRight() const { return pRight; }
  qint64 GetBottom() const { return pBottom; }
  void SetLeft(qint64 v) { pLeft = v; }
  void SetTop(qint64 v) { pTop = v; }
  void SetRight(qint64 v) { pRight = v; }
  void SetBottom(qint64 v) { pBottom = v; }

  // Unset edges stay unset: growing or zooming "no value" has no meaning.
  void Grow(qint64 n);
  zelk_IG_Boundary ZoomedCopy(double zoom) const;

  bool Intersects(const zelk_IG_Boundary& other) const;
  bool IsEmpty() const { return pLeft == kUnset && pTop == kUnset && pRight == kUnset && pBottom == kUnset; }
  bool operator==(const zelk_IG_Boundary&) const = default;

  // Nothing when both are missing; otherwise a copy of a (empty when a is
  // missing) grown to include b.
  static std::optional<zelk_IG_Boundary> BuildBoundary(const zelk_IG_Boundary* a, const zelk_IG_Boundary* b);

 private:
  qint64 pLeft = kUnset;
  qint64 pTop = kUnset;
  qint64 pRight = kUnset;
  qint64 pBottom = kUnset;
};
