/*
 * Carries out the edits to pages, layers and objects and keeps the rest of the canvas in step with
 * them. A command checks its numbers first, changes the model in c.m_pages, and then asks the
 * canvas for the follow-up work: selection, repaint, hit maps, notifications, dirty flag. Where an
 * undo step is recorded, it is built before the value it describes is overwritten. The object
 * commands share ObjectsChanged for their follow-up, and moves are built from a delete and an
 * insert.
 */
#include "zelk_IG_CanvasPageCommands.h"

#include "zelk_IG_Canvas.h"
#include "zelk_IG_CanvasPage.h"
#include "zelk_IG_CanvasUndoActions.h"
#include "zelk_IG_LayerRange.h"
#include "zelk_IG_Object.h"
#include "zelk_UndoCenter.h"

#include "UserServices.h"

zelk_IG_CanvasPageCommands::zelk_IG_CanvasPageCommands(zelk_IG_Canvas& canvas) : c(canvas) {}

// ---------------------------------------------------------------- pages

void zelk_IG_CanvasPageCommands::InsertPage(qint64 index, const PagePtr& page) {
  if (!page) return;
  c.ClearUndoCenter();  // recorded places name pages by number
  c.m_pages->Insert(index, page);
  // When the canvas adds no layers of its own, the page still gets one, so that currentLayer has
  // something to name.
  if (!c.AddLayersToNewPage(*page)) page->AddLayer(QStringLiteral("Layer 1"));
  c.RefreshHitTester();
  c.Redraw(nullptr);
  c.NotifyPagesChanged();
  c.SetDirty(true);
}

void zelk_IG_CanvasPageCommands::DeletePage(qint64 index) {
  zelk_IG_CanvasPages& pages = *c.m_pages;
  // Refusing to delete the only page also keeps Erase from stepping currentPage down to 0.
  if (index < 1 || index > pages.Count() || pages.Count() < 2) return;
  c.ClearUndoCenter();
  pages.Erase(index);
  // This has to follow Erase, because another page may now be on show and SetCurrentLayer checks
  // against that page. With layer 5 current and only 3 layers on the new page, layer 3 becomes
  // current. No undo step is recorded, as the stacks were just emptied.
  if (pages.CountLayers(pages.currentPage) < pages.currentLayer)
    SetCurrentLayer(pages.CountLayers(pages.currentPage), false);
  c.UnselectAllObjects(true, false);
  c.Redraw(nullptr);
  c.RefreshHitTester();
  c.NotifyPagesChanged();
  c.NotifyObjectsChanged();
  c.SetDirty(true);
}

void zelk_IG_CanvasPageCommands::SetCurrentPage(qint64 index, bool recordUndo) {
  zelk_IG_CanvasPages& pages = *c.m_pages;
  // Choosing the page already on show ends here, so it neither drops the selection nor adds an
  // undo step.
  if (index <= 0 || index > pages.Count() || index == pages.currentPage) return;
  c.UnselectAllObjects(false, recordUndo);
  if (recordUndo)
    c.AddActionToUndoCenter(std::make_shared<zelk_IG_CurrentPageChangeUndoAction>(pages.currentPage, index));
  pages.currentPage = index;
  // The layer number carries over to the new page and is lowered only when that page has fewer
  // layers. The change gets an undo step of its own, after the one for the page.
  if (pages.CountLayers(index) < pages.currentLayer) SetCurrentLayer(pages.CountLayers(index), recordUndo);
  c.Redraw(nullptr);
  c.RefreshHitTester();
  c.NotifyPagesChanged();
}

// ---------------------------------------------------------------- layers

void zelk_IG_CanvasPageCommands::SetCurrentLayer(qint64 layer, bool recordUndo) {
  zelk_IG_CanvasPages& pages = *c.m_pages;
  if (layer <= 0 || layer > pages.CountLayers(pages.currentPage) || layer == pages.currentLayer) return;
  if (recordUndo)
    c.AddActionToUndoCenter(std::make_shared<zelk_IG_CurrentLayerChangeUndoAction>(pages.currentLayer, layer));
  pages.currentLayer = layer;
}

bool zelk_IG_CanvasPageCommands::AddLayer(qint64 page, const QString& name) {
  const PagePtr p = c.m_pages->Get(page);
  if (!p) return false;
  p->AddLayer(name);
  c.SetDirty(true);
  return true;
}

void zelk_IG_CanvasPageCommands::DeleteLayer(qint64 page, qint64 layer) {
  const PagePtr p = c.m_pages->Get(page);
  if (!p) return;
  p->DeleteLayer(layer);
  // Only the page on show can push currentLayer out of range. If layer 3 was current and 2 layers
  // remain, layer 2 becomes current.
  if (page == c.m_pages->currentPage && p->CountLayers() < c.m_pages->currentLayer)
    SetCurrentLayer(p->CountLayers(), true);
  c.UnselectAllObjects(true, false);
  c.Redraw(nullptr);
  c.RefreshHitTester();
  c.NotifyObjectsChanged();
  c.SetDirty(true);
}

std::unique_ptr<zelk_IG_LayerRange> zelk_IG_CanvasPageCommands::CheckAndAddLayersUpTo(qint64 page, qint64 layer,
                                                                                      qint64 maxLayers) {
  const PagePtr p = c.m_pages->Get(page);
  if (!p || layer <= 0 || layer > maxLayers) return nullptr;
  const qint64 count = p->CountLayers();
  if (count >= layer) return std::make_unique<zelk_IG_EmptyLayerRange>();
  // With 2 layers present and layer 5 asked for, this adds 3, 4 and 5, and the range returned is 3
  // to 5. A caller can use that range to tell the added layers from those that were there before.
  for (qint64 i = count + 1; i <= layer; ++i) p->AddLayer(zelk_IG_Canvas::NameForNewLayer(i));
  return std::make_unique<zelk_IG_LayerRange>(count + 1, layer);
}

void zelk_IG_CanvasPageCommands::SetLayerVisibility(qint64 page, qint64 layer, bool visible, int othersMode) {
  const PagePtr p = c.m_pages->Get(page);
  if (!p) {
    Beep();
    return;
  }
  p->SetLayerVisible(layer, visible);
  for (qint64 l = 1; l <= p->CountLayers(); ++l) {
    // The layer asked for is skipped so that othersMode cannot overwrite the visibility just set
    // on it.
    if (l == layer) continue;
    if (othersMode == 1) p->SetLayerVisible(l, true);
    if (othersMode == 2) p->SetLayerVisible(l, false);
  }
  c.UnselectAllObjects(true, false);
  c.Redraw(nullptr);
  c.RefreshHitTester();
}

// ---------------------------------------------------------------- objects

void zelk_IG_CanvasPageCommands::ObjectsChanged(bool notify) {
  c.m_hitMaps->MarkStale();
  if (notify) c.NotifyObjectsChanged();
  c.SetDirty(true);
}

void zelk_IG_CanvasPageCommands::InsertObject(qint64 page, qint64 layer, qint64 position, const ObjectPtr& object,
                                              bool notify) {
  if (!object) return;
  if (const PagePtr p = c.m_pages->Get(page)) p->InsertObject(object, layer, position);
  // The hit maps are rebuilt before the next lookup rather than patched here:
  // an insertion moves the positions of everything above it.
  ObjectsChanged(notify);
}

void zelk_IG_CanvasPageCommands::DeleteObject(const zelk_IG_ObjectInterface* object, bool notify) {
  // When no page holds the object nothing has changed, so the maps, the listeners and the dirty
  // flag are left alone.
  if (!c.m_pages->DeleteCurrentPageFirst(object)) return;
  ObjectsChanged(notify);
}

void zelk_IG_CanvasPageCommands::DeleteObject(qint64 page, const zelk_IG_ObjectInterface* object, bool notify) {
  const PagePtr p = c.m_pages->Get(page);
  if (!p) return;
  p->DeleteObject(object);
  ObjectsChanged(notify);
}

void zelk_IG_CanvasPageCommands::DeleteObject(qint64 page, qint64 layer, qint64 position, bool notify) {
  const PagePtr p = c.m_pages->Get(page);
  if (!p) return;
  p->DeleteObject(layer, position);
  ObjectsChanged(notify);
}

void zelk_IG_CanvasPageCommands::MoveObjectTo(const ObjectPtr& object, qint64 page, qint64 layer, qint64 position,
                                              bool refresh) {
  const PagePtr p = c.m_pages->Get(page);
  // The target is checked before the object is taken out, so a refused move leaves it where it
  // was.
  if (!p || layer < 1 || layer > p->CountLayers()) {
    Beep();
    return;
  }
  DeleteObject(object.get(), false);
  // The object has already left its old place, so position counts the layer without it: in A, B,
  // C, moving A to position 2 gives B, A, C. The large number stands for a place beyond the end,
  // which appends.
  InsertObject(page, layer, position < 1 ? 2147483647 : position, object, false);
  if (refresh) {
    c.RefreshHitTester();
    c.NotifyObjectsChanged();
  }
  c.SetDirty(true);
}

// Puts an object back at a recorded place, and returns true when it ends up there. An object that
// is on no page is not inserted again: the result is false. The test for a null object matters,
// because looking up a missing place also yields null and the two would compare equal.
bool zelk_IG_CanvasPageCommands::FixObjectInHierarchyToStored(const ObjectPtr& object,
                                                              const zelk_IG_ObjectHierarchyInfo& info) {
  // Most objects are still where they were recorded: check that directly.
  if (object && c.m_pages->GetObject(info.Page(), info.Layer(), info.Position()) == object) return true;
  const auto current = c.m_pages->PlaceOf(object.get());
  if (!current) return false;
  if (current->IsEqualTo(info)) return true;
  const PagePtr target = c.m_pages->Get(info.Page());
  // Checked before the removal below, so that a missing page or layer cannot leave the object on
  // no page at all.
  if (!target || info.Layer() < 1 || info.Layer() > target->CountLayers()) return false;
  // By identity, not by (layer, position): on another page those numbers may
  // name a different object, and a stale membership would outlive the move.
  c.m_pages->RemoveFromItsPlace(object.get());
  // The recorded position fits the layer without the object: if X was second in A, X, B and the
  // layer is now A, B, X, removing X and inserting at 2 restores A, X, B.
  target->InsertObject(object, info.Layer(), info.Position());
  c.m_hitMaps->MarkStale();
  c.SetDirty(true);
  return true;
}

void zelk_IG_CanvasPageCommands::SetObjectLabel(const ObjectPtr& object, const QString& label) {
  if (!object) return;
  auto canvasObject = std::dynamic_pointer_cast<zelk_IG_Object>(object);
  // Without an undo center, or for an object that is not a zelk_IG_Object, the label still changes
  // but no step is recorded.
  if (c.pUndoCenter && canvasObject) {
    auto action =
        std::make_shared<zelk_IG_LegacyUndoAction>(QStringLiteral("Change %1 Label").arg(object->GetTypeName()), 0, 0);
    action->AddAffectedObject(std::make_shared<zelk_IG_ObjectUndoObject>(zelk_UndoObjectCore::kChange, canvasObject,
                                                                         c.m_pages->PlaceOf(object.get())));
    // Registered before SetLabel runs, while the object still has its old label.
    c.AddActionToUndoCenter(action);
  }
  object->SetLabel(label);
  c.SetDirty(true);
}
