#pragma once
// A plist dictionary: properties under text keys, in the order the keys were
// first set. Keys follow the program's dictionary rule and ignore letter case,
// so a file holding both "a" and "A" keeps one key (the first spelling, the
// last value).

#include "Dictionary.h"
#include "zelk_PropertyCore.h"

class zelk_DictProperty final : public zelk_PropertyCore {
 public:
  static constexpr eType kType = eType::Dict;

  zelk_DictProperty() = default;
  // Reads a <dict> element: alternating <key> and value elements. A value
  // without a key before it, and a key whose value is of no known kind, add
  // nothing.
  explicit zelk_DictProperty(pugi::xml_node element, int depth = 1);

  // Sets key to the property value stands for (see zelk_MakeProperty). An
  // existing key keeps its place; a null property is ignored.
  template <class T>
  void Add(const QString& key, T&& value) {
    Set(key, zelk_MakeProperty(std::forward<T>(value)));
  }
  void Set(const QString& key, zelk_PropertyPtr property);
  void Clear() { pChildren.Clear(); }
  qsizetype Count() const { return pChildren.Count(); }
  // Indexes count from 0 in key order; out of range gives null or empty text.
  zelk_PropertyPtr GetItem(qsizetype index) const;
  zelk_PropertyPtr GetItem(const QString& key) const { return pChildren.Value(key); }
  QString GetItemAsString(qsizetype index) const;
  QString GetItemAsString(const QString& key) const;
  QString GetKey(qsizetype index) const { return pChildren.Key(index); }
  bool HasKey(const QString& key) const { return pChildren.HasKey(key); }
  void Remove(const QString& key) { pChildren.Remove(key); }

  eType Type() const override { return kType; }
  QString GetTypeAsString() const override { return QStringLiteral("dict"); }
  pugi::xml_node GetValueAsXMLElement(pugi::xml_node parent, Visited& visited, int depth) const override;
  using zelk_PropertyCore::Contains;
  bool Contains(const zelk_PropertyCore* property, Visited& visited) const override;

  Dictionary<zelk_PropertyPtr> pChildren;
};
