// Undo and redo of the canvas: the legacy actions of the tools, the compound
// actions of the editing commands, page and layer switches.

#include "zelk_IG_Canvas.h"

#include "zelk_IG_CanvasPage.h"
#include "zelk_IG_CanvasUndoReplay.h"
#include "zelk_IG_CanvasUndoActions.h"
#include "zelk_IG_Object.h"
#include "zelk_IG_ObjectGroup.h"
#include "zelk_DictionaryUndoAction.h"
#include "zelk_UndoCenter.h"

#include "UserServices.h"

#include <QRegion>

#include <algorithm>
#include <unordered_set>

// ---------------------------------------------------------------- the undo center facade

bool zelk_IG_Canvas::CanUndo() const { return pUndoCenter && pUndoCenter->UndoStackCount() >= 1; }
bool zelk_IG_Canvas::CanRedo() const { return pUndoCenter && pUndoCenter->RedoStackCount() >= 1; }
QString zelk_IG_Canvas::GetUndoMenuText() const { return pUndoCenter ? pUndoCenter->GetUndoMenuText() : QString(); }
QString zelk_IG_Canvas::GetRedoMenuText() const { return pUndoCenter ? pUndoCenter->GetRedoMenuText() : QString(); }
qint64 zelk_IG_Canvas::UndoStackCount() const { return pUndoCenter ? pUndoCenter->UndoStackCount() : 0; }
qint64 zelk_IG_Canvas::RedoStackCount() const { return pUndoCenter ? pUndoCenter->RedoStackCount() : 0; }
qint64 zelk_IG_Canvas::MaxUndo() const { return pUndoCenter ? pUndoCenter->MaxUndo() : 0; }

void zelk_IG_Canvas::AddActionToUndoCenter(const std::shared_ptr<zelk_UndoActionCore>& action) {
  if (pUndoCenter && action && !m_undoReplay->IsReplaying()) pUndoCenter->AddAction(action);
}

bool zelk_IG_Canvas::IsUndoingOrRedoing() const { return m_undoReplay->IsReplaying(); }

void zelk_IG_Canvas::ClearUndoCenter() {
  if (pUndoCenter) pUndoCenter->Clear();
}

void zelk_IG_Canvas::ShowUndoDebugState() {
  if (pUndoCenter) pUndoCenter->ShowDebugState();
}

// ---------------------------------------------------------------- recording helpers

std::shared_ptr<zelk_IG_ObjectsUndoAction> zelk_IG_Canvas::BuildUndoActionForSelectedObjects(const QString& menuText,
                                                                                             int actionType,
                                                                                             int undoOrder,
                                                                                             int redoOrder) {
  if (!HasSelection()) return nullptr;
  auto action = std::make_shared<zelk_IG_ObjectsUndoAction>(menuText, actionType, undoOrder, redoOrder);
  for (const ObjectPtr& o : pSelectedObjects->Members())
    if (auto canvasObject = std::dynamic_pointer_cast<zelk_IG_Object>(o))
      action->AddAction(
          std::make_shared<zelk_IG_ObjectUndoAction>(menuText, actionType, canvasObject, PlaceOrCurrent(o.get())));
  return action;
}

void zelk_IG_Canvas::PrepareSelectedObjectsForUndo(bool withSelection, int actionType, zelk_IG_LegacyUndoAction* action,
                                                   int order) {
  if (!action || !HasSelection()) return;
  std::vector<std::shared_ptr<zelk_IG_ObjectUndoObject>> records;
  for (const ObjectPtr& o : pSelectedObjects->Members())
    if (auto canvasObject = std::dynamic_pointer_cast<zelk_IG_Object>(o))
      records.push_back(std::make_shared<zelk_IG_ObjectUndoObject>(actionType, canvasObject, PlaceOrCurrent(o.get())));
  // Into an empty action the ordered add makes a stable sort by position;
  // sorted first, every record goes to the end instead of into the middle.
  if (action->CountAffectedObjects() == 0 && (order == 1 || order == 2))
    std::stable_sort(records.begin(), records.end(), [order](const auto& a, const auto& b) {
      const qint64 pa = a->OriginalHierarchyInfo()->Position(), pb = b->OriginalHierarchyInfo()->Position();
      return order == 1 ? pa < pb : pa > pb;
    });
  for (const auto& record : records) action->AddAffectedObject(record, order);
  if (withSelection) action->AddAffectedObject(std::make_shared<zelk_IG_SelectionUndoObject>(*pSelectedObjects), order);
}

std::shared_ptr<zelk_IG_LegacyUndoAction> zelk_IG_Canvas::PrepareSelectedObjectsForUndo(
    bool withSelection, int actionType, const QString& menuText, int order, int undoDirection, int redoDirection) {
  auto action = std::make_shared<zelk_IG_LegacyUndoAction>(menuText, undoDirection, redoDirection);
  PrepareSelectedObjectsForUndo(withSelection, actionType, action.get(), order);
  return action;
}

// ---------------------------------------------------------------- undo and redo

void zelk_IG_Canvas::AddShownAreas(QRegion& region, const std::vector<const zelk_IG_ObjectInterface*>& objects) const {
  // Uniting rectangles one by one into a region costs more with every
  // rectangle; past a handful their bounding rectangle is repainted instead,
  // which a step touching thousands of objects covers nearly anyway.
  constexpr size_t kMostSeparateAreas = 32;
  std::vector<QRect> areas;
  const auto add = [&](const zelk_IG_ObjectInterface* o) {
    const QRect r = ObjectAreaOnControl(o);
    if (!r.isEmpty()) areas.push_back(r);
  };
  for (const auto* o : objects) add(o);
  for (const ObjectPtr& o : pSelectedObjects->Members()) add(o.get());
  add(GetMouseOverObject().get());
  if (areas.size() <= kMostSeparateAreas) {
    for (const QRect& r : areas) region += r;
    return;
  }
  QRect bounds;
  for (const QRect& r : areas) bounds |= r;
  region += bounds;
}

bool zelk_IG_Canvas::Undo() { return m_undoReplay->UndoOrRedo(true); }
bool zelk_IG_Canvas::Redo() { return m_undoReplay->UndoOrRedo(false); }
void zelk_IG_Canvas::DoProcessUndoAction(const std::shared_ptr<zelk_UndoActionCore>& a) {
  m_undoReplay->DoProcessUndoAction(a);
}
void zelk_IG_Canvas::DoProcessRedoAction(const std::shared_ptr<zelk_UndoActionCore>& a) {
  m_undoReplay->DoProcessRedoAction(a);
}
