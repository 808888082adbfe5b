// Picking rows inside boxes, selecting and collecting students
// (qvlCanvasPicking.h).
// Each student is tested once: loose students by a walk of their layer,
// students listed in boxes by one pass over each box's rows.

#include "qvlCanvasPicking.h"

#include "SelectionParameter.h"
#include "UserServices.h"
#include "qvlCanvas.h"
#include "qvlCanvasPage.h"
#include "qvlCanvasQueries.h"
#include "qvlCollapsableContainerObject.h"
#include "qvlGroupObject.h"
#include "qvlSectionObject.h"
#include "qvlStudentObject.h"
#include "zelk_IG_CanvasUndoActions.h"
#include "zelk_IG_ContextualMenuItem.h"
#include "zelk_IG_ObjectGroup.h"

#include <unordered_set>

namespace qvlCanvasPicking {

namespace {
// A box's picked rows as they are now, into a legacy undo action (at its
// front or its end).
void RecordBox(zelk_IG_LegacyUndoAction* action, const std::shared_ptr<qvlCollapsableContainerObject>& box,
               const zelk_IG_ObjectHierarchyInfo& place, bool atFront) {
  // A null action is allowed and records nothing. Inserting at the front puts the boxes of a walk
  // in reverse order, the last one first.
  if (!action) return;
  auto record = std::make_shared<zelk_IG_ObjectUndoObject>(zelk_UndoObjectCore::kChange, box, place);
  if (atFront)
    action->InsertAffectedObject(record, 0);
  else
    action->AddAffectedObject(record);
}
}  // namespace

// Each box with picked rows is recorded into the compound handed back and, if one is given, into
// action as well. Boxes without picked rows leave no record, so the compound can come back empty.
std::shared_ptr<zelk_CompoundUndoAction> UnpickAll(qvlCanvas& c, qint64 page, qint64 layer,
                                                   zelk_IG_LegacyUndoAction* action, bool atFront) {
  auto compound =
      std::make_shared<zelk_CompoundUndoAction>(QStringLiteral("Change Selection"), zelk_UndoActionCore::kChange, 0, 0);
  zelk_IG_Boundary area;
  for (qint64 i = 1; i <= c.CountObjects(page, layer); ++i) {
    auto box = qvlCanvasQueries::BoxAt(c, page, layer, i);
    if (!box || box->CountSelectedObjects() == 0) continue;
    if (const auto place = c.GetObjectHierarchyInfo(box.get())) {
      // Both records have to be made before UnselectAllObjects, while the picks are still there to
      // be remembered.
      compound->AddAction(std::make_shared<zelk_IG_ObjectUndoAction>(QStringLiteral("Change Selection"),
                                                                     zelk_UndoActionCore::kChange, box, place));
      RecordBox(action, box, *place, atFront);
    } else {
      Beep();
    }
    box->UnselectAllObjects();
    const zelk_IG_Boundary r = box->GetRefreshBoundary(nullptr);
    area.AddUnion(&r, 0);
  }
  if (!area.IsEmpty()) c.Redraw(&area);
  return compound;
}

std::shared_ptr<zelk_CompoundUndoAction> UnpickAll(qvlCanvas& c, qint64 page, zelk_IG_LegacyUndoAction* action,
                                                   bool atFront) {
  // Groups are done before sections, so with atFront the sections' records end up ahead of the
  // groups' in action.
  auto first = UnpickAll(c, page, qvlCanvas::kGroupsLayer, action, atFront);
  auto second = UnpickAll(c, page, qvlCanvas::kSectionsLayer, action, atFront);
  first->Merge(second.get());
  return first;
}

void PickAll(qvlCanvas& c, qint64 page, qint64 layer, zelk_IG_LegacyUndoAction* action, bool atFront) {
  zelk_IG_Boundary area;
  for (qint64 i = 1; i <= c.CountObjects(page, layer); ++i) {
    auto box = qvlCanvasQueries::BoxAt(c, page, layer, i);
    // Skips boxes whose rows are all picked already, and empty boxes too (0 of 0), so neither
    // costs a record or a repaint.
    if (!box || box->CountSelectedObjects() == box->CountContainedObjects()) continue;
    if (const auto place = c.GetObjectHierarchyInfo(box.get())) {
      RecordBox(action, box, *place, atFront);
    } else {
      Beep();
    }
    box->SelectAllObjects();
    const zelk_IG_Boundary r = box->GetRefreshBoundary(nullptr);
    area.AddUnion(&r, 0);
  }
  if (!area.IsEmpty()) c.Redraw(&area);
}

void SelectStudents(qvlCanvas& c, bool addToSelection, bool withSections) {
  const qint64 p = c.GetCurrentPage();
  auto action = std::make_shared<zelk_IG_LegacyUndoAction>(QStringLiteral("Change Selection"), 1, 0);
  // The canvas selection is remembered also when adding to it: otherwise
  // undo could not take back the loose students this selects.
  action->AddAffectedObject(std::make_shared<zelk_IG_SelectionUndoObject>(*c.Selection()));
  if (!addToSelection) {
    c.UnselectAllObjects(true, false);
    // Clears picked rows in groups and in sections, even when withSections is false and only
    // groups are picked again afterwards. It must come before PickAll, or it would wipe the new
    // picks.
    UnpickAll(c, p, action.get(), false);
  }
  c.SelectAllObjects(p, qvlCanvas::kStudentsLayer, true, false);
  PickAll(c, p, qvlCanvas::kGroupsLayer, action.get(), false);
  if (withSections) PickAll(c, p, qvlCanvas::kSectionsLayer, action.get(), false);
  if (action->CountAffectedObjects() >= 1) c.AddActionToUndoCenter(action);
}

// Works in three steps: clear unless adding, select the matching loose students, then pick
// matching rows inside the boxes. With a null parameter only the clearing happens, and if
// addToSelection is set as well, nothing does.
void SelectStudentsWhere(qvlCanvas& c, const SelectionParameter* parameter, bool includeAssigned, bool addToSelection,
                         bool usingNextYearFields) {
  const qint64 page = c.GetCurrentPage();
  if (!c.GetDocumentPage(page)) return;
  auto action = std::make_shared<zelk_IG_LegacyUndoAction>(QStringLiteral("Change Selection"), 1, 0);
  // The selection as it was goes into the step only if it changes.
  auto selectionBefore = std::make_shared<zelk_IG_SelectionUndoObject>(*c.Selection());
  bool selectionChanged = false;
  if (!addToSelection) {
    UnpickAll(c, page, action.get(), false);
    if (c.HasSelection()) {
      c.UnselectAllObjects(true, false);
      selectionChanged = true;
    }
  }

  if (parameter) {
    const auto matches = [&](const qvlStudentObject& student) {
      return student.Matches(*parameter, usingNextYearFields);
    };
    zelk_IG_ObjectGroup loose;
    // Students selected already are passed over, so when adding, a search that finds only those
    // leaves selectionChanged false and files no selection record. The others join the selection
    // in a single call.
    for (qint64 n = 1; n <= c.CountObjects(page, qvlCanvas::kStudentsLayer); ++n)
      if (auto student = qvlCanvasQueries::StudentAt(c, page, n);
          student && !c.IsObjectSelected(student.get()) && matches(*student))
        loose.AddObject(student);
    if (loose.Count() > 0) {
      c.AddGroupToSelection(loose, 0, 1);
      selectionChanged = true;
    }

    zelk_IG_Boundary touched;
    const auto pickIn = [&](qint64 layer) {
      for (qint64 n = 1; n <= c.CountObjects(page, layer); ++n) {
        auto box = qvlCanvasQueries::BoxAt(c, page, layer, n);
        if (!box) continue;
        // Passed to PickObjectsWhere and not called here, because a match is known only during its
        // pass. It has to run before the first row changes, or the record would hold the new
        // picks.
        const auto recordBox = [&] {
          if (const auto place = c.GetObjectHierarchyInfo(box.get()))
            RecordBox(action.get(), box, *place, false);
          else
            Beep();  // picked all the same, but undo cannot take it back
        };
        const auto isMatch = [&](const qvlObject& row) {
          const auto* student = dynamic_cast<const qvlStudentObject*>(&row);
          return student && matches(*student);
        };
        if (box->PickObjectsWhere(isMatch, recordBox) > 0) {
          const zelk_IG_Boundary r = box->GetRefreshBoundary(nullptr);
          touched.AddUnion(&r, 0);
        }
      }
    };
    pickIn(qvlCanvas::kGroupsLayer);
    if (includeAssigned) pickIn(qvlCanvas::kSectionsLayer);
    if (!touched.IsEmpty()) c.Redraw(&touched);
  }

  if (selectionChanged) {
    action->InsertAffectedObject(selectionBefore, 0);
    c.ProcessSelectionChanged();
  }
  // An empty step is not filed, so a search that changes nothing adds no undo entry.
  if (action->CountAffectedObjects() >= 1) c.AddActionToUndoCenter(action);
}

// ---------------------------------------------------------------- the box menu

namespace {
// Null, or an object that is neither section nor group, gives null, which both menu functions take
// as no box.
std::shared_ptr<qvlCollapsableContainerObject> AsStudentBox(const std::shared_ptr<zelk_IG_ObjectInterface>& o) {
  if (auto section = std::dynamic_pointer_cast<qvlSectionObject>(o)) return section;
  if (auto group = std::dynamic_pointer_cast<qvlGroupObject>(o)) return group;
  return nullptr;
}
}  // namespace

bool AddBoxMenuItems(const std::shared_ptr<zelk_IG_ObjectInterface>& object,
                     std::vector<zelk_IG_ContextualMenuItem>& base) {
  const auto box = AsStudentBox(object);
  // A collapsed or empty box gets no items; base stays as it was and false comes back.
  if (!box || !box->IsExpanded() || box->CountContainedObjects() < 1) return false;
  base.push_back({QStringLiteral("Add All To Selection"), qvlCanvas::kMenuAddAllToSelection});
  base.push_back({QStringLiteral("Remove All From Selection"), qvlCanvas::kMenuRemoveAllFromSelection});
  base.push_back({QStringLiteral("-"), -1});
  base.push_back({QStringLiteral("Select All"), qvlCanvas::kMenuSelectAll});
  base.push_back({QStringLiteral("Unselect All"), qvlCanvas::kMenuUnselectAll});
  return true;
}

bool BoxMenuAction(qvlCanvas& c, const std::shared_ptr<zelk_IG_ObjectInterface>& object, int tag,
                   Qt::KeyboardModifiers modifiers) {
  const bool picks = tag == qvlCanvas::kMenuSelectAll || tag == qvlCanvas::kMenuAddAllToSelection;
  const bool unpicks = tag == qvlCanvas::kMenuUnselectAll || tag == qvlCanvas::kMenuRemoveAllFromSelection;
  // An unknown item changes nothing; in particular it does not clear what
  // the user had selected.
  if (!picks && !unpicks) {
    Beep();
    return false;
  }
  const auto box = AsStudentBox(object);
  // An object that is no such box and a box with no place on the canvas both leave place empty, so
  // the one test below covers both.
  const auto place = box ? c.GetObjectHierarchyInfo(box.get()) : std::nullopt;
  if (!place) {
    Beep();
    return false;
  }
  auto action = std::make_shared<zelk_IG_LegacyUndoAction>(QStringLiteral("Change Selection"), 1, 0);
  // The box is recorded first, with the picks it has now, because both the clearing and the
  // picking below alter them.
  action->AddAffectedObject(std::make_shared<zelk_IG_ObjectUndoObject>(zelk_UndoObjectCore::kChange, box, place));
  // "Select All" and "Unselect All" act on this box alone; the other two
  // items, or any item chosen with Shift, keep the rest of the selection.
  const bool alone = !(modifiers & Qt::ShiftModifier) && tag != qvlCanvas::kMenuAddAllToSelection &&
                     tag != qvlCanvas::kMenuRemoveAllFromSelection;
  if (alone) {
    action->AddAffectedObject(std::make_shared<zelk_IG_SelectionUndoObject>(*c.Selection()));
    c.UnselectAllObjects(true, false);
    // The clearing can take in this box too and so must come before its own change, or Select All
    // would lose its picks again. For Unselect All it means that picks in the current page's other
    // boxes go as well.
    UnpickAll(c, c.GetCurrentPage(), action.get(), false);
  }
  if (picks)
    box->SelectAllObjects();
  else
    box->UnselectAllObjects();
  if (const auto area = c.GetObjectRefreshBoundary(box.get())) c.Redraw(&*area);
  if (action->CountAffectedObjects() >= 1) c.AddActionToUndoCenter(action);
  return true;
}

// ---------------------------------------------------------------- collecting students

// Taking students out is the one implementation for every command that
// does it (auto-distribute, auto-group, the menus). It stays linear in the
// students of the page: the loose students leave their layer in one pass,
// recorded as one change of the layer's order; the selection loses them in
// one pass and is announced and repainted once. A group goes with its
// students only when this call emptied it: a group that was empty already
// is the user's to keep.
std::vector<StudentPtr> CollectStudents(qvlCanvas& c, qint64 page, bool selectedOnly, bool sectionsOnly, bool remove,
                                        zelk_CompoundUndoAction* compound) {
  // The result lists loose students first, then those of the sections from the first up, then
  // those of the groups from the last down. Within a layer or box the last one leads: loose
  // students A, B, C come back as C, B, A.
  std::vector<StudentPtr> taken;
  const auto documentPage = c.GetDocumentPage(page);
  if (!documentPage) return taken;
  bool changed = false;
  if (!sectionsOnly) {
    const qint64 count = c.CountObjects(page, qvlCanvas::kStudentsLayer);
    std::unordered_set<const zelk_IG_ObjectInterface*> leaving;
    for (qint64 i = count; i >= 1; --i) {
      auto s = qvlCanvasQueries::StudentAt(c, page, i);
      if (!s || (selectedOnly && !c.IsObjectSelected(s.get()))) continue;
      // taken holds the students through shared pointers, so the plain pointers in leaving stay
      // valid while the selection and the layer let go of them.
      taken.push_back(s);
      if (remove) leaving.insert(s.get());
    }
    if (!leaving.empty()) {
      if (compound) {
        auto order = std::make_shared<zelk_IG_LayerOrderUndoAction>(
            leaving.size() == 1 ? QStringLiteral("Remove Student From Outer Level")
                                : QStringLiteral("Remove Students From Outer Level"));
        // The two orders are read from the layer while it is still full: with A, B, C and B
        // leaving, before is A, B, C and after is A, C. This must stay ahead of DeleteObjects.
        zelk_IG_LayerOrderUndoAction::LayerOrder layer{page, qvlCanvas::kStudentsLayer, {}, {}};
        for (qint64 i = 1; i <= count; ++i) {
          auto o = c.GetObject(page, qvlCanvas::kStudentsLayer, i);
          // The copy into after has to come ahead of the move into before, which leaves o empty.
          if (leaving.count(o.get()) == 0) layer.after.push_back(o);
          layer.before.push_back(std::move(o));
        }
        order->Layers().push_back(std::move(layer));
        compound->AddAction(order);
      }
      c.Selection()->RemoveObjects(leaving);
      documentPage->DeleteObjects(leaving);
      changed = true;
    }
  }
  const auto fromBox = [&](const std::shared_ptr<qvlCollapsableContainerObject>& box) {
    if (!box || box->CountContainedObjects() == 0) return;
    // The record must precede TakeObjects below, or undo would bring back the box without its
    // students.
    if (compound) {
      if (const auto place = c.GetObjectHierarchyInfo(box.get()))
        compound->AddAction(std::make_shared<zelk_IG_ObjectUndoAction>(QStringLiteral("Change Container Contents"),
                                                                       zelk_UndoActionCore::kChange, box, place));
      else
        Beep();
    }
    if (selectedOnly && box->CountSelectedObjects() == 0) return;
    // One pass over the rows, last row first in the result.
    const auto rows = remove ? box->TakeObjects(selectedOnly) : box->ContainedObjects(selectedOnly);
    for (auto it = rows.rbegin(); it != rows.rend(); ++it)
      if (auto s = std::dynamic_pointer_cast<qvlStudentObject>(*it)) taken.push_back(s);
  };
  for (qint64 i = 1; i <= c.CountObjects(page, qvlCanvas::kSectionsLayer); ++i)
    fromBox(qvlCanvasQueries::BoxAt(c, page, qvlCanvas::kSectionsLayer, i));
  if (!sectionsOnly) {
    // Runs from the last group down because emptied groups are deleted on the way: deleting 3
    // leaves 1 and 2 in place, while an upward walk would pass over the group that slides into the
    // freed position.
    for (qint64 i = c.CountObjects(page, qvlCanvas::kGroupsLayer); i >= 1; --i) {
      auto group = qvlCanvasQueries::GroupAt(c, page, i);
      // Read before fromBox takes the students, to tell a group emptied here from one that was
      // empty before. It is false for a null group, which keeps the tests below from reaching
      // through it.
      const bool hadStudents = group && group->CountContainedObjects() > 0;
      fromBox(group);
      if (!remove || !hadStudents || group->CountContainedObjects() > 0) continue;
      if (compound) {
        // The deletion is recorded after the change of contents, and while the group still has a
        // place to record.
        if (const auto place = c.GetObjectHierarchyInfo(group.get()))
          compound->AddAction(std::make_shared<zelk_IG_ObjectUndoAction>(QStringLiteral("Delete Empty Group"),
                                                                         zelk_UndoActionCore::kDelete, group, place));
      }
      c.RemoveObjectFromSelection(group, 1, 1);
      c.DeleteObject(page, group.get(), qvlCanvas::kDoNotNotify);
      changed = true;
    }
  }
  // Covers students taken out of boxes, since fromBox does not set the flag itself. Without
  // remove, changed stays false, and nothing is marked dirty, announced or repainted.
  if (remove && !taken.empty()) changed = true;
  if (changed) {
    c.RefreshHitTester();
    c.SetDirty(true);
    c.ProcessSelectionChanged();
    c.Redraw(nullptr);
  }
  return taken;
}

}  // namespace qvlCanvasPicking
