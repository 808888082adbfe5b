#pragma once
// The program's keyed collection: text keys compare without regard to letter
// case ("m" and "M" are one key) and iteration follows insertion order.
// Lookups, inserts and removals are O(1) on average; removals leave a hole
// that is squeezed out lazily, so removing many keys stays linear.

#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

template <class V>
class Dictionary {
 public:
  struct Entry {
    QString key;  // the spelling under which the key was first set
    V value;
  };

  Dictionary() = default;

  qsizetype Count() const { return m_live; }
  bool IsEmpty() const { return m_live == 0; }
  bool HasKey(const QString& key) const { return m_index.contains(Fold(key)); }

  const V* Find(const QString& key) const {
    auto it = m_index.constFind(Fold(key));
    return it == m_index.cend() ? nullptr : &m_slots[*it]->value;
  }
  V* Find(const QString& key) {
    auto it = m_index.constFind(Fold(key));
    return it == m_index.cend() ? nullptr : &m_slots[*it]->value;
  }
  V Value(const QString& key, const V& fallback = V{}) const {
    const V* v = Find(key);
    return v ? *v : fallback;
  }

  // An existing key keeps its place and first spelling; only the value changes.
  void Set(const QString& key, V value) { SetFolded(key, Fold(key), std::move(value)); }

  // Set, for filling many dictionaries with the same few keys (a file's
  // students): folded must be key.toCaseFolded(), worked out once.
  void SetFolded(const QString& key, const QString& folded, V value) {
    auto it = m_index.constFind(folded);
    if (it != m_index.cend()) {
      m_slots[*it]->value = std::move(value);
      return;
    }
    m_index.insert(folded, qsizetype(m_slots.size()));
    m_slots.push_back(Entry{key, std::move(value)});
    ++m_live;
  }

  bool Remove(const QString& key) {
    auto it = m_index.find(Fold(key));
    if (it == m_index.end()) return false;
    m_slots[*it].reset();
    m_index.erase(it);
    --m_live;
    if (m_slots.size() > 32 && qsizetype(m_slots.size()) > 2 * m_live) Compact();
    return true;
  }

  // A dictionary with other's keys, in its order, each with an empty value.
  // It shares other's index until either adds or removes a key, so many
  // dictionaries with the same keys (a file's students) cost one index.
  static Dictionary WithKeysOf(const Dictionary& other) {
    Dictionary d;
    d.m_slots.reserve(size_t(other.m_live));
    for (const Entry& e : other) d.m_slots.push_back(Entry{e.key, V{}});
    d.m_live = other.m_live;
    if (qsizetype(other.m_slots.size()) == other.m_live) {
      d.m_index = other.m_index;  // the same positions: shared, not copied
    } else {
      for (qsizetype i = 0; i < d.m_live; ++i) d.m_index.insert(Fold(d.m_slots[size_t(i)]->key), i);
    }
    return d;
  }

  // The value of the n-th key (n counts from 0 in key order).
  V& ValueAt(qsizetype n) {
    if (qsizetype(m_slots.size()) != m_live) Compact();
    return m_slots[size_t(n)]->value;
  }

  void Reserve(qsizetype count) {
    m_slots.reserve(size_t(count));
    m_index.reserve(count);
  }

  void Clear() {
    m_slots.clear();
    m_index.clear();
    m_live = 0;
  }

  // n counts from 0 in key order.
  const Entry& At(qsizetype n) const {
    if (qsizetype(m_slots.size()) != m_live) const_cast<Dictionary*>(this)->Compact();
    return *m_slots[size_t(n)];
  }
  QString Key(qsizetype n) const { return (n >= 0 && n < m_live) ? At(n).key : QString(); }

  QStringList Keys() const {
    QStringList keys;
    keys.reserve(m_live);
    for (const Entry& e : *this) keys.push_back(e.key);
    return keys;
  }

  class const_iterator {
   public:
    const_iterator(const std::vector<std::optional<Entry>>* slots, size_t i) : m_s(slots), m_i(i) { Skip(); }
    const Entry& operator*() const { return *(*m_s)[m_i]; }
    const Entry* operator->() const { return &*(*m_s)[m_i]; }
    const_iterator& operator++() {
      ++m_i;
      Skip();
      return *this;
    }
    bool operator==(const const_iterator& o) const { return m_i == o.m_i; }
    bool operator!=(const const_iterator& o) const { return m_i != o.m_i; }

   private:
    void Skip() {
      while (m_i < m_s->size() && !(*m_s)[m_i]) ++m_i;
    }
    const std::vector<std::optional<Entry>>* m_s;
    size_t m_i;
  };
  const_iterator begin() const { return const_iterator(&m_slots, 0); }
  const_iterator end() const { return const_iterator(&m_slots, m_slots.size()); }

  bool operator==(const Dictionary& o) const {
    if (m_live != o.m_live) return false;
    auto a = begin();
    for (auto b = o.begin(); b != o.end(); ++a, ++b)
      if (a->key != b->key || !(a->value == b->value)) return false;
    return true;
  }

  // The form under which keys are compared.
  static QString Fold(const QString& key) { return key.toCaseFolded(); }

 private:
  void Compact() {
    std::vector<std::optional<Entry>> slots;
    slots.reserve(size_t(m_live));
    for (auto& s : m_slots)
      if (s) {
        m_index[Fold(s->key)] = qsizetype(slots.size());
        slots.push_back(std::move(s));
      }
    m_slots = std::move(slots);
  }

  std::vector<std::optional<Entry>> m_slots;
  QHash<QString, qsizetype> m_index;
  qsizetype m_live = 0;
};

using TextDictionary = Dictionary<QString>;
