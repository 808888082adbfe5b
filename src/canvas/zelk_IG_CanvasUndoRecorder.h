#pragma once
// The records the canvas's commands keep of its selected objects before they
// change them: one per selected canvas object, each with the place the
// object has (or, for an object on no page, the current page and layer at
// position 0), and optionally the selection itself.

#include <QString>

#include <memory>
#include <optional>

class zelk_IG_Canvas;
class zelk_IG_LegacyUndoAction;
class zelk_IG_ObjectHierarchyInfo;
class zelk_IG_ObjectInterface;
class zelk_IG_ObjectsUndoAction;

class zelk_IG_CanvasUndoRecorder {
 public:
  explicit zelk_IG_CanvasUndoRecorder(zelk_IG_Canvas& canvas);

  // Null when nothing is selected.
  std::shared_ptr<zelk_IG_ObjectsUndoAction> BuildForSelectedObjects(const QString& menuText, int actionType,
                                                                     int undoOrder, int redoOrder) const;
  // Adds the records to action in the given order (1 by ascending position,
  // 2 by descending, else as selected); nothing when nothing is selected.
  void PrepareSelectedObjects(bool withSelection, int actionType, zelk_IG_LegacyUndoAction* action, int order) const;
  std::optional<zelk_IG_ObjectHierarchyInfo> PlaceOrCurrent(const zelk_IG_ObjectInterface* object) const;

 private:
  zelk_IG_Canvas& c;
};
