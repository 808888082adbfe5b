// Student objects: display texts, fields, house and team change tracking,
// construction from records.

#include "DocumentFixtures.h"
#include "TestRunner.h"
#include "qvlException.h"
#include "qvlGroupObject.h"
#include "qvlSectionObject.h"

// Checks a student object from construction through edits to copying. Its name comes from a
// dictionary of other fields, while grade, house and team for scheduling are held by the object
// itself, and GetField() chooses between the two sources. Setting a house or team updates the
// display text and remembers the first value, from which HasBeenModified() and GetChangeList()
// work. The remaining tests cover which records are refused, what may be dropped on what, and how
// moves stop at zero.
class StudentTest : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  // Runs once before all tests; the box sizes expected below rely on 7 per character and a text
  // height of 15.
  void initTestCase() { UseFixedMeasurer(); }

  // Gender 2 reads as female, 1 as male and any other number tried here as "Other". That wording
  // appears only when the names are blank. House and team are each added after " : " only when
  // present, so a lone team follows the name directly.
  void displayText_data() {
    QTest::addColumn<QString>("last");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("middle");
    QTest::addColumn<int>("gender");
    QTest::addColumn<QString>("house");
    QTest::addColumn<QString>("team");
    QTest::addColumn<QString>("text");
    QTest::newRow("names") << "Doe" << "Jane" << "" << 2 << "" << "" << "Doe,Jane";
    QTest::newRow("middle name") << "Doe" << "Jane" << "Q" << 2 << "" << "" << "Doe,Jane,Q";
    QTest::newRow("house and team") << "Doe" << "Jo" << "" << 1 << "Red" << "T1" << "Doe,Jo : Red : T1";
    QTest::newRow("female without names") << "" << "" << "" << 2 << "Red" << "" << "Female Student : Red";
    QTest::newRow("male without names") << "" << "" << "" << 1 << "" << "" << "Male Student";
    QTest::newRow("other gender") << "" << "" << "" << 7 << "" << "T" << "Other Student : T";
  }
  void displayText() {
    QFETCH(QString, last);
    QFETCH(QString, first);
    QFETCH(QString, middle);
    QFETCH(int, gender);
    QFETCH(QString, house);
    QFETCH(QString, team);
    QFETCH(QString, text);
    auto s = qvlStudentObject::Create(3, 4, 1, gender, QStringLiteral("7"), house, team, Names(last, first, middle));
    QCOMPARE(s->GetMainDisplayText(1), text);
    // The text has a single line, and asking for a second gives an empty string.
    QCOMPARE(s->GetMainDisplayText(2), QString());
    // Measured: text width + 10 wide, text height + 10 high, from (3, 4).
    QCOMPARE(s->Right(), 3 + 7 * text.size() + 10);
    QCOMPARE(s->Bottom(), 4 + 15 + 10);
  }

  void withoutOtherFieldsTheNameIsEmpty() {
    auto s = Student(1, QStringLiteral("A"), QStringLiteral("B"));
    QCOMPARE(s->GetFullName(), QStringLiteral("A,B"));
    // This form of Create() accepts a null dictionary, unlike the one that takes a record, which
    // throws.
    auto bare = qvlStudentObject::Create(0, 0, 1, 1, QStringLiteral("7"), {}, {}, nullptr);
    // Construction gives it an empty dictionary, so the name is just ",".
    QCOMPARE(bare->CountOtherFields(), 0);
    QCOMPARE(bare->GetFullName(), QStringLiteral(","));
    // Field numbers start at 1; one past the end gives an empty string and does not fail.
    QCOMPARE(bare->GetOtherFieldName(1), QString());
  }

  // The scheduling values answer for the SCHED_NEXTYEAR fields when next year is being scheduled,
  // and for the plain TEAM, HOUSE and GRADE_LEVEL fields when it is this year. In the opposite
  // case the stored dictionary answers, and a field it lacks gives an empty string. Field names
  // match whatever their case.
  void fields_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<bool>("nextYear");
    QTest::addColumn<QString>("value");
    QTest::newRow("next-year team, next year") << "SCHED_NEXTYEARTEAM" << true << "SchedTeam";
    QTest::newRow("next-year team, this year") << "Sched_NextYearTeam" << false << "stored nyteam";
    QTest::newRow("next-year house") << "SCHED_NEXTYEARHOUSE" << true << "SchedHouse";
    QTest::newRow("next-year grade") << "SCHED_NEXTYEARGRADE" << true << "8";
    QTest::newRow("team, this year") << "team" << false << "SchedTeam";
    QTest::newRow("team, next year") << "TEAM" << true << "stored team";
    QTest::newRow("house, this year") << "HOUSE" << false << "SchedHouse";
    QTest::newRow("grade, this year") << "GRADE_LEVEL" << false << "8";
    QTest::newRow("grade, next year") << "GRADE_LEVEL" << true << "";
    QTest::newRow("other field") << "ETHNICITY" << true << "x";
    QTest::newRow("missing field") << "NOPE" << false << "";
  }
  void fields() {
    QFETCH(QString, field);
    QFETCH(bool, nextYear);
    QFETCH(QString, value);
    auto other = Names(QStringLiteral("L"), QStringLiteral("F"));
    // The stored values differ from the scheduling ones, so each result shows which source it came
    // from.
    other->Set(QStringLiteral("SCHED_NEXTYEARTEAM"), QStringLiteral("stored nyteam"));
    other->Set(QStringLiteral("TEAM"), QStringLiteral("stored team"));
    other->Set(QStringLiteral("Ethnicity"), QStringLiteral("x"));
    auto s = qvlStudentObject::Create(0, 0, 5, 1, QStringLiteral("8"), QStringLiteral("SchedHouse"),
                                      QStringLiteral("SchedTeam"), other);
    QCOMPARE(s->GetField(field, nextYear), value);
  }

  void houseChangeTracking() {
    auto s = Student(1, QStringLiteral("A"), QStringLiteral("B"), 1, QStringLiteral("Red"));
    s->SetSchedulingHouseName(QStringLiteral(" Red "));  // the value it already has
    QVERIFY(!s->HasBeenModified());
    // No original is kept until the value really changes; surrounding spaces do not count as a
    // change.
    QCOMPARE(s->GetOriginalSchedulingHouseName(), QString());

    s->SetSchedulingHouseName(QStringLiteral("Blue "));
    QVERIFY(s->HasBeenModified());
    QCOMPARE(s->GetSchedulingHouseName(), QStringLiteral("Blue"));
    // The first argument is put in front of the line. The second chooses the field name: "House"
    // for false, "Sched_NextYearHouse" for true.
    QCOMPARE(s->GetChangeList(QStringLiteral("  "), false), QStringLiteral("  House: \"Red\" -> \"Blue\"\n"));
    QCOMPARE(s->GetChangeList(QString(), true), QStringLiteral("Sched_NextYearHouse: \"Red\" -> \"Blue\"\n"));
    s->SetSchedulingHouseName(QStringLiteral("Green"));
    // A second change leaves the original alone: it is still "Red", not the "Blue" in between.
    QCOMPARE(s->GetOriginalSchedulingHouseName(), QStringLiteral("Red"));
    // The comparison with the original ignores case, so the change is withdrawn, yet the new
    // spelling "red" is the one stored and shown.
    s->SetSchedulingHouseName(QStringLiteral("red"));  // back where it started
    QVERIFY(!s->HasBeenModified());
    QCOMPARE(s->GetChangeList(QString(), false), QString());
    // The display text and size follow the change.
    QCOMPARE(s->GetMainDisplayText(1), QStringLiteral("A,B : red"));
  }

  void blankTeamOriginalIsATab() {
    auto s = Student(1, QStringLiteral("A"), QStringLiteral("B"));
    s->SetSchedulingTeamName(QStringLiteral("T9"));
    // An empty original means that nothing has changed, so a team that was blank before needs a
    // mark of its own. The change list still prints it as "".
    QCOMPARE(s->GetOriginalSchedulingTeamName(), QStringLiteral("\t"));
    QVERIFY(s->HasBeenModified());
    QCOMPARE(s->GetChangeList(QString(), false), QStringLiteral("Team: \"\" -> \"T9\"\n"));
    // Clearing the team matches the tab mark, so the student counts as unmodified again.
    s->SetSchedulingTeamName(QString());
    QVERIFY(!s->HasBeenModified());
  }

  void fromRecord() {
    auto fields = Names(QStringLiteral("Lee"), QStringLiteral("Kim"));
    // The record holds values for both years, and its last argument picks the set used: true takes
    // grade 7, H7 and T7, false takes H6 as below.
    zelk_PS::StudentData next(42, 1001, 2, "Lee", "Kim", "", 6, 7, 0, "H6", "H7", "T6", "T7", fields, true);
    auto s = qvlStudentObject::Create(next);
    QCOMPARE(s->GetStudentID(), 42);
    QCOMPARE(s->GetSchedulingGradeLevel(), QStringLiteral("7"));
    QCOMPARE(s->GetSchedulingHouseName(), QStringLiteral("H7"));
    QCOMPARE(s->GetSchedulingTeamName(), QStringLiteral("T7"));
    QCOMPARE(s->GetGenderLetter(), QStringLiteral("F"));
    QCOMPARE(s->OtherFields(), fields);  // shared with the record, not copied
    QCOMPARE(s->Left(), 0);

    zelk_PS::StudentData current(42, 1001, 1, "Lee", "Kim", "", 6, 7, 0, "H6", "H7", "T6", "T7", fields, false);
    QCOMPARE(qvlStudentObject::Create(current)->GetSchedulingHouseName(), QStringLiteral("H6"));
  }

  // A record needs an id above zero and a dictionary of other fields. Each row breaks just one of
  // these rules, so neither can hide behind the other.
  void badRecordsAreRefused_data() {
    QTest::addColumn<qint64>("id");
    QTest::addColumn<bool>("withFields");
    QTest::newRow("zero id") << qint64(0) << true;
    QTest::newRow("negative id") << qint64(-3) << true;
    QTest::newRow("no other fields") << qint64(5) << false;
  }
  void badRecordsAreRefused() {
    QFETCH(qint64, id);
    QFETCH(bool, withFields);
    zelk_PS::StudentData data(id, 1, 1, "L", "F", "", 6, 7, 0, "", "", "", "", withFields ? Names("L", "F") : nullptr,
                              false);
    QVERIFY_THROWS_EXCEPTION(qvlBadStudentDataException, qvlStudentObject::Create(data));
  }

  void copyIsDeep() {
    auto s = Student(9, QStringLiteral("A"), QStringLiteral("B"), 2, QStringLiteral("H"));
    s->SetSchedulingTeamName(QStringLiteral("T"));
    s->OtherInfo()->Set(QStringLiteral("note"), QStringLiteral("x"));
    // Copy() returns a pointer to a base type, so the student has to be cast back before its own
    // methods can be used.
    auto copy = std::dynamic_pointer_cast<qvlStudentObject>(s->Copy());
    QVERIFY(copy);
    QCOMPARE(copy->GetMainDisplayText(1), s->GetMainDisplayText(1));
    // The change history is copied as well, including the tab that marks a blank original.
    QCOMPARE(copy->GetOriginalSchedulingTeamName(), QStringLiteral("\t"));
    QCOMPARE(copy->GetGender(), 2);
    // This compares the pointers, the next line the contents: two separate dictionaries with equal
    // entries.
    QVERIFY(copy->OtherFields() != s->OtherFields());
    QCOMPARE(*copy->OtherFields(), *s->OtherFields());
    QCOMPARE(copy->OtherInfo()->Value(QStringLiteral("NOTE")), QStringLiteral("x"));
    // Writing to the copy's dictionary must not reach the student it was copied from.
    copy->OtherFields()->Set(QStringLiteral("LAST_NAME"), QStringLiteral("Z"));
    QCOMPARE(s->GetOtherField(QStringLiteral("LAST_NAME")), QStringLiteral("A"));
    // Copied into another student, the state brings its display text along.
    auto other = Student(10, QStringLiteral("C"), QStringLiteral("D"), 1);
    other->CopyFrom(*s);
    QCOMPARE(other->GetMainDisplayText(1), QStringLiteral("A,B : H : T"));
  }

  void acceptsStudentsAndGroupsOnly() {
    auto a = Student(1, QStringLiteral("A"), QStringLiteral("B"));
    auto b = Student(2, QStringLiteral("C"), QStringLiteral("D"));
    auto section = qvlSectionObject::Create(0, 0, SectionRecord("ENG", "1"));
    auto group = qvlGroupObject::Create(0, 0, QString());
    QVERIFY(a->WillAcceptDroppedObject(b.get()));
    QVERIFY(a->WillAcceptDroppedObject(group.get()));
    // An object never accepts itself, which holds for the section and the group below too.
    QVERIFY(!a->WillAcceptDroppedObject(a.get()));
    // Sections take students and groups, but students and groups refuse a section.
    QVERIFY(!a->WillAcceptDroppedObject(section.get()));
    QVERIFY(section->WillAcceptDroppedObject(a.get()));
    QVERIFY(section->WillAcceptDroppedObject(group.get()));
    QVERIFY(!section->WillAcceptDroppedObject(section.get()));
    QVERIFY(group->WillAcceptDroppedObject(b.get()));
    QVERIFY(!group->WillAcceptDroppedObject(group.get()));
    QVERIFY(!group->WillAcceptDroppedObject(section.get()));
  }

  void neverMovesToNegativeCoordinates() {
    auto s = Student(1, QStringLiteral("A"), QStringLiteral("B"));
    s->Move(10, 20);
    const qint64 width = s->Width();
    // Move() adds a distance and each axis stops at zero separately: 10 - 50 becomes 0, while 20 -
    // 5 gives 15. The whole box shifts, so its width stays the same.
    s->Move(-50, -5);
    QCOMPARE(s->Left(), 0);
    QCOMPARE(s->Top(), 15);
    QCOMPARE(s->Width(), width);
    s->Move(0, -100);
    QCOMPARE(s->Top(), 0);
  }
};

QVL_TEST_CLASS(StudentTest)
#include "tst_Student.moc"
