#pragma once
// Where an object lives on a canvas: page, layer and position, each counted
// from 1.

#include <QtGlobal>

class zelk_IG_ObjectHierarchyInfo {
 public:
  zelk_IG_ObjectHierarchyInfo(qint64 page, qint64 layer, qint64 position)
      : pPage(page), pLayer(layer), pPosition(position) {}
  qint64 Page() const { return pPage; }
  qint64 Layer() const { return pLayer; }
  qint64 Position() const { return pPosition; }
  bool IsEqualTo(const zelk_IG_ObjectHierarchyInfo& other) const {
    return pPage == other.pPage && pLayer == other.pLayer && pPosition == other.pPosition;
  }

 private:
  qint64 pPage;
  qint64 pLayer;
  qint64 pPosition;
};
