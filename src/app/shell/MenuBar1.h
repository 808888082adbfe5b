#pragma once
// The program's menu bar, built from one table: every item has a name that
// code uses (the QAction's object name) and a caption. Each document window
// gets its own copy of the bar (Qt menu bars belong to windows); the chooser
// and other windows share the commands through the application.

#include <QString>

class QAction;
class QMenu;
class QMenuBar;
class QWidget;

namespace MenuBar1 {

// Fills bar with the defined menus (the test menu is left out: it never
// reaches users). Actions are children of the bar's window.
void Build(QMenuBar* bar);
// The menus of the first window, before any document: File with New, New
// with Sample Data, Open and Quit, and Edit with Preferences, taken from
// the same table (the application adds Help).
void BuildApplicationMenus(QMenuBar* bar);
// The item of that name in the bar, or null.
QAction* Item(const QMenuBar* bar, const QString& name);
QMenu* Menu(const QMenuBar* bar, const QString& name);
// Every item's name, in menu order (separators left out).
QStringList ItemNames(const QMenuBar* bar);
// The caption an item was built with (before a command renames it, as Undo
// does); empty for a name the table does not hold.
QString Caption(const QString& name);

}  // namespace MenuBar1
