#pragma once
// The deleted students and sections of a document: kept in the order they
// were deleted (the file lists them so), with a keyed set beside the list so
// that asking, adding and taking back cost the same for one record or for
// thousands. A record taken back leaves the list at the next read or add.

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
