// Repaint requests of the canvas, and its painting, scrolling and zoom
// handed to zelk_IG_CanvasPainter and zelk_IG_CanvasViewport.

#include "zelk_IG_Canvas.h"

#include "zelk_IG_CanvasPage.h"
#include "zelk_IG_CanvasPainter.h"
#include "zelk_IG_CanvasViewport.h"
#include "zelk_IG_HitTester.h"
#include "zelk_IG_MouseOverInfo.h"
#include "zelk_IG_Object.h"
#include "zelk_IG_ObjectGroup.h"
#include "zelk_IG_Tool.h"

#include "UserServices.h"

#include <QImage>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QRegion>

// ---------------------------------------------------------------- repaint requests

void zelk_IG_Canvas::Redraw(const zelk_IG_Boundary* area) { m_painter->RequestRepaint(area); }
// The region goes to the painter as given; no coordinates are converted here.
void zelk_IG_Canvas::Redraw(const QRegion& area) { m_painter->RequestRepaint(area); }

// There is no clip boundary at this level, whatever the object, so callers must be ready for null.
const zelk_IG_Boundary* zelk_IG_Canvas::GetClipBoundary(const zelk_IG_ObjectInterface*) const { return nullptr; }

// ---------------------------------------------------------------- painting

void zelk_IG_Canvas::DoPaint(QPainter& g, const QRect* exposed) { m_painter->DoPaint(g, exposed); }
void zelk_IG_Canvas::PaintArea(QPainter& g, const QRegion& area) { m_painter->PaintArea(g, area); }
// Both flags and the exposed rectangle pass through unchanged, so PaintPage alone decides what
// they do.
void zelk_IG_Canvas::PaintObjects(QPainter& g, bool drawHighlights, bool withoutOffset, const QRect* exposed) {
  m_painter->PaintPage(g, drawHighlights, withoutOffset, exposed);
}
QImage zelk_IG_Canvas::GetAsPicture() { return m_painter->GetAsPicture(); }
bool zelk_IG_Canvas::DoPrint(QPagedPaintDevice& device) { return m_painter->DoPrint(device); }
void zelk_IG_Canvas::SaveGraphicsState(QPainter& g) { m_painter->SaveGraphicsState(g); }
void zelk_IG_Canvas::RestoreGraphicsState(QPainter& g) { m_painter->RestoreGraphicsState(g); }

// Only an object observation tool is asked for the object under the mouse. With no active tool, or
// one of another kind, the result is null, so callers must test it.
zelk_IG_Canvas::ObjectPtr zelk_IG_Canvas::GetMouseOverObject() const {
  if (pActiveTool && pActiveTool->IsObjectObservationTool()) return pActiveTool->MouseOverObject();
  return nullptr;
}

QRect zelk_IG_Canvas::ObjectAreaOnControl(const zelk_IG_ObjectInterface* object) const {
  return m_painter->ObjectAreaOnControl(object);
}
QRect zelk_IG_Canvas::ToolAreaOnControl(const zelk_IG_Area& area) const { return m_painter->ToolAreaOnControl(area); }
// The result can be empty, so a caller has to check it before using the boundary.
std::optional<zelk_IG_Boundary> zelk_IG_Canvas::GetObjectRefreshBoundary(const zelk_IG_ObjectInterface* object) const {
  return m_painter->ObjectRefreshBoundary(object);
}
// Hot spots count from 1 up to and including CountHotSpots(), so an owner without any paints
// nothing. They are painted in rising order, which puts a later one on top where two overlap.
// forHitMap is left at its default.
void zelk_IG_Canvas::PaintHotSpotsForObject(zelk_IG_Object& owner, QPainter& g, bool isSelected, bool several,
                                            bool isMouseOver, qint64 offsetX, qint64 offsetY) const {
  for (quint32 i = 1; i <= owner.CountHotSpots(); ++i)
    PaintHotSpotForObject(owner, i, g, isSelected, several, isMouseOver, offsetX, offsetY);
}
// Paints a single hot spot; forHitMap tells the painter whether the picture is a hit map. The
// state flags and offsets must be those of the object being painted, as nothing is looked up here.
void zelk_IG_Canvas::PaintHotSpotForObject(zelk_IG_Object& owner, quint32 index, QPainter& g, bool isSelected,
                                           bool several, bool isMouseOver, qint64 offsetX, qint64 offsetY,
                                           bool forHitMap) const {
  m_painter->PaintHotSpot(owner, index, g, isSelected, several, isMouseOver, offsetX, offsetY, forHitMap);
}
// Takes the same owner, index, state flags and offsets as PaintHotSpotForObject, but no painter.
// To get the square that belongs to a painted hot spot, pass the same values to both. An empty
// result means there is no square to use.
std::optional<QRect> zelk_IG_Canvas::HotSpotMapRect(const zelk_IG_Object& owner, quint32 index, bool isSelected,
                                                    bool several, bool isMouseOver, qint64 offsetX,
                                                    qint64 offsetY) const {
  return m_painter->HotSpotSquare(owner, index, isSelected, several, isMouseOver, offsetX, offsetY);
}
bool zelk_IG_Canvas::IsObjectInVisibleCanvasPortion(const zelk_IG_ObjectInterface* object) const {
  return m_painter->IsObjectInVisibleCanvasPortion(object);
}
bool zelk_IG_Canvas::IsObjectVisible(const zelk_IG_ObjectInterface* object) const {
  return m_painter->IsObjectVisible(object);
}

void zelk_IG_Canvas::UpdateEstimatedObjectPlacementSizeDisplay(qint64 width, qint64 height) {
  // The size matters only to a tool that places objects by an estimated size; for other tools, or
  // none, the call does nothing and costs no repaint.
  if (!pActiveTool || !pActiveTool->IsEstimatedObjectPlacementTool()) return;
  pActiveTool->SetAlternateDisplaySize(width, height);
  // Requested after the tool has its new size, and for the whole canvas rather than a single area.
  Redraw(nullptr);
}

// ---------------------------------------------------------------- working area, scrolling, zoom

qint64 zelk_IG_Canvas::GetMaxX(qint64 margin) const { return m_viewport->GetMaxX(margin); }
qint64 zelk_IG_Canvas::GetMaxY(qint64 margin) const { return m_viewport->GetMaxY(margin); }
void zelk_IG_Canvas::UpdateWorkingArea() { m_viewport->UpdateWorkingArea(); }
void zelk_IG_Canvas::UpdateScrollBars() { m_viewport->UpdateScrollBars(); }
void zelk_IG_Canvas::ReadjustSize() { m_viewport->ReadjustSize(); }
void zelk_IG_Canvas::SetScrollBars(bool horizontal, bool vertical) { m_viewport->SetScrollBars(horizontal, vertical); }
// Both values go to the viewport as they come, horizontal first; they are not limited to the
// scroll range here.
void zelk_IG_Canvas::ScrollBarChanged(qint64 horizontalValue, qint64 verticalValue) {
  m_viewport->ScrollBarChanged(horizontalValue, verticalValue);
}
void zelk_IG_Canvas::SetScrollBarValues(qint64 horizontalValue, qint64 verticalValue) {
  m_viewport->SetScrollBarValues(horizontalValue, verticalValue);
}
void zelk_IG_Canvas::DoResize(int width, int height) { m_viewport->DoResize(width, height); }
// The factor is handed over as given, so limits on the zoom are not applied at this level.
void zelk_IG_Canvas::SetZoomFactor(double zoom) { m_viewport->SetZoomFactor(zoom); }
