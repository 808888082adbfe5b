#pragma once
// The undo debug window: both stacks of an undo center as expandable lists,
// for looking at what an editing operation recorded. A development aid that
// no menu opens: once InstallAsUndoCenterViewer has run,
// zelk_UndoCenter::ShowDebugState opens one.

#include "zelk_UndoActionCore.h"
#include "zelk_UndoDebugDisplayable.h"
#include "zelk_UndoObject.h"

#include <QTreeWidget>
#include <QWidget>

#include <memory>
#include <vector>

class QGroupBox;
class zelk_UndoCenter;
class zelk_Undo_DebugWindow;

namespace zelk_Undo_Debug {

// Makes this window the one every undo center's ShowDebugState opens.
void InstallAsUndoCenterViewer();
// Opens a window listing both stacks of center, numbered in its title by how
// many the center has shown; null without a widget application. The window
// deletes itself on close.
zelk_Undo_DebugWindow* ShowWindow(zelk_UndoCenter& center);

// The row texts: "uAction: " + menu text for a zelk_UndoAction, otherwise
// class + " : " + menu text + " : " + type name; "uObject: " rows for
// affected objects; "nil" for a missing one; each followed by
// "  [" + DebugDisplayText + "]" where available.
QString ActionRowText(const zelk_UndoActionCore* action);
QString ObjectRowText(const zelk_UndoObjectCore* object);

// A list of actions; compound actions and zelk_UndoActions expand to their
// sub-actions or affected objects when opened.
class StackListBox : public QTreeWidget {
 public:
  explicit StackListBox(QWidget* parent = nullptr);
  // Newest first, as the next Undo (Redo) would take them.
  void SetActions(const std::vector<std::shared_ptr<zelk_UndoActionCore>>& oldestFirst);

 private:
  void AddActionRow(QTreeWidgetItem* parent, std::shared_ptr<zelk_UndoActionCore> action);
  void FillChildren(QTreeWidgetItem* item);

  // The rows' actions are kept alive while the window shows them.
  std::vector<std::shared_ptr<zelk_UndoActionCore>> m_rowActions;
};

}  // namespace zelk_Undo_Debug

class zelk_Undo_DebugWindow : public QWidget {
  Q_OBJECT

 public:
  explicit zelk_Undo_DebugWindow(QWidget* parent = nullptr);
  void SetInfo(const std::vector<std::shared_ptr<zelk_UndoActionCore>>& undoStack,
               const std::vector<std::shared_ptr<zelk_UndoActionCore>>& redoStack);

  QGroupBox* gb_Undo;
  QGroupBox* gb_Redo;
  zelk_Undo_Debug::StackListBox* lb_Undo;
  zelk_Undo_Debug::StackListBox* lb_Redo;
};
