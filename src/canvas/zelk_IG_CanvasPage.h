#pragma once
// One page of a canvas: an ordered list of layers, bottom first. An object
// lies in at most one layer of a page; the page knows which.

#include "zelk_IG_ObjectHierarchyInfo.h"

#include <QString>

#include <memory>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class zelk_IG_CanvasLayer;
class zelk_IG_ObjectInterface;

class zelk_IG_CanvasPage {
 public:
  using ObjectPtr = std::shared_ptr<zelk_IG_ObjectInterface>;

  zelk_IG_CanvasPage();
  virtual ~zelk_IG_CanvasPage();
  zelk_IG_CanvasPage(const zelk_IG_CanvasPage&) = delete;
  zelk_IG_CanvasPage& operator=(const zelk_IG_CanvasPage&) = delete;

  void AddLayer(const QString& name);
  void AddObject(const ObjectPtr& object, qint64 layer);
  void InsertObject(const ObjectPtr& object, qint64 layer, qint64 position);
  void ChangeObjectPosition(const ObjectPtr& object, qint64 layer, qint64 position);
  bool ContainsObject(const zelk_IG_ObjectInterface* object) const { return pContainedObjects.count(object) != 0; }
  qint64 CountLayers() const { return qint64(pLayers.size()); }
  qint64 CountObjects(qint64 layer) const;
  void DeleteAllObjects(qint64 layer);
  void DeleteLayer(qint64 layer);
  void DeleteObject(qint64 layer, qint64 position);
  bool DeleteObject(const zelk_IG_ObjectInterface* object);
  // DeleteObject for each listed object the page holds, each layer in one
  // pass. Returns how many left.
  qint64 DeleteObjects(const std::unordered_set<const zelk_IG_ObjectInterface*>& objects);
  QString GetLayerName(qint64 layer) const;
  ObjectPtr GetObject(qint64 layer, qint64 position) const;
  std::optional<zelk_IG_ObjectHierarchyInfo> GetObjectHierarchyInfo(const zelk_IG_ObjectInterface* object,
                                                                    qint64 pageNumber) const;
  bool IsLayerVisible(qint64 layer) const;
  void SetLayerName(qint64 layer, const QString& name);
  void SetLayerVisible(qint64 layer, bool visible);
  zelk_IG_CanvasLayer* Layer(qint64 layer) const;

 protected:
  // After an object was deleted from the page by reference.
  virtual void ObjectRemoved(const ObjectPtr&) {}

 private:
  void RemoveLayerObjectsFromContained(const zelk_IG_CanvasLayer& layer);

  std::unordered_map<const zelk_IG_ObjectInterface*, qint64> pContainedObjects;
  std::vector<std::unique_ptr<zelk_IG_CanvasLayer>> pLayers;
};
