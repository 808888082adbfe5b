/*
 * Stores copies of objects with their places and makes a further copy for each retrieval. Indexes
 * run from 1 to the count; others yield null or no place.
 */
#include "zelk_IG_Clipboard.h"

#include "zelk_IG_Object.h"

#include <algorithm>

qint64 zelk_IG_Clipboard::AddObjectCopy(const zelk_IG_Object* object,
                                        const std::optional<zelk_IG_ObjectHierarchyInfo>& info) {
  if (!object || !info) return 0;
  // If the copy is not a canvas object, nothing is stored and 0 is returned.
  auto copy = std::dynamic_pointer_cast<zelk_IG_Object>(object->Copy());
  if (!copy) return 0;
  m_contents.push_back({copy, *info});
  return CountContents();
}

std::shared_ptr<zelk_IG_Object> zelk_IG_Clipboard::GetObjectCopy(qint64 i) const {
  if (i < 1 || i > CountContents()) return nullptr;
  return std::dynamic_pointer_cast<zelk_IG_Object>(m_contents[size_t(i - 1)].copy->Copy());
}

std::optional<zelk_IG_ObjectHierarchyInfo> zelk_IG_Clipboard::GetObjectHierarchy(qint64 i) const {
  if (i < 1 || i > CountContents()) return std::nullopt;
  return m_contents[size_t(i - 1)].place;
}

qint64 zelk_IG_Clipboard::MaxLayerOfContents() const {
  qint64 layer = 0;
  for (const Entry& e : m_contents) layer = std::max(layer, e.place.Layer());
  return layer;
}

void zelk_IG_Clipboard::AdjustContentPositions(qint64 x, qint64 y) {
  if (m_contents.empty()) return;
  // Starting from a real entry keeps a made-up 0 out of the minimum. With lefts 30 and 50 and x =
  // 10, both move by -20, so the layout survives.
  qint64 minLeft = m_contents.front().copy->Left(), minTop = m_contents.front().copy->Top();
  for (const Entry& e : m_contents) {
    minLeft = std::min(minLeft, e.copy->Left());
    minTop = std::min(minTop, e.copy->Top());
  }
  for (const Entry& e : m_contents) e.copy->Move(x - minLeft, y - minTop);
}
