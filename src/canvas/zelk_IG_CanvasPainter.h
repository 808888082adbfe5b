#pragma once
// The painting of a canvas and the look it paints with: the control
// (background, grid, the current page's objects, their highlights and hot
// spots, the tool's own drawing), the page as a picture or on a printer, and
// the graphics-state stack.

#include <QRgb>
#include <QtGlobal>

class QImage;
class QPagedPaintDevice;
class QPainter;
class QRect;
class QRegion;
class zelk_IG_Canvas;

class zelk_IG_CanvasPainter {
 public:
  explicit zelk_IG_CanvasPainter(zelk_IG_Canvas& canvas);

  // The control; exposed is the part that needs painting (all when null).
  void DoPaint(QPainter& g, const QRect* exposed);
  // The parts of the control in area, each clipped to itself.
  void PaintArea(QPainter& g, const QRegion& area);
  // The current page's objects: what the canvas's PaintObjects does unless a
  // subclass paints them otherwise.
  void PaintPage(QPainter& g, bool drawHighlights, bool withoutOffset, const QRect* exposed);
  QImage GetAsPicture();
  bool DoPrint(QPagedPaintDevice& device);
  void SaveGraphicsState(QPainter& g);
  // Restoring more than was saved beeps and changes nothing.
  void RestoreGraphicsState(QPainter& g);

  // The look.
  bool pDoDoubleBuffer = false;  // Qt's widgets are double-buffered already
  bool pDrawGrid = false;
  qint64 pGridSize = 0;
  QRgb pBackgroundColor = 0xFFFFFF;
  QRgb pObjectDropOntoHighlightColor = 0xFFFE78;
  QRgb pObjOverColor = qRgb(200, 100, 255) & 0xFFFFFF;
  QRgb pObjSelectedColor = qRgb(100, 100, 255) & 0xFFFFFF;

 private:
  zelk_IG_Canvas& c;
  int m_savedGraphicsStates = 0;
};
