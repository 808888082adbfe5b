// The contextual menu of section and group boxes (its items and their work
// are qvlCanvasPicking's), and the rule that keeps contained students where
// they are when undo puts objects back.

#include "qvlCanvas.h"

#include "qvlCanvasPicking.h"
#include "qvlStudentObject.h"

bool qvlCanvas::ConstructContextualMenu(std::vector<zelk_IG_ContextualMenuItem>& base, qint64 x, qint64 y) {
  if (x == -1 || y == -1) return false;  // not opened at the pointer
  pContextClickObject = GetMouseOverObject();
  return qvlCanvasPicking::AddBoxMenuItems(pContextClickObject, base);
}

bool qvlCanvas::ContextualMenuAction(const zelk_IG_ContextualMenuItem& item, Qt::KeyboardModifiers modifiers) {
  if (!qvlCanvasPicking::BoxMenuAction(*this, pContextClickObject, item.tag, modifiers)) return false;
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
