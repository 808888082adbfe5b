#pragma once
// The document's arrow tool: besides what the library's arrow does, it picks
// the rows of students listed inside section and group boxes (click,
// Shift-click, Shift-drag over rows) and drags picked students out of their
// box, one as a loose student, several as a new group.

#include "zelk_IG_Tool_Arrow.h"

#include <memory>
#include <vector>

class qvlCollapsableContainerObject;
class qvlGroupObject;
class qvlObject;
class zelk_CompoundUndoAction;
class zelk_IG_LegacyUndoAction;
class zelk_IG_ObjectUndoAction;
class zelk_IG_ObjectUndoObject;
class zelk_IG_SelectionUndoAction;

// What the tool asks of the document canvas while it is the active tool.
class qvl_Tool_ArrowHandlers {
 public:
  virtual ~qvl_Tool_ArrowHandlers() = default;
  // The group was emptied by a drag out: its box leaves the canvas.
  virtual void GroupContentsAllRemoved(const std::shared_ptr<qvlGroupObject>& group) = 0;
  // A student or group taken out of a box: it goes onto the current page.
  virtual void ObjectDraggedOutOfContainer(const std::shared_ptr<qvlObject>& object) = 0;
  // The object taken out was released over its own box and goes back: it
  // leaves the canvas again.
  virtual void DraggedOutObjectTakenBack(const std::shared_ptr<qvlObject>& object) = 0;
  virtual std::shared_ptr<zelk_CompoundUndoAction> RequestUnselectAllIntenalObjectsOnCurrentPage(
      zelk_IG_LegacyUndoAction* action, bool atFront) = 0;
};

class qvl_Tool_Arrow : public zelk_IG_Tool_Arrow {
 public:
  static QString ToolName() { return QStringLiteral("org.quorvel.Quorvel.Arrow"); }
  static QString ObjectsDraggedOutOfContainerOperation() {
    return QStringLiteral("org.quorvel.Quorvel.Tool.Operation.ObjectsDraggedOutOfContainer");
  }

  using zelk_IG_Tool_Arrow::zelk_IG_Tool_Arrow;
  ~qvl_Tool_Arrow() override;
  QString Name() const override { return ToolName(); }
  void SetHandlers(qvl_Tool_ArrowHandlers* handlers) { m_handlers = handlers; }
  qvl_Tool_ArrowHandlers* Handlers() const { return m_handlers; }

  const std::shared_ptr<zelk_CompoundUndoAction>& DraggedOutObjectsCreationUndoAction() const {
    return pDraggedOutObjectsCreationUndoAction;
  }
  const std::shared_ptr<zelk_IG_ObjectUndoAction>& EmptyGroupObjectDeletedAfterDragUndoAction() const {
    return pEmptyGroupObjectDeletedAfterDragUndoAction;
  }
  const std::shared_ptr<zelk_CompoundUndoAction>& UnselectAllInternalObjectsUndoAction() const {
    return pUnselectAllInternalObjectsUndoAction;
  }
  const std::shared_ptr<qvlObject>& LastContainedObjectHit() const { return pLastContainedObjectHit; }
  qint64 InternalObjectsDraggedOut() const { return pInternalObjectsDraggedOut; }
  bool DragSelectingInternalObjects() const { return pDragSelectingInternalObjects; }
  bool DraggingOnlyStudentsAndOrGroups() const;
  // The selection step of this gesture, from the selection before the press
  // to selection; null when they are the same.
  std::shared_ptr<zelk_IG_SelectionUndoAction> SelectionUndoActionTo(const zelk_IG_ObjectSelection* selection) const;
  bool WantsObjectDrawnToHitTester(const zelk_IG_ObjectInterface* object) const override;

 protected:
  zelk_IG_Area ArrowMouseDown(qint64 x, qint64 y, qint64 ox, qint64 oy, const zelk_IG_MouseOverInfo* info) override;
  zelk_IG_Area ArrowMouseUp(qint64 x, qint64 y, qint64 ox, qint64 oy, const zelk_IG_MouseOverInfo* info) override;
  zelk_IG_Area BeginDraggingObjectHotSpot(qint64 x, qint64 y, qint64 ox, qint64 oy, const zelk_IG_MouseOverInfo* info,
                                          qint64 hotSpot) override;
  zelk_IG_Area ContinueDraggingObjectHotSpot(qint64 x, qint64 y, qint64 ox, qint64 oy,
                                             const zelk_IG_MouseOverInfo* info, qint64 hotSpot) override;

 private:
  void ResetGestureFields();
  std::shared_ptr<qvlCollapsableContainerObject> MouseDownBox() const;
  zelk_IG_Area DragOut(qint64 x, qint64 y, const std::shared_ptr<qvlCollapsableContainerObject>& box,
                       const std::shared_ptr<zelk_IG_ObjectUndoObject>& before);
  // Release over the box the students came from: they go back, nothing else
  // changes and no step is recorded.
  zelk_IG_Area TakeBackDragOut();

  qvl_Tool_ArrowHandlers* m_handlers = nullptr;
  std::shared_ptr<zelk_CompoundUndoAction> pDraggedOutObjectsCreationUndoAction;
  bool pDragSelectingInternalObjects = false;
  bool m_rangeFrozen = false;
  std::shared_ptr<zelk_IG_ObjectUndoAction> pEmptyGroupObjectDeletedAfterDragUndoAction;
  std::shared_ptr<qvlGroupObject> pEmptyGroupObjectToDeleteAfterDrag;
  qint64 pInternalObjectsDraggedOut = 0;
  std::shared_ptr<qvlObject> pLastContainedObjectHit;
  std::shared_ptr<zelk_CompoundUndoAction> pUnselectAllInternalObjectsUndoAction;
  // The box the students left and its state just before they left.
  std::shared_ptr<qvlCollapsableContainerObject> m_dragOutSource;
  std::shared_ptr<zelk_IG_ObjectUndoObject> m_dragOutSourceBefore;
  std::shared_ptr<zelk_IG_ObjectSelection> m_selectionBeforeDragOut;
  // Where each student of the source box stood when the drag took them out:
  // a student keeps its place in the file, so taking the drag back puts it
  // there again.
  struct StudentPlace {
    std::shared_ptr<qvlObject> student;
    qint64 left = 0;
    qint64 top = 0;
  };
  std::vector<StudentPlace> m_placesBeforeDragOut;
};
