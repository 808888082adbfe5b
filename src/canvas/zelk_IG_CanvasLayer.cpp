/*
 * Keeps the objects of one layer in stacking order and tells where each one stands. The vector
 * holds the order and shares ownership, a set of raw pointers answers membership, and a position
 * map is filled on demand. Code that adds or removes objects must update vector and set together.
 * If positions shift it must also call Changed, so that the next GetObjectPosition rebuilds the
 * map.
 */
#include "zelk_IG_CanvasLayer.h"

#include "UserServices.h"
#include "zelk_IG_ObjectInterface.h"

#include <algorithm>

zelk_IG_CanvasLayer::zelk_IG_CanvasLayer(const QString& name) { SetName(name); }

void zelk_IG_CanvasLayer::SetName(const QString& name) {
  pName = name.trimmed().isEmpty() ? QStringLiteral("Layer") : name;
}

bool zelk_IG_CanvasLayer::AddObject(const ObjectPtr& object) {
  if (!object || ContainsObject(object.get())) return false;
  pObjects.push_back(object);
  pContainedObjects.insert(object.get());
  // Appending shifts no other object, so a valid map just gains one entry: the third object gets
  // 3, the count after the push.
  if (m_positionsValid) m_positions[object.get()] = CountObjects();
  return true;
}

bool zelk_IG_CanvasLayer::InsertObject(const ObjectPtr& object, qint64 position) {
  if (!object) return false;
  if (position > CountObjects()) return AddObject(object);
  if (ContainsObject(object.get())) return false;
  const qint64 index = std::max<qint64>(position - 1, 0);
  pObjects.insert(pObjects.begin() + index, object);
  pContainedObjects.insert(object.get());
  Changed();
  return true;
}

void zelk_IG_CanvasLayer::ChangeObjectPosition(const ObjectPtr& object, qint64 position) {
  // The position counts in the list without the object: with A, B, C, moving A to 2 first leaves
  // B, C and then gives B, A, C.
  if (!object || !DeleteObject(object.get())) return;
  InsertObject(object, position);
}

void zelk_IG_CanvasLayer::DeleteAllObjects() {
  pObjects.clear();
  pContainedObjects.clear();
  Changed();
}

void zelk_IG_CanvasLayer::DeleteObject(qint64 position) {
  if (position < 1 || position > CountObjects()) {
    Beep();
    return;
  }
  // The set entry goes first, while the vector element can still supply the pointer.
  pContainedObjects.erase(pObjects[size_t(position - 1)].get());
  pObjects.erase(pObjects.begin() + (position - 1));
  Changed();
}

bool zelk_IG_CanvasLayer::DeleteObject(const zelk_IG_ObjectInterface* object) {
  const qint64 position = GetObjectPosition(object);
  if (position == 0) return false;
  DeleteObject(position);
  return true;
}

std::vector<zelk_IG_CanvasLayer::ObjectPtr> zelk_IG_CanvasLayer::DeleteObjects(
    const std::unordered_set<const zelk_IG_ObjectInterface*>& objects) {
  std::vector<ObjectPtr> taken;
  if (objects.empty()) return taken;
  std::vector<ObjectPtr> kept;
  kept.reserve(pObjects.size());
  for (ObjectPtr& o : pObjects) {
    if (objects.count(o.get()) != 0) {
      pContainedObjects.erase(o.get());
      taken.push_back(std::move(o));
    } else {
      kept.push_back(std::move(o));
    }
  }
  pObjects = std::move(kept);
  // If nothing was taken, the order is unchanged and the position map stays valid.
  if (!taken.empty()) Changed();
  return taken;
}

zelk_IG_CanvasLayer::ObjectPtr zelk_IG_CanvasLayer::GetObject(qint64 position) const {
  if (position < 1 || position > CountObjects()) return nullptr;
  return pObjects[size_t(position - 1)];
}

qint64 zelk_IG_CanvasLayer::GetObjectPosition(const zelk_IG_ObjectInterface* object) const {
  // Asking the set first spares a rebuild of the map for objects that are not in this layer.
  if (!object || !ContainsObject(object)) return 0;
  if (!m_positionsValid) {
    m_positions.clear();
    for (size_t i = 0; i < pObjects.size(); ++i) m_positions[pObjects[i].get()] = qint64(i) + 1;
    m_positionsValid = true;
  }
  const auto it = m_positions.find(object);
  return it == m_positions.end() ? 0 : it->second;
}
