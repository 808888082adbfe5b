#pragma once
// Hot spots: points of an object that the mouse can drag or click. They are
// numbered 1..CountHotSpots.

#include "zelk_IG_Structures.h"

#include <QString>

#include <memory>

class zelk_IG_ObjectHierarchyInfo;
class zelk_IG_ObjectUndoInfo;

class zelk_IG_HotSpotOwnerInterface {
 public:
  virtual ~zelk_IG_HotSpotOwnerInterface() = default;

  virtual quint32 CountHotSpots() const = 0;
  // Reacts to a click on a hot spot; the result describes the change for
  // undo, or is null when nothing changed.
  virtual std::shared_ptr<zelk_IG_ObjectUndoInfo> DoHotSpotClicked(qint64 index,
                                                                   const zelk_IG_ObjectHierarchyInfo* where) = 0;
  virtual QString GetHotSpotActionName(quint32 index) const = 0;
  virtual zelk_IG_HotSpotInfo GetHotSpotInfo(quint32 index) const = 0;
  virtual quint32 GetMouseDownCreationHotSpotIndex() const = 0;
  virtual void MoveHotSpot(quint32 index, qint64 x, qint64 y) = 0;
  virtual void SetHotSpotMouseDownOffsets(qint64 dx, qint64 dy) = 0;
  virtual bool ShouldHotSpotDraw(quint32 index, bool isSelected, bool flag2, bool flag3) const = 0;
};
