#pragma once
// The text of every statement the retrievals send, built by pure functions
// so that the text can be checked without a database. School numbers, term
// ids and row ids come from integers; text from the database is quoted with
// QuoteText; identifiers from outside the program are checked with
// IsSafeIdentifier before they get here.

#include "zelk_PS_Fwd.h"

#include <QString>
#include <QStringList>

namespace zelk_PS {

class SQLDialect;

namespace SQLStatements {

struct CountAndMain {
  QString count;
  QString main;
};

// Identifiers that may be written into a statement: a letter, then letters,
// digits, "_", "$" or "#".
bool IsSafeIdentifier(const QString& name);
// A text literal with embedded quotes doubled: 'O''Brien'.
QString QuoteText(const QString& text);

QString Schools();
QString Terms(const SQLDialect& dialect, const QString& schoolNumber, bool useScheduleSide);

CountAndMain Courses(const QString& schoolNumber, bool useScheduleSide);
QString ActiveCourseList(const QString& schoolNumber);
// The entries of a school's active-course list ("ENG101;MAT201;"): one
// trailing ";" dropped, then split at ";".
QStringList SplitActiveCourseList(const QString& text);
QString ActiveCourses(const QStringList& courseNumbers);

CountAndMain Houses(const QString& schoolNumber);
CountAndMain Teams(const QString& schoolNumber);
CountAndMain Teachers(const QString& schoolNumber, bool useOnlyActiveTeachers);

struct SectionTables {
  QString sections;
  QString courses;
};
SectionTables SectionsTables(bool useScheduleSide);
// "Sections.TermID=2701 or Sections.TermID=2702"; empty without terms.
QString TermIDSelection(const QString& tableName, const TermSet* termSet);
QString CurrentScheduleBuild(const QString& schoolNumber);
// buildID is empty on the current side. The text keeps the
// "[[sectionsTableName]]" placeholder that Sections replaces.
QString SectionsWhere(const QString& schoolNumber, const QString& termSelection, const QString& buildID);
CountAndMain Sections(const SQLDialect& dialect, const SectionTables& tables, const QString& where);

QString StudentsWhere(const QString& schoolNumber, bool useNextYearFields, const GradesSet* grades);
QString StudentsCount(const QString& where);

// Lookups of one record each. A value that is empty is compared as
// (column=? OR column IS NULL): some servers store an empty text as NULL,
// and a plain comparison would then never match.
QString StudentValidation(bool emptyLastName, bool emptyFirstName, bool blankMiddleName);
QString TeacherValidation(bool emptyTeacherNumber, bool emptyLastFirst);
QString SectionValidation(const SectionTables& tables, bool emptyCourseName);

// FILENO 100 for student fields, 200 for teacher fields.
QString LegacyCustomFields(int fileNumber);
QString ExtensionDefinitions();
QString ExtensionTables(qint64 definitionID, bool studentTables, bool teacherTables);
QString ExtensionFields(qint64 tableID);

}  // namespace SQLStatements
}  // namespace zelk_PS
