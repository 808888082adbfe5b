// "Move Selected Students Into Home Rooms": each selected student into the
// section of the page whose room is its home-room value, the rest into
// "Undistributed", all as one undo step "Move to Home Rooms"; a run that
// goes wrong inside puts the page back and says so in the move's own words.

#include "CommandFixtures.h"
#include "TestRunner.h"
#include "qvlAutoDistribute.h"
#include "qvlCanvasWindow.h"
#include "qvlHomeRoomMove.h"
#include "zelk_IG_ObjectGroup.h"

#include <QTest>

#include <stdexcept>
#include <tuple>

using namespace Placement;

namespace {

// Stands in for the canvas window and notes each wait text, so a test can check what the user
// would have been told while the command runs.
class WaitWatcher final : public qvlCanvasWindow {
 public:
  void StartWait(const QString& text) override { texts << text; }
  QStringList texts;
};

// Sections in rooms 104, " 105 " and 106 (106 full: maximum 1, one student
// in it); students with home rooms, each with a next-year home room in
// another room.
struct HomeRoomPage {
  Page page;
  WaitWatcher watcher;
  std::shared_ptr<qvlSectionObject> r104, r105, r106;
  std::shared_ptr<qvlGroupObject> group;

  // Makes the student with both home-room fields but puts it nowhere. The caller decides whether
  // it goes into a section, into the group or loose onto the canvas.
  std::shared_ptr<qvlStudentObject> Student(const QString& name, const QString& room, const QString& nextRoom) {
    auto s = page.NewStudent(name);
    s->OtherFields()->Set(QStringLiteral("HOME_ROOM"), room);
    s->OtherFields()->Set(QStringLiteral("SCHED_NEXTYEARHOMEROOM"), nextRoom);
    return s;
  }
  std::shared_ptr<qvlSectionObject> Section(const QString& number, const QString& room, const QString& max, qint64 x) {
    SectionSpec spec;
    spec.number = number;
    spec.room = room;
    spec.max = max;
    spec.house = QStringLiteral("Red");  // home rooms ignore house and team
    return page.AddSection(spec, x, 0);
  }

  HomeRoomPage() {
    page.canvas->SetWindow(&watcher);
    r104 = Section(QStringLiteral("1"), QStringLiteral("104"), QStringLiteral("25"), 0);
    // The spaces around 105 are deliberate, as are those in "104 " and " 105" among the students:
    // rooms must be compared trimmed.
    r105 = Section(QStringLiteral("2"), QStringLiteral(" 105 "), QStringLiteral("25"), 200);
    r106 = Section(QStringLiteral("3"), QStringLiteral("106"), QStringLiteral("1"), 400);
    // Takes the only place in 106 and is not selected. It has to stay where it is while others are
    // added beside it, which shows that the maximum does not stop the move.
    r106->AddObject(Student(QStringLiteral("Sitting"), QStringLiteral("106"), QStringLiteral("106")));
    group = page.AddGroup(QStringLiteral("Waiting"), 600, 0);
    auto grouped = Student(QStringLiteral("Grouped"), QStringLiteral(" 105"), QStringLiteral("104"));
    group->AddObject(grouped);
    // Selected inside the group, as the next student is inside section 104. The move must gather
    // selected students from containers as well as loose ones from the canvas.
    group->SelectObject(grouped.get());
    auto placed = Student(QStringLiteral("Placed"), QStringLiteral("106"), QStringLiteral("105"));
    r104->AddObject(placed);
    r104->SelectObject(placed.get());
    // By HOME_ROOM, Ann goes to 104 and Bo to 106, while Cy's 999 has no section and Di's is
    // blank. By the next-year field, Ann goes to 106, Bo to 104 and Di to 105, and Cy is the blank
    // one.
    for (const auto& [name, room, next] : std::vector<std::tuple<QString, QString, QString>>{
             {"Ann", "104 ", "106"}, {"Bo", "106", "104"}, {"Cy", "999", ""}, {"Di", "", "105"}}) {
      auto s = Student(name, room, next);
      s->Move(800, 40 * page.nextId);
      page.canvas->AddStudent(s, zelk_IG_Canvas::kDoNotNotify);
      page.canvas->AddObjectToSelection(s, 1, 1);
    }
    // Has a valid home room but is not selected, so it must still lie loose on the page after each
    // move.
    auto unselected = Student(QStringLiteral("Stays"), QStringLiteral("104"), QStringLiteral("104"));
    unselected->Move(800, 600);
    page.canvas->AddStudent(unselected, zelk_IG_Canvas::kDoNotNotify);
    // A selected section makes no difference: every section of the page is
    // a home room.
    page.canvas->AddObjectToSelection(r105, 1, 1);
    // Comes after all of the setup, since the tests go on to expect exactly one undo step from a
    // move and a page that is not dirty after a failed one.
    page.Settle();
  }
  // Members are destroyed in reverse order, so the watcher goes before the page. Without this call
  // the canvas would still point at a window that no longer exists.
  ~HomeRoomPage() { page.canvas->SetWindow(nullptr); }
};

}  // namespace

class HomeRoomMoveTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void optionsOfTheMove() {
    HomeRoomPage f;
    const auto o = qvlHomeRoomMove::Options(*f.page.canvas, QStringLiteral("SCHED_NEXTYEARHOMEROOM"));
    QCOMPARE(o.fillType, qint64(SectionFiller::kFillHomeRoom));
    QCOMPARE(o.homeRoomField, QStringLiteral("SCHED_NEXTYEARHOMEROOM"));
    QCOMPARE(o.sections, f.page.canvas->GetSectionsForCurrentPage());
    // All three sections are taken although only 105 is selected on the canvas.
    QCOMPARE(o.sections.size(), size_t(3));
    QVERIFY(!o.matchHouse && !o.matchTeam && o.balancingFields.isEmpty());
    // A field name of blanks falls back to HOME_ROOM.
    QCOMPARE(qvlHomeRoomMove::Options(*f.page.canvas, QStringLiteral(" ")).homeRoomField, QStringLiteral("HOME_ROOM"));
  }

  void move_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QStringList>("expected");  // rooms 104, 105, 106, then "Undistributed"
    // Placed leaves 104 for 106 and joins Sitting and Bo there, so a section with a maximum of 1
    // ends with three students. In the next-year row Placed goes to 105 and Grouped to 104. Names
    // within a section are listed alphabetically.
    QTest::newRow("HOME_ROOM") << "HOME_ROOM" << QStringList{"Ann", "Grouped", "Bo Placed Sitting", "Cy Di"};
    QTest::newRow("SCHED_NEXTYEARHOMEROOM")
        << "SCHED_NEXTYEARHOMEROOM" << QStringList{"Bo Grouped", "Di Placed", "Ann Sitting", "Cy"};
  }
  void move() {
    QFETCH(QString, field);
    QFETCH(QStringList, expected);
    HomeRoomPage f;
    const QString before = f.page.Snapshot();
    // A copy, because the run changes the canvas's own selection and the undo has to be compared
    // with the state before it.
    const auto selectionBefore = f.page.canvas->Selection()->CopySelection();

    qvlAutoDistribute command(*f.page.canvas, false, 1200);
    const auto r = command.Run(qvlHomeRoomMove::Options(*f.page.canvas, field));
    QCOMPARE(r.outcome, qvlAutoDistribute::kDone);
    QCOMPARE(f.watcher.texts, QStringList{"Moving into Home Rooms..."});
    QCOMPARE(LastNames(*f.r104).join(QLatin1Char(' ')), expected[0]);
    QCOMPARE(LastNames(*f.r105).join(QLatin1Char(' ')), expected[1]);
    QCOMPARE(LastNames(*f.r106).join(QLatin1Char(' ')), expected[2]);  // full or not
    QVERIFY(r.leftoverGroup);
    QCOMPARE(r.leftoverGroup->GetGroupName(), QStringLiteral("Undistributed"));
    QCOMPARE(LastNames(*r.leftoverGroup).join(QLatin1Char(' ')), expected[3]);
    QCOMPARE(f.page.services.messages, QStringList{qvlAutoDistribute::LeftoverMessage()});
    QCOMPARE(f.page.canvas->CountObjects(1, qvlCanvas::kStudentsLayer), 1);  // only the unselected one
    QVERIFY(f.page.canvas->IsDirty());
    QVERIFY(!f.page.canvas->IsWaiting());
    f.page.VerifyEveryStudentOnce();

    // Emptying the old places, filling the sections and creating the leftover group must together
    // count as one step, or a single Undo would stop halfway.
    QCOMPARE(f.page.canvas->UndoStackCount(), qint64(1));
    QCOMPARE(f.page.canvas->GetUndoMenuText(), QStringLiteral("Move to Home Rooms"));
    const QString after = f.page.Snapshot();
    QVERIFY(f.page.canvas->Undo());
    QCOMPARE(f.page.Snapshot(), before);
    // Undo has to bring back the selection as well as the students, so that the command could be
    // run again straight away.
    QVERIFY(!f.page.canvas->Selection()->DoesNotMatch(*selectionBefore));
    QVERIFY(f.page.canvas->Redo());
    QCOMPARE(f.page.Snapshot(), after);
    f.page.VerifyEveryStudentOnce();
  }

  // Everyone finds a room: no group, no message.
  void everyoneFindsARoom() {
    Page page;
    SectionSpec spec;
    spec.room = QStringLiteral("B2");
    auto section = page.AddSection(spec);
    auto s = page.AddLoose(QStringLiteral("Only"));
    // Lower-case "b2" against the section's "B2": rooms are compared without regard to case.
    s->OtherFields()->Set(QStringLiteral("HOME_ROOM"), QStringLiteral("b2"));
    page.Settle();
    qvlAutoDistribute command(*page.canvas, false, 1200);
    const auto r = command.Run(qvlHomeRoomMove::Options(*page.canvas, QStringLiteral("HOME_ROOM")));
    QCOMPARE(r.outcome, qvlAutoDistribute::kDone);
    QVERIFY(!r.leftoverGroup);
    QCOMPARE(section->CountContainedObjects(), qint64(1));
    QCOMPARE(page.canvas->CountGroupsForPage(1), 0u);
    QVERIFY(page.services.messages.isEmpty());
  }

  // The move's own build-step code and message; the later steps report as
  // auto-distribute does. Every one leaves the page as it was.
  void internalErrorsPutThePageBack_data() {
    // The sign selects the kind of failure. With 2 the second step is refused and does not run;
    // with -2 it runs to its end and then throws.
    QTest::addColumn<int>("failingStep");  // 1 build, 2 fill; negative: that step throws
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("message");
    // Only the build step has a code and wording of its own; the two fill failures use the
    // auto-distribute text with F or SADS-EX in brackets.
    QTest::newRow("build step does not start")
        << 1 << "BSFHR"
        << "There was an internal problem (BSFHR) - please contact tech support.";
    QTest::newRow("fill step does not start")
        << 2 << "F"
        << "There was an internal problem during auto-distribute (F) - please contact tech support.";
    QTest::newRow("fill step throws")
        << -2 << "SADS-EX"
        << "There was an internal problem during auto-distribute (SADS-EX) - please contact tech support.";
  }
  void internalErrorsPutThePageBack() {
    QFETCH(int, failingStep);
    QFETCH(QString, code);
    QFETCH(QString, message);
    HomeRoomPage f;
    const QString before = f.page.Snapshot();
    const auto selectionBefore = f.page.canvas->Selection()->CopySelection();
    qvlAutoDistribute command(*f.page.canvas, false, 1200);
    int started = 0;
    // Replaces the way the command starts its steps and must be set before Run. Returning false
    // tells the command that the step did not start. Counting the calls lets one lambda serve
    // every row.
    command.SetStepStarter([&](const std::function<void()>& step) {
      ++started;
      // Holds only for a negative failingStep: with -2 it is true at the second call, while with 1
      // or 2 the right side is negative and started is not.
      if (started == -failingStep) {
        step();  // the students are out of their places or placed when it throws
        throw std::runtime_error("injected");
      }
      if (started == failingStep) return false;
      step();
      return true;
    });
    const auto r = command.Run(qvlHomeRoomMove::Options(*f.page.canvas, QStringLiteral("HOME_ROOM")));
    QCOMPARE(r.outcome, qvlAutoDistribute::kInternalError);
    QCOMPARE(r.errorCode, code);
    QVERIFY(!r.changed);
    QCOMPARE(f.page.services.messages, QStringList{message});
    QCOMPARE(f.page.Snapshot(), before);
    QVERIFY(!f.page.canvas->Selection()->DoesNotMatch(*selectionBefore));
    // The page must look untouched to the user: not dirty, not waiting and with no undo step,
    // since undoing a move that was taken back would make no sense.
    QVERIFY(!f.page.canvas->IsDirty());
    QVERIFY(!f.page.canvas->IsWaiting());
    QCOMPARE(f.page.canvas->UndoStackCount(), qint64(0));
    f.page.VerifyEveryStudentOnce();
  }
};

QVL_TEST_CLASS(HomeRoomMoveTest)
#include "tst_HomeRoomMove.moc"
