#pragma once
// The selection commands of a canvas: adding and removing objects and
// groups, selecting and unselecting all, and the area the selection shows
// in. redraw 0 repaints what changed; trigger 0 tells the change at once
// (selectionChanged), anything else leaves that to the caller. Selecting or
// unselecting all may record an undo step; they record none, repaint nothing
// and tell nothing when the selection stays as it was.

#include "zelk_IG_Boundary.h"

#include <QtGlobal>

#include <memory>

class zelk_IG_Canvas;
class zelk_IG_ObjectGroup;
class zelk_IG_ObjectInterface;

class zelk_IG_CanvasSelection {
 public:
  using ObjectPtr = std::shared_ptr<zelk_IG_ObjectInterface>;

  explicit zelk_IG_CanvasSelection(zelk_IG_Canvas& canvas);

  void AddObjectToSelection(const ObjectPtr& object, int redraw, int trigger);
  void RemoveObjectFromSelection(const ObjectPtr& object, int redraw, int trigger);
  void AddGroupToSelection(const zelk_IG_ObjectGroup& group, int redraw, int trigger);
  // Every object on the visible layers of page (layer 0: all of them, else
  // only that one).
  void SelectAllObjects(qint64 page, qint64 layer, bool redraw, bool recordUndo);
  void UnselectAllObjects(bool redraw, bool recordUndo);
  // The refresh areas of the selected objects that show, grown by half a
  // handle; empty when none shows.
  zelk_IG_Boundary GetSelectionBoundary() const;

 private:
  zelk_IG_Canvas& c;
};
