// The selection and the editing commands of the canvas: copy, cut, paste,
// duplicate, delete, align, move, stacking order and layer.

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

namespace {
constexpr qint64 kHalfHandle = zelk_IG_Globals::pHandleSize / 2;

QString NameFor(qint64 count, const QString& one, const QString& many) { return count == 1 ? one : many; }
}  // namespace

// ---------------------------------------------------------------- selection

bool zelk_IG_Canvas::IsObjectSelected(const zelk_IG_ObjectInterface* object) const {
  return object && pSelectedObjects->HasObject(object);
}

qint64 zelk_IG_Canvas::CountSelectedObjects() const { return pSelectedObjects->Count(); }

zelk_IG_Canvas::ObjectPtr zelk_IG_Canvas::GetSelectedObject(qint64 i) const { return pSelectedObjects->Item(i); }

void zelk_IG_Canvas::ProcessSelectionChanged() {
  zelk_ThreadUtils::EnableMenuItemsOnMainThread();
  Q_EMIT selectionChanged();
}

zelk_IG_Boundary zelk_IG_Canvas::GetSelectionBoundary() const {
  zelk_IG_Boundary area;
  for (const ObjectPtr& o : pSelectedObjects->Members())
    if (IsObjectVisible(o.get()))
      if (const auto b = GetObjectRefreshBoundary(o.get())) area.AddUnion(&*b, 0);
  if (!area.IsEmpty()) area.Grow(kHalfHandle);
  return area;
}

void zelk_IG_Canvas::AddObjectToSelection(const ObjectPtr& object, int redraw, int trigger) {
  if (!object) return;
  pSelectedObjects->AddObject(object);
  if (trigger == 0) ProcessSelectionChanged();
  if (redraw == 0) {
    const zelk_IG_Boundary area = GetSelectionBoundary();
    Redraw(&area);
  }
  RefreshHitTester();
}

void zelk_IG_Canvas::RemoveObjectFromSelection(const ObjectPtr& object, int redraw, int trigger) {
  if (!IsObjectSelected(object.get())) return;
  pSelectedObjects->RemoveObject(object.get());
  if (trigger == 0) ProcessSelectionChanged();
  if (redraw == 0) {
    zelk_IG_Boundary area = GetSelectionBoundary();
    if (const auto b = GetObjectRefreshBoundary(object.get())) area.AddUnion(&*b, 0);
    Redraw(&area);
  }
  RefreshHitTester();
}

void zelk_IG_Canvas::AddGroupToSelection(const zelk_IG_ObjectGroup& group, int redraw, int trigger) {
  for (const ObjectPtr& o : group.Members()) pSelectedObjects->AddObject(o);
  if (trigger == 0) ProcessSelectionChanged();
  if (redraw == 0) {
    const zelk_IG_Boundary area = GetSelectionBoundary();
    Redraw(&area);
  }
  RefreshHitTester();
}

void zelk_IG_Canvas::UnselectAllObjects(bool redraw, bool recordUndo) {
  if (!HasSelection()) return;
  if (recordUndo)
    AddActionToUndoCenter(std::make_shared<zelk_IG_LegacySelectionUndoAction>(QStringLiteral("Change Selection"),
                                                                              pSelectedObjects.get()));
  const zelk_IG_Boundary area = GetSelectionBoundary();
  pSelectedObjects->RemoveAllObjects();
  ProcessSelectionChanged();
  if (redraw) Redraw(&area);
  RefreshHitTester();
}

void zelk_IG_Canvas::SelectAllObjects(qint64 page, qint64 layer, bool redraw, bool recordUndo) {
  const PagePtr p = GetPage(page);
  if (!p) return;
  auto undo =
      std::make_shared<zelk_IG_LegacySelectionUndoAction>(QStringLiteral("Change Selection"), pSelectedObjects.get());
  zelk_IG_Boundary area;
  const qint64 first = layer >= 1 ? layer : 1;
  const qint64 last = layer >= 1 ? layer : p->CountLayers();
  for (qint64 l = first; l <= last; ++l) {
    if (!p->IsLayerVisible(l)) continue;
    for (qint64 n = 1; n <= p->CountObjects(l); ++n) {
      const ObjectPtr o = p->GetObject(l, n);
      pSelectedObjects->AddObject(o);
      if (IsObjectInVisibleCanvasPortion(o.get()))
        if (const auto b = GetObjectRefreshBoundary(o.get())) area.AddUnion(&*b, quint32(kHalfHandle));
    }
  }
  if (!area.IsEmpty()) area.Grow(kHalfHandle);
  if (!undo->SelectionDoesNotMatch(pSelectedObjects.get())) return;
  if (recordUndo) AddActionToUndoCenter(undo);
  if (redraw && !area.IsEmpty()) Redraw(&area);
  RefreshHitTester();
  ProcessSelectionChanged();
}

void zelk_IG_Canvas::AddSelectedObjectsToGroup(zelk_IG_ObjectGroup& group) const {
  for (const ObjectPtr& o : pSelectedObjects->Members()) group.AddObject(o);
}

std::optional<zelk_IG_ObjectHierarchyInfo> zelk_IG_Canvas::PlaceOrCurrent(const zelk_IG_ObjectInterface* object) const {
  if (auto place = GetObjectHierarchyInfo(object)) return place;
  return zelk_IG_ObjectHierarchyInfo(m_pages->currentPage, m_pages->currentLayer, 0);
}

// ---------------------------------------------------------------- clipboard

void zelk_IG_Canvas::Copy(zelk_IG_Clipboard* clipboard, ObjectMap* map) {
  if (clipboard) {
    clipboard->ClearContents();
    for (const ObjectPtr& o : pSelectedObjects->Members()) {
      const auto place = GetObjectHierarchyInfo(o.get());
      if (!place) continue;
      const qint64 n = clipboard->AddObjectCopy(dynamic_cast<const zelk_IG_Object*>(o.get()), place);
      if (map && n > 0) map->emplace_back(o, clipboard->GetObjectCopy(n));
    }
  }
  zelk_ThreadUtils::EnableMenuItemsOnMainThread();
}

std::shared_ptr<zelk_CompoundUndoAction> zelk_IG_Canvas::Cut(zelk_IG_Clipboard* clipboard, ObjectMap* map,
                                                             std::shared_ptr<zelk_CompoundUndoAction> compound) {
  Copy(clipboard, map);
  auto result = DeleteSelectedObjects(QStringLiteral("Cut Object"), QStringLiteral("Cut Objects"), std::move(compound));
  zelk_ThreadUtils::EnableMenuItemsOnMainThread();
  return result;
}

std::shared_ptr<zelk_CompoundUndoAction> zelk_IG_Canvas::DeleteSelectedObjects(
    const QString& nameOne, const QString& nameMany, std::shared_ptr<zelk_CompoundUndoAction> compound) {
  if (!pUndoCenter || !HasSelection()) return compound;
  const qint64 count = CountSelectedObjects();
  const QString name = NameFor(count, nameOne.isEmpty() ? QStringLiteral("Delete Object") : nameOne,
                               nameMany.isEmpty() ? QStringLiteral("Delete Objects") : nameMany);
  const bool createdHere = !compound;
  if (createdHere) compound = std::make_shared<zelk_CompoundUndoAction>(name, zelk_UndoActionCore::kMultiple, 0, 0);
  const zelk_IG_ObjectSelection empty;
  compound->AddAction(std::make_shared<zelk_IG_SelectionUndoAction>(pSelectedObjects.get(), &empty));
  auto objects = std::make_shared<zelk_IG_ObjectsUndoAction>(name, zelk_UndoActionCore::kDelete, 0, 0);
  for (const ObjectPtr& o : pSelectedObjects->Members())
    if (auto canvasObject = std::dynamic_pointer_cast<zelk_IG_Object>(o))
      objects->AddAction(std::make_shared<zelk_IG_ObjectUndoAction>(
          QStringLiteral("Delete Object"), zelk_UndoActionCore::kDelete, canvasObject, PlaceOrCurrent(o.get())));
  compound->AddAction(objects);
  // Everything goes in one pass over the selection and one over each layer:
  // taken one at a time, each would renumber what follows it.
  const PagePtr page = GetPage(m_pages->currentPage);
  std::unordered_set<const zelk_IG_ObjectInterface*> gone;
  for (const ObjectPtr& o : pSelectedObjects->Members()) {
    const auto place = page ? page->GetObjectHierarchyInfo(o.get(), m_pages->currentPage) : std::nullopt;
    if (place && page->IsLayerVisible(place->Layer())) gone.insert(o.get());
  }
  if (!gone.empty()) {
    pSelectedObjects->RemoveObjects(gone);
    page->DeleteObjects(gone);
    ProcessSelectionChanged();
  }
  m_hitMaps->MarkStale();
  Redraw(nullptr);
  NotifyObjectsChanged();
  SetDirty(true);
  if (createdHere) AddActionToUndoCenter(compound);
  return compound;
}

std::shared_ptr<zelk_CompoundUndoAction> zelk_IG_Canvas::Paste(zelk_IG_Clipboard* clipboard, bool keepLayers,
                                                               ObjectMap* map,
                                                               std::shared_ptr<zelk_CompoundUndoAction> compound) {
  if (!clipboard) return compound;
  if (!clipboard->HasContents()) {
    Beep();
    return compound;
  }
  return PasteFromClipboard(*clipboard, keepLayers, map, std::move(compound));
}

std::shared_ptr<zelk_CompoundUndoAction> zelk_IG_Canvas::Paste(zelk_IG_Clipboard* clipboard, bool keepLayers, qint64 x,
                                                               qint64 y, ObjectMap* map,
                                                               std::shared_ptr<zelk_CompoundUndoAction> compound) {
  if (clipboard && clipboard->HasContents())
    clipboard->AdjustContentPositions(qint64(double(x) / pZoomFactor), qint64(double(y) / pZoomFactor));
  return Paste(clipboard, keepLayers, map, std::move(compound));
}

std::shared_ptr<zelk_CompoundUndoAction> zelk_IG_Canvas::PasteFromClipboard(
    zelk_IG_Clipboard& clipboard, bool keepLayers, ObjectMap* map, std::shared_ptr<zelk_CompoundUndoAction> compound) {
  const qint64 count = clipboard.CountContents();
  const QString name = NameFor(count, QStringLiteral("Paste Object"), QStringLiteral("Paste Objects"));
  const bool createdHere = !compound;
  if (createdHere) compound = std::make_shared<zelk_CompoundUndoAction>(name, zelk_UndoActionCore::kMultiple, 0, 0);
  auto objects = std::make_shared<zelk_IG_ObjectsUndoAction>(name, zelk_UndoActionCore::kCreate, 0, 0);
  if (keepLayers) {
    const auto range = CheckAndAddLayersUpTo(m_pages->currentPage, clipboard.MaxLayerOfContents());
    if (range && !range->IsEmpty()) compound->AddAction(std::make_shared<zelk_IG_AddLayersUndoAction>(*range));
  }
  zelk_IG_Boundary area = GetSelectionBoundary();
  auto newSelection = std::make_shared<zelk_IG_ObjectSelection>();
  for (qint64 i = 1; i <= count; ++i) {
    const auto copy = clipboard.GetObjectCopy(i);
    if (!copy) continue;
    const auto stored = clipboard.GetObjectHierarchy(i);
    const qint64 layer = (keepLayers && stored && stored->Layer() <= CountLayers(m_pages->currentPage))
                             ? stored->Layer()
                             : m_pages->currentLayer;
    AddObject(m_pages->currentPage, layer, copy, kDoNotNotify);
    if (map) map->emplace_back(copy, copy);
    newSelection->AddObject(copy);
    objects->AddAction(std::make_shared<zelk_IG_ObjectUndoAction>(
        QStringLiteral("Paste Object"), zelk_UndoActionCore::kCreate, copy, GetObjectHierarchyInfo(copy.get())));
  }
  FinishNewObjects(compound, objects, *newSelection, area, true, createdHere);
  return compound;
}

// What paste and duplicate do once their new objects are on the page: the
// new objects become the selection, as part of the same undo step.
void zelk_IG_Canvas::FinishNewObjects(const std::shared_ptr<zelk_CompoundUndoAction>& compound,
                                      const std::shared_ptr<zelk_IG_ObjectsUndoAction>& objects,
                                      const zelk_IG_ObjectSelection& newSelection, zelk_IG_Boundary area,
                                      bool withMouseOver, bool record) {
  compound->AddAction(objects);
  compound->AddAction(std::make_shared<zelk_IG_SelectionUndoAction>(pSelectedObjects.get(), &newSelection));
  pSelectedObjects->CopyFrom(newSelection);
  const zelk_IG_Boundary newArea = GetSelectionBoundary();
  area.AddUnion(&newArea, 0);
  if (withMouseOver)
    if (const auto over = UpdateMouseOver()) area.AddUnion(&*over, 0);
  if (!area.IsEmpty()) Redraw(&area);
  DoResize(m_width, m_height);
  m_hitMaps->MarkStale();
  NotifyObjectsChanged();
  SetDirty(true);
  ProcessSelectionChanged();
  if (record) AddActionToUndoCenter(compound);
}

std::shared_ptr<zelk_CompoundUndoAction> zelk_IG_Canvas::DuplicateSelectedObjects(
    ObjectMap* map, std::shared_ptr<zelk_CompoundUndoAction> compound) {
  if (!HasSelection()) return compound;
  const qint64 count = CountSelectedObjects();
  const QString name = NameFor(count, QStringLiteral("Duplicate Object"), QStringLiteral("Duplicate Objects"));
  const bool createdHere = !compound;
  if (createdHere) compound = std::make_shared<zelk_CompoundUndoAction>(name, zelk_UndoActionCore::kMultiple, 0, 0);
  auto objects = std::make_shared<zelk_IG_ObjectsUndoAction>(name, zelk_UndoActionCore::kCreate, 0, 0);
  if (pDupWatchedObjects->DoesNotMatch(*pSelectedObjects)) pDupMoveWatchObject.reset();
  pDupWatchedObjects->RemoveAllObjects();
  qint64 dx = 5, dy = 5;
  if (pDupMoveWatchObject) {
    dx = pDupMoveWatchObject->Left() - pDupMoveStartX;
    dy = pDupMoveWatchObject->Top() - pDupMoveStartY;
  }
  zelk_IG_Boundary area = GetSelectionBoundary();
  auto newSelection = std::make_shared<zelk_IG_ObjectSelection>();
  qint64 i = 0;
  for (const ObjectPtr& o : pSelectedObjects->Members()) {
    const auto original = std::dynamic_pointer_cast<zelk_IG_Object>(o);
    if (!original) continue;
    auto copy = std::dynamic_pointer_cast<zelk_IG_Object>(original->Copy());
    if (!copy) continue;
    ++i;
    if (map) map->emplace_back(o, copy);
    copy->Move(dx, dy);
    const auto place = PlaceOrCurrent(o.get());
    AddObject(place->Page(), place->Layer(), copy, kDoNotNotify);
    newSelection->AddObject(copy);
    pDupWatchedObjects->AddObject(copy);
    if (i == 1) {
      pDupMoveStartX = o->Left();
      pDupMoveStartY = o->Top();
      pDupMoveWatchObject = copy;
    }
    objects->AddAction(std::make_shared<zelk_IG_ObjectUndoAction>(
        QStringLiteral("Duplicate Object"), zelk_UndoActionCore::kCreate, copy, GetObjectHierarchyInfo(copy.get())));
  }
  FinishNewObjects(compound, objects, *newSelection, area, false, createdHere);
  return compound;
}

// ---------------------------------------------------------------- align and move

void zelk_IG_Canvas::AlignSelectedObjects(void (zelk_IG_ObjectInterface::*align)(qint64), qint64 v) {
  const qint64 to = qint64(double(v) / pZoomFactor);  // v is in control units
  for (const ObjectPtr& o : pSelectedObjects->Members()) (o.get()->*align)(to);
  ReadjustSize();
  Redraw(nullptr);
  RefreshHitTester();
}

void zelk_IG_Canvas::AlignSelectedObjectsLeftEdgeTo(qint64 x) {
  AlignSelectedObjects(&zelk_IG_ObjectInterface::AlignLeftEdgeTo, x);
}
void zelk_IG_Canvas::AlignSelectedObjectsRightEdgeTo(qint64 x) {
  AlignSelectedObjects(&zelk_IG_ObjectInterface::AlignRightEdgeTo, x);
}
void zelk_IG_Canvas::AlignSelectedObjectsTopEdgeTo(qint64 y) {
  AlignSelectedObjects(&zelk_IG_ObjectInterface::AlignTopEdgeTo, y);
}
void zelk_IG_Canvas::AlignSelectedObjectsBottomEdgeTo(qint64 y) {
  AlignSelectedObjects(&zelk_IG_ObjectInterface::AlignBottomEdgeTo, y);
}

void zelk_IG_Canvas::MoveSelectedObjects(qint64 dx, qint64 dy) {
  if (!HasSelection()) return;
  const qint64 count = CountSelectedObjects();
  AddActionToUndoCenter(PrepareSelectedObjectsForUndo(
      false, zelk_UndoActionCore::kChange,
      NameFor(count, QStringLiteral("Move Object"), QStringLiteral("Move Objects")), 2, 0, 1));
  for (const ObjectPtr& o : pSelectedObjects->Members()) o->Move(dx, dy);
  m_hitMaps->MarkStale();
  SetDirty(true);
}

// ---------------------------------------------------------------- stacking order and layers

namespace {
enum ReorderHow { kForward, kBackward, kToFront, kToBack };
}

std::shared_ptr<zelk_CompoundUndoAction> zelk_IG_Canvas::ReorderSelectedObjects(
    std::shared_ptr<zelk_CompoundUndoAction> compound, int how) {
  if (!HasSelection()) return compound;
  const qint64 count = CountSelectedObjects();
  const bool createdHere = !compound;
  if (createdHere)
    compound = std::make_shared<zelk_CompoundUndoAction>(
        NameFor(count, QStringLiteral("Change Object Position"), QStringLiteral("Change Objects Positions")),
        zelk_UndoActionCore::kChange, 0, 0);
  auto orders = std::make_shared<zelk_IG_LayerOrderUndoAction>(QStringLiteral("Change Object(s) Position(s)"));
  const PagePtr page = GetPage(m_pages->currentPage);
  for (qint64 l = 1; page && l <= page->CountLayers(); ++l) {
    if (!page->IsLayerVisible(l)) continue;
    std::vector<ObjectPtr> objects;
    for (qint64 n = 1; n <= page->CountObjects(l); ++n) objects.push_back(page->GetObject(l, n));
    const auto selected = [this](const ObjectPtr& o) { return IsObjectSelected(o.get()); };
    std::vector<ObjectPtr> reordered;
    if (how == kToFront || how == kToBack) {
      std::vector<ObjectPtr> picked, rest;
      for (const ObjectPtr& o : objects) (selected(o) ? picked : rest).push_back(o);
      reordered = how == kToFront ? rest : picked;
      const auto& tail = how == kToFront ? picked : rest;
      reordered.insert(reordered.end(), tail.begin(), tail.end());
    } else {
      reordered = objects;
      // Scan in the direction of the move so neighbouring picks keep their order.
      if (how == kForward) {
        for (size_t i = reordered.size(); i-- > 1;)
          if (selected(reordered[i - 1]) && !selected(reordered[i])) std::swap(reordered[i - 1], reordered[i]);
      } else {
        for (size_t i = 1; i < reordered.size(); ++i)
          if (selected(reordered[i]) && !selected(reordered[i - 1])) std::swap(reordered[i - 1], reordered[i]);
      }
    }
    if (reordered == objects) continue;
    orders->Layers().push_back({m_pages->currentPage, l, objects, reordered});
    RestoreLayerOrder(m_pages->currentPage, l, reordered);
  }
  compound->AddAction(orders);
  NotifyObjectsChanged();
  Redraw(nullptr);
  m_hitMaps->MarkStale();
  SetDirty(true);
  if (createdHere) AddActionToUndoCenter(compound);
  return compound;
}

void zelk_IG_Canvas::RestoreLayerOrder(qint64 page, qint64 layer, const std::vector<ObjectPtr>& objects) {
  const PagePtr p = GetPage(page);
  if (!p || layer < 1 || layer > p->CountLayers()) return;
  p->DeleteAllObjects(layer);
  for (const ObjectPtr& o : objects) p->AddObject(o, layer);
  m_hitMaps->MarkStale();
}

std::shared_ptr<zelk_CompoundUndoAction> zelk_IG_Canvas::MoveSelectedObjectsForward(
    std::shared_ptr<zelk_CompoundUndoAction> c) {
  return ReorderSelectedObjects(std::move(c), kForward);
}
std::shared_ptr<zelk_CompoundUndoAction> zelk_IG_Canvas::MoveSelectedObjectsBackward(
    std::shared_ptr<zelk_CompoundUndoAction> c) {
  return ReorderSelectedObjects(std::move(c), kBackward);
}
std::shared_ptr<zelk_CompoundUndoAction> zelk_IG_Canvas::MoveSelectedObjectsToFront(
    std::shared_ptr<zelk_CompoundUndoAction> c) {
  return ReorderSelectedObjects(std::move(c), kToFront);
}
std::shared_ptr<zelk_CompoundUndoAction> zelk_IG_Canvas::MoveSelectedObjectsToBack(
    std::shared_ptr<zelk_CompoundUndoAction> c) {
  return ReorderSelectedObjects(std::move(c), kToBack);
}

std::shared_ptr<zelk_CompoundUndoAction> zelk_IG_Canvas::MoveSelectedObjectsToLayer(
    qint64 layer, qint64 position, std::shared_ptr<zelk_CompoundUndoAction> compound) {
  if (!HasSelection()) return compound;
  const qint64 count = CountSelectedObjects();
  const bool createdHere = !compound;
  if (createdHere)
    compound = std::make_shared<zelk_CompoundUndoAction>(
        NameFor(count, QStringLiteral("Change Object Position"), QStringLiteral("Change Objects Positions")),
        zelk_UndoActionCore::kChange, 0, 0);
  compound->AddAction(BuildUndoActionForSelectedObjects(QStringLiteral("Change Object(s) Position(s)"),
                                                        zelk_UndoActionCore::kChange, 0, 0));
  // What MoveObjectTo does for each, with every object leaving its place in
  // one pass instead of one search and renumbering per object.
  const PagePtr page = GetPage(m_pages->currentPage);
  if (!page || layer < 1 || layer > page->CountLayers()) {
    Beep();
  } else {
    const std::vector<ObjectPtr> members = pSelectedObjects->Members();
    const std::unordered_set<const zelk_IG_ObjectInterface*> moving = [&] {
      std::unordered_set<const zelk_IG_ObjectInterface*> set;
      for (const ObjectPtr& o : members) set.insert(o.get());
      return set;
    }();
    m_pages->RemoveFromAll(moving);
    for (const ObjectPtr& o : members)
      InsertObject(m_pages->currentPage, layer, position < 1 ? 2147483647 : position, o, kDoNotNotify);
  }
  m_hitMaps->MarkStale();
  NotifyObjectsChanged();
  SetDirty(true);
  if (createdHere) AddActionToUndoCenter(compound);
  return compound;
}
