/*
 * Fills the object's screen rectangle, then outlines it one pixel shorter each way so the pen
 * stays inside.
 */
#include "zelk_IG_BoxObject.h"

#include <QPainter>

void zelk_IG_BoxObject::Draw(QPainter& g, const zelk_IG_Boundary*, double zoom, qint64 offsetX, qint64 offsetY) {
  const QRect r = ScreenRect(zoom, offsetX, offsetY);
  g.fillRect(r, QColor(pFillColor));
  g.save();
  g.setPen(QPen(QColor(pBorderColor), 1));
  g.setBrush(Qt::NoBrush);
  g.drawRect(r.adjusted(0, 0, -1, -1));
  g.restore();
}
