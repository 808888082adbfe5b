// Sections and groups: sorted rows, row selection, sizes, hot spots, counts.

#include "DocumentFixtures.h"
#include "TestRunner.h"
#include "qvlGroupObject.h"
#include "qvlSectionObject.h"
#include "zelk_IG_ObjectUndoInfo.h"

#include <QRandomGenerator>

// Checks groups and sections directly, without a canvas, by comparing row order, picked rows,
// sizes, hot spots and header texts with values worked out by hand. Each test builds its own
// boxes; what they share is the text measurer set in initTestCase, on which the pixel sums depend.
// Students go in through AddObject, which sorts them, and are read back by position, counted from
// 1. Picks are positions too, so inserting, removing or re-sorting rows has to renumber them, and
// several tests change the rows and then read the picks again.
class BoxesTest : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  // Qt Test runs this once before the tests. The expected sizes count 7 pixels a character for
  // headers and 6 for rows, which real fonts would not give on every machine.
  void initTestCase() { UseFixedMeasurer(); }

  void rowsStaySortedWithEqualTextsInArrivalOrder() {
    auto group = qvlGroupObject::Create(0, 0, QStringLiteral("G"));
    auto b1 = Student(1, QStringLiteral("brown"), QStringLiteral("x"));
    auto b2 = Student(2, QStringLiteral("Brown"), QStringLiteral("X"));
    group->AddObject(Student(3, QStringLiteral("Young"), QStringLiteral("a")));
    group->AddObject(b1);
    group->AddObject(Student(4, QStringLiteral("adams"), QStringLiteral("b")));
    group->AddObject(b2);
    group->AddObject(Student(5, QStringLiteral("{brace}"), QStringLiteral("c")));
    // Case is ignored, so brown and Brown tie and keep the order in which they were added. The
    // brace sorts last because its code lies above the letters, not below them as punctuation
    // often does.
    QCOMPARE(RowTexts(*group), QStringList({"adams,b", "brown,x", "Brown,X", "Young,a", "{brace},c"}));
    // The two tied rows are checked by pointer as well, since a swap of equal rows would be an
    // error even where their texts looked the same.
    QCOMPARE(group->GetObject(2), std::static_pointer_cast<qvlObject>(b1));
    QCOMPARE(group->GetObject(3), std::static_pointer_cast<qvlObject>(b2));
    QCOMPARE(group->GetMainDisplayText(1), QStringLiteral("G (5)"));
    QVERIFY(group->ContainsObject(b2.get()));
    // Positions run from 1 to 5 here, so 0 and 6 are the nearest ones outside and both must give
    // null.
    QVERIFY(!group->GetObject(0));
    QVERIFY(!group->GetObject(6));
  }

  void addingAGroupAddsItsStudents() {
    auto section = qvlSectionObject::Create(0, 0, SectionRecord("ENG", "1"));
    section->AddObject(Student(1, QStringLiteral("M"), QStringLiteral("m")));
    section->AddObject(Student(2, QStringLiteral("Z"), QStringLiteral("z")));
    auto group = qvlGroupObject::Create(0, 0, QStringLiteral("G"));
    // A has to land before M, while N and Y go between M and Z, so the incoming rows must be
    // merged one by one; appending them as a block would fail.
    for (const char* name : {"Y", "A", "N"})
      group->AddObject(Student(9, QString::fromLatin1(name), QStringLiteral("q")));
    section->AddObject(group);
    QCOMPARE(RowTexts(*section), QStringList({"A,q", "M,m", "N,q", "Y,q", "Z,z"}));
    // The section lists the students and not the group as a row of its own. The source group is
    // not emptied by this; whoever moves a group must take it away separately.
    QVERIFY(!section->ContainsObject(group.get()));
    QCOMPARE(group->CountContainedObjects(), 3);
  }

  void selectionFollowsRemovalAndInsertion() {
    auto group = qvlGroupObject::Create(0, 0, QStringLiteral("G"));
    for (const char* name : {"A", "C", "E", "G"})
      group->AddObject(Student(1, QString::fromLatin1(name), QStringLiteral("x")));
    // Picks A, E and G and leaves C out, so that the removal of C below shifts two of the three
    // picks.
    for (qint64 n : {1, 3, 4}) group->AddObjectNumToSelection(n);
    group->AddObjectNumToSelection(3);  // no duplicates
    group->AddObjectNumToSelection(9);  // out of range
    QCOMPARE(group->CountSelectedObjects(), 3);
    // C was row 2 and not picked. E and G move up from rows 3 and 4 to 2 and 3, so the picks
    // become 1, 2, 3 and still mean the same students.
    group->RemoveObject(2);
    QCOMPARE(group->SelectedPositions(), std::vector<qint64>({1, 2, 3}));
    QCOMPARE(RowTexts(*group), QStringList({"A,x", "E,x", "G,x"}));

    // A new row before picked rows moves the picks along with their students.
    const auto picked = [&] {
      QStringList t;
      for (qint64 p : group->SelectedPositions()) t << group->GetObject(p)->GetMainDisplayText(1);
      return t;
    };
    // Unpicking A leaves E and G at rows 2 and 3. B then goes in before both and F between them,
    // which should give picks 3 and 5; comparing names shows that they followed their students.
    group->RemoveObjectNumFromSelection(1);
    const QStringList before = picked();
    group->AddObject(Student(2, QStringLiteral("B"), QStringLiteral("x")));
    group->AddObject(Student(3, QStringLiteral("F"), QStringLiteral("x")));
    QCOMPARE(picked(), before);
    VerifyBoxConsistent(*group);

    // With true as the second argument the row is also taken out of the box: the five rows drop to
    // four and the returned pointer keeps E alive. E was picked, so its pick has to go too.
    auto e = group->GetObject(3, true);
    QCOMPARE(e->GetMainDisplayText(1), QStringLiteral("E,x"));
    QCOMPARE(group->CountContainedObjects(), 4);
    VerifyBoxConsistent(*group);
    group->SelectObject(e.get());  // no longer listed: nothing happens
    group->SelectAllObjects();
    QCOMPARE(group->CountSelectedObjects(), 4);
    group->UnselectAllObjects();
    QCOMPARE(group->CountSelectedObjects(), 0);
  }

  // A listed student whose house or team changes moves to its new place,
  // picks stay with their students, and later inserts (found by halving)
  // land where they belong.
  void changedRowsMoveToTheirSortedPlace() {
    auto section = qvlSectionObject::Create(0, 0, SectionRecord("ENG", "1"));
    const QString lee = QStringLiteral("Lee"), ann = QStringLiteral("Ann");
    auto blue = Student(1, lee, ann, 2, QStringLiteral("Blue"));
    auto green = Student(2, lee, ann, 2, QStringLiteral("Green"));
    auto red = Student(3, lee, ann, 2, QStringLiteral("Red"));
    // Added in reverse of their sorted order. The rows become Blue, Green, Red, so the picks on 2
    // and 3 below belong to green and red.
    for (const auto& s : {red, green, blue}) section->AddObject(s);
    section->AddObjectNumToSelection(2);
    section->AddObjectNumToSelection(3);
    const auto picked = [&] {
      QStringList t;
      // In row order.
      for (qint64 p : section->SelectedPositions()) t << section->GetObject(p)->GetMainDisplayText(1);
      return t;
    };

    // Changing the student alone does not tell the section, so its row would stay where Green
    // belonged. ContainedObjectChanged reads the text again and moves the row from second to last
    // place; the pick has to go from 2 to 3 with it.
    green->SetSchedulingHouseName(QStringLiteral("White"));
    section->ContainedObjectChanged(green.get());
    QCOMPARE(RowTexts(*section), QStringList({"Lee,Ann : Blue", "Lee,Ann : Red", "Lee,Ann : White"}));
    QCOMPARE(picked(), QStringList({"Lee,Ann : Red", "Lee,Ann : White"}));
    // A search by halving relies on sorted rows. Had White stayed in the middle, Pink could have
    // been put on the wrong side of it.
    section->AddObject(Student(4, lee, ann, 2, QStringLiteral("Pink")));
    QCOMPARE(RowTexts(*section), QStringList({"Lee,Ann : Blue", "Lee,Ann : Pink", "Lee,Ann : Red", "Lee,Ann : White"}));
    VerifyBoxConsistent(*section);

    // Several changed at once, then every row refreshed.
    blue->SetSchedulingHouseName(QStringLiteral("Yellow"));
    red->SetSchedulingTeamName(QStringLiteral("Ace"));
    // Two rows are out of date at once here, so moving a single row is not enough.
    // UpdateDimensions reads all row texts again, sorts them and carries the picks over, as well
    // as measuring the box.
    section->UpdateDimensions();
    QCOMPARE(RowTexts(*section),
             QStringList({"Lee,Ann : Pink", "Lee,Ann : Red : Ace", "Lee,Ann : White", "Lee,Ann : Yellow"}));
    QCOMPARE(picked(), QStringList({"Lee,Ann : Red : Ace", "Lee,Ann : White"}));
    // Teal belongs after Red and before White, which makes it row 3 of five. This again depends on
    // the refresh having left the rows in order.
    section->AddObject(Student(5, lee, ann, 2, QStringLiteral("Teal")));
    QCOMPARE(section->ContainedText(3), QStringLiteral("Lee,Ann : Teal"));
    VerifyBoxConsistent(*section);
  }

  void randomWorkKeepsBoxConsistent() {
    // The fixed seed makes a failing run repeat exactly, step for step.
    QRandomGenerator rng(7);
    auto group = qvlGroupObject::Create(0, 0, QStringLiteral("G"));
    std::vector<std::shared_ptr<qvlStudentObject>> out;
    for (int step = 0; step < 600; ++step) {
      const int action = int(rng.bounded(4));
      // Two of the four outcomes add, so the box tends to grow. An empty box must take this
      // branch, because the other two need at least one row to choose from.
      if (action <= 1 || group->CountContainedObjects() == 0) {
        // Only fifty different names are used over 600 steps, so ties are frequent and the arrival
        // order rule is exercised along with the sorting.
        group->AddObject(Student(step, QString::number(rng.bounded(50)), QStringLiteral("s")));
      } else if (action == 2) {
        // bounded(n) gives 0 to n - 1, so adding 1 turns it into a valid position from 1 to n.
        group->RemoveObject(1 + rng.bounded(int(group->CountContainedObjects())));
      } else {
        group->AddObjectNumToSelection(1 + rng.bounded(int(group->CountContainedObjects())));
      }
      // Checked after each step and not just at the end, so a failure points at the operation that
      // caused it.
      VerifyBoxConsistent(*group);
    }
    // The incremental size equals a from-scratch measurement.
    const qint64 right = group->Right(), bottom = group->Bottom();
    group->UpdateDimensions();
    QCOMPARE(group->Right(), right);
    QCOMPARE(group->Bottom(), bottom);
  }

  void sectionHeaderLines_data() {
    QTest::addColumn<QString>("max");
    QTest::addColumn<int>("students");
    QTest::addColumn<QString>("line1");
    QTest::addColumn<uint>("available");
    // The header shows students over limit, and the free places are the difference: 25 - 3 = 22.
    QTest::newRow("within limit") << "25" << 3 << "(3/25) : ENG : 1 : 1(A)" << 22u;
    // Two students too many put stars in front of the header. The free places stop at 0; the count
    // is unsigned, so 25 - 27 must not wrap round to a huge number.
    QTest::newRow("over limit") << "25" << 27 << "*** (27/25) : ENG : 1 : 1(A)" << 0u;
    // Without a usable limit the header shows the student count alone, and 9999 is given as the
    // number of free places, however many students there are.
    QTest::newRow("no limit") << "" << 27 << "(27) : ENG : 1 : 1(A)" << 9999u;
    QTest::newRow("zero limit") << "0" << 1 << "(1) : ENG : 1 : 1(A)" << 9999u;
  }
  void sectionHeaderLines() {
    QFETCH(QString, max);
    QFETCH(int, students);
    QFETCH(QString, line1);
    QFETCH(uint, available);
    auto section = qvlSectionObject::Create(0, 0, SectionRecord("ENG", "1", max));
    for (int i = 0; i < students; ++i) section->AddObject(Student(i + 1, QString::number(i), QStringLiteral("x")));
    QCOMPARE(section->GetMainDisplayText(1), line1);
    QCOMPARE(section->GetMainDisplayText(2), QStringLiteral("104 : Smith, Ann"));
    QCOMPARE(section->CountAvailableSlots(), available);
  }

  void maxEnrollmentValidity_data() {
    QTest::addColumn<QString>("max");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<uint>("slots");
    QTest::newRow("30") << "30" << true << 30u;
    // The limit is text and only a plain positive whole number counts. This and the next two rows
    // would all read as 30 to a lenient parser, yet they are invalid and fall back to the 9999 of
    // a section without a limit.
    QTest::newRow("thirty with a point") << "30.0" << false << 9999u;
    QTest::newRow("leading space") << " 30" << false << 9999u;
    QTest::newRow("leading zero") << "030" << false << 9999u;
    QTest::newRow("zero") << "0" << false << 9999u;
    QTest::newRow("blank means zero") << "  " << false << 9999u;
    QTest::newRow("negative") << "-5" << false << 9999u;
    QTest::newRow("no digits") << "many" << false << 9999u;
  }
  void maxEnrollmentValidity() {
    QFETCH(QString, max);
    QFETCH(bool, valid);
    QFETCH(uint, slots);
    auto section = qvlSectionObject::Create(0, 0, SectionRecord("ENG", "1", max));
    QCOMPARE(section->MaxEnrollmentIsValid(), valid);
    QCOMPARE(section->CountAllSlots(), slots);
  }

  void sectionWithoutRecord() {
    // A section may have no record at all. The getters then have to answer with BAD, empty text or
    // zero and must not follow the null pointer.
    auto section = qvlSectionObject::Create(0, 0, nullptr);
    QCOMPARE(section->GetMainDisplayText(1), QStringLiteral("(0) : BAD"));
    QCOMPARE(section->GetMainDisplayText(2), QStringLiteral("BAD"));
    QCOMPARE(section->GetKey(), QString());
    QCOMPARE(section->GetMaxEnrollment(), QString());
    QCOMPARE(section->CountDependentSections(), 0);
    QVERIFY(!section->WasAdded());
    QVERIFY(!section->HasBeenModified(false));
    section->SetWasAdded(true);  // nowhere to keep it
    QVERIFY(!section->WasAdded());
  }

  void sectionDetailsAndMasking() {
    auto record = SectionRecord("MATH", "3");
    record->SetHouseName(QStringLiteral("Red"));
    // A team of blanks counts as no team, so the second header line ends after Red with no
    // separator left hanging.
    record->SetTeamName(QStringLiteral(" "));
    record->SetDependentSecs(QStringLiteral("LAB.1,LAB.2"));
    auto section = qvlSectionObject::Create(0, 0, record);
    QCOMPARE(section->GetMainDisplayText(2), QStringLiteral("104 : Smith, Ann : Red"));
    QCOMPARE(section->GetKey(), QStringLiteral("MATH.3"));
    QCOMPARE(section->CountDependentSections(), 2);
    // Dependent sections are also counted from 1. Asking for number 3 of 2 gives an empty key, so
    // a caller can tell that there is none.
    QCOMPARE(section->GetDependentSectionKey(2), QStringLiteral("LAB.2"));
    QCOMPARE(section->GetDependentSectionKey(3), QString());
    section->SetMaskedSectionLabel(QStringLiteral("Home Room A"));
    // Masking puts the label in place of course, section and term text but keeps the count and
    // limit in front. The second line, which names the teacher, becomes empty.
    section->SetDetailsMasked(true);
    QCOMPARE(section->GetMainDisplayText(1), QStringLiteral("(0/25) : Home Room A"));
    QCOMPARE(section->GetMainDisplayText(2), QString());
    // Width follows the widest header line at 7 pixels a character.
    QCOMPARE(section->Right(), 7 * section->GetMainDisplayText(1).size() + qvlGlobals::pExpanderSize + 16);
  }

  void caretMarksHouseOrTeamMismatch_data() {
    QTest::addColumn<QString>("sectionHouse");
    QTest::addColumn<QString>("sectionTeam");
    QTest::addColumn<QString>("house");
    QTest::addColumn<QString>("team");
    QTest::addColumn<bool>("caret");
    QTest::newRow("same house") << "Red"
                                << ""
                                << "red"
                                << "" << false;
    QTest::newRow("other house") << "Red"
                                 << ""
                                 << "Blue"
                                 << "" << true;
    // A mismatch needs a house on both sides. A student without one can sit in any section
    // unmarked.
    QTest::newRow("student without house") << "Red"
                                           << ""
                                           << ""
                                           << "" << false;
    QTest::newRow("other team") << ""
                                << "T1"
                                << "Blue"
                                << "T2" << true;
    QTest::newRow("both differ, one caret") << "Red"
                                            << "T1"
                                            << "Blue"
                                            << "T2" << true;
  }
  void caretMarksHouseOrTeamMismatch() {
    QFETCH(QString, sectionHouse);
    QFETCH(QString, sectionTeam);
    QFETCH(QString, house);
    QFETCH(QString, team);
    QFETCH(bool, caret);
    auto record = SectionRecord("ENG", "1");
    record->SetHouseName(sectionHouse);
    record->SetTeamName(sectionTeam);
    auto section = qvlSectionObject::Create(0, 0, record);
    auto s = Student(1, QStringLiteral("A"), QStringLiteral("B"), 1, house, team);
    // The caret depends on the section the student is listed in, so the section adds it to the
    // text. The student's own display text stays free of it.
    const QString text = section->GetTextForContainedObject(s.get(), s->GetMainDisplayText(1));
    QCOMPARE(text.startsWith(QLatin1Char('^')), caret);
    QVERIFY(!text.startsWith(QStringLiteral("^^")));
    QCOMPARE(text.mid(caret ? 1 : 0), s->GetMainDisplayText(1));
  }

  void countsAndClassList() {
    auto section = qvlSectionObject::Create(0, 0, SectionRecord("ENG", "1"));
    auto a = qvlStudentObject::Create(0, 0, 1, 1, QStringLiteral("7"), QStringLiteral("Red"), {},
                                      Names(QStringLiteral("Ames"), QStringLiteral("Al"), {}, QStringLiteral("1001")));
    auto b = qvlStudentObject::Create(0, 0, 2, 2, QStringLiteral("7"), QStringLiteral("RED"), {},
                                      Names(QStringLiteral("Bell"), QStringLiteral("Bo"), {}, QStringLiteral("1002")));
    // Added in the wrong order on purpose: both GetStudent(1) and the class list have to follow
    // the sorted rows, with Ames first.
    section->AddObject(b);
    section->AddObject(a);
    QCOMPARE(section->CountContainedObjectsWithFieldValue(QStringLiteral("HOUSE"), QStringLiteral("red"), false), 2u);
    // The stored values are Red and RED, so neither equals red once case matters. Without case
    // both do.
    QCOMPARE(section->CountContainedObjectsWithFieldValue(QStringLiteral("HOUSE"), QStringLiteral("red"), true), 0u);
    // A blank field name matches no student, even though the value looked for is empty as well.
    QCOMPARE(section->CountContainedObjectsWithFieldValue(QStringLiteral(" "), QString(), false), 0u);
    QCOMPARE(section->GetStudent(1), a);
    QCOMPARE(section->GetClassListLines(QStringLiteral("\r\n")),
             QStringLiteral("1001\tAmes\tAl\t104\tSmith\tAnn\r\n1002\tBell\tBo\t104\tSmith\tAnn\r\n"));
    // A teacher name without a comma is trimmed and written as one column. The line then ends
    // after it, with no trailing tab for a first name.
    section->GetSectionData()->SetTeacherLastFirst(QStringLiteral(" Staff "));
    QCOMPARE(section->GetClassListLines(QStringLiteral("\n")).section(QLatin1Char('\n'), 0, 0),
             QStringLiteral("1001\tAmes\tAl\t104\tStaff"));
  }

  void sizesAndHotSpots() {
    using namespace qvlGlobals::ObjectInternalPositions;
    auto group = qvlGroupObject::Create(10, 20, QStringLiteral("Group"));
    QCOMPARE(group->GetMainDisplayText(1), QStringLiteral("Group"));
    // Collapsed: only the header.
    QCOMPARE(group->Bottom(), 20 + 15 + 12);
    QCOMPARE(group->CountHotSpots(), 1u);
    auto a = Student(1, QStringLiteral("Longer name here"), QStringLiteral("x"));
    group->AddObject(a);
    group->AddObject(Student(2, QStringLiteral("B"), QStringLiteral("y")));
    QCOMPARE(group->Bottom(), 20 + 15 + 12);
    group->SetExpanded(true);
    // Expanded: 15 header, two rows of 13, first row baseline at 15 + 7 + 13.
    QCOMPARE(group->FirstContainedItemVPos(), 35);
    // 20 + 15 + 26 + 12 = 73. The rows add height only now; adding them to the collapsed group
    // above left the bottom at 47.
    QCOMPARE(group->Bottom(), 20 + 15 + 2 * 13 + 12);
    // The widest row (18 characters at 6) beats the header (9 at 7).
    QCOMPARE(group->Right(), 10 + 6 * 18 + qvlGlobals::pExpanderSize + 16);
    // One spot for the expander and one for each visible row. Spot 1 is the expander, so row n is
    // spot n + 1, which the calls below and DragSelect rely on.
    QCOMPARE(group->CountHotSpots(), 3u);
    const auto expander = group->GetHotSpotInfo(1);
    QCOMPARE(expander.SpotType, 100);
    QCOMPARE(expander.X, double(group->Right() - 7 - 3));
    QCOMPARE(expander.Y, double(20 + 7 + 3));
    const auto row2 = group->GetHotSpotInfo(3);
    QCOMPARE(row2.SpotType, 101);
    QCOMPARE(row2.Y, double(20 + 35 + ContainedItemSpacing()));
    QVERIFY(group->IsHotSpotContainedItem(2));
    QVERIFY(!group->IsHotSpotContainedItem(1));
    QVERIFY(!group->IsHotSpotContainedItem(4));
    // The student a was added first but sorts after B, so it is row 2, one spacing of 13 below the
    // first. An object that is not listed gives -1.
    QCOMPARE(group->ContainedItemYPos(a.get()), 20 + 35 + 13);
    QCOMPARE(group->ContainedItemYPos(group.get()), -1);
    QVERIFY(group->ShouldHotSpotDraw(1, false, false, true));
    QVERIFY(group->ShouldHotSpotDraw(3, false, false, false));
    // The last flag hides row spots but not the expander. Spot 4 lies past the two rows and is not
    // drawn in any case.
    QVERIFY(!group->ShouldHotSpotDraw(3, false, false, true));
    QVERIFY(!group->ShouldHotSpotDraw(4, false, false, false));

    group->AddObjectNumToSelection(2);
    const zelk_IG_Boundary sel = group->GetSelectedObjectsBoundary();
    QCOMPARE(sel.GetLeft(), group->Left());
    // The boundary spans a whole row from the box's left edge: row 2 has its baseline at 68, and
    // the top is one item height above that.
    QCOMPARE(sel.GetTop(), 20 + 35 + 13 - ContainedItemHeight());
    QCOMPARE(sel.GetBottom(), sel.GetTop() + ContainedItemSpacing());
    group->UnselectAllObjects();
    QVERIFY(group->GetSelectedObjectsBoundary().GetTop() == zelk_IG_Boundary::kUnset);
  }

  void clickingTheExpanderRecordsUndo() {
    auto group = qvlGroupObject::Create(0, 0, QStringLiteral("G"));
    group->AddObject(Student(1, QStringLiteral("A"), QStringLiteral("B")));
    const qint64 collapsedBottom = group->Bottom();
    const zelk_IG_ObjectHierarchyInfo where(1, 2, 3);
    // The click toggles the group and returns what is needed to undo it: a copy of the group and
    // its place in the document.
    auto info = group->DoHotSpotClicked(1, &where);
    QVERIFY(info);
    QCOMPARE(info->ActionName(), QStringLiteral("Toggle Expanded"));
    QVERIFY(group->IsExpanded());
    QVERIFY(group->Bottom() > collapsedBottom);
    auto saved = std::dynamic_pointer_cast<qvlGroupObject>(info->GetObject()->GetSavedObjectCopy());
    QVERIFY(saved);
    QVERIFY(!saved->IsExpanded());  // the state before the click
    QCOMPARE(info->GetObject()->GetActionType(), 2);
    QVERIFY(info->GetObject()->OriginalHierarchyInfo()->IsEqualTo(where));
    // Spot 2 is a row, and clicking that gives no undo record, so callers must expect null.
    QVERIFY(!group->DoHotSpotClicked(2, &where));
    // Undo by copying the saved state back.
    group->CopyFrom(*saved);
    QVERIFY(!group->IsExpanded());
    QCOMPARE(group->Bottom(), collapsedBottom);
  }

  // DragSelect takes hot spot numbers, not rows, so 5 means row 4. The rows from start to target,
  // both included, take on the state the target row already has, whichever way the drag goes.
  void dragSelectFollowsTheTargetRow() {
    auto group = qvlGroupObject::Create(0, 0, QStringLiteral("G"));
    for (const char* n : {"A", "B", "C", "D", "E"})
      group->AddObject(Student(1, QString::fromLatin1(n), QStringLiteral("x")));
    group->AddObjectNumToSelection(4);
    group->DragSelect(2, 5);  // target row 4 is selected: rows 1..4 become selected
    QCOMPARE(group->CountSelectedObjects(), 4);
    group->DragSelect(5, 3);  // target row 2 is selected: rows 2..4 stay selected
    QCOMPARE(group->CountSelectedObjects(), 4);
    group->RemoveObjectNumFromSelection(1);
    group->DragSelect(4, 2);  // target row 1 is not: rows 1..3 are unselected
    QCOMPARE(group->SelectedPositions(), std::vector<qint64>({4}));
    group->DragSelect(1, 3);  // from the expander: nothing
    group->DragSelect(3, 3);  // same spot: nothing
    QCOMPARE(group->CountSelectedObjects(), 1);
  }

  void copySharesRowsButNotTheRecord() {
    auto section = qvlSectionObject::Create(5, 5, SectionRecord("ENG", "1"));
    auto s = Student(1, QStringLiteral("A"), QStringLiteral("B"));
    section->AddObject(s);
    section->AddObjectNumToSelection(1);
    section->SetMaskedSectionLabel(QStringLiteral("M"));
    auto copy = std::dynamic_pointer_cast<qvlSectionObject>(section->Copy());
    QVERIFY(copy);
    QCOMPARE(copy->GetObject(1), std::static_pointer_cast<qvlObject>(s));
    QVERIFY(copy->IsObjectSelected(1));
    // Students are shared by pointer but the record is duplicated, so editing one section's record
    // does not change the other. The row list is separate as well: removing from the copy leaves
    // the original at one row.
    QVERIFY(copy->GetSectionData() != section->GetSectionData());
    QCOMPARE(copy->GetKey(), QStringLiteral("ENG.1"));
    QCOMPARE(copy->MaskedSectionLabel(), QStringLiteral("M"));
    copy->RemoveObject(1);
    QCOMPARE(section->CountContainedObjects(), 1);
  }

  void groupFromStudentTakesItsPlace() {
    auto s = Student(1, QStringLiteral("A"), QStringLiteral("B"));
    s->Move(40, 60);
    auto group = qvlGroupObject::Create(s);
    QCOMPARE(group->Left(), 40);
    QCOMPARE(group->Top(), 60);
    QCOMPARE(group->GetMainDisplayText(1), QStringLiteral("Group (1)"));
    // With true the student is handed back and taken out of the group, which is left empty.
    QCOMPARE(group->GetContainedStudent(1, true), s);
    QCOMPARE(group->CountContainedObjects(), 0);
    // A name of nothing but white space counts as none and falls back to the default.
    QCOMPARE(qvlGroupObject::Create(0, 0, QStringLiteral(" \t"))->GetGroupName(), QStringLiteral("Group"));
  }
};

QVL_TEST_CLASS(BoxesTest)
#include "tst_Boxes.moc"
