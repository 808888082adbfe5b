// The text of the statements, and the helpers that make database values and
// field names safe to use. No database is involved.

#include "TestRunner.h"
#include "zelk_PS_DatabaseConnectionCore.h"
#include "zelk_PS_FieldInfo.h"
#include "zelk_PS_FieldSet.h"
#include "zelk_PS_GradesSet.h"
#include "zelk_PS_OracleSQLFixes.h"
#include "zelk_PS_SQLDialect.h"
#include "zelk_PS_SQLStatements.h"
#include "zelk_PS_StudentsStatement.h"
#include "zelk_PS_Term.h"
#include "zelk_PS_TermSet.h"

#include <QDate>
#include <QDateTime>
#include <QTest>

using namespace zelk_PS;

// QTest stores data table values by metatype, so both types are declared here, at global scope and
// ahead of the tables that use them as columns.
Q_DECLARE_METATYPE(zelk_PS::FieldInfoArray)
Q_DECLARE_METATYPE(std::shared_ptr<zelk_PS::FieldInfo>)

namespace SQL = zelk_PS::SQLStatements;

namespace {

// The year is derived from the id by integer division, so 2701 and 2702 both get year 27. Names
// stay null and the dates unset. An empty list gives an empty set, not a null pointer, and the two
// cases are tested separately.
std::shared_ptr<TermSet> Terms(std::initializer_list<qint64> ids) {
  auto set = std::make_shared<TermSet>();
  for (qint64 id : ids)
    set->AddTerm(std::make_shared<Term>(id, QString(), QString(), id / 100, std::nullopt, std::nullopt));
  return set;
}

std::shared_ptr<FieldInfo> Legacy(const QString& name) {
  return std::make_shared<FieldInfo_LegacyCustom>(name, FieldInfo_LegacyCustom::kStudentField);
}

std::shared_ptr<FieldInfo> BuiltIn(const QString& name) {
  return std::make_shared<FieldInfo_BuiltIn>(name, FieldInfo_BuiltIn::kStudentsFull);
}

// Every field made here hangs on STUDENTS through the foreign key STUDENTSDCID. Only field, table
// and key vary, so two fields with the same table and key call for the same join.
std::shared_ptr<FieldInfo> Extension(const QString& name, const QString& table, const QString& key = "DCID") {
  return std::make_shared<FieldInfo_DatabaseExtension>(name, QStringLiteral("String"), QStringLiteral("STUDENTS"), key,
                                                       QStringLiteral("STUDENTSDCID"), table, QString(),
                                                       QStringLiteral("Def"), QString());
}

// The part of the student statement after the fixed columns.
QString AddedColumns(const StudentsStatement& statement) {
  const QString main = statement.MainSQL();
  // The text "Students.Enroll_Status" is 22 characters long, 9 for "Students." and 13 for the
  // column, so start lands just behind the last fixed column. The result therefore begins with the
  // comma of the first added column, and is empty when nothing was added. A change to the last
  // fixed column must be followed here.
  const qsizetype start = main.indexOf(QStringLiteral("Students.Enroll_Status")) + 22;
  return main.mid(start, main.indexOf(QStringLiteral(" FROM Students")) - start);
}

}  // namespace

// QTest runs each private slot as a test and pairs it by name with the slot ending in _data, which
// runs first and fills the rows. Renaming one of a pair without the other breaks that link.
class tst_SQLStatements : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void dialects_data();
  void dialects();
  void termsStatement();
  void simpleRetrievals();
  void coursesAndActiveList();
  void sectionWhereAndTables_data();
  void sectionWhereAndTables();
  void studentWhere();
  void studentColumnsAndAliases_data();
  void studentColumnsAndAliases();
  void studentExtensionJoinsOnce();
  void unsafeIdentifiersAreRefused_data();
  void unsafeIdentifiersAreRefused();
  void validationStatements();
  void fieldCatalogueStatements();
  void fixFieldName_data();
  void fixFieldName();
  void safeStringValue_data();
  void safeStringValue();
  void progressStaysInRange_data();
  void progressStaysInRange();
};

// The kind is stored as an int and cast back to the enum in dialects(). The expected team text
// still holds its [[sectionsTableName]] mark, because the dialect does not know the table;
// SQL::Sections has to fill it in.
void tst_SQLStatements::dialects_data() {
  QTest::addColumn<int>("kind");
  QTest::addColumn<QString>("firstDay");
  QTest::addColumn<QString>("team");
  QTest::addColumn<QString>("column");
  QTest::newRow("core") << int(SQLDialect::kCore) << "FirstDay"
                        << "TO_CHAR([[sectionsTableName]].Team) as Team"
                        << "TO_CHAR(Students.DOB)";
  // This is the one kind that turns dates into text in the statement itself. It needs the AS part
  // so that the result column keeps the plain name FirstDay.
  QTest::newRow("odbc") << int(SQLDialect::kODBC) << "TO_CHAR(FirstDay, 'YYYY-MM-DD') AS FirstDay"
                        << "TO_CHAR([[sectionsTableName]].Team) as Team"
                        << "TO_CHAR(Students.DOB)";
  QTest::newRow("sqlite") << int(SQLDialect::kSQLite) << "FirstDay"
                          << "[[sectionsTableName]].Team"
                          << "Students.DOB";
}

void tst_SQLStatements::dialects() {
  QFETCH(int, kind);
  QFETCH(QString, firstDay);
  QFETCH(QString, team);
  QFETCH(QString, column);
  const SQLDialect dialect(static_cast<SQLDialect::eKind>(kind));
  QCOMPARE(dialect.SQLFirstDay(), firstDay);
  // The last day must differ from the first in the column name alone. For ODBC the replacement
  // hits both places, the argument of TO_CHAR and the alias. replace() edits its string in place,
  // hence the copy.
  QCOMPARE(dialect.SQLLastDay(), QString(firstDay).replace(QStringLiteral("FirstDay"), QStringLiteral("LastDay")));
  QCOMPARE(dialect.SectionsTeamSQL(), team);
  QCOMPARE(dialect.ConvertFieldNameSQLPartToChar(QStringLiteral("Students.DOB")), column);

  // No TO_CHAR reaches an SQLite database in any statement.
  const auto sections =
      SQL::Sections(dialect, SQL::SectionsTables(false), SQL::SectionsWhere("1", "Sections.TermID=1", ""));
  FieldSet fields;
  fields.AddBuiltInFields(FieldInfo_BuiltIn::kStudentsFull, nullptr);
  const StudentsStatement students(dialect, SQL::StudentsWhere("1", false, nullptr), &fields);
  const QString all = SQL::Terms(dialect, "1", false) + sections.main + students.MainSQL();
  // The check works both ways: SQLite must have no TO_CHAR at all, and the other kinds must have
  // at least one, so a dialect that stopped converting would fail too. Case is ignored because SQL
  // function names are not case-sensitive.
  QCOMPARE(all.contains(QStringLiteral("TO_CHAR"), Qt::CaseInsensitive), kind != SQLDialect::kSQLite);
}

void tst_SQLStatements::termsStatement() {
  // The flag picks the table, Terms for false and ScheduleTerms for true. Comparison is exact, so
  // the double blanks before FROM and WHERE are part of the expected text.
  QCOMPARE(SQL::Terms(SQLDialect(SQLDialect::kODBC), "100", false),
           QStringLiteral("SELECT ID,Name,Abbreviation,YearID,TO_CHAR(FirstDay, 'YYYY-MM-DD') AS FirstDay,"
                          "TO_CHAR(LastDay, 'YYYY-MM-DD') AS LastDay  FROM Terms  WHERE SchoolID='100' ORDER BY ID "
                          "DESC"));
  QCOMPARE(SQL::Terms(SQLDialect(SQLDialect::kSQLite), "100", true),
           QStringLiteral("SELECT ID,Name,Abbreviation,YearID,FirstDay,LastDay  FROM ScheduleTerms  WHERE "
                          "SchoolID='100' ORDER BY ID DESC"));
  QCOMPARE(SQL::Schools(),
           QStringLiteral("SELECT id,Name,School_Number,Low_Grade,High_Grade FROM Schools ORDER BY Name"));
}

void tst_SQLStatements::simpleRetrievals() {
  // Each retrieval is a pair: a count and a main statement that must carry the same condition, or
  // the total would not match the rows read. Count(8) counts every row, as a constant is never
  // null.
  const auto houses = SQL::Houses("200");
  QCOMPARE(houses.count, QStringLiteral("SELECT Count(8) as C FROM ScheduleHouses  WHERE SchoolID='200'"));
  QCOMPARE(houses.main, QStringLiteral("SELECT ID, Description FROM ScheduleHouses WHERE SchoolID='200'"));
  const auto teams = SQL::Teams("200");
  QCOMPARE(teams.count, QStringLiteral("SELECT Count(8) as C FROM Gen  WHERE SchoolID='200' AND Cat='teachergroups'"));
  QCOMPARE(teams.main, QStringLiteral("SELECT ID, Name FROM Gen WHERE SchoolID='200' AND Cat='teachergroups'"));
  const auto all = SQL::Teachers("200", false);
  QCOMPARE(all.count, QStringLiteral("SELECT Count(8) as C FROM Teachers  WHERE SchoolID='200'"));
  QCOMPARE(all.main, QStringLiteral("SELECT ID,Teachers.TeacherNumber,Teachers.LastFirst,Teachers.Sched_Team FROM "
                                    "Teachers WHERE SchoolID='200' ORDER BY Teachers.LastFirst"));
  // The second argument limits the list to rows with both status columns equal to 1. It must reach
  // the count as well as the main statement.
  QCOMPARE(SQL::Teachers("200", true).count,
           QStringLiteral("SELECT Count(8) as C FROM Teachers  WHERE SchoolID='200' AND staffstatus=1 AND status=1"));
}

void tst_SQLStatements::coursesAndActiveList() {
  // On the current side the school's courses are found through School_Course. The left join keeps
  // a row whose course is missing from Courses, so the main statement does not return fewer rows
  // than the count announced.
  const auto current = SQL::Courses("300", false);
  QCOMPARE(current.count,
           QStringLiteral("SELECT Count(8) as C FROM School_Course  WHERE School_Course.SchoolID='300'"));
  QCOMPARE(current.main, QStringLiteral("SELECT Courses.ID, Courses.Course_Number, Courses.Course_Name FROM "
                                        "School_Course LEFT JOIN Courses ON School_Course.CourseID=Courses.ID WHERE "
                                        "School_Course.SchoolID='300'"));
  // The schedule side needs no join, since its catalogue table holds the school and the course
  // columns together.
  const auto schedule = SQL::Courses("300", true);
  QCOMPARE(schedule.main, QStringLiteral("SELECT ID, Course_Number, Course_Name FROM ScheduleCourseCatalogs WHERE "
                                         "ScheduleCourseCatalogs.SchoolID='300'"));
  QCOMPARE(SQL::ActiveCourseList("300"), QStringLiteral("SELECT ActiveCrsList FROM Schools WHERE School_Number='300'"));

  // The separator at the end must not produce a third, empty entry; an empty entry would turn into
  // '' in the IN list built from it.
  QCOMPARE(SQL::SplitActiveCourseList("ENG101;MAT201;"), (QStringList{"ENG101", "MAT201"}));
  QCOMPARE(SQL::ActiveCourses(SQL::SplitActiveCourseList("ENG101;MAT201;")),
           QStringLiteral("SELECT ID, Course_Number, Course_Name FROM Courses WHERE Course_Number IN "
                          "('ENG101','MAT201')"));
  // Text from the database is data, never statement: a quote stays inside
  // its literal.
  QCOMPARE(SQL::ActiveCourses({"X') OR ('1'='1"}),
           QStringLiteral("SELECT ID, Course_Number, Course_Name FROM Courses WHERE Course_Number IN "
                          "('X'') OR (''1''=''1')"));
}

// Both rows use the same school and terms, so what differs comes from the schedule flag: the table
// prefix, the course table joined, and the build condition, which appears only when a build id is
// given.
void tst_SQLStatements::sectionWhereAndTables_data() {
  QTest::addColumn<bool>("schedule");
  QTest::addColumn<QString>("buildID");
  QTest::addColumn<QString>("where");
  QTest::addColumn<QString>("joins");
  // The parentheses around the terms are essential. AND binds tighter than OR, so without them the
  // condition would accept term 2702 of every school.
  QTest::newRow("current side")
      << false << ""
      << " WHERE Sections.SchoolID='100' and (Sections.TermID=2701 or Sections.TermID=2702)"
      << " FROM Sections LEFT JOIN Courses ON Sections.Course_Number=Courses.Course_Number LEFT JOIN Teachers ON "
         "Sections.Teacher=Teachers.ID";
  // The condition ends with a blank here, and the test then looks for " ORDER BY " directly behind
  // it, so the full statement has two blanks after 7002.
  QTest::newRow("schedule side")
      << true << "7002"
      << " WHERE ScheduleSections.SchoolID='100' and (ScheduleSections.TermID=2701 or ScheduleSections.TermID=2702)"
         " AND ScheduleSections.buildID=7002 "
      << " FROM ScheduleSections LEFT JOIN ScheduleCourseCatalogs ON "
         "ScheduleSections.Course_Number=ScheduleCourseCatalogs.Course_Number LEFT JOIN Teachers ON "
         "ScheduleSections.Teacher=Teachers.ID";
}

void tst_SQLStatements::sectionWhereAndTables() {
  QFETCH(bool, schedule);
  QFETCH(QString, buildID);
  QFETCH(QString, where);
  QFETCH(QString, joins);
  const auto tables = SQL::SectionsTables(schedule);
  const auto terms = Terms({2701, 2702});
  // The selection must be built with the name of the table the statement reads from; a Sections
  // prefix in a statement on ScheduleSections would name a table that is not in its FROM part.
  const QString selection = DatabaseConnectionCore::GetTermIDSelectionForSQL(tables.sections, terms.get());
  const auto sql = SQL::Sections(SQLDialect(SQLDialect::kODBC), tables, SQL::SectionsWhere("100", selection, buildID));
  // The where text already starts with a blank and the count adds another, which gives two blanks
  // between the table name and WHERE.
  QCOMPARE(sql.count, QStringLiteral("SELECT Count(8) as C FROM ") + tables.sections + u' ' + where);
  QVERIFY2(sql.main.contains(joins + where + QStringLiteral(" ORDER BY ")), qPrintable(sql.main));
  QVERIFY(sql.main.contains(QStringLiteral(",TO_CHAR(") + tables.sections + QStringLiteral(".Team) as Team,")));
  // A left-over [[ would mean that the table mark from the dialect's team column was never
  // replaced.
  QVERIFY(!sql.main.contains(QStringLiteral("[[")));
  // No terms and no term set both give empty text rather than an empty pair of parentheses, which
  // would not be valid SQL.
  QCOMPARE(DatabaseConnectionCore::GetTermIDSelectionForSQL(QStringLiteral("Sections"), Terms({}).get()), QString());
  QCOMPARE(DatabaseConnectionCore::GetTermIDSelectionForSQL(QStringLiteral("Sections"), nullptr), QString());
}

void tst_SQLStatements::studentWhere() {
  // The flag moves the school test from SchoolID to Next_School. Grades may be null, and an empty
  // set, as in the next check, adds no condition either.
  QCOMPARE(SQL::StudentsWhere("100", false, nullptr), QStringLiteral(" WHERE Enroll_Status<=0 AND SchoolID='100'"));
  GradesSet grades;
  QCOMPARE(SQL::StudentsWhere("100", true, &grades), QStringLiteral(" WHERE Enroll_Status<=0 AND Next_School='100'"));
  grades.AddIndividualGrade(QStringLiteral("5"));
  grades.AddIndividualGrade(QStringLiteral("6"));
  // Grade 5 was added before 6 but comes out after it, so the order of the text is that of the set
  // and not that of the calls. The parentheses keep the OR from reaching past the school
  // condition.
  QCOMPARE(SQL::StudentsWhere("100", true, &grades),
           QStringLiteral(" WHERE Enroll_Status<=0 AND Next_School='100' AND (Sched_NextYearGrade=6 OR "
                          "Sched_NextYearGrade=5)"));
  QCOMPARE(SQL::StudentsCount(" WHERE x"), QStringLiteral("SELECT Count(8) as C FROM Students  WHERE x"));
}

// The expected text is what AddedColumns() cuts out, so each column starts with its comma. The
// second test of these rows splits the same text at commas to recover the aliases.
void tst_SQLStatements::studentColumnsAndAliases_data() {
  QTest::addColumn<FieldInfoArray>("fields");
  QTest::addColumn<QString>("columns");
  QTest::newRow("legacy field alias fixed") << FieldInfoArray{Legacy("3rd Period Teacher")}
                                            << ",ps_customfields.getstudentscf(students.id, '3rd Period Teacher') as "
                                               "c_3rd_Period_Teacher";
  // Blank and hyphen both become underscores, so the two names end up as the same alias. The later
  // field gets the numbered prefix, while the database function still receives each name as it was
  // written.
  QTest::newRow("second field with the same alias")
      << FieldInfoArray{Legacy("3rd Period Teacher"), Legacy("3rd-Period Teacher")}
      << ",ps_customfields.getstudentscf(students.id, '3rd Period Teacher') as c_3rd_Period_Teacher"
         ",ps_customfields.getstudentscf(students.id, '3rd-Period Teacher') as zelkPS_DFN_0_c_3rd_Period_Teacher";
  // The name is used twice under different rules. As a value it keeps its quotes, doubled; as an
  // alias each quote and blank becomes an underscore.
  QTest::newRow("legacy name is a quoted value")
      << FieldInfoArray{Legacy("O'Brien's Bus")}
      << ",ps_customfields.getstudentscf(students.id, 'O''Brien''s Bus') as O_Brien_s_Bus";
  // GENDER and home_room are already among the fixed columns and would otherwise be selected
  // twice. The lower-case spelling shows that the comparison ignores case.
  QTest::newRow("reserved built-in skipped, others converted")
      << FieldInfoArray{BuiltIn("GENDER"), BuiltIn("DOB"), BuiltIn("home_room")} << ",TO_CHAR(Students.DOB) as DOB";
  // A legacy field called Team is not the Team column of Students. It must stay in the statement,
  // so it takes a replacement alias instead of being skipped.
  QTest::newRow("legacy alias that is reserved")
      << FieldInfoArray{Legacy("Team")} << ",ps_customfields.getstudentscf(students.id, 'Team') as zelkPS_DFN_0_Team";
  // BUS_ROUTE and Bus_Route count as one alias because case is ignored. The counter belongs to the
  // statement and not to the name: the second field gets 0 and the third gets 1.
  QTest::newRow("built-in and legacy of one name, counter runs across fields")
      << FieldInfoArray{BuiltIn("BUS_ROUTE"), Legacy("Bus Route"), BuiltIn("BUS_ROUTE")}
      << ",TO_CHAR(Students.BUS_ROUTE) as BUS_ROUTE"
         ",ps_customfields.getstudentscf(students.id, 'Bus Route') as zelkPS_DFN_0_Bus_Route"
         ",TO_CHAR(Students.BUS_ROUTE) as zelkPS_DFN_1_BUS_ROUTE";
  // The name has 29 characters and fits as it is. With the 13 characters of zelkPS_DFN_0_ in front
  // it would have 42, so only its first 17 are kept. The number sits before the cut and survives
  // it.
  QTest::newRow("long built-in replacement cut to 30")
      << FieldInfoArray{BuiltIn("ENROLLMENT_TRANSFER_DATE_PEND"), BuiltIn("ENROLLMENT_TRANSFER_DATE_PEND")}
      << ",TO_CHAR(Students.ENROLLMENT_TRANSFER_DATE_PEND) as ENROLLMENT_TRANSFER_DATE_PEND"
         ",TO_CHAR(Students.ENROLLMENT_TRANSFER_DATE_PEND) as zelkPS_DFN_0_ENROLLMENT_TRANSF";
  // A blank name is dropped without a refusal, unlike a name that has text but is no identifier.
  QTest::newRow("blank names skipped") << FieldInfoArray{BuiltIn("  "), Legacy("")} << "";
  QTest::newRow("extension") << FieldInfoArray{Extension("Counselor", "U_DEF_EXT_STUDENTS")}
                             << ",TO_CHAR(U_DEF_EXT_STUDENTS.Counselor) as Counselor";
}

void tst_SQLStatements::studentColumnsAndAliases() {
  QFETCH(FieldInfoArray, fields);
  QFETCH(QString, columns);
  FieldSet set;
  for (const auto& field : fields) set.AddField(field);
  const StudentsStatement statement(SQLDialect(SQLDialect::kODBC), QStringLiteral(" WHERE x"), &set);
  // A refusal would leave the main statement empty, so this is checked first to make the cause of
  // a failure plain.
  QVERIFY(statement.Refusal().isEmpty());
  QCOMPARE(AddedColumns(statement), columns);
  QVERIFY(statement.MainSQL().startsWith(QStringLiteral(
      "SELECT Students.Student_Number,Students.Last_Name,Students.First_Name,Students.Middle_Name,Students.Gender,"
      "Students.HOME_ROOM,Students.SCHED_NEXTYEARHOMEROOM,Students.Team,Students.Sched_NextYearTeam,"
      "Students.Grade_Level,Students.Sched_NextYearGrade,Students.ID,Students.House,Students.Sched_NextYearHouse,"
      "Students.Enroll_Status")));
  QVERIFY(statement.MainSQL().endsWith(QStringLiteral(" FROM Students WHERE x")) ||
          statement.MainSQL().contains(QStringLiteral(" LEFT JOIN ")));
  // Every alias leads back to its field.
  for (const auto& field : fields) {
    // Both parts matter: only a built-in field with a reserved name is left out. A legacy field
    // with such a name still needs an alias that leads back to it.
    const bool skipped =
        StudentsStatement::IsReservedColumnName(field->FieldName()) && dynamic_cast<FieldInfo_BuiltIn*>(field.get());
    if (field->FieldName().trimmed().isEmpty() || skipped) continue;
    bool found = false;
    // The comma inside getstudentscf(...) splits a column too, but the first half has no " as "
    // and yields an empty alias. Fields are compared by pointer, so two objects with the same name
    // must each be found under their own alias.
    for (const QString& part : columns.split(u',', Qt::SkipEmptyParts))
      found = found || statement.FieldForAlias(part.section(QStringLiteral(" as "), 1)) == field;
    QVERIFY2(found, qPrintable(field->FieldName()));
  }
}

void tst_SQLStatements::studentExtensionJoinsOnce() {
  FieldSet set;
  set.AddField(Extension("Counselor", "U_DEF_EXT_STUDENTS"));
  set.AddField(Extension("IEP_Status", "U_DEF_EXT_STUDENTS"));
  set.AddField(Extension("Activity", "U_STUDENT_ACTIVITIES"));
  const StudentsStatement statement(SQLDialect(SQLDialect::kSQLite), QStringLiteral(" WHERE x"), &set);
  // Three fields from two tables must give two joins. Joining U_DEF_EXT_STUDENTS a second time
  // would make its column names ambiguous.
  QVERIFY(statement.MainSQL().endsWith(QStringLiteral(
      " FROM Students LEFT JOIN U_DEF_EXT_STUDENTS ON STUDENTS.DCID = U_DEF_EXT_STUDENTS.STUDENTSDCID  LEFT JOIN "
      "U_STUDENT_ACTIVITIES ON STUDENTS.DCID = U_STUDENT_ACTIVITIES.STUDENTSDCID  WHERE x")));
  // The count leaves the joins out. If an extension table has several rows for one student, the
  // main statement returns more rows than were counted, which the progress calculation has to
  // bear.
  QCOMPARE(statement.CountSQL(), QStringLiteral("SELECT Count(8) as C FROM Students  WHERE x"));
  QCOMPARE(statement.CountAliases(), qsizetype(3));
}

// Names of columns and tables cannot be passed as quoted values, so they must pass a check before
// they enter the text. The second column is the part that the refusal has to name.
void tst_SQLStatements::unsafeIdentifiersAreRefused_data() {
  QTest::addColumn<std::shared_ptr<FieldInfo>>("field");
  QTest::addColumn<QString>("identifier");
  QTest::newRow("built-in from a template") << BuiltIn("DOB; DROP TABLE Students") << "DOB; DROP TABLE Students";
  QTest::newRow("built-in with a blank") << BuiltIn("HOME ROOM") << "HOME ROOM";
  QTest::newRow("extension field name") << Extension("Coun selor", "U_X") << "Coun selor";
  // The field name is acceptable here and in the next row; the table and the key are checked in
  // their own right.
  QTest::newRow("extension table name") << Extension("Counselor", "U_X ON 1=1 --") << "U_X ON 1=1 --";
  QTest::newRow("extension key") << Extension("Counselor", "U_X", "DCID)") << "DCID)";
}

void tst_SQLStatements::unsafeIdentifiersAreRefused() {
  QFETCH(std::shared_ptr<FieldInfo>, field);
  QFETCH(QString, identifier);
  FieldSet set;
  // An acceptable field goes in first to show that one bad name refuses the whole statement, not
  // just its own column.
  set.AddField(BuiltIn("DOB"));
  set.AddField(field);
  const StudentsStatement statement(SQLDialect(SQLDialect::kODBC), QStringLiteral(" WHERE x"), &set);
  QVERIFY(statement.MainSQL().isEmpty());
  // The message must give the rejected text in double quotes and, in the next check, the field it
  // came from, so that a user can find the field to correct.
  QVERIFY2(statement.Refusal().contains(u'"' + identifier + u'"'), qPrintable(statement.Refusal()));
  QVERIFY(statement.Refusal().contains(field->DisplayName()));

  // Underscore, $, # and digits are accepted, but only behind a leading letter. The empty name is
  // refused as well.
  QVERIFY(SQL::IsSafeIdentifier(QStringLiteral("U_DEF$EXT#2")));
  QVERIFY(!SQL::IsSafeIdentifier(QStringLiteral("2ND")));
  QVERIFY(!SQL::IsSafeIdentifier(QStringLiteral("_x")));
  QVERIFY(!SQL::IsSafeIdentifier(QString()));
  // A test for letters in the Unicode sense would let ë through; only ASCII letters count here.
  QVERIFY(!SQL::IsSafeIdentifier(QStringLiteral("Zoë")));
}

void tst_SQLStatements::validationStatements() {
  // The three flags stand for last, first and middle name, in that order. In SQL a null column
  // never equals a bound value, so a name that may be null needs the extra IS NULL branch. Each
  // variant keeps five placeholders in the same order, so the binding code need not know the
  // flags.
  QCOMPARE(SQL::StudentValidation(false, false, false),
           QStringLiteral("SELECT ID,Student_Number FROM Students WHERE ID=? AND Student_Number=? AND Last_Name=? AND "
                          "First_Name=? AND Middle_Name=?"));
  QCOMPARE(SQL::StudentValidation(false, false, true),
           QStringLiteral("SELECT ID,Student_Number FROM Students WHERE ID=? AND Student_Number=? AND Last_Name=? AND "
                          "First_Name=? AND (Middle_Name=? OR Middle_Name IS NULL)"));
  QCOMPARE(SQL::StudentValidation(true, true, true),
           QStringLiteral("SELECT ID,Student_Number FROM Students WHERE ID=? AND Student_Number=? AND (Last_Name=? OR "
                          "Last_Name IS NULL) AND (First_Name=? OR First_Name IS NULL) AND (Middle_Name=? OR "
                          "Middle_Name IS NULL)"));
  QCOMPARE(SQL::TeacherValidation(false, false),
           QStringLiteral("SELECT ID,TeacherNumber,LastFirst FROM Teachers WHERE ID=? AND TeacherNumber=? AND "
                          "LastFirst=?"));
  // The first flag belongs to the number and the second to the name. There are three placeholders
  // either way.
  QCOMPARE(SQL::TeacherValidation(true, false),
           QStringLiteral("SELECT ID,TeacherNumber,LastFirst FROM Teachers WHERE ID=? AND (TeacherNumber=? OR "
                          "TeacherNumber IS NULL) AND LastFirst=?"));
  // The course name comes through a left join and is null when the catalogue has no such course,
  // which is the case the flag admits.
  QCOMPARE(
      SQL::SectionValidation(SQL::SectionsTables(true), true),
      QStringLiteral("SELECT Section_Number,ScheduleSections.Course_Number,ScheduleCourseCatalogs.Course_Name FROM "
                     "ScheduleSections LEFT JOIN ScheduleCourseCatalogs on ScheduleSections.Course_Number = "
                     "ScheduleCourseCatalogs.Course_Number WHERE Section_Number=? AND "
                     "ScheduleSections.Course_Number=? AND (ScheduleCourseCatalogs.Course_Name=? OR "
                     "ScheduleCourseCatalogs.Course_Name IS NULL)"));
}

void tst_SQLStatements::fieldCatalogueStatements() {
  QCOMPARE(SQL::LegacyCustomFields(100), QStringLiteral("SELECT Name FROM FIELDSTABLE WHERE FILENO=100"));
  QCOMPARE(SQL::ExtensionDefinitions(), QStringLiteral("SELECT id,name,type FROM ExtSchemaDef WHERE active=1"));
  // The last two arguments choose students and teachers. The table name is compared in upper case,
  // so the spelling stored in the database does not matter. A negative id must keep its sign.
  QCOMPARE(SQL::ExtensionTables(-7, true, false),
           QStringLiteral("SELECT id,ChildName,CoreTable,CoreTablePK,ForeignKey,DBTableName,Type FROM "
                          "ExtSchemaDefTable WHERE ExtSchemaDef_ID=-7 AND (UPPER(CoreTable)='STUDENTS')"));
  // This id does not fit into 32 bits, so it fails if the id is narrowed anywhere on its way into
  // the text.
  QVERIFY(SQL::ExtensionTables(12345678901, true, true)
              .endsWith(QStringLiteral("ExtSchemaDef_ID=12345678901 AND (UPPER(CoreTable)='STUDENTS' OR "
                                       "UPPER(CoreTable)='TEACHERS')")));
  QCOMPARE(SQL::ExtensionFields(11),
           QStringLiteral("SELECT id,Name,Type FROM ExtSchemaDefField WHERE ExtSchemaTable_ID=11"));
}

void tst_SQLStatements::fixFieldName_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<QString>("fixed");
  QTest::newRow("digit first") << "3rd Period Teacher"
                               << "c_3rd_Period_Teacher";
  QTest::newRow("letters kept") << "Locker_2"
                                << "Locker_2";
  // An underscore may not come first, so it is kept and c_ is put before it, which gives two
  // underscores in a row.
  QTest::newRow("underscore first") << "_x"
                                    << "c__x";
  QTest::newRow("non-ASCII letter") << "Zoë's"
                                    << "Zo__s";
  // The emoji takes two UTF-16 units in a QString. Replacing unit by unit would give a__b; one
  // character must give one underscore.
  QTest::newRow("one mark per character") << "a\U0001F600b"
                                          << "a_b";
  QTest::newRow("cut to 30") << "A very long custom field name indeed"
                             << "A_very_long_custom_field_name_";
  // The prefix counts towards the limit: 2 characters for c_ and the first 28 digits make 30.
  QTest::newRow("cut after prefix") << "1234567890123456789012345678901234"
                                    << "c_1234567890123456789012345678";
}

void tst_SQLStatements::fixFieldName() {
  QFETCH(QString, name);
  QFETCH(QString, fixed);
  QCOMPARE(OracleSQLFixes::FixFieldName(name), fixed);
}

void tst_SQLStatements::safeStringValue_data() {
  QTest::addColumn<QVariant>("value");
  QTest::addColumn<QString>("text");
  QTest::newRow("no value") << QVariant() << "";
  // This variant has a type but no value, and must read the same as one without a type.
  QTest::newRow("null text") << QVariant(QMetaType(QMetaType::QString)) << "";
  QTest::newRow("integer") << QVariant(qint64(-42)) << "-42";
  QTest::newRow("int") << QVariant(7) << "7";
  QTest::newRow("text") << QVariant(QStringLiteral("ENG101")) << "ENG101";
  QTest::newRow("whole float") << QVariant(3.0) << "3";
  QTest::newRow("fraction") << QVariant(2.5) << "2.5";
  // Fractions are rounded to five decimals, and zeros at the end are dropped, as 2.5 and 3 show.
  QTest::newRow("five decimals") << QVariant(1.234567) << "1.23457";
  QTest::newRow("negative fraction") << QVariant(-0.25) << "-0.25";
  // Rounding leaves a negative zero here; its sign must not show up as "-0".
  QTest::newRow("tiny negative") << QVariant(-0.000001) << "0";
  QTest::newRow("date") << QVariant(QDate(2017, 8, 25)) << "2017-08-25";
  QTest::newRow("no date") << QVariant(QDate()) << "";
  // The time of day is dropped, so a date reads the same whether the driver delivers it as a date
  // or as a date with time.
  QTest::newRow("date and time") << QVariant(QDateTime(QDate(2017, 8, 25), QTime(13, 5))) << "2017-08-25";
  QTest::newRow("other") << QVariant(true) << "true";
}

void tst_SQLStatements::safeStringValue() {
  QFETCH(QVariant, value);
  QFETCH(QString, text);
  QCOMPARE(DatabaseConnectionCore::SafeStringValue(value), text);
}

void tst_SQLStatements::progressStaysInRange_data() {
  QTest::addColumn<qint64>("row");
  QTest::addColumn<qint64>("total");
  QTest::addColumn<int>("rows");
  QTest::addColumn<int>("halved");
  QTest::addColumn<int>("validation");
  // Half of 25 is 12 in whole numbers, and validation fills the second half of the bar: 50 + 12 =
  // 62.
  QTest::newRow("start") << qint64(25) << qint64(100) << 25 << 12 << 62;
  QTest::newRow("end") << qint64(100) << qint64(100) << 100 << 50 << 100;
  // Without a total there is nothing to divide by. Progress stays at the start of its range, which
  // is 50 for validation.
  QTest::newRow("no total") << qint64(25) << qint64(0) << 0 << 0 << 50;
  // 250 of 100 would be 250 percent; the value is held at the top of each range.
  QTest::newRow("joins gave more rows than counted") << qint64(250) << qint64(100) << 100 << 50 << 100;
  QTest::newRow("negative total") << qint64(5) << qint64(-3) << 0 << 0 << 50;
}

void tst_SQLStatements::progressStaysInRange() {
  // The using lines make the two functions public in Probe. They are called without an object, so
  // no connection is created.
  struct Probe : DatabaseConnectionCore {
    using DatabaseConnectionCore::RowProgress;
    using DatabaseConnectionCore::ValidationProgress;
  };
  QFETCH(qint64, row);
  QFETCH(qint64, total);
  QFETCH(int, rows);
  QFETCH(int, halved);
  QFETCH(int, validation);
  QCOMPARE(Probe::RowProgress(row, total, false), rows);
  QCOMPARE(Probe::RowProgress(row, total, true), halved);
  QCOMPARE(Probe::ValidationProgress(row, total), validation);
}

QVL_TEST_CLASS(tst_SQLStatements)
#include "tst_SQLStatements.moc"
