/*
 * Keeps keyed properties, pairing each key element with the value element after it when reading
 * and writing the same pairs back. Null values are dropped on the way in, so the writing and
 * searching loops use values without testing them.
 */
#include "zelk_DictProperty.h"

#include <cstring>

zelk_DictProperty::zelk_DictProperty(pugi::xml_node element, int depth) {
  QString key;
  bool haveKey = false;
  for (pugi::xml_node child = element.first_child(); child; child = child.next_sibling()) {
    if (child.type() != pugi::node_element) continue;
    if (std::strcmp(child.name(), "key") == 0) {
      key = ElementText(child);  // a key without a value is overtaken by the next
      haveKey = true;
      continue;
    }
    if (!haveKey) continue;
    // A key serves one value: in key, value, value the second value has no key and is skipped. The
    // key is used up even when the value is of no known kind and Set ignores it.
    haveKey = false;
    Set(key, FromXMLElement(child, depth + 1));
  }
}

void zelk_DictProperty::Set(const QString& key, zelk_PropertyPtr property) {
  if (property) pChildren.Set(key, std::move(property));
}

zelk_PropertyPtr zelk_DictProperty::GetItem(qsizetype index) const {
  if (index < 0 || index >= pChildren.Count()) return nullptr;
  return pChildren.At(index).value;
}

QString zelk_DictProperty::GetItemAsString(qsizetype index) const {
  const zelk_PropertyPtr p = GetItem(index);
  // A missing item gives the same empty text as an item whose text is empty.
  return p ? p->GetValueAsString() : QString();
}

QString zelk_DictProperty::GetItemAsString(const QString& key) const {
  const zelk_PropertyPtr p = GetItem(key);
  return p ? p->GetValueAsString() : QString();
}

pugi::xml_node zelk_DictProperty::GetValueAsXMLElement(pugi::xml_node parent, Visited& visited, int depth) const {
  pugi::xml_node element = parent.append_child("dict");
  visited.insert(this);
  bool any = false;
  for (const auto& entry : pChildren) {
    // Tested before the key is written, so no key is left without its value.
    if (!entry.value->IsWritable()) continue;
    AppendIndent(element, depth);
    AppendTextElement(element, "key", entry.key);
    AppendIndent(element, depth);
    // The value contains the dictionary being written, so a comment stands in its place. On
    // reading back, comments are passed over and the key is overtaken by the next one.
    if (visited.count(entry.value.get()))
      element.append_child(pugi::node_comment).set_value(kLoopComment);
    else
      entry.value->GetValueAsXMLElement(element, visited, depth + 1);
    any = true;
  }
  if (any) AppendIndent(element, depth - 1);
  visited.erase(this);
  return element;
}

bool zelk_DictProperty::Contains(const zelk_PropertyCore* property, Visited& visited) const {
  // Unlike in writing, the mark is never removed: one visit settles a container, which ends loops
  // and avoids searching shared parts twice.
  if (!visited.insert(this).second) return false;  // searched already
  for (const auto& entry : pChildren)
    if (entry.value.get() == property || entry.value->Contains(property, visited)) return true;
  return false;
}
