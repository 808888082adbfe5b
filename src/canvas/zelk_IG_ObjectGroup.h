#pragma once
// A set of canvas objects in insertion order; selections are such sets.

#include "zelk_CopyableObject.h"

#include <QtGlobal>

#include <memory>
#include <unordered_map>
#include <vector>

class zelk_IG_ObjectInterface;

class zelk_IG_ObjectGroup : public zelk_CopyableObject {
 public:
  using ObjectPtr = std::shared_ptr<zelk_IG_ObjectInterface>;

  void AddObject(const ObjectPtr& object);
  void RemoveObject(const zelk_IG_ObjectInterface* object);
  // RemoveObject for many at once: one pass, one renumbering.
  template <class Set>
  void RemoveObjects(const Set& objects) {
    std::vector<ObjectPtr> kept;
    kept.reserve(m_members.size());
    for (ObjectPtr& o : m_members)
      if (objects.count(o.get()) == 0) kept.push_back(std::move(o));
    m_members = std::move(kept);
    m_index.clear();
    for (size_t i = 0; i < m_members.size(); ++i) m_index.emplace(m_members[i].get(), i);
  }
  void RemoveAllObjects();
  bool HasObject(const zelk_IG_ObjectInterface* object) const { return m_index.count(object) != 0; }
  qint64 Count() const { return qint64(m_members.size()); }
  // i counts from 1, in insertion order; null outside 1..Count.
  ObjectPtr Item(qint64 i) const;
  const std::vector<ObjectPtr>& Members() const { return m_members; }

  qint64 LeftMostEdge() const;
  qint64 TopMostEdge() const;
  qint64 RightMostEdge() const;
  qint64 BottomMostEdge() const;
  qint64 Width() const;
  qint64 Height() const;

  std::shared_ptr<zelk_CopyableObject> Copy() const override;
  void CopyFrom(const zelk_CopyableObject& source) override;

 protected:
  std::vector<ObjectPtr> m_members;
  std::unordered_map<const zelk_IG_ObjectInterface*, size_t> m_index;
};

class zelk_IG_ObjectSelection : public zelk_IG_ObjectGroup {
 public:
  // True when some member of either set is missing from the other.
  bool DoesNotMatch(const zelk_IG_ObjectGroup& other) const;
  std::shared_ptr<zelk_CopyableObject> Copy() const override;
  std::shared_ptr<zelk_IG_ObjectSelection> CopySelection() const;
};
