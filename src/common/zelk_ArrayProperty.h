#pragma once
// A plist array: an ordered list of properties. Indexes count from 0.

#include "zelk_PropertyCore.h"

#include <vector>

class zelk_ArrayProperty final : public zelk_PropertyCore {
 public:
  static constexpr eType kType = eType::Array;

  zelk_ArrayProperty() = default;
  // Reads an <array> element; items of no known kind are left out.
  explicit zelk_ArrayProperty(pugi::xml_node element, int depth = 1);

  // Null properties are ignored; Insert puts the item before index, clamped
  // to the list.
  template <class T>
  void Append(T&& value) {
    InsertProperty(Count(), zelk_MakeProperty(std::forward<T>(value)));
  }
  template <class T>
  void Insert(qsizetype index, T&& value) {
    InsertProperty(index, zelk_MakeProperty(std::forward<T>(value)));
  }
  void InsertProperty(qsizetype index, zelk_PropertyPtr property);
  void Clear() { pItems.clear(); }
  qsizetype Count() const { return qsizetype(pItems.size()); }
  // Null when index is out of range.
  zelk_PropertyPtr GetItem(qsizetype index) const;
  // Does nothing when index is out of range.
  void Remove(qsizetype index);

  eType Type() const override { return kType; }
  QString GetTypeAsString() const override { return QStringLiteral("array"); }
  pugi::xml_node GetValueAsXMLElement(pugi::xml_node parent, Visited& visited, int depth) const override;
  using zelk_PropertyCore::Contains;
  bool Contains(const zelk_PropertyCore* property, Visited& visited) const override;

  std::vector<zelk_PropertyPtr> pItems;
};
