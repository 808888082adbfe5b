/*
 * Captures the selected objects before a command changes them, so that the replay can bring them
 * back. Both recording methods walk the canvas's selection, pass over members that are not
 * zelk_IG_Object, and give each remaining one its place through PlaceOrCurrent. They differ in
 * where the records go: into a new compound action, or into a legacy action owned by the caller.
 * Neither hands anything to the undo center.
 */
#include "zelk_IG_CanvasUndoRecorder.h"

#include "zelk_IG_Canvas.h"
#include "zelk_IG_CanvasUndoActions.h"
#include "zelk_IG_Object.h"
#include "zelk_IG_ObjectGroup.h"

#include <algorithm>
#include <vector>

using ObjectPtr = zelk_IG_Canvas::ObjectPtr;

zelk_IG_CanvasUndoRecorder::zelk_IG_CanvasUndoRecorder(zelk_IG_Canvas& canvas) : c(canvas) {}

std::optional<zelk_IG_ObjectHierarchyInfo> zelk_IG_CanvasUndoRecorder::PlaceOrCurrent(
    const zelk_IG_ObjectInterface* object) const {
  // The result always holds a value. Position 0 stands for no real place: the replay inserts at
  // positions above 0 and otherwise adds the object to the layer without a position.
  if (auto place = c.GetObjectHierarchyInfo(object)) return place;
  return zelk_IG_ObjectHierarchyInfo(c.GetCurrentPage(), c.GetCurrentLayer(), 0);
}

std::shared_ptr<zelk_IG_ObjectsUndoAction> zelk_IG_CanvasUndoRecorder::BuildForSelectedObjects(const QString& menuText,
                                                                                               int actionType,
                                                                                               int undoOrder,
                                                                                               int redoOrder) const {
  if (!c.HasSelection()) return nullptr;
  auto action = std::make_shared<zelk_IG_ObjectsUndoAction>(menuText, actionType, undoOrder, redoOrder);
  // The selection's order does not matter here, since AddAction sorts by place.
  for (const ObjectPtr& o : c.pSelectedObjects->Members())
    if (auto canvasObject = std::dynamic_pointer_cast<zelk_IG_Object>(o))
      action->AddAction(
          std::make_shared<zelk_IG_ObjectUndoAction>(menuText, actionType, canvasObject, PlaceOrCurrent(o.get())));
  return action;
}

void zelk_IG_CanvasUndoRecorder::PrepareSelectedObjects(bool withSelection, int actionType,
                                                        zelk_IG_LegacyUndoAction* action, int order) const {
  if (!action || !c.HasSelection()) return;
  std::vector<std::shared_ptr<zelk_IG_ObjectUndoObject>> records;
  for (const ObjectPtr& o : c.pSelectedObjects->Members())
    if (auto canvasObject = std::dynamic_pointer_cast<zelk_IG_Object>(o))
      records.push_back(std::make_shared<zelk_IG_ObjectUndoObject>(actionType, canvasObject, PlaceOrCurrent(o.get())));
  // Into an empty action the ordered add makes a stable sort by position;
  // sorted first, every record goes to the end instead of into the middle.
  if (action->CountAffectedObjects() == 0 && (order == 1 || order == 2))
    std::stable_sort(records.begin(), records.end(), [order](const auto& a, const auto& b) {
      // Each record was given a place above, so the optionals hold values. Positions 7, 2, 5
      // become 2, 5, 7 for order 1 and 7, 5, 2 for order 2.
      const qint64 pa = a->OriginalHierarchyInfo()->Position(), pb = b->OriginalHierarchyInfo()->Position();
      return order == 1 ? pa < pb : pa > pb;
    });
  for (const auto& record : records) action->AddAffectedObject(record, order);
  if (withSelection)
    action->AddAffectedObject(std::make_shared<zelk_IG_SelectionUndoObject>(*c.pSelectedObjects), order);
}
