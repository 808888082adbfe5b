/*
 * Keeps the sub-actions in one ordered list, in which null entries are allowed, and hands them out
 * without undoing or redoing them itself. AddAction passes through AppendAction, but Merge writes
 * to the list directly, so overriding AddAction does not catch merged actions.
 */
#include "zelk_CompoundUndoAction.h"

void zelk_CompoundUndoAction::AddAction(std::shared_ptr<zelk_UndoActionCore> action) {
  AppendAction(std::move(action));
}

void zelk_CompoundUndoAction::AppendAction(std::shared_ptr<zelk_UndoActionCore> action) {
  pActions.push_back(std::move(action));
}

void zelk_CompoundUndoAction::InsertAction(qint64 index, std::shared_ptr<zelk_UndoActionCore> action) {
  if (index < 0) index = 0;
  if (index > qint64(pActions.size())) index = qint64(pActions.size());
  // With three actions, -5 has become 0 and 9 has become 3, the end position, so the iterator
  // stays in range.
  pActions.insert(pActions.begin() + index, std::move(action));
}

std::shared_ptr<zelk_UndoActionCore> zelk_CompoundUndoAction::Action(qint64 i) const {
  if (i < 1 || i > qint64(pActions.size())) return nullptr;
  return pActions[size_t(i - 1)];
}

void zelk_CompoundUndoAction::Merge(const zelk_CompoundUndoAction* other) {
  if (!other) return;
  // Counted first, so merging an action into itself doubles it once.
  const qint64 count = other->CountActions();
  // Only pointers are appended, so both compounds share these sub-actions, and preparing one
  // compound for destruction affects what the other holds.
  for (qint64 i = 1; i <= count; ++i) pActions.push_back(other->Action(i));
}

void zelk_CompoundUndoAction::PrepareForDestruction() {
  while (!pActions.empty()) {
    // The action leaves the list before it is prepared, so the list is already consistent while
    // that call runs.
    std::shared_ptr<zelk_UndoActionCore> last = std::move(pActions.back());
    pActions.pop_back();
    if (last) last->PrepareForDestruction();
  }
}
