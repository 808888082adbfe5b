#pragma once
// An undo action over a list of undo objects (the canvas's legacy style,
// the canvas): each affected object is one live object with a saved copy. The
// directions say in which order the owner processes them.

#include "zelk_UndoActionCore.h"
#include "zelk_UndoObject.h"

#include <QtGlobal>

#include <memory>
#include <vector>

class zelk_UndoAction : public zelk_UndoActionCore {
 public:
  enum eUndoDirection { kUndoFirstToLast = 0, kUndoLastToFirst = 1 };
  enum eRedoDirection { kRedoFirstToLast = 0, kRedoLastToFirst = 1 };

  // The action type stays 0 ("Unknown"): the undo objects carry the types.
  zelk_UndoAction(QString menuText, int undoDirection, int redoDirection)
      : zelk_UndoActionCore(std::move(menuText), 0),
        pUndoObjectProcessingDirection(undoDirection),
        pRedoObjectProcessingDirection(redoDirection) {}

  // Null is ignored; otherwise appended.
  void AddAffectedObject(std::shared_ptr<zelk_UndoObjectCore> undoObject);
  // Null is ignored; 0 <= index <= last index: before the object at that
  // zero-based position; otherwise at the end.
  void InsertAffectedObject(std::shared_ptr<zelk_UndoObjectCore> undoObject, qint64 index);
  // 1-based; outside the range the computer beeps and null is returned.
  std::shared_ptr<zelk_UndoObjectCore> GetAffectedObject(qint64 i) const;
  qint64 CountAffectedObjects() const { return qint64(pAffectedObjects.size()); }

  int UndoObjectProcessingDirection() const { return pUndoObjectProcessingDirection; }
  int RedoObjectProcessingDirection() const { return pRedoObjectProcessingDirection; }

  // Prepares every affected object and empties its slot; the list keeps its
  // length.
  void PrepareForDestruction() override;

 protected:
  std::vector<std::shared_ptr<zelk_UndoObjectCore>> pAffectedObjects;
  int pUndoObjectProcessingDirection;
  int pRedoObjectProcessingDirection;
};
