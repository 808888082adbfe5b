// The section retrieval.

#include "zelk_PS_DatabaseConnectionCore_Worker.h"

#include "Dictionary.h"
#include "TextUtil.h"
#include "zelk_PS_Course.h"
#include "zelk_PS_DatabaseRows.h"
#include "zelk_PS_HouseData.h"
#include "zelk_PS_ResultCursor.h"
#include "zelk_PS_RetrievalParameters.h"
#include "zelk_PS_RetrievalResults.h"
#include "zelk_PS_SQLStatements.h"
#include "zelk_PS_School.h"
#include "zelk_PS_SectionData.h"
#include "zelk_PS_SectionDataSet.h"
#include "zelk_PS_TeamData.h"
#include "zelk_PS_TermSet.h"

#include <QSet>

namespace zelk_PS {

namespace {

// Positions in the list of names given to DatabaseRows below, 0 for kId to 15 for kLastFirst. The
// order here and the order of those 16 names must change together, or values are read from the
// wrong columns.
enum SectionColumn {
  kId,
  kCourseNumber,
  kSectionNumber,
  kDependentSecs,
  kExpression,
  kGradeLevel,
  kTeam,
  kHouse,
  kMaxEnrollment,
  kRoom,
  kTeacher,
  kGradeScaleID,
  kTermID,
  kSchoolID,
  kCourseName,
  kLastFirst,
};

}  // namespace

// Settles the tables, terms and, on the schedule side, the build first, as the section statement
// is put together from them. The rows then become sections, and problems with single sections are
// collected in the results instead of ending the retrieval.
void DatabaseConnectionCore::Worker::RetrieveSections_Threaded() {
  auto results = std::make_shared<SectionsRetrievalResults>(std::make_shared<SectionDataSet>());
  if (!CheckDatabase(QStringLiteral("RSECT"))) return;
  RetrievalParameters parameters([this](const QString& key) { return RetrievalParameter(key); },
                                 QStringLiteral("RSECT"));
  const auto school = parameters.Object<School>(QStringLiteral("School"), true);
  const bool useScheduleSide = parameters.Boolean(QStringLiteral("UseScheduleSide"));
  const auto termSet = parameters.Object<TermSet>(QStringLiteral("TermSet"), true);
  const auto houses = parameters.Object<HouseDataList>(QStringLiteral("Houses"), false);
  const auto teams = parameters.Object<TeamDataList>(QStringLiteral("Teams"), false);
  const auto termMapping = parameters.Object<TextDictionary>(QStringLiteral("TermMappingDict"), false);
  const QString defaultTermID = parameters.Text(QStringLiteral("DefaultTermID"));
  const auto courseList = parameters.Object<CourseList>(QStringLiteral("CourseList"), false);
  // school and termSet are dereferenced or relied on after this; houses, teams, termMapping and
  // courseList may be null and are handled as such.
  if (parameters.HasProblem()) return Fail(QStringLiteral("BadParameters"), parameters.FailureCode());

  // The same table names serve the term selection, the statement and the validation, so all three
  // look at the same side.
  const SQLStatements::SectionTables tables = SQLStatements::SectionsTables(useScheduleSide);
  const QString termSelection = GetTermIDSelectionForSQL(tables.sections, termSet.get());
  // Stops before any statement runs, as there would be no terms to restrict the sections to.
  if (termSelection.isEmpty())
    return Fail(QStringLiteral("BadParameters"), QStringLiteral("Terms not selected. (DCC.RSECT)"));
  const QString schoolNumber = school->SchoolNumber_String();

  // Stays empty when the schedule side is not used, and is passed to SectionsWhere in that state.
  QString buildID;
  if (useScheduleSide) {
    const std::unique_ptr<ResultCursor> query =
        Execute(SQLStatements::CurrentScheduleBuild(schoolNumber), QStringLiteral("Database Error (DCC.RST.1): "));
    if (!query) return;
    DatabaseRows rows(*query, {"Buildid"});
    if (!rows.IsComplete()) return Fail(QStringLiteral("DBFieldMismatch"), QStringLiteral("(DCC.RSECT.DBFMM)"));
    // No error stands behind a missing build, so the code comes alone.
    if (!query->Next()) return Fail(QStringLiteral("DatabaseError"), QStringLiteral("(DCC.RST.MD)"));
    // Written back as an integer, so nothing but digits reaches the statement.
    buildID = Text::FromInt(rows.Int(0));
  }

  // The count and the main statement are made from this one condition, so the progress total
  // belongs to the rows being read.
  const QString where = SQLStatements::SectionsWhere(schoolNumber, termSelection, buildID);
  const auto sql = SQLStatements::Sections(Dialect(), tables, where);
  const auto total = Count(sql.count, QStringLiteral("Database Error (DCC.RST.2): "), QStringLiteral("RSECT"));
  if (!total) return;

  // Course numbers compared trimmed and without regard to case, as the
  // course list itself does.
  Dictionary<bool> knownCourses;
  // The course list is numbered from 1 to CountCourses() inclusive. Without a list the dictionary
  // stays empty, and the test on courseList below keeps every course from being taken as missing.
  if (courseList)
    for (qsizetype i = 1; i <= courseList->CountCourses(); ++i)
      knownCourses.Set(Text::Trim(courseList->Course(i)->CourseNumber()), true);

  {
    const std::unique_ptr<ResultCursor> query = Execute(sql.main, QStringLiteral("Database Error (DCC.RST.3): "));
    if (!query) return;
    DatabaseRows rows(*query, {"id", "Course_Number", "Section_Number", "Dependent_Secs", "Expression", "Grade_Level",
                               "Team", "House", "MaxEnrollment", "Room", "Teacher", "GradeScaleID", "TermID",
                               "SchoolID", "Course_Name", "LastFirst"});
    // Replaces IsComplete() because one column, MaxEnrollment, may be absent; a missing one gives
    // "0" further down.
    for (int column = kId; column <= kLastFirst; ++column)
      if (column != kMaxEnrollment && !rows.Has(column))
        return Fail(QStringLiteral("DBFieldMismatch"), QStringLiteral("(DCC.RSECT.DBFMM)"));

    // The joins repeat a section when a course number is listed twice; any
    // id already read is skipped, wherever the repeat falls in the order.
    QSet<qint64> seenIDs;
    for (qint64 row = 1; query->Next(); ++row) {
      if (RetrievalCancelled()) return;
      // Reported before the duplicate check, so that repeated rows move the progress on too.
      ReportRowProgress(row, *total, true);
      const qint64 id = rows.Int(kId);
      if (seenIDs.contains(id)) continue;
      seenIDs.insert(id);

      const QString courseNumber = rows.Safe(kCourseNumber);
      // A course outside the given list is recorded once, however many sections it has, with -1 as
      // its ID and its number standing in for the name. The section itself is still added.
      if (courseList && !knownCourses.HasKey(Text::Trim(courseNumber)) &&
          !results->HasMissingCourseWithCourseNumber(courseNumber))
        results->AddMissingCourse(std::make_shared<Course>(-1, courseNumber, courseNumber));

      auto section = std::make_shared<SectionData>(courseNumber, rows.Safe(kSectionNumber));
      section->SetSectionID(Text::FromInt(id));
      section->SetCourseName(rows.Text(kCourseName));
      section->SetRoom(rows.Text(kRoom));
      section->SetTeacherLastFirst(rows.Text(kLastFirst));
      // Numeric columns go through an integer and back, so the section holds them in plain integer
      // form.
      section->SetGradeLevel(Text::FromInt(rows.Int(kGradeLevel)));
      section->SetMaxEnrollment(rows.Has(kMaxEnrollment) ? Text::FromInt(rows.Int(kMaxEnrollment))
                                                         : QStringLiteral("0"));
      section->SetDependentSecs(rows.Text(kDependentSecs));
      section->SetSchoolID(Text::FromInt(rows.Int(kSchoolID)));
      section->SetTeacherID(Text::FromInt(rows.Int(kTeacher)));
      section->SetGradeScaleID(Text::FromInt(rows.Int(kGradeScaleID)));
      section->SetExpression(rows.Text(kExpression));
      const QString house = rows.Safe(kHouse);
      // Without a house list, and likewise without a team list below, the text from the row is
      // kept as the name.
      section->SetHouseName(houses ? houses->FindBestMatchForHouseName(house) : house);
      const QString team = rows.Safe(kTeam);
      section->SetTeamName(teams ? teams->FindBestMatchForTeamName(team) : team);
      section->SetTermID(ConvertTermID(Text::FromInt(rows.Int(kTermID)), termMapping.get(), defaultTermID));
      // Comes after SetDependentSecs has stored the text and before the section joins the set.
      section->RemoveDuplicateDependentSections();
      // AddSection answers an error text, empty on success. An error is kept in the results and
      // the reading goes on.
      const QString error = results->GetSectionDataSet()->AddSection(section);
      if (!error.isEmpty()) results->AddError(error);
    }
  }
  // Runs after the cursor above is gone, and a false answer fails the whole retrieval, not just
  // single sections.
  if (!ValidateSectionsData(*results->GetSectionDataSet(), tables.sections, tables.courses))
    return Fail(QStringLiteral("FailedDataValidation"), QStringLiteral("(DCC.RSECT.FDV)"));
  ProcessAsyncRetrieval_FinishedSuccessfully(results);
}

}  // namespace zelk_PS
