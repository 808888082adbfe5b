/*
 * Gives canvas code one abstract contract for geometry, drawing, creation and dropping, so that
 * groups and tools can work on objects without knowing their class. Groups derive their extent
 * from the four edge getters, and tools collect refresh boundaries as the area a gesture affects.
 */
#pragma once
// What the canvas calls on any object it holds.

#include "zelk_IG_Boundary.h"

#include <QRgb>
#include <QString>

#include <pugixml.hpp>

class QPainter;

class zelk_IG_ObjectInterface {
 public:
  virtual ~zelk_IG_ObjectInterface() = default;

  virtual void AlignBottomEdgeTo(qint64 y) = 0;
  virtual void AlignLeftEdgeTo(qint64 x) = 0;
  virtual void AlignRightEdgeTo(qint64 x) = 0;
  virtual void AlignTopEdgeTo(qint64 y) = 0;
  virtual qint64 Bottom() const = 0;
  // Not const, so drawing may change the object's own state.
  virtual void Draw(QPainter& g, const zelk_IG_Boundary* clip, double zoom, qint64 offsetX, qint64 offsetY) = 0;
  virtual void DrawHighlight(QPainter& g, const zelk_IG_Boundary* clip, QRgb colour, int highlightKind,
                             bool isSelected, bool flag, double zoom, qint64 offsetX, qint64 offsetY) = 0;
  // Paints the hit area in the colour already set on g.
  virtual void DrawToHitTest(QPainter& g, const zelk_IG_Boundary* clip, double zoom, qint64 offsetX,
                             qint64 offsetY) = 0;
  virtual void FinishCreation() = 0;
  virtual int GetAcceptDropMode() const = 0;
  virtual QString GetLabel() const = 0;
  // The tool passes the object's clip boundary, which is null when the tool has no host, so an
  // implementation has to accept null.
  virtual zelk_IG_Boundary GetRefreshBoundary(const zelk_IG_Boundary* boundary) const = 0;
  virtual QString GetTypeName() const = 0;
  // An element of doc not yet placed under any parent; empty without a doc.
  virtual pugi::xml_node GetXML(pugi::xml_document* doc) const = 0;
  virtual qint64 Height() const = 0;
  // Expected to be the smaller of the two horizontal edges: a group takes the smallest Left and
  // the largest Right as its extent.
  virtual qint64 Left() const = 0;
  virtual void Move(qint64 dx, qint64 dy) = 0;
  virtual void Rebuild() = 0;
  virtual qint64 Right() const = 0;
  virtual void SetBottom(qint64 y) = 0;
  virtual void SetLabel(const QString& label) = 0;
  virtual void SetLeft(qint64 x) = 0;
  virtual void SetRight(qint64 x) = 0;
  virtual void SetTop(qint64 y) = 0;
  virtual void StartCreation() = 0;
  virtual qint64 Top() const = 0;
  virtual qint64 Width() const = 0;
  virtual bool WillAcceptDroppedObject(const zelk_IG_ObjectInterface* dropped) const = 0;
};
