// Undo and redo of the canvas: the legacy actions of the tools, the compound
// actions of the editing commands, page and layer switches.

#include "zelk_IG_Canvas.h"

#include "zelk_IG_CanvasPage.h"
#include "zelk_IG_CanvasPainter.h"
#include "zelk_IG_CanvasUndoRecorder.h"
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
// With no undo center the facade answers as for an empty history: nothing to undo or redo, empty
// menu texts and counts of 0.
QString zelk_IG_Canvas::GetUndoMenuText() const { return pUndoCenter ? pUndoCenter->GetUndoMenuText() : QString(); }
QString zelk_IG_Canvas::GetRedoMenuText() const { return pUndoCenter ? pUndoCenter->GetRedoMenuText() : QString(); }
qint64 zelk_IG_Canvas::UndoStackCount() const { return pUndoCenter ? pUndoCenter->UndoStackCount() : 0; }
qint64 zelk_IG_Canvas::RedoStackCount() const { return pUndoCenter ? pUndoCenter->RedoStackCount() : 0; }
qint64 zelk_IG_Canvas::MaxUndo() const { return pUndoCenter ? pUndoCenter->MaxUndo() : 0; }

// Actions offered during an undo or redo are dropped. The replay works through ordinary canvas
// methods such as InsertObject and SetCurrentPage, and a step added from there would put the
// replay itself into the history.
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

// ---------------------------------------------------------------- recording (zelk_IG_CanvasUndoRecorder)

std::shared_ptr<zelk_IG_ObjectsUndoAction> zelk_IG_Canvas::BuildUndoActionForSelectedObjects(const QString& menuText,
                                                                                             int actionType,
                                                                                             int undoOrder,
                                                                                             int redoOrder) {
  // This just builds the action; it enters the history when the caller hands it to
  // AddActionToUndoCenter.
  return m_undoRecorder->BuildForSelectedObjects(menuText, actionType, undoOrder, redoOrder);
}
void zelk_IG_Canvas::PrepareSelectedObjectsForUndo(bool withSelection, int actionType, zelk_IG_LegacyUndoAction* action,
                                                   int order) {
  m_undoRecorder->PrepareSelectedObjects(withSelection, actionType, action, order);
}
std::shared_ptr<zelk_IG_LegacyUndoAction> zelk_IG_Canvas::PrepareSelectedObjectsForUndo(
    bool withSelection, int actionType, const QString& menuText, int order, int undoDirection, int redoDirection) {
  // Unlike BuildUndoActionForSelectedObjects this does not give null for an empty selection, but
  // an action without affected objects. The order sets how records are listed, the directions how
  // they are walked: with order 1, positions 2 and 5 are listed as 2, 5, and a direction of 1
  // makes the replay take 5 first.
  auto action = std::make_shared<zelk_IG_LegacyUndoAction>(menuText, undoDirection, redoDirection);
  m_undoRecorder->PrepareSelectedObjects(withSelection, actionType, action.get(), order);
  return action;
}
std::optional<zelk_IG_ObjectHierarchyInfo> zelk_IG_Canvas::PlaceOrCurrent(const zelk_IG_ObjectInterface* object) const {
  return m_undoRecorder->PlaceOrCurrent(object);
}

// ---------------------------------------------------------------- undo and redo

void zelk_IG_Canvas::AddShownAreas(QRegion& region, const std::vector<const zelk_IG_ObjectInterface*>& objects) const {
  // The replay calls this twice for a partly repainted step, before and after applying it, so the
  // region gathers both the old and the new places.
  m_painter->AddShownAreas(region, objects);
}

// False means that nothing was done: the stack was empty, or another undo or redo was still
// running.
bool zelk_IG_Canvas::Undo() { return m_undoReplay->UndoOrRedo(true); }
bool zelk_IG_Canvas::Redo() { return m_undoReplay->UndoOrRedo(false); }
// Applies the action alone. It does not take a step from the undo center, mark the canvas as
// replaying, or do the repaint and notifications that Undo ends with.
void zelk_IG_Canvas::DoProcessUndoAction(const std::shared_ptr<zelk_UndoActionCore>& a) {
  m_undoReplay->DoProcessUndoAction(a);
}
void zelk_IG_Canvas::DoProcessRedoAction(const std::shared_ptr<zelk_UndoActionCore>& a) {
  m_undoReplay->DoProcessRedoAction(a);
}
