/*
 * Manages the layers of a page and remembers for each object the number of the layer it lies in.
 * Calls that name a layer go through Layer, which yields null for a number out of range, and then
 * pass to that layer. Calls that name an object look up its layer number in pContainedObjects
 * first. That map and the layers' own lists must change together, or an object could no longer be
 * found, deleted or added again.
 */
#include "zelk_IG_CanvasPage.h"

#include "zelk_IG_CanvasLayer.h"
#include "zelk_IG_Object.h"

// Constructor and destructor are defined here because the header only forward declares the layer
// class, and unique_ptr needs the complete type to delete it.
zelk_IG_CanvasPage::zelk_IG_CanvasPage() = default;
zelk_IG_CanvasPage::~zelk_IG_CanvasPage() = default;

zelk_IG_CanvasLayer* zelk_IG_CanvasPage::Layer(qint64 layer) const {
  if (layer < 1 || layer > CountLayers()) return nullptr;
  return pLayers[size_t(layer - 1)].get();
}

void zelk_IG_CanvasPage::AddLayer(const QString& name) {
  pLayers.push_back(std::make_unique<zelk_IG_CanvasLayer>(name));
}

namespace {
void RebuildObject(const zelk_IG_CanvasPage::ObjectPtr& object) { object->Rebuild(); }
}  // namespace

void zelk_IG_CanvasPage::AddObject(const ObjectPtr& object, qint64 layer) {
  zelk_IG_CanvasLayer* l = Layer(layer);
  // The page's map covers all layers, whereas the layer's own check would miss an object that lies
  // in another layer.
  if (!object || !l || ContainsObject(object.get())) return;
  if (!l->AddObject(object)) return;
  // Recorded before the rebuild, so the page can already place the object while Rebuild runs.
  pContainedObjects[object.get()] = layer;
  RebuildObject(object);
}

void zelk_IG_CanvasPage::InsertObject(const ObjectPtr& object, qint64 layer, qint64 position) {
  zelk_IG_CanvasLayer* l = Layer(layer);
  if (!object || !l || ContainsObject(object.get())) return;
  if (!l->InsertObject(object, position)) return;
  pContainedObjects[object.get()] = layer;
  RebuildObject(object);
}

void zelk_IG_CanvasPage::ChangeObjectPosition(const ObjectPtr& object, qint64 layer, qint64 position) {
  // The object stays in its layer, so the map needs no update; if it lies in another layer,
  // nothing happens.
  if (zelk_IG_CanvasLayer* l = Layer(layer)) l->ChangeObjectPosition(object, position);
}

qint64 zelk_IG_CanvasPage::CountObjects(qint64 layer) const {
  const zelk_IG_CanvasLayer* l = Layer(layer);
  return l ? l->CountObjects() : 0;
}

void zelk_IG_CanvasPage::RemoveLayerObjectsFromContained(const zelk_IG_CanvasLayer& layer) {
  for (const auto& o : layer.Objects()) pContainedObjects.erase(o.get());
}

void zelk_IG_CanvasPage::DeleteAllObjects(qint64 layer) {
  zelk_IG_CanvasLayer* l = Layer(layer);
  if (!l) return;
  // Must come before the layer is emptied, since the layer's list tells which entries to erase.
  RemoveLayerObjectsFromContained(*l);
  l->DeleteAllObjects();
}

void zelk_IG_CanvasPage::DeleteLayer(qint64 layer) {
  zelk_IG_CanvasLayer* l = Layer(layer);
  if (!l) return;
  // These entries must go before the renumbering: when layer 2 is deleted, objects of layer 3
  // become 2 and could no longer be told from the deleted ones.
  RemoveLayerObjectsFromContained(*l);
  pLayers.erase(pLayers.begin() + (layer - 1));
  // Objects above the removed layer now sit one layer lower.
  for (auto& [object, number] : pContainedObjects)
    if (number > layer) --number;
}

void zelk_IG_CanvasPage::DeleteObject(qint64 layer, qint64 position) {
  zelk_IG_CanvasLayer* l = Layer(layer);
  if (!l) return;
  // Holding the object keeps its pointer valid for the check after the deletion. A bad position
  // gives null here, and the layer beeps.
  const ObjectPtr object = l->GetObject(position);
  l->DeleteObject(position);
  if (object && !l->ContainsObject(object.get())) pContainedObjects.erase(object.get());
}

bool zelk_IG_CanvasPage::DeleteObject(const zelk_IG_ObjectInterface* object) {
  const auto it = pContainedObjects.find(object);
  if (it == pContainedObjects.end()) return false;
  zelk_IG_CanvasLayer* l = Layer(it->second);
  if (!l) return false;
  // Keeps the object alive until ObjectRemoved has run, even if the layer held the last other
  // reference.
  const ObjectPtr keep = l->GetObject(l->GetObjectPosition(object));
  if (!l->DeleteObject(object)) return false;
  pContainedObjects.erase(it);
  ObjectRemoved(keep);
  return true;
}

qint64 zelk_IG_CanvasPage::DeleteObjects(const std::unordered_set<const zelk_IG_ObjectInterface*>& objects) {
  // One extra element lets the layer number, counted from 1, serve as the index.
  std::vector<bool> layers(pLayers.size() + 1, false);
  bool any = false;
  for (const zelk_IG_ObjectInterface* o : objects)
    if (const auto it = pContainedObjects.find(o);
        it != pContainedObjects.end() && it->second >= 1 && it->second <= CountLayers()) {
      layers[size_t(it->second)] = true;
      any = true;
    }
  if (!any) return 0;
  qint64 count = 0;
  for (qint64 layer = 1; layer <= CountLayers(); ++layer) {
    if (!layers[size_t(layer)]) continue;
    // The returned vector lives until the loop ends, so each object is still alive when
    // ObjectRemoved gets it.
    for (const ObjectPtr& o : Layer(layer)->DeleteObjects(objects)) {
      pContainedObjects.erase(o.get());
      ObjectRemoved(o);
      ++count;
    }
  }
  return count;
}

QString zelk_IG_CanvasPage::GetLayerName(qint64 layer) const {
  const zelk_IG_CanvasLayer* l = Layer(layer);
  return l ? l->GetName() : QString();
}

zelk_IG_CanvasPage::ObjectPtr zelk_IG_CanvasPage::GetObject(qint64 layer, qint64 position) const {
  const zelk_IG_CanvasLayer* l = Layer(layer);
  return l ? l->GetObject(position) : nullptr;
}

std::optional<zelk_IG_ObjectHierarchyInfo> zelk_IG_CanvasPage::GetObjectHierarchyInfo(
    const zelk_IG_ObjectInterface* object, qint64 pageNumber) const {
  const auto it = pContainedObjects.find(object);
  if (it == pContainedObjects.end()) return std::nullopt;
  const zelk_IG_CanvasLayer* l = Layer(it->second);
  const qint64 position = l ? l->GetObjectPosition(object) : 0;
  if (position < 1) return std::nullopt;
  // The page does not store its own number, so the caller's pageNumber is passed through
  // unchecked.
  return zelk_IG_ObjectHierarchyInfo(pageNumber, it->second, position);
}

bool zelk_IG_CanvasPage::IsLayerVisible(qint64 layer) const {
  const zelk_IG_CanvasLayer* l = Layer(layer);
  return l && l->IsVisible();
}

void zelk_IG_CanvasPage::SetLayerName(qint64 layer, const QString& name) {
  if (zelk_IG_CanvasLayer* l = Layer(layer)) l->SetName(name);
}

void zelk_IG_CanvasPage::SetLayerVisible(qint64 layer, bool visible) {
  if (zelk_IG_CanvasLayer* l = Layer(layer)) l->SetVisible(visible);
}
