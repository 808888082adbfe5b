// The document canvas's tool: the arrow and its handlers, the drop
// operations (done by qvlCanvasDrop), the painting over the general picture
// (qvlCanvasPaint) and the mouse-over updates.

#include "qvlCanvas.h"

#include "qvlCanvasDrop.h"
#include "qvlCanvasPaint.h"
#include "qvlCanvasWindow.h"
#include "qvlGroupObject.h"
#include "qvlSectionObject.h"
#include "qvlStudentObject.h"
#include "TextUtil.h"
#include "zelk_IG_MouseOverInfo.h"

#include <algorithm>

// ---------------------------------------------------------------- the tool

void qvlCanvas::SetupDefaultTool() { SetActiveTool(qvl_Tool_Arrow::ToolName()); }

// The arrow is the one tool this canvas can make; another name gives null.
std::shared_ptr<zelk_IG_Tool> qvlCanvas::GetToolWithName(const QString& name) {
  if (!Text::Equals(name, qvl_Tool_Arrow::ToolName())) return nullptr;
  // The callback holds the bare canvas pointer, so the tool must not report an ended operation
  // once the canvas is gone.
  return std::make_shared<qvl_Tool_Arrow>(
      [this](const zelk_IG_ToolOperationInfo_Core& info) { Handle_Tool_OperationEnded(info); });
}

// Handlers are moved around the switch: the old arrow is cut off while ActiveTool() still returns
// it, and the new one is connected after the general canvas has changed tools. The second step
// asks ActiveTool() again instead of relying on done, so if the switch fails and the old arrow
// stays active, it gets its handlers back.
bool qvlCanvas::SetActiveTool(const QString& name) {
  if (auto old = std::dynamic_pointer_cast<qvl_Tool_Arrow>(ActiveTool())) old->SetHandlers(nullptr);
  const bool done = zelk_IG_Canvas::SetActiveTool(name);
  if (auto now = std::dynamic_pointer_cast<qvl_Tool_Arrow>(ActiveTool())) now->SetHandlers(this);
  return done;
}

// Null when the active tool is not the arrow, as well as when the arrow itself has no such object.
std::shared_ptr<qvlObject> qvlCanvas::LastContainedObjectHit() const {
  auto tool = std::dynamic_pointer_cast<qvl_Tool_Arrow>(ActiveTool());
  return tool ? tool->LastContainedObjectHit() : nullptr;
}

void qvlCanvas::GroupContentsAllRemoved(const std::shared_ptr<qvlGroupObject>& group) {
  DeleteObject(group.get(), kNotify);
}

// The object's class picks its layer on the page that is current at the time of the call. An
// object that is neither a group nor a student is left alone, with no message.
void qvlCanvas::ObjectDraggedOutOfContainer(const std::shared_ptr<qvlObject>& object) {
  if (std::dynamic_pointer_cast<qvlGroupObject>(object))
    AddObject(GetCurrentPage(), kGroupsLayer, object, kNotify);
  else if (std::dynamic_pointer_cast<qvlStudentObject>(object))
    AddObject(GetCurrentPage(), kStudentsLayer, object, kNotify);
}

// Counterpart of ObjectDraggedOutOfContainer. The object leaves the selection first, while it
// still has its place on the canvas, so the selection is not left holding a deleted object.
void qvlCanvas::DraggedOutObjectTakenBack(const std::shared_ptr<qvlObject>& object) {
  RemoveObjectFromSelection(object, 0, 0);
  DeleteObject(object.get(), kNotify);
}

std::shared_ptr<zelk_CompoundUndoAction> qvlCanvas::RequestUnselectAllIntenalObjectsOnCurrentPage(
    zelk_IG_LegacyUndoAction* action, bool atFront) {
  return UnselectAllInternalObjects(GetCurrentPage(), action, atFront);
}

// Dragging out of a box is the one operation picked out by name here; other names go on to the
// general canvas, and its answer is returned as it is.
zelk_IG_Area qvlCanvas::HandleToolOperationInitiated(const QString& operation) {
  if (operation == qvl_Tool_Arrow::ObjectsDraggedOutOfContainerOperation())
    return ProcessToolOperation_ObjectsDraggedOutOfContainer(ActiveTool());
  return zelk_IG_Canvas::HandleToolOperationInitiated(operation);
}

// ---------------------------------------------------------------- dropping

zelk_IG_Area qvlCanvas::ProcessToolOperation_ObjectsDraggedOutOfContainer(const std::shared_ptr<zelk_IG_Tool>& tool) {
  // With a tool other than the arrow nothing is dropped, no signal goes out and the returned area
  // is empty.
  auto arrow = std::dynamic_pointer_cast<qvl_Tool_Arrow>(tool);
  if (!arrow) return {};
  std::vector<StudentPtr> moved;
  const zelk_IG_Area area = qvlCanvasDrop(*this).DraggedOutOfContainer(*arrow, moved);
  // Sent after the drop has returned, so listeners are not called in the middle of it, and only
  // when the drop listed at least one student in moved.
  if (!moved.empty()) Q_EMIT studentsMovedByHand(moved);
  return area;
}

// Follows the same steps as the drag out of a container: the drop fills moved, then the signal
// goes out if there is someone to report.
zelk_IG_Area qvlCanvas::ProcessToolOperation_ObjectsDroppedOntoObject(const std::shared_ptr<zelk_IG_Tool>& tool) {
  auto arrow = std::dynamic_pointer_cast<qvl_Tool_Arrow>(tool);
  if (!arrow) return {};
  std::vector<StudentPtr> moved;
  const zelk_IG_Area area = qvlCanvasDrop(*this).DroppedOntoObject(*arrow, moved);
  if (!moved.empty()) Q_EMIT studentsMovedByHand(moved);
  return area;
}

bool qvlCanvas::IsAcceptableDropMatch(int matchType, const qvlSectionObject* section, const qvlStudentObject* student) {
  return qvlCanvasDrop::IsAcceptableMatch(matchType, section, student);
}

bool qvlCanvas::IsAcceptableDropMatch(int matchType, const qvlSectionObject* section, const qvlGroupObject* group) {
  return qvlCanvasDrop::IsAcceptableMatch(matchType, section, group);
}

QStringList qvlCanvas::DropTargetWarnings() const { return qvlCanvasDrop::TargetWarnings(*this); }

// ---------------------------------------------------------------- painting

void qvlCanvas::SetMarkedSections(std::vector<const qvlSectionObject*> sections) {
  // Sorting by address makes the comparison independent of the caller's order: {B, A} after {A, B}
  // counts as the same set and causes no repaint. Duplicates are kept, so {A, A} differs from {A}.
  // The list holds bare pointers and does not keep the sections alive.
  std::sort(sections.begin(), sections.end());
  if (sections == m_markedSections) return;
  m_markedSections = std::move(sections);
  Redraw(nullptr);
}

// The general picture must come first, since the marks and the drop warnings are painted over it.
void qvlCanvas::PaintObjects(QPainter& g, bool drawHighlights, bool withoutOffset, const QRect* exposed) {
  zelk_IG_Canvas::PaintObjects(g, drawHighlights, withoutOffset, exposed);
  qvlCanvasPaint::PaintMarks(*this, g, withoutOffset);
  qvlCanvasPaint::PaintDropWarnings(*this, g);
}

// Boxes have their own hot spot geometry. The class test here and in PaintHotSpotForObject must
// stay the same, or a spot's rectangle and its picture would come from different code.
std::optional<QRect> qvlCanvas::HotSpotMapRect(const zelk_IG_Object& owner, quint32 index, bool isSelected,
                                               bool several, bool isMouseOver, qint64 offsetX, qint64 offsetY) const {
  if (auto* box = dynamic_cast<const qvlCollapsableContainerObject*>(&owner))
    return qvlCanvasPaint::HotSpotRect(*box, index, isSelected, several, isMouseOver, offsetX, offsetY);
  return zelk_IG_Canvas::HotSpotMapRect(owner, index, isSelected, several, isMouseOver, offsetX, offsetY);
}

void qvlCanvas::PaintHotSpotForObject(zelk_IG_Object& owner, quint32 index, QPainter& g, bool isSelected, bool several,
                                      bool isMouseOver, qint64 offsetX, qint64 offsetY, bool forHitMap) const {
  if (auto* box = dynamic_cast<qvlCollapsableContainerObject*>(&owner))
    qvlCanvasPaint::PaintHotSpot(*this, *box, index, g, isSelected, several, isMouseOver, offsetX, offsetY, forHitMap);
  else
    zelk_IG_Canvas::PaintHotSpotForObject(owner, index, g, isSelected, several, isMouseOver, offsetX, offsetY,
                                          forHitMap);
}

// ---------------------------------------------------------------- mouse over

void qvlCanvas::MouseOverChanged(const ObjectPtr& oldObject, qint64, const ObjectPtr& newObject, qint64) {
  // Repaints the box the mouse has just left; with no old object the cast gives null and this is
  // skipped.
  if (std::dynamic_pointer_cast<qvlCollapsableContainerObject>(oldObject))
    if (auto area = GetObjectRefreshBoundary(oldObject.get())) Redraw(&*area);
  if (auto arrow = std::dynamic_pointer_cast<qvl_Tool_Arrow>(ActiveTool())) {
    auto section = std::dynamic_pointer_cast<qvlSectionObject>(newObject);
    // The section under the mouse is shown when nothing is being dragged, or when the drag holds
    // only students or groups. While a section is dragged over another, the first test is false
    // and a drag is in progress, so null is passed and the window falls back to the selected
    // section.
    if (section && (arrow->DraggingOnlyStudentsAndOrGroups() || !arrow->DraggingObjectInProgress()))
      UpdateSectionInfoWindow(section);
    else
      UpdateSectionInfoWindow(nullptr);
  }
  // A hot spot's rectangle can depend on whether the mouse is over its object, so the hit tester
  // is refreshed on each change, whichever tool is active.
  RefreshHitTester();
}

// Repaints the box under the mouse on every move, also while the mouse stays within the same box
// and its rows pass beneath it.
void qvlCanvas::ToolMouseMove(const std::shared_ptr<zelk_IG_Tool>&, qint64, qint64, const zelk_IG_MouseOverInfo& info) {
  if (std::dynamic_pointer_cast<qvlCollapsableContainerObject>(info.GetObject()))
    if (auto area = GetObjectRefreshBoundary(info.GetObject().get())) Redraw(&*area);
}

// Passing null ends the display of a hovered section and returns the window to the single selected
// one, if there is one.
void qvlCanvas::ToolMouseUp(const std::shared_ptr<zelk_IG_Tool>&, qint64, qint64) {
  NeedsStudentInfoTextUpdated();
  UpdateSectionInfoWindow(nullptr);
}

// Leaves early when there is no window or the floating one is hidden, which also spares collecting
// the selected sections.
void qvlCanvas::UpdateSectionInfoWindow(const SectionPtr& section) {
  if (!m_window || !m_window->ShowingFloatingSectionWindow()) return;
  SectionPtr shown = section;
  if (!shown) {
    const auto selected = GetSelectedSections();
    // The fallback needs exactly one selected section. With none or with two, shown stays null,
    // and the call below clears the window.
    if (selected.size() == 1) shown = selected.front();
  }
  m_window->SetInfoFromSection(shown, m_window->GetSectionInfoStatsFields(), m_window->SchedulingForNextYear(),
                               m_window->ShouldHideSectionDetails(), m_window->GetStudentFieldAliasesLookupDict());
}
