// The editing commands of the canvas: copy, cut, paste, duplicate, delete,
// align, move, stacking order and layer. Each records one undo step (into the
// compound action it is given, or into one of its own).

#include "zelk_IG_CanvasEditor.h"

#include "zelk_IG_Canvas.h"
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

using ObjectPtr = zelk_IG_Canvas::ObjectPtr;
using PagePtr = zelk_IG_Canvas::PagePtr;
using ObjectMap = zelk_IG_Canvas::ObjectMap;

namespace {
// Only a count of exactly 1 gets the singular name; 0 takes the plural.
QString NameFor(qint64 count, const QString& one, const QString& many) { return count == 1 ? one : many; }
// Passed as a plain int to ReorderSelectedObjects. Forward and front mean towards the end of a
// layer's object list, backward and back towards its start.
enum ReorderHow { kForward, kBackward, kToFront, kToBack };
}  // namespace

// The canvas is held by reference and must outlive the editor. The watched set exists from the
// start, empty, because DuplicateSelectedObjects uses it without testing for null.
zelk_IG_CanvasEditor::zelk_IG_CanvasEditor(zelk_IG_Canvas& canvas)
    : c(canvas), m_dupWatchedObjects(std::make_shared<zelk_IG_ObjectSelection>()) {}

zelk_IG_CanvasEditor::~zelk_IG_CanvasEditor() = default;

// The clipboard is emptied before the selection is looked at, so copying with nothing selected
// leaves it empty. With a null clipboard only the menu items are refreshed, which makes a cut with
// a null clipboard a plain delete.
void zelk_IG_CanvasEditor::Copy(zelk_IG_Clipboard* clipboard, ObjectMap* map) {
  if (clipboard) {
    clipboard->ClearContents();
    for (const ObjectPtr& o : c.pSelectedObjects->Members()) {
      // An object without a place on the canvas is skipped, since the clipboard stores the place
      // with the copy so that a paste can keep layers.
      const auto place = c.GetObjectHierarchyInfo(o.get());
      if (!place) continue;
      // The result is the index of the new copy. Only a value above 0 can be looked up again, so
      // an object that gave none gets no pair in the map.
      const qint64 n = clipboard->AddObjectCopy(dynamic_cast<const zelk_IG_Object*>(o.get()), place);
      if (map && n > 0) map->emplace_back(o, clipboard->GetObjectCopy(n));
    }
  }
  zelk_ThreadUtils::EnableMenuItemsOnMainThread();
}

// The copy has to come first: deleting takes the objects out of the selection that Copy reads. The
// deletion records the undo step under the "Cut" names.
std::shared_ptr<zelk_CompoundUndoAction> zelk_IG_CanvasEditor::Cut(zelk_IG_Clipboard* clipboard, ObjectMap* map,
                                                                   std::shared_ptr<zelk_CompoundUndoAction> compound) {
  Copy(clipboard, map);
  auto result = DeleteSelectedObjects(QStringLiteral("Cut Object"), QStringLiteral("Cut Objects"), std::move(compound));
  zelk_ThreadUtils::EnableMenuItemsOnMainThread();
  return result;
}

// Without an undo center, or with nothing selected, nothing is deleted and the compound comes back
// as it was given, possibly null. Otherwise the undo actions are built first, while the objects
// still have their places, and only then is the page changed.
std::shared_ptr<zelk_CompoundUndoAction> zelk_IG_CanvasEditor::DeleteSelectedObjects(
    const QString& nameOne, const QString& nameMany, std::shared_ptr<zelk_CompoundUndoAction> compound) {
  if (!c.pUndoCenter || !c.HasSelection()) return compound;
  const qint64 count = c.CountSelectedObjects();
  const QString name = NameFor(count, nameOne.isEmpty() ? QStringLiteral("Delete Object") : nameOne,
                               nameMany.isEmpty() ? QStringLiteral("Delete Objects") : nameMany);
  // Must be noted before compound is assigned, because afterwards the two cases look alike. A
  // compound made here is added to the undo center at the end; one passed in belongs to a larger
  // step that the caller records.
  const bool createdHere = !compound;
  if (createdHere) compound = std::make_shared<zelk_CompoundUndoAction>(name, zelk_UndoActionCore::kMultiple, 0, 0);
  const zelk_IG_ObjectSelection empty;
  // Built while pSelectedObjects still holds the old selection, with the empty one as what
  // replaces it.
  compound->AddAction(std::make_shared<zelk_IG_SelectionUndoAction>(c.pSelectedObjects.get(), &empty));
  auto objects = std::make_shared<zelk_IG_ObjectsUndoAction>(name, zelk_UndoActionCore::kDelete, 0, 0);
  // Each action takes a shared pointer to its object and the place it has now. After DeleteObjects
  // below, that place could no longer be looked up.
  for (const ObjectPtr& o : c.pSelectedObjects->Members())
    if (auto canvasObject = std::dynamic_pointer_cast<zelk_IG_Object>(o))
      objects->AddAction(std::make_shared<zelk_IG_ObjectUndoAction>(
          QStringLiteral("Delete Object"), zelk_UndoActionCore::kDelete, canvasObject, c.PlaceOrCurrent(o.get())));
  compound->AddAction(objects);
  // Everything goes in one pass over the selection and one over each layer:
  // taken one at a time, each would renumber what follows it.
  const PagePtr page = c.GetPage(c.m_pages->currentPage);
  // The raw pointers only identify objects; the set owns nothing.
  std::unordered_set<const zelk_IG_ObjectInterface*> gone;
  for (const ObjectPtr& o : c.pSelectedObjects->Members()) {
    const auto place = page ? page->GetObjectHierarchyInfo(o.get(), c.m_pages->currentPage) : std::nullopt;
    // Objects that are not on the current page, or are on a hidden layer, are neither deleted nor
    // unselected.
    if (place && page->IsLayerVisible(place->Layer())) gone.insert(o.get());
  }
  // The set can only be filled when page is not null, so this test also guards the use of page
  // below.
  if (!gone.empty()) {
    c.pSelectedObjects->RemoveObjects(gone);
    page->DeleteObjects(gone);
    c.ProcessSelectionChanged();
  }
  c.m_hitMaps->MarkStale();
  c.Redraw(nullptr);
  c.NotifyObjectsChanged();
  c.SetDirty(true);
  if (createdHere) c.AddActionToUndoCenter(compound);
  return compound;
}

// A null clipboard is ignored silently, an empty one beeps; in both cases the compound is returned
// unchanged and no step is recorded.
std::shared_ptr<zelk_CompoundUndoAction> zelk_IG_CanvasEditor::Paste(
    zelk_IG_Clipboard* clipboard, bool keepLayers, ObjectMap* map, std::shared_ptr<zelk_CompoundUndoAction> compound) {
  if (!clipboard) return compound;
  if (!clipboard->HasContents()) {
    Beep();
    return compound;
  }
  return PasteFromClipboard(*clipboard, keepLayers, map, std::move(compound));
}

std::shared_ptr<zelk_CompoundUndoAction> zelk_IG_CanvasEditor::Paste(
    zelk_IG_Clipboard* clipboard, bool keepLayers, qint64 x, qint64 y, ObjectMap* map,
    std::shared_ptr<zelk_CompoundUndoAction> compound) {
  // The point arrives in zoomed units and is truncated to canvas units: x = 300 at zoom 1.5 gives
  // 200. The contents are adjusted inside the clipboard before the normal paste runs, and a null
  // or empty clipboard is left for that paste to handle.
  if (clipboard && clipboard->HasContents())
    clipboard->AdjustContentPositions(qint64(double(x) / c.pZoomFactor), qint64(double(y) / c.pZoomFactor));
  return Paste(clipboard, keepLayers, map, std::move(compound));
}

// Puts the clipboard's objects on the current page, recording each one as it goes, then leaves
// selection, redraw and notification to FinishNewObjects. The caller has already checked that
// there is something to paste.
std::shared_ptr<zelk_CompoundUndoAction> zelk_IG_CanvasEditor::PasteFromClipboard(
    zelk_IG_Clipboard& clipboard, bool keepLayers, ObjectMap* map, std::shared_ptr<zelk_CompoundUndoAction> compound) {
  const qint64 count = clipboard.CountContents();
  const QString name = NameFor(count, QStringLiteral("Paste Object"), QStringLiteral("Paste Objects"));
  const bool createdHere = !compound;
  if (createdHere) compound = std::make_shared<zelk_CompoundUndoAction>(name, zelk_UndoActionCore::kMultiple, 0, 0);
  auto objects = std::make_shared<zelk_IG_ObjectsUndoAction>(name, zelk_UndoActionCore::kCreate, 0, 0);
  // The layers must exist before the loop chooses a layer for each object. Their action goes into
  // the compound ahead of the one for the objects placed on them, and only if layers were really
  // added.
  if (keepLayers) {
    const auto range = c.CheckAndAddLayersUpTo(c.m_pages->currentPage, clipboard.MaxLayerOfContents());
    if (range && !range->IsEmpty()) compound->AddAction(std::make_shared<zelk_IG_AddLayersUndoAction>(*range));
  }
  // Taken before the selection changes, so that the old selection's area is redrawn too and loses
  // its highlighting.
  zelk_IG_Boundary area = c.GetSelectionBoundary();
  auto newSelection = std::make_shared<zelk_IG_ObjectSelection>();
  for (qint64 i = 1; i <= count; ++i) {
    const auto copy = clipboard.GetObjectCopy(i);
    if (!copy) continue;
    const auto stored = clipboard.GetObjectHierarchy(i);
    // The stored layer is used only if the page has it. An object stored on layer 4 goes to the
    // current layer if the page still has only 3 layers, and so does every object when keepLayers
    // is false.
    const qint64 layer = (keepLayers && stored && stored->Layer() <= c.CountLayers(c.m_pages->currentPage))
                             ? stored->Layer()
                             : c.m_pages->currentLayer;
    // Notification is held back for each object because FinishNewObjects notifies once for the
    // whole batch.
    c.AddObject(c.m_pages->currentPage, layer, copy, zelk_IG_Canvas::kDoNotNotify);
    if (map) map->emplace_back(copy, copy);
    newSelection->AddObject(copy);
    // Comes after AddObject because the action needs the place the object has just received.
    objects->AddAction(std::make_shared<zelk_IG_ObjectUndoAction>(
        QStringLiteral("Paste Object"), zelk_UndoActionCore::kCreate, copy, c.GetObjectHierarchyInfo(copy.get())));
  }
  FinishNewObjects(compound, objects, *newSelection, area, true, createdHere);
  return compound;
}

// What paste and duplicate do once their new objects are on the page: the
// new objects become the selection, as part of the same undo step.
void zelk_IG_CanvasEditor::FinishNewObjects(const std::shared_ptr<zelk_CompoundUndoAction>& compound,
                                            const std::shared_ptr<zelk_IG_ObjectsUndoAction>& objects,
                                            const zelk_IG_ObjectSelection& newSelection, zelk_IG_Boundary area,
                                            bool withMouseOver, bool record) {
  // The objects are recorded before the selection that refers to them.
  compound->AddAction(objects);
  // Has to be built before CopyFrom on the next line, which overwrites the old selection that the
  // action is given.
  compound->AddAction(std::make_shared<zelk_IG_SelectionUndoAction>(c.pSelectedObjects.get(), &newSelection));
  c.pSelectedObjects->CopyFrom(newSelection);
  // Now the boundary of the new objects. Joined with the area passed in, it covers both the old
  // and the new selection in one redraw.
  const zelk_IG_Boundary newArea = c.GetSelectionBoundary();
  area.AddUnion(&newArea, 0);
  // Paste asks for this and duplicate does not: new objects may have landed under the mouse, and
  // the area that UpdateMouseOver reports then needs redrawing as well.
  if (withMouseOver)
    if (const auto over = c.UpdateMouseOver()) area.AddUnion(&*over, 0);
  if (!area.IsEmpty()) c.Redraw(&area);
  c.DoResize(c.m_width, c.m_height);
  c.m_hitMaps->MarkStale();
  c.NotifyObjectsChanged();
  c.SetDirty(true);
  c.ProcessSelectionChanged();
  // Left to the end, so the compound already holds all its actions when it reaches the undo
  // center. The flag is false when the compound came from a caller.
  if (record) c.AddActionToUndoCenter(compound);
}

// The offset repeats the user's last move. With an original at left 100, the first copy lands at
// 105 and becomes the selection; if it is dragged to 130, the next duplicate uses 130 - 100 = 30
// and lands at 160. If the copy is not moved, the difference stays 105 - 100 = 5.
std::shared_ptr<zelk_CompoundUndoAction> zelk_IG_CanvasEditor::DuplicateSelectedObjects(
    ObjectMap* map, std::shared_ptr<zelk_CompoundUndoAction> compound) {
  if (!c.HasSelection()) return compound;
  const qint64 count = c.CountSelectedObjects();
  const QString name = NameFor(count, QStringLiteral("Duplicate Object"), QStringLiteral("Duplicate Objects"));
  const bool createdHere = !compound;
  if (createdHere) compound = std::make_shared<zelk_CompoundUndoAction>(name, zelk_UndoActionCore::kMultiple, 0, 0);
  auto objects = std::make_shared<zelk_IG_ObjectsUndoAction>(name, zelk_UndoActionCore::kCreate, 0, 0);
  // The watched object only means something while the selection is still exactly the last set of
  // copies. Any other selection drops it and goes back to the offset of 5. The comparison must
  // precede the clearing on the next line.
  if (m_dupWatchedObjects->DoesNotMatch(*c.pSelectedObjects)) m_dupMoveWatchObject.reset();
  m_dupWatchedObjects->RemoveAllObjects();
  qint64 dx = 5, dy = 5;
  // Read before the loop, which replaces both the start position and the watched object.
  if (m_dupMoveWatchObject) {
    dx = m_dupMoveWatchObject->Left() - m_dupMoveStartX;
    dy = m_dupMoveWatchObject->Top() - m_dupMoveStartY;
  }
  zelk_IG_Boundary area = c.GetSelectionBoundary();
  auto newSelection = std::make_shared<zelk_IG_ObjectSelection>();
  qint64 i = 0;
  // The selection is not replaced until FinishNewObjects, so this loop sees only the originals
  // even though copies are being added to the page.
  for (const ObjectPtr& o : c.pSelectedObjects->Members()) {
    const auto original = std::dynamic_pointer_cast<zelk_IG_Object>(o);
    if (!original) continue;
    auto copy = std::dynamic_pointer_cast<zelk_IG_Object>(original->Copy());
    if (!copy) continue;
    ++i;
    if (map) map->emplace_back(o, copy);
    // Moved before it is added, so the copy enters the page at its final position.
    copy->Move(dx, dy);
    // The copy goes to its original's page and layer rather than to the current layer, as a paste
    // might.
    const auto place = c.PlaceOrCurrent(o.get());
    c.AddObject(place->Page(), place->Layer(), copy, zelk_IG_Canvas::kDoNotNotify);
    newSelection->AddObject(copy);
    m_dupWatchedObjects->AddObject(copy);
    // i counts copies actually made, so a member that cannot be copied does not take this slot.
    // The start is the original's position, not the copy's, so the first offset is part of the
    // distance that gets repeated.
    if (i == 1) {
      m_dupMoveStartX = o->Left();
      m_dupMoveStartY = o->Top();
      m_dupMoveWatchObject = copy;
    }
    objects->AddAction(std::make_shared<zelk_IG_ObjectUndoAction>(
        QStringLiteral("Duplicate Object"), zelk_UndoActionCore::kCreate, copy, c.GetObjectHierarchyInfo(copy.get())));
  }
  FinishNewObjects(compound, objects, *newSelection, area, false, createdHere);
  return compound;
}

// Shared by the four edges: the member pointer picks the align method, and the size, redraw and
// hit tester updates follow once, after all objects have moved.
void zelk_IG_CanvasEditor::AlignSelectedObjects(void (zelk_IG_ObjectInterface::*align)(qint64), qint64 v) {
  // The result is truncated: 150 at zoom 2 aligns to 75 in canvas units.
  const qint64 to = qint64(double(v) / c.pZoomFactor);  // v is in control units
  for (const ObjectPtr& o : c.pSelectedObjects->Members()) (o.get()->*align)(to);
  c.ReadjustSize();
  c.Redraw(nullptr);
  c.RefreshHitTester();
}

void zelk_IG_CanvasEditor::AlignSelectedObjectsLeftEdgeTo(qint64 x) {
  AlignSelectedObjects(&zelk_IG_ObjectInterface::AlignLeftEdgeTo, x);
}

void zelk_IG_CanvasEditor::AlignSelectedObjectsRightEdgeTo(qint64 x) {
  AlignSelectedObjects(&zelk_IG_ObjectInterface::AlignRightEdgeTo, x);
}

void zelk_IG_CanvasEditor::AlignSelectedObjectsTopEdgeTo(qint64 y) {
  AlignSelectedObjects(&zelk_IG_ObjectInterface::AlignTopEdgeTo, y);
}

void zelk_IG_CanvasEditor::AlignSelectedObjectsBottomEdgeTo(qint64 y) {
  AlignSelectedObjects(&zelk_IG_ObjectInterface::AlignBottomEdgeTo, y);
}

void zelk_IG_CanvasEditor::MoveSelectedObjects(qint64 dx, qint64 dy) {
  if (!c.HasSelection()) return;
  const qint64 count = c.CountSelectedObjects();
  // Prepared and recorded before the objects move, because the action has to capture their state
  // from before the change.
  c.AddActionToUndoCenter(c.PrepareSelectedObjectsForUndo(
      false, zelk_UndoActionCore::kChange,
      NameFor(count, QStringLiteral("Move Object"), QStringLiteral("Move Objects")), 2, 0, 1));
  // The distances are canvas units and are not divided by the zoom factor.
  for (const ObjectPtr& o : c.pSelectedObjects->Members()) o->Move(dx, dy);
  c.m_hitMaps->MarkStale();
  c.SetDirty(true);
}

// Works on each visible layer of the current page separately, so an object never changes layer
// here. For each layer it builds the new order as a separate list, then records the old and new
// lists and applies the new one.
std::shared_ptr<zelk_CompoundUndoAction> zelk_IG_CanvasEditor::ReorderSelectedObjects(
    std::shared_ptr<zelk_CompoundUndoAction> compound, int how) {
  if (!c.HasSelection()) return compound;
  const qint64 count = c.CountSelectedObjects();
  const bool createdHere = !compound;
  if (createdHere)
    compound = std::make_shared<zelk_CompoundUndoAction>(
        NameFor(count, QStringLiteral("Change Object Position"), QStringLiteral("Change Objects Positions")),
        zelk_UndoActionCore::kChange, 0, 0);
  auto orders = std::make_shared<zelk_IG_LayerOrderUndoAction>(QStringLiteral("Change Object(s) Position(s)"));
  const PagePtr page = c.GetPage(c.m_pages->currentPage);
  // Layers and objects count from 1. A null page ends the loop before its first round.
  for (qint64 l = 1; page && l <= page->CountLayers(); ++l) {
    if (!page->IsLayerVisible(l)) continue;
    std::vector<ObjectPtr> objects;
    for (qint64 n = 1; n <= page->CountObjects(l); ++n) objects.push_back(page->GetObject(l, n));
    const auto selected = [this](const ObjectPtr& o) { return c.IsObjectSelected(o.get()); };
    std::vector<ObjectPtr> reordered;
    if (how == kToFront || how == kToBack) {
      // Splitting into two lists keeps the relative order within each. With A B C D and B and D
      // selected, to front gives A C B D and to back gives B D A C.
      std::vector<ObjectPtr> picked, rest;
      for (const ObjectPtr& o : objects) (selected(o) ? picked : rest).push_back(o);
      reordered = how == kToFront ? rest : picked;
      const auto& tail = how == kToFront ? picked : rest;
      reordered.insert(reordered.end(), tail.begin(), tail.end());
    } else {
      reordered = objects;
      // Scan in the direction of the move so neighbouring picks keep their order.
      if (how == kForward) {
        // Runs from the end down, so an object moves at most one place. With A and B selected in A
        // B C D, B passes C, then A passes C, giving C A B D. An upward scan would carry A all the
        // way to the end. Selected objects already at the end stay there, since a selected
        // neighbour is never passed.
        for (size_t i = reordered.size(); i-- > 1;)
          if (selected(reordered[i - 1]) && !selected(reordered[i])) std::swap(reordered[i - 1], reordered[i]);
      } else {
        // The mirror case: with C and D selected, A B C D becomes A C D B.
        for (size_t i = 1; i < reordered.size(); ++i)
          if (selected(reordered[i]) && !selected(reordered[i - 1])) std::swap(reordered[i - 1], reordered[i]);
      }
    }
    // A layer whose order did not change is neither recorded nor rebuilt.
    if (reordered == objects) continue;
    orders->Layers().push_back({c.m_pages->currentPage, l, objects, reordered});
    RestoreLayerOrder(c.m_pages->currentPage, l, reordered);
  }
  compound->AddAction(orders);
  c.NotifyObjectsChanged();
  c.Redraw(nullptr);
  c.m_hitMaps->MarkStale();
  c.SetDirty(true);
  if (createdHere) c.AddActionToUndoCenter(compound);
  return compound;
}

// Empties the layer and adds the objects back in the given order, so the list must hold every
// object of the layer; one left out would disappear from it. The list must also be separate from
// the layer's own storage, as it is read after the layer is emptied. A missing page or layer is
// ignored.
void zelk_IG_CanvasEditor::RestoreLayerOrder(qint64 page, qint64 layer, const std::vector<ObjectPtr>& objects) {
  const PagePtr p = c.GetPage(page);
  if (!p || layer < 1 || layer > p->CountLayers()) return;
  p->DeleteAllObjects(layer);
  for (const ObjectPtr& o : objects) p->AddObject(o, layer);
  c.m_hitMaps->MarkStale();
}

// In this and the next three methods the parameter c hides the canvas member of the same name, so
// the canvas cannot be reached as c inside them.
std::shared_ptr<zelk_CompoundUndoAction> zelk_IG_CanvasEditor::MoveSelectedObjectsForward(
    std::shared_ptr<zelk_CompoundUndoAction> c) {
  return ReorderSelectedObjects(std::move(c), kForward);
}

std::shared_ptr<zelk_CompoundUndoAction> zelk_IG_CanvasEditor::MoveSelectedObjectsBackward(
    std::shared_ptr<zelk_CompoundUndoAction> c) {
  return ReorderSelectedObjects(std::move(c), kBackward);
}

std::shared_ptr<zelk_CompoundUndoAction> zelk_IG_CanvasEditor::MoveSelectedObjectsToFront(
    std::shared_ptr<zelk_CompoundUndoAction> c) {
  return ReorderSelectedObjects(std::move(c), kToFront);
}

std::shared_ptr<zelk_CompoundUndoAction> zelk_IG_CanvasEditor::MoveSelectedObjectsToBack(
    std::shared_ptr<zelk_CompoundUndoAction> c) {
  return ReorderSelectedObjects(std::move(c), kToBack);
}

std::shared_ptr<zelk_CompoundUndoAction> zelk_IG_CanvasEditor::MoveSelectedObjectsToLayer(
    qint64 layer, qint64 position, std::shared_ptr<zelk_CompoundUndoAction> compound) {
  if (!c.HasSelection()) return compound;
  const qint64 count = c.CountSelectedObjects();
  const bool createdHere = !compound;
  if (createdHere)
    compound = std::make_shared<zelk_CompoundUndoAction>(
        NameFor(count, QStringLiteral("Change Object Position"), QStringLiteral("Change Objects Positions")),
        zelk_UndoActionCore::kChange, 0, 0);
  // Built before the objects are taken out, while their old places can still be found.
  compound->AddAction(c.BuildUndoActionForSelectedObjects(QStringLiteral("Change Object(s) Position(s)"),
                                                          zelk_UndoActionCore::kChange, 0, 0));
  // What the canvas's MoveObjectTo does for each, with every object leaving its place in
  // one pass instead of one search and renumbering per object.
  const PagePtr page = c.GetPage(c.m_pages->currentPage);
  if (!page || layer < 1 || layer > page->CountLayers()) {
    Beep();
  } else {
    // A copy of the list, not a reference: its shared pointers keep the objects alive while they
    // are on no page, and the loop below does not depend on the selection staying untouched.
    const std::vector<ObjectPtr> members = c.pSelectedObjects->Members();
    const std::unordered_set<const zelk_IG_ObjectInterface*> moving = [&] {
      std::unordered_set<const zelk_IG_ObjectInterface*> set;
      for (const ObjectPtr& o : members) set.insert(o.get());
      return set;
    }();
    // All the objects leave before the first is inserted, so position refers to the layer as it is
    // without them.
    c.m_pages->RemoveFromAll(moving);
    for (const ObjectPtr& o : members)
      c.InsertObject(c.m_pages->currentPage, layer, position < 1 ? 2147483647 : position, o,
                     zelk_IG_Canvas::kDoNotNotify);
  }
  c.m_hitMaps->MarkStale();
  c.NotifyObjectsChanged();
  c.SetDirty(true);
  if (createdHere) c.AddActionToUndoCenter(compound);
  return compound;
}
