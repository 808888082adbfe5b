// Whole schools imported without a window, from the bundled sample file and
// from the PostgreSQL test server through psqlODBC, checked against counts
// taken by SQL straight from the same database; and imports that fail.

#include "RetrievalTestUtil.h"
#include "TestRunner.h"
#include "qvlCanvas.h"
#include "qvlCanvasPage.h"
#include "qvlDocument.h"
#include "qvlGroupObject.h"
#include "qvlGradeSelection.h"
#include "qvlImportLoader.h"
#include "qvlImportRun.h"
#include "qvlSectionObject.h"
#include "zelk_PS_Connection.h"
#include "zelk_PS_FieldSet.h"
#include "zelk_PS_HouseData.h"
#include "zelk_PS_RetrievalResults.h"
#include "zelk_PS_School.h"
#include "zelk_PS_SectionData.h"
#include "zelk_PS_SectionDataSet.h"
#include "zelk_PS_Term.h"
#include "zelk_PS_TermSet.h"
#include "zelk_PS_TeamData.h"
#include "zelk_UndoCenter.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>
#include <QUuid>

#include <memory>
#include <numeric>
#include <optional>
#include <set>

using RetrievalTestUtil::Backend;

namespace {

// The counts a document of a school should show, read by plain SQL.
struct Expected {
  // Keyed by the grade text exactly as the database returns it, because the whole-school test
  // compares this map directly with one keyed by page name.
  QMap<QString, int> studentsByGrade;
  int sections = 0;
  // Distinct sections reached through the dependents of counted sections. One shared by two of
  // them counts once.
  int dependents = 0;
  int teachers = 0;
  int houses = 0;
  int teams = 0;
};

// One connection for plain SQL, opened in the constructor and removed in the destructor. Each
// object registers under a fresh UUID, so it neither replaces Qt's default connection nor clashes
// with those the import opens. An open that fails is only visible through IsOpen(), so callers
// check that first.
class Database {
 public:
  explicit Database(Backend backend) : m_name(QUuid::createUuid().toString()) {
    if (backend == Backend::SampleSQLite) {
      m_db = QSqlDatabase::addDatabase("QSQLITE", m_name);
      m_db.setDatabaseName(RetrievalTestUtil::SampleFile());
      // Read-only keeps the counting from changing the sample, and a wrong path fails to open,
      // where SQLite would otherwise create an empty database.
      m_db.setConnectOptions("QSQLITE_OPEN_READONLY");
      m_db.open();
    } else {
      m_db = QSqlDatabase::addDatabase("QODBC", m_name);
      // For QODBC the database name is the data source name. Account and password go to open() as
      // separate arguments.
      m_db.setDatabaseName(qEnvironmentVariable("QVL_PG_DSN"));
      m_db.open(qEnvironmentVariable("QVL_PG_ACCOUNT"), qEnvironmentVariable("QVL_PG_PASSWORD"));
    }
  }
  // The order matters: the member handle has to be let go before removeDatabase(), or Qt warns
  // that the connection is still in use and its queries stop working.
  ~Database() {
    m_db.close();
    m_db = QSqlDatabase();
    QSqlDatabase::removeDatabase(m_name);
  }
  bool IsOpen() const { return m_db.isOpen(); }
  // Rows of text values; the school number is bound.
  QList<QStringList> Rows(const QString& sql, int school) {
    QSqlQuery q(m_db);
    q.prepare(sql);
    q.addBindValue(school);
    QList<QStringList> rows;
    // A failed query returns the same empty list as a query without rows; only the warning tells
    // them apart. Count() turns this into -1, and the whole-school test checks that the main
    // counts are not empty.
    if (!q.exec()) {
      qWarning() << q.lastError().text();
      return rows;
    }
    while (q.next()) {
      QStringList row;
      // A NULL column becomes an empty string, and trimming drops the padding of fixed-width
      // columns, so both backends give comparable text.
      for (int i = 0; i < q.record().count(); ++i) row.push_back(q.value(i).toString().trimmed());
      rows.push_back(row);
    }
    return rows;
  }
  // A COUNT(*) query yields one row even for zero matches, so -1 can only mean the query failed,
  // and it cannot equal a real count from the import.
  int Count(const QString& sql, int school) {
    const auto rows = Rows(sql, school);
    return rows.isEmpty() ? -1 : rows[0][0].toInt();
  }

 private:
  QString m_name;
  QSqlDatabase m_db;
};

// Works out independently what the import should produce. Students, houses, teams and teachers are
// direct counts. Sections need more: those of the newest year are collected by key, the ones
// listed by another section are set aside as dependents, and each remaining one counts only if its
// whole tree of dependents is sound. checkAll lifts the grade limit for sections, not for
// students.
Expected FromSQL(Database& db, int school, int low, int high, bool checkAll) {
  Expected e;
  for (const QStringList& row :
       db.Rows("SELECT Grade_Level, COUNT(*) FROM Students WHERE SchoolID=? AND Enroll_Status<=0 GROUP BY Grade_Level",
               school)) {
    const int grade = row[0].toInt();
    if (grade >= low && grade <= high) e.studentsByGrade[row[0]] = row[1].toInt();
  }
  e.houses = db.Count("SELECT COUNT(*) FROM ScheduleHouses WHERE SchoolID=?", school);
  e.teams = db.Count("SELECT COUNT(*) FROM Gen WHERE SchoolID=? AND Cat='teachergroups'", school);
  e.teachers = db.Count("SELECT COUNT(*) FROM Teachers WHERE SchoolID=? AND staffstatus=1 AND status=1", school);
  // The newest year's terms, as the import picks them by default.
  int newestYear = 0;
  for (const QStringList& row : db.Rows("SELECT YearID FROM Terms WHERE SchoolID=?", school))
    newestYear = std::max(newestYear, row[0].toInt());
  struct Row {
    QString grade;
    QStringList deps;
  };
  QMap<QString, Row> sections;  // upper-case key
  for (const QStringList& row :
       db.Rows("SELECT Sections.Course_Number, Sections.Section_Number, Sections.Grade_Level, Sections.Dependent_Secs, "
               "Terms.YearID FROM Sections JOIN Terms ON Sections.TermID=Terms.ID AND Terms.SchoolID=Sections.SchoolID "
               "WHERE Sections.SchoolID=?",
               school)) {
    if (row[4].toInt() != newestYear) continue;
    Row r{row[2], {}};
    // Only entries with exactly two non-empty parts are kept. From "m100.2, M100, ART." the first
    // becomes "M100.2"; "M100" has one part and "ART." an empty second one, so both are dropped.
    for (const QString& d : row[3].split(',', Qt::SkipEmptyParts)) {
      const QStringList parts = d.trimmed().split('.');
      if (parts.size() == 2 && !parts[0].trimmed().isEmpty() && !parts[1].trimmed().isEmpty())
        r.deps.push_back((parts[0].trimmed() + '.' + parts[1].trimmed()).toUpper());
    }
    // Rows whose keys differ only in letter case, or that repeat a key in another term of the same
    // year, fall on one entry, and the last row read wins. Such sections therefore count once.
    sections[(row[0] + '.' + row[1]).toUpper()] = r;
  }
  // A section is dependent when another existing section lists it. Listing itself does not make it
  // dependent, so it stays a candidate below and is turned down there.
  std::set<QString> dependent;
  for (auto it = sections.begin(); it != sections.end(); ++it)
    for (const QString& d : it->deps)
      if (d != it.key() && sections.contains(d)) dependent.insert(d);
  std::set<QString> reachedDependents;
  for (auto it = sections.begin(); it != sections.end(); ++it) {
    const int grade = it->grade.toInt();
    // The grade limit applies only to sections at the top of a tree; dependents are followed
    // whatever their grade. An empty grade reads as 0, which is outside a range such as 9 to 12,
    // hence checkAll for the high school.
    if (dependent.count(it.key()) || (!checkAll && (grade < low || grade > high))) continue;
    // Every dependent, however deep, must exist, without loops.
    std::set<QString> seen;
    QStringList todo = it->deps;
    bool sound = true;
    // Walks the tree breadth first. A dependent is expanded only the first time it is seen, so a
    // section reached by two paths adds no second round of work. If A lists B and C, and both list
    // D, then seen ends as B, C, D and A is sound; if D does not exist, A is not counted at all.
    while (!todo.isEmpty() && sound) {
      const QString d = todo.takeFirst();
      if (d == it.key() || !sections.contains(d))
        sound = false;
      else if (seen.insert(d).second)
        todo += sections[d].deps;
    }
    if (!sound) continue;
    ++e.sections;
    // Reached only for sound trees, so the dependents of a rejected section are not expected
    // unless a sound one also leads to them.
    reachedDependents.insert(seen.begin(), seen.end());
  }
  e.dependents = int(reachedDependents.size());
  return e;
}

// Makes the asynchronous import look like a plain call: it starts the run and processes events
// until the callback has fired. Without a factory the run makes its own connections. After two
// minutes it gives up and returns a default result with one extra message, so a hang shows up as a
// missing document with a reason.
qvlImportResult RunImport(const qvlImportOptions& options, qvlImportRun::ConnectionFactory factory = nullptr) {
  qvlImportRun run;
  if (factory) run.SetConnectionFactory(std::move(factory));
  qvlImportResult result;
  bool finished = false;
  run.Start(options, [&](qvlImportResult& r) {
    // The callback only gets a reference, so the result is moved into the local that is returned
    // after the run is gone.
    result = std::move(r);
    finished = true;
  });
  if (!QTest::qWaitFor([&] { return finished; }, 120000)) result.messages.push_back("the import did not finish");
  return result;
}

// Bad sections are allowed here so that the ordinary tests are not stopped by the confirmation. A
// test about that refusal has to switch the flag off again.
qvlImportOptions OptionsFor(Backend backend, int school) {
  qvlImportOptions o;
  o.schoolNumber = QString::number(school);
  o.allowBadSections = true;
  if (backend == Backend::SampleSQLite) {
    o.sample = true;
    o.sampleFile = RetrievalTestUtil::SampleFile();
  } else {
    o.dsn = qEnvironmentVariable("QVL_PG_DSN");
    o.account = qEnvironmentVariable("QVL_PG_ACCOUNT");
    o.password = qEnvironmentVariable("QVL_PG_PASSWORD");
  }
  return o;
}

// The loading page's inputs for the sample school's grades 6 to 8.
qvlImportLoader::Inputs SampleLoaderInputs() {
  qvlGradeSelection grades;
  grades.SetSchoolGrades(6, 8);
  qvlImportLoader::Inputs in;
  in.school = std::make_shared<zelk_PS::School>(2, "Cedar Ridge Middle School", 200, 6, 8);
  in.grades = grades.BuildGradesSet();
  in.fields = std::make_shared<zelk_PS::FieldSet>();
  auto terms = std::make_shared<zelk_PS::TermSet>();
  // The term's id has to agree with defaultTermID below, and the school number and grades above
  // with the sample file, since these inputs stand in for choices made before the loading page.
  terms->AddTerm(std::make_shared<zelk_PS::Term>(3600, "Year", "Y", 36, QDate(2026, 8, 26), QDate(2027, 6, 12)));
  in.originalTerms = terms;
  in.termMapping = std::make_shared<TextDictionary>();
  in.defaultTermID = "3600";
  return in;
}

// A connection whose sections step answers with the results it is given.
class CannedSections final : public zelk_PS::Connection {
 public:
  explicit CannedSections(std::shared_ptr<zelk_PS::SectionsRetrievalResults> results) : m_results(std::move(results)) {}

 protected:
  // Replaces the retrieval itself but still reports through the base class's success path, so the
  // loader handles the prepared results like those of a real step. Errors inside the results are
  // thus judged by the loader, not by the connection.
  void RetrieveSections_Threaded() override { ProcessAsyncRetrieval_FinishedSuccessfully(m_results); }

 private:
  std::shared_ptr<zelk_PS::SectionsRetrievalResults> m_results;
};

}  // namespace

// The class has no data members: each test builds its own options, connections and run, so the
// tests do not depend on their order. A slot ending in _data fills the table for the slot of the
// same name without the ending, so the two must be renamed together.
class tst_ImportSchool : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void wholeSchoolMatchesSQL_data();
  void wholeSchoolMatchesSQL();
  void preGroupingAndNewDocumentState();
  void badSectionsNeedConfirmation();
  void termChoicesFromOptions();
  void loaderStatusTexts();
  void loaderSectionOutcomes_data();
  void loaderSectionOutcomes();
  void failedImportsBuildNothing_data();
  void failedImportsBuildNothing();
  void passwordWithSpecialCharacters();
};

void tst_ImportSchool::wholeSchoolMatchesSQL_data() {
  QTest::addColumn<Backend>("backend");
  QTest::addColumn<int>("school");
  // The grade bounds go only to the SQL side. The import is told just the school and checkAll, so
  // low and high must match the range it picks for that school by itself.
  QTest::addColumn<int>("low");
  QTest::addColumn<int>("high");
  QTest::addColumn<bool>("checkAll");
  // The elementary school's homerooms and the high school's labs bring
  // dependent sections; the high school's sections carry no grade, so all
  // of them are checked there.
  QTest::newRow("sample elementary school") << Backend::SampleSQLite << 100 << 0 << 5 << false;
  QTest::newRow("sample middle school") << Backend::SampleSQLite << 200 << 6 << 8 << false;
  QTest::newRow("sample high school") << Backend::SampleSQLite << 300 << 9 << 12 << true;
  QTest::newRow("PostgreSQL elementary school") << Backend::PostgresODBC << 100 << 0 << 5 << false;
  QTest::newRow("PostgreSQL middle school") << Backend::PostgresODBC << 200 << 6 << 8 << false;
  QTest::newRow("PostgreSQL high school") << Backend::PostgresODBC << 300 << 9 << 12 << true;
}

void tst_ImportSchool::wholeSchoolMatchesSQL() {
  QFETCH(Backend, backend);
  QFETCH(int, school);
  QFETCH(int, low);
  QFETCH(int, high);
  QFETCH(bool, checkAll);
  // Has to come before the database is opened, so that a machine without the server skips these
  // rows and does not fail them.
  if (backend == Backend::PostgresODBC && !RetrievalTestUtil::HavePostgres())
    QSKIP(RetrievalTestUtil::NoPostgresReason());
  Database db(backend);
  QVERIFY(db.IsOpen());
  const Expected expected = FromSQL(db, school, low, high, checkAll);
  // These checks keep the comparison from passing on nothing: failed queries would leave empty or
  // zero expectations. The middle school is the one without dependents; the other two must have
  // some, or the dependent rules would go untested.
  QVERIFY(!expected.studentsByGrade.isEmpty());
  QVERIFY(expected.sections > 0);
  QCOMPARE(expected.dependents > 0, school != 200);

  qvlImportOptions options = OptionsFor(backend, school);
  options.checkAllSections = checkAll;
  const qvlImportResult result = RunImport(options);
  QVERIFY2(result.document, qPrintable(result.messages.join('\n')));
  QCOMPARE(result.status, qvlImportResult::kDone);
  const qvlDocument& doc = *result.document;
  // The cast is unchecked and relies on the import building its documents on a qvlCanvas.
  auto& canvas = static_cast<qvlCanvas&>(*doc.Canvas());
  QMap<QString, int> byPage;
  int sectionBoxes = 0, unplaced = 0;
  // Pages are numbered from 1 up to and including the count.
  for (qint64 p = 1; p <= canvas.CountPages(); ++p) {
    const int students = int(canvas.CountStudentsForPage(p, true, true));
    // The same count with the last flag off. The totals must agree at the end of the test: if two
    // pages give 3 and 4 with the flag on, the sum with it off has to be 7 as well.
    unplaced += int(canvas.CountStudentsForPage(p, true, false));
    // Pages without students are left out because GROUP BY gives no row for a grade without
    // students; a zero entry would make the maps differ.
    if (students > 0) byPage[canvas.GetDocumentPage(p)->GetName()] = students;
    sectionBoxes += int(canvas.CountSectionsForPage(p));
  }
  QCOMPARE(byPage, expected.studentsByGrade);
  QCOMPARE(sectionBoxes, expected.sections);
  QCOMPARE(int(result.sections), expected.sections);
  QCOMPARE(int(canvas.GetDependentSections().Count()), expected.dependents);
  QCOMPARE(int(doc.pTeachers.size()), expected.teachers);
  QCOMPARE(int(doc.pHouses->CountHouses()), expected.houses);
  QCOMPARE(int(doc.pTeams->CountTeams()), expected.teams);
  QCOMPARE(doc.pSchoolID, QString::number(school));
  // Every student sits in a group; nobody is left in the pool.
  QVERIFY(canvas.StudentSortPool().empty());
  QCOMPARE(unplaced, std::accumulate(byPage.begin(), byPage.end(), 0));
}

void tst_ImportSchool::preGroupingAndNewDocumentState() {
  qvlImportOptions o = OptionsFor(Backend::SampleSQLite, 200);
  // Each entry becomes one page, and an entry may join several grades: "7,8" is the second page
  // and also its name.
  o.grades = {"6", "7,8"};
  o.groupByGiven = true;
  o.groupBy = {"GENDER"};
  const qvlImportResult result = RunImport(o);
  QVERIFY2(result.document, qPrintable(result.messages.join('\n')));
  auto& canvas = static_cast<qvlCanvas&>(*result.document->Canvas());
  QCOMPARE(canvas.CountPages(), qint64(2));
  QCOMPARE(canvas.GetDocumentPage(2)->GetName(), QStringLiteral("7,8"));
  QStringList groups;
  for (qint64 n = 1; n <= canvas.CountGroupsForPage(2); ++n)
    groups.push_back(canvas.GetGroupForPage(2, n)->GetGroupName());
  groups.sort();
  // After sorting, only the first two names are checked, so further groups on the page are
  // accepted as long as they sort after these.
  QVERIFY2(groups.mid(0, 2) == QStringList({"GENDER = F", "GENDER = M"}), qPrintable(groups.join(", ")));
  QVERIFY(canvas.IsDirty());
  // A fresh import counts as unsaved but offers nothing to undo. Having no undo center at all is
  // accepted too.
  QVERIFY(!canvas.UndoCenter() || canvas.UndoCenter()->UndoStackCount() == 0);
  QCOMPARE(canvas.GetCurrentPage(), qint64(1));
  QVERIFY(result.document->pStudentFields.contains("GENDER"));
  QCOMPARE(result.document->pStudentFields.first(), QStringLiteral("ID"));
}

void tst_ImportSchool::badSectionsNeedConfirmation() {
  qvlImportOptions o = OptionsFor(Backend::SampleSQLite, 300);
  // The same school imports in full when bad sections are allowed, so this flag alone causes the
  // refusal. Checking all sections matters because this school's sections carry no grade and would
  // otherwise not be picked.
  o.allowBadSections = false;
  o.checkAllSections = true;
  const qvlImportResult result = RunImport(o);
  QCOMPARE(result.status, qvlImportResult::kRefused);
  QVERIFY(!result.document);
  QVERIFY2(result.messages.value(0).startsWith("Continuing with bad sections may lead to unexpected results."),
           qPrintable(result.messages.join('\n')));
}

// Terms the rule cannot pair take the user's mapping, and the new sections
// carry the mapped term; a year before the sections' year needs the
// backwards confirmation.
void tst_ImportSchool::termChoicesFromOptions() {
  qvlImportOptions o = OptionsFor(Backend::SampleSQLite, 300);
  o.terms = {"3601", "3602"};
  o.termMap = "3601=3600,3602=3600";
  o.checkAllSections = true;
  qvlImportResult result = RunImport(o);
  QVERIFY2(result.document, qPrintable(result.messages.join('\n')));
  const auto sections = static_cast<qvlCanvas&>(*result.document->Canvas()).GetSectionsForAllPages();
  QVERIFY(!sections.empty());
  for (const auto& box : sections) QCOMPARE(box->GetSectionData()->TermID(), QStringLiteral("3600"));
  // Two terms were chosen, but both map to 3600, and the document is expected to hold a single
  // lookup entry.
  QCOMPARE(result.document->pTermsLookupDict.Count(), qsizetype(1));

  o.terms = {"3600"};
  o.termMap = "3600=3500";
  // The options are reused from run to run, so checkAllSections still applies. The next run
  // differs only in allowBackwards, which shows that the confirmation is all that was missing.
  result = RunImport(o);
  QCOMPARE(result.status, qvlImportResult::kRefused);
  QVERIFY(!result.document);
  QVERIFY(result.messages.value(0).startsWith(
      "Yes, I intended to create data for a year prior to the year of the loaded section data (this is backwards)."));
  o.allowBackwards = true;
  result = RunImport(o);
  QVERIFY2(result.document, qPrintable(result.messages.join('\n')));

  // allowBackwards is still on here, so this failure comes from the malformed term id and not from
  // the backwards question.
  o.termMap = "3600=35";  // not a term id of four characters
  result = RunImport(o);
  QVERIFY(!result.document);
}

// The loading page's lines: a failed step shows why, every later step reads
// "Skipped." and Continue stays off; a full chain ends with every line done.
void tst_ImportSchool::loaderStatusTexts() {
  // The factory counts its calls, and the call numbered failAt returns no connection. Both
  // variables are captured by reference so the second half of the test can reuse the loader with
  // new values.
  int made = 0, failAt = 3;  // houses, teams, then students
  qvlImportLoader loader([&]() -> std::unique_ptr<zelk_PS::Connection> {
    if (++made == failAt) return nullptr;
    return std::make_unique<zelk_PS::SampleDataConnection>(RetrievalTestUtil::SampleFile());
  });
  const qvlImportLoader::Inputs in = SampleLoaderInputs();
  // Empty until the loader reports, which keeps "not finished yet" apart from "finished and
  // failed".
  std::optional<bool> ok;
  loader.Start(in, [&](bool result) { ok = result; });
  QTRY_VERIFY_WITH_TIMEOUT(ok.has_value(), 60000);
  QVERIFY(!*ok);
  // Houses and teams share one status line but use two connections, so the third connection
  // belongs to the students.
  QCOMPARE(loader.Status(qvlImportLoader::kHousesTeams), qvlImportLoader::Done());
  QCOMPARE(loader.Status(qvlImportLoader::kStudents), QStringLiteral("Failed. (OL.PCD.CF)"));
  for (auto line : {qvlImportLoader::kCourses, qvlImportLoader::kSections, qvlImportLoader::kTeachers})
    QCOMPARE(loader.Status(line), qvlImportLoader::Skipped());
  QVERIFY(!loader.CanContinue());

  made = 0;
  // The counter is raised before it is compared, so it is at least 1 and never equals 0: no step
  // fails this time.
  failAt = 0;
  // Without the reset the wait below would see the first run's answer and return at once.
  ok.reset();
  loader.Start(in, [&](bool result) { ok = result; });
  QTRY_VERIFY_WITH_TIMEOUT(ok.has_value(), 60000);
  QVERIFY2(*ok, qPrintable(loader.FailureText()));
  QCOMPARE(made, 6);  // a connection of its own for every step
  QVERIFY(loader.CanContinue());
  QVERIFY(loader.GetResults().sections && loader.GetResults().sections->CountSections() > 0);
  QVERIFY(!loader.GetResults().students.empty() && !loader.GetResults().teachers.empty());
}

// The sections step's own outcomes: no section data at all, no sections,
// sections with errors (their text kept for the "Section Errors" report),
// and sections that load; a failure skips the teachers and keeps Continue off.
void tst_ImportSchool::loaderSectionOutcomes_data() {
  QTest::addColumn<int>("kind");  // 0 no data, 1 empty, 2 with errors, 3 fine
  QTest::addColumn<QString>("sectionsLine");
  QTest::addColumn<QString>("teachersLine");
  QTest::newRow("no section data") << 0 << "Failed. (Missing Section Data)" << qvlImportLoader::Skipped();
  QTest::newRow("no sections") << 1 << "Failed. (No Sections Found)" << qvlImportLoader::Skipped();
  QTest::newRow("section errors") << 2 << "Failed. (Section Errors)" << qvlImportLoader::Skipped();
  QTest::newRow("sections loaded") << 3 << qvlImportLoader::Done() << qvlImportLoader::Done();
}
void tst_ImportSchool::loaderSectionOutcomes() {
  QFETCH(int, kind);
  QFETCH(QString, sectionsLine);
  QFETCH(QString, teachersLine);
  std::shared_ptr<zelk_PS::SectionDataSet> set;
  // Kind 0 leaves the set null and kind 1 leaves it empty. Kinds 2 and 3 hold the same single
  // section, so the errors added below are the only difference between failing and loading.
  if (kind > 0) set = std::make_shared<zelk_PS::SectionDataSet>();
  if (kind > 1) set->AddSection(std::make_shared<zelk_PS::SectionData>("M100", "2"));
  auto results = std::make_shared<zelk_PS::SectionsRetrievalResults>(set);
  if (kind == 2) {
    results->AddError("M100.2: no such teacher");
    results->AddError("M100.3: no such room");
  }
  int made = 0;
  qvlImportLoader loader([&]() -> std::unique_ptr<zelk_PS::Connection> {
    // Houses, teams, students, courses, then the sections, then teachers.
    if (++made == 5) return std::make_unique<CannedSections>(results);
    return std::make_unique<zelk_PS::SampleDataConnection>(RetrievalTestUtil::SampleFile());
  });
  std::optional<bool> ok;
  loader.Start(SampleLoaderInputs(), [&](bool result) { ok = result; });
  QTRY_VERIFY_WITH_TIMEOUT(ok.has_value(), 60000);
  QCOMPARE(loader.Status(qvlImportLoader::kSections), sectionsLine);
  QCOMPARE(loader.Status(qvlImportLoader::kTeachers), teachersLine);
  QCOMPARE(*ok, kind == 3);
  QCOMPARE(loader.CanContinue(), kind == 3);
  QCOMPARE(loader.LineFailed(qvlImportLoader::kSections), kind != 3);
  QCOMPARE(loader.GetResults().sectionErrors,
           kind == 2 ? QStringLiteral("M100.2: no such teacher\nM100.3: no such room") : QString());
  // The sections are taken only when they loaded.
  QCOMPARE(bool(loader.GetResults().sections), kind == 3);
  // Compares pointers: the loader must hand on the very set it was given, not a copy.
  if (kind == 3) QCOMPARE(loader.GetResults().sections, set);
}

// The numbers count connections of the whole import, which opens one before the loader's steps.
// Each is therefore one higher than in the loader tests: houses are 2 and students 4, where the
// loader alone has 1 and 3.
void tst_ImportSchool::failedImportsBuildNothing_data() {
  QTest::addColumn<QString>("school");
  QTest::addColumn<int>("failAtConnection");  // 0: never
  QTest::addColumn<QString>("message");
  QTest::newRow("no school") << "999" << 0 << "No school was selected.";
  QTest::newRow("no connection at all") << "200" << 1 << "There was a problem loading the sample data (NOE).";
  QTest::newRow("no connection for students") << "200" << 4 << "Students: Failed. (OL.PCD.CF)";
  QTest::newRow("no connection for houses") << "200" << 2 << "Houses/Teams: Failed. (OL.PHD.CF)";
}

void tst_ImportSchool::failedImportsBuildNothing() {
  QFETCH(QString, school);
  QFETCH(int, failAtConnection);
  QFETCH(QString, message);
  qvlImportOptions o = OptionsFor(Backend::SampleSQLite, 0);
  o.schoolNumber = school;
  int made = 0;
  auto real = qvlImportRun::DefaultFactory(o);
  const qvlImportResult result = RunImport(o, [&](QString* why) -> std::unique_ptr<zelk_PS::Connection> {
    // The reason is set whichever connection fails, but it is expected as the message only for the
    // first one. Failures in later steps must show the loader's own line with its code.
    if (++made == failAtConnection) {
      *why = "There was a problem loading the sample data (NOE).";
      return nullptr;
    }
    return real(why);
  });
  QCOMPARE(result.status, qvlImportResult::kRefused);
  QVERIFY(!result.document);
  QCOMPARE(result.messages.value(0), message);
}

// The reporting account's password may hold the characters that end or
// quote an ODBC connection-string value.
void tst_ImportSchool::passwordWithSpecialCharacters() {
  if (!RetrievalTestUtil::HavePostgres()) QSKIP(RetrievalTestUtil::NoPostgresReason());
  if (qEnvironmentVariableIsEmpty("QVL_PG_SPECIAL_PASSWORD")) QSKIP("scripts/services made no second account");
  qvlImportOptions o = OptionsFor(Backend::PostgresODBC, 200);
  o.account = qEnvironmentVariable("QVL_PG_SPECIAL_ACCOUNT");
  o.password = qEnvironmentVariable("QVL_PG_SPECIAL_PASSWORD");
  // Makes sure the account really exercises both characters; with a plain password the import
  // below would prove nothing about quoting.
  QVERIFY(o.password.contains(';') && o.password.contains('}'));
  const qvlImportResult result = RunImport(o);
  QVERIFY2(result.document, qPrintable(result.messages.join('\n')));
  qvlImportOptions wrong = o;
  // Cuts the password where an unquoted value would end: "ab;c}d" becomes "ab". This import must
  // fail, which shows that the server checks the password and that the first import succeeded
  // because the whole text arrived.
  wrong.password = o.password.left(o.password.indexOf(';'));
  QVERIFY(!RunImport(wrong).document);
}

QVL_TEST_CLASS(tst_ImportSchool)
#include "tst_ImportSchool.moc"
