#pragma once
// One layer of a canvas page: an ordered list of objects, bottom first,
// counted from 1, each present at most once.

#include <QString>

#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class zelk_IG_ObjectInterface;

class zelk_IG_CanvasLayer {
 public:
  using ObjectPtr = std::shared_ptr<zelk_IG_ObjectInterface>;

  // An empty (after trimming) name becomes "Layer".
  explicit zelk_IG_CanvasLayer(const QString& name = QString());

  bool AddObject(const ObjectPtr& object);
  // Before position; position <= 0 inserts at the bottom, beyond the count appends.
  bool InsertObject(const ObjectPtr& object, qint64 position);
  void ChangeObjectPosition(const ObjectPtr& object, qint64 position);
  bool ContainsObject(const zelk_IG_ObjectInterface* object) const { return pContainedObjects.count(object) != 0; }
  qint64 CountObjects() const { return qint64(pObjects.size()); }
  void DeleteAllObjects();
  void DeleteObject(qint64 position);
  bool DeleteObject(const zelk_IG_ObjectInterface* object);
  // Every listed object this layer holds leaves it, in one pass; the others
  // keep their order. Returns the objects taken, bottom first.
  std::vector<ObjectPtr> DeleteObjects(const std::unordered_set<const zelk_IG_ObjectInterface*>& objects);
  ObjectPtr GetObject(qint64 position) const;
  qint64 GetObjectPosition(const zelk_IG_ObjectInterface* object) const;
  const std::vector<ObjectPtr>& Objects() const { return pObjects; }

  QString GetName() const { return pName; }
  void SetName(const QString& name);
  bool IsVisible() const { return pVisible; }
  void SetVisible(bool visible) { pVisible = visible; }

 private:
  void Changed() { m_positionsValid = false; }

  std::unordered_set<const zelk_IG_ObjectInterface*> pContainedObjects;
  // Positions by object, rebuilt after the order changed: finding the places
  // of many objects stays linear.
  mutable std::unordered_map<const zelk_IG_ObjectInterface*, qint64> m_positions;
  mutable bool m_positionsValid = false;
  QString pName;
  std::vector<ObjectPtr> pObjects;
  bool pVisible = true;
};
