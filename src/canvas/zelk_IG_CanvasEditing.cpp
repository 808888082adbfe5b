// The selection of the canvas and its editing commands, handed to
// zelk_IG_CanvasSelection and zelk_IG_CanvasEditor.

#include "zelk_IG_Canvas.h"

#include "zelk_IG_CanvasEditor.h"
#include "zelk_IG_CanvasSelection.h"
#include "zelk_IG_CanvasPage.h"
#include "zelk_IG_CanvasUndoActions.h"
#include "zelk_IG_Clipboard.h"
#include "zelk_IG_Object.h"
#include "zelk_IG_ObjectGroup.h"
#include "zelk_IG_Tool.h"
#include "zelk_ThreadUtils.h"
#include "zelk_UndoCenter.h"

#include "UserServices.h"

#include <unordered_set>

// ---------------------------------------------------------------- selection

bool zelk_IG_Canvas::IsObjectSelected(const zelk_IG_ObjectInterface* object) const {
  // A null object counts as not selected and never reaches HasObject, so the result of a failed
  // lookup can be passed straight in.
  return object && pSelectedObjects->HasObject(object);
}

qint64 zelk_IG_Canvas::CountSelectedObjects() const { return pSelectedObjects->Count(); }

// The index goes to the selection's Item unchanged; no range check is made here.
zelk_IG_Canvas::ObjectPtr zelk_IG_Canvas::GetSelectedObject(qint64 i) const { return pSelectedObjects->Item(i); }

// Paste and duplicate in the editor read this twice, before and after they replace the selection,
// and redraw the union of both areas.
zelk_IG_Boundary zelk_IG_Canvas::GetSelectionBoundary() const { return m_selection->GetSelectionBoundary(); }
void zelk_IG_Canvas::AddObjectToSelection(const ObjectPtr& object, int redraw, int trigger) {
  m_selection->AddObjectToSelection(object, redraw, trigger);
}
void zelk_IG_Canvas::RemoveObjectFromSelection(const ObjectPtr& object, int redraw, int trigger) {
  m_selection->RemoveObjectFromSelection(object, redraw, trigger);
}
void zelk_IG_Canvas::AddGroupToSelection(const zelk_IG_ObjectGroup& group, int redraw, int trigger) {
  m_selection->AddGroupToSelection(group, redraw, trigger);
}
void zelk_IG_Canvas::UnselectAllObjects(bool redraw, bool recordUndo) {
  m_selection->UnselectAllObjects(redraw, recordUndo);
}
void zelk_IG_Canvas::SelectAllObjects(qint64 page, qint64 layer, bool redraw, bool recordUndo) {
  m_selection->SelectAllObjects(page, layer, redraw, recordUndo);
}

// Must run after the selection holds its final content: the editor changes pSelectedObjects
// directly when it pastes, duplicates or deletes, and calls this afterwards. The menu update is
// requested before the signal, so slots connected directly run after that request and inside this
// call.
void zelk_IG_Canvas::ProcessSelectionChanged() {
  zelk_ThreadUtils::EnableMenuItemsOnMainThread();
  Q_EMIT selectionChanged();
}

// Adds to whatever the group already holds, without clearing it first, and hands over the
// selection's own pointers rather than duplicated objects. The selection itself stays as it was.
void zelk_IG_Canvas::AddSelectedObjectsToGroup(zelk_IG_ObjectGroup& group) const {
  for (const ObjectPtr& o : pSelectedObjects->Members()) group.AddObject(o);
}

// ---------------------------------------------------------------- clipboard and editing (zelk_IG_CanvasEditor)

void zelk_IG_Canvas::Copy(zelk_IG_Clipboard* clipboard, ObjectMap* map) { m_editor->Copy(clipboard, map); }
// The returned compound is the one to go on using. If null was passed and something was selected,
// it is a new compound that the editor has already added to the undo center, so the caller must
// not add it again; a compound passed in is left for the caller to record.
std::shared_ptr<zelk_CompoundUndoAction> zelk_IG_Canvas::Cut(zelk_IG_Clipboard* clipboard, ObjectMap* map,
                                                             std::shared_ptr<zelk_CompoundUndoAction> compound) {
  return m_editor->Cut(clipboard, map, std::move(compound));
}
std::shared_ptr<zelk_CompoundUndoAction> zelk_IG_Canvas::Paste(zelk_IG_Clipboard* clipboard, bool keepLayers,
                                                               ObjectMap* map,
                                                               std::shared_ptr<zelk_CompoundUndoAction> compound) {
  return m_editor->Paste(clipboard, keepLayers, map, std::move(compound));
}
// Unlike the overload above, this one takes a target point in zoomed units. The editor divides it
// by pZoomFactor, so x = 300 at zoom 2 becomes 150 in canvas units.
std::shared_ptr<zelk_CompoundUndoAction> zelk_IG_Canvas::Paste(zelk_IG_Clipboard* clipboard, bool keepLayers, qint64 x,
                                                               qint64 y, ObjectMap* map,
                                                               std::shared_ptr<zelk_CompoundUndoAction> compound) {
  return m_editor->Paste(clipboard, keepLayers, x, y, map, std::move(compound));
}
// The optional map receives a pair of original and copy for each object duplicated. For a paste,
// both halves of a pair are the pasted object.
std::shared_ptr<zelk_CompoundUndoAction> zelk_IG_Canvas::DuplicateSelectedObjects(
    ObjectMap* map, std::shared_ptr<zelk_CompoundUndoAction> compound) {
  return m_editor->DuplicateSelectedObjects(map, std::move(compound));
}
// An empty name is replaced by the editor's own "Delete Object" or "Delete Objects", and the
// number of selected objects decides which of the two names is used.
std::shared_ptr<zelk_CompoundUndoAction> zelk_IG_Canvas::DeleteSelectedObjects(
    const QString& nameOne, const QString& nameMany, std::shared_ptr<zelk_CompoundUndoAction> compound) {
  return m_editor->DeleteSelectedObjects(nameOne, nameMany, std::move(compound));
}
// The four align commands take an edge position in zoomed control units, which the editor divides
// by the zoom factor.
void zelk_IG_Canvas::AlignSelectedObjectsLeftEdgeTo(qint64 x) { m_editor->AlignSelectedObjectsLeftEdgeTo(x); }
void zelk_IG_Canvas::AlignSelectedObjectsRightEdgeTo(qint64 x) { m_editor->AlignSelectedObjectsRightEdgeTo(x); }
void zelk_IG_Canvas::AlignSelectedObjectsTopEdgeTo(qint64 y) { m_editor->AlignSelectedObjectsTopEdgeTo(y); }
void zelk_IG_Canvas::AlignSelectedObjectsBottomEdgeTo(qint64 y) { m_editor->AlignSelectedObjectsBottomEdgeTo(y); }
// Takes distances in canvas units, applied without zoom scaling, unlike the align commands. It has
// no compound parameter, so the move is always an undo step of its own.
void zelk_IG_Canvas::MoveSelectedObjects(qint64 dx, qint64 dy) { m_editor->MoveSelectedObjects(dx, dy); }
std::shared_ptr<zelk_CompoundUndoAction> zelk_IG_Canvas::MoveSelectedObjectsForward(
    std::shared_ptr<zelk_CompoundUndoAction> c) {
  return m_editor->MoveSelectedObjectsForward(std::move(c));
}
std::shared_ptr<zelk_CompoundUndoAction> zelk_IG_Canvas::MoveSelectedObjectsBackward(
    std::shared_ptr<zelk_CompoundUndoAction> c) {
  return m_editor->MoveSelectedObjectsBackward(std::move(c));
}
std::shared_ptr<zelk_CompoundUndoAction> zelk_IG_Canvas::MoveSelectedObjectsToFront(
    std::shared_ptr<zelk_CompoundUndoAction> c) {
  return m_editor->MoveSelectedObjectsToFront(std::move(c));
}
std::shared_ptr<zelk_CompoundUndoAction> zelk_IG_Canvas::MoveSelectedObjectsToBack(
    std::shared_ptr<zelk_CompoundUndoAction> c) {
  return m_editor->MoveSelectedObjectsToBack(std::move(c));
}
// Layers count from 1, and a number outside the current page's layers only beeps and moves
// nothing. A position below 1 asks for the end of the layer.
std::shared_ptr<zelk_CompoundUndoAction> zelk_IG_Canvas::MoveSelectedObjectsToLayer(
    qint64 layer, qint64 position, std::shared_ptr<zelk_CompoundUndoAction> c) {
  return m_editor->MoveSelectedObjectsToLayer(layer, position, std::move(c));
}
