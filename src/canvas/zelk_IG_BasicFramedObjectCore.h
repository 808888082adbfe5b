#pragma once
// An object with four edges of its own. The edge setters clamp so that
// Left <= Right and Top <= Bottom always hold; Move and the Align operations
// shift two opposite edges together.

#include "zelk_IG_BasicObjectCore.h"

class zelk_IG_BasicFramedObjectCore : public zelk_IG_BasicObjectCore {
 public:
  std::shared_ptr<zelk_CopyableObject> Copy() const override { return CopyAs<zelk_IG_BasicFramedObjectCore>(); }
  void CopyFrom(const zelk_CopyableObject& source) override;

  void AlignBottomEdgeTo(qint64 y) override;
  void AlignLeftEdgeTo(qint64 x) override;
  void AlignRightEdgeTo(qint64 x) override;
  void AlignTopEdgeTo(qint64 y) override;
  qint64 Bottom() const override { return pBottom; }
  qint64 Left() const override { return pLeft; }
  qint64 Right() const override { return pRight; }
  qint64 Top() const override { return pTop; }
  void Move(qint64 dx, qint64 dy) override;
  void SetBottom(qint64 y) override { pBottom = std::max(y, pTop); }
  void SetLeft(qint64 x) override { pLeft = std::min(x, pRight); }
  void SetRight(qint64 x) override { pRight = std::max(x, pLeft); }
  void SetTop(qint64 y) override { pTop = std::min(y, pBottom); }

  // A frame around the object; 7 pixels wide for a drop target (kind -1).
  void DrawHighlight(QPainter& g, const zelk_IG_Boundary* clip, QRgb colour, int highlightKind, bool isSelected,
                     bool flag, double zoom, qint64 offsetX, qint64 offsetY) override;
  void DrawToHitTest(QPainter& g, const zelk_IG_Boundary* clip, double zoom, qint64 offsetX,
                     qint64 offsetY) override;

 protected:
  qint64 pBottom = 0;
  qint64 pLeft = 0;
  qint64 pRight = 0;
  qint64 pTop = 0;
};
