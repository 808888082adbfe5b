#pragma once
// Numbers texts by equality under the standard text comparison: two texts
// get the same number exactly when Text::Equals calls them equal. The first
// few spellings are looked up by a plain scan, which beats hashing for the
// handful of values a house, team or balancing field usually has.

#include <QHash>
#include <QString>

#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

class FillTextClasses {
 public:
  int Add(const QString& text);
  // -1 when no text of that class was added.
  int Find(const QString& text) const;
  int Count() const { return int(m_folded.size()); }

 private:
  struct U32Hash {
    size_t operator()(const std::u32string& s) const noexcept { return std::hash<std::u32string>()(s); }
  };
  static constexpr size_t kFew = 16;
  int Spelling(const QString& text) const;

  std::vector<std::pair<QString, int>> m_few;
  QHash<QString, int> m_many;
  std::unordered_map<std::u32string, int, U32Hash> m_folded;
};
