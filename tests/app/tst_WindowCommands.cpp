// The document window's commands as its subsystems register them: every
// menu item has one handler, and the registered enabling rules give the
// menus the window has always shown.

#include "AppTestUtil.h"
#include "BusyTask.h"
#include "MenuBar1.h"
#include "TestRunner.h"
#include "win_Main.h"
#include "zelk_ThreadedTask.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QSet>
#include <QTest>
#include <QThread>

#include <functional>

namespace {

QSet<QString> SetOf(const QStringList& names) { return QSet<QString>(names.begin(), names.end()); }

// The items of the menu table that the document window leaves to others:
// the application's own, those of every document window (close and save),
// and the two the program never offers.
const QStringList kNotTheWindows = {"FileNew",
                                    "FileNewWithSampleData",
                                    "FileOpen",
                                    "FileQuit",
                                    "EditPreferences",  // application
                                    "SectionsShowSectionInfo",
                                    "ViewShowSectionInfo",  // application
                                    "FileClose",
                                    "FileSave",
                                    "FileSaveAs",  // every document window
                                    "EditCut",
                                    "EditPaste"};  // never offered

// The shell document's first page (two sections, ENG.1 with two students
// and MAT.1 empty, a group, two loose students) in a window.
struct Shell {
  std::unique_ptr<win_Main> window = std::make_unique<win_Main>();
  qvlCanvas* canvas = nullptr;

  Shell() {
    window->SetDocument(ShellDocument({"7"}));
    canvas = window->Canvas();
    canvas->ClearUndoCenter();
    window->SetDirty(false);
  }
  void Select(const std::shared_ptr<zelk_IG_Object>& object) { canvas->AddObjectToSelection(object, 1, 1); }
  // The registered items enabled after an enabling pass.
  QSet<QString> Enabled() {
    window->EnableMenuItems(window->MenuBar());
    QSet<QString> on;
    for (const QString& name : window->CommandNames())
      if (MenuBar1::Item(window->MenuBar(), name)->isEnabled()) on << name;
    return on;
  }
};

using Setup = std::function<void(Shell&)>;

// What every idle window with this document offers, whatever is selected.
const QStringList kAlways = {"EditSelectAll",
                             "ViewToggleFullScreen",
                             "StudentsSelectStudents",
                             "StudentsEvenOutSections",
                             "StudentsPlacementRules",
                             "ViewCheckPlacementRules",
                             "LayoutAutoLayoutAllObjects",
                             "ViewShowBalance",
                             "FileFileSettings",
                             "SectionsFind",
                             "StudentsFind",
                             "ViewShowCourses",
                             "SectionsShowDependentOnlySections",
                             "StudentsShowDeletedStudents",
                             "StudentsShowModifiedStudents",
                             "ViewShowHouseCounts",
                             "ViewShowTeamCounts",
                             "ViewShowAdminModificationReport",
                             "FileExport",
                             "FileExportClassList",
                             "FileVersions",
                             "FileSaveVersion"};
// Offered unless the export is for the schedule side.
const QStringList kNotScheduleSide = {"SectionsAddNewSection", "SectionsAddNewDependentOnlySection",
                                      "SectionsShowDeletedSections", "SectionsShowAddedSections",
                                      "SectionsShowModifiedSections"};

}  // namespace

Q_DECLARE_METATYPE(Setup)

class WindowCommandsTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  // The window's commands and the items handled above it cover the menu
  // table exactly, each item once.
  void everyMenuItemHasOneHandler() {
    win_Main window;
    const QStringList registered = window.CommandNames();
    const QStringList table = MenuBar1::ItemNames(window.MenuBar());
    QCOMPARE(SetOf(registered).size(), registered.size());
    for (const QString& name : registered) QVERIFY2(table.contains(name), qPrintable(name));
    for (const QString& name : kNotTheWindows) QVERIFY2(!registered.contains(name), qPrintable(name));
    QCOMPARE(SetOf(table) - SetOf(registered), SetOf(kNotTheWindows));
  }

  // A registered name reaches its command; any other name is left to the
  // caller.
  void theWindowHandlesOnlyItsOwnItems() {
    ShellRecorder recorder;
    Shell s;
    for (const QString& name : kNotTheWindows + QStringList{"NoSuchItem", ""})
      QVERIFY2(!s.window->HandleMenuItem(name), qPrintable(name));
    // Delete, confirmed, takes the empty section MAT.1 away.
    s.Select(s.canvas->GetSectionForPage(1, 2));
    QVERIFY(s.window->HandleMenuItem(QStringLiteral("EditClear")));
    QCOMPARE(recorder.messages, QStringList{"Are you sure you want to delete the selected objects?"});
    QCOMPARE(s.canvas->CountSectionsForCurrentPage(), 1);
    // Select All picks ENG.1, the group and the two loose students.
    QVERIFY(s.window->HandleMenuItem(QStringLiteral("EditSelectAll")));
    QCOMPARE(s.canvas->CountSelectedObjects(), 4);
    QCOMPARE(recorder.beeps, 0);
  }

  void enablingFollowsTheSelection_data() {
    QTest::addColumn<Setup>("setup");
    QTest::addColumn<QStringList>("enabled");
    QTest::newRow("nothing selected") << Setup([](Shell&) {}) << kAlways + kNotScheduleSide;
    QTest::newRow("the empty section") << Setup([](Shell& s) { s.Select(s.canvas->GetSectionForPage(1, 2)); })
                                       << kAlways + kNotScheduleSide +
                                              QStringList{"EditClear", "SectionsMakeSelectedSectionDependentOnly",
                                                          "SectionsEditSelectedSection"};
    QTest::newRow("two loose students") << Setup([](Shell& s) {
      s.Select(s.canvas->GetStudentForPage(1, 1));
      s.Select(s.canvas->GetStudentForPage(1, 2));
    })
                                        << kAlways + kNotScheduleSide +
                                               QStringList{"EditClear",
                                                           "EditCopy",
                                                           "StudentsCreateGroupFromSelected",
                                                           "StudentsAutoDistributeSelected",
                                                           "StudentsMoveSelectedStudentsIntoHomeRooms",
                                                           "StudentsKeepSelectedApart",
                                                           "StudentsKeepSelectedTogether",
                                                           "StudentsPinSelected",
                                                           "StudentsUnpinSelected"};
    QTest::newRow("one loose student") << Setup([](Shell& s) { s.Select(s.canvas->GetStudentForPage(1, 1)); })
                                       << kAlways + kNotScheduleSide +
                                              QStringList{"EditClear",
                                                          "EditCopy",
                                                          "StudentsCreateGroupFromSelected",
                                                          "StudentsAutoDistributeSelected",
                                                          "StudentsMoveSelectedStudentsIntoHomeRooms",
                                                          "StudentsPinSelected",
                                                          "StudentsUnpinSelected"};
    QTest::newRow("the empty section, schedule side") << Setup([](Shell& s) {
      s.window->Document()->pExportWillBeForScheduleSide = true;
      s.Select(s.canvas->GetSectionForPage(1, 2));
    }) << kAlways + QStringList{"EditClear", "SectionsEditSelectedSection"};
  }
  void enablingFollowsTheSelection() {
    QFETCH(Setup, setup);
    QFETCH(QStringList, enabled);
    ShellRecorder recorder;
    Shell s;
    setup(s);
    QCOMPARE(s.Enabled(), SetOf(enabled));
  }

  // With no canvas, or a task running, the menus acting on the document are
  // off as a whole (full screen stays), save is off, and the other items
  // keep the state they had.
  void busyOrEmptyWindowsTurnWholeMenusOff_data() {
    QTest::addColumn<bool>("withDocument");
    QTest::newRow("no document") << false;
    QTest::newRow("a task running") << true;
  }
  void busyOrEmptyWindowsTurnWholeMenusOff() {
    QFETCH(bool, withDocument);
    ShellRecorder recorder;
    win_Main window;
    if (withDocument) {
      window.SetDocument(ShellDocument({"7"}));
      window.SetThreadedTask(BusyTask(&window));
    }
    QMenuBar* bar = window.MenuBar();
    const QStringList names = MenuBar1::ItemNames(bar);
    for (const QString& name : names) MenuBar1::Item(bar, name)->setEnabled(true);
    window.EnableMenuItems(bar);
    QSet<QString> off;
    for (const char* menu : {"StudentsMenu", "SectionsMenu", "ViewMenu", "LayoutMenu"})
      for (QAction* item : MenuBar1::Menu(bar, QString::fromLatin1(menu))->actions())
        if (!item->isSeparator()) off << item->objectName();
    off.remove(QStringLiteral("ViewToggleFullScreen"));
    off << QStringLiteral("FileSave") << QStringLiteral("FileSaveAs");
    QVERIFY(off.contains(QStringLiteral("StudentsPlacementRules")) && off.contains(QStringLiteral("SectionsFind")));
    for (const QString& name : names)
      QVERIFY2(MenuBar1::Item(bar, name)->isEnabled() == !off.contains(name), qPrintable(name));
    window.SetThreadedTask(nullptr);
  }
};

QVL_TEST_CLASS(WindowCommandsTest)
#include "tst_WindowCommands.moc"
