// The course and teacher retrievals.

#include "zelk_PS_DatabaseConnectionCore_Worker.h"

#include "Dictionary.h"
#include "TextUtil.h"
#include "zelk_PS_Course.h"
#include "zelk_PS_DatabaseRows.h"
#include "zelk_PS_ResultCursor.h"
#include "zelk_PS_RetrievalParameters.h"
#include "zelk_PS_SQLStatements.h"
#include "zelk_PS_School.h"
#include "zelk_PS_TeacherData.h"
#include "zelk_PS_TeamData.h"

namespace zelk_PS {

namespace {

// Adds the course of the current row unless its number is blank (a school
// course row whose course is gone) or already listed.
void AddCourseRow(const DatabaseRows& rows, CourseList& courses, Dictionary<bool>& numbers) {
  // Columns follow the order of the names given to DatabaseRows: 0 is the ID, 1 the number, 2 the
  // name. Only the key is trimmed; the course keeps its number as read.
  const QString number = rows.Safe(1);
  const QString key = Text::Trim(number);
  // The first row under a key wins: if "101" and then "101 " are read, the second is dropped
  // together with its ID and name.
  if (key.isEmpty() || numbers.HasKey(key)) return;
  numbers.Set(key, true);
  courses.AddCourse(std::make_shared<Course>(rows.Int(0), rows.Text(2), number));
}

}  // namespace

// Builds the list from up to two statements, the school's course rows and then the courses named
// in its active list. Each early return leaves the partial list behind unreported, so a caller
// gets a whole list or none.
void DatabaseConnectionCore::Worker::RetrieveCourses_Threaded() {
  auto courses = std::make_shared<CourseList>();
  if (!CheckDatabase(QStringLiteral("RCT"))) return;
  RetrievalParameters parameters([this](const QString& key) { return RetrievalParameter(key); }, QStringLiteral("RCT"));
  const auto school = parameters.Object<School>(QStringLiteral("School"), true);
  const bool useScheduleSide = parameters.Boolean(QStringLiteral("UseScheduleSide"));
  // Must precede the use of school, which is dereferenced below without a null check.
  if (parameters.HasProblem()) return Fail(QStringLiteral("BadParameters"), parameters.FailureCode());

  const QString schoolNumber = school->SchoolNumber_String();
  const auto sql = SQLStatements::Courses(schoolNumber, useScheduleSide);
  const auto total = Count(sql.count, QStringLiteral("Database Error (DCC.RCT.1): "), QStringLiteral("RCT"));
  // Tests whether a count was obtained, not its value: a count of 0 goes on and can end in an
  // empty but successful list.
  if (!total) return;
  // Shared by both statements, so a course found by the first is not added again by the second.
  Dictionary<bool> numbers;
  {
    // The enclosing block destroys the cursor before the next statement is run.
    const std::unique_ptr<ResultCursor> query = Execute(sql.main, QStringLiteral("Database Error (DCC.RCT.2): "));
    if (!query) return;
    DatabaseRows rows(*query, {"ID", "Course_Number", "Course_Name"});
    if (!rows.IsComplete()) return Fail(QStringLiteral("DBFieldMismatch"), QStringLiteral("(DCC.RCT.DBFMM)"));
    // Counts the rows read, including those AddCourseRow drops, so progress follows the reading
    // and not the courses kept.
    for (qint64 row = 1; query->Next(); ++row) {
      if (RetrievalCancelled()) return;
      AddCourseRow(rows, *courses, numbers);
      ReportRowProgress(row, *total, false);
    }
  }

  if (!useScheduleSide) {
    // A school may offer courses that have no school course row: its active
    // course list names them.
    QString activeList;
    {
      const std::unique_ptr<ResultCursor> query =
          Execute(SQLStatements::ActiveCourseList(schoolNumber), QStringLiteral("Database Error (DCC.RCT.3): "));
      if (!query) return;
      DatabaseRows rows(*query, {"ActiveCrsList"});
      if (!rows.IsComplete()) return Fail(QStringLiteral("DBFieldMismatch"), QStringLiteral("(DCC.RCT.DBFMM)"));
      // Only the first row is used; with no row, or a blank text, the list stays empty and the
      // second course statement is skipped.
      if (query->Next()) activeList = rows.Text(0);
    }
    if (!activeList.isEmpty()) {
      const std::unique_ptr<ResultCursor> query =
          Execute(SQLStatements::ActiveCourses(SQLStatements::SplitActiveCourseList(activeList)),
                  QStringLiteral("Database Error (DCC.RCT.4): "));
      if (!query) return;
      DatabaseRows rows(*query, {"ID", "Course_Number", "Course_Name"});
      if (!rows.IsComplete()) return Fail(QStringLiteral("DBFieldMismatch"), QStringLiteral("(DCC.RCT.DBFMM)"));
      // Reports no progress, because the total was counted for the first statement only.
      while (query->Next()) {
        if (RetrievalCancelled()) return;
        AddCourseRow(rows, *courses, numbers);
      }
    }
  }
  ProcessAsyncRetrieval_FinishedSuccessfully(courses);
}

// Makes one TeacherData per row without looking for duplicates, then validates the whole list
// before handing it over.
void DatabaseConnectionCore::Worker::RetrieveTeachers_Threaded() {
  auto teachers = std::make_shared<TeacherDataList>();
  if (!CheckDatabase(QStringLiteral("RTCT"))) return;
  RetrievalParameters parameters([this](const QString& key) { return RetrievalParameter(key); },
                                 QStringLiteral("RTCT"));
  const auto school = parameters.Object<School>(QStringLiteral("School"), true);
  const bool onlyActive = parameters.Boolean(QStringLiteral("UseOnlyActiveTeachers"));
  const auto teams = parameters.Object<TeamDataList>(QStringLiteral("Teams"), false);
  // Covers the required school; teams may still be null after this and is tested at each row.
  if (parameters.HasProblem()) return Fail(QStringLiteral("BadParameters"), parameters.FailureCode());

  const auto sql = SQLStatements::Teachers(school->SchoolNumber_String(), onlyActive);
  const auto total = Count(sql.count, QStringLiteral("Database Error (DCC.RTCT.1): "), QStringLiteral("RTCT"));
  if (!total) return;
  {
    const std::unique_ptr<ResultCursor> query = Execute(sql.main, QStringLiteral("Database Error (DCC.RTCT.2): "));
    if (!query) return;
    DatabaseRows rows(*query, {"ID", "TeacherNumber", "LastFirst", "Sched_Team"});
    if (!rows.IsComplete()) return Fail(QStringLiteral("DBFieldMismatch"), QStringLiteral("(DCC.RTCT.DBFMM)"));
    for (qint64 row = 1; query->Next(); ++row) {
      if (RetrievalCancelled()) return;
      const QString team = rows.Safe(3);
      // With a team list the Sched_Team text is taken as an ID and turned into a name; without one
      // the text itself serves as the team name.
      teachers->AddTeacher(std::make_shared<TeacherData>(rows.Int(0), rows.Safe(1), rows.Text(2),
                                                         teams ? teams->GetTeamNameFromID(team) : team));
      ReportRowProgress(row, *total, true);
    }
  }
  // Runs once the block above has released its cursor, since validation may do lookups of its own.
  // The base class answers false, so a worker that doesn't override it ends here in failure.
  if (!ValidateTeachersData(*teachers))
    return Fail(QStringLiteral("FailedDataValidation"), QStringLiteral("(DCC.RTCT.FDV)"));
  ProcessAsyncRetrieval_FinishedSuccessfully(teachers);
}

}  // namespace zelk_PS
