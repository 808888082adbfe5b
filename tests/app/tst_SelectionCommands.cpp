// "Select Students..." and "Move Selected Students Into Home Rooms" in the
// document window: their dialogs driven offscreen (and answered through
// their responders), the menu enabling, and each command from the menu to
// its undo step.

#include "AppTestUtil.h"
#include "MenuBar1.h"
#include "TestRunner.h"
#include "qvlAutoDistribute.h"
#include "qvlSelectStudents.h"
#include "win_ChooseHRField.h"
#include "qvlPlacementWindowCommands.h"
#include "win_Main.h"
#include "win_SelectStudents.h"
#include "zelk_IG_ObjectGroup.h"
#include "zelk_OK_Cancel_Container.h"
#include "zelk_ThreadedTask.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QThread>

namespace {

// Drives the commands at two levels: their dialogs shown offscreen and clicked as widgets, and the
// commands themselves run from the window with a responder answering each dialog in a person's
// place. Window() builds a fresh document window for the command tests, and Enabled, UndoText and
// SelectedIds read the outcome back from the menus and the canvas. Enabled and UndoText refresh
// the menu bar before they read it, as an item otherwise shows the state of the last refresh.
// Responders are set through static functions and outlive a test, so cleanup() clears them. This
// empty struct fills the type parameters of the task that BusyTask starts.
struct Idle {};

// Gives back a task that is already running, does no work and ends when it is cancelled, so a
// window that holds it stays busy for as long as a test needs. The worker looks at the token every
// 2 ms, which keeps the wait after a cancel short.
std::unique_ptr<zelk_ThreadedTaskCore> BusyTask(QObject* context) {
  auto task = std::make_unique<zelk_ThreadedTask<Idle, Idle>>(
      [](Idle&, Idle&, const zelk_CancelToken& cancel) {
        while (!cancel.IsCancelled()) QThread::msleep(2);
      },
      [](Idle&) {}, Idle{}, context);
  task->StartTask();
  return task;
}

// The shell document (ENG holding students 1 and 2, MAT empty, a group
// with 3, loose 4 and 5), with a SCORE and a HOME_ROOM for every student
// and rooms 101 (ENG) and 102 (MAT).
std::unique_ptr<win_Main> Window() {
  auto w = std::make_unique<win_Main>();
  auto document = ShellDocument({"7"});
  // A field takes two entries: its name in pStudentFields and the alias shown for it. The tests
  // therefore find the popup's item by "SCORE" but read its text as "Test score".
  document->pStudentFields << QStringLiteral("SCORE");
  document->pStudentFieldAliases.Set(QStringLiteral("SCORE"), QStringLiteral("Test score"));
  // The document moves into the window here, so from now on it is reached through the window and
  // its canvas.
  w->SetDocument(std::move(document));
  qvlCanvas* canvas = w->Canvas();
  // The move command matches HOME_ROOM values against these room numbers. Without 102 on the
  // second section no student would have a section to go to.
  canvas->GetSectionForCurrentPage(1)->GetSectionData()->SetRoom(QStringLiteral("101"));
  canvas->GetSectionForCurrentPage(2)->GetSectionData()->SetRoom(QStringLiteral("102"));
  const auto setFields = [](const std::shared_ptr<qvlStudentObject>& s) {
    const qint64 id = s->GetStudentID();
    // The score is ten times the ID, so a comparison value maps straight to students: at least 20
    // fits IDs 2 to 5, and equal to 20 fits ID 2 alone.
    s->OtherFields()->Set(QStringLiteral("SCORE"), QString::number(id * 10));
    // Student 5 gets a room that no section has and the others get 102, so one move command shows
    // both a placement and a leftover.
    s->OtherFields()->Set(QStringLiteral("HOME_ROOM"), id == 5 ? QStringLiteral("999") : QStringLiteral("102"));
  };
  // The fields must reach students in sections and in the group as well as the loose ones, since
  // the selection tests expect 2 and 3 to be found by their scores.
  for (const auto& s : canvas->GetStudents(1, false, false, false, nullptr)) setFields(s);
  w->resize(1200, 800);
  // The changes above may have marked the window dirty. Cleared here, a later IsDirty() speaks
  // only for the command under test.
  w->SetDirty(false);
  return w;
}

bool Enabled(win_Main& w, const char* item) {
  w.EnableMenuItems(w.MenuBar());
  return MenuBar1::Item(w.MenuBar(), QString::fromLatin1(item))->isEnabled();
}

QString UndoText(win_Main& w) {
  w.EnableMenuItems(w.MenuBar());
  return MenuBar1::Item(w.MenuBar(), QStringLiteral("EditUndo"))->text();
}

// Keeps the order in which SelectedStudents gives the students, so the tests compare order as well
// as content: "4,5,3" is not "3,4,5". An empty selection gives an empty string.
QString SelectedIds(const win_Main& w) {
  QStringList ids;
  for (const auto& s : qvlSelectStudents::SelectedStudents(*w.Canvas(), 1)) ids << s->GetStudentID_AsString();
  return ids.join(QLatin1Char(','));
}

// A click on a radio button or check box where its text starts, as a
// person clicks it (its widget may be far wider than its text).
void Click(QWidget* button) { QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(8, button->height() / 2)); }

// Picks the comparison by the number stored as its item data, so the tests do not depend on the
// order of the rows. For a number the list lacks, findData gives -1 and the popup is left with
// nothing chosen.
void ChooseComparison(win_SelectStudents& d, qint64 type) {
  d.pop_Choice->setCurrentIndex(d.pop_Choice->findData(QVariant::fromValue(type)));
  // Lay the dialog out again, as the next paint would.
  QCoreApplication::processEvents();
  // The outer layout goes first because it sizes the group box, and the box's own layout then
  // places its children within that size. Without this, widths read right after a change could
  // still be those of the previous comparison.
  d.layout()->activate();
  d.gb_Specifics->layout()->activate();
}

}  // namespace

class SelectionCommandsTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  // Runs after a failed test too. A failed check returns from the test early, and a responder left
  // in place could hold references to that test's dead locals.
  void cleanup() {
    win_SelectStudents::SetResponder({});
    win_ChooseHRField::SetResponder({});
  }

  void homeRoomFieldDialog() {
    win_ChooseHRField d;
    d.show();
    QCOMPARE(d.windowTitle(), QStringLiteral("Home Room Field"));
    QVERIFY(d.findChild<QLabel*>()->text() == QStringLiteral("Match which student field to room number?"));
    QCOMPARE(d.rb_HR[0]->text(), QStringLiteral("HOME_ROOM"));
    QCOMPARE(d.rb_HR[1]->text(), QStringLiteral("SCHED_NEXTYEARHOMEROOM"));
    // The first field is checked from the start, so Continue without a choice means HOME_ROOM.
    // homeRoomsFromTheMenu relies on this when it accepts the dialog untouched.
    QVERIFY(d.rb_HR[0]->isChecked());
    QCOMPARE(d.WhichHRField(), QStringLiteral("HOME_ROOM"));
    Click(d.rb_HR[1]);
    QCOMPARE(d.WhichHRField(), QStringLiteral("SCHED_NEXTYEARHOMEROOM"));
    QCOMPARE(d.m_buttons->b_OK->text(), QStringLiteral("Continue"));
    QCOMPARE(d.m_buttons->b_Cancel->text(), QStringLiteral("Cancel"));
    QTest::mouseClick(d.m_buttons->b_OK, Qt::LeftButton);
    QVERIFY(d.WasContinue());
    QVERIFY(d.isHidden());

    // Escape is Cancel.
    win_ChooseHRField e;
    e.show();
    // The dialog must really be on show when the key arrives, or isHidden() below would not prove
    // that Escape closed it.
    QVERIFY(QTest::qWaitForWindowExposed(&e));
    QTest::keyClick(&e, Qt::Key_Escape);
    QVERIFY(!e.WasContinue());
    QVERIFY(e.isHidden());

    // With a responder set, Ask() lets it fill in the dialog and takes its return value as the
    // answer: true for Continue, false for Cancel.
    win_ChooseHRField::SetResponder([](win_ChooseHRField& dialog) {
      dialog.rb_HR[1]->setChecked(true);
      return true;
    });
    const auto field = win_ChooseHRField::Ask();
    QVERIFY(field);
    QCOMPARE(*field, QStringLiteral("SCHED_NEXTYEARHOMEROOM"));
    win_ChooseHRField::SetResponder([](win_ChooseHRField&) { return false; });
    // A cancelled dialog gives an empty optional, not the field that was checked, so a caller has
    // to test the result before reading it.
    QVERIFY(!win_ChooseHRField::Ask());
  }

  void selectDialogOpensOnAllUnassigned() {
    win_SelectStudents d;
    TextDictionary aliases;
    aliases.Set(QStringLiteral("SCORE"), QStringLiteral("Test score"));
    // The blank name is dropped: three names go in and two items come out, SCORE at index 1.
    d.PopulateFieldsPopup({"GENDER", " ", "SCORE"}, aliases);
    d.show();
    QVERIFY(QTest::qWaitForWindowExposed(&d));
    QCOMPARE(d.windowTitle(), QStringLiteral("Select Students"));
    QCOMPARE(d.gb_Choose->title(), QStringLiteral("Choose"));
    QCOMPARE(d.rb_Choice[0]->text() + u'|' + d.rb_Choice[1]->text() + u'|' + d.rb_Choice[2]->text(),
             QStringLiteral("All|All Unassigned|Specific:"));
    QVERIFY(d.rb_Choice[1]->isChecked());
    // A choice is numbered as its radio button: 0 for All, 1 for All Unassigned, 2 for Specific.
    QCOMPARE(d.GetChoice(), qint64(1));
    QCOMPARE(d.m_buttons->b_OK->text(), QStringLiteral("Select"));
    QCOMPARE(d.cb_AddToExisting->text(), QStringLiteral("Add to existing selection"));
    QVERIFY(!d.cb_AddToExisting->isChecked());
    QCOMPARE(d.cb_includeAssignedForSpecific->text(), QStringLiteral("Include already assigned students"));
    QCOMPARE(d.l_Between->text(), QStringLiteral("-"));
    // The specifics wait for "Specific:".
    for (QWidget* w : std::initializer_list<QWidget*>{d.pop_Fields, d.pop_Choice, d.tf_FirstComparison,
                                                      d.cb_includeAssignedForSpecific})
      QVERIFY(!w->isEnabled());
    // Fields by their aliases, tagged with their names.
    QCOMPARE(d.pop_Fields->count(), 2);
    QCOMPARE(d.pop_Fields->itemText(1), QStringLiteral("Test score"));
    QCOMPARE(d.pop_Fields->itemData(1).toString(), QStringLiteral("SCORE"));
    QCOMPARE(d.pop_Fields->currentIndex(), 0);
    // The eight comparisons, the first chosen, no "Do Nothing".
    QCOMPARE(d.pop_Choice->count(), 8);
    QCOMPARE(d.pop_Choice->currentIndex(), 0);
    QCOMPARE(d.pop_Choice->currentText(), QStringLiteral("Equal to:"));
    QCOMPARE(d.pop_Choice->findText(QStringLiteral("Do Nothing")), -1);
    QVERIFY(d.tf_FirstComparison->isVisible());
    QVERIFY(!d.tf_SecondComparison->isVisible() && !d.l_Between->isVisible());
  }

  // A range shows both values; a single value takes the room of both.
  void selectDialogFollowsTheComparison() {
    win_SelectStudents d;
    d.PopulateFieldsPopup({"SCORE"}, {});
    d.show();
    QVERIFY(QTest::qWaitForWindowExposed(&d));
    // The specifics have to be enabled for the rest of the test, as a click on a disabled check
    // box does nothing.
    Click(d.rb_Choice[2]);
    QCOMPARE(d.GetChoice(), qint64(2));
    QVERIFY(d.pop_Fields->isEnabled() && d.pop_Choice->isEnabled() && d.tf_FirstComparison->isEnabled());
    QVERIFY(d.cb_includeAssignedForSpecific->isEnabled());

    // Types 8 and 9 take two values and type 6 takes one. Going from range to single and back to a
    // range checks that the layout changes both ways and returns to the same widths.
    ChooseComparison(d, 8);
    QVERIFY(d.tf_SecondComparison->isVisible() && d.l_Between->isVisible() && d.tf_SecondComparison->isEnabled());
    const int firstWidth = d.tf_FirstComparison->width();
    // Noted while the second field is on show. With a single value the first field must stretch to
    // exactly this edge.
    const int rangeEnd = d.tf_SecondComparison->geometry().right();
    QVERIFY(firstWidth < rangeEnd - d.tf_FirstComparison->x());

    ChooseComparison(d, 6);
    QVERIFY(!d.tf_SecondComparison->isVisible() && !d.l_Between->isVisible());
    QVERIFY(!d.tf_SecondComparison->isEnabled());
    QCOMPARE(d.tf_FirstComparison->geometry().right(), rangeEnd);

    ChooseComparison(d, 9);
    QCOMPARE(d.tf_FirstComparison->width(), firstWidth);

    // The stray blanks are meant: Choice() hands the text on as typed, and the selecting itself
    // has to cope with them, as selectStudentsFromTheMenu checks with " 20 ".
    d.tf_FirstComparison->setText(QStringLiteral(" 2"));
    d.tf_SecondComparison->setText(QStringLiteral("4 "));
    Click(d.cb_includeAssignedForSpecific);
    Click(d.cb_AddToExisting);
    const auto c = d.Choice();
    QCOMPARE(c.choice, qint64(2));
    QVERIFY(c.includeAssigned && c.addToSelection);
    QVERIFY(c.parameter);
    QCOMPARE(c.parameter->GetFieldName(), QStringLiteral("SCORE"));
    QCOMPARE(c.parameter->GetCompareType(), qint64(9));
    QCOMPARE(c.parameter->GetFirstCompareValue() + u'|' + c.parameter->GetSecondCompareValue(),
             QStringLiteral(" 2|4 "));

    // Leaving "Specific:" unticks "Include already assigned students".
    Click(d.rb_Choice[0]);
    QCOMPARE(d.GetChoice(), qint64(0));
    QVERIFY(!d.cb_includeAssignedForSpecific->isChecked());
    QVERIFY(!d.IncludeAssignedInSpecific());
    QVERIFY(!d.tf_FirstComparison->isEnabled());
    // The comparison goes along only with "Specific:", so a caller must not read parameter for the
    // other choices, even after a comparison was filled in.
    QVERIFY(!d.Choice().parameter);

    // Return presses Select.
    QTest::keyClick(&d, Qt::Key_Return);
    QVERIFY(d.WasOK());
  }

  void menuEnabling() {
    ShellRecorder rec;
    auto w = Window();
    qvlCanvas* canvas = w->Canvas();
    QVERIFY(Enabled(*w, "StudentsSelectStudents"));
    QVERIFY(!Enabled(*w, "StudentsMoveSelectedStudentsIntoHomeRooms"));
    // A student picked inside a group is taken by the command too.
    auto group = canvas->GetGroupForPage(1, 1);
    group->SelectObject(group->GetObject(1).get());
    QVERIFY(Enabled(*w, "StudentsMoveSelectedStudentsIntoHomeRooms"));
    // Taken out again so that the next check rests on the loose student alone.
    group->RemoveObjectNumFromSelection(1);
    QVERIFY(!Enabled(*w, "StudentsMoveSelectedStudentsIntoHomeRooms"));
    canvas->AddObjectToSelection(canvas->GetStudentForPage(1, 1), 1, 1);
    QVERIFY(Enabled(*w, "StudentsMoveSelectedStudentsIntoHomeRooms"));

    // While busy both are disabled, and chosen anyway they beep and ask
    // nothing.
    w->SetThreadedTask(BusyTask(w.get()));
    QVERIFY(!Enabled(*w, "StudentsSelectStudents"));
    QVERIFY(!Enabled(*w, "StudentsMoveSelectedStudentsIntoHomeRooms"));
    bool asked = false;
    // The assignment notes that a dialog came up and also answers it with true, so a command that
    // wrongly got this far would go on and be noticed.
    win_SelectStudents::SetResponder([&](win_SelectStudents&) { return asked = true; });
    win_ChooseHRField::SetResponder([&](win_ChooseHRField&) { return asked = true; });
    const int beeps = rec.beeps;
    // A refused command still returns true, because the menu item was recognised. The beep is what
    // tells the user, one for each of the two commands.
    QVERIFY(w->HandleMenuItem(QStringLiteral("StudentsSelectStudents")));
    QVERIFY(w->HandleMenuItem(QStringLiteral("StudentsMoveSelectedStudentsIntoHomeRooms")));
    QCOMPARE(rec.beeps, beeps + 2);
    QVERIFY(!asked);
    w->SetThreadedTask(nullptr);

    // Without student fields there is nothing to select by.
    w->Document()->pStudentFields = QStringList{QStringLiteral(" ")};
    QVERIFY(!Enabled(*w, "StudentsSelectStudents"));
  }

  void selectStudentsFromTheMenu() {
    ShellRecorder rec;
    auto w = Window();
    qvlCanvas* canvas = w->Canvas();
    QStringList fields;
    win_SelectStudents::SetResponder([&](win_SelectStudents& d) {
      for (int i = 0; i < d.pop_Fields->count(); ++i) fields << d.pop_Fields->itemText(i);
      d.rb_Choice[2]->setChecked(true);
      d.pop_Fields->setCurrentIndex(d.pop_Fields->findData(QStringLiteral("SCORE")));
      ChooseComparison(d, 7);  // greater than or equal to
      // Students 2 to 5 score at least 20, but 2 sits in a section and assigned students are not
      // included here, which leaves 3, 4 and 5.
      d.tf_FirstComparison->setText(QStringLiteral("20"));
      return true;
    });
    QVERIFY(w->HandleMenuItem(QStringLiteral("StudentsSelectStudents")));
    QCOMPARE(fields, QStringList({"GENDER", "Test score"}));
    QCOMPARE(SelectedIds(*w), QStringLiteral("4,5,3"));  // loose, then grouped; not those in sections
    QCOMPARE(UndoText(*w), QStringLiteral("Undo Change Selection"));
    QVERIFY(rec.messages.isEmpty());

    // "Include already assigned students", added to the selection.
    win_SelectStudents::SetResponder([&](win_SelectStudents& d) {
      d.rb_Choice[2]->setChecked(true);
      d.pop_Fields->setCurrentIndex(d.pop_Fields->findData(QStringLiteral("SCORE")));
      // Only student 2 scores 20. It sits in ENG, so it takes the include box to reach it, and the
      // add box to keep 4, 5 and 3 selected. The blanks around the value must not spoil the match.
      ChooseComparison(d, 2);
      d.tf_FirstComparison->setText(QStringLiteral(" 20 "));
      d.cb_includeAssignedForSpecific->setChecked(true);
      d.cb_AddToExisting->setChecked(true);
      return true;
    });
    w->Commands<qvlPlacementWindowCommands>().DoSelectStudents();
    QCOMPARE(SelectedIds(*w), QStringLiteral("4,5,3,2"));
    // Each run of the command is one undo step: the first undo takes away student 2 alone, the
    // second empties the selection.
    w->DoUndo();
    QCOMPARE(SelectedIds(*w), QStringLiteral("4,5,3"));
    w->DoUndo();
    QCOMPARE(SelectedIds(*w), QString());

    // Cancel changes nothing.
    win_SelectStudents::SetResponder([](win_SelectStudents&) { return false; });
    w->Commands<qvlPlacementWindowCommands>().DoSelectStudents();
    QCOMPARE(SelectedIds(*w), QString());
    // Both steps are undone by now, so this shows that the cancelled command left no step behind,
    // not even an empty one.
    QVERIFY(!canvas->CanUndo());
  }

  void homeRoomsFromTheMenu() {
    ShellRecorder rec;
    auto w = Window();
    qvlCanvas* canvas = w->Canvas();
    for (quint32 i = 1; i <= 2; ++i) canvas->AddObjectToSelection(canvas->GetStudentForPage(1, i), 1, 1);
    // Taken once the two loose students, 4 and 5, are selected, as this is the state that both the
    // cancelled command and the undo must leave.
    const QString before = canvas->Test_GetUndoRedoTestSnapshot();

    // Cancelled in the field dialog: nothing happens.
    win_ChooseHRField::SetResponder([](win_ChooseHRField&) { return false; });
    w->Commands<qvlPlacementWindowCommands>().DoMoveSelectedStudentsIntoHomeRooms();
    QCOMPARE(canvas->Test_GetUndoRedoTestSnapshot(), before);
    QVERIFY(!w->IsDirty());

    win_ChooseHRField::SetResponder([](win_ChooseHRField&) { return true; });
    QVERIFY(w->HandleMenuItem(QStringLiteral("StudentsMoveSelectedStudentsIntoHomeRooms")));
    // Student 4 goes to room 102 (MAT); 5's room 999 is no section's.
    const auto mat = canvas->GetSectionForCurrentPage(2);
    QCOMPARE(mat->CountContainedObjects(), qint64(1));
    QCOMPARE(std::dynamic_pointer_cast<qvlStudentObject>(mat->GetObject(1))->GetStudentID(), qint64(4));
    QCOMPARE(rec.messages, QStringList{qvlAutoDistribute::LeftoverMessage()});
    // The document starts with one group, so the second is made by the command, for students whose
    // room matches no section.
    QCOMPARE(canvas->GetGroupForPage(1, 2)->GetGroupName(), QStringLiteral("Undistributed"));
    QVERIFY(w->IsDirty());
    QVERIFY(!w->IsWaiting());
    QCOMPARE(UndoText(*w), QStringLiteral("Undo Move to Home Rooms"));
    // One undo takes back the whole command, the placement and the new group together.
    w->DoUndo();
    QCOMPARE(canvas->Test_GetUndoRedoTestSnapshot(), before);
  }

  void declinedReassignmentAsksNoField() {
    ShellRecorder rec;
    auto w = Window();
    qvlCanvas* canvas = w->Canvas();
    auto eng = canvas->GetSectionForCurrentPage(1);
    // A student already in a section is what brings up the question about reassigning. It comes
    // before the field dialog, so a "no" ends the command with nothing more asked and nothing
    // moved.
    eng->SelectObject(eng->GetObject(1).get());
    canvas->AddObjectToSelection(canvas->GetStudentForPage(1, 1), 1, 1);
    const QString before = canvas->Test_GetUndoRedoTestSnapshot();
    rec.confirmAnswer = false;
    bool asked = false;
    win_ChooseHRField::SetResponder([&](win_ChooseHRField&) { return asked = true; });
    w->Commands<qvlPlacementWindowCommands>().DoMoveSelectedStudentsIntoHomeRooms();
    QCOMPARE(rec.messages, QStringList{qvlAutoDistribute::ReassignQuestion()});
    QVERIFY(!asked);
    QCOMPARE(canvas->Test_GetUndoRedoTestSnapshot(), before);
    QVERIFY(!w->IsDirty());
  }
};

QVL_TEST_CLASS(SelectionCommandsTest)
#include "tst_SelectionCommands.moc"
