#pragma once
// The undo debug window: both stacks of an undo center as expandable lists,
// for looking at what an editing operation recorded. A development aid that
// no menu opens (zelk_UndoCenter::ShowDebugState).

#include "zelk_UndoActionCore.h"
#include "zelk_UndoObject.h"

#include <QTreeWidget>
#include <QWidget>

#include <memory>
#include <vector>

class QGroupBox;

namespace zelk_Undo_Debug {

// Actions and undo objects (or the objects they refer to) that want more than
// their class name shown add this text in brackets.
class DebugDisplayable {
 public:
  virtual ~DebugDisplayable() = default;
  virtual QString DebugDisplayText() const = 0;
};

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
 public:
  explicit zelk_Undo_DebugWindow(QWidget* parent = nullptr);
  void SetInfo(const std::vector<std::shared_ptr<zelk_UndoActionCore>>& undoStack,
               const std::vector<std::shared_ptr<zelk_UndoActionCore>>& redoStack);

  QGroupBox* gb_Undo;
  QGroupBox* gb_Redo;
  zelk_Undo_Debug::StackListBox* lb_Undo;
  zelk_Undo_Debug::StackListBox* lb_Redo;
};
