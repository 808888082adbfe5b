#pragma once
// The editing commands of a canvas, on its selection: copy, cut, paste,
// duplicate, delete, align, move, stacking order and layer. A command given a
// compound action records into it; given none, it records one of its own.
// Duplicating again after the copies were moved repeats that move.

#include "zelk_IG_Boundary.h"

#include <QString>
#include <QtGlobal>

#include <memory>
#include <utility>
#include <vector>

class zelk_CompoundUndoAction;
class zelk_IG_Canvas;
class zelk_IG_Clipboard;
class zelk_IG_ObjectInterface;
class zelk_IG_ObjectSelection;
class zelk_IG_ObjectsUndoAction;

class zelk_IG_CanvasEditor {
 public:
  using ObjectPtr = std::shared_ptr<zelk_IG_ObjectInterface>;
  using ObjectMap = std::vector<std::pair<ObjectPtr, ObjectPtr>>;
  using Compound = std::shared_ptr<zelk_CompoundUndoAction>;

  explicit zelk_IG_CanvasEditor(zelk_IG_Canvas& canvas);
  ~zelk_IG_CanvasEditor();

  void Copy(zelk_IG_Clipboard* clipboard, ObjectMap* map);
  Compound Cut(zelk_IG_Clipboard* clipboard, ObjectMap* map, Compound compound);
  Compound Paste(zelk_IG_Clipboard* clipboard, bool keepLayers, ObjectMap* map, Compound compound);
  Compound Paste(zelk_IG_Clipboard* clipboard, bool keepLayers, qint64 x, qint64 y, ObjectMap* map, Compound compound);
  Compound DuplicateSelectedObjects(ObjectMap* map, Compound compound);
  Compound DeleteSelectedObjects(const QString& nameOne, const QString& nameMany, Compound compound);
  void AlignSelectedObjectsLeftEdgeTo(qint64 x);
  void AlignSelectedObjectsRightEdgeTo(qint64 x);
  void AlignSelectedObjectsTopEdgeTo(qint64 y);
  void AlignSelectedObjectsBottomEdgeTo(qint64 y);
  void MoveSelectedObjects(qint64 dx, qint64 dy);
  Compound MoveSelectedObjectsForward(Compound compound);
  Compound MoveSelectedObjectsBackward(Compound compound);
  Compound MoveSelectedObjectsToFront(Compound compound);
  Compound MoveSelectedObjectsToBack(Compound compound);
  Compound MoveSelectedObjectsToLayer(qint64 layer, qint64 position, Compound compound);

  // Puts a layer's objects in this order (what undoing a reorder does).
  void RestoreLayerOrder(qint64 page, qint64 layer, const std::vector<ObjectPtr>& objects);

 private:
  Compound ReorderSelectedObjects(Compound compound, int how);
  Compound PasteFromClipboard(zelk_IG_Clipboard& clipboard, bool keepLayers, ObjectMap* map, Compound compound);
  void FinishNewObjects(const Compound& compound, const std::shared_ptr<zelk_IG_ObjectsUndoAction>& objects,
                        const zelk_IG_ObjectSelection& newSelection, zelk_IG_Boundary area, bool withMouseOver,
                        bool record);
  void AlignSelectedObjects(void (zelk_IG_ObjectInterface::*align)(qint64), qint64 v);

  zelk_IG_Canvas& c;
  // The last duplicate: its copies, and where the first of them started.
  qint64 m_dupMoveStartX = 0;
  qint64 m_dupMoveStartY = 0;
  ObjectPtr m_dupMoveWatchObject;
  std::shared_ptr<zelk_IG_ObjectSelection> m_dupWatchedObjects;
};
