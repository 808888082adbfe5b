// Placement rules in the document window: the Students menu's commands from
// the menu to their undo steps, a hand drag that breaks a rule (the status
// line and the section mark), the rules window's main paths, Student
// Details, the balance view's count and "Check Placement Rules".

#include "AppTestUtil.h"
#include "MenuBar1.h"
#include "TestClock.h"
#include "TestRunner.h"
#include "qvlPlacementRules.h"
#include "qvlRuleListModel.h"
#include "win_Balance.h"
#include "qvlEditingWindowCommands.h"
#include "qvlPlacementWindowCommands.h"
#include "win_Main.h"
#include "win_PlacementRules.h"
#include "win_SimpleFieldEdit.h"
#include "win_StudentDetails.h"
#include "win_TextReport.h"
#include "zelk_ThreadedTask.h"

#include <QAction>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QStatusBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

namespace {

// The shell document (ENG.1 holding 1 and 2, MAT.1 empty, a group with 3,
// loose 4 and 5), each student numbered N<id>.
std::unique_ptr<win_Main> Window() {
  auto w = std::make_unique<win_Main>();
  w->SetDocument(ShellDocument({"7"}));
  qvlCanvas* canvas = w->Canvas();
  // The numbers have to match those that Apart() puts into its rules, and the friend requests
  // further down name students by them.
  for (const auto& s : canvas->GetAllStudentsForPage(1))
    s->OtherFields()->Set(QStringLiteral("STUDENT_NUMBER"), QStringLiteral("N%1").arg(s->GetStudentID()));
  // Brought up to date by hand because the window is not shown: the drag test reads the edges of
  // the objects through Middle().
  canvas->UpdateDimensionsForAllObjects();
  w->resize(1200, 800);
  w->SetDirty(false);
  return w;
}

// Looks through the students layer of page 1, whose positions count from 1 up to and including the
// count. An entry that is no student is skipped. A student inside a section is not found and gives
// null, which the callers do not check, so ask for 4 or 5.
std::shared_ptr<qvlStudentObject> Loose(win_Main& w, qint64 id) {
  for (qint64 i = 1; i <= w.Canvas()->CountObjects(1, qvlCanvas::kStudentsLayer); ++i)
    if (auto s = w.Canvas()->GetStudentForPage(1, i); s && s->GetStudentID() == id) return s;
  return nullptr;
}

// Refreshes the menu first, since an item keeps the state of the last refresh and would otherwise
// not reflect a selection made since.
bool Enabled(win_Main& w, const char* item) {
  w.EnableMenuItems(w.MenuBar());
  return MenuBar1::Item(w.MenuBar(), QString::fromLatin1(item))->isEnabled();
}

// The item's text names the step that would be undone next, which lets a test tell which command
// made the latest step.
QString UndoText(win_Main& w) {
  w.EnableMenuItems(w.MenuBar());
  return MenuBar1::Item(w.MenuBar(), QStringLiteral("EditUndo"))->text();
}

// Makes a rule without adding it to a document, so a test can still set its note. Each student is
// given by id and number: Apart(1, 4) holds {1, "N1"} and {4, "N4"}.
qvlPlacementRule Apart(qint64 a, qint64 b) {
  qvlPlacementRule r;
  r.kind = qvlPlacementRule::kApart;
  r.students = {{a, QStringLiteral("N%1").arg(a)}, {b, QStringLiteral("N%1").arg(b)}};
  return r;
}

// The centre in canvas coordinates, cut down to whole pixels: edges at 10 and 25 give 17.
QPoint Middle(const zelk_IG_ObjectInterface& o) {
  return QPoint(int((o.Left() + o.Right()) / 2), int((o.Top() + o.Bottom()) / 2));
}

}  // namespace

// Each test has its own window and recorder, so rules, undo steps and messages start afresh.
// Within a test the steps build on one another, and moving one changes the counts expected after
// it.
class tst_RuleWindows : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void menuCommandsAreUndoable() {
    ShellRecorder services;
    auto w = Window();
    qvlCanvas* canvas = w->Canvas();
    // Nothing is selected yet, so the commands that act on selected students are off, while the
    // rules window can be opened at any time.
    for (const char* item :
         {"StudentsKeepSelectedApart", "StudentsKeepSelectedTogether", "StudentsPinSelected", "StudentsUnpinSelected"})
      QVERIFY2(!Enabled(*w, item), item);
    QVERIFY(Enabled(*w, "StudentsPlacementRules"));
    QCOMPARE(MenuBar1::Item(w->MenuBar(), QStringLiteral("StudentsPlacementRules"))->shortcut(),
             QKeySequence(QStringLiteral("Ctrl+Shift+R")));
    // One loose student and one row picked inside ENG.1 count as two.
    canvas->AddObjectToSelection(Loose(*w, 4), 0, 0);
    QVERIFY(!Enabled(*w, "StudentsKeepSelectedApart"));
    QVERIFY(Enabled(*w, "StudentsPinSelected"));
    auto eng = canvas->GetSectionForCurrentPage(1);
    // A row picked inside a section is selected through the section, not through the canvas. The
    // command has to add up both kinds to reach the two students that a Keep Apart rule needs.
    eng->SelectObject(eng->GetObject(1).get());
    QVERIFY(Enabled(*w, "StudentsKeepSelectedApart"));
    QVERIFY(w->HandleMenuItem(QStringLiteral("StudentsKeepSelectedApart")));
    QCOMPARE(canvas->PlacementRules().Count(), 1);
    QCOMPARE(UndoText(*w), QStringLiteral("Undo Keep Apart"));
    QVERIFY(w->IsDirty());
    QVERIFY(w->HandleMenuItem(QStringLiteral("StudentsPinSelected")));  // pins 1 in ENG.1; 4 is loose
    // Student 4 is named in the message but does not stop the command: student 1 is still pinned,
    // which makes the second rule.
    QCOMPARE(services.messages, QStringList{"Not pinned, because not in a section: First4 Last4."});
    QCOMPARE(canvas->PlacementRules().Count(), 2);
    QCOMPARE(canvas->PlacementRules().At(1).sections, QStringList{"ENG.1"});
    // Two commands, two steps: the count goes from 2 to 1 to 0. The message about student 4 made
    // no step of its own.
    QVERIFY(w->HandleMenuItem(QStringLiteral("EditUndo")));
    QVERIFY(w->HandleMenuItem(QStringLiteral("EditUndo")));
    QCOMPARE(canvas->PlacementRules().Count(), 0);
    // Redo brings back the step undone last, which is the older command, Keep Apart, and not the
    // pin.
    QVERIFY(w->HandleMenuItem(QStringLiteral("EditRedo")));
    QCOMPARE(canvas->PlacementRules().Count(), 1);
    QCOMPARE(canvas->PlacementRules().At(0).kind, qvlPlacementRule::kApart);
  }

  // A drop that breaks a rule is made, says so in the status line at once,
  // and marks the section; undo takes the move and the mark away.
  void dragWarning() {
    ShellRecorder services;
    // The test moves the time itself, so the drag does not depend on how fast the machine runs.
    FakeClock clock;
    auto w = Window();
    qvlCanvas* canvas = w->Canvas();
    canvas->Open(1200, 800);  // as the shown view would
    // Added straight to the rules and not by a command, so it leaves no undo step. The Undo
    // further down therefore takes back the move.
    canvas->PlacementRules().Add(Apart(1, 4));
    auto eng = canvas->GetSectionForCurrentPage(1);
    const auto student = Loose(*w, 4);
    // A window that never warned has no status line: nothing changes for a
    // document without rules.
    QVERIFY(!w->findChild<QStatusBar*>());
    const QPoint from = Middle(*student), to = Middle(*eng);
    canvas->MouseMove(from.x(), from.y(), Qt::NoModifier);
    canvas->MouseDown(from.x(), from.y(), Qt::NoModifier);
    clock.Advance(120);
    for (int i = 1; i <= 5; ++i) {
      clock.Advance(25);
      // Multiplying before dividing makes the last step land exactly on the target: for a distance
      // of 100 the points are 20, 40, 60, 80 and 100 away from the start.
      const QPoint p = from + (to - from) * i / 5;
      canvas->MouseDrag(p.x(), p.y(), Qt::NoModifier);
    }
    canvas->MouseUp(to.x(), to.y(), Qt::NoModifier);
    QCOMPARE(eng->CountContainedObjects(), 3);  // never refused
    QVERIFY(w->findChild<QStatusBar*>());
    // The text names the student who was there first, not the one just dropped.
    QCOMPARE(w->StatusText(), QStringLiteral("Keep apart: First1 Last1 is already in ENG.1"));
    QCOMPARE(canvas->MarkedSections(), std::vector<const qvlSectionObject*>{eng.get()});
    QImage picture(1200, 800, QImage::Format_RGB32);
    picture.fill(Qt::white);
    {
      // The painter lives in a block of its own so that it has finished with the picture before a
      // pixel is read.
      QPainter g(&picture);
      canvas->DoPaint(g);
    }
    // A point just inside the top right corner of the section. The picture was filled with white,
    // so this red can only come from the painting.
    QCOMPARE(picture.pixelColor(int(eng->Right()) - 2, int(eng->Top()) + 1), QColor(200, 0, 0));
    QVERIFY(w->HandleMenuItem(QStringLiteral("EditUndo")));
    QCOMPARE(eng->CountContainedObjects(), 2);
    // Undo moves the student back at once, but the mark may go a little later, so this check is
    // repeated while events run.
    QTRY_VERIFY(canvas->MarkedSections().empty());
  }

  void rulesWindow() {
    ShellRecorder services;
    auto w = Window();
    qvlCanvas* canvas = w->Canvas();
    canvas->PlacementRules().Add(Apart(1, 2));  // both in ENG.1: broken
    canvas->PlacementRules().Add(Apart(4, 5));
    QVERIFY(w->HandleMenuItem(QStringLiteral("StudentsPlacementRules")));
    win_PlacementRules* rules = w->Commands<qvlPlacementWindowCommands>().PlacementRulesWindow();
    QVERIFY(rules);
    QCOMPARE(rules->Proxy()->rowCount(), 2);
    QCOMPARE(rules->Proxy()->index(0, qvlRuleListModel::kStateColumn).data().toString(), QStringLiteral("Broken"));
    QVERIFY(!rules->b_Delete->isEnabled());

    // The filter matches any column, letter case aside.
    QTest::keyClicks(rules->ef_Filter, QStringLiteral("last5"));
    QCOMPARE(rules->Proxy()->rowCount(), 1);
    rules->lb_Rules->selectRow(0);
    // Row 0 of the filtered table is the second rule of the document. The selection has to be
    // mapped back through the filter, or the commands would act on the wrong rule.
    QCOMPARE(rules->SelectedPositions(), std::vector<int>{1});
    QVERIFY(rules->b_EditNote->isEnabled());

    // Edit Note and Show act on the document's rule behind the row.
    win_SimpleFieldEdit::SetResponder([](win_SimpleFieldEdit& edit) {
      edit.SetValue(QStringLiteral("cousins"));
      return true;
    });
    QTest::mouseClick(rules->b_EditNote, Qt::LeftButton);
    win_SimpleFieldEdit::SetResponder({});
    QCOMPARE(canvas->PlacementRules().At(1).note, QStringLiteral("cousins"));
    QCOMPARE(UndoText(*w), QStringLiteral("Undo Edit Note"));
    QTest::mouseClick(rules->b_Show, Qt::LeftButton);
    // Show selects the students of the rule, here the loose 4 and 5.
    QCOMPARE(canvas->CountSelectedStudents(false, false), 2);

    // Sorting by a heading keeps the rows tied to their rules.
    rules->SetFilter(QString());
    // "Active" sorts before "Broken", so the first rule of the document moves to row 1. Selecting
    // that row must still give position 0.
    rules->lb_Rules->sortByColumn(qvlRuleListModel::kStateColumn, Qt::AscendingOrder);
    QCOMPARE(rules->Proxy()->index(0, qvlRuleListModel::kStateColumn).data().toString(), QStringLiteral("Active"));
    rules->lb_Rules->selectRow(1);
    QCOMPARE(rules->SelectedPositions(), std::vector<int>{0});
    QTest::mouseClick(rules->b_Delete, Qt::LeftButton);
    QCOMPARE(canvas->PlacementRules().Count(), 1);
    QCOMPARE(UndoText(*w), QStringLiteral("Undo Delete Rule"));
    QCOMPARE(rules->Proxy()->rowCount(), 1);
    QVERIFY(w->HandleMenuItem(QStringLiteral("EditUndo")));
    // This change comes from the main window's menu, so the rules window may catch up a little
    // later and the check is repeated.
    QTRY_COMPARE(rules->Proxy()->rowCount(), 2);

    // Export, then import into a fresh window: the same rules.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("rules.tsv"));
    services.files.push_back(path);
    QTest::mouseClick(rules->b_Export, Qt::LeftButton);
    QVERIFY(QFile::exists(path));
    // The second window holds the same students under the same numbers, so the imported rules find
    // them all.
    auto other = Window();
    other->HandleMenuItem(QStringLiteral("StudentsPlacementRules"));
    services.files.push_back(path);
    QTest::mouseClick(other->Commands<qvlPlacementWindowCommands>().PlacementRulesWindow()->b_Import, Qt::LeftButton);
    QCOMPARE(other->Canvas()->PlacementRules(), canvas->PlacementRules());
    QCOMPARE(UndoText(*other), QStringLiteral("Undo Import Rules"));
    QCOMPARE(other->Commands<qvlPlacementWindowCommands>().PlacementRulesWindow()->Proxy()->rowCount(), 2);

    // Friend requests from the field the person names.
    Loose(*w, 4)->OtherFields()->Set(QStringLiteral("FRIENDS"), QStringLiteral("N1 N2"));
    win_SimpleFieldEdit::SetResponder([](win_SimpleFieldEdit& edit) {
      edit.SetValue(QStringLiteral("friends"));
      return true;
    });
    QTest::mouseClick(rules->b_FriendsFromField, Qt::LeftButton);
    win_SimpleFieldEdit::SetResponder({});
    // Student 4 is the one with the field filled in, and both friends go into a single rule, added
    // at the end: 2 and 1 make 3.
    QCOMPARE(canvas->PlacementRules().Count(), 3);
    QCOMPARE(canvas->PlacementRules().At(2).kind, qvlPlacementRule::kFriends);
    QCOMPARE(UndoText(*w), QStringLiteral("Undo Friends From Field"));
    QCOMPARE(rules->Proxy()->rowCount(), 3);
    QVERIFY(w->HandleMenuItem(QStringLiteral("EditUndo")));

    // While a task owns the document the window changes nothing.
    struct Idle {};
    // A task that does no work and waits until it is cancelled, which keeps the document busy for
    // as long as the test needs.
    auto task = std::make_unique<zelk_ThreadedTask<Idle, Idle>>(
        [](Idle&, Idle&, const zelk_CancelToken& cancel) {
          while (!cancel.IsCancelled()) QThread::msleep(2);
        },
        [](Idle&) {}, Idle{}, w.get());
    task->StartTask();
    w->SetThreadedTask(std::move(task));
    // A row has to be selected, since Delete is off without one and a click on it would then prove
    // nothing.
    rules->lb_Rules->selectRow(0);
    // Earlier steps may have beeped already, so the check is for one beep more than now.
    const int beeps = services.beeps;
    QTest::mouseClick(rules->b_Delete, Qt::LeftButton);
    QCOMPARE(canvas->PlacementRules().Count(), 2);
    QCOMPARE(services.beeps, beeps + 1);
    // Gives the document free again. The worker loops until its token is cancelled, so the task
    // would not end by itself.
    w->SetThreadedTask(nullptr);
  }

  void detailsBalanceAndCheckReport() {
    ShellRecorder services;
    auto w = Window();
    qvlCanvas* canvas = w->Canvas();
    canvas->PlacementRules().Add(Apart(1, 2));
    // Student 2 is in both rules. The first is broken, as 1 and 2 are both in ENG.1; this one
    // holds, as 4 is loose.
    auto note = Apart(2, 4);
    note.note = QStringLiteral("bus");
    canvas->PlacementRules().Add(note);

    QString lines;
    // The label may be null. It then gives an empty text, so the comparison below fails instead of
    // the test crashing.
    win_StudentDetails::SetResponder([&](win_StudentDetails& d) { lines = d.l_Rules ? d.l_Rules->text() : QString(); });
    auto eng = canvas->GetSectionForCurrentPage(1);
    w->Commands<qvlEditingWindowCommands>().DoEditStudent(
        std::dynamic_pointer_cast<qvlStudentObject>(eng->GetObject(2)), eng);
    win_StudentDetails::SetResponder({});
    // Each line names the other student of the rule, then the state, then the note if there is
    // one.
    QCOMPARE(lines, QStringLiteral("Placement rules:\nKeep apart from First1 Last1 (N1): Broken\n"
                                   "Keep apart from First4 Last4 (N4): Active - bus"));

    QVERIFY(w->HandleMenuItem(QStringLiteral("ViewShowBalance")));
    // One of the two rules is broken, so the count is 1 and the wording is singular.
    QCOMPARE(w->Commands<qvlPlacementWindowCommands>().BalanceWindow()->l_BrokenRules->text(),
             QStringLiteral("1 broken placement rule on this page"));

    QString report;
    win_TextReport::SetResponder([&](win_TextReport& r) {
      report = r.ReportText();
      return true;
    });
    QVERIFY(w->HandleMenuItem(QStringLiteral("ViewCheckPlacementRules")));
    win_TextReport::SetResponder({});
    // Rules are numbered from 1 in the report, so "rule 1" is the one at position 0. Without
    // friend requests the last line reads "0 of 0".
    QVERIFY2(report.contains(QStringLiteral("Page 7\n  Broken hard rules: 1\n"
                                            "    Keep apart (rule 1): First1 Last1 (N1) in ENG.1, First2 Last2 (N2) in "
                                            "ENG.1\n  Inactive rules: 0\n  Friend requests met: 0 of 0\n")),
             qPrintable(report));
  }
};

QVL_TEST_CLASS(tst_RuleWindows)
#include "tst_RuleWindows.moc"
