/*
 * Declares the tool that adds selection, the rubber band and dropping to the dragging steps of its
 * base class. The base class decides when a drag begins or continues, and both cases end in the
 * same two DoDrag methods. A subclass can extend the press, drag and release through the Arrow
 * hooks without replacing the selection logic.
 */
#pragma once
// The selection and move tool: click, Shift-click, rubber band, moving the
// selection, resizing through a handle, dropping onto another object.

#include "zelk_IG_SelectionRect.h"
#include "zelk_IG_Tool_ObjectManipulation.h"

class zelk_IG_Tool_Arrow : public zelk_IG_Tool_ObjectManipulation {
 public:
  // The identifier of the drop operation a release over a target finalises.
  static QString ObjectsDroppedOntoObjectOperation() {
    return QStringLiteral("org.quorvel.IG.Tool.Operation.ObjectsDroppedOntoObject");
  }

  using zelk_IG_Tool_ObjectManipulation::zelk_IG_Tool_ObjectManipulation;
  QString Name() const override { return QStringLiteral("zelk_IG_Tool_Arrow"); }
  bool IsArrowTool() const override { return true; }
  bool ActionInProgress() const override;
  bool DragSelectionInProgress() const override { return pDragSelectionInProgress; }
  // Null when the last drag step found no target, and again after the release.
  ObjectPtr PotentialDropOntoObject() const override { return pPotentialDropOntoObject; }
  zelk_IG_Area SelectionRectBoundary(qint64 offsetX, qint64 offsetY) const override;
  void Draw(QPainter& g, double zoom) override;

 protected:
  zelk_IG_Area ManipulationMouseDown(qint64 x, qint64 y, qint64 ox, qint64 oy, const zelk_IG_MouseOverInfo* info) override;
  zelk_IG_Area ManipulationMouseDrag(qint64 x, qint64 y, qint64 ox, qint64 oy, const zelk_IG_MouseOverInfo* info) override;
  zelk_IG_Area ManipulationMouseUp(qint64 x, qint64 y, qint64 ox, qint64 oy, const zelk_IG_MouseOverInfo* info) override;
  zelk_IG_Area BeginDraggingObject(qint64 x, qint64 y, qint64 ox, qint64 oy, const zelk_IG_MouseOverInfo* info) override;
  zelk_IG_Area BeginDraggingObjectHotSpot(qint64 x, qint64 y, qint64 ox, qint64 oy, const zelk_IG_MouseOverInfo* info,
                                          qint64 hotSpot) override;
  // Later drag steps repeat the move that BeginDraggingObject made, without preparing undo again.
  zelk_IG_Area ContinueDraggingObject(qint64 x, qint64 y, qint64 ox, qint64 oy, const zelk_IG_MouseOverInfo* info) override {
    return DoDragObject(x, y, ox, oy, info);
  }
  zelk_IG_Area ContinueDraggingObjectHotSpot(qint64 x, qint64 y, qint64 ox, qint64 oy, const zelk_IG_MouseOverInfo* info,
                                             qint64 hotSpot) override {
    return DoDragObjectHotSpot(x, y, ox, oy, info, hotSpot);
  }
  // Shared by the first and the later drag steps; relies on pMouseDragObject being set by the base
  // class beforehand.
  zelk_IG_Area DoDragObject(qint64 x, qint64 y, qint64 ox, qint64 oy, const zelk_IG_MouseOverInfo* info);
  zelk_IG_Area DoDragObjectHotSpot(qint64 x, qint64 y, qint64 ox, qint64 oy, const zelk_IG_MouseOverInfo* info,
                                   qint64 hotSpot);
  // Hooks for the document's arrow tool.
  virtual zelk_IG_Area ArrowMouseDown(qint64, qint64, qint64, qint64, const zelk_IG_MouseOverInfo*) { return {}; }
  // Runs after the band has been updated, so an override sees its current edges; the returned area
  // is joined to the tool's own.
  virtual zelk_IG_Area ArrowMouseDrag(qint64, qint64, qint64, qint64, const zelk_IG_MouseOverInfo*) { return {}; }
  virtual zelk_IG_Area ArrowMouseUp(qint64, qint64, qint64, qint64, const zelk_IG_MouseOverInfo*) { return {}; }

  // Set by the first drag after a press on empty canvas, not by the press itself; cleared on the
  // next press or release.
  bool pDragSelectionInProgress = false;
  // Worked out anew in each object drag step; a value left at release triggers the drop operation.
  ObjectPtr pPotentialDropOntoObject;
  // Keeps its last edges after a release, so it has meaning only while pDragSelectionInProgress is
  // true.
  zelk_IG_SelectionRect pSelectionRect;
};
