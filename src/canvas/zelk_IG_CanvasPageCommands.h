#pragma once
// The page, layer and object commands of a canvas: each changes the pages
// (zelk_IG_CanvasPages) and then does what the change asks of the canvas
// around them: an undo step where one is recorded, a repaint, stale hit maps,
// the notifications and the dirty flag. Pages and layers count from 1.

#include "zelk_IG_ObjectHierarchyInfo.h"

#include <QString>
#include <QtGlobal>

#include <memory>
#include <optional>

class zelk_IG_Canvas;
class zelk_IG_CanvasPage;
class zelk_IG_LayerRange;
class zelk_IG_ObjectInterface;

class zelk_IG_CanvasPageCommands {
 public:
  using ObjectPtr = std::shared_ptr<zelk_IG_ObjectInterface>;
  using PagePtr = std::shared_ptr<zelk_IG_CanvasPage>;

  explicit zelk_IG_CanvasPageCommands(zelk_IG_Canvas& canvas);

  // Pages. Adding or deleting a page empties the undo stacks, whose records
  // name pages by number; there is always at least one page.
  void InsertPage(qint64 index, const PagePtr& page);
  void DeletePage(qint64 index);
  void SetCurrentPage(qint64 index, bool recordUndo);

  // Layers.
  void SetCurrentLayer(qint64 layer, bool recordUndo);
  bool AddLayer(qint64 page, const QString& name);
  void DeleteLayer(qint64 page, qint64 layer);
  // Adds layers to page until it has layer of them; the range of the added
  // ones (empty when none was needed), or null for no such page or a layer
  // out of 1..maxLayers.
  std::unique_ptr<zelk_IG_LayerRange> CheckAndAddLayersUpTo(qint64 page, qint64 layer, qint64 maxLayers);
  // othersMode: 0 leaves the other layers, 1 shows them, 2 hides them.
  void SetLayerVisibility(qint64 page, qint64 layer, bool visible, int othersMode);

  // Objects; notify is false for the callers that notify once at the end.
  void InsertObject(qint64 page, qint64 layer, qint64 position, const ObjectPtr& object, bool notify);
  void DeleteObject(const zelk_IG_ObjectInterface* object, bool notify);
  void DeleteObject(qint64 page, const zelk_IG_ObjectInterface* object, bool notify);
  void DeleteObject(qint64 page, qint64 layer, qint64 position, bool notify);
  // A position below 1 puts the object last on its layer.
  void MoveObjectTo(const ObjectPtr& object, qint64 page, qint64 layer, qint64 position, bool refresh);
  bool FixObjectInHierarchyToStored(const ObjectPtr& object, const zelk_IG_ObjectHierarchyInfo& info);
  void SetObjectLabel(const ObjectPtr& object, const QString& label);

 private:
  // What every change to the objects of a page asks for afterwards.
  void ObjectsChanged(bool notify);

  zelk_IG_Canvas& c;
};
