/*
 * Builds menu bars from one static table and looks up their items by name. The table supplies
 * names, captions and shortcuts; the builder turns each name into an object name, which is how the
 * lookups and the application's enabling code find an item again. The full bar and the chooser's
 * short one come from the same loop, which differs only in what it leaves out. Items start
 * disabled, so a bar is of no use until the application has enabled some.
 */
#include "MenuBar1.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

#include <algorithm>
#include <iterator>

namespace MenuBar1 {

namespace {

// Names have to be unique across all menus, because lookups ignore the menu. Captions need not be:
// "Find..." stands under both Students and Sections.
struct ItemDef {
  const char* name;  // null for a separator
  const char* caption;
  QKeySequence shortcut;
};

struct MenuDef {
  const char* name;
  const char* caption;
  std::vector<ItemDef> items;
};

// Its null name marks a separator, so code that walks the table tests the name before using it.
const ItemDef kSeparator{nullptr, nullptr, {}};

const std::vector<MenuDef>& Menus() {
  // Built on the first call and then kept. The standard keys are resolved for the platform at that
  // moment, so the first call has to come after the application object exists.
  static const std::vector<MenuDef> menus = {
      {"FileMenu",
       "&File",
       {{"FileNew", "New", QKeySequence::New},
        {"FileNewWithSampleData", "New with Sample Data", {}},
        {"FileOpen", "Open", QKeySequence::Open},
        {"FileClose", "Close", QKeySequence::Close},
        {"FileSave", "Save", QKeySequence::Save},
        {"FileSaveAs", "Save As...", QKeySequence::SaveAs},
        kSeparator,
        {"FileVersions", "Versions...", {}},
        {"FileSaveVersion", "Save Version...", QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_S)},
        kSeparator,
        {"FileFileSettings", "File Settings...", {}},
        kSeparator,
        {"FileExport", "Export...", {}},
        {"FileExportClassList", "Export Class List(s)...", {}},
        kSeparator,
        {"FileQuit", "&Quit", QKeySequence::Quit}}},
      {"EditMenu",
       "&Edit",
       {{"EditUndo", "&Undo", QKeySequence::Undo},
        {"EditRedo", "Redo", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)},
        kSeparator,
        {"EditCut", "Cu&t", QKeySequence::Cut},
        {"EditCopy", "&Copy", QKeySequence::Copy},
        {"EditPaste", "&Paste", QKeySequence::Paste},
        {"EditClear", "&Delete", {}},
        kSeparator,
        {"EditSelectAll", "Select &All", QKeySequence::SelectAll},
        kSeparator,
        {"EditPreferences", "Preferences...", QKeySequence::Preferences}}},
      {"StudentsMenu",
       "Students",
       {{"StudentsSelectStudents", "Select Students...", {}},
        kSeparator,
        {"StudentsCreateGroupFromSelected", "Create Group(s) From Selected Students...", {}},
        kSeparator,
        {"StudentsAutoDistributeSelected", "Auto-Distribute Selected Students Into Sections...", {}},
        {"StudentsMoveSelectedStudentsIntoHomeRooms", "Move Selected Students Into Home Rooms", {}},
        {"StudentsEvenOutSections", "Even Out Sections...", {}},
        kSeparator,
        {"StudentsKeepSelectedApart", "Keep Selected Students Apart", {}},
        {"StudentsKeepSelectedTogether", "Keep Selected Students Together", {}},
        {"StudentsPinSelected", "Pin Selected Students to Their Sections", {}},
        {"StudentsUnpinSelected", "Unpin Selected Students", {}},
        {"StudentsPlacementRules", "Placement Rules...", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_R)},
        kSeparator,
        {"StudentsShowModifiedStudents", "Show Modified Students...", {}},
        {"StudentsShowDeletedStudents", "Show Deleted Students...", {}},
        kSeparator,
        {"StudentsFind", "Find...", QKeySequence::Find}}},
      {"SectionsMenu",
       "Sections",
       {{"SectionsShowSectionInfo", "Show Section Info Window", {}},
        kSeparator,
        {"SectionsEditSelectedSection", "Edit Selected Section...", QKeySequence(Qt::CTRL | Qt::Key_E)},
        {"SectionsMakeSelectedSectionDependentOnly", "Make Selected Section Dependent Only", {}},
        kSeparator,
        {"SectionsShowDependentOnlySections", "Show Dependent Only Sections...", {}},
        kSeparator,
        {"SectionsAddNewSection", "Add New Section...", {}},
        {"SectionsAddNewDependentOnlySection", "Add New Dependent Only Section...", {}},
        kSeparator,
        {"SectionsShowAddedSections", "Show Added Sections...", {}},
        {"SectionsShowModifiedSections", "Show Modified Sections...", {}},
        {"SectionsShowDeletedSections", "Show Deleted (Original) Sections...", {}},
        kSeparator,
        {"SectionsFind", "Find...", {}}}},
      {"LayoutMenu", "Layout", {{"LayoutAutoLayoutAllObjects", "Auto-Layout All Objects...", {}}}},
      {"ViewMenu",
       "View",
       {{"ViewShowSectionInfo", "Show Section Info Window", {}},
        kSeparator,
        {"ViewShowHouseCounts", "Show House Counts...", {}},
        {"ViewShowTeamCounts", "Show Team Counts...", {}},
        {"ViewShowBalance", "Show Balance...", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_B)},
        kSeparator,
        {"ViewShowCourses", "Show Courses...", {}},
        kSeparator,
        {"ViewShowAdminModificationReport", "Show Admin Modification Report...", {}},
        {"ViewCheckPlacementRules", "Check Placement Rules", {}},
        kSeparator,
        {"ViewToggleFullScreen", "Enter Full Screen", QKeySequence::FullScreen}}},
  };
  return menus;
}

// The items that need no document.
bool IsApplicationItem(const char* name) {
  // A new item that works without a document must be listed here to appear in the chooser's bar,
  // and App::EnableMenuItems must enable it too.
  static const char* const kItems[] = {"FileNew", "FileNewWithSampleData", "FileOpen", "FileQuit", "EditPreferences"};
  return std::any_of(std::begin(kItems), std::end(kItems), [name](const char* item) { return !qstrcmp(item, name); });
}

// Fills bar from the table; with applicationOnly, only the items that need
// no document, their menus and no separators.
void BuildFromTable(QMenuBar* bar, bool applicationOnly) {
  for (const MenuDef& def : Menus()) {
    // Tested before addMenu, so that no empty menu appears. Of the six menus only File, with four
    // such items, and Edit, with one, pass.
    if (applicationOnly && std::none_of(def.items.begin(), def.items.end(),
                                        [](const ItemDef& i) { return i.name && IsApplicationItem(i.name); }))
      continue;
    QMenu* menu = bar->addMenu(QString::fromUtf8(def.caption));
    menu->setObjectName(QString::fromUtf8(def.name));
    for (const ItemDef& item : def.items) {
      if (applicationOnly && (!item.name || !IsApplicationItem(item.name))) continue;
      if (!item.name) {
        menu->addSeparator();
        continue;
      }
      QAction* action = menu->addAction(QString::fromUtf8(item.caption));
      action->setObjectName(QString::fromUtf8(item.name));
      // Empty for items given {} and for standard keys that have no binding on the platform.
      if (!item.shortcut.isEmpty()) action->setShortcut(item.shortcut);
      // Stays grey until it is enabled by name; App::EnableMenuItems does this for the items that
      // belong to no document.
      action->setEnabled(false);
    }
  }
}

}  // namespace

void Build(QMenuBar* bar) { BuildFromTable(bar, false); }

void BuildApplicationMenus(QMenuBar* bar) { BuildFromTable(bar, true); }

// addMenu makes each menu a child of the bar, and addAction makes each action a child of its menu.
// findChild searches all levels, so it reaches both; a null bar or an unknown name gives null.
QAction* Item(const QMenuBar* bar, const QString& name) { return bar ? bar->findChild<QAction*>(name) : nullptr; }

QMenu* Menu(const QMenuBar* bar, const QString& name) { return bar ? bar->findChild<QMenu*>(name) : nullptr; }

// Reads the bar itself and not the table, so named items added to its menus later are listed as
// well. It goes one level deep: the items inside a submenu are not listed.
QStringList ItemNames(const QMenuBar* bar) {
  QStringList names;
  if (!bar) return names;
  for (QAction* top : bar->actions()) {
    if (!top->menu()) continue;
    for (QAction* a : top->menu()->actions())
      if (!a->isSeparator() && !a->objectName().isEmpty()) names << a->objectName();
  }
  return names;
}

// Reads the table, so it needs no bar and is unaffected by renamed actions. The mnemonic mark is
// kept: "FileQuit" gives "&Quit".
QString Caption(const QString& name) {
  for (const MenuDef& menu : Menus())
    for (const ItemDef& item : menu.items)
      if (item.name && name == QLatin1String(item.name)) return QString::fromUtf8(item.caption);
  return {};
}

}  // namespace MenuBar1
