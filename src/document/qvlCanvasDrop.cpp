// Dropping students and groups, recording drags out of boxes, the drop-target
// warnings and the painting of box hot spots.

#include "qvlCanvas.h"

#include "qvlCanvasPage.h"
#include "qvlCanvasWindow.h"
#include "qvlGlobals.h"
#include "qvlGroupObject.h"
#include "qvlSectionObject.h"
#include "qvlStudentObject.h"
#include "TextUtil.h"
#include "UserServices.h"
#include "zelk_IG_CanvasUndoActions.h"
#include "zelk_IG_HitTester.h"
#include "zelk_IG_MouseOverInfo.h"
#include "zelk_IG_ObjectGroup.h"

#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QRegion>

#include <algorithm>

// ---------------------------------------------------------------- the tool

void qvlCanvas::SetupDefaultTool() { SetActiveTool(qvl_Tool_Arrow::ToolName()); }

std::shared_ptr<zelk_IG_Tool> qvlCanvas::GetToolWithName(const QString& name) {
  if (!Text::Equals(name, qvl_Tool_Arrow::ToolName())) return nullptr;
  // Each call makes a new tool. Its callback holds a bare pointer to this canvas, so the tool must
  // not report a finished operation once the canvas is gone.
  return std::make_shared<qvl_Tool_Arrow>(
      [this](const zelk_IG_ToolOperationInfo_Core& info) { Handle_Tool_OperationEnded(info); });
}

bool qvlCanvas::SetActiveTool(const QString& name) {
  // The outgoing arrow tool loses its handlers before the switch, so it can't call the canvas
  // afterwards. ActiveTool is read again after the switch, so if the base class kept the old arrow
  // tool, that one gets its handlers back.
  if (auto old = std::dynamic_pointer_cast<qvl_Tool_Arrow>(ActiveTool())) old->SetHandlers(nullptr);
  const bool done = zelk_IG_Canvas::SetActiveTool(name);
  if (auto now = std::dynamic_pointer_cast<qvl_Tool_Arrow>(ActiveTool())) now->SetHandlers(this);
  return done;
}

std::shared_ptr<qvlObject> qvlCanvas::LastContainedObjectHit() const {
  auto tool = std::dynamic_pointer_cast<qvl_Tool_Arrow>(ActiveTool());
  return tool ? tool->LastContainedObjectHit() : nullptr;
}

// Nothing is recorded for undo here. The operation handlers below add the tool's own step for a
// group emptied by a drag.
void qvlCanvas::GroupContentsAllRemoved(const std::shared_ptr<qvlGroupObject>& group) {
  DeleteObject(group.get(), kNotify);
}

void qvlCanvas::ObjectDraggedOutOfContainer(const std::shared_ptr<qvlObject>& object) {
  // Groups and students go to separate layers of the current page. An object of another type is
  // ignored.
  if (std::dynamic_pointer_cast<qvlGroupObject>(object))
    AddObject(GetCurrentPage(), kGroupsLayer, object, kNotify);
  else if (std::dynamic_pointer_cast<qvlStudentObject>(object))
    AddObject(GetCurrentPage(), kStudentsLayer, object, kNotify);
}

void qvlCanvas::DraggedOutObjectTakenBack(const std::shared_ptr<qvlObject>& object) {
  RemoveObjectFromSelection(object, 0, 0);
  DeleteObject(object.get(), kNotify);
}

std::shared_ptr<zelk_CompoundUndoAction> qvlCanvas::RequestUnselectAllIntenalObjectsOnCurrentPage(
    zelk_IG_LegacyUndoAction* action, bool atFront) {
  return UnselectAllInternalObjects(GetCurrentPage(), action, atFront);
}

zelk_IG_Area qvlCanvas::HandleToolOperationInitiated(const QString& operation) {
  if (operation == qvl_Tool_Arrow::ObjectsDraggedOutOfContainerOperation())
    return ProcessToolOperation_ObjectsDraggedOutOfContainer(ActiveTool());
  return zelk_IG_Canvas::HandleToolOperationInitiated(operation);
}

void qvlCanvas::AfterRecordedGesture(zelk_IG_Area& area, QRegion& changed,
                                     const std::vector<const zelk_IG_ObjectInterface*>& touched) {
  // The hit tester is refreshed before the mouse-over update, which would otherwise look up
  // objects where they were before the gesture. The areas added here are those after the change; a
  // caller that also needs the old ones repainted puts them in the region beforehand, as the drop
  // does. The pointers in touched must still be live at this point.
  ProcessSelectionChanged();
  NotifyObjectsChanged();
  SetDirty(true);
  RefreshHitTester();
  area |= UpdateMouseOver();
  // Only what the gesture changed: repainting the whole page after every
  // move costs more than the move itself.
  AddShownAreas(changed, touched);
  Redraw(changed);
  NeedsStudentInfoTextUpdated();
}

zelk_IG_Area qvlCanvas::ProcessToolOperation_ObjectsDraggedOutOfContainer(const std::shared_ptr<zelk_IG_Tool>& tool) {
  auto arrow = std::dynamic_pointer_cast<qvl_Tool_Arrow>(tool);
  if (!arrow) return {};
  const qint64 n = CountSelectedObjects();
  // With nothing selected there is no move to record, so no undo step is made and just the student
  // info text is brought up to date.
  if (n <= 0) {
    NeedsStudentInfoTextUpdated();
    return {};
  }
  auto m = std::make_shared<zelk_CompoundUndoAction>(
      n > 1 ? QStringLiteral("Move Objects") : QStringLiteral("Move Object"), zelk_UndoActionCore::kMultiple, 0, 0);
  if (auto s = arrow->SelectionUndoActionTo(Selection().get())) m->AddAction(s);
  // The mouse-down step and the creation step describe the two halves of taking an object out of a
  // box, so they are added together or not at all. The deletion of a group left empty and the move
  // itself follow them.
  if (arrow->InitialMouseDownObjectUndoAction() && arrow->DraggedOutObjectsCreationUndoAction()) {
    m->AddAction(arrow->InitialMouseDownObjectUndoAction());
    m->AddAction(arrow->DraggedOutObjectsCreationUndoAction());
  }
  if (arrow->EmptyGroupObjectDeletedAfterDragUndoAction())
    m->AddAction(arrow->EmptyGroupObjectDeletedAfterDragUndoAction());
  if (arrow->MouseDragObjectsUndoAction()) m->AddAction(arrow->MouseDragObjectsUndoAction());
  AddActionToUndoCenter(m);
  zelk_IG_Area area;
  std::vector<const zelk_IG_ObjectInterface*> touched;
  std::vector<StudentPtr> moved;
  for (const ObjectPtr& o : Selection()->Members()) {
    touched.push_back(o.get());
    // Only students selected directly are reported as moved. A dragged group is repainted as a
    // whole, but its students are not listed, unlike in the drop below.
    if (auto s = std::dynamic_pointer_cast<qvlStudentObject>(o)) moved.push_back(std::move(s));
  }
  QRegion changed;
  AfterRecordedGesture(area, changed, touched);
  if (!moved.empty()) Q_EMIT studentsMovedByHand(moved);
  return area;
}

zelk_IG_Area qvlCanvas::ProcessToolOperation_ObjectsDroppedOntoObject(const std::shared_ptr<zelk_IG_Tool>& tool) {
  auto arrow = std::dynamic_pointer_cast<qvl_Tool_Arrow>(tool);
  if (!arrow) return {};
  auto target = std::dynamic_pointer_cast<qvlObject>(arrow->PotentialDropOntoObject());
  // The target's place is read before anything changes, because the undo steps need it and a
  // student target is taken off the page further down.
  const auto targetPlace = target ? GetObjectHierarchyInfo(target.get()) : std::nullopt;
  if (!target || !targetPlace) {
    Beep();
    return {};
  }
  const qint64 n = CountSelectedObjects();
  if (n <= 0) return {};
  const qint64 p = GetCurrentPage();
  // Where the target and the dropped objects show before anything changes.
  std::vector<const zelk_IG_ObjectInterface*> touched{target.get()};
  for (const ObjectPtr& o : Selection()->Members()) touched.push_back(o.get());
  QRegion changed;
  AddShownAreas(changed, touched);
  auto m = std::make_shared<zelk_CompoundUndoAction>(
      n > 1 ? QStringLiteral("Move Objects") : QStringLiteral("Move Object"), zelk_UndoActionCore::kMultiple, 0, 0);
  auto d = std::make_shared<zelk_CompoundUndoAction>(QStringLiteral("Delete Object(s) as Part of Drop Onto"),
                                                     zelk_UndoActionCore::kDelete, 0, 0);
  // One of these two is filled, depending on the target: c for a box that was already there, k for
  // a group made around a student. The first is built while the box still has its old contents,
  // ahead of the AddObject calls.
  std::shared_ptr<zelk_IG_ObjectUndoAction> c, k;
  std::shared_ptr<qvlContainerObject> box = std::dynamic_pointer_cast<qvlContainerObject>(target);
  if (box) {
    c = std::make_shared<zelk_IG_ObjectUndoAction>(QStringLiteral("Change Destination Container"),
                                                   zelk_UndoActionCore::kChange, box, targetPlace);
  } else if (auto student = std::dynamic_pointer_cast<qvlStudentObject>(target)) {
    d->AddAction(std::make_shared<zelk_IG_ObjectUndoAction>(QStringLiteral("Delete Student Dropped Onto"),
                                                            zelk_UndoActionCore::kDelete, student, targetPlace));
    // Dropping onto a student replaces it with an expanded group that starts with that student.
    // The canvas calls use kDoNotNotify because AfterRecordedGesture notifies once at the end.
    // From here on, box and target both mean the new group, so the rest treats it like an existing
    // box.
    DeleteObject(student.get(), kDoNotNotify);
    auto group = qvlGroupObject::Create(student);
    group->SetExpanded(true);
    AddObject(p, kGroupsLayer, group, kDoNotNotify);
    if (const auto place = GetObjectHierarchyInfo(group.get()))
      k = std::make_shared<zelk_IG_ObjectUndoAction>(QStringLiteral("Create Group"), zelk_UndoActionCore::kCreate,
                                                     group, place);
    else
      Beep();
    box = group;
    target = group;
  }
  // Reached when the target is neither a box nor a student. Nothing on the canvas has changed yet,
  // so returning needs no clean-up.
  if (!box) {
    Beep();
    return {};
  }
  // A copy of the selection, so the loops don't depend on the live list while objects are deleted.
  // It also keeps the dropped objects alive until the function ends, which the raw pointers in
  // touched rely on.
  const std::vector<ObjectPtr> dropped = Selection()->Members();
  // The students the drop moves, a dropped group's among them (taken before
  // the group gives them up).
  std::vector<StudentPtr> moved;
  // One student dropped together with a group of three students gives four entries, since the
  // group's members are listed in place of the group.
  for (const ObjectPtr& o : dropped)
    if (auto s = std::dynamic_pointer_cast<qvlStudentObject>(o))
      moved.push_back(std::move(s));
    else if (auto g = std::dynamic_pointer_cast<qvlGroupObject>(o))
      for (const auto& inner : g->ContainedObjects(false))
        if (auto gs = std::dynamic_pointer_cast<qvlStudentObject>(inner)) moved.push_back(std::move(gs));
  for (const ObjectPtr& s : dropped) {
    auto object = std::dynamic_pointer_cast<zelk_IG_Object>(s);
    // A box can't be put inside itself, so a selected target is skipped with a beep and the other
    // objects are still dropped.
    if (!object || s == std::static_pointer_cast<zelk_IG_ObjectInterface>(target)) {
      Beep();
      continue;
    }
    // Must come before DeleteObject, after which the object has no place on the page to look up
    // for its undo step.
    const auto place = GetObjectHierarchyInfo(s.get());
    if (!place) {
      Beep();
      continue;
    }
    box->AddObject(object);
    d->AddAction(std::make_shared<zelk_IG_ObjectUndoAction>(QStringLiteral("Delete Dropping Object"),
                                                            zelk_UndoActionCore::kDelete, object, place));
    DeleteObject(s.get(), kDoNotNotify);
  }
  // The dropped objects are no longer on the page, so the selection and the tool's mouse-over
  // record are cleared and the target becomes the selection. This has to precede
  // SelectionUndoActionTo, which takes the final selection as its end state.
  UnselectAllObjects(false, false);
  const zelk_IG_MouseOverInfo nothing;
  zelk_IG_Area area = arrow->UpdateMouseOverInfo(&nothing);
  AddObjectToSelection(target, 0, 0);

  const auto s = arrow->SelectionUndoActionTo(Selection().get());
  const auto uc = arrow->UnselectAllInternalObjectsUndoAction();
  // The step that unselects objects inside boxes counts only if it holds at least one action. When
  // both selection steps exist they are wrapped in one, so m gets at most one entry for the
  // selection.
  const bool ucHolds = uc && uc->CountActions() >= 1;
  if (s && ucHolds) {
    auto both = std::make_shared<zelk_CompoundUndoAction>(QStringLiteral("Change Selection"),
                                                          zelk_UndoActionCore::kChange, 0, 0);
    both->AddAction(s);
    both->AddAction(uc);
    m->AddAction(both);
  } else if (s) {
    m->AddAction(s);
  } else if (ucHolds) {
    m->AddAction(uc);
  }
  if (arrow->InitialMouseDownObjectUndoAction() && arrow->DraggedOutObjectsCreationUndoAction()) {
    m->AddAction(arrow->InitialMouseDownObjectUndoAction());
    m->AddAction(arrow->DraggedOutObjectsCreationUndoAction());
  }
  if (arrow->EmptyGroupObjectDeletedAfterDragUndoAction())
    m->AddAction(arrow->EmptyGroupObjectDeletedAfterDragUndoAction());
  if (arrow->MouseDragObjectsUndoAction()) m->AddAction(arrow->MouseDragObjectsUndoAction());
  // The drop's own steps follow those of the drag. d holds the deletions in the order they were
  // made, starting with the student dropped onto, if there was one.
  if (c) m->AddAction(c);
  m->AddAction(d);
  if (k) m->AddAction(k);
  AddActionToUndoCenter(m);
  touched.push_back(target.get());  // the group a drop onto a student made
  AfterRecordedGesture(area, changed, touched);
  if (!moved.empty()) Q_EMIT studentsMovedByHand(moved);
  return area;
}

// ---------------------------------------------------------------- drop rules

namespace {
bool NamesMatch(const QString& sectionName, const QString& studentName) {
  const QString a = Text::Trim(sectionName), b = Text::Trim(studentName);
  // A blank name on either side counts as a match, so a section or student with no house or team
  // never causes a mismatch.
  return a.isEmpty() || b.isEmpty() || Text::Equals(a, b);
}
}  // namespace

bool qvlCanvas::IsAcceptableDropMatch(int matchType, const qvlSectionObject* section, const qvlStudentObject* student) {
  if (!section || !student) return false;
  // Match type 1 compares houses and 2 compares teams. Another value is never a match.
  if (matchType == 1) return NamesMatch(section->GetHouseName(), student->GetSchedulingHouseName());
  if (matchType == 2) return NamesMatch(section->GetTeamName(), student->GetSchedulingTeamName());
  return false;
}

bool qvlCanvas::IsAcceptableDropMatch(int matchType, const qvlSectionObject* section, const qvlGroupObject* group) {
  if (!section || !group) return false;
  // GetObject counts from 1. A member that isn't a student casts to null, which the student
  // overload rejects, so it makes the whole group a mismatch. An empty group matches.
  for (qint64 i = 1; i <= group->CountContainedObjects(); ++i)
    if (!IsAcceptableDropMatch(matchType, section,
                               dynamic_cast<const qvlStudentObject*>(std::as_const(*group).GetObject(i).get())))
      return false;
  return true;
}

QStringList qvlCanvas::DropTargetWarnings() const {
  const auto& tool = ActiveTool();
  if (!tool || !tool->IsArrowTool() || !tool->DraggingObjectInProgress()) return {};
  auto target = std::dynamic_pointer_cast<qvlSectionObject>(tool->PotentialDropOntoObject());
  if (!target) return {};
  const qint64 v = Text::ToInt64(target->GetMaxEnrollment());
  // A maximum of zero or less sets no limit. With a maximum of 20 and 18 students in the box,
  // dragging 2 gives 20 and no warning, while dragging 3 gives 21 and the warning.
  const bool short_ = v > 0 && v < target->CountContainedObjects() + qint64(CountSelectedStudents(false, false));
  bool house = false, team = false;
  for (const ObjectPtr& o : Selection()->Members()) {
    if (auto* s = dynamic_cast<const qvlStudentObject*>(o.get())) {
      house |= !IsAcceptableDropMatch(1, target.get(), s);
      team |= !IsAcceptableDropMatch(2, target.get(), s);
    } else if (auto* g = dynamic_cast<const qvlGroupObject*>(o.get())) {
      house |= !IsAcceptableDropMatch(1, target.get(), g);
      team |= !IsAcceptableDropMatch(2, target.get(), g);
    }
    // Both flags can only go from false to true, so the remaining objects can't change the result.
    if (house && team) break;
  }
  QStringList lines;
  if (!house && !team && !short_) return lines;
  if (house && team)
    lines << QStringLiteral("Mismatched House/Team");
  else if (house)
    lines << QStringLiteral("Mismatched House");
  else if (team)
    lines << QStringLiteral("Mismatched Team");
  else
    lines << QString();
  // If space is the only problem, the list already has an empty first entry, which keeps this text
  // on the second row in the painted box.
  if (short_) lines << QStringLiteral("Not Enough Space");
  return lines;
}

void qvlCanvas::SetMarkedSections(std::vector<const qvlSectionObject*> sections) {
  // Sorting makes the comparison independent of the caller's order and is required by the binary
  // search in PaintObjects.
  std::sort(sections.begin(), sections.end());
  if (sections == m_markedSections) return;
  m_markedSections = std::move(sections);
  Redraw(nullptr);
}

void qvlCanvas::PaintObjects(QPainter& g, bool drawHighlights, bool withoutOffset, const QRect* exposed) {
  zelk_IG_Canvas::PaintObjects(g, drawHighlights, withoutOffset, exposed);
  if (!m_markedSections.empty()) {
    // The marked sections are looked up among the page's live boxes, never
    // reached through the stored pointers, which may outlive their boxes.
    const qint64 ox = withoutOffset ? 0 : GetOffsetX(), oy = withoutOffset ? 0 : GetOffsetY();
    g.save();
    g.setPen(Qt::NoPen);
    g.setBrush(QColor(200, 0, 0));
    constexpr int kMark = 14;
    for (const SectionPtr& section : GetSectionsForCurrentPage()) {
      if (!std::binary_search(m_markedSections.begin(), m_markedSections.end(), section.get())) continue;
      const int right = int(section->Right() + ox), top = int(section->Top() + oy);
      // A filled triangle in the top right corner. With right at 100 and top at 50 its points are
      // (86, 50), (100, 50) and (100, 64).
      const QPoint corner[3] = {{right - kMark, top}, {right, top}, {right, top + kMark}};
      g.drawPolygon(corner, 3);
    }
    g.restore();
  }
  // The warnings are painted after the base class and the marks, so the black panel covers the
  // target's contents. A non-empty list means there is an active tool with a section as drop
  // target, so neither is tested again.
  const QStringList lines = DropTargetWarnings();
  if (lines.isEmpty()) return;
  auto target = ActiveTool()->PotentialDropOntoObject();
  const qint64 ox = GetOffsetX(), oy = GetOffsetY();
  g.save();
  g.fillRect(QRect(int(target->Left() + 5 + ox), int(target->Top() + 5 + oy), int(target->Width() - 10),
                   int(target->Height() - 10)),
             Qt::black);
  QFont font(qvlGlobals::pDisplayNameFont);
  font.setPixelSize(qvlGlobals::pDisplayNameFontSize);
  g.setFont(font);
  g.setPen(Qt::white);
  const int th = QFontMetrics(font).height();
  const int x = int(target->Left() + 8 + ox);
  // Each entry keeps its row even when it is blank. With a text height of 12, the baselines are 17
  // and 29 below the target's top.
  for (int i = 0; i < lines.size(); ++i)
    if (!lines[i].isEmpty()) g.drawText(x, int(target->Top() + (i + 1) * th + 5 + oy), lines[i]);
  g.restore();
}

// ---------------------------------------------------------------- hot spots

std::optional<QRect> qvlCanvas::HotSpotMapRect(const zelk_IG_Object& owner, quint32 index, bool isSelected,
                                               bool several, bool isMouseOver, qint64 offsetX, qint64 offsetY) const {
  auto* box = dynamic_cast<const qvlCollapsableContainerObject*>(&owner);
  if (!box) return zelk_IG_Canvas::HotSpotMapRect(owner, index, isSelected, several, isMouseOver, offsetX, offsetY);
  // No rectangle is returned for a spot that isn't to be drawn in this state, which leaves it out
  // of both the painting and the hit map.
  if (!owner.ShouldHotSpotDraw(index, isSelected, several, isMouseOver)) return std::nullopt;
  const auto spot = owner.GetHotSpotInfo(index);
  const qint64 X = qint64(spot.X), Y = qint64(spot.Y);
  if (spot.SpotType == qvlCollapsableContainerObject::kExpanderSpot)
    return QRect(int(X - 3 + offsetX), int(Y - 3 + offsetY), qvlGlobals::pExpanderSize, qvlGlobals::pExpanderSize);
  if (spot.SpotType != qvlCollapsableContainerObject::kRowSpot) return std::nullopt;
  if (!dynamic_cast<const qvlSectionObject*>(box) && !dynamic_cast<const qvlGroupObject*>(box)) return std::nullopt;
  // A row spans the box less 2 pixels at each side: with Left at 10 and Width at 100 it starts at
  // 12 and is 96 wide. It begins one item height above the spot's Y and is one item spacing tall.
  return QRect(int(box->Left() + 2 + offsetX),
               int(Y - qvlGlobals::ObjectInternalPositions::ContainedItemHeight() + offsetY), int(box->Width() - 4),
               qvlGlobals::ObjectInternalPositions::ContainedItemSpacing());
}

void qvlCanvas::PaintHotSpotForObject(zelk_IG_Object& owner, quint32 index, QPainter& g, bool isSelected, bool several,
                                      bool isMouseOver, qint64 offsetX, qint64 offsetY, bool forHitMap) const {
  auto* box = dynamic_cast<qvlCollapsableContainerObject*>(&owner);
  if (!box) {
    zelk_IG_Canvas::PaintHotSpotForObject(owner, index, g, isSelected, several, isMouseOver, offsetX, offsetY,
                                          forHitMap);
    return;
  }
  // The maps get exactly HotSpotMapRect: a row is hit anywhere across the box.
  const auto r = HotSpotMapRect(owner, index, isSelected, several, isMouseOver, offsetX, offsetY);
  if (!r) return;
  // The caller passes the colour in the painter's pen. It is read before the pen is changed, and
  // in a hit map it fills the whole rectangle.
  const QColor colour = g.pen().color();
  if (owner.GetHotSpotInfo(index).SpotType == qvlCollapsableContainerObject::kExpanderSpot) {
    g.fillRect(*r, colour);
    if (!forHitMap) g.fillRect(r->adjusted(2, 2, -2, -2), Qt::white);
    return;
  }
  if (forHitMap) {
    g.fillRect(*r, colour);
    return;
  }
  const bool isSection = dynamic_cast<qvlSectionObject*>(box) != nullptr;
  const QRect row = *r;
  const auto& tool = ActiveTool();
  bool under = false;
  if (tool && HitTester() && index > 1) {
    const ObjectPtr over = GetMouseOverObject();
    // The row under the pointer is outlined like a selected one, provided this box is the object
    // under the mouse and the hit tester gives this very spot.
    under = over.get() == &owner && HitTester()->GetHitHotSpotNum(tool->LastMouseX(), tool->LastMouseY(), GetOffsetX(),
                                                                  GetOffsetY()) == qint64(index);
  }
  // Row spots are numbered one higher than the contained objects, so spot 3 asks about object 2.
  if (!box->IsObjectSelected(qint64(index) - 1) && !under) return;
  g.save();
  g.setPen(QPen(
      QColor(isSection ? qvlGlobals::pSectionInternalHighlightColor : qvlGlobals::pGroupInternalHighlightColor), 1));
  g.setBrush(Qt::NoBrush);
  // A one-pixel outline drawn with drawRect reaches one pixel past the rectangle's width and
  // height, so both are reduced by one to stay inside the row.
  g.drawRect(row.adjusted(0, 0, -1, -1));
  g.restore();
}

// ---------------------------------------------------------------- mouse over

void qvlCanvas::MouseOverChanged(const ObjectPtr& oldObject, qint64, const ObjectPtr& newObject, qint64) {
  // The box the mouse has left is repainted so that the outline of its hovered row goes away. The
  // box it enters is repainted by ToolMouseMove.
  if (std::dynamic_pointer_cast<qvlCollapsableContainerObject>(oldObject))
    if (auto area = GetObjectRefreshBoundary(oldObject.get())) Redraw(&*area);
  if (auto arrow = std::dynamic_pointer_cast<qvl_Tool_Arrow>(ActiveTool())) {
    auto section = std::dynamic_pointer_cast<qvlSectionObject>(newObject);
    // The section under the mouse is shown when nothing is being dragged, or when the drag holds
    // just students and groups. Otherwise null is passed, and the window falls back on the
    // selection.
    if (section && (arrow->DraggingOnlyStudentsAndOrGroups() || !arrow->DraggingObjectInProgress()))
      UpdateSectionInfoWindow(section);
    else
      UpdateSectionInfoWindow(nullptr);
  }
  RefreshHitTester();
}

void qvlCanvas::ToolMouseMove(const std::shared_ptr<zelk_IG_Tool>&, qint64, qint64, const zelk_IG_MouseOverInfo& info) {
  // Repainted on every move over a box, because the mouse can pass from one row to another without
  // the object under it changing.
  if (std::dynamic_pointer_cast<qvlCollapsableContainerObject>(info.GetObject()))
    if (auto area = GetObjectRefreshBoundary(info.GetObject().get())) Redraw(&*area);
}

void qvlCanvas::ToolMouseUp(const std::shared_ptr<zelk_IG_Tool>&, qint64, qint64) {
  NeedsStudentInfoTextUpdated();
  UpdateSectionInfoWindow(nullptr);
}

void qvlCanvas::UpdateSectionInfoWindow(const SectionPtr& section) {
  if (!m_window || !m_window->ShowingFloatingSectionWindow()) return;
  SectionPtr shown = section;
  // Without a given section, a single selected one is shown. With none or several selected, shown
  // stays null and the window is given that.
  if (!shown) {
    const auto selected = GetSelectedSections();
    if (selected.size() == 1) shown = selected.front();
  }
  m_window->SetInfoFromSection(shown, m_window->GetSectionInfoStatsFields(), m_window->SchedulingForNextYear(),
                               m_window->ShouldHideSectionDetails(), m_window->GetStudentFieldAliasesLookupDict());
}
