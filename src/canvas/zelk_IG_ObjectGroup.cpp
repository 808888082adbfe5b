/*
 * Keeps a vector of shared objects for order beside a hash map from object pointer to vector
 * position, so that membership tests need no scan. Adding, removing and copying change both
 * together, and each map value must equal its object's index in the vector. Edges are recomputed
 * from the members on each call, and width and height are derived from them. Copies share the
 * member objects; just the containers are duplicated.
 */
#include "zelk_IG_ObjectGroup.h"

#include "zelk_IG_ObjectInterface.h"

#include <algorithm>

void zelk_IG_ObjectGroup::AddObject(const ObjectPtr& object) {
  // Null and already present objects are ignored, so the vector holds neither nulls nor
  // duplicates, which the comparison in DoesNotMatch relies on.
  if (!object || HasObject(object.get())) return;
  m_index[object.get()] = m_members.size();
  m_members.push_back(object);
}

void zelk_IG_ObjectGroup::RemoveObject(const zelk_IG_ObjectInterface* object) {
  const auto it = m_index.find(object);
  if (it == m_index.end()) return;
  // Copied out because the erase below invalidates the iterator.
  const size_t at = it->second;
  m_index.erase(it);
  m_members.erase(m_members.begin() + std::ptrdiff_t(at));
  // Members behind the gap moved down by one: removing B from A, B, C takes C from index 2 to 1,
  // so its map entry must follow.
  for (size_t i = at; i < m_members.size(); ++i) m_index[m_members[i].get()] = i;
}

void zelk_IG_ObjectGroup::RemoveAllObjects() {
  m_members.clear();
  m_index.clear();
}

zelk_IG_ObjectGroup::ObjectPtr zelk_IG_ObjectGroup::Item(qint64 i) const {
  return (i >= 1 && i <= Count()) ? m_members[size_t(i - 1)] : nullptr;
}

namespace {
template <class Edge, class Better>
qint64 Extreme(const std::vector<zelk_IG_ObjectGroup::ObjectPtr>& members, qint64 start, Edge edge, Better better) {
  // An empty group reports 0 rather than the extreme starting value.
  if (members.empty()) return 0;
  qint64 v = start;
  for (const auto& m : members) {
    const qint64 e = edge(*m);
    if (better(e, v)) v = e;
  }
  return v;
}
}  // namespace

qint64 zelk_IG_ObjectGroup::LeftMostEdge() const {
  return Extreme(
      m_members, 2147483647, [](const zelk_IG_ObjectInterface& o) { return o.Left(); }, std::less<>());
}
qint64 zelk_IG_ObjectGroup::TopMostEdge() const {
  return Extreme(
      m_members, 2147483647, [](const zelk_IG_ObjectInterface& o) { return o.Top(); }, std::less<>());
}
qint64 zelk_IG_ObjectGroup::RightMostEdge() const {
  return Extreme(
      m_members, -2147483648LL, [](const zelk_IG_ObjectInterface& o) { return o.Right(); }, std::greater<>());
}
qint64 zelk_IG_ObjectGroup::BottomMostEdge() const {
  return Extreme(
      m_members, -2147483648LL, [](const zelk_IG_ObjectInterface& o) { return o.Bottom(); }, std::greater<>());
}

qint64 zelk_IG_ObjectGroup::Width() const {
  const qint64 l = LeftMostEdge(), r = RightMostEdge();
  return l < r ? r - l : 0;
}

qint64 zelk_IG_ObjectGroup::Height() const {
  const qint64 t = TopMostEdge(), b = BottomMostEdge();
  return t < b ? b - t : 0;
}

std::shared_ptr<zelk_CopyableObject> zelk_IG_ObjectGroup::Copy() const {
  auto copy = std::make_shared<zelk_IG_ObjectGroup>();
  copy->CopyFrom(*this);
  return copy;
}

void zelk_IG_ObjectGroup::CopyFrom(const zelk_CopyableObject& source) {
  // A source that is not a group leaves this one unchanged.
  if (auto* s = dynamic_cast<const zelk_IG_ObjectGroup*>(&source)) {
    if (s == this) return;
    m_members = s->m_members;
    m_index = s->m_index;
  }
}

bool zelk_IG_ObjectSelection::DoesNotMatch(const zelk_IG_ObjectGroup& other) const {
  if (Count() != other.Count()) return true;
  // Counts are equal and members unique here, so one direction is enough: A, B against B, A
  // matches, while A, B against A, C fails on B.
  return std::any_of(m_members.begin(), m_members.end(), [&](const ObjectPtr& m) { return !other.HasObject(m.get()); });
}

std::shared_ptr<zelk_CopyableObject> zelk_IG_ObjectSelection::Copy() const { return CopySelection(); }

std::shared_ptr<zelk_IG_ObjectSelection> zelk_IG_ObjectSelection::CopySelection() const {
  auto copy = std::make_shared<zelk_IG_ObjectSelection>();
  copy->CopyFrom(*this);
  return copy;
}
