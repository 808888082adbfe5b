/*
 * Sets the cursors of simple tools, creates new objects by press and drag, and lets the user draw
 * a placement rectangle. In creation, MouseDown makes the object and offers it to the host,
 * MouseDrag pulls one of its hot spots, and DoObjectCreationFinished records the undo step and
 * tells the host. The placement tool makes no object: it keeps two opposite corners with the
 * offset added, and hands the events on to its Placement hooks.
 */
#include "zelk_IG_Tool_Shapes.h"

#include "zelk_IG_BoxObject.h"
#include "zelk_IG_CanvasUndoActions.h"
#include "zelk_IG_ObjectGroup.h"

#include "TextUtil.h"
#include "UserServices.h"

#include <QPainter>

void zelk_IG_Tool_Hand::SetupMouseCursors() {
  pMouseCursor = QCursor(Qt::OpenHandCursor);
  pMouseDownMouseCursor = QCursor(Qt::ClosedHandCursor);
}

void zelk_IG_Tool_LinearObjectCreation::SetupMouseCursors() {
  pMouseCursor = QCursor(Qt::SizeAllCursor);
  pMouseDownMouseCursor = QCursor(Qt::SizeAllCursor);
}

// ---------------------------------------------------------------- creation

zelk_IG_Area zelk_IG_Tool_ObjectCreation::MouseDown(qint64 x, qint64 y, qint64, qint64, const zelk_IG_MouseOverInfo*) {
  // A press while an object is still being created must not start a second one; MouseUp can leave
  // creation open.
  if (CreationInProgress()) return {};
  pObjectWasCreated = false;
  if (!CurrentLayerIsVisible()) {
    ShowMessage(QStringLiteral("The current layer needs to be visible to create an object"));
    return {};
  }
  UnselectAllObjects();
  auto object = CreateObject(x, y);
  if (!object) return {};
  // Objects that are not a zelk_IG_Object have no hot spot to pull, and 0 makes MouseDrag leave
  // them as they are.
  auto* owner = dynamic_cast<zelk_IG_Object*>(object.get());
  pObjectCreationHotSpotNum = owner ? owner->GetMouseDownCreationHotSpotIndex() : 0;
  // If the host is absent or refuses the object, it is not stored, so the following drag and
  // release have nothing to work on.
  if (!Host() || !Host()->HandleToolRequestAddNewObjectToCanvas(object)) return {};
  pObjectBeingCreated = object;
  // Can be asked only after the host has taken the object; the place found is kept for the undo
  // record, and creation counts as done only if there is one.
  pObjectBeingCreatedHierarchyInfo = ObjectHierarchyInfo(object.get());
  if (pObjectBeingCreatedHierarchyInfo) pObjectWasCreated = true;
  return {};
}

zelk_IG_Area zelk_IG_Tool_ObjectCreation::MouseDrag(qint64 x, qint64 y, qint64 ox, qint64 oy,
                                                    const zelk_IG_MouseOverInfo* info) {
  zelk_IG_Area area;
  auto* owner = dynamic_cast<zelk_IG_Object*>(pObjectBeingCreated.get());
  if (owner && pObjectCreationHotSpotNum >= 1) {
    // Measured before and after the move, so that a shrinking object also clears the space it
    // leaves.
    area = ObjectRefreshBoundary(owner);
    owner->MoveHotSpot(pObjectCreationHotSpotNum, x, y);
    area |= ObjectRefreshBoundary(owner);
  }
  area |= CreationMouseDrag(x, y, ox, oy, info);
  return area;
}

zelk_IG_Area zelk_IG_Tool_ObjectCreation::MouseUp(qint64 x, qint64 y, qint64 ox, qint64 oy,
                                                  const zelk_IG_MouseOverInfo* info) {
  zelk_IG_Area area = CreationMouseUp(x, y, ox, oy, info);
  // Tools that need more than one drag can answer no here and keep the object in creation after
  // the release.
  if (MouseUpShouldEndObjectCreation()) DoObjectCreationFinished();
  return area;
}

// A second call does nothing, because the first one clears pObjectBeingCreated.
void zelk_IG_Tool_ObjectCreation::DoObjectCreationFinished() {
  if (!pObjectBeingCreated) return;
  pObjectBeingCreated->FinishCreation();
  // A blank type name gives the undo text "Create Object".
  QString name = Text::Trim(pObjectBeingCreated->GetTypeName());
  if (name.isEmpty()) name = QStringLiteral("Object");
  if (auto object = std::dynamic_pointer_cast<zelk_IG_Object>(pObjectBeingCreated))
    AddAffectedObjectToMouseDownUndoAction(
        std::make_shared<zelk_IG_ObjectUndoObject>(zelk_UndoObjectCore::kCreate, object, pObjectBeingCreatedHierarchyInfo),
        0, QStringLiteral("Create ") + name);
  // The local copy keeps the object for the host call, while the tool itself is already out of
  // creation when the host is told.
  const auto created = pObjectBeingCreated;
  pObjectBeingCreated.reset();
  pObjectBeingCreatedHierarchyInfo.reset();
  if (Host()) Host()->HandleToolObjectCreationFinished(created);
}

// The box starts at the press point; the hot spot chosen in MouseDown, if there is one, then
// follows the mouse.
std::shared_ptr<zelk_IG_ObjectInterface> zelk_IG_Tool_Rectangle::CreateObject(qint64 x, qint64 y) {
  auto box = std::make_shared<zelk_IG_BoxObject>();
  box->ConstructAt(x, y);
  box->SetFillColor(0xFFFFFF);
  box->SetBorderColor(0x000000);
  return box;
}

// ---------------------------------------------------------------- estimated placement

qint64 zelk_IG_Tool_EstimatedObjectPlacement::PlacementRectTrueLeft() const { return std::min(m_left, m_right); }
// The corners are stored as drawn, so an upward drag has m_top 50 and m_bottom 20; the True values
// then give 20 for the top and 50 for the bottom.
qint64 zelk_IG_Tool_EstimatedObjectPlacement::PlacementRectTrueTop() const { return std::min(m_top, m_bottom); }
qint64 zelk_IG_Tool_EstimatedObjectPlacement::PlacementRectTrueRight() const { return std::max(m_left, m_right); }
qint64 zelk_IG_Tool_EstimatedObjectPlacement::PlacementRectTrueBottom() const { return std::max(m_top, m_bottom); }

// Takes off the offset that the mouse handlers added: x 10 with an offset of 100 is stored as 110
// and comes back as 10.
zelk_IG_Area zelk_IG_Tool_EstimatedObjectPlacement::PlacementRectBoundary(qint64 offsetX, qint64 offsetY) const {
  return zelk_IG_Boundary(PlacementRectTrueLeft() - offsetX, PlacementRectTrueTop() - offsetY,
                          PlacementRectTrueRight() - offsetX, PlacementRectTrueBottom() - offsetY);
}

void zelk_IG_Tool_EstimatedObjectPlacement::SetAlternateDisplaySize(qint64 width, qint64 height) {
  pAlternateDisplaySize = QSize(int(width), int(height));
}

zelk_IG_Area zelk_IG_Tool_EstimatedObjectPlacement::MouseDown(qint64 x, qint64 y, qint64 ox, qint64 oy,
                                                              const zelk_IG_MouseOverInfo* info) {
  zelk_IG_Area area;
  if (CountObjectsSelectedBeforeMouseDown() > 0) {
    // Measured before the objects are unselected, so that their selection marks are repainted.
    area = GetObjectsSelectedBeforeMouseDownBoundary();
    UnselectAllObjects();
  }
  // The rectangle starts with no size at the press point, so a click without a drag does not keep
  // the previous one.
  m_left = m_right = x + ox;
  m_top = m_bottom = y + oy;
  area |= PlacementMouseDown(x, y, ox, oy, info);
  return area;
}

zelk_IG_Area zelk_IG_Tool_EstimatedObjectPlacement::MouseDrag(qint64 x, qint64 y, qint64 ox, qint64 oy,
                                                              const zelk_IG_MouseOverInfo* info) {
  // The old rectangle is measured first, since the next four lines replace all its edges.
  zelk_IG_Area area = PlacementRectBoundary(ox, oy);
  m_left = LastMouseDownX() + ox;
  m_top = LastMouseDownY() + oy;
  m_right = x + ox;
  m_bottom = y + oy;
  area |= PlacementRectBoundary(ox, oy);
  area |= PlacementMouseDrag(x, y, ox, oy, info);
  return area;
}

zelk_IG_Area zelk_IG_Tool_EstimatedObjectPlacement::MouseUp(qint64 x, qint64 y, qint64 ox, qint64 oy,
                                                            const zelk_IG_MouseOverInfo* info) {
  // The hook runs first and can still read the final rectangle, which is not reset on release.
  zelk_IG_Area area = PlacementMouseUp(x, y, ox, oy, info);
  area |= PlacementRectBoundary(ox, oy);
  return area;
}

void zelk_IG_Tool_EstimatedObjectPlacement::Draw(QPainter& g, double zoom) {
  // Saved and restored so that the pen and brush set here do not affect later drawing.
  g.save();
  g.setPen(QPen(QColor(79, 79, 79), 1));
  g.setBrush(Qt::NoBrush);
  // Stored coordinates are scaled by the zoom: a left edge of 10 at zoom 2 is drawn at 20.
  const double left = double(PlacementRectTrueLeft()) * zoom, top = double(PlacementRectTrueTop()) * zoom;
  // An alternate size replaces the dragged width and height, but the corner still comes from the
  // drag.
  if (pAlternateDisplaySize)
    g.drawRect(QRectF(left, top, pAlternateDisplaySize->width() * zoom, pAlternateDisplaySize->height() * zoom));
  else
    g.drawRect(QRectF(left, top, double(PlacementRectTrueRight() - PlacementRectTrueLeft()) * zoom,
                      double(PlacementRectTrueBottom() - PlacementRectTrueTop()) * zoom));
  g.restore();
}
