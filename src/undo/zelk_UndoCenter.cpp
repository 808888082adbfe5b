/*
 * Keeps two bounded stacks of actions, newest at the back, and moves actions between them under
 * one mutex. A new action goes onto the undo stack and empties the redo stack; Undo and Redo each
 * carry the newest action across to the other stack and return it for the caller to apply. Calls
 * that take actions off work in two stages: they change the stacks under the lock, then prepare
 * what fell off and refresh the menus once it is released.
 */
#include "zelk_UndoCenter.h"

#include "zelk_ThreadUtils.h"

namespace {

// Called only after pMutex is released: PrepareForDestruction is virtual, and an override that
// called back into the center would block on the non-recursive mutex.
void PrepareAll(const zelk_UndoCenter::ActionList& actions) {
  for (const auto& action : actions)
    if (action) action->PrepareForDestruction();
}

zelk_UndoCenter::DebugStateViewer& Viewer() {
  static zelk_UndoCenter::DebugStateViewer viewer;
  return viewer;
}

// The Edit menu shows whether undo and redo are possible and what they would
// do; any change of the stacks can change that, and the refresh is coalesced.
void RefreshMenus() { zelk_ThreadUtils::EnableMenuItemsOnMainThread(); }

}  // namespace

zelk_UndoCenter::zelk_UndoCenter(int maxUndo) : pMaxUndo(qMax(1, maxUndo)) {}

// The caller holds pMutex. Stopping one below the limit leaves a slot for the action about to be
// pushed. The loop matters after SetMaxUndo lowers the depth: with 50 stored and a depth of 10, 41
// go and 9 stay, so the push makes 10.
void zelk_UndoCenter::MakeRoom(Stack& stack, ActionList& dropped) const {
  while (!stack.empty() && qint64(stack.size()) >= pMaxUndo) {
    dropped.push_back(std::move(stack.front()));
    stack.pop_front();
  }
}

void zelk_UndoCenter::AddAction(std::shared_ptr<zelk_UndoActionCore> action) {
  if (!action) return;
  ActionList trimmed;
  // Declared outside the locked block so that redo actions nobody else holds are destroyed after
  // the mutex is released.
  Stack noLongerRedoable;
  {
    std::lock_guard<std::mutex> lock(pMutex);
    MakeRoom(pUndoStack, trimmed);
    pUndoStack.push_back(std::move(action));
    // Dropped without being prepared: whoever still holds one keeps it whole.
    noLongerRedoable.swap(pRedoStack);
  }
  PrepareAll(trimmed);
  RefreshMenus();
}

std::shared_ptr<zelk_UndoActionCore> zelk_UndoCenter::Undo() {
  std::shared_ptr<zelk_UndoActionCore> action;
  ActionList trimmed;
  {
    std::lock_guard<std::mutex> lock(pMutex);
    if (pUndoStack.empty()) return nullptr;
    action = std::move(pUndoStack.back());
    pUndoStack.pop_back();
    MakeRoom(pRedoStack, trimmed);
    // The stack and the caller share the action, so it already counts as redoable before the
    // caller has applied the undo.
    pRedoStack.push_back(action);
  }
  PrepareAll(trimmed);
  RefreshMenus();
  return action;
}

std::shared_ptr<zelk_UndoActionCore> zelk_UndoCenter::Redo() {
  std::shared_ptr<zelk_UndoActionCore> action;
  ActionList trimmed;
  {
    std::lock_guard<std::mutex> lock(pMutex);
    if (pRedoStack.empty()) return nullptr;
    action = std::move(pRedoStack.back());
    pRedoStack.pop_back();
    MakeRoom(pUndoStack, trimmed);
    pUndoStack.push_back(action);
  }
  PrepareAll(trimmed);
  RefreshMenus();
  return action;
}

void zelk_UndoCenter::Clear() {
  ActionList cleared;
  {
    std::lock_guard<std::mutex> lock(pMutex);
    for (auto& a : pUndoStack) cleared.push_back(std::move(a));
    for (auto& a : pRedoStack) cleared.push_back(std::move(a));
    pUndoStack.clear();
    pRedoStack.clear();
  }
  if (cleared.empty()) return;
  PrepareAll(cleared);  // undo stack oldest first, then the redo stack
  RefreshMenus();
}

QString zelk_UndoCenter::GetUndoMenuText() const {
  std::lock_guard<std::mutex> lock(pMutex);
  return pUndoStack.empty() || !pUndoStack.back() ? QString() : pUndoStack.back()->MenuText();
}

QString zelk_UndoCenter::GetRedoMenuText() const {
  std::lock_guard<std::mutex> lock(pMutex);
  return pRedoStack.empty() || !pRedoStack.back() ? QString() : pRedoStack.back()->MenuText();
}

qint64 zelk_UndoCenter::UndoStackCount() const {
  std::lock_guard<std::mutex> lock(pMutex);
  return qint64(pUndoStack.size());
}

qint64 zelk_UndoCenter::RedoStackCount() const {
  std::lock_guard<std::mutex> lock(pMutex);
  return qint64(pRedoStack.size());
}

int zelk_UndoCenter::MaxUndo() const {
  std::lock_guard<std::mutex> lock(pMutex);
  return pMaxUndo;
}

void zelk_UndoCenter::SetMaxUndo(int maxUndo) {
  std::lock_guard<std::mutex> lock(pMutex);
  pMaxUndo = qMax(1, maxUndo);
}

zelk_UndoCenter::ActionList zelk_UndoCenter::UndoStack() const {
  std::lock_guard<std::mutex> lock(pMutex);
  return ActionList(pUndoStack.begin(), pUndoStack.end());
}

zelk_UndoCenter::ActionList zelk_UndoCenter::RedoStack() const {
  std::lock_guard<std::mutex> lock(pMutex);
  return ActionList(pRedoStack.begin(), pRedoStack.end());
}

void zelk_UndoCenter::SetDebugStateViewer(DebugStateViewer viewer) { Viewer() = std::move(viewer); }

// Runs without pMutex, since the viewer receives the center itself and UndoStack, RedoStack and
// NextDebugStateNumber each take the lock.
QObject* zelk_UndoCenter::ShowDebugState() { return Viewer() ? Viewer()(*this) : nullptr; }

quint32 zelk_UndoCenter::NextDebugStateNumber() {
  std::lock_guard<std::mutex> lock(pMutex);
  return ++pDebugCount;
}
