#pragma once
// The plain filled rectangle of the canvas.

#include "zelk_IG_BasicFramedObjectCore.h"

class zelk_IG_BoxObject : public zelk_IG_BasicFramedObjectCore {
 public:
  std::shared_ptr<zelk_CopyableObject> Copy() const override { return CopyAs<zelk_IG_BoxObject>(); }
  void Draw(QPainter& g, const zelk_IG_Boundary* clip, double zoom, qint64 offsetX, qint64 offsetY) override;
};
