// Selecting the students of a page by a condition on one of their fields.
// Each student is tested once: loose students by a walk of their layer,
// students listed in boxes by one pass over each box's rows, whose picked
// marks live in the rows themselves.

#include "qvlCanvas.h"

#include "SelectionParameter.h"
#include "UserServices.h"
#include "qvlCanvasWindow.h"
#include "qvlCollapsableContainerObject.h"
#include "qvlStudentObject.h"
#include "zelk_IG_CanvasUndoActions.h"
#include "zelk_IG_ObjectGroup.h"

void qvlCanvas::SelectStudentsWithSelectionParameter(const SelectionParameter* parameter, bool includeAssigned,
                                                     bool addToSelection) {
  SelectStudentsWithSelectionParameter(parameter, includeAssigned, addToSelection,
                                       m_window && m_window->SchedulingForNextYear());
}

void qvlCanvas::SelectStudentsWithSelectionParameter(const SelectionParameter* parameter, bool includeAssigned,
                                                     bool addToSelection, bool usingNextYearFields) {
  const qint64 page = GetCurrentPage();
  if (!GetDocumentPage(page)) return;
  auto action = std::make_shared<zelk_IG_LegacyUndoAction>(QStringLiteral("Change Selection"), 1, 0);
  // The selection as it was goes into the step only if it changes.
  auto selectionBefore = std::make_shared<zelk_IG_SelectionUndoObject>(*Selection());
  bool selectionChanged = false;
  if (!addToSelection) {
    UnselectAllInternalObjects(page, action.get(), false);
    if (HasSelection()) {
      UnselectAllObjects(true, false);
      selectionChanged = true;
    }
  }

  if (parameter) {
    const auto matches = [&](const qvlStudentObject& student) {
      return student.Matches(*parameter, usingNextYearFields);
    };
    zelk_IG_ObjectGroup loose;
    for (qint64 n = 1; n <= CountObjects(page, kStudentsLayer); ++n)
      if (auto student = GetStudentForPage(page, n); student && !IsObjectSelected(student.get()) && matches(*student))
        loose.AddObject(student);
    if (loose.Count() > 0) {
      AddGroupToSelection(loose, 0, 1);
      selectionChanged = true;
    }

    zelk_IG_Boundary touched;
    const auto pickIn = [&](qint64 layer) {
      for (qint64 n = 1; n <= CountObjects(page, layer); ++n) {
        auto box = BoxOnLayer(page, layer, n);
        if (!box) continue;
        const auto recordBox = [&] {
          if (const auto place = GetObjectHierarchyInfo(box.get()))
            RecordBoxForUndo(action.get(), box, *place, false);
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
    pickIn(kGroupsLayer);
    if (includeAssigned) pickIn(kSectionsLayer);
    if (!touched.IsEmpty()) Redraw(&touched);
  }

  if (selectionChanged) {
    action->InsertAffectedObject(selectionBefore, 0);
    ProcessSelectionChanged();
  }
  if (action->CountAffectedObjects() >= 1) AddActionToUndoCenter(action);
}
