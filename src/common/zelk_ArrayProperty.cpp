/*
 * Keeps an ordered list of shared properties, filled from XML or by insertion, and writes it back
 * as an element. Null never enters through these methods, which is why the loops use items without
 * testing them.
 */
#include "zelk_ArrayProperty.h"

#include <algorithm>

zelk_ArrayProperty::zelk_ArrayProperty(pugi::xml_node element, int depth) {
  for (pugi::xml_node child = element.first_child(); child; child = child.next_sibling())
    if (zelk_PropertyPtr item = FromXMLElement(child, depth + 1)) pItems.push_back(std::move(item));
}

void zelk_ArrayProperty::InsertProperty(qsizetype index, zelk_PropertyPtr property) {
  if (!property) return;
  // With three items, index -1 inserts at the front and 9 at the end.
  index = std::clamp<qsizetype>(index, 0, Count());
  pItems.insert(pItems.begin() + index, std::move(property));
}

zelk_PropertyPtr zelk_ArrayProperty::GetItem(qsizetype index) const {
  return index >= 0 && index < Count() ? pItems[size_t(index)] : nullptr;
}

void zelk_ArrayProperty::Remove(qsizetype index) {
  if (index >= 0 && index < Count()) pItems.erase(pItems.begin() + index);
}

pugi::xml_node zelk_ArrayProperty::GetValueAsXMLElement(pugi::xml_node parent, Visited& visited, int depth) const {
  pugi::xml_node element = parent.append_child("array");
  // visited holds the containers now being written, from the outermost down. Leaving it at the end
  // lets one object appear twice side by side; only an item that contains itself becomes a
  // comment.
  visited.insert(this);
  bool any = false;
  for (const zelk_PropertyPtr& item : pItems) {
    if (!item->IsWritable()) continue;
    AppendIndent(element, depth);
    if (visited.count(item.get()))
      element.append_child(pugi::node_comment).set_value(kLoopComment);
    else
      item->GetValueAsXMLElement(element, visited, depth + 1);
    any = true;
  }
  // Indents the closing tag, and only when something was written, so an empty array gets no inner
  // white space.
  if (any) AppendIndent(element, depth - 1);
  visited.erase(this);
  return element;
}

bool zelk_ArrayProperty::Contains(const zelk_PropertyCore* property, Visited& visited) const {
  if (!visited.insert(this).second) return false;
  for (const zelk_PropertyPtr& item : pItems)
    if (item.get() == property || item->Contains(property, visited)) return true;
  return false;
}
