#pragma once
// The canvas's own clipboard: copies of objects with the place each came
// from. Every paste takes fresh copies, so pasting twice makes new objects.

#include "zelk_IG_ObjectHierarchyInfo.h"

#include <QtGlobal>

#include <memory>
#include <optional>
#include <vector>

class zelk_IG_Object;

class zelk_IG_Clipboard {
 public:
  // Stores a copy of object; returns the new count (0 when nothing was stored).
  qint64 AddObjectCopy(const zelk_IG_Object* object, const std::optional<zelk_IG_ObjectHierarchyInfo>& info);
  std::shared_ptr<zelk_IG_Object> GetObjectCopy(qint64 i) const;
  std::optional<zelk_IG_ObjectHierarchyInfo> GetObjectHierarchy(qint64 i) const;
  qint64 CountContents() const { return qint64(m_contents.size()); }
  bool HasContents() const { return !m_contents.empty(); }
  void ClearContents() { m_contents.clear(); }
  qint64 MaxLayerOfContents() const;
  // Moves the contents so that their top-left corner lands on (x, y).
  void AdjustContentPositions(qint64 x, qint64 y);

 private:
  struct Entry {
    std::shared_ptr<zelk_IG_Object> copy;
    zelk_IG_ObjectHierarchyInfo place;
  };
  std::vector<Entry> m_contents;
};
