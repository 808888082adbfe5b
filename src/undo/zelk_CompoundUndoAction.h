#pragma once
// An undo action made of other actions, undone and redone as one step. The
// stored orders say how the owner walks the sub-actions (the canvas turns them
// into first-to-last or last-to-first).

#include "zelk_UndoActionCore.h"

#include <QtGlobal>

#include <memory>
#include <vector>

class zelk_CompoundUndoAction : public zelk_UndoActionCore {
 public:
  enum eOperationOrder { kNormal = 0, kReversed = 1 };

  zelk_CompoundUndoAction(QString menuText, int actionType, int undoOrder, int redoOrder)
      : zelk_UndoActionCore(std::move(menuText), actionType),
        pUndoOperationOrder(undoOrder),
        pRedoOperationOrder(redoOrder) {}

  // Append; a null action takes a slot like any other.
  virtual void AddAction(std::shared_ptr<zelk_UndoActionCore> action);
  void AppendAction(std::shared_ptr<zelk_UndoActionCore> action);
  // index < 0: at the front; beyond the last index: at the end; otherwise
  // before the action at zero-based position index.
  void InsertAction(qint64 index, std::shared_ptr<zelk_UndoActionCore> action);
  // 1-based; null outside 1 … CountActions().
  std::shared_ptr<zelk_UndoActionCore> Action(qint64 i) const;
  qint64 CountActions() const { return qint64(pActions.size()); }
  // Appends other's actions in their order; null other adds nothing.
  void Merge(const zelk_CompoundUndoAction* other);

  bool UndoOperationOrderIsReversed() const { return pUndoOperationOrder == kReversed; }
  bool RedoOperationOrderIsReversed() const { return pRedoOperationOrder == kReversed; }

  // Prepares and drops the sub-actions, the last first.
  void PrepareForDestruction() override;

 protected:
  std::vector<std::shared_ptr<zelk_UndoActionCore>> pActions;
  int pUndoOperationOrder;
  int pRedoOperationOrder;
};
