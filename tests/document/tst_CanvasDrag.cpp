// Dragging students on the document canvas, driven as a person does it:
// move over, press, wait, drag in steps, release; after each gesture the
// document must hold every student exactly once, boxes sorted, picks valid,
// and undo and redo must give back identical documents.

#include "CanvasDesk.h"
#include "TestRunner.h"
#include "zelk_IG_CanvasPage.h"
#include "zelk_IG_ObjectGroup.h"

#include <QImage>
#include <QPainter>

// Each test builds its own Desk, so none depends on the document another one left. The slots
// ending in _data supply the rows for the test of the same name. Where VerifyUndoRedo is used it
// comes after the checks on the changed document, because it ends with the change undone.
class CanvasDragTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void clicksPickRows() {
    Desk d;
    d.Click(Desk::Row(*d.a, 2));
    QVERIFY(d.a->IsObjectSelected(2));
    d.Click(Desk::Row(*d.b, 1));
    QVERIFY(d.b->IsObjectSelected(1));
    QVERIFY(d.a->IsObjectSelected(2));  // picks in other boxes stay
    // Shift on a picked row takes that one pick away and leaves the pick in b alone.
    d.Click(Desk::Row(*d.a, 2), Qt::ShiftModifier);
    QVERIFY(!d.a->IsObjectSelected(2));
    QVERIFY(d.b->IsObjectSelected(1));
    d.Click(QPoint(1000, 850));  // empty canvas unpicks every row
    QCOMPARE(d.b->CountSelectedObjects(), qint64(0));
    // Picking is itself an undo step, so tests that count steps take their starting number after
    // the clicks.
    QCOMPARE(d.canvas->GetUndoMenuText(), QStringLiteral("Change Selection"));
    d.VerifyConsistent();
  }

  void findQueries() {
    Desk d;
    // The numbers are chosen so that the two orders differ: as text they would sort 101, 20, 9.
    for (const char* course : {"20", "9"}) {
      auto r = SectionRecord(QString::fromLatin1(course), QStringLiteral("3"));
      r->SetGradeLevel(QStringLiteral("7"));
      d.canvas->AddSection(r, 0)->Move(900, 20);
    }
    const auto courses = d.canvas->GetCourseInfosForCurrentPage();
    QCOMPARE(courses.size(), size_t(3));
    QCOMPARE(courses[0].CourseNumber(), QStringLiteral("9"));  // by value, not by text
    QCOMPARE(courses[1].CourseNumber(), QStringLiteral("20"));
    QCOMPARE(courses[2].CourseNumber(), QStringLiteral("101"));
    // Both sections of course 101 share one entry, which is why four sections give three courses.
    QCOMPARE(courses[2].SectionNumbers(), QStringList({"1", "2"}));

    const auto where = d.canvas->GetStudentLocationInfosForCurrentPage();
    // The list covers students in sections, in groups and loose ones alike, nine in all.
    QCOMPARE(qint64(where.size()), d.total);
    for (size_t i = 1; i < where.size(); ++i) QVERIFY(!Text::Less(where[i].Name(), where[i - 1].Name()));
    const auto adams =
        std::find_if(where.begin(), where.end(), [](const auto& w) { return w.Name().startsWith("Adams"); });
    QVERIFY(adams != where.end());
    // A student in a box is reported with that box; a loose student, as with Hill below, is
    // reported as its own container.
    QCOMPARE(adams->ContainingObject(), std::static_pointer_cast<qvlObject>(d.a));
    const auto hill =
        std::find_if(where.begin(), where.end(), [](const auto& w) { return w.Name().startsWith("Hill"); });
    QCOMPARE(hill->ContainingObject(), std::static_pointer_cast<qvlObject>(d.loose1));

    // A square of one unit just inside the corner of a. The last argument names an object to
    // ignore, so the same square finds nothing once a is left out. A null boundary also finds
    // nothing.
    const zelk_IG_Boundary onA(d.a->Left() + 5, d.a->Top() + 5, d.a->Left() + 6, d.a->Top() + 6);
    QCOMPARE(d.canvas->GetObjectIntersectingBoundary(1, &onA, nullptr), std::static_pointer_cast<qvlObject>(d.a));
    QVERIFY(!d.canvas->HasObjectIntersectingBoundary(1, &onA, d.a.get()));
    QVERIFY(!d.canvas->HasObjectIntersectingBoundary(1, nullptr, nullptr));
    const zelk_IG_Boundary empty(5000, 5000, 5001, 5001);
    QVERIFY(!d.canvas->HasObjectIntersectingBoundary(1, &empty, nullptr));
  }

  void locatingScrollsIntoView() {
    Desk d;
    // Puts b far outside the 1200 by 900 control, so it can be seen only after scrolling.
    d.b->Move(3000, 1500);
    d.canvas->SetScrollBars(true, true);
    d.canvas->ReadjustSize();
    QVERIFY(d.canvas->LocateSection(QStringLiteral("101"), QStringLiteral("2")));
    QVERIFY(d.canvas->IsObjectSelected(d.b.get()));
    QCOMPARE(d.canvas->CountSelectedObjects(), 1);
    // The box's right and bottom edges are now inside the control.
    QVERIFY(d.b->Right() + d.canvas->GetOffsetX() <= d.canvas->ControlWidth());
    QVERIFY(d.b->Bottom() + d.canvas->GetOffsetY() <= d.canvas->ControlHeight());
    QVERIFY(!d.canvas->LocateSection(QStringLiteral("999"), QStringLiteral("1")));

    const auto where = d.canvas->GetStudentLocationInfosForCurrentPage();
    const auto gray =
        std::find_if(where.begin(), where.end(), [](const auto& w) { return w.Name().startsWith("Gray"); });
    QVERIFY(d.canvas->LocateStudent(&*gray));
    QVERIFY(d.canvas->IsObjectSelected(d.group.get()));
    // Locating a student in a box selects the box and picks the row; Gray comes after Fox, hence
    // position 2.
    QCOMPARE(d.group->SelectedPositions(), std::vector<qint64>({2}));
    // Null is answered with false, and the last step is still the selection change.
    QVERIFY(!d.canvas->LocateStudent(nullptr));
    QCOMPARE(d.canvas->GetUndoMenuText(), QStringLiteral("Change Selection"));
    d.VerifyConsistent();
  }

  void selectAllStudents() {
    Desk d;
    // Starts from one picked student, so the undo at the end has a selection to bring back rather
    // than an empty one.
    d.Click(Desk::Middle(*d.loose1));
    const QString before = d.Snapshot();
    // With false the sections are left out: only the loose students and the group's rows are
    // picked. With true, further down, the rows of a and b are picked as well.
    d.canvas->SelectAllUnassignedStudents(false);
    QCOMPARE(d.canvas->CountSelectedObjects(), 2);  // the two loose students
    QCOMPARE(d.group->CountSelectedObjects(), 2);
    QCOMPARE(d.a->CountSelectedObjects(), 0);
    d.canvas->SelectAllStudents(true);
    QCOMPARE(d.a->CountSelectedObjects(), 4);
    QCOMPARE(d.b->CountSelectedObjects(), 1);
    QCOMPARE(d.canvas->GetUndoMenuText(), QStringLiteral("Change Selection"));
    // Each of the two calls recorded its own step, so it takes two undos to get back to the single
    // pick.
    d.canvas->Undo();
    d.canvas->Undo();
    QCOMPARE(d.Snapshot(), before);
    QCOMPARE(d.canvas->CountSelectedObjects(), 1);
    QCOMPARE(d.group->CountSelectedObjects(), 0);
    d.VerifyConsistent();
  }

  void shiftDragPicksARange() {
    Desk d;
    // The press picks row 1 and the next two steps stretch the range to row 3. Row 4 is reached
    // without Shift, so it stays unpicked, and no student leaves the section although the pointer
    // moved with the button down.
    d.Press(Desk::Row(*d.a, 1), Qt::ShiftModifier);
    d.Step(Desk::Row(*d.a, 2), Qt::ShiftModifier);
    d.Step(Desk::Row(*d.a, 3), Qt::ShiftModifier);
    d.Step(Desk::Row(*d.a, 4), Qt::NoModifier);  // Shift let go: the range stays
    d.canvas->MouseUp(Desk::Row(*d.a, 4).x(), Desk::Row(*d.a, 4).y(), Qt::NoModifier);
    QCOMPARE(d.a->CountSelectedObjects(), qint64(3));
    QVERIFY(!d.a->IsObjectSelected(4));
    QCOMPARE(d.a->CountContainedObjects(), qint64(4));
    d.VerifyConsistent();
  }

  // The number of picks decides what lands on empty canvas: one student becomes a loose one,
  // several become a new group. Dropped on a section they join it in either case.
  void dragOutOfASection_data() {
    QTest::addColumn<int>("picks");
    QTest::addColumn<bool>("ontoOtherSection");
    QTest::addColumn<QString>("undoName");
    QTest::newRow("one to canvas") << 1 << false << "Move Object";
    QTest::newRow("two to canvas") << 2 << false << "Move Object";
    QTest::newRow("one to section") << 1 << true << "Move Object";
    QTest::newRow("three to section") << 3 << true << "Move Object";
  }
  void dragOutOfASection() {
    QFETCH(int, picks);
    QFETCH(bool, ontoOtherSection);
    QFETCH(QString, undoName);
    Desk d;
    // Plain clicks on further rows add to the picks, so three clicks leave three rows picked.
    for (int i = 1; i <= picks; ++i) d.Click(Desk::Row(*d.a, i));
    const QString before = d.Snapshot();
    // Taken after the clicks, so that the whole drag must account for exactly one more step.
    const qint64 steps = d.canvas->UndoStackCount();
    const QPoint to = ontoOtherSection ? Desk::Middle(*d.b) : QPoint(900, 300);
    d.Drag(Desk::Row(*d.a, 1), to);
    d.VerifyConsistent();
    QCOMPARE(d.canvas->UndoStackCount(), steps + 1);
    QCOMPARE(d.canvas->GetUndoMenuText(), undoName);
    // Section a starts with four students, so three picks leave one behind.
    QCOMPARE(d.a->CountContainedObjects(), qint64(4 - picks));
    if (ontoOtherSection) {
      QCOMPARE(d.b->CountContainedObjects(), qint64(1 + picks));
      QVERIFY(d.canvas->IsObjectSelected(d.b.get()));
    } else if (picks == 1) {
      // The two loose students of the desk plus the one dragged out.
      QCOMPARE(d.canvas->CountObjects(1, 3), qint64(3));
      QCOMPARE(Names(*d.a).first(), QStringLiteral("Baker"));
    } else {
      // The desk's own group is the first on the page, so the new one is found at index 2.
      QCOMPARE(d.canvas->CountObjects(1, 2), qint64(2));
      auto made = d.canvas->GetGroupForPage(1, 2);
      QCOMPARE(made->GetGroupName(), QStringLiteral("Group"));
      QCOMPARE(Names(*made), QStringList({QStringLiteral("Adams"), QStringLiteral("Baker")}));
      QVERIFY(made->IsExpanded());
    }
    d.VerifyUndoRedo(before);
  }

  // A row just unpicked with Shift is not the student that leaves.
  void dragOutTakesTheSinglePickedStudent() {
    Desk d;
    d.Click(Desk::Row(*d.a, 3));
    d.Click(Desk::Row(*d.a, 1));
    // Rows 3 and 1 were picked; this press takes Adams away and leaves Clark as the single pick.
    // The drag therefore starts on the row of Adams but must carry Clark.
    d.Press(Desk::Row(*d.a, 1), Qt::ShiftModifier);  // unpicks Adams
    d.Step(QPoint(850, 250));
    d.Step(QPoint(900, 300));
    d.canvas->MouseUp(900, 300, Qt::NoModifier);
    d.VerifyConsistent();
    QCOMPARE(Names(*d.a), QStringList({QStringLiteral("Adams"), QStringLiteral("Baker"), QStringLiteral("Davis")}));
    // The two loose students already there hold places 1 and 2, so the one dragged out is the
    // third.
    auto out = d.canvas->GetStudentForPage(1, 3);
    QVERIFY(out);
    QCOMPARE(out->GetFullName().section(QLatin1Char(','), 0, 0), QStringLiteral("Clark"));
  }

  void lastStudentsOutOfAGroupRemoveIt() {
    Desk d;
    d.Click(Desk::Row(*d.group, 1));
    d.Click(Desk::Row(*d.group, 2));
    const QString before = d.Snapshot();
    d.Drag(Desk::Row(*d.group, 1), QPoint(900, 300));
    d.VerifyConsistent();
    // The count alone would not show the change: the emptied group is gone and a new one holds the
    // two students, so the next check compares the objects themselves.
    QCOMPARE(d.canvas->CountObjects(1, 2), qint64(1));
    QVERIFY(d.canvas->GetGroupForPage(1, 1) != d.group);
    d.VerifyUndoRedo(before);
  }

  // Released over the group they all came from: nothing changes, nothing is
  // lost, and no step is recorded.
  void releasedOverTheirOwnGroupStayThere() {
    Desk d;
    d.Click(Desk::Row(*d.group, 1));
    d.Click(Desk::Row(*d.group, 2));
    // The clicks have recorded steps of their own, so the count is taken after them.
    const qint64 steps = d.canvas->UndoStackCount();
    const QPoint p = Desk::Row(*d.group, 1);
    // Six pixels to the side stays over the group. All its students are picked, as in the test
    // above, yet this time the group must survive as the same object.
    d.Drag(p, p + QPoint(6, 0));
    d.VerifyConsistent();
    QCOMPARE(d.canvas->CountObjects(1, 2), qint64(1));
    QCOMPARE(d.canvas->GetGroupForPage(1, 1), d.group);
    QCOMPARE(d.group->CountContainedObjects(), qint64(2));
    QCOMPARE(d.canvas->UndoStackCount(), steps);
  }

  // Taken back over the box they came from, the students also keep the
  // places they had (a student's place is saved in the file): one picked
  // row or several, out of a section or a group.
  void releasedOverTheirBoxKeepTheirPlaces_data() {
    QTest::addColumn<bool>("fromGroup");
    QTest::addColumn<int>("picks");
    QTest::newRow("one from a section") << false << 1;
    QTest::newRow("two from a section") << false << 2;
    QTest::newRow("one from a group") << true << 1;
    QTest::newRow("two from a group") << true << 2;
  }
  void releasedOverTheirBoxKeepTheirPlaces() {
    QFETCH(bool, fromGroup);
    QFETCH(int, picks);
    Desk d;
    // Both kinds of box are handled through their common base, so one gesture serves all four rows
    // of data.
    qvlCollapsableContainerObject& box = fromGroup ? static_cast<qvlCollapsableContainerObject&>(*d.group)
                                                   : static_cast<qvlCollapsableContainerObject&>(*d.a);
    // The places are noted before any click, so a shift caused by picking would show up as well as
    // one caused by the drag.
    std::vector<QPoint> places;
    for (qint64 n = 1; n <= box.CountContainedObjects(); ++n)
      places.emplace_back(int(box.GetObject(n)->Left()), int(box.GetObject(n)->Top()));
    for (int i = 1; i <= picks; ++i) d.Click(Desk::Row(box, i));
    const qint64 steps = d.canvas->UndoStackCount();
    const QPoint p = Desk::Row(box, 1);
    // Out past the box's edge and back in again.
    d.Press(p);
    // Goes 200 past the right edge and 150 down, so the students really leave the box before they
    // return. A short move inside the box would not cover that.
    d.Step(QPoint(int(box.Right()) + 200, p.y() + 150));
    d.Step(p + QPoint(6, 0));
    d.canvas->MouseUp(p.x() + 6, p.y(), Qt::NoModifier);
    d.VerifyConsistent();
    // Leaving and coming back must cancel out completely, without a step that undoes nothing.
    QCOMPARE(d.canvas->UndoStackCount(), steps);
    QCOMPARE(box.CountContainedObjects(), qint64(places.size()));
    // Comparing by row number works because the same students come back in the same sorted order.
    for (qint64 n = 1; n <= box.CountContainedObjects(); ++n)
      QCOMPARE(QPoint(int(box.GetObject(n)->Left()), int(box.GetObject(n)->Top())), places[size_t(n - 1)]);
  }

  void studentDroppedOnStudentMakesAGroup() {
    Desk d;
    const QString before = d.Snapshot();
    // The dragged student is Irwin and the target is Hill. The new group takes its left edge from
    // the target, and its rows are sorted whichever student was dragged.
    d.Drag(Desk::Middle(*d.loose2), Desk::Middle(*d.loose1));
    d.VerifyConsistent();
    // Both loose students moved into the new group, so the third layer is empty.
    QCOMPARE(d.canvas->CountObjects(1, 3), qint64(0));
    auto made = d.canvas->GetGroupForPage(1, 2);
    QVERIFY(made && made->IsExpanded());
    QCOMPARE(made->Left(), d.loose1->Left());
    QCOMPARE(Names(*made), QStringList({QStringLiteral("Hill"), QStringLiteral("Irwin")}));
    QCOMPARE(d.canvas->GetUndoMenuText(), QStringLiteral("Move Object"));
    d.VerifyUndoRedo(before);
  }

  void groupPouredIntoASection() {
    Desk d;
    const QString before = d.Snapshot();
    // The grip lies 5 below the top edge, above the student rows, so the whole group is dragged
    // and not a single student.
    d.Drag(QPoint(int(d.group->Left() + 10), int(d.group->Top() + 5)), Desk::Middle(*d.b));
    d.VerifyConsistent();
    // The group itself disappears once its students have gone into the section.
    QCOMPARE(d.canvas->CountObjects(1, 2), qint64(0));
    QCOMPARE(Names(*d.b), QStringList({QStringLiteral("Evans"), QStringLiteral("Fox"), QStringLiteral("Gray")}));
    QCOMPARE(d.canvas->GetUndoMenuText(), QStringLiteral("Move Object"));
    d.VerifyUndoRedo(before);
  }

  void sectionsAreNeverDropped() {
    Desk d;
    // Grabs b by its top strip and lets go well inside a. Both sections must still be there
    // afterwards, since for a section this is just a move.
    d.Drag(QPoint(int(d.b->Left() + 10), int(d.b->Top() + 5)), QPoint(int(d.a->Left() + 30), int(d.a->Top() + 30)));
    d.VerifyConsistent();
    QCOMPARE(d.canvas->CountObjects(1, 1), qint64(2));
    QCOMPARE(d.canvas->GetUndoMenuText(), QStringLiteral("Move Object"));
  }

  void warnings_data() {
    QTest::addColumn<QString>("house");
    QTest::addColumn<QString>("max");
    QTest::addColumn<bool>("both");
    QTest::addColumn<QStringList>("expected");
    // The expected list has fixed places: the house warning comes first and the space warning
    // second. When only space is short, the first place is kept as an empty string. Section a
    // already holds four students, so adding both makes six, too many for a limit of 5 but not for
    // 6.
    QTest::newRow("none") << QString() << "25" << false << QStringList();
    QTest::newRow("house, one from South") << "North"
                                           << "25" << true << QStringList{"Mismatched House"};
    // Hill has no house, and a student without one never counts as a mismatch.
    QTest::newRow("house, student without") << "North"
                                            << "25" << false << QStringList();
    QTest::newRow("full") << QString() << "5" << true << QStringList{QString(), "Not Enough Space"};
    QTest::newRow("house and full") << "North"
                                    << "5" << true << QStringList{"Mismatched House", "Not Enough Space"};
    QTest::newRow("room left") << QString() << "6" << true << QStringList();
  }
  void warnings() {
    QFETCH(QString, house);
    QFETCH(QString, max);
    QFETCH(bool, both);
    QFETCH(QStringList, expected);
    Desk d(house);
    // Changes the record that a already holds, so the limit applies to the drag that follows.
    d.a->GetSectionData()->SetMaxEnrollment(max);
    d.Click(Desk::Middle(*d.loose1));
    if (both) d.Click(Desk::Middle(*d.loose2), Qt::ShiftModifier);
    // Pressing on a student that is already picked keeps the other pick, so both travel when both
    // were clicked.
    d.Press(Desk::Middle(*d.loose1));
    // First a step away over empty canvas, then onto the section, so a becomes the target in the
    // middle of the drag.
    d.Step(Desk::Middle(*d.loose1) + QPoint(-100, -100));
    d.Step(Desk::Middle(*d.a));
    // Read while the button is still down, since the warnings belong to the target under the
    // pointer.
    QCOMPARE(d.canvas->DropTargetWarnings(), expected);
    QImage picture(1200, 900, QImage::Format_RGB32);
    QPainter g(&picture);
    d.canvas->DoPaint(g);  // paints the warning over the target
    g.end();
    // A point 6 in from the corner of a must be black when a warning is painted there.
    if (!expected.isEmpty()) QCOMPARE(picture.pixelColor(int(d.a->Left() + 6), int(d.a->Top() + 6)), QColor(Qt::black));
    d.canvas->MouseUp(int(Desk::Middle(*d.a).x()), int(Desk::Middle(*d.a).y()), Qt::NoModifier);
    // The drop is never refused.
    QCOMPARE(d.a->CountContainedObjects(), qint64(both ? 6 : 5));
    d.VerifyConsistent();
  }

  // An expected message means the deletion was turned down before any question was asked. The
  // cancelled row has neither a message nor a deletion, because the question was asked and
  // answered with no.
  void keyboardDelete_data() {
    QTest::addColumn<QString>("what");
    QTest::addColumn<bool>("confirm");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("deleted");
    QTest::newRow("nothing") << "" << true << "Nothing is selected to delete." << false;
    QTest::newRow("full section")
        << "a" << true
        << "You cannot delete sections or groups that contain students, or students inside a section or group."
        << false;
    QTest::newRow("full group")
        << "group" << true
        << "You cannot delete sections or groups that contain students, or students inside a section or group."
        << false;
    QTest::newRow("cancelled") << "loose" << false << "" << false;
    QTest::newRow("student") << "loose" << true << "" << true;
    QTest::newRow("empty imported section") << "empty" << true << "" << true;
    QTest::newRow("empty added section") << "added" << true << "" << true;
  }
  void keyboardDelete() {
    QFETCH(QString, what);
    QFETCH(bool, confirm);
    QFETCH(QString, message);
    QFETCH(bool, deleted);
    Desk d;
    d.services.answer = confirm;
    std::shared_ptr<zelk_IG_ObjectInterface> target;
    if (what == QLatin1String("a")) target = d.a;
    if (what == QLatin1String("group")) target = d.group;
    if (what == QLatin1String("loose")) target = d.loose1;
    if (what == QLatin1String("empty") || what == QLatin1String("added")) {
      d.canvas->GetStudents(1, false, true, true, nullptr);  // empties the sections
      // The students taken out of the sections no longer belong to the document. Both the desk's
      // total and the canvas's own count are taken anew, or the later checks would report them as
      // missing.
      d.total = d.canvas->CountAllStudentsIncludingDeletedForAllPages();
      d.canvas->InitializeStudentSanityCount();
      // Decides whether the deleted section is remembered: an imported one goes to the deleted
      // list, an added one leaves no trace there.
      d.b->GetSectionData()->SetWasAdded(what == QLatin1String("added"));
      target = d.b;
    }
    if (target) d.Click(Desk::Middle(*target));
    // Taken after the click, so the undo must bring back the selection together with the deleted
    // object.
    const QString before = d.Snapshot();
    const qint64 steps = d.canvas->UndoStackCount();
    QVERIFY(d.canvas->KeyPressed(QString(QChar(127)), Qt::Key_Delete, Qt::NoModifier));
    QCOMPARE(d.services.messages.join(QString()), message);
    d.services.messages.clear();
    QCOMPARE(d.canvas->UndoStackCount(), steps + (deleted ? 1 : 0));
    // Works in both directions: the snapshot must differ after a deletion and must be identical
    // when nothing was deleted.
    QCOMPARE(d.Snapshot() == before, !deleted);
    d.VerifyConsistent();
    if (!deleted) return;
    QCOMPARE(d.services.questions, QStringList{"Are you sure you want to delete the selected objects?|Delete"});
    const bool remembered = what != QLatin1String("added");
    if (what == QLatin1String("loose")) QCOMPARE(d.canvas->GetDeletedStudents(1)->size(), size_t(1));
    if (what != QLatin1String("loose")) QCOMPARE(d.canvas->GetDeletedSections(1)->size(), size_t(remembered ? 1 : 0));
    d.VerifyUndoRedo(before);
    // VerifyUndoRedo ended with an undo, so both lists are empty here and the redo below has to
    // fill them again.
    QVERIFY(d.canvas->GetDeletedStudents().empty());
    QVERIFY(d.canvas->GetDeletedSections().empty());
    QVERIFY(d.canvas->Redo());
    QCOMPARE(d.canvas->GetDeletedStudents().size() + d.canvas->GetDeletedSections().size(), size_t(remembered ? 1 : 0));
  }

  // Boxes skip the rows that the painted part of the control does not show;
  // what does show must be exactly what painting everything gives.
  // Deleted students are listed in deletion order; a redo of the deletion
  // lists them as the deletion did, whatever order they were picked in.
  void redoingADeletionListsTheDeletedAsBefore() {
    Desk d;
    // Irwin is picked before Hill, the reverse of the order in which they were added to the page.
    d.Click(Desk::Middle(*d.loose2));
    d.Click(Desk::Middle(*d.loose1), Qt::ShiftModifier);
    QCOMPARE(d.canvas->CountSelectedObjects(), qint64(2));
    QVERIFY(d.canvas->KeyPressed(QString(QChar(127)), Qt::Key_Delete, Qt::NoModifier));
    // This is a copy, so it outlasts the undo that empties the canvas's own list.
    const auto deleted = d.canvas->GetDeletedStudents();
    QCOMPARE(deleted.size(), size_t(2));
    QVERIFY(d.canvas->Undo());
    QVERIFY(d.canvas->GetDeletedStudents().empty());
    QVERIFY(d.canvas->Redo());
    // Compares the objects and their order, not just how many there are.
    QVERIFY(d.canvas->GetDeletedStudents() == deleted);
    d.VerifyConsistent();
  }

  void paintingShowsWhatTheWholePictureShows_data() {
    QTest::addColumn<QRect>("exposed");
    QTest::addColumn<int>("scroll");
    QTest::newRow("whole control") << QRect() << 0;
    // The band begins at 60 and is 37 high, so painting is limited to a strip in the middle of the
    // control.
    QTest::newRow("a band across the rows") << QRect(0, 60, 1200, 37) << 0;
    QTest::newRow("scrolled") << QRect() << 45;
  }
  void paintingShowsWhatTheWholePictureShows() {
    QFETCH(QRect, exposed);
    QFETCH(int, scroll);
    Desk d;
    for (int i = 0; i < 40; ++i)
      d.a->AddObject(Student(500 + i, QStringLiteral("Row%1").arg(i, 2, 10, QLatin1Char('0')), {}));
    d.a->UpdateDimensions();
    // Pushes the box down so that its rows run over the lower edge of the control, which gives the
    // painting rows to skip.
    d.a->Move(0, 760);
    QVERIFY(d.a->Bottom() > d.canvas->ControlHeight() + 100);  // rows below the control
    d.total = d.canvas->CountAllStudentsIncludingDeletedForAllPages();
    d.canvas->SetScrollBars(true, true);
    d.canvas->ReadjustSize();
    // Set after ReadjustSize, so the scroll position applies to the document with the tall box in
    // it.
    d.canvas->SetScrollBarValues(0, scroll);
    const QImage whole = d.canvas->GetAsPicture();
    QImage shown(d.canvas->ControlWidth(), d.canvas->ControlHeight(), QImage::Format_RGB32);
    // Red shows up any spot that the painting leaves out, as it would differ from the whole
    // picture.
    shown.fill(Qt::red);
    {
      // The inner block ends the painter before the picture is copied and compared.
      QPainter g(&shown);
      d.canvas->DoPaint(g, exposed.isNull() ? nullptr : &exposed);
    }
    const QRect part = exposed.isNull() ? shown.rect() : exposed;
    QCOMPARE(shown.copy(part), whole.copy(part.translated(0, scroll)));
  }

  void studentsGetAPageOfTheirGrade() {
    Desk d;
    // The desk has a page for grade 7 only, so adding a student of grade 8 must create the second
    // page.
    auto s = qvlStudentObject::Create(0, 0, 900, 1, QStringLiteral("8"), {}, {},
                                      ::Names(QStringLiteral("Jay"), QStringLiteral("Kim")));
    d.canvas->AddStudent(s, 0);
    QCOMPARE(d.canvas->CountPages(), qint64(2));
    QCOMPARE(d.canvas->GetGradesForPage(2), QStringLiteral("8"));
    QCOMPARE(d.canvas->GetStudentForPage(2, 1), s);
    // Adding a student this way records nothing, even when it creates a page.
    QCOMPARE(d.canvas->UndoStackCount(), qint64(0));
  }

  void sanityMessageWhenAStudentGoesMissing() {
    Desk d;
    // This drag is there to give the later Undo a step to take back.
    d.Drag(Desk::Middle(*d.loose2), Desk::Middle(*d.b));
    // Goes straight to the page rather than through a canvas deletion, so the student is not
    // listed as deleted and the count comes out one short.
    d.canvas->GetPage(1)->DeleteObject(d.loose1.get());  // a defect elsewhere loses a student
    d.canvas->Undo();
    // The undo recounts the students, and the message must appear exactly once.
    QCOMPARE(d.services.messages, QStringList{qvlCanvas::StudentsMissingMessage()});
  }
};

QVL_TEST_CLASS(CanvasDragTest)
#include "tst_CanvasDrag.moc"
