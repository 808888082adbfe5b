#pragma once
// The bounded undo history of one canvas: a stack of actions that can be
// undone and one of actions that can be redone, oldest first. The center only
// stores and hands back actions; applying them is the owner's work (the canvas's Undo and Redo).

#include "zelk_UndoActionCore.h"

#include <QString>
#include <QtGlobal>

#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

class QObject;

class zelk_UndoCenter {
 public:
  using ActionList = std::vector<std::shared_ptr<zelk_UndoActionCore>>;

  // A depth below 1 is taken as 1.
  explicit zelk_UndoCenter(int maxUndo = 50);
  zelk_UndoCenter(const zelk_UndoCenter&) = delete;
  zelk_UndoCenter& operator=(const zelk_UndoCenter&) = delete;

  // Records a newly done action: the oldest falls off a full undo stack (and
  // is prepared for destruction), and nothing can be redone any more. Null is
  // ignored.
  void AddAction(std::shared_ptr<zelk_UndoActionCore> action);
  // Moves the newest undo action to the redo stack and returns it; null when
  // there is none.
  std::shared_ptr<zelk_UndoActionCore> Undo();
  // The mirror image of Undo.
  std::shared_ptr<zelk_UndoActionCore> Redo();
  // Empties both stacks, preparing every action for destruction.
  void Clear();

  // The menu text of the action Undo (Redo) would return; empty without one.
  QString GetUndoMenuText() const;
  QString GetRedoMenuText() const;
  qint64 UndoStackCount() const;
  qint64 RedoStackCount() const;

  int MaxUndo() const;
  // Takes effect at the next action moved onto a stack; the stacks are not
  // trimmed now. A depth below 1 is taken as 1.
  void SetMaxUndo(int maxUndo);

  void PrepareForDestruction() { Clear(); }

  // Copies of the stacks, oldest first, for the debug window and tests.
  ActionList UndoStack() const;
  ActionList RedoStack() const;

  // Showing both stacks to a developer (no menu asks for it) is the work of a
  // viewer the application installs, once, on the main thread; the library
  // itself has no windows. ShowDebugState hands this center to the viewer and
  // returns what it opened: null without a viewer or when it opened nothing.
  using DebugStateViewer = std::function<QObject*(zelk_UndoCenter&)>;
  static void SetDebugStateViewer(DebugStateViewer viewer);
  QObject* ShowDebugState();
  // 1 for the first showing of this center's state, then 2, 3, ...
  quint32 NextDebugStateNumber();

 private:
  using Stack = std::deque<std::shared_ptr<zelk_UndoActionCore>>;
  // Moves actions off the bottom of stack until there is room for one more.
  void MakeRoom(Stack& stack, ActionList& dropped) const;

  // Worker steps may hand an action over (the automatic layout), so the stacks are
  // guarded; applying actions stays main-thread work.
  mutable std::mutex pMutex;
  Stack pUndoStack;
  Stack pRedoStack;
  int pMaxUndo;
  quint32 pDebugCount = 0;
};
