// Every retrieval against real databases: the sample file through QSQLITE,
// the same file through the SQLite ODBC driver (which must be taken for
// SQLite), and the PostgreSQL test server through psqlODBC in the ODBC
// dialect with validation. What is read is compared with the generator's
// own counts of the sample school.

#include "RetrievalTestUtil.h"
#include "TestRunner.h"
#include "TextUtil.h"
#include "zelk_PS.h"
#include "zelk_PS_FieldInfo.h"
#include "zelk_PS_FieldSet.h"
#include "zelk_PS_RetrievalResults.h"

#include <QJsonArray>
#include <QTest>

using namespace zelk_PS;
using namespace RetrievalTestUtil;

// Runs data-driven Qt tests in which each slot is repeated once per Backend value, the metatype
// letting that value travel as a table column. A slot first opens the row's connection, which also
// refills pCounts, so no expected number may be read before that step. It then starts a retrieval
// with a StatusLog callback, waits for it to end and takes the typed result out of the log.
// Results feed later retrievals: schools lead to houses, teams, terms and courses, and these are
// the inputs for teachers, sections and students. The retrieved lists count from 1 while the JSON
// arrays count from 0, hence the n - 1 where the two are compared.
Q_DECLARE_METATYPE(RetrievalTestUtil::Backend)

namespace {

// Opens the row's backend (skipping the row when its server is not there)
// and reads the counts of the data behind it.
#define QVL_OPEN_ROW(connection)                                                      \
  QFETCH(Backend, backend);                                                           \
  if (backend == Backend::PostgresODBC && !HavePostgres()) QSKIP(NoPostgresReason()); \
  QString whyNot;                                                                     \
  const auto connection = Open(backend, &whyNot);                                     \
  pCounts = CountsFor(backend);                                                       \
  QVERIFY2(connection, qPrintable(whyNot))

// Counts of different integer types.
#define QCOMPARE_N(actual, expected) QCOMPARE(qint64(actual), qint64(expected))

// Waits for a retrieval started with log and answers its results, or fails
// the test.
#define QVL_RESULTS(Type, var, log, start)               \
  StatusLog log;                                         \
  QVERIFY(start);                                        \
  QVL_WAIT_FOR_RETRIEVAL(log);                           \
  QVERIFY2(log.Succeeded(), qPrintable(log.Describe())); \
  const std::shared_ptr<Type> var = log.Results<Type>(); \
  QVERIFY(var)

// One school with the lists that the teacher, section and student retrievals take as input. Both
// lists start empty rather than null, so a school without houses or teams can be passed on and
// counted as zero.
struct SchoolData {
  std::shared_ptr<School> school;
  std::shared_ptr<HouseDataList> houses = std::make_shared<HouseDataList>();
  std::shared_ptr<TeamDataList> teams = std::make_shared<TeamDataList>();
};

// Narrows a retrieved term set to the ids listed in the counts, in the order the terms came. With
// terms 3500, 3501 and 3400 and ids [3500, 3501], the first two are added. An id that matches no
// term is passed over silently, so the caller checks that the result is not empty.
std::shared_ptr<TermSet> YearTerms(const TermSet& terms, const QJsonArray& ids) {
  auto set = std::make_shared<TermSet>();
  // Terms are numbered from 1 to the count inclusive; starting at 0 would ask for a term that is
  // not there.
  for (qsizetype n = 1; n <= terms.CountTerms(); ++n)
    for (const auto& id : ids)
      if (terms.Term(n)->ID() == id.toInteger()) set->AddTerm(terms.Term(n));
  return set;
}

}  // namespace

// Qt Test pairs each slot with the slot of the same name plus _data and calls that one first to
// build the rows. A new database test therefore needs both, with the _data slot calling Backends.
class tst_Retrievals : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  // Runs once before the other slots; when it fails, Qt Test runs none of them, so a missing
  // sample file gives one clear failure with its path.
  void initTestCase();
  void schoolsAndTerms_data() { Backends(); }
  void schoolsAndTerms();
  void coursesHousesAndTeams_data() { Backends(); }
  void coursesHousesAndTeams();
  void teachers_data() { Backends(); }
  void teachers();
  void sections_data() { Backends(); }
  void sections();
  void students_data() { Backends(); }
  void students();
  void studentCustomFields_data() { Backends(); }
  void studentCustomFields();
  void fields_data() { Backends(); }
  void fields();
  void dialectFollowsTheDatabase_data() { Backends(); }
  void dialectFollowsTheDatabase();

 private:
  // Fills the shared row table, one row per backend.
  void Backends();
  // Schools, then each school's houses and teams as the wizard would keep them.
  std::vector<SchoolData> Schools(DatabaseConnectionCore& connection);

  // Expected numbers for the current row's backend. QVL_OPEN_ROW replaces them at the start of
  // each slot run, so nothing carries over from one backend to the next.
  QJsonObject pCounts;
  RecordingServices* pServices = nullptr;
};

void tst_Retrievals::initTestCase() { QVERIFY2(QFile::exists(SampleFile()), qPrintable(SampleFile())); }

void tst_Retrievals::Backends() {
  // The column name must stay equal to the variable name in QFETCH inside QVL_OPEN_ROW, as Qt Test
  // looks the value up by that text and checks its type.
  QTest::addColumn<Backend>("backend");
  // The PostgreSQL row is added even when the server is absent; the slot itself then skips it, so
  // the report shows the row as skipped with a reason instead of leaving it out.
  for (Backend b : {Backend::SampleSQLite, Backend::SQLiteODBC, Backend::PostgresODBC})
    QTest::newRow(BackendName(b)) << b;
}

// Runs the retrievals one after another, waiting for each before the next starts. QVERIFY and
// QVL_RESULTS cannot be used here because they leave with a plain return, which does not fit a
// function that answers a value. Failures show in the answer instead: an empty vector when the
// schools cannot be read, an empty list when the houses or teams of a school cannot.
std::vector<SchoolData> tst_Retrievals::Schools(DatabaseConnectionCore& connection) {
  std::vector<SchoolData> all;
  StatusLog log;
  // The order of the conditions matters: waiting makes sense only once the retrieval has started,
  // and success can be asked only after the wait has ended.
  if (!connection.RetrieveSchools(log.Callback()) || !log.Wait() || !log.Succeeded()) return all;
  const auto schools = log.Results<SchoolList>();
  for (qsizetype n = 1; n <= schools->CountSchools(); ++n) {
    SchoolData data;
    data.school = schools->School(n);
    // Each retrieval gets its own log, so the state left by the schools or by the previous school
    // cannot be taken for the result of this one.
    StatusLog houses;
    // The start result is not looked at here; the wait and the success check below decide whether
    // the list is read.
    connection.RetrieveHouses(data.school, houses.Callback());
    if (houses.Wait() && houses.Succeeded()) {
      const auto list = houses.Results<HouseList>();
      // Each house is copied into a HouseData holding its id as text and its name, the form the
      // later retrievals take.
      for (qsizetype h = 1; h <= list->CountHouses(); ++h)
        data.houses->AddHouse(std::make_shared<HouseData>(list->House(h)->ID_String(), list->House(h)->Name()));
    }
    StatusLog teams;
    connection.RetrieveTeams(data.school, teams.Callback());
    if (teams.Wait() && teams.Succeeded()) {
      const auto list = teams.Results<TeamList>();
      for (qsizetype t = 1; t <= list->CountTeams(); ++t)
        data.teams->AddTeam(std::make_shared<TeamData>(list->Team(t)->ID_String(), list->Team(t)->Name()));
    }
    all.push_back(data);
  }
  return all;
}

// Checks schools by position, so their order counts as well as their values, then reads each
// school's terms for the current year and for the scheduling year.
void tst_Retrievals::schoolsAndTerms() {
  QVL_OPEN_ROW(connection);
  QVL_RESULTS(SchoolList, schools, log, connection->RetrieveSchools(log.Callback()));
  const QJsonArray expected = pCounts.value(QStringLiteral("schools")).toArray();
  // Comparing the sizes first ends the test on a mismatch, which keeps the index n - 1 below
  // within the expected array.
  QCOMPARE(schools->CountSchools(), expected.size());
  for (qsizetype n = 1; n <= schools->CountSchools(); ++n) {
    const auto school = schools->School(n);
    const QJsonObject e = expected[n - 1].toObject();
    QCOMPARE(school->Name(), e.value(QStringLiteral("name")).toString());
    QCOMPARE(school->ID(), e.value(QStringLiteral("id")).toInteger());
    QCOMPARE(school->SchoolNumber(), e.value(QStringLiteral("number")).toInteger());
    QCOMPARE(school->LowGrade(), e.value(QStringLiteral("low")).toInteger());
    QCOMPARE(school->HighGrade(), e.value(QStringLiteral("high")).toInteger());

    // The counts of one school are looked up by its school number, not by its ID.
    const QJsonObject termCounts =
        SchoolCounts(pCounts, school->SchoolNumber_String()).value(QStringLiteral("terms")).toObject();
    for (bool schedule : {false, true}) {
      QVL_RESULTS(TermSet, terms, termLog, connection->RetrieveTerms(school, schedule, termLog.Callback()));
      const QJsonArray ids =
          termCounts.value(schedule ? QStringLiteral("schedule") : QStringLiteral("current")).toArray();
      QCOMPARE(terms->CountTerms(), ids.size());
      for (qsizetype t = 1; t <= terms->CountTerms(); ++t) {
        QCOMPARE(terms->Term(t)->ID(), ids[t - 1].toInteger());  // newest first
        // Both days must be present before the next check dereferences them.
        QVERIFY(terms->Term(t)->FirstDay() && terms->Term(t)->LastDay());
        QVERIFY(*terms->Term(t)->FirstDay() < *terms->Term(t)->LastDay());
        // The year is the term id without its last two digits, by integer division: ids 3500 and
        // 3502 both give 35.
        QCOMPARE(terms->Term(t)->YearID(), terms->Term(t)->ID() / 100);
      }
      // With the newest term first, the last index holds the oldest one, so this pins the first
      // day of the earliest term. It needs at least one term.
      QCOMPARE(terms->Term(terms->CountTerms())->FirstDay_SQLDate(),
               schedule ? QStringLiteral("2026-08-26") : QStringLiteral("2025-08-26"));
    }
  }
}

// Compares house, team and course counts per school. The house and team numbers are checked here
// because Schools does not report a failed retrieval itself, and other slots look names up in
// those lists.
void tst_Retrievals::coursesHousesAndTeams() {
  QVL_OPEN_ROW(connection);
  for (const SchoolData& data : Schools(*connection)) {
    const QJsonObject counts = SchoolCounts(pCounts, data.school->SchoolNumber_String());
    // The list count and the JSON number may be of different integer types, which QCOMPARE does
    // not accept, so both are widened to qint64.
    QCOMPARE_N(data.houses->CountHouses(), counts.value(QStringLiteral("houses")).toInteger());
    QCOMPARE_N(data.teams->CountTeams(), counts.value(QStringLiteral("teams")).toInteger());
    for (bool schedule : {false, true}) {
      QVL_RESULTS(CourseList, courses, log, connection->RetrieveCourses(data.school, schedule, log.Callback()));
      const QJsonObject expected = counts.value(QStringLiteral("courses")).toObject();
      QCOMPARE_N(courses->CountCourses(),
                 expected.value(schedule ? QStringLiteral("schedule") : QStringLiteral("current")).toInteger());
      for (qsizetype n = 1; n <= courses->CountCourses(); ++n) {
        // Trimming makes a number of blanks alone count as empty.
        QVERIFY(!courses->Course(n)->CourseNumber().trimmed().isEmpty());
        QVERIFY(!courses->Course(n)->Name().isEmpty());
      }
      // A course named only by the school's active-course list is found too.
      if (expected.value(QStringLiteral("active_list_only")).toInteger() > 0 && !schedule)
        QVERIFY(courses->HasCourseWithCourseNumber(QStringLiteral("ART310")));
      // Progress must not go backwards between notices, leaving out the first and the last. With
      // five notices, 0 to 4, the pairs compared are 1 with 2 and 2 with 3; with three or fewer
      // nothing is compared. Writing n + 1 < size rather than n < size - 1 keeps the unsigned size
      // from wrapping when it is 0.
      for (size_t n = 2; n + 1 < log.notices.size(); ++n)
        QVERIFY(log.notices[n].progress >= log.notices[n - 1].progress);
    }
  }
}

// Reads the teachers twice per school, all of them and then the active ones, and checks that the
// team names they carry come from the team list passed in.
void tst_Retrievals::teachers() {
  QVL_OPEN_ROW(connection);
  for (const SchoolData& data : Schools(*connection)) {
    const QJsonObject expected =
        SchoolCounts(pCounts, data.school->SchoolNumber_String()).value(QStringLiteral("teachers")).toObject();
    for (bool onlyActive : {false, true}) {
      QVL_RESULTS(TeacherDataList, teachers, log,
                  connection->RetrieveTeachers(data.school, onlyActive, data.teams, log.Callback()));
      QCOMPARE_N(teachers->CountTeacherDatas(),
                 expected.value(onlyActive ? QStringLiteral("active") : QStringLiteral("all")).toInteger());
      // These tallies restart for each run, since the checks after the loop hold for the full list
      // and for the active list separately.
      int withoutNumber = 0;
      int withTeam = 0;
      for (qsizetype n = 1; n <= teachers->CountTeacherDatas(); ++n) {
        const auto teacher = teachers->TeacherData(n);
        // The bool adds 1 for an empty number and 0 otherwise.
        withoutNumber += teacher->TeacherNumber().isEmpty();
        if (!teacher->TeamName().isEmpty()) {
          QVERIFY2(data.teams->HasTeamWithName(teacher->TeamName()), qPrintable(teacher->TeamName()));
          ++withTeam;
        }
      }
      // One teacher has no number, and still passes validation.
      QCOMPARE(withoutNumber, 1);
      // Compares two yes-or-no answers: a school with teams must have at least one teacher in a
      // team, and a school with none must have no teacher with a team name.
      QCOMPARE(withTeam > 0, data.teams->CountTeams() > 0);
    }
  }
}

// Follows the longest chain of inputs: terms are read and narrowed to one year, then courses are
// read, and both go into the section retrieval with the houses and teams. The same schedule flag
// must be used in all three calls, or sections would be matched against another year's terms and
// courses.
void tst_Retrievals::sections() {
  QVL_OPEN_ROW(connection);
  for (const SchoolData& data : Schools(*connection)) {
    const QJsonObject counts = SchoolCounts(pCounts, data.school->SchoolNumber_String());
    const QJsonObject expected = counts.value(QStringLiteral("sections")).toObject();
    for (bool schedule : {false, true}) {
      QVL_RESULTS(TermSet, allTerms, termLog, connection->RetrieveTerms(data.school, schedule, termLog.Callback()));
      // The term retrieval can answer more than the wanted year, so only the ids that the counts
      // list for that year are kept.
      const auto terms = YearTerms(
          *allTerms, counts.value(QStringLiteral("terms"))
                         .toObject()
                         .value(schedule ? QStringLiteral("schedule_year_ids") : QStringLiteral("current_year_ids"))
                         .toArray());
      // Stops here when no listed id matched, as a retrieval without terms would say nothing about
      // the sections.
      QVERIFY(terms->CountTerms() > 0);
      QVL_RESULTS(CourseList, courses, courseLog,
                  connection->RetrieveCourses(data.school, schedule, courseLog.Callback()));
      auto mapping = std::make_shared<TextDictionary>();
      QVL_RESULTS(SectionsRetrievalResults, results, log,
                  connection->RetrieveSections(data.school, schedule, terms, data.houses, data.teams, mapping,
                                               QString(), courses, log.Callback()));
      QCOMPARE_N(results->CountSections(),
                 expected.value(schedule ? QStringLiteral("schedule") : QStringLiteral("current")).toInteger());
      // A course that sections refer to but the course list lacks is reported apart from the
      // errors, which must still be zero.
      QCOMPARE_N(results->CountMissingCourses(), expected
                                                     .value(schedule ? QStringLiteral("schedule_missing_courses")
                                                                     : QStringLiteral("current_missing_courses"))
                                                     .toInteger());
      QCOMPARE(results->CountErrors(), qsizetype(0));
      if (results->CountMissingCourses() > 0) {
        QVERIFY(results->HasMissingCourseWithCourseNumber(QStringLiteral("XYZ999")));
        // A missing course is made up from the section's course number alone and carries -1 in
        // place of a database id.
        QCOMPARE(results->MissingCourse(1)->ID(), qint64(-1));
      }
      int dependents = 0;
      for (qsizetype n = 1; n <= results->CountSections(); ++n) {
        const auto section = results->GetSection(n);
        QVERIFY(!section->SectionID().isEmpty());
        // SchoolID of a section holds the school number as text, the same key as in the counts,
        // and not the school's ID.
        QCOMPARE(section->SchoolID(), data.school->SchoolNumber_String());
        QVERIFY(terms->SortedTermIdStrings().contains(section->TermID()));  // an empty mapping keeps the ids
        dependents += !section->DependentSecs().isEmpty();
        // A section may have no house or team; only a name that is present has to be in the list.
        if (!section->HouseName().isEmpty()) QVERIFY(data.houses->HasHouseWithName(section->HouseName()));
        if (!section->TeamName().isEmpty())
          QVERIFY2(data.teams->HasTeamWithName(section->TeamName()), qPrintable(section->TeamName()));
        // The course number absent from the course list has no name to give, so it is exempt.
        if (section->CourseNumber() != u"XYZ999") QVERIFY(!section->CourseName().isEmpty());
      }
      // The number of sections with dependents is compared for the current year only; the loop
      // tallies it in both runs.
      if (!schedule) QCOMPARE_N(dependents, expected.value(QStringLiteral("with_dependents")).toInteger());
      QCOMPARE(log.Last().progress, 100);
    }
  }
}

// Reads each school's students for this year and for next year without a grade filter, then once
// more with one. It covers the totals, the choice between this year's and next year's columns, and
// the extra fields asked for.
void tst_Retrievals::students() {
  QVL_OPEN_ROW(connection);
  auto fields = std::make_shared<FieldSet>();
  for (const char* name : {"DOB", "HOME_PHONE", "GENDER", "CUMULATIVE_GPA", "SampleFieldC"})
    fields->AddField(std::make_shared<FieldInfo_BuiltIn>(QString::fromLatin1(name), 0));
  for (const SchoolData& data : Schools(*connection)) {
    const QJsonObject expected =
        SchoolCounts(pCounts, data.school->SchoolNumber_String()).value(QStringLiteral("students")).toObject();
    for (bool nextYear : {false, true}) {
      // The null grade set stands for no filter, so the result is compared with the whole total.
      QVL_RESULTS(StudentsRetrievalResults, results, log,
                  connection->RetrieveStudents(data.school, nextYear, nullptr, fields, data.houses, data.teams,
                                               log.Callback()));
      QCOMPARE_N(results->CountStudentDatas(),
                 expected.value(nextYear ? QStringLiteral("next_year") : QStringLiteral("current")).toInteger());
      QCOMPARE(results->CountErrors(), qsizetype(0));
      // Tallies students by gender code. A code that never occurs reads back as 0, so a group
      // without students still compares correctly.
      QHash<int, int> genders;
      for (qsizetype n = 1; n <= results->CountStudentDatas(); ++n) {
        const auto student = results->StudentData(n);
        ++genders[student->Gender()];
        QVERIFY(student->EnrollStatus() <= 0);
        QCOMPARE(student->UsingNextYearFields(), nextYear);
        // STUDENT_NUMBER is not among the requested fields, yet it must be there: the retrieval
        // adds it by itself.
        QCOMPARE(student->OtherFieldValue(QStringLiteral("STUDENT_NUMBER")), student->StudentNumber_AsString());
        // Ten characters is the length of a date such as 2010-03-04 without a time part; a longer
        // text would mean the driver's timestamp came through unchanged.
        QCOMPARE(student->OtherFieldValue(QStringLiteral("DOB")).size(), 10);
        // The columns of the chosen grade, house and team stay out of the
        // other fields; the other year's stay in.
        const auto other = student->OtherFields();
        // For the current year Grade_Level and House are absent and Sched_NextYearGrade is
        // present; for next year it is the other way round.
        QCOMPARE(other->HasKey(QStringLiteral("Grade_Level")), nextYear);
        QCOMPARE(other->HasKey(QStringLiteral("Sched_NextYearGrade")), !nextYear);
        QCOMPARE(other->HasKey(QStringLiteral("House")), nextYear);
        // Students coming from another school next year bring that school's houses.
        if (!nextYear && !student->House().isEmpty())
          QVERIFY2(data.houses->HasHouseWithName(student->House()), qPrintable(student->House()));
        // The next-year team is checked in both runs, as it does not depend on which year was
        // chosen.
        if (!student->NextYearTeam().isEmpty()) QVERIFY(data.teams->HasTeamWithName(student->NextYearTeam()));
      }
      if (!nextYear) {
        const QJsonObject g = expected.value(QStringLiteral("genders")).toObject();
        QCOMPARE(genders.value(kGenderMale), g.value(QStringLiteral("male")).toInt());
        // Students with neither the male nor the female code are expected under 0, which the next
        // check compares with the "other" count.
        QCOMPARE(genders.value(kGenderFemale), g.value(QStringLiteral("female")).toInt());
        QCOMPARE(genders.value(0), g.value(QStringLiteral("other")).toInt());
      }
    }
    // The grade filter picks the students of the chosen grades only.
    const QJsonObject byGrade = expected.value(QStringLiteral("current_by_grade")).toObject();
    // Uses both ways of adding a grade, one for the first key and one for the last. The keys are
    // sorted as text, so "10" comes before "9" and the first key need not be the lowest grade. The
    // school must have at least two grades: with one, both keys would be the same and the expected
    // sum would count it twice.
    auto grades = std::make_shared<GradesSet>();
    grades->AddIndividualGrade(byGrade.keys().first());
    grades->AddCombinedGrades(byGrade.keys().last());
    QVL_RESULTS(StudentsRetrievalResults, some, gradeLog,
                connection->RetrieveStudents(data.school, false, grades, std::make_shared<FieldSet>(), data.houses,
                                             data.teams, gradeLog.Callback()));
    QCOMPARE_N(some->CountStudentDatas(),
               byGrade.value(byGrade.keys().first()).toInteger() + byGrade.value(byGrade.keys().last()).toInteger());
  }
}

// Requests fields from two extension tables, a built-in column and, on the test server, a legacy
// field, then follows one known student, the probe, through the result to compare each value.
void tst_Retrievals::studentCustomFields() {
  QVL_OPEN_ROW(connection);
  const QJsonObject probe = pCounts.value(QStringLiteral("probe")).toObject();
  auto fields = std::make_shared<FieldSet>();
  // Only the field name and its table vary; the link to STUDENTS is the same for all the extension
  // fields here.
  auto extension = [](const char* name, const char* table) {
    return std::make_shared<FieldInfo_DatabaseExtension>(
        QString::fromLatin1(name), QStringLiteral("String"), QStringLiteral("STUDENTS"), QStringLiteral("DCID"),
        QStringLiteral("STUDENTSDCID"), QString::fromLatin1(table), QString(), QStringLiteral("Def"), QString());
  };
  // This field and the next share one table, so two fields have to be served from the same
  // extension table.
  fields->AddField(extension("Counselor", "U_DEF_EXT_STUDENTS"));
  fields->AddField(extension("Transport_Mode", "U_DEF_EXT_STUDENTS"));
  // One row per activity: the student must still come once.
  fields->AddField(extension("Activity", "U_STUDENT_ACTIVITIES"));
  fields->AddField(std::make_shared<FieldInfo_BuiltIn>(QStringLiteral("BUS_ROUTE"), 0));
  // Legacy fields are read through a function of the school database, which
  // only the test server provides.
  const bool legacy = backend == Backend::PostgresODBC;
  if (legacy) fields->AddField(std::make_shared<FieldInfo_LegacyCustom>(QStringLiteral("Bus Route"), 0));

  const auto schools = Schools(*connection);
  // Also guards the access to the first element below, since Schools answers an empty vector on
  // failure.
  QCOMPARE(schools.size(), size_t(3));
  const SchoolData& middle = schools[0];  // Cedar Ridge sorts first
  QVL_RESULTS(
      StudentsRetrievalResults, results, log,
      connection->RetrieveStudents(middle.school, false, nullptr, fields, middle.houses, middle.teams, log.Callback()));
  // Comparing with the plain student count shows that the activity table did not multiply the
  // rows: a student with two activities must add 1, not 2.
  QCOMPARE_N(results->CountStudentDatas(), SchoolCounts(pCounts, middle.school->SchoolNumber_String())
                                               .value(QStringLiteral("students"))
                                               .toObject()
                                               .value(QStringLiteral("current"))
                                               .toInteger());
  // Stays null when no student has the probe's id, which the check after the loop turns into a
  // failure.
  std::shared_ptr<StudentData> found;
  for (qsizetype n = 1; n <= results->CountStudentDatas(); ++n)
    if (results->StudentData(n)->ID() == probe.value(QStringLiteral("id")).toInteger()) found = results->StudentData(n);
  QVERIFY(found);
  QCOMPARE(found->LastName(), probe.value(QStringLiteral("last_name")).toString());
  // Extension values are stored under table and field name joined by a dot, so equal field names
  // in different tables stay apart.
  QCOMPARE(found->OtherFieldValue(QStringLiteral("U_DEF_EXT_STUDENTS.Counselor")),
           probe.value(QStringLiteral("counselor")).toString());
  QCOMPARE(found->OtherFieldValue(QStringLiteral("U_DEF_EXT_STUDENTS.Transport_Mode")),
           probe.value(QStringLiteral("transport_mode")).toString());
  // The probe needs several activities, or the check that a student comes only once would prove
  // nothing.
  QVERIFY(probe.value(QStringLiteral("activities")).toArray().size() > 1);
  // Which of the activities is kept is left open; any one of them passes.
  QVERIFY(probe.value(QStringLiteral("activities"))
              .toArray()
              .contains(found->OtherFieldValue(QStringLiteral("U_STUDENT_ACTIVITIES.Activity"))));
  if (legacy)
    QCOMPARE(found->OtherFieldValue(QStringLiteral("Legacy_Custom.Bus Route")),
             probe.value(QStringLiteral("bus_route")).toString());
}

// Reads the field list with three selections and checks the size, the order and the names. The
// order is built-in fields, then legacy ones, then extension fields, and the index arithmetic
// below rests on it.
void tst_Retrievals::fields() {
  QVL_OPEN_ROW(connection);
  const QJsonObject legacy = pCounts.value(QStringLiteral("legacy")).toObject();
  const QJsonObject extension = pCounts.value(QStringLiteral("extension")).toObject();
  // Excluding SSN takes one field off the 130 built-in student fields, giving the 129 used below;
  // the last retrieval passes no exclusions and expects 130 again.
  auto ssn = std::make_shared<FieldExclusions>(QStringList{QStringLiteral("SSN")});

  QVL_RESULTS(FieldSet, sample, sampleLog, connection->RetrieveFields(0x01, ssn, nullptr, sampleLog.Callback()));
  QCOMPARE(sample->CountFields(), qsizetype(129));
  QCOMPARE(sample->CountRetrievalErrors(), qsizetype(0));
  QCOMPARE(sampleLog.notices.size(), size_t(2));  // no progress notices

  // This selection includes the bit of the one before, so the same 129 fields come first, followed
  // by the legacy and extension student fields.
  QVL_RESULTS(FieldSet, school, log, connection->RetrieveFields(0x51, ssn, nullptr, log.Callback()));
  const qsizetype legacyCount = legacy.value(QStringLiteral("student_fields")).toArray().size();
  QCOMPARE_N(school->CountFields(), 129 + legacyCount + extension.value(QStringLiteral("student_fields")).toInteger());
  // A duplicate legacy name does not fail the retrieval: it succeeds and keeps the message with
  // its results.
  QCOMPARE(school->GetRetrievalErrors(),
           QStringList{QStringLiteral("Duplicate legacy custom student field name: BUS ROUTE")});
  // The first legacy field sits at position 130, right after the built-in ones, and the rest
  // follow in the order of the counts.
  for (qsizetype n = 1; n <= legacyCount; ++n) {
    // The cast gives null for a field of another kind, so the next check also proves that this
    // position holds a legacy field.
    const auto* field = dynamic_cast<FieldInfo_LegacyCustom*>(school->Field(129 + n).get());
    QVERIFY(field);
    QCOMPARE(field->FieldName(), legacy.value(QStringLiteral("student_fields")).toArray()[n - 1].toString());
  }
  const auto* last = dynamic_cast<FieldInfo_DatabaseExtension*>(school->Field(school->CountFields()).get());
  QVERIFY(last);
  QVERIFY(Text::Equals(last->CoreTable(), QStringLiteral("STUDENTS")));
  // The display name differs from the unique name, and it is the unique name that
  // studentCustomFields uses to look values up.
  QCOMPARE(last->DisplayName(), QStringLiteral("Activities.Activity"));
  QCOMPARE(last->UniqueFieldName(), QStringLiteral("U_STUDENT_ACTIVITIES.Activity"));

  QVL_RESULTS(FieldSet, everything, allLog, connection->RetrieveFields(0xFF, nullptr, nullptr, allLog.Callback()));
  QCOMPARE_N(everything->CountFields(), 130 + 8 + 80 + 9 + legacyCount +
                                            legacy.value(QStringLiteral("teacher_fields")).toArray().size() +
                                            extension.value(QStringLiteral("student_fields")).toInteger() +
                                            extension.value(QStringLiteral("teacher_fields")).toInteger());
}

// Checks that the SQL dialect comes from the database actually reached and not from the way it is
// reached: SQLite behind ODBC must behave as SQLite does directly.
void tst_Retrievals::dialectFollowsTheDatabase() {
  QVL_OPEN_ROW(connection);
  // May be null for the direct SQLite connection, so only the ODBC cases verify and use it.
  const auto* odbc = dynamic_cast<ODBCConnection*>(connection.get());
  switch (backend) {
    case Backend::SampleSQLite: QCOMPARE(connection->Dialect().Kind(), SQLDialect::kSQLite); break;
    case Backend::SQLiteODBC:
      QVERIFY(odbc);
      QCOMPARE(odbc->DBMSName(), QStringLiteral("SQLite"));
      QVERIFY(odbc->IsSQLiteDatabase());
      QCOMPARE(connection->Dialect().Kind(), SQLDialect::kSQLite);
      // TO_CHAR belongs to the ODBC dialect, as the PostgreSQL case shows, so its presence here
      // would mean that the wrong dialect builds the SQL.
      QVERIFY(!connection->SQLFirstDay().contains(QStringLiteral("TO_CHAR")));
      break;
    case Backend::PostgresODBC:
      QVERIFY(odbc);
      QCOMPARE(odbc->DBMSName(), QStringLiteral("PostgreSQL"));
      QCOMPARE(connection->Dialect().Kind(), SQLDialect::kODBC);
      QCOMPARE(connection->ConvertFieldNameSQLPartToChar(QStringLiteral("X")), QStringLiteral("TO_CHAR(X)"));
      break;
  }
}

QVL_TEST_CLASS(tst_Retrievals)
#include "tst_Retrievals.moc"
