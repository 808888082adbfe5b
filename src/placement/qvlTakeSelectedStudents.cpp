#include "qvlTakeSelectedStudents.h"

#include "UserServices.h"
#include "qvlCanvas.h"
#include "qvlCanvasPage.h"
#include "qvlGroupObject.h"
#include "qvlSectionObject.h"
#include "qvlStudentObject.h"
#include "zelk_IG_CanvasUndoActions.h"

std::vector<std::shared_ptr<qvlStudentObject>> TakeSelectedStudents(qvlCanvas& canvas, qint64 page,
                                                                    zelk_CompoundUndoAction* record) {
  std::vector<std::shared_ptr<qvlStudentObject>> taken;
  if (page < 1 || page > canvas.CountPages()) return taken;
  bool selectionChanged = false;
  // The loose students leave as one change of the layer's contents: undo and
  // redo then put the whole layer back in one pass instead of searching the
  // layer for every student.
  const qint64 looseLayer = qvlCanvas::kStudentsLayer;
  std::vector<zelk_IG_Canvas::ObjectPtr> before, after;
  std::vector<std::shared_ptr<qvlStudentObject>> loose;
  for (qint64 i = 1; i <= canvas.CountObjects(page, looseLayer); ++i) {
    auto o = canvas.GetObject(page, looseLayer, i);
    before.push_back(o);
    auto s = std::dynamic_pointer_cast<qvlStudentObject>(o);
    if (s && canvas.IsObjectSelected(s.get()))
      loose.push_back(std::move(s));
    else
      after.push_back(std::move(o));
  }
  if (!loose.empty()) {
    if (record) {
      auto order = std::make_shared<zelk_IG_LayerOrderUndoAction>(QStringLiteral("Remove Students From Outer Level"));
      order->Layers().push_back({page, looseLayer, before, after});
      record->AddAction(order);
    }
    for (auto it = loose.rbegin(); it != loose.rend(); ++it) {
      canvas.RemoveObjectFromSelection(*it, 1, 1);
      taken.push_back(*it);
    }
    const auto documentPage = canvas.GetDocumentPage(page);
    documentPage->DeleteAllObjects(looseLayer);
    for (const auto& o : after) documentPage->AddObject(o, looseLayer);
    canvas.RefreshHitTester();
    canvas.SetDirty(true);
    selectionChanged = true;
  }
  const auto fromBox = [&](const std::shared_ptr<qvlCollapsableContainerObject>& box, qint64 layer, qint64 n) {
    if (!box || box->CountSelectedObjects() == 0) return;
    if (record)
      record->AddAction(std::make_shared<zelk_IG_ObjectUndoAction>(QStringLiteral("Change Container Contents"),
                                                                   zelk_UndoActionCore::kChange, box,
                                                                   zelk_IG_ObjectHierarchyInfo(page, layer, n)));
    for (qint64 row = box->CountContainedObjects(); row >= 1; --row) {
      if (!box->IsObjectSelected(row)) continue;
      if (auto s = std::dynamic_pointer_cast<qvlStudentObject>(box->GetObject(row, true))) taken.push_back(s);
    }
  };
  for (qint64 n = 1; n <= canvas.CountObjects(page, qvlCanvas::kSectionsLayer); ++n)
    fromBox(
        std::dynamic_pointer_cast<qvlCollapsableContainerObject>(canvas.GetObject(page, qvlCanvas::kSectionsLayer, n)),
        qvlCanvas::kSectionsLayer, n);
  for (qint64 n = canvas.CountObjects(page, qvlCanvas::kGroupsLayer); n >= 1; --n) {
    auto group = std::dynamic_pointer_cast<qvlGroupObject>(canvas.GetObject(page, qvlCanvas::kGroupsLayer, n));
    if (!group) continue;
    const bool hadStudents = group->CountContainedObjects() > 0;
    fromBox(group, qvlCanvas::kGroupsLayer, n);
    if (!hadStudents || group->CountContainedObjects() > 0) continue;
    if (record)
      record->AddAction(std::make_shared<zelk_IG_ObjectUndoAction>(
          QStringLiteral("Delete Empty Group"), zelk_UndoActionCore::kDelete, group,
          zelk_IG_ObjectHierarchyInfo(page, qvlCanvas::kGroupsLayer, n)));
    canvas.RemoveObjectFromSelection(group, 1, 1);
    canvas.DeleteObject(page, qvlCanvas::kGroupsLayer, n, zelk_IG_Canvas::kDoNotNotify);
    selectionChanged = true;
  }
  if (selectionChanged) canvas.ProcessSelectionChanged();
  return taken;
}
