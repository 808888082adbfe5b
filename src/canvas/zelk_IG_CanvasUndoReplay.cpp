// Carrying out undo and redo on the canvas: the legacy actions of the tools,
// the compound actions of the editing commands, page and layer switches.

#include "zelk_IG_CanvasUndoReplay.h"

#include "zelk_IG_Canvas.h"
#include "zelk_IG_CanvasEditor.h"
#include "zelk_IG_CanvasPage.h"
#include "zelk_IG_CanvasUndoActions.h"
#include "zelk_IG_Object.h"
#include "zelk_IG_ObjectGroup.h"
#include "zelk_DictionaryUndoAction.h"
#include "zelk_UndoCenter.h"

#include "UserServices.h"

#include <QRegion>

#include <algorithm>
#include <unordered_set>

using ObjectPtr = zelk_IG_Canvas::ObjectPtr;
using PagePtr = zelk_IG_Canvas::PagePtr;

namespace {
// The saved copy and the live object of an object undo object, both canvas
// objects, or nothing.
struct Pair {
  // Points into the undo object that CanvasPair was given, and is valid as long as that object
  // lives.
  zelk_IG_ObjectUndoObject* undo = nullptr;
  std::shared_ptr<zelk_IG_Object> saved;
  std::shared_ptr<zelk_IG_Object> live;
};
// The undo pointer can be set while saved or live is null, so callers test all three before
// applying the record.
Pair CanvasPair(const std::shared_ptr<zelk_UndoObjectCore>& u) {
  Pair p;
  p.undo = dynamic_cast<zelk_IG_ObjectUndoObject*>(u.get());
  if (!p.undo) return p;
  p.saved = std::dynamic_pointer_cast<zelk_IG_Object>(p.undo->GetSavedObjectCopy());
  p.live = std::dynamic_pointer_cast<zelk_IG_Object>(p.undo->GetOriginalObjectReference());
  return p;
}
// The live object takes the saved state, and the record keeps a copy of the
// state it left as its saved copy (the old saved copy goes): one copy of the
// object and one copy-assignment, where copying the left state back into the
// old saved copy would cost a second copy-assignment.
void SwapStates(zelk_IG_ObjectUndoObject& record, zelk_IG_Object& live, const zelk_IG_Object& saved) {
  // The left state must be copied before it is overwritten. For a change from A to B the record
  // holds A while B is live; undo makes A live and leaves B in the record, and redo swaps them
  // back with the same code.
  auto now = live.Copy();
  live.CopyFrom(saved);
  record.ExchangeSavedObjectCopy(std::move(now));
  live.Rebuild();
}
}  // namespace

zelk_IG_CanvasUndoReplay::zelk_IG_CanvasUndoReplay(zelk_IG_Canvas& canvas) : c(canvas) {}

// Swapping lets one routine serve both directions: after the call, stored holds the selection that
// the opposite step needs. When stored is null the canvas keeps its selection, and stored still
// receives a copy of it.
void zelk_IG_CanvasUndoReplay::ApplySelectionSwap(std::shared_ptr<zelk_IG_ObjectSelection>& stored) {
  auto current = c.pSelectedObjects->CopySelection();
  if (stored) c.pSelectedObjects->CopyFrom(*stored);
  stored = current;
}

void zelk_IG_CanvasUndoReplay::FinishUndoOrRedo(bool selectionChanged,
                                                const std::vector<const zelk_IG_ObjectInterface*>* touched,
                                                QRegion* changed) {
  // Objects may have moved, appeared or gone under a resting mouse, so the mouse-over state is
  // worked out again first; the area it returns joins the partial repaint below.
  const zelk_IG_Area mouseOverArea = c.UpdateMouseOver();
  if (selectionChanged) c.ProcessSelectionChanged();
  c.NotifyObjectsChanged();
  c.SetDirty(true);
  if (touched && changed) {
    // The second gathering of areas: the region already holds where the objects were shown before
    // the step, and this adds where they are shown now.
    c.AddShownAreas(*changed, *touched);
    *changed += c.ToolAreaOnControl(mouseOverArea);
    c.Redraw(*changed);
  } else {
    c.Redraw(nullptr);
  }
  c.m_hitMaps->MarkStale();
}

// Tells whether the step's effect is limited to known canvas objects, which are gathered in
// touched. On false the list may be half filled and must not be used; the caller then repaints
// everything.
bool zelk_IG_CanvasUndoReplay::CollectTouchedObjects(const zelk_UndoActionCore* a,
                                                     std::vector<const zelk_IG_ObjectInterface*>& touched) {
  if (!a) return true;
  if (auto* compound = dynamic_cast<const zelk_CompoundUndoAction*>(a)) {
    for (qint64 i = 1; i <= compound->CountActions(); ++i)
      if (!CollectTouchedObjects(compound->Action(i).get(), touched)) return false;
    return true;
  }
  if (dynamic_cast<const zelk_IG_SelectionUndoAction*>(a)) return true;  // the selection is looked at anyway
  if (auto* simple = dynamic_cast<const zelk_SimpleUndoAction*>(a)) {
    // Records such as a section's data change what other objects show.
    auto* object = dynamic_cast<const zelk_IG_ObjectInterface*>(simple->ObjectReference().get());
    if (!object) return false;
    touched.push_back(object);
    return true;
  }
  auto* legacy = dynamic_cast<const zelk_UndoAction*>(a);
  // Page and layer switches are legacy actions too, with no affected objects. Without this test
  // they would count as touching nothing and the newly shown page would not be fully repainted.
  if (!legacy || dynamic_cast<const zelk_IG_CurrentPageChangeUndoAction*>(a) ||
      dynamic_cast<const zelk_IG_CurrentLayerChangeUndoAction*>(a))
    return false;
  for (qint64 i = 1; i <= legacy->CountAffectedObjects(); ++i) {
    const auto u = legacy->GetAffectedObject(i);
    if (dynamic_cast<const zelk_IG_SelectionUndoObject*>(u.get())) continue;
    auto* record = dynamic_cast<const zelk_UndoObject*>(u.get());
    auto* object =
        record ? dynamic_cast<const zelk_IG_ObjectInterface*>(record->GetOriginalObjectReference().get()) : nullptr;
    // One record that does not refer to a canvas object is enough to make the whole step repaint
    // everything.
    if (!object) return false;
    touched.push_back(object);
  }
  return true;
}

// Undo and redo mirror each other: the same walk over an action, each step
// in its own direction.
bool zelk_IG_CanvasUndoReplay::UndoOrRedo(bool undo) {
  // An undo or redo asked for from within a running one, for instance by a handler of its
  // notifications, is refused before a step is taken from the stacks.
  if (m_replaying) return false;
  // The destructor lowers the flag on every way out, exceptions included. It stays up through the
  // closing notifications, so actions offered by their handlers are dropped as well.
  struct Replaying {
    bool& flag;
    explicit Replaying(bool& f) : flag(f) { flag = true; }
    ~Replaying() { flag = false; }
  } replaying(m_replaying);
  return ReplayUndoOrRedo(undo);
}

bool zelk_IG_CanvasUndoReplay::ReplayUndoOrRedo(bool undo) {
  if (!c.pUndoCenter || (undo ? c.pUndoCenter->UndoStackCount() : c.pUndoCenter->RedoStackCount()) == 0) return false;
  const auto action = undo ? c.pUndoCenter->Undo() : c.pUndoCenter->Redo();
  // A true result means that the hook dealt with the step completely. Everything below is then
  // skipped, so the hook must see to repainting, notifications and the dirty mark itself. It runs
  // before the null check and can be handed a null action.
  if (undo ? c.ProcessUndoAction(action) : c.ProcessRedoAction(action)) return true;
  if (!action) return false;
  // What the step can change is repainted where it was and where it ends up;
  // a step that reaches beyond objects repaints everything.
  std::vector<const zelk_IG_ObjectInterface*> touched;
  // A step over many objects repaints everything: working out their areas
  // would cost more than the paint it saves.
  constexpr size_t kMostObjectsForPartialRepaint = 256;
  // A step over 256 objects can still be repainted in part, one over 257 repaints everything. The
  // objects are gathered before the step is applied, because the next lines need the areas they
  // cover now.
  const bool partial = CollectTouchedObjects(action.get(), touched) && touched.size() <= kMostObjectsForPartialRepaint;
  QRegion changed;
  if (partial) c.AddShownAreas(changed, touched);
  bool selectionChanged = false;
  if (auto* page = dynamic_cast<zelk_IG_CurrentPageChangeUndoAction*>(action.get()))
    c.SetCurrentPage(undo ? page->OldPageNum() : page->NewPageNum(), false);
  if (auto* layer = dynamic_cast<zelk_IG_CurrentLayerChangeUndoAction*>(action.get()))
    c.SetCurrentLayer(undo ? layer->OldLayerNum() : layer->NewLayerNum(), false);
  if (auto* sel = dynamic_cast<zelk_IG_LegacySelectionUndoAction*>(action.get())) {
    ApplySelectionSwap(sel->Selection());
    selectionChanged = true;
  }
  // Page, layer and selection switches, already applied above, pass this cast as well and go on to
  // the loop over affected objects. Other kinds, such as compound actions, go to the recursive
  // walk.
  auto* legacy = dynamic_cast<zelk_UndoAction*>(action.get());
  if (!legacy) {
    if (undo)
      DoProcessUndoAction(action);
    else
      DoProcessRedoAction(action);
    // A compound action may hold a selection action at any depth, so the selection is taken as
    // changed without looking.
    selectionChanged = true;
  } else {
    const qint64 count = legacy->CountAffectedObjects();
    // Direction 1 walks backwards: with 3 records the loop takes 3, 2, 1, otherwise 1, 2, 3.
    const bool lastToFirst =
        (undo ? legacy->UndoObjectProcessingDirection() : legacy->RedoObjectProcessingDirection()) == 1;
    for (qint64 i = 1; i <= count; ++i) {
      const auto u = legacy->GetAffectedObject(lastToFirst ? count - i + 1 : i);
      if (auto* selectionObject = dynamic_cast<zelk_IG_SelectionUndoObject*>(u.get())) {
        // SavedSelection returns its pointer by value, so the swap changes just this local one; it
        // has to be stored back or the opposite step would restore the wrong selection.
        auto stored = selectionObject->SavedSelection();
        ApplySelectionSwap(stored);
        selectionObject->SetSavedSelection(stored);
        selectionChanged = true;
      } else if (Pair p = CanvasPair(u); p.undo && p.saved && p.live) {
        ApplyObjectRecord(*p.undo, p.live, *p.saved, undo);
      }
      // The hook runs for each record, including selection records and those whose object could
      // not be applied.
      if (undo)
        c.PostProcessUndoForObject(u);
      else
        c.PostProcessRedoForObject(u);
    }
  }
  FinishUndoOrRedo(selectionChanged, partial ? &touched : nullptr, partial ? &changed : nullptr);
  return true;
}

void zelk_IG_CanvasUndoReplay::ApplyObjectRecord(zelk_IG_ObjectUndoObject& record,
                                                 const std::shared_ptr<zelk_IG_Object>& live, zelk_IG_Object& saved,
                                                 bool undo) {
  // Without a recorded place the object goes to the current page and layer; position 0 makes the
  // code below add it instead of inserting it.
  const auto& original = record.OriginalHierarchyInfo();
  const auto target =
      original ? *original : zelk_IG_ObjectHierarchyInfo(c.m_pages->currentPage, c.m_pages->currentLayer, 0);
  const auto isAtOriginal = [&] {
    const auto now = c.GetObjectHierarchyInfo(live.get());
    return original && now && now->IsEqualTo(*original);
  };
  const int type = record.GetActionType();
  // Creating undone and deleting redone take the object away (only from the
  // place it was recorded at); the other two put it back there.
  const bool takeAway = (type == zelk_UndoObjectCore::kCreate) == undo;
  // Undoing kCreate compares true with true and redoing kDelete compares false with false, so both
  // take the object away. Redoing kChange would also give true, which is why takeAway is read only
  // inside this branch.
  if (type == zelk_UndoObjectCore::kCreate || type == zelk_UndoObjectCore::kDelete) {
    if (takeAway) {
      if (isAtOriginal()) c.m_pages->RemoveFromItsPlace(live.get());
    } else if (undo || !c.GetObjectHierarchyInfo(live.get())) {
      // A redone creation gets here only when the object is on no page, so it cannot be listed
      // twice. The saved state is copied into the live object itself, so other records that refer
      // to that object still match it.
      live->CopyFrom(saved);
      if (target.Position() > 0)
        c.InsertObject(target.Page(), target.Layer(), target.Position(), live, zelk_IG_Canvas::kDoNotNotify);
      else
        c.AddObject(target.Page(), target.Layer(), live, zelk_IG_Canvas::kDoNotNotify);
    }
  } else if (type == zelk_UndoObjectCore::kChange) {
    SwapStates(record, *live, saved);
    if (undo) {
      // The place must be noted before the object is moved back, since redo has no other source
      // for it. An object raised from 2 to 5 has 5 noted here, returns to 2, and goes to 5 again
      // on redo.
      if (const auto now = c.GetObjectHierarchyInfo(live.get())) record.SetChangedHierarchyInfo(now);
      if (original && !c.FixObjectInHierarchyToStored(live, *original)) Beep();
    } else if (const auto& changed = record.ChangedHierarchyInfo()) {
      // If the undo noted no place, redo restores the state and leaves the object where it is. A
      // beep tells that the place could not be restored; the state stays applied.
      if (!c.FixObjectInHierarchyToStored(live, *changed)) Beep();
    }
  }
}

// Picks the handling by the action's type and calls itself for the parts of a compound. Object
// actions are also simple actions, so they must be tested before the general case at the end,
// which would restore their state but not their place.
void zelk_IG_CanvasUndoReplay::DoProcessUndoAction(const std::shared_ptr<zelk_UndoActionCore>& a) {
  if (!a) return;
  if (auto* compound = dynamic_cast<zelk_CompoundUndoAction*>(a.get())) {
    auto* objects = dynamic_cast<zelk_IG_ObjectsUndoAction*>(compound);
    // Redo of such an action walks a separate list, which is renewed here before the undo begins.
    if (objects) objects->RebuildRedoActions();
    const bool special =
        objects && (a->ActionType() == zelk_UndoActionCore::kDelete || a->ActionType() == zelk_UndoActionCore::kChange);
    const qint64 count = compound->CountActions();
    // The reversed flag turns round a default that depends on the kind. Deleted or changed objects
    // go first to last by default, so objects put back at 2, 5 and 7 each find the lower ones
    // already in place. Created objects and plain compounds go last to first by default.
    const bool lastToFirst = special == compound->UndoOperationOrderIsReversed();
    // Objects that were created leave together at the end: one at a time,
    // each would renumber its layer.
    std::unordered_set<const zelk_IG_ObjectInterface*> created;
    for (qint64 i = 1; i <= count; ++i) {
      auto sub = compound->Action(lastToFirst ? count - i + 1 : i);
      if (!sub) continue;
      auto* objectAction = objects ? dynamic_cast<zelk_IG_ObjectUndoAction*>(sub.get()) : nullptr;
      auto object = objectAction && sub->ActionType() == zelk_UndoActionCore::kCreate
                        ? std::dynamic_pointer_cast<zelk_IG_Object>(objectAction->ObjectReference())
                        : nullptr;
      // Anything but a created canvas object is undone at once by recursion; the created ones are
      // only noted and leave after the loop.
      if (!object) {
        DoProcessUndoAction(sub);
        continue;
      }
      // All created objects are still in their layers while the places are noted. Two created at 4
      // and 5 are noted as 4 and 5; had the first left already, the second would be noted as 4 and
      // redo would put it in the wrong place.
      objectAction->UndoObjectChanges(c.GetObjectHierarchyInfo(object.get()));
      created.insert(object.get());
    }
    RemoveFromAllPages(created);
    return;
  }
  if (auto* selection = dynamic_cast<zelk_IG_SelectionUndoAction*>(a.get())) {
    // The action keeps separate old and new copies, so nothing is swapped here: undo takes the old
    // one and redo the new one.
    selection->RestoreSelectionFromOldSelectionCopy(c.pSelectedObjects.get());
    return;
  }
  if (auto* orders = dynamic_cast<zelk_IG_LayerOrderUndoAction*>(a.get())) {
    for (const auto& o : orders->Layers()) c.m_editor->RestoreLayerOrder(o.page, o.layer, o.before);
    return;
  }
  if (auto* layers = dynamic_cast<zelk_IG_AddLayersUndoAction*>(a.get())) {
    // The action carries layer numbers but no page, so they are applied to the current page. A
    // page switch in the same step has to be replayed in an order that makes the right page
    // current first.
    RemoveEmptyLayersAddedBy(layers->StartingLayerNum(), layers->EndingLayerNum());
    return;
  }
  if (auto* page = dynamic_cast<zelk_IG_AddPageUndoAction*>(a.get())) {
    TakeBackAddedPage(*page);
    return;
  }
  if (auto* objectAction = dynamic_cast<zelk_IG_ObjectUndoAction*>(a.get())) {
    auto object = std::dynamic_pointer_cast<zelk_IG_Object>(objectAction->ObjectReference());
    if (!object) return;
    switch (a->ActionType()) {
      case zelk_UndoActionCore::kCreate:
        // The place is asked for before the deletion, after which there would be none to find;
        // redo puts the object back there.
        objectAction->UndoObjectChanges(c.GetObjectHierarchyInfo(object.get()));
        c.DeleteObject(object.get(), zelk_IG_Canvas::kDoNotNotify);
        break;
      case zelk_UndoActionCore::kDelete: {
        const auto& original = objectAction->OriginalHierarchyInfo();
        const auto target =
            original ? *original : zelk_IG_ObjectHierarchyInfo(c.m_pages->currentPage, c.m_pages->currentLayer, 0);
        // A deleted object has no place to remember, hence the empty one. Its state is restored
        // before it joins the layer again.
        objectAction->UndoObjectChanges(std::nullopt);
        if (target.Position() > 0)
          c.InsertObject(target.Page(), target.Layer(), target.Position(), object, zelk_IG_Canvas::kDoNotNotify);
        else
          c.AddObject(target.Page(), target.Layer(), object, zelk_IG_Canvas::kDoNotNotify);
        break;
      }
      case zelk_UndoActionCore::kChange:
        // The present place is noted for redo before the object is moved back to its original one.
        objectAction->UndoObjectChanges(c.GetObjectHierarchyInfo(object.get()));
        if (const auto& original = objectAction->OriginalHierarchyInfo())
          if (!c.FixObjectInHierarchyToStored(object, *original)) Beep();
        break;
      default: break;
    }
    return;
  }
  // Actions of the remaining kinds carry data rather than placed objects, and are applied only
  // when they are changes.
  if (a->ActionType() != zelk_UndoActionCore::kChange) return;
  if (auto* simple = dynamic_cast<zelk_SimpleUndoAction*>(a.get())) simple->UndoObjectChanges();
  if (auto* dictionary = dynamic_cast<zelk_DictionaryUndoAction*>(a.get())) dictionary->UndoDictionaryChanges();
}

// The layers a paste added go again once its objects have left them. Only
// empty layers go, so no selected object is on them: the selection the undo
// restored stays as it is, and the current layer moves down without a step
// of its own (the finishing of the undo repaints and refreshes the maps).
void zelk_IG_CanvasUndoReplay::RemoveEmptyLayersAddedBy(qint64 s, qint64 e) {
  const PagePtr page = c.GetPage(c.m_pages->currentPage);
  // Layers above the added range would be renumbered by a deletion, so nothing goes if there are
  // any: with 3 to 4 added and 5 layers now on the page, all stay.
  if (!page || s <= 0 || e <= 0 || e < s || e < page->CountLayers()) return;
  // Going from the top down keeps the lower numbers valid: for 3 to 4, layer 4 goes first and 3 is
  // still 3. A layer that holds objects is kept.
  for (qint64 l = e; l >= s; --l)
    if (l <= page->CountLayers() && page->CountObjects(l) == 0) page->DeleteLayer(l);
  if (page->CountLayers() < c.m_pages->currentLayer) c.SetCurrentLayer(page->CountLayers(), false);
  c.m_hitMaps->MarkStale();
}

// Only the page the step added goes, only while it is empty and at the end,
// so no recorded place names a page that moved. The selection the undo
// restored is on another page and stays.
void zelk_IG_CanvasUndoReplay::TakeBackAddedPage(const zelk_IG_AddPageUndoAction& action) {
  const qint64 n = action.PageNum();
  // The page is compared by identity, so another page that now has the same number is left alone,
  // and the last remaining page does not go.
  if (c.CountPages() < 2 || n != c.CountPages() || c.GetPage(n) != action.Page()) return;
  const PagePtr& page = action.Page();
  for (qint64 l = 1; l <= page->CountLayers(); ++l)
    if (page->CountObjects(l) > 0) return;
  // The action still shares ownership of the page, which keeps it whole for PutBackAddedPage after
  // the canvas lets go of it.
  c.m_pages->PopBack();
  // With page 4 taken away while shown, a page shown before of 2 is shown again; a value of 0 or 4
  // is out of range and gives the new last page, 3.
  if (c.m_pages->currentPage >= n) {
    const qint64 before = action.ShownBefore();
    c.m_pages->currentPage = before >= 1 && before <= c.CountPages() ? before : c.CountPages();
  }
  // The page now shown may have fewer layers: current layer 5 becomes 2 on a page with 2 layers.
  if (c.CountLayers(c.m_pages->currentPage) < c.m_pages->currentLayer)
    c.m_pages->currentLayer = c.CountLayers(c.m_pages->currentPage);
  c.m_hitMaps->MarkStale();
  c.NotifyPagesChanged();
}

void zelk_IG_CanvasUndoReplay::PutBackAddedPage(const zelk_IG_AddPageUndoAction& action) {
  // The page returns only under its old number: page 4 needs exactly 3 pages present. Otherwise
  // places recorded for page 4 would name a different page. The page is null once the action was
  // prepared for destruction.
  if (!action.Page() || action.PageNum() != c.CountPages() + 1) return;
  c.m_pages->PushBack(action.Page());
  c.m_pages->currentPage = action.PageNum();
  if (c.CountLayers(c.m_pages->currentPage) < c.m_pages->currentLayer)
    c.m_pages->currentLayer = c.CountLayers(c.m_pages->currentPage);
  c.m_hitMaps->MarkStale();
  c.NotifyPagesChanged();
}

void zelk_IG_CanvasUndoReplay::RemoveFromAllPages(const std::unordered_set<const zelk_IG_ObjectInterface*>& objects) {
  // Returning early keeps a compound that took nothing away from marking the hit maps stale and
  // the canvas dirty here.
  if (objects.empty()) return;
  c.m_pages->RemoveFromAll(objects);
  c.m_hitMaps->MarkStale();
  c.SetDirty(true);
}

// Mirrors DoProcessUndoAction type by type, with the new states and places instead of the old
// ones, and the same need to test object actions before the general case.
void zelk_IG_CanvasUndoReplay::DoProcessRedoAction(const std::shared_ptr<zelk_UndoActionCore>& a) {
  if (!a) return;
  if (auto* compound = dynamic_cast<zelk_CompoundUndoAction*>(a.get())) {
    auto* objects = dynamic_cast<zelk_IG_ObjectsUndoAction*>(compound);
    const bool special =
        objects && (a->ActionType() == zelk_UndoActionCore::kDelete || a->ActionType() == zelk_UndoActionCore::kChange);
    const qint64 count = objects ? objects->CountRedoActions() : compound->CountActions();
    // The defaults are the opposite of undo's: a plain compound that is not reversed goes first to
    // last, while deleted or changed objects go last to first.
    const bool firstToLast = special == compound->RedoOperationOrderIsReversed();
    // Deleted objects leave together at the end, as in undo.
    std::unordered_set<const zelk_IG_ObjectInterface*> deleted;
    for (qint64 i = 1; i <= count; ++i) {
      const qint64 k = firstToLast ? i : count - i + 1;
      auto sub = objects ? objects->RedoAction(k) : compound->Action(k);
      if (!sub) continue;
      auto* objectAction = objects ? dynamic_cast<zelk_IG_ObjectUndoAction*>(sub.get()) : nullptr;
      auto object = objectAction && sub->ActionType() == zelk_UndoActionCore::kDelete
                        ? std::dynamic_pointer_cast<zelk_IG_Object>(objectAction->ObjectReference())
                        : nullptr;
      if (!object) {
        DoProcessRedoAction(sub);
        continue;
      }
      // No place is noted here, unlike in undo: the next undo uses the original place, which was
      // recorded with the action.
      objectAction->RedoObjectChanges();
      deleted.insert(object.get());
    }
    RemoveFromAllPages(deleted);
    return;
  }
  if (auto* selection = dynamic_cast<zelk_IG_SelectionUndoAction*>(a.get())) {
    selection->RestoreSelectionFromNewSelectionCopy(c.pSelectedObjects.get());
    return;
  }
  if (auto* orders = dynamic_cast<zelk_IG_LayerOrderUndoAction*>(a.get())) {
    for (const auto& o : orders->Layers()) c.m_editor->RestoreLayerOrder(o.page, o.layer, o.after);
    return;
  }
  if (auto* layers = dynamic_cast<zelk_IG_AddLayersUndoAction*>(a.get())) {
    const qint64 s = layers->StartingLayerNum(), e = layers->EndingLayerNum();
    // Layers are added only if the page ends below the range. For 3 to 4, a page with 2 layers
    // gets two more, while one with 3 or more is left as it is.
    if (s > 0 && e > 0 && e >= s && c.CountLayers(c.m_pages->currentPage) < s)
      for (qint64 l = s; l <= e; ++l) c.AddLayer(c.m_pages->currentPage);
    return;
  }
  if (auto* page = dynamic_cast<zelk_IG_AddPageUndoAction*>(a.get())) {
    PutBackAddedPage(*page);
    return;
  }
  if (auto* objectAction = dynamic_cast<zelk_IG_ObjectUndoAction*>(a.get())) {
    auto object = std::dynamic_pointer_cast<zelk_IG_Object>(objectAction->ObjectReference());
    if (!object) return;
    // This is the place noted when the action was undone, and it is empty if the object was on no
    // page then.
    const auto& place = objectAction->NewHierarchyInfo();
    switch (a->ActionType()) {
      case zelk_UndoActionCore::kCreate: {
        objectAction->RedoObjectChanges();
        const auto target =
            place ? *place : zelk_IG_ObjectHierarchyInfo(c.m_pages->currentPage, c.m_pages->currentLayer, 0);
        // Positions above 0 are real places to insert at; 0 comes from the fallback above and adds
        // the object to the layer without one.
        if (target.Position() > 0)
          c.InsertObject(target.Page(), target.Layer(), target.Position(), object, zelk_IG_Canvas::kDoNotNotify);
        else
          c.AddObject(target.Page(), target.Layer(), object, zelk_IG_Canvas::kDoNotNotify);
        break;
      }
      case zelk_UndoActionCore::kDelete:
        objectAction->RedoObjectChanges();
        c.DeleteObject(object.get(), zelk_IG_Canvas::kDoNotNotify);
        break;
      case zelk_UndoActionCore::kChange:
        objectAction->RedoObjectChanges();
        // The state is redone even when no place is known or the place cannot be restored; the
        // beep reports the latter.
        if (place && !c.FixObjectInHierarchyToStored(object, *place)) Beep();
        break;
      default: break;
    }
    return;
  }
  if (a->ActionType() != zelk_UndoActionCore::kChange) return;
  if (auto* simple = dynamic_cast<zelk_SimpleUndoAction*>(a.get())) simple->RedoObjectChanges();
  if (auto* dictionary = dynamic_cast<zelk_DictionaryUndoAction*>(a.get())) dictionary->RedoDictionaryChanges();
}
