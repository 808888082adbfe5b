// The document window's Edit > Delete and Edit > Copy, and when the
// Students menu's placement commands are offered.

#include "AppTestUtil.h"
#include "MenuBar1.h"
#include "TestRunner.h"
#include "qvlTakeSelectedStudents.h"
#include "win_Main.h"
#include "zelk_CompoundUndoAction.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QMenuBar>
#include <QTest>

#include <functional>

namespace {

// Page "7": ENG.1 holding students 1 and 2, MAT.1 empty, the group "Group"
// holding student 3, students 4 and 5 loose.
struct Shell {
  // Members are destroyed in reverse order, so the shared pointers below let go of their objects
  // before the window closes. The canvas pointer is borrowed from the window and must not outlive
  // it.
  std::unique_ptr<win_Main> window = std::make_unique<win_Main>();
  qvlCanvas* canvas = nullptr;
  std::shared_ptr<qvlSectionObject> eng, mat;
  std::shared_ptr<qvlGroupObject> group;
  std::shared_ptr<qvlStudentObject> loose;

  Shell() {
    window->SetDocument(ShellDocument({"7"}));
    window->resize(1200, 800);
    canvas = window->Canvas();
    eng = canvas->GetSectionForPage(1, 1);
    mat = canvas->GetSectionForPage(1, 2);
    group = canvas->GetGroupForPage(1, 1);
    loose = canvas->GetStudentForPage(1, 1);
    // Building the page must leave no trace: the tests read the undo text, CanUndo and the dirty
    // flag as the result of their own action alone.
    canvas->ClearUndoCenter();
    window->SetDirty(false);
  }
  // The menu is brought up to date before the item is read, because its state follows the
  // selection only when EnableMenuItems runs.
  bool Enabled(const char* item) {
    window->EnableMenuItems(window->MenuBar());
    return MenuBar1::Item(window->MenuBar(), QString::fromLatin1(item))->isEnabled();
  }
  void Select(const std::shared_ptr<zelk_IG_Object>& object) { canvas->AddObjectToSelection(object, 1, 1); }
};

using Setup = std::function<void(Shell&)>;

}  // namespace

// QFETCH and addColumn carry the function inside a QVariant, which needs this registration. It has
// to stand outside the unnamed namespace because the macro specialises a Qt template.
Q_DECLARE_METATYPE(Setup)

class EditMenuTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  // The three commands are offered exactly when their first step would
  // take a student: picking rows inside a group or section is enough, a
  // selected box alone is not.
  void placementCommandsAreOfferedForStudentsToTake_data() {
    QTest::addColumn<Setup>("setup");
    // The number of students the first step takes. The test derives the menu state from it: above
    // 0 means enabled.
    QTest::addColumn<int>("taken");
    QTest::newRow("nothing selected") << Setup([](Shell&) {}) << 0;
    QTest::newRow("a loose student") << Setup([](Shell& s) { s.Select(s.loose); }) << 1;
    QTest::newRow("a row of a group") << Setup([](Shell& s) { s.group->AddObjectNumToSelection(1); }) << 1;
    // The group holds student 3 alone, so all of its rows still come to 1.
    QTest::newRow("every row of a group") << Setup([](Shell& s) { s.group->SelectAllObjects(); }) << 1;
    QTest::newRow("a row of a section") << Setup([](Shell& s) { s.eng->AddObjectNumToSelection(2); }) << 1;
    // Students 1 and 2 from ENG.1 plus the loose one make 3.
    QTest::newRow("rows of a section and a loose student") << Setup([](Shell& s) {
      s.eng->SelectAllObjects();
      s.Select(s.loose);
    }) << 3;
    QTest::newRow("a group box alone") << Setup([](Shell& s) { s.Select(s.group); }) << 0;
    QTest::newRow("a section box alone") << Setup([](Shell& s) { s.Select(s.eng); }) << 0;
  }
  void placementCommandsAreOfferedForStudentsToTake() {
    QFETCH(Setup, setup);
    QFETCH(int, taken);
    ShellRecorder recorder;
    Shell s;
    setup(s);
    for (const char* item : {"StudentsAutoDistributeSelected", "StudentsCreateGroupFromSelected",
                             "StudentsMoveSelectedStudentsIntoHomeRooms"})
      QVERIFY2(s.Enabled(item) == (taken > 0), item);
    // Counted before the taking step below, so that both work from the same selection.
    QCOMPARE(CountSelectedStudentsToTake(*s.canvas, 1), qint64(taken));
    // The first step itself takes exactly those.
    zelk_CompoundUndoAction record(QStringLiteral("Take"), zelk_UndoActionCore::kMultiple, 0, 0);
    // The record is local and is not handed to the canvas; it only gives the step somewhere to
    // write its undo actions.
    QCOMPARE(qint64(TakeSelectedStudents(*s.canvas, 1, &record).size()), qint64(taken));
  }

  // Edit > Delete is the Delete key: the same refusals, question and step.
  void editDeleteDoesWhatTheDeleteKeyDoes_data() {
    QTest::addColumn<Setup>("setup");
    QTest::addColumn<bool>("deletes");
    QTest::newRow("a loose student") << Setup([](Shell& s) { s.Select(s.loose); }) << true;
    QTest::newRow("an empty section") << Setup([](Shell& s) { s.Select(s.mat); }) << true;
    // The refused case: the section stays, and no undo text may appear.
    QTest::newRow("a section holding students") << Setup([](Shell& s) { s.Select(s.eng); }) << false;
  }
  void editDeleteDoesWhatTheDeleteKeyDoes() {
    QFETCH(Setup, setup);
    QFETCH(bool, deletes);
    struct Outcome {
      QStringList messages;
      QString undo;
      qint64 objects = 0;
      bool dirty = false;
    };
    // Runs one way of deleting on a shell of its own, so the second run cannot see what the first
    // one did. The recorder is declared before the shell and therefore outlives it.
    const auto run = [&](bool menu) {
      ShellRecorder recorder;
      Shell s;
      setup(s);
      if (menu) {
        // QVERIFY contains a bare return, which would not compile in a lambda that returns an
        // Outcome. The inner lambda takes that return; a failure is still recorded, but the run
        // goes on.
        [&] { QVERIFY(s.Enabled("EditClear")); }();
        s.window->HandleMenuItem(QStringLiteral("EditClear"));
      } else {
        s.canvas->KeyPressed(QString(QChar(127)), Qt::Key_Delete, Qt::NoModifier);
      }
      Outcome o;
      o.messages = recorder.messages;
      o.undo = s.canvas->GetUndoMenuText();
      // Counts what lies directly on the page: two sections, one group and two loose students make
      // 5. Students inside a box are not counted.
      for (qint64 layer = 1; layer <= 3; ++layer) o.objects += s.canvas->CountObjects(1, layer);
      o.dirty = s.canvas->IsDirty();
      return o;
    };
    const Outcome key = run(false), menu = run(true);
    QCOMPARE(menu.messages, key.messages);
    QCOMPARE(menu.undo, key.undo);
    QCOMPARE(menu.objects, key.objects);
    QCOMPARE(menu.dirty, key.dirty);
    // The comparisons above only show that both ways agree, which they would also do if neither
    // did anything. These two check the result itself.
    QCOMPARE(menu.undo, deletes ? QStringLiteral("Delete Object") : QString());
    QCOMPARE(menu.objects, qint64(deletes ? 4 : 5));
  }

  void editDeleteNeedsASelection() {
    ShellRecorder recorder;
    Shell s;
    QVERIFY(!s.Enabled("EditClear"));
  }

  // Edit > Copy puts the picked students on the clipboard as rows; Cut and
  // Paste stay off.
  void editCopyPutsThePickedStudentsOnTheClipboard() {
    ShellRecorder recorder;
    Shell s;
    QVERIFY(!s.Enabled("EditCopy"));
    // Room and teacher are set so that the section columns of the copied row have something to
    // show.
    s.eng->GetSectionData()->SetRoom(QStringLiteral("104"));
    s.eng->GetSectionData()->SetTeacherLastFirst(QStringLiteral("Smith, Ann"));
    s.eng->AddObjectNumToSelection(2);
    // Student 3 sits in a group and has no section, so its row must end in three empty columns.
    s.group->AddObjectNumToSelection(1);
    QVERIFY(s.Enabled("EditCopy"));
    QVERIFY(!s.Enabled("EditCut"));
    QVERIFY(!s.Enabled("EditPaste"));
    // Text left from earlier must not be able to satisfy the comparison below.
    QGuiApplication::clipboard()->clear();
    QVERIFY(s.window->HandleMenuItem(QStringLiteral("EditCopy")));
    QCOMPARE(QGuiApplication::clipboard()->text(),
             QStringLiteral("Student Number\tLast Name\tFirst Name\tSection\tRoom\tTeacher\n"
                            "\tLast2\tFirst2\tENG.1\t104\tSmith, Ann\n"
                            "\tLast3\tFirst3\t\t\t\n"));
    QCOMPARE(recorder.beeps, 0);
    // Copying is not an edit, so it must leave no undo step behind.
    QVERIFY(!s.canvas->CanUndo());
  }
};

QVL_TEST_CLASS(EditMenuTest)
#include "tst_EditMenu.moc"
