#pragma once
// The deleted students and sections of a document: kept in the order they
// were deleted (the file lists them so), with a keyed set beside the list so
// that asking, adding and taking back cost the same for one record or for
// thousands. A record taken back leaves the list at the next read or add.

#include <QtGlobal>

#include <algorithm>
#include <memory>
#include <unordered_set>
#include <vector>

template <class T, class KeyOf>
class qvlDeletedList {
 public:
  bool Contains(const void* key) const { return key && m_live.count(key) != 0; }
  bool Add(T value) {
    const void* key = KeyOf{}(value);
    if (!key || Contains(key)) return false;
    Compact();
    m_live.insert(key);
    m_items.push_back(std::move(value));
    return true;
  }
  // Puts a record back at a place in deletion order (an undo giving back
  // what an undelete took); a place past the end appends.
  bool Insert(qsizetype at, T value) {
    const void* key = KeyOf{}(value);
    if (!key || Contains(key)) return false;
    Compact();
    m_live.insert(key);
    const size_t place = at < 0 ? m_items.size() : std::min(size_t(at), m_items.size());
    m_items.insert(m_items.begin() + qsizetype(place), std::move(value));
    return true;
  }
  // A record's place in deletion order, or -1.
  qsizetype IndexOf(const void* key) const {
    if (!Contains(key)) return -1;
    const auto& items = Items();
    for (size_t i = 0; i < items.size(); ++i)
      if (KeyOf{}(items[i]) == key) return qsizetype(i);
    return -1;
  }
  bool Remove(const void* key) {
    if (!key || m_live.erase(key) == 0) return false;
    ++m_stale;
    return true;
  }
  size_t size() const { return m_live.size(); }
  bool empty() const { return m_live.empty(); }
  // In deletion order, without the records taken back.
  const std::vector<T>& Items() const {
    Compact();
    return m_items;
  }

 private:
  void Compact() const {
    if (m_stale == 0) return;
    std::erase_if(m_items, [this](const T& v) { return m_live.count(KeyOf{}(v)) == 0; });
    m_stale = 0;
  }

  mutable std::vector<T> m_items;
  std::unordered_set<const void*> m_live;
  mutable size_t m_stale = 0;
};
