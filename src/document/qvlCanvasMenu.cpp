// The contextual menu of section and group boxes: picking or unpicking all
// the students a box lists, and the rule that keeps contained students where
// they are when undo puts objects back.

#include "qvlCanvas.h"

#include "qvlGroupObject.h"
#include "qvlSectionObject.h"
#include "qvlStudentObject.h"
#include "UserServices.h"
#include "zelk_IG_CanvasUndoActions.h"

namespace {
std::shared_ptr<qvlCollapsableContainerObject> AsStudentBox(const zelk_IG_Canvas::ObjectPtr& o) {
  if (auto section = std::dynamic_pointer_cast<qvlSectionObject>(o)) return section;
  if (auto group = std::dynamic_pointer_cast<qvlGroupObject>(o)) return group;
  return nullptr;
}
}  // namespace

bool qvlCanvas::ConstructContextualMenu(std::vector<zelk_IG_ContextualMenuItem>& base, qint64 x, qint64 y) {
  if (x == -1 || y == -1) return false;  // not opened at the pointer
  pContextClickObject = GetMouseOverObject();
  const auto box = AsStudentBox(pContextClickObject);
  if (!box || !box->IsExpanded() || box->CountContainedObjects() < 1) return false;
  base.push_back({QStringLiteral("Add All To Selection"), kMenuAddAllToSelection});
  base.push_back({QStringLiteral("Remove All From Selection"), kMenuRemoveAllFromSelection});
  base.push_back({QStringLiteral("-"), -1});
  base.push_back({QStringLiteral("Select All"), kMenuSelectAll});
  base.push_back({QStringLiteral("Unselect All"), kMenuUnselectAll});
  return true;
}

bool qvlCanvas::ContextualMenuAction(const zelk_IG_ContextualMenuItem& item, Qt::KeyboardModifiers modifiers) {
  const int tag = item.tag;
  const bool picks = tag == kMenuSelectAll || tag == kMenuAddAllToSelection;
  const bool unpicks = tag == kMenuUnselectAll || tag == kMenuRemoveAllFromSelection;
  // An unknown item changes nothing; in particular it does not clear what
  // the user had selected.
  if (!picks && !unpicks) {
    Beep();
    return false;
  }
  const auto box = AsStudentBox(pContextClickObject);
  const auto place = box ? GetObjectHierarchyInfo(box.get()) : std::nullopt;
  if (!place) {
    Beep();
    return false;
  }
  auto action = std::make_shared<zelk_IG_LegacyUndoAction>(QStringLiteral("Change Selection"), 1, 0);
  action->AddAffectedObject(std::make_shared<zelk_IG_ObjectUndoObject>(zelk_UndoObjectCore::kChange, box, place));
  // "Select All" and "Unselect All" act on this box alone; the other two
  // items, or any item chosen with Shift, keep the rest of the selection.
  const bool alone =
      !(modifiers & Qt::ShiftModifier) && tag != kMenuAddAllToSelection && tag != kMenuRemoveAllFromSelection;
  if (alone) {
    action->AddAffectedObject(std::make_shared<zelk_IG_SelectionUndoObject>(*Selection()));
    UnselectAllObjects(true, false);
    UnselectAllInternalObjects(GetCurrentPage(), action.get(), false);
  }
  if (picks)
    box->SelectAllObjects();
  else
    box->UnselectAllObjects();
  if (const auto area = GetObjectRefreshBoundary(box.get())) Redraw(&*area);
  if (action->CountAffectedObjects() >= 1) AddActionToUndoCenter(action);
  NeedsStudentInfoTextUpdated();
  return true;
}

bool qvlCanvas::FixObjectInHierarchyToStored(const ObjectPtr& object, const zelk_IG_ObjectHierarchyInfo& info) {
  // Already in place (nearly every record of a large step): the answer
  // needs no search through the boxes.
  if (object && GetObject(info.Page(), info.Layer(), info.Position()) == object) return true;
  // A student listed in a box lives there, not on a layer: putting it back
  // on the layer an older record names would show it twice.
  if (auto* student = dynamic_cast<const qvlStudentObject*>(object.get()); student && IsStudentContained(student))
    return true;
  return zelk_IG_Canvas::FixObjectInHierarchyToStored(object, info);
}
