#pragma once
// The painting of a canvas and the look it paints with: the control
// (background, grid, the current page's objects, their highlights and hot
// spots, the tool's own drawing), the page as a picture or on a printer, and
// the graphics-state stack.

#include "zelk_IG_Boundary.h"

#include <QRgb>
#include <QtGlobal>

#include <memory>
#include <optional>
#include <vector>

class QImage;
class QPagedPaintDevice;
class QPainter;
class QRect;
class QRegion;
class zelk_IG_Canvas;
class zelk_IG_Object;
class zelk_IG_ObjectInterface;

class zelk_IG_CanvasPainter {
 public:
  explicit zelk_IG_CanvasPainter(zelk_IG_Canvas& canvas);

  // Asks the view for a repaint: of everything for a null area, of nothing
  // for an empty one, else of the area (content coordinates, at the offsets)
  // or of each rectangle of a region of the control. From another thread the
  // request waits in the mailbox, merged with the others, for the main one.
  void RequestRepaint(const zelk_IG_Boundary* area);
  void RequestRepaint(const QRegion& area);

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

  // Where things show, in control coordinates at the canvas's zoom and
  // offsets. An object's refresh boundary takes in its hot spots, each
  // reaching half a handle (rounded up) past its point; its area on the
  // control is that boundary grown by half a handle, and empty when it is
  // not on the current page. A tool's area grows by half a handle too.
  QRect ObjectAreaOnControl(const zelk_IG_ObjectInterface* object) const;
  QRect ToolAreaOnControl(const std::optional<zelk_IG_Boundary>& area) const;
  std::optional<zelk_IG_Boundary> ObjectRefreshBoundary(const zelk_IG_ObjectInterface* object) const;
  // Whether any part of object's boundary lies on the control; visible asks
  // as well that it is on the current page on a layer that shows.
  bool IsObjectInVisibleCanvasPortion(const zelk_IG_ObjectInterface* object) const;
  bool IsObjectVisible(const zelk_IG_ObjectInterface* object) const;
  // Adds to region the control areas of objects, the selection and the
  // object under the pointer: each apart while there are few, else their
  // bounding rectangle.
  void AddShownAreas(QRegion& region, const std::vector<const zelk_IG_ObjectInterface*>& objects) const;
  // Whether highlights are drawn for several objects: two or more selected,
  // or one selected and another under the pointer.
  bool SeveralHighlighted(const std::shared_ptr<zelk_IG_ObjectInterface>& mouseOver) const;
  // The handle square of one hot spot (centred on its point, one handle
  // wide), none when the owner does not draw it; and the painting of it,
  // which on screen leaves a white centre.
  std::optional<QRect> HotSpotSquare(const zelk_IG_Object& owner, quint32 index, bool isSelected, bool several,
                                     bool isMouseOver, qint64 offsetX, qint64 offsetY) const;
  void PaintHotSpot(zelk_IG_Object& owner, quint32 index, QPainter& g, bool isSelected, bool several, bool isMouseOver,
                    qint64 offsetX, qint64 offsetY, bool forHitMap) const;

  // The look.
  bool pDoDoubleBuffer = false;  // Qt's widgets are double-buffered already
  bool pDrawGrid = false;
  qint64 pGridSize = 0;
  QRgb pBackgroundColor = 0xFFFFFF;
  QRgb pObjectDropOntoHighlightColor = 0xFFFE78;
  QRgb pObjOverColor = qRgb(200, 100, 255) & 0xFFFFFF;
  QRgb pObjSelectedColor = qRgb(100, 100, 255) & 0xFFFFFF;

 private:
  void DeliverPendingRepaint();

  zelk_IG_Canvas& c;
  int m_savedGraphicsStates = 0;
};
