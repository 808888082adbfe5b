/*
 * Ties a copyable object, passed on to the base class, to an optional place on the canvas at
 * recording time and a second optional place that can be filled in later.
 */
#pragma once
// Undo objects of the canvas: a saved copy of one canvas object together with
// the place it had when recorded.

#include "zelk_IG_ObjectHierarchyInfo.h"
#include "zelk_UndoObject.h"

#include <optional>

class zelk_IG_UndoObject : public zelk_UndoObject {
 public:
  using zelk_UndoObject::zelk_UndoObject;
};

class zelk_IG_ObjectUndoObject : public zelk_IG_UndoObject {
 public:
  zelk_IG_ObjectUndoObject(int actionType, std::shared_ptr<zelk_CopyableObject> object,
                           std::optional<zelk_IG_ObjectHierarchyInfo> place,
                           std::shared_ptr<UndoOtherData> otherData = nullptr)
      : zelk_IG_UndoObject(actionType, std::move(object), std::move(otherData)), pOriginalHierarchyInfo(place) {}

  // Empty when the recorder gave no place, as the tool does in PrepareAffectedObjectsForUndo, so
  // test it before reading.
  const std::optional<zelk_IG_ObjectHierarchyInfo>& OriginalHierarchyInfo() const { return pOriginalHierarchyInfo; }
  const std::optional<zelk_IG_ObjectHierarchyInfo>& ChangedHierarchyInfo() const { return pChangedHierarchyInfo; }
  void SetChangedHierarchyInfo(std::optional<zelk_IG_ObjectHierarchyInfo> place) { pChangedHierarchyInfo = place; }

 private:
  std::optional<zelk_IG_ObjectHierarchyInfo> pOriginalHierarchyInfo;
  // Stays empty until SetChangedHierarchyInfo is called; the constructor does not set it.
  std::optional<zelk_IG_ObjectHierarchyInfo> pChangedHierarchyInfo;
};
