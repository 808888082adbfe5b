// The plain record lists, students, teachers, courses and the grade
// selection, with the XML forms of the simple records.

#include "SchoolTestUtil.h"
#include "TestRunner.h"
#include "zelk_PS_Course.h"
#include "zelk_PS_CourseData.h"
#include "zelk_PS_GradesSet.h"
#include "zelk_PS_House.h"
#include "zelk_PS_SQLStatements.h"
#include "zelk_PS_School.h"
#include "zelk_PS_StudentData.h"
#include "zelk_PS_TeacherData.h"
#include "zelk_PS_Team.h"

#include <QTest>

using namespace zelk_PS;
namespace SQL = zelk_PS::SQLStatements;

namespace {

// Every plain list appends in call order, skips nothing it is given and
// answers nullptr outside 1..count.
template <class List, class Record, class Add, class Count, class Get>
void CheckOneBasedList(Add add, Count count, Get get) {
  // The helper default-constructs the list and two records, so it only fits types that have
  // default constructors. The member pointers let one body drive lists whose methods carry
  // different names.
  List list;
  QCOMPARE((list.*count)(), qsizetype(0));
  // Positions start at 1, so on an empty list even the lowest valid position must give nullptr.
  QVERIFY((list.*get)(1) == nullptr);
  // Both records are built the same way; the checks below compare shared pointers, so they tell
  // the two apart by object and not by contents.
  const auto first = std::make_shared<Record>();
  const auto second = std::make_shared<Record>();
  (list.*add)(first);
  (list.*add)(nullptr);
  (list.*add)(second);
  // Three calls leave a count of 2: the null one takes no position, so the second record sits at 2
  // and not at 3.
  QCOMPARE((list.*count)(), qsizetype(2));
  QCOMPARE((list.*get)(1), first);
  QCOMPARE((list.*get)(2), second);
  // Zero, one past the end and a negative position are probed separately, since a lookup that only
  // subtracts 1 and checks the upper end would read before the first record.
  QVERIFY((list.*get)(0) == nullptr);
  QVERIFY((list.*get)(3) == nullptr);
  QVERIFY((list.*get)(-1) == nullptr);
}

}  // namespace

// Qt Test finds the tests through the private slots and runs a slot once per row when a slot of
// the same name with _data exists. The names and types given to QFETCH must match the columns
// added there. The class has no fields, so no test relies on another having run.
class tst_SchoolLists : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void plainListsCountFromOne();
  void schoolValues();
  void courseListFindsTrimmedNumbers_data();
  void courseListFindsTrimmedNumbers();
  void studentValues();
  void studentOtherFields();
  void gradesSetKeepsDistinctEntries();
  void gradesSetWhereSegment_data();
  void gradesSetWhereSegment();
  void gradesSetRefusesAnythingButWholeNumbers_data();
  void gradesSetRefusesAnythingButWholeNumbers();
  void courseXmlRoundTrip();
  void courseDataXmlRoundTrip();
  void teacherXmlRoundTrip();
  void houseAndTeamXmlRoundTrip();
  void missingChildrenReadAsEmpty();
};

// The list and record types are given, the pointer types deduced. By default a failed check
// returns only from the helper, so the lists after it are still tested.
void tst_SchoolLists::plainListsCountFromOne() {
  // The type argument Course is the record, while &CourseList::Course is the lookup method that
  // shares its name; the same holds for the three calls below.
  CheckOneBasedList<CourseList, Course>(&CourseList::AddCourse, &CourseList::CountCourses, &CourseList::Course);
  CheckOneBasedList<HouseList, House>(&HouseList::AddHouse, &HouseList::CountHouses, &HouseList::House);
  CheckOneBasedList<TeamList, Team>(&TeamList::AddTeam, &TeamList::CountTeams, &TeamList::Team);
  CheckOneBasedList<TeacherDataList, TeacherData>(&TeacherDataList::AddTeacher, &TeacherDataList::CountTeacherDatas,
                                                  &TeacherDataList::TeacherData);

  // Schools and students have no default constructor; check them by hand.
  SchoolList schools;
  const auto school = std::make_shared<School>(1, QStringLiteral("North"), 100, 9, 12);
  // The null goes in first here, so if it took a position the school would move to 2 and both
  // lookups below would fail.
  schools.AddSchool(nullptr);
  schools.AddSchool(school);
  QCOMPARE(schools.CountSchools(), qsizetype(1));
  QCOMPARE(schools.School(1), school);
  QVERIFY(schools.School(2) == nullptr);

  StudentDataList students;
  // The arguments go by position: id, student number, gender, last, first and middle name, grade,
  // next year's grade, enrolment status, house and team texts, other fields, next-year flag.
  const auto student = std::make_shared<StudentData>(1, 2, 1, "L", "F", "M", 9, 10, 0, "", "", "", "", nullptr, false);
  students.AddStudent(student);
  students.AddStudent(nullptr);
  QCOMPARE(students.CountStudentDatas(), qsizetype(1));
  QCOMPARE(students.StudentData(1), student);
  QVERIFY(students.StudentData(0) == nullptr);
}

// Each number differs from the others, so two swapped constructor arguments would show. The
// negative id also checks that the sign survives the conversion to text.
void tst_SchoolLists::schoolValues() {
  const School school(-5, QStringLiteral("North High"), 1234, 9, 12);
  QCOMPARE(school.ID(), qint64(-5));
  QCOMPARE(school.ID_String(), QStringLiteral("-5"));
  QCOMPARE(school.Name(), QStringLiteral("North High"));
  QCOMPARE(school.SchoolNumber(), qint64(1234));
  QCOMPARE(school.SchoolNumber_String(), QStringLiteral("1234"));
  QCOMPARE(school.LowGrade(), qint64(9));
  QCOMPARE(school.HighGrade(), qint64(12));
}

void tst_SchoolLists::courseListFindsTrimmedNumbers_data() {
  QTest::addColumn<QString>("wanted");
  QTest::addColumn<bool>("expected");
  // A plain string literal streams into the row as a QString, which is what the column was
  // declared to hold.
  QTest::newRow("exact") << "ENG101" << true;
  QTest::newRow("blanks around the query") << "  ENG101\t" << true;
  // This number is stored as " MAT200 ", so the row passes only if the stored side is trimmed too;
  // the row above covers the query side.
  QTest::newRow("stored with blanks") << "MAT200" << true;
  QTest::newRow("other case") << "eng101" << true;
  QTest::newRow("absent") << "SCI300" << false;
  // "ENG" begins "ENG101" but must not match: the whole trimmed number counts, whatever its case.
  QTest::newRow("prefix only") << "ENG" << false;
}

void tst_SchoolLists::courseListFindsTrimmedNumbers() {
  QFETCH(QString, wanted);
  QFETCH(bool, expected);
  // The same two courses are set up for each row, so only the wanted text changes the answer.
  CourseList list;
  list.AddCourse(std::make_shared<Course>(1, QStringLiteral("English"), QStringLiteral("ENG101")));
  list.AddCourse(std::make_shared<Course>(2, QStringLiteral("Maths"), QStringLiteral(" MAT200 ")));
  QCOMPARE(list.HasCourseWithCourseNumber(wanted), expected);
}

void tst_SchoolLists::studentValues() {
  const StudentData student(4411, -17, 2, QStringLiteral("Doe"), QStringLiteral("Jane"), QStringLiteral("Q"), 8, 9, -1,
                            QStringLiteral("Red"), QStringLiteral("Blue"), QStringLiteral("T1"), QStringLiteral("T2"),
                            nullptr, true);
  QCOMPARE(student.ID(), qint64(4411));
  QCOMPARE(student.StudentNumber(), qint64(-17));
  // The cast gives both sides of the comparison the type int. Gender 2 is the female value and
  // must come out as "F" further down.
  QCOMPARE(student.Gender(), int(kGenderFemale));
  QCOMPARE(student.LastName(), QStringLiteral("Doe"));
  QCOMPARE(student.FirstName(), QStringLiteral("Jane"));
  QCOMPARE(student.MiddleName(), QStringLiteral("Q"));
  // The next-year flag is true for this student, yet GradeLevel() still gives 8 and
  // SchedNextYearGrade() 9: the flag is reported but does not swap the fields.
  QCOMPARE(student.GradeLevel(), qint64(8));
  QCOMPARE(student.SchedNextYearGrade(), qint64(9));
  QCOMPARE(student.EnrollStatus(), qint64(-1));
  QCOMPARE(student.House(), QStringLiteral("Red"));
  QCOMPARE(student.NextYearHouse(), QStringLiteral("Blue"));
  QCOMPARE(student.Team(), QStringLiteral("T1"));
  QCOMPARE(student.NextYearTeam(), QStringLiteral("T2"));
  QVERIFY(student.UsingNextYearFields());
  QCOMPARE(student.ID_AsString(), QStringLiteral("4411"));
  QCOMPARE(student.StudentNumber_AsString(), QStringLiteral("-17"));
  QCOMPARE(student.GradeLevel_AsString(), QStringLiteral("8"));
  QCOMPARE(student.SchedNextYearGrade_AsString(), QStringLiteral("9"));
  QCOMPARE(student.EnrollStatus_AsString(), QStringLiteral("-1"));
  QCOMPARE(student.Gender_AsString(), QStringLiteral("F"));
}

void tst_SchoolLists::studentOtherFields() {
  auto fields = std::make_shared<TextDictionary>();
  // Stored as "Ethnicity" and asked for as "ethnicity" below, so the lookup must ignore case.
  fields->Set(QStringLiteral("Ethnicity"), QStringLiteral("B"));
  fields->Set(QStringLiteral("ELL"), QString());
  const StudentData with(1, 1, 9, "", "", "", 0, 0, 0, "", "", "", "", fields, false);
  // This compares pointers, so the record must hand back the very dictionary it was given and not
  // an equal copy.
  QCOMPARE(with.OtherFields(), fields);
  QCOMPARE(with.OtherFieldValue(QStringLiteral("ethnicity")), QStringLiteral("B"));
  // A null and an empty QString compare equal, so this accepts either for an unknown field.
  QCOMPARE(with.OtherFieldValue(QStringLiteral("Missing")), QString());
  // Gender 9 is neither male nor female and reads as "O".
  QCOMPARE(with.Gender_AsString(), QStringLiteral("O"));

  // Without a dictionary a lookup must still answer with an empty text, so callers need no null
  // check before asking.
  const StudentData without(1, 1, 1, "", "", "", 0, 0, 0, "", "", "", "", nullptr, false);
  QVERIFY(without.OtherFields() == nullptr);
  QCOMPARE(without.OtherFieldValue(QStringLiteral("Ethnicity")), QString());
}

void tst_SchoolLists::gradesSetKeepsDistinctEntries() {
  GradesSet grades;
  QVERIFY(!grades.HasGrades());
  // Only a combined entry is present at this point, so HasGrades() has to look at both kinds and
  // not just at the individual grades.
  grades.AddCombinedGrades(QStringLiteral("7,8"));
  QVERIFY(grades.HasGrades());
  grades.AddIndividualGrade(QStringLiteral("5"));
  grades.AddIndividualGrade(QStringLiteral("No Grade"));
  // Differs from the entry before only in case and counts as a repeat; the first spelling is the
  // one kept, as IndividualGrade(2) shows.
  grades.AddIndividualGrade(QStringLiteral("no grade"));
  grades.AddIndividualGrade(QStringLiteral("5"));
  grades.AddCombinedGrades(QStringLiteral("7,8"));
  // Four individual calls leave two entries and two combined calls leave one. The kinds are
  // counted apart and each has its own positions from 1.
  QCOMPARE(grades.CountIndividualGrades(), qsizetype(2));
  QCOMPARE(grades.CountCombinedGrades(), qsizetype(1));
  QCOMPARE(grades.IndividualGrade(1), QStringLiteral("5"));
  QCOMPARE(grades.IndividualGrade(2), QStringLiteral("No Grade"));
  QCOMPARE(grades.CombinedGrades(1), QStringLiteral("7,8"));
  // Entries are texts, so a position outside the range gives an empty string where the record
  // lists give nullptr.
  QCOMPARE(grades.IndividualGrade(3), QString());
  QCOMPARE(grades.CombinedGrades(0), QString());
}

void tst_SchoolLists::gradesSetWhereSegment_data() {
  QTest::addColumn<QStringList>("individual");
  QTest::addColumn<QStringList>("combined");
  QTest::addColumn<bool>("nextYear");
  QTest::addColumn<QString>("expected");
  // The expected text is compared exactly, so the order of the conditions is part of the contract:
  // 5 then 6 is added, and 6 comes out first.
  QTest::newRow("individual grades last to first")
      << QStringList{"5", "6"} << QStringList{} << false << "(Grade_Level=6 OR Grade_Level=5)";
  // "No Grade" becomes grade 0, individual grades come before combined ones, and "7,8" is split
  // into two conditions.
  QTest::newRow("no grade and a combined entry")
      << QStringList{"No Grade"} << QStringList{"7,8"} << false << "(Grade_Level=0 OR Grade_Level=7 OR Grade_Level=8)";
  // The last entry "3, 4" comes first but keeps its inner order, giving 3, 4, 1, 2. The blank
  // before 4 is dropped, and the true flag switches the column to Sched_NextYearGrade.
  QTest::newRow("combined entries last to first, grades in order")
      << QStringList{} << QStringList{"1,2", "3, 4"} << true
      << "(Sched_NextYearGrade=3 OR Sched_NextYearGrade=4 OR Sched_NextYearGrade=1 OR Sched_NextYearGrade=2)";
  // " 9 " is trimmed to 9 and the blank entry adds no condition. The empty pieces of "10,,11,"
  // vanish, leaving 10 and 11.
  QTest::newRow("blank grades skipped") << QStringList{" 9 ", " "} << QStringList{"10,,11,"} << false
                                        << "(Grade_Level=9 OR Grade_Level=10 OR Grade_Level=11)";
  // With nothing chosen the result is a bare pair of parentheses and not an empty string.
  QTest::newRow("nothing chosen") << QStringList{} << QStringList{} << true << "()";
}

void tst_SchoolLists::gradesSetWhereSegment() {
  QFETCH(QStringList, individual);
  QFETCH(QStringList, combined);
  QFETCH(bool, nextYear);
  QFETCH(QString, expected);
  GradesSet grades;
  for (const QString& g : individual) grades.AddIndividualGrade(g);
  for (const QString& g : combined) grades.AddCombinedGrades(g);
  QCOMPARE(grades.SQLWhereSegmentForStudentGrades(nextYear), expected);
}

void tst_SchoolLists::gradesSetRefusesAnythingButWholeNumbers_data() {
  QTest::addColumn<QString>("entry");
  QTest::addColumn<bool>("accepted");
  QTest::newRow("whole number") << " 7 " << true;
  QTest::newRow("below zero") << "-1" << true;
  // The one accepted wording that is not a number, in any case; it must also pass inside a
  // combined entry, here as "8,no grade".
  QTest::newRow("no grade") << "no grade" << true;
  QTest::newRow("condition") << "5 OR 1=1" << false;
  QTest::newRow("statement") << "5;DELETE FROM Students" << false;
  QTest::newRow("quote") << "5'" << false;
  QTest::newRow("comment") << "5--" << false;
  // A floating-point parse would take this as 1000; only plain digits with an optional minus sign
  // may pass.
  QTest::newRow("exponent") << "1e3" << false;
  // This character is a digit three outside ASCII. A general Unicode digit test would let it
  // through, so the row pins the rule to 0 to 9.
  QTest::newRow("other digits") << QString::fromUtf8("\u0663") << false;
  // Ten digits are refused for their length: this value would still fit a signed 32-bit integer,
  // whose limit is 2147483647.
  QTest::newRow("too long") << "1234567890" << false;
}

// A grade that is not a whole number is refused as it arrives, so the
// student statement never carries it, alone or inside a combined entry.
void tst_SchoolLists::gradesSetRefusesAnythingButWholeNumbers() {
  QFETCH(QString, entry);
  QFETCH(bool, accepted);
  GradesSet single;
  // The return value and the content must agree: a refused grade reports false and leaves the set
  // empty.
  QCOMPARE(single.AddIndividualGrade(entry), accepted);
  QCOMPARE(single.HasGrades(), accepted);
  GradesSet combined;
  // The 8 in front is valid by itself. For "5 OR 1=1" the entry is "8,5 OR 1=1", and it must be
  // refused as a whole, without keeping the 8.
  QCOMPARE(combined.AddCombinedGrades(QStringLiteral("8,") + entry), accepted);
  QCOMPARE(combined.HasGrades(), accepted);
  // Accepted and refused rows both go through the real condition builder. An accepted "-1" brings
  // a single minus sign, so the search for a double one still holds.
  for (const GradesSet* set : {&single, &combined}) {
    const QString where = SQL::StudentsWhere(QStringLiteral("100"), false, set);
    QVERIFY2(!where.contains(QStringLiteral("1=1")) && !where.contains(u';') && !where.contains(QStringLiteral("--")),
             qPrintable(where));
  }
}

void tst_SchoolLists::courseXmlRoundTrip() {
  // The ampersand and angle brackets are markup characters, so the name only survives if it is
  // escaped on writing and restored on reading.
  const Course original(-42, QStringLiteral("English & <Lit>"), QStringLiteral("ENG101"));
  // A pugixml node is only a handle into its document, so doc and reread must outlive the nodes
  // taken from them.
  pugi::xml_document doc;
  const pugi::xml_node element = original.GetXMLElement(doc);
  QCOMPARE(QString::fromUtf8(element.name()), QStringLiteral("Course"));
  pugi::xml_document reread;
  const Course copy(SchoolTestUtil::Reparse(reread, element));
  QCOMPARE(copy.ID(), original.ID());
  QCOMPARE(copy.Name(), original.Name());
  QCOMPARE(copy.CourseNumber(), original.CourseNumber());
}

void tst_SchoolLists::courseDataXmlRoundTrip() {
  const CourseData original(QStringLiteral("A-7"), QStringLiteral("ENG101"), QStringLiteral("English \"Lit\""));
  pugi::xml_document doc;
  const pugi::xml_node element = original.GetXMLElement(doc);
  // CourseData writes the same element name as Course although its ID is a text such as "A-7", so
  // the element name alone does not tell the two forms apart.
  QCOMPARE(QString::fromUtf8(element.name()), QStringLiteral("Course"));
  pugi::xml_document reread;
  const CourseData copy(SchoolTestUtil::Reparse(reread, element));
  QCOMPARE(copy.ID(), original.ID());
  QCOMPARE(copy.CourseNumber(), original.CourseNumber());
  QCOMPARE(copy.CourseName(), original.CourseName());
}

void tst_SchoolLists::teacherXmlRoundTrip() {
  const TeacherData original(9001, QStringLiteral("T-12"), QStringLiteral("Smith, Anna"), QStringLiteral("Blue"));
  QCOMPARE(original.ID_String(), QStringLiteral("9001"));
  pugi::xml_document doc;
  const pugi::xml_node element = original.GetXMLElement(doc);
  QCOMPARE(QString::fromUtf8(element.name()), QStringLiteral("Teacher"));
  pugi::xml_document reread;
  const TeacherData copy(SchoolTestUtil::Reparse(reread, element));
  QCOMPARE(copy.ID(), original.ID());
  QCOMPARE(copy.TeacherNumber(), original.TeacherNumber());
  QCOMPARE(copy.LastFirst(), original.LastFirst());
  QCOMPARE(copy.TeamName(), original.TeamName());
}

void tst_SchoolLists::houseAndTeamXmlRoundTrip() {
  const House house(12, QStringLiteral("Red House"));
  const Team team(-3, QStringLiteral("Falcons"));
  pugi::xml_document doc;
  // Both elements are added to one document, so writing the team must leave the house's node
  // intact for the reading below.
  const pugi::xml_node houseElement = house.GetXMLElement(doc);
  const pugi::xml_node teamElement = team.GetXMLElement(doc);
  QCOMPARE(QString::fromUtf8(houseElement.name()), QStringLiteral("House"));
  QCOMPARE(QString::fromUtf8(teamElement.name()), QStringLiteral("Team"));

  pugi::xml_document houseDoc, teamDoc;
  const House houseCopy(SchoolTestUtil::Reparse(houseDoc, houseElement));
  const Team teamCopy(SchoolTestUtil::Reparse(teamDoc, teamElement));
  QCOMPARE(houseCopy.ID(), house.ID());
  QCOMPARE(houseCopy.Name(), house.Name());
  QCOMPARE(teamCopy.ID(), team.ID());
  QCOMPARE(teamCopy.Name(), team.Name());
}

void tst_SchoolLists::missingChildrenReadAsEmpty() {
  pugi::xml_document doc;
  const pugi::xml_node element = zelk_XML::NewElement(doc, "Teacher");
  // The only child present cannot be read as a number. The id must then become 0 without an error,
  // and the absent children become empty texts.
  zelk_XML::AppendNiceTextElement(element, "ID", QStringLiteral("not a number"));
  const TeacherData teacher(element);
  QCOMPARE(teacher.ID(), qint64(0));
  QCOMPARE(teacher.TeacherNumber(), QString());
  QCOMPARE(teacher.LastFirst(), QString());

  // The course starts with values, so reading must overwrite them with 0 and empty texts and not
  // keep what the element lacks. The element is named "Teacher", which BuildFromXML has to accept
  // as well.
  Course course(5, QStringLiteral("Old"), QStringLiteral("OLD1"));
  course.BuildFromXML(element);
  QCOMPARE(course.ID(), qint64(0));
  QCOMPARE(course.Name(), QString());
  QCOMPARE(course.CourseNumber(), QString());
}

// The .moc include that follows is needed because the Q_OBJECT class is defined in a .cpp file:
// its meta-object code has to be compiled along with it.
QVL_TEST_CLASS(tst_SchoolLists)
#include "tst_SchoolLists.moc"
