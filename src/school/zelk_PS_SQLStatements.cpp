/*
 * Builds the text of the statements for the school database and executes none of them. Where a
 * count and a main statement are returned together, both use the same WHERE clause. A section
 * query is put together in steps: SectionsTables picks the tables, TermIDSelection supplies the
 * term condition for SectionsWhere, and Sections combines the result with its columns and fills in
 * the table placeholders. The validation statements use question marks instead, whose order the
 * code that binds the values has to follow.
 */
#include "zelk_PS_SQLStatements.h"

#include "TextUtil.h"
#include "zelk_PS_GradesSet.h"
#include "zelk_PS_SQLDialect.h"
#include "zelk_PS_Term.h"
#include "zelk_PS_TermSet.h"

#include <QRegularExpression>

namespace zelk_PS::SQLStatements {

namespace {

QString Quoted(const QString& schoolNumber) { return u'\'' + schoolNumber + u'\''; }

// For Last_Name and empty this gives "(Last_Name=? OR Last_Name IS NULL)". Oracle stores empty
// text as NULL, which an equals sign never matches. The parentheses keep the OR from taking in the
// neighbouring AND conditions, and both forms hold exactly one question mark, so bind positions do
// not shift.
QString EqualsOrNull(const QString& column, bool empty) {
  return empty ? u'(' + column + QStringLiteral("=? OR ") + column + QStringLiteral(" IS NULL)")
               : column + QStringLiteral("=?");
}

// Replaces every occurrence, including those that came in with a WHERE clause from SectionsWhere.
QString WithTables(QString text, const SectionTables& tables) {
  text.replace(QStringLiteral("[[sectionsTableName]]"), tables.sections);
  text.replace(QStringLiteral("[[coursesTableName]]"), tables.courses);
  return text;
}

}  // namespace

// "U_Def$1" passes, while an empty name or one that starts with a digit or an underscore does not.
bool IsSafeIdentifier(const QString& name) {
  static const QRegularExpression pattern(QStringLiteral("^[A-Za-z][A-Za-z0-9_$#]*$"));
  return pattern.match(name).hasMatch();
}

// Doubles the quotes inside the text, as SQL requires: O'Neil becomes 'O''Neil'.
QString QuoteText(const QString& text) {
  QString escaped = text;
  escaped.replace(u'\'', QStringLiteral("''"));
  return u'\'' + escaped + u'\'';
}

QString Schools() {
  return QStringLiteral("SELECT id,Name,School_Number,Low_Grade,High_Grade FROM Schools ORDER BY Name");
}

// Both term tables are read with the same column list, so the caller can handle the rows alike.
// The highest ID comes first.
QString Terms(const SQLDialect& dialect, const QString& schoolNumber, bool useScheduleSide) {
  return QStringLiteral("SELECT ID,Name,Abbreviation,YearID,") + dialect.SQLFirstDay() + u',' + dialect.SQLLastDay() +
         u' ' + (useScheduleSide ? QStringLiteral(" FROM ScheduleTerms ") : QStringLiteral(" FROM Terms ")) +
         QStringLiteral(" WHERE SchoolID=") + Quoted(schoolNumber) + QStringLiteral(" ORDER BY ID DESC");
}

// The schedule side keeps number and name in the catalog table itself. The other side has only
// links between school and course, so the course columns are joined in.
CountAndMain Courses(const QString& schoolNumber, bool useScheduleSide) {
  if (useScheduleSide) {
    const QString where = QStringLiteral(" WHERE ScheduleCourseCatalogs.SchoolID=") + Quoted(schoolNumber);
    // Count(8) counts a constant that is never NULL, so it counts all rows, as COUNT(*) would.
    return {QStringLiteral("SELECT Count(8) as C FROM ScheduleCourseCatalogs ") + where,
            QStringLiteral("SELECT ID, Course_Number, Course_Name FROM ScheduleCourseCatalogs") + where};
  }
  const QString where = QStringLiteral(" WHERE School_Course.SchoolID=") + Quoted(schoolNumber);
  // The left join keeps a link whose course is gone, with NULL columns. An inner join would drop
  // it and return fewer rows than the count promised.
  return {QStringLiteral("SELECT Count(8) as C FROM School_Course ") + where,
          QStringLiteral("SELECT Courses.ID, Courses.Course_Number, Courses.Course_Name FROM School_Course LEFT JOIN "
                         "Courses ON School_Course.CourseID=Courses.ID") +
              where};
}

QString ActiveCourseList(const QString& schoolNumber) {
  return QStringLiteral("SELECT ActiveCrsList FROM Schools WHERE School_Number=") + Quoted(schoolNumber);
}

// "101;102;" gives "101" and "102"; without the chop a third, empty entry would follow. Only one
// closing separator is removed, and empty text gives a list with one empty entry rather than an
// empty list.
QStringList SplitActiveCourseList(const QString& text) {
  QString list = text;
  if (list.endsWith(u';')) list.chop(1);
  return list.split(u';');
}

// Needs at least one number, since an empty list would leave "IN ()". A list from
// SplitActiveCourseList always has one entry or more.
QString ActiveCourses(const QStringList& courseNumbers) {
  QStringList quoted;
  quoted.reserve(courseNumbers.size());
  for (const QString& number : courseNumbers) quoted.push_back(QuoteText(number));
  return QStringLiteral("SELECT ID, Course_Number, Course_Name FROM Courses WHERE Course_Number IN (") +
         quoted.join(u',') + u')';
}

CountAndMain Houses(const QString& schoolNumber) {
  const QString where = QStringLiteral(" WHERE SchoolID=") + Quoted(schoolNumber);
  return {QStringLiteral("SELECT Count(8) as C FROM ScheduleHouses ") + where,
          QStringLiteral("SELECT ID, Description FROM ScheduleHouses") + where};
}

// Gen holds rows of several categories, so the Cat condition is needed in the count as well as in
// the main statement.
CountAndMain Teams(const QString& schoolNumber) {
  const QString where =
      QStringLiteral(" WHERE SchoolID=") + Quoted(schoolNumber) + QStringLiteral(" AND Cat='teachergroups'");
  return {QStringLiteral("SELECT Count(8) as C FROM Gen ") + where, QStringLiteral("SELECT ID, Name FROM Gen") + where};
}

CountAndMain Teachers(const QString& schoolNumber, bool useOnlyActiveTeachers) {
  QString where = QStringLiteral(" WHERE SchoolID=") + Quoted(schoolNumber);
  // Added before either statement is built, so the count is narrowed together with the rows.
  if (useOnlyActiveTeachers) where += QStringLiteral(" AND staffstatus=1 AND status=1");
  return {QStringLiteral("SELECT Count(8) as C FROM Teachers ") + where,
          QStringLiteral("SELECT ID,Teachers.TeacherNumber,Teachers.LastFirst,Teachers.Sched_Team FROM Teachers") +
              where + QStringLiteral(" ORDER BY Teachers.LastFirst")};
}

// The two names belong together: Sections joins them on Course_Number, so a section table has to
// be paired with the course table of its own side.
SectionTables SectionsTables(bool useScheduleSide) {
  if (useScheduleSide) return {QStringLiteral("ScheduleSections"), QStringLiteral("ScheduleCourseCatalogs")};
  return {QStringLiteral("Sections"), QStringLiteral("Courses")};
}

// Two terms with IDs 10 and 11 give "Sections.TermID=10 or Sections.TermID=11". Without a term
// set, or with an empty one, the result is empty text. The caller has to handle that before
// SectionsWhere, which would otherwise write "and ()".
QString TermIDSelection(const QString& tableName, const TermSet* termSet) {
  if (!termSet) return {};
  QStringList parts;
  for (qsizetype i = 1; i <= termSet->CountTerms(); ++i)
    parts.push_back(tableName + QStringLiteral(".TermID=") + termSet->Term(i)->ID_String());
  return parts.join(QStringLiteral(" or "));
}

// Finds the build whose ID SectionsWhere can take as its buildID.
QString CurrentScheduleBuild(const QString& schoolNumber) {
  return QStringLiteral("SELECT Buildid FROM ScheduleBuilds WHERE Schoolid=") + Quoted(schoolNumber) +
         QStringLiteral(" AND Currentbuild=1");
}

// The result still contains the section table placeholder and is not valid SQL until Sections has
// replaced it. The parentheses around the terms matter: without them, the second "or" term would
// match sections of any school.
QString SectionsWhere(const QString& schoolNumber, const QString& termSelection, const QString& buildID) {
  QString where = QStringLiteral(" WHERE [[sectionsTableName]].SchoolID=") + Quoted(schoolNumber) +
                  QStringLiteral(" and (") + termSelection + u')';
  // Names ScheduleSections outright instead of the placeholder, so a build ID may be passed only
  // together with the schedule tables. It is written without quotes and is therefore expected to
  // be a number.
  if (!buildID.isEmpty()) where += QStringLiteral(" AND ScheduleSections.buildID=") + buildID + u' ';
  return where;
}

// The left joins keep a section whose course or teacher row is missing; its Course_Name or
// LastFirst is then NULL. Sorting is left to the main statement, as a count has no use for it.
CountAndMain Sections(const SQLDialect& dialect, const SectionTables& tables, const QString& where) {
  const QString count = QStringLiteral("SELECT Count(8) as C FROM [[sectionsTableName]] ") + where;
  const QString main =
      QStringLiteral(
          "SELECT [[sectionsTableName]].id, [[sectionsTableName]].Course_Number, "
          "[[sectionsTableName]].Section_Number,[[sectionsTableName]].Dependent_Secs,"
          "[[sectionsTableName]].Expression,[[sectionsTableName]].Grade_Level,") +
      dialect.SectionsTeamSQL() +
      QStringLiteral(
          ",[[sectionsTableName]].House,[[sectionsTableName]].MaxEnrollment,[[sectionsTableName]].Room,"
          "[[sectionsTableName]].Teacher,[[sectionsTableName]].GradeScaleID,[[sectionsTableName]].TermID,"
          "[[sectionsTableName]].SchoolID,[[coursesTableName]].Course_Name,Teachers.LastFirst"
          " FROM [[sectionsTableName]] LEFT JOIN [[coursesTableName]]"
          " ON [[sectionsTableName]].Course_Number=[[coursesTableName]].Course_Number"
          " LEFT JOIN Teachers ON [[sectionsTableName]].Teacher=Teachers.ID") +
      where + QStringLiteral(" ORDER BY [[sectionsTableName]].Course_Number, [[sectionsTableName]].Section_Number");
  // Placeholders are filled in only now, after the WHERE clause has been added, so one pass covers
  // both parts.
  return {WithTables(count, tables), WithTables(main, tables)};
}

// The same useNextYearFields flag selects the school column and the grade condition, so the two
// cannot refer to different years.
QString StudentsWhere(const QString& schoolNumber, bool useNextYearFields, const GradesSet* grades) {
  QString where = QStringLiteral(" WHERE Enroll_Status<=0 AND ") +
                  (useNextYearFields ? QStringLiteral("Next_School") : QStringLiteral("SchoolID")) + u'=' +
                  Quoted(schoolNumber);
  // Without this check, a missing or empty grade set would leave an AND with nothing behind it; as
  // it is, all grades are then included.
  if (grades && grades->HasGrades())
    where += QStringLiteral(" AND ") + grades->SQLWhereSegmentForStudentGrades(useNextYearFields);
  return where;
}

QString StudentsCount(const QString& where) { return QStringLiteral("SELECT Count(8) as C FROM Students ") + where; }

// The five question marks stand in the order ID, student number, last, first and middle name. A
// change to this order has to be made in ValidateStudentsData as well.
QString StudentValidation(bool emptyLastName, bool emptyFirstName, bool blankMiddleName) {
  return QStringLiteral("SELECT ID,Student_Number FROM Students WHERE ID=? AND Student_Number=? AND ") +
         EqualsOrNull(QStringLiteral("Last_Name"), emptyLastName) + QStringLiteral(" AND ") +
         EqualsOrNull(QStringLiteral("First_Name"), emptyFirstName) + QStringLiteral(" AND ") +
         EqualsOrNull(QStringLiteral("Middle_Name"), blankMiddleName);
}

// Binds ID, teacher number and name, in this order. Each flag should describe the value that will
// be bound, or a row holding NULL is not found.
QString TeacherValidation(bool emptyTeacherNumber, bool emptyLastFirst) {
  return QStringLiteral("SELECT ID,TeacherNumber,LastFirst FROM Teachers WHERE ID=? AND ") +
         EqualsOrNull(QStringLiteral("TeacherNumber"), emptyTeacherNumber) + QStringLiteral(" AND ") +
         EqualsOrNull(QStringLiteral("LastFirst"), emptyLastFirst);
}

// Question marks are section number, course number and course name. The name condition applies
// after the join, so a section without a course row passes only in the IS NULL form.
QString SectionValidation(const SectionTables& tables, bool emptyCourseName) {
  const QString& s = tables.sections;
  const QString& c = tables.courses;
  // The course number is read from the section's own table: a section whose
  // course is missing has no course row, and must still read back.
  return QStringLiteral("SELECT Section_Number,") + s + QStringLiteral(".Course_Number,") + c +
         QStringLiteral(".Course_Name FROM ") + s + QStringLiteral(" LEFT JOIN ") + c + QStringLiteral(" on ") + s +
         QStringLiteral(".Course_Number = ") + c + QStringLiteral(".Course_Number WHERE Section_Number=? AND ") + s +
         QStringLiteral(".Course_Number=? AND ") + EqualsOrNull(c + QStringLiteral(".Course_Name"), emptyCourseName);
}

QString LegacyCustomFields(int fileNumber) {
  return QStringLiteral("SELECT Name FROM FIELDSTABLE WHERE FILENO=") + Text::FromInt(fileNumber);
}

// First of three linked queries: an id from here goes into ExtensionTables, and an id from there
// into ExtensionFields.
QString ExtensionDefinitions() { return QStringLiteral("SELECT id,name,type FROM ExtSchemaDef WHERE active=1"); }

// At least one of the flags has to be set, as the condition would otherwise end in "AND ()". With
// both set, the two tests are joined by OR inside the parentheses, so the definition ID still
// limits each of them. UPPER makes the match independent of how the table name was typed.
QString ExtensionTables(qint64 definitionID, bool studentTables, bool teacherTables) {
  QStringList conditions;
  if (studentTables) conditions.push_back(QStringLiteral("UPPER(CoreTable)='STUDENTS'"));
  if (teacherTables) conditions.push_back(QStringLiteral("UPPER(CoreTable)='TEACHERS'"));
  return QStringLiteral(
             "SELECT id,ChildName,CoreTable,CoreTablePK,ForeignKey,DBTableName,Type FROM ExtSchemaDefTable WHERE "
             "ExtSchemaDef_ID=") +
         Text::FromInt(definitionID) + QStringLiteral(" AND (") + conditions.join(QStringLiteral(" OR ")) + u')';
}

QString ExtensionFields(qint64 tableID) {
  return QStringLiteral("SELECT id,Name,Type FROM ExtSchemaDefField WHERE ExtSchemaTable_ID=") + Text::FromInt(tableID);
}

}  // namespace zelk_PS::SQLStatements
