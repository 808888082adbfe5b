// Dropping onto a document canvas (qvlCanvasDrop.h).

#include "qvlCanvasDrop.h"

#include "qvlCanvas.h"
#include "qvlGroupObject.h"
#include "qvlSectionObject.h"
#include "qvlStudentObject.h"
#include "TextUtil.h"
#include "UserServices.h"
#include "zelk_IG_CanvasUndoActions.h"
#include "zelk_IG_MouseOverInfo.h"
#include "zelk_IG_ObjectGroup.h"

#include <QRegion>

void qvlCanvasDrop::AfterRecordedGesture(zelk_IG_Area& area, QRegion& changed,
                                         const std::vector<const zelk_IG_ObjectInterface*>& touched) {
  m_canvas.ProcessSelectionChanged();
  m_canvas.NotifyObjectsChanged();
  m_canvas.SetDirty(true);
  m_canvas.RefreshHitTester();
  area |= m_canvas.UpdateMouseOver();
  // Only what the gesture changed: repainting the whole page after every
  // move costs more than the move itself.
  m_canvas.AddShownAreas(changed, touched);
  m_canvas.Redraw(changed);
  m_canvas.NeedsStudentInfoTextUpdated();
}

zelk_IG_Area qvlCanvasDrop::DraggedOutOfContainer(qvl_Tool_Arrow& arrow, std::vector<StudentPtr>& moved) {
  qvlCanvas& c = m_canvas;
  const qint64 n = c.CountSelectedObjects();
  if (n <= 0) {
    c.NeedsStudentInfoTextUpdated();
    return {};
  }
  auto m = std::make_shared<zelk_CompoundUndoAction>(
      n > 1 ? QStringLiteral("Move Objects") : QStringLiteral("Move Object"), zelk_UndoActionCore::kMultiple, 0, 0);
  if (auto s = arrow.SelectionUndoActionTo(c.Selection().get())) m->AddAction(s);
  if (arrow.InitialMouseDownObjectUndoAction() && arrow.DraggedOutObjectsCreationUndoAction()) {
    m->AddAction(arrow.InitialMouseDownObjectUndoAction());
    m->AddAction(arrow.DraggedOutObjectsCreationUndoAction());
  }
  if (arrow.EmptyGroupObjectDeletedAfterDragUndoAction())
    m->AddAction(arrow.EmptyGroupObjectDeletedAfterDragUndoAction());
  if (arrow.MouseDragObjectsUndoAction()) m->AddAction(arrow.MouseDragObjectsUndoAction());
  c.AddActionToUndoCenter(m);
  zelk_IG_Area area;
  std::vector<const zelk_IG_ObjectInterface*> touched;
  for (const auto& o : c.Selection()->Members()) {
    touched.push_back(o.get());
    if (auto s = std::dynamic_pointer_cast<qvlStudentObject>(o)) moved.push_back(std::move(s));
  }
  QRegion changed;
  AfterRecordedGesture(area, changed, touched);
  return area;
}

zelk_IG_Area qvlCanvasDrop::DroppedOntoObject(qvl_Tool_Arrow& arrow, std::vector<StudentPtr>& moved) {
  qvlCanvas& c = m_canvas;
  auto target = std::dynamic_pointer_cast<qvlObject>(arrow.PotentialDropOntoObject());
  const auto targetPlace = target ? c.GetObjectHierarchyInfo(target.get()) : std::nullopt;
  if (!target || !targetPlace) {
    Beep();
    return {};
  }
  const qint64 n = c.CountSelectedObjects();
  if (n <= 0) return {};
  const qint64 p = c.GetCurrentPage();
  // Where the target and the dropped objects show before anything changes.
  std::vector<const zelk_IG_ObjectInterface*> touched{target.get()};
  for (const auto& o : c.Selection()->Members()) touched.push_back(o.get());
  QRegion changed;
  c.AddShownAreas(changed, touched);
  auto m = std::make_shared<zelk_CompoundUndoAction>(
      n > 1 ? QStringLiteral("Move Objects") : QStringLiteral("Move Object"), zelk_UndoActionCore::kMultiple, 0, 0);
  auto d = std::make_shared<zelk_CompoundUndoAction>(QStringLiteral("Delete Object(s) as Part of Drop Onto"),
                                                     zelk_UndoActionCore::kDelete, 0, 0);
  std::shared_ptr<zelk_IG_ObjectUndoAction> cc, k;
  std::shared_ptr<qvlContainerObject> box = std::dynamic_pointer_cast<qvlContainerObject>(target);
  if (box) {
    cc = std::make_shared<zelk_IG_ObjectUndoAction>(QStringLiteral("Change Destination Container"),
                                                    zelk_UndoActionCore::kChange, box, targetPlace);
  } else if (auto student = std::dynamic_pointer_cast<qvlStudentObject>(target)) {
    d->AddAction(std::make_shared<zelk_IG_ObjectUndoAction>(QStringLiteral("Delete Student Dropped Onto"),
                                                            zelk_UndoActionCore::kDelete, student, targetPlace));
    c.DeleteObject(student.get(), qvlCanvas::kDoNotNotify);
    auto group = qvlGroupObject::Create(student);
    group->SetExpanded(true);
    c.AddObject(p, qvlCanvas::kGroupsLayer, group, qvlCanvas::kDoNotNotify);
    if (const auto place = c.GetObjectHierarchyInfo(group.get()))
      k = std::make_shared<zelk_IG_ObjectUndoAction>(QStringLiteral("Create Group"), zelk_UndoActionCore::kCreate,
                                                     group, place);
    else
      Beep();
    box = group;
    target = group;
  }
  if (!box) {
    Beep();
    return {};
  }
  const std::vector<qvlCanvas::ObjectPtr> dropped = c.Selection()->Members();
  // The students the drop moves, a dropped group's among them (taken before
  // the group gives them up).
  for (const auto& o : dropped)
    if (auto s = std::dynamic_pointer_cast<qvlStudentObject>(o))
      moved.push_back(std::move(s));
    else if (auto g = std::dynamic_pointer_cast<qvlGroupObject>(o))
      for (const auto& inner : g->ContainedObjects(false))
        if (auto gs = std::dynamic_pointer_cast<qvlStudentObject>(inner)) moved.push_back(std::move(gs));
  for (const auto& s : dropped) {
    auto object = std::dynamic_pointer_cast<zelk_IG_Object>(s);
    if (!object || s == std::static_pointer_cast<zelk_IG_ObjectInterface>(target)) {
      Beep();
      continue;
    }
    const auto place = c.GetObjectHierarchyInfo(s.get());
    if (!place) {
      Beep();
      continue;
    }
    box->AddObject(object);
    d->AddAction(std::make_shared<zelk_IG_ObjectUndoAction>(QStringLiteral("Delete Dropping Object"),
                                                            zelk_UndoActionCore::kDelete, object, place));
    c.DeleteObject(s.get(), qvlCanvas::kDoNotNotify);
  }
  c.UnselectAllObjects(false, false);
  const zelk_IG_MouseOverInfo nothing;
  zelk_IG_Area area = arrow.UpdateMouseOverInfo(&nothing);
  c.AddObjectToSelection(target, 0, 0);

  const auto s = arrow.SelectionUndoActionTo(c.Selection().get());
  const auto uc = arrow.UnselectAllInternalObjectsUndoAction();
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
  if (arrow.InitialMouseDownObjectUndoAction() && arrow.DraggedOutObjectsCreationUndoAction()) {
    m->AddAction(arrow.InitialMouseDownObjectUndoAction());
    m->AddAction(arrow.DraggedOutObjectsCreationUndoAction());
  }
  if (arrow.EmptyGroupObjectDeletedAfterDragUndoAction())
    m->AddAction(arrow.EmptyGroupObjectDeletedAfterDragUndoAction());
  if (arrow.MouseDragObjectsUndoAction()) m->AddAction(arrow.MouseDragObjectsUndoAction());
  if (cc) m->AddAction(cc);
  m->AddAction(d);
  if (k) m->AddAction(k);
  c.AddActionToUndoCenter(m);
  touched.push_back(target.get());  // the group a drop onto a student made
  AfterRecordedGesture(area, changed, touched);
  return area;
}

// ---------------------------------------------------------------- drop rules

namespace {
bool NamesMatch(const QString& sectionName, const QString& studentName) {
  const QString a = Text::Trim(sectionName), b = Text::Trim(studentName);
  return a.isEmpty() || b.isEmpty() || Text::Equals(a, b);
}
}  // namespace

bool qvlCanvasDrop::IsAcceptableMatch(int matchType, const qvlSectionObject* section, const qvlStudentObject* student) {
  if (!section || !student) return false;
  if (matchType == 1) return NamesMatch(section->GetHouseName(), student->GetSchedulingHouseName());
  if (matchType == 2) return NamesMatch(section->GetTeamName(), student->GetSchedulingTeamName());
  return false;
}

bool qvlCanvasDrop::IsAcceptableMatch(int matchType, const qvlSectionObject* section, const qvlGroupObject* group) {
  if (!section || !group) return false;
  for (qint64 i = 1; i <= group->CountContainedObjects(); ++i)
    if (!IsAcceptableMatch(matchType, section,
                           dynamic_cast<const qvlStudentObject*>(std::as_const(*group).GetObject(i).get())))
      return false;
  return true;
}

QStringList qvlCanvasDrop::TargetWarnings(const qvlCanvas& c) {
  const auto& tool = c.ActiveTool();
  if (!tool || !tool->IsArrowTool() || !tool->DraggingObjectInProgress()) return {};
  auto target = std::dynamic_pointer_cast<qvlSectionObject>(tool->PotentialDropOntoObject());
  if (!target) return {};
  const qint64 v = Text::ToInt64(target->GetMaxEnrollment());
  const bool short_ = v > 0 && v < target->CountContainedObjects() + qint64(c.CountSelectedStudents(false, false));
  bool house = false, team = false;
  for (const auto& o : c.Selection()->Members()) {
    if (auto* s = dynamic_cast<const qvlStudentObject*>(o.get())) {
      house |= !IsAcceptableMatch(1, target.get(), s);
      team |= !IsAcceptableMatch(2, target.get(), s);
    } else if (auto* g = dynamic_cast<const qvlGroupObject*>(o.get())) {
      house |= !IsAcceptableMatch(1, target.get(), g);
      team |= !IsAcceptableMatch(2, target.get(), g);
    }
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
  if (short_) lines << QStringLiteral("Not Enough Space");
  return lines;
}
