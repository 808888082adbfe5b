// The lookup and list windows of the document window: Find Section, Find
// Student, Courses, Student Details and the section and student lists,
// answered through their responders, from the menu item to the undo step;
// closing with Escape keeps what the window did.

#include "AppTestUtil.h"
#include "MenuBar1.h"
#include "TestRunner.h"
#include "qvlSectionLists.h"
#include "cc_ControlBar.h"
#include "win_Courses.h"
#include "win_FindSection.h"
#include "win_FindStudent.h"
#include "qvlEditingWindowCommands.h"
#include "win_Main.h"
#include "win_Sections.h"
#include "win_SimpleFieldEdit.h"
#include "win_StudentDetails.h"
#include "win_Students.h"
#include "zelk_IG_ObjectGroup.h"

#include <QAction>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QTableView>
#include <QTest>

namespace {

// Builds the fixture the tests share: a two-page document with one added, dependent-only section
// DEP.1, one house, an empty team list and one course. Several expected values below rest on these
// amounts, so adding a record here changes row and pop-up counts in the tests. The raw canvas
// pointer is only used before the document is moved into the window.
std::unique_ptr<win_Main> Window() {
  auto document = ShellDocument({"7", "8"});
  auto* canvas = static_cast<qvlCanvas*>(document->Canvas());
  auto dep = std::make_shared<zelk_PS::SectionData>(QStringLiteral("DEP"), QStringLiteral("1"));
  dep->SetGradeLevel(QStringLiteral("7"));
  dep->SetIsDependent(true);
  dep->SetWasAdded(true);
  canvas->AddDependentSection(dep);
  document->pHouses = std::make_shared<zelk_PS::HouseDataList>();
  document->pHouses->AddHouse(std::make_shared<zelk_PS::HouseData>(QStringLiteral("1"), QStringLiteral("Red")));
  document->pTeams = std::make_shared<zelk_PS::TeamDataList>();
  document->pCourses.push_back(
      std::make_shared<zelk_PS::CourseData>(QStringLiteral("11"), QStringLiteral("ENG"), QStringLiteral("English")));
  auto w = std::make_unique<win_Main>();
  w->SetDocument(std::move(document));
  w->resize(1200, 800);
  // Resets the flag once everything is in place, so that a later IsDirty() check reports only what
  // the test itself did.
  w->SetDirty(false);
  return w;
}

// Runs the enabling pass again before reading the action, so a document setting changed a moment
// earlier is taken into account. The name must match an existing item, because the returned action
// is used without a null check.
bool Enabled(win_Main& w, const char* item) {
  w.EnableMenuItems(w.MenuBar());
  return MenuBar1::Item(w.MenuBar(), QString::fromLatin1(item))->isEnabled();
}

// The cast gives null if the object found on the students layer is not a student. Callers use the
// result unchecked, so they depend on the fixture having a student there.
std::shared_ptr<qvlStudentObject> LooseStudent(qvlCanvas& canvas) {
  return std::dynamic_pointer_cast<qvlStudentObject>(canvas.GetObject(1, qvlCanvas::kStudentsLayer, 1));
}

}  // namespace

// Each test installs a responder, a static callback that plays the user while the window is open,
// then triggers the command and checks the document afterwards. A failed QCOMPARE or QVERIFY
// inside a responder returns from that lambda only: the failure is recorded, but the test body
// goes on. The recorder is declared before the window in each test, so it outlives it and catches
// messages and beeps until the window is gone.
class ListWindowsTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  // Qt Test runs this after each test function, even a failed one. Many responders capture locals
  // of the test by reference, so one left installed would refer to dead variables in the next
  // test.
  void cleanup() {
    win_Sections::SetResponder({});
    win_Students::SetResponder({});
    win_StudentDetails::SetResponder({});
    win_FindSection::SetResponder({});
    win_FindStudent::SetResponder({});
    win_Courses::SetResponder({});
    win_SimpleFieldEdit::SetResponder({});
  }

  void menuItemsAreEnabled() {
    ShellRecorder recorder;
    auto w = Window();
    for (const char* item :
         {"StudentsFind", "SectionsFind", "ViewShowCourses", "StudentsShowModifiedStudents",
          "StudentsShowDeletedStudents", "SectionsShowDependentOnlySections", "SectionsShowAddedSections",
          "SectionsShowModifiedSections", "SectionsShowDeletedSections"})
      QVERIFY2(Enabled(*w, item), item);
    // Switching the export side on the same open document must turn off the added and deleted
    // lists while the dependent-only list stays available.
    w->Document()->pExportWillBeForScheduleSide = true;
    QVERIFY(!Enabled(*w, "SectionsShowAddedSections"));
    QVERIFY(!Enabled(*w, "SectionsShowDeletedSections"));
    QVERIFY(Enabled(*w, "SectionsShowDependentOnlySections"));
  }

  void hiddenDetailsRefuseTheSectionViews() {
    ShellRecorder recorder;
    auto w = Window();
    w->Document()->pFileSettings.SetHideSectionDetails(true);
    // One counter serves all three windows, since none of them may open. HandleMenuItem still
    // returns true for a refused command: it counts as handled, with the message shown instead of
    // the window.
    int opened = 0;
    win_Sections::SetResponder([&](win_Sections&) { ++opened; });
    // The comma expression counts the call and then returns false, because this responder must
    // answer whether the search was accepted.
    win_FindSection::SetResponder([&](win_FindSection&) { return ++opened, false; });
    win_Courses::SetResponder([&](win_Courses&) { ++opened; });
    for (const char* item : {"SectionsShowAddedSections", "SectionsFind", "ViewShowCourses"})
      QVERIFY(w->HandleMenuItem(QString::fromLatin1(item)));
    QCOMPARE(opened, 0);
    QCOMPARE(recorder.messages,
             QStringList(3, QStringLiteral("Viewing section details has been disabled for this file.")));
  }

  // The list's delete works on the document itself; closing with Escape
  // still leaves the document marked changed.
  void deleteFromListThenEscape() {
    ShellRecorder recorder;
    auto w = Window();
    win_Sections::SetResponder([&](win_Sections& window) {
      window.show();
      QCOMPARE(window.windowTitle(), QStringLiteral("Added Sections"));
      QVERIFY(window.b_Delete->isVisibleTo(&window));
      QVERIFY(!window.b_Undelete->isVisibleTo(&window));
      QVERIFY(!window.b_MakeTopLevel->isVisibleTo(&window));
      QVERIFY(window.lb_Sections->isColumnHidden(qvlSectionLists::kColGradeScale));
      QCOMPARE(window.lb_Sections->model()->headerData(0, Qt::Horizontal, Qt::ToolTipRole).toString(),
               QStringLiteral("A mark in this column\nindicates a dependent only section"));
      QCOMPARE(window.lb_Sections->model()->rowCount(), 1);
      // DoDelete works on the selected rows, so the selection has to come first. The list drops
      // from one row to none while the window is still open.
      window.SelectRow(0);
      window.DoDelete();
      QCOMPARE(window.lb_Sections->model()->rowCount(), 0);
      QTest::keyClick(&window, Qt::Key_Escape);
    });
    QVERIFY(w->HandleMenuItem(QStringLiteral("SectionsShowAddedSections")));
    // The key joins course number and section number with a dot: "DEP" and "1" from the fixture
    // give "DEP.1".
    QVERIFY(!w->Canvas()->HasDependentSection(QStringLiteral("DEP.1")));
    QVERIFY(w->IsDirty());
    QCOMPARE(w->Canvas()->GetUndoMenuText(), QStringLiteral("Delete Section"));
    QVERIFY(w->HandleMenuItem(QStringLiteral("EditUndo")));
    QVERIFY(w->Canvas()->HasDependentSection(QStringLiteral("DEP.1")));
  }

  // A deleted section opened from its list is only shown: no beep for its
  // box's missing place, no step, the document unchanged.
  void deletedSectionOpensToView() {
    ShellRecorder recorder;
    auto w = Window();
    auto* canvas = w->Canvas();
    // This shared pointer keeps the box alive after it leaves the canvas, and lets the hook below
    // compare records by identity.
    const auto box = canvas->GetSectionForCurrentPage(2);
    QVERIFY(box && box->GetCourseNumber() == QStringLiteral("MAT"));
    canvas->DeleteObject(box.get(), zelk_IG_Canvas::kDoNotNotify);
    canvas->AddSectionToDeletedSections(box);
    // Deleting the box was only preparation. Clearing the undo steps and the changed flag makes
    // the checks at the end measure the viewing alone.
    canvas->ClearUndoCenter();
    w->SetDirty(false);
    int opened = 0;
    // Stands in for the section editor. It returns true for the expected record, as if the user
    // had accepted, so the absence of an undo step cannot be put down to a cancelled edit.
    w->Commands<qvlEditingWindowCommands>().SetEditListedSection(
        [&](QWidget*, const std::shared_ptr<zelk_PS::SectionData>& section) {
          ++opened;
          return section == box->GetSectionData();
        });
    win_Sections::SetResponder([&](win_Sections& window) {
      QCOMPARE(window.Rows().size(), size_t(1));
      window.DoEdit(0);
    });
    QVERIFY(w->HandleMenuItem(QStringLiteral("SectionsShowDeletedSections")));
    QCOMPARE(opened, 1);
    QCOMPARE(recorder.beeps, 0);
    QVERIFY(!canvas->CanUndo());
    QVERIFY(!w->IsDirty());
  }

  // Undo and redo of a step that made a page keep the grade pop-up to the
  // canvas's pages and show the page the canvas shows.
  void theGradePopupFollowsAPageMadeByAStep() {
    ShellRecorder recorder;
    auto w = Window();
    auto* canvas = w->Canvas();
    auto record = std::make_shared<zelk_PS::SectionData>(QStringLiteral("ART"), QStringLiteral("1"));
    // The fixture has pages for grades 7 and 8 only, so bringing back a grade 9 section has to
    // create a third page.
    record->SetGradeLevel(QStringLiteral("9"));
    auto box = qvlSectionObject::Create(0, 0, record);
    canvas->AddSectionToDeletedSections(box);
    // Calls the list's undelete directly on the canvas, without the window. For that reason only
    // the page count is checked here, and the pop-up not until undo and redo have gone through the
    // window's menu.
    QVERIFY(qvlSectionLists::Undelete(*canvas, qvlSectionLists::Row{box, nullptr}, 1200));
    QCOMPARE(canvas->CountPages(), qint64(3));
    QVERIFY(w->HandleMenuItem(QStringLiteral("EditUndo")));
    QCOMPARE(canvas->CountPages(), qint64(2));
    QCOMPARE(w->ControlBar()->GradePopup()->count(), 2);
    QVERIFY(w->HandleMenuItem(QStringLiteral("EditRedo")));
    QCOMPARE(canvas->CountPages(), qint64(3));
    QCOMPARE(w->ControlBar()->GradePopup()->count(), 3);
    // Redo must also move to the page it made again: page 3, shown as "9". The undo after it
    // removes that page, and the pop-up falls back to "7".
    QCOMPARE(w->ControlBar()->GradePopup()->currentText(), QStringLiteral("9"));
    QCOMPARE(canvas->GetCurrentPage(), qint64(3));
    QVERIFY(w->HandleMenuItem(QStringLiteral("EditUndo")));
    QCOMPARE(w->ControlBar()->GradePopup()->count(), 2);
    QCOMPARE(w->ControlBar()->GradePopup()->currentText(), QStringLiteral("7"));
    QCOMPARE(recorder.beeps, 0);
  }

  void editFromListGoesThroughTheHook() {
    ShellRecorder recorder;
    auto w = Window();
    QWidget* seenParent = nullptr;
    // The hook changes the record in place and returns true. The list must then show the new room
    // in its row, and the canvas must record one step that can restore the old, empty room.
    w->Commands<qvlEditingWindowCommands>().SetEditListedSection(
        [&](QWidget* parent, const std::shared_ptr<zelk_PS::SectionData>& section) {
          seenParent = parent;
          section->SetRoom(QStringLiteral("300"));
          return true;
        });
    win_Sections::SetResponder([&](win_Sections& window) {
      window.DoEdit(0);
      QCOMPARE(window.Rows().front().Cell(qvlSectionLists::kColRoom), QStringLiteral("300"));
      QVERIFY(seenParent == &window);
    });
    QVERIFY(w->HandleMenuItem(QStringLiteral("SectionsShowDependentOnlySections")));
    QCOMPARE(w->Canvas()->GetUndoMenuText(), QStringLiteral("Edit Section"));
    QVERIFY(w->IsDirty());
    QVERIFY(w->HandleMenuItem(QStringLiteral("EditUndo")));
    // Fetches the section from the canvas again after the undo, so the check does not depend on
    // which record object the undo put there.
    QCOMPARE(w->Canvas()->GetDependentSection(QStringLiteral("DEP.1"))->Room(), QString());
  }

  void undeleteStudentFromList() {
    ShellRecorder recorder;
    auto w = Window();
    auto student = LooseStudent(*w->Canvas());
    w->Canvas()->DeleteObject(student.get(), zelk_IG_Canvas::kDoNotNotify);
    w->Canvas()->AddStudentToDeletedStudents(student);
    // The deleted student belongs to page 1. With page 2 showing, the list must be empty, and
    // opening it must not mark the document changed. Once the pop-up is back on page 1, the same
    // menu item lists one row.
    w->Canvas()->SetCurrentPage(2, false);
    w->ControlBar()->SetGradePopupToPage(2);
    w->SetDirty(false);
    win_Students::SetResponder([&](win_Students& window) { QCOMPARE(window.Rows().size(), size_t(0)); });
    QVERIFY(w->HandleMenuItem(QStringLiteral("StudentsShowDeletedStudents")));
    QVERIFY(!w->IsDirty());
    w->ControlBar()->SetGradePopupToPage(1);
    win_Students::SetResponder([&](win_Students& window) {
      QCOMPARE(window.windowTitle(), QStringLiteral("Deleted Students"));
      QCOMPARE(window.Rows().size(), size_t(1));
      window.SelectRow(0);
      window.DoUndelete();
    });
    QVERIFY(w->HandleMenuItem(QStringLiteral("StudentsShowDeletedStudents")));
    QVERIFY(!w->Canvas()->IsStudentDeleted(student.get()));
    // An undeleted student comes back selected.
    QVERIFY(w->Canvas()->IsObjectSelected(student.get()));
    QVERIFY(w->IsDirty());
    QCOMPARE(w->Canvas()->GetUndoMenuText(), QStringLiteral("Undelete Student"));
  }

  // A double-click on a student opens Student Details; Escape keeps the
  // choice and records one step.
  void studentDetailsEscapeActsAsDone() {
    ShellRecorder recorder;
    auto w = Window();
    auto student = LooseStudent(*w->Canvas());
    // The team list is empty, so this name matches no entry. The pop-up then has no current item
    // (-1), and the name appears in the label beside it instead of being lost.
    student->SetSchedulingTeamName(QStringLiteral("Nowhere"));
    w->Canvas()->ClearUndoCenter();
    w->SetDirty(false);
    win_StudentDetails::SetResponder([&](win_StudentDetails& window) {
      window.show();
      QCOMPARE(window.l_House->text(), QStringLiteral("House (next year):"));
      // One house gives two entries: index 0 stands for no house and index 1 is "Red".
      QCOMPARE(window.pop_House->count(), 2);
      QCOMPARE(window.pop_Team->currentIndex(), -1);
      QCOMPARE(window.l_BadTeam->text(), QStringLiteral("Nowhere"));
      QVERIFY(!window.b_Revert->isEnabled());
      // The choice reaches the student at once, before the window closes. Escape therefore has to
      // finish as Accepted, or the change would stay without an undo step.
      window.pop_House->setCurrentIndex(1);
      QCOMPARE(student->GetSchedulingHouseName(), QStringLiteral("Red"));
      QVERIFY(window.b_Revert->isEnabled());
      QCOMPARE(window.l_BadTeam->text(), QStringLiteral("Nowhere"));
      QTest::keyClick(&window, Qt::Key_Escape);
      QCOMPARE(window.result(), int(QDialog::Accepted));
    });
    w->Canvas()->AddObjectToSelection(student, 1, 1);
    w->DoDoubleClick();
    QCOMPARE(student->GetSchedulingHouseName(), QStringLiteral("Red"));
    QCOMPARE(student->GetSchedulingTeamName(), QStringLiteral("Nowhere"));
    QCOMPARE(w->Canvas()->GetUndoMenuText(), QStringLiteral("Edit Student"));
    QVERIFY(w->IsDirty());
    QVERIFY(w->HandleMenuItem(QStringLiteral("EditUndo")));
    QCOMPARE(student->GetSchedulingHouseName(), QString());

    // Revert, then the close box: nothing recorded.
    w->Canvas()->ClearUndoCenter();
    win_StudentDetails::SetResponder([&](win_StudentDetails& window) {
      window.pop_House->setCurrentIndex(1);
      window.b_Revert->click();
      QCOMPARE(window.pop_House->currentIndex(), 0);
      QVERIFY(!window.b_Revert->isEnabled());
      // Called directly because click() does nothing on a disabled button. With nothing left to
      // revert the action beeps, and the total of one shows that nothing beeped earlier in the
      // test.
      window.b_Revert_Action();
      QCOMPARE(recorder.beeps, 1);
      window.close();
    });
    // The student is still selected from the first half, so the double-click opens the same
    // details again.
    w->DoDoubleClick();
    QVERIFY(!w->Canvas()->CanUndo());
  }

  void findAndCourses() {
    ShellRecorder recorder;
    auto w = Window();
    int courses = 0;
    QString section;
    // This responder returns a bool, so the checking macros, which use a plain return on failure,
    // would not compile in it. The values are carried out and compared afterwards.
    win_FindSection::SetResponder([&](win_FindSection& window) {
      courses = window.pop_CourseNumber->count();
      // Choosing the course fills the section number pop-up, which is why the section is read only
      // after this.
      window.pop_CourseNumber->setCurrentIndex(window.pop_CourseNumber->findText(QStringLiteral("MAT")));
      section = window.pop_SectionNumber->currentText();
      return true;
    });
    QVERIFY(w->HandleMenuItem(QStringLiteral("SectionsFind")));
    QCOMPARE(courses, 2);
    QCOMPARE(section, QStringLiteral("1"));
    QCOMPARE(w->Canvas()->GetFirstSelectedSection()->GetCourseNumber(), QStringLiteral("MAT"));

    win_FindStudent::SetResponder([](win_FindStudent& window) {
      window.SelectRow(0);
      return true;
    });
    QVERIFY(w->HandleMenuItem(QStringLiteral("StudentsFind")));
    // The earlier search left a section selected. A count of one shows that finding a student
    // replaces the selection rather than adding to it.
    QCOMPARE(w->Canvas()->CountSelectedObjects(), qint64(1));
    // Accepting without choosing a row must give a message.
    win_FindStudent::SetResponder([](win_FindStudent&) { return true; });
    QVERIFY(w->HandleMenuItem(QStringLiteral("StudentsFind")));
    QCOMPARE(recorder.messages, QStringList{"No student was selected."});

    win_Courses::SetResponder([](win_Courses& window) {
      // Only the fixture's ENG course is listed. MAT, which Find Section offered, has a section on
      // the canvas but no entry in the course list.
      QCOMPARE(window.CountRows(), 1);
      QCOMPARE(window.CellText(0, 2), QStringLiteral("English"));
    });
    QVERIFY(w->HandleMenuItem(QStringLiteral("ViewShowCourses")));
  }

  void groupRenameIsStoredTrimmed() {
    ShellRecorder recorder;
    auto w = Window();
    auto group = w->Canvas()->GetGroupForPage(1, 1);
    win_SimpleFieldEdit::SetResponder([](win_SimpleFieldEdit& editor) {
      // Spaces at both ends are dropped and the inner tab becomes a single space, so "  Jazz\tBand
      // " is stored as "Jazz Band".
      editor.SetValue(QStringLiteral("  Jazz\tBand "));
      return true;
    });
    w->Canvas()->AddObjectToSelection(group, 1, 1);
    w->DoDoubleClick();
    QCOMPARE(group->GetGroupName(), QStringLiteral("Jazz Band"));
    QCOMPARE(w->Canvas()->GetUndoMenuText(), QStringLiteral("Edit Group Name"));
  }
};

QVL_TEST_CLASS(ListWindowsTest)
#include "tst_ListWindows.moc"
