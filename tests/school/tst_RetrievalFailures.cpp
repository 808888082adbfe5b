// What goes wrong: a sample file that is missing or not a database, tables
// and columns a database lacks, parameters of the wrong kind, and against
// the PostgreSQL test server a missing table, a wrong password (which no
// message may repeat) and a server that is not there.

#include "RetrievalTestUtil.h"
#include "TestRunner.h"
#include "zelk_PS.h"
#include "zelk_PS_FieldInfo.h"
#include "zelk_PS_FieldSet.h"
#include "zelk_PS_RetrievalResults.h"

#include <QJsonArray>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

using namespace zelk_PS;
using namespace RetrievalTestUtil;

// Lets a std::any travel as a column of test data. The macro specialises a Qt template and has to
// stand outside any namespace.
Q_DECLARE_METATYPE(std::any)

namespace {

// Error identifiers consist of this text and a short name such as DatabaseError. The tests write
// just the short name.
const QString kPrefix = QStringLiteral("org.quorvel.zelk_PS.Connection.");

// The number 300 is the one the schedule tables know this school by:
// scheduleSideNeedsACurrentBuild changes the rows with SchoolID 300.
std::shared_ptr<School> HighSchool() {
  return std::make_shared<School>(3, QStringLiteral("Riverside High School"), 300, 9, 12);
}

// Runs statements on a copy of the sample file, then lets it go.
bool Change(const QString& file, const QStringList& statements) {
  // Once opening or a statement fails, ok stays false and the remaining statements are skipped.
  // The caller must check the result, or it would test a file that was changed halfway.
  bool ok = true;
  {
    // The inner block ends the life of db before removeDatabase is called. Qt requires that no
    // object still uses a connection when its name is removed.
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("tst_RetrievalFailures"));
    db.setDatabaseName(file);
    ok = db.open();
    for (const QString& statement : statements) ok = ok && QSqlQuery(db).exec(statement);
    db.close();
  }
  // Frees the fixed name, so that the next call can register it again.
  QSqlDatabase::removeDatabase(QStringLiteral("tst_RetrievalFailures"));
  return ok;
}

// Starts a retrieval with a callback that writes to the log, and returns when the retrieval has
// ended. If the start is refused there is nothing to wait for, and the log holds just what was
// reported until then.
StatusLog Run(const std::function<bool(Connection::AsyncRetrievalStatusDelegate)>& start) {
  StatusLog log;
  if (start(log.Callback())) log.Wait();
  return log;
}

}  // namespace

class tst_RetrievalFailures : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void initTestCase();
  void sampleFileMustBeADatabase();
  void bundledSampleMessages();
  void missingTablesAndColumns_data();
  void missingTablesAndColumns();
  void scheduleSideNeedsACurrentBuild();
  void sectionsNeedTerms();
  void badParameters_data();
  void badParameters();
  void fieldProblemsTravelInTheResult();
  void unsafeFieldNameIsRefused();
  void studentsWithoutListsKeepTheirTexts();
  void postgresMissingTable();
  void postgresWrongPasswordIsNeverShown();
  void postgresServerNotThere_data();
  void postgresServerNotThere();
  void postgresValidationNoticesAlteredRecords();

 private:
  // Holds the changed copies, so the sample file itself is left as built. The folder is deleted
  // with the test object. Tests share it and keep apart by using different file names.
  QTemporaryDir pFolder;
};

// QTest calls this first and runs none of the tests if it fails, so the others can use the folder
// without checking it.
void tst_RetrievalFailures::initTestCase() { QVERIFY(pFolder.isValid()); }

void tst_RetrievalFailures::sampleFileMustBeADatabase() {
  const QString notADatabase = pFolder.filePath(QStringLiteral("notes.sqlite"));
  QFile file(notADatabase);
  QVERIFY(file.open(QIODevice::WriteOnly));
  // SQLite does not read a file's contents when it opens it, so a file full of "x" opens without
  // complaint. The constructor has to read something to find out.
  file.write(QByteArray(4096, 'x'));
  file.close();
  // SQLite left to itself would accept the first two: an empty name gives a temporary database,
  // and an absent file is created. The constructor must throw for these as well as for a folder
  // and for a file of another kind.
  for (const QString& path :
       {QString(), pFolder.filePath(QStringLiteral("absent.sqlite")), pFolder.path(), notADatabase})
    QVERIFY_THROWS_EXCEPTION(Exceptions::Core, SampleDataConnection connection(path));
  // The program only reads: the file is opened read-only.
  const QString copy = CopyOfSample(QDir(pFolder.path()), QStringLiteral("readonly.sqlite"));
  SampleDataConnection connection(copy);
  // Taken once the connection is open and compared with the bytes after a retrieval, while it is
  // still open. Any write by the retrieval to the main file would show.
  const QByteArray before = [&] {
    QFile f(copy);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
  }();
  const StatusLog log = Run([&](auto cb) { return connection.RetrieveSchools(cb); });
  QVERIFY(log.Succeeded());
  QFile after(copy);
  QVERIFY(after.open(QIODevice::ReadOnly));
  QCOMPARE(after.readAll(), before);
}

void tst_RetrievalFailures::bundledSampleMessages() {
  RecordingServices services;
  // Unlike the constructor, this function does not throw. It gives a result that tests as false
  // and tells the user, with one code for an empty path and another for a path that is not a file.
  QVERIFY(!SampleDataConnection::CreateForSampleData(QString()));
  QVERIFY(!SampleDataConnection::CreateForSampleData(pFolder.path()));
  QCOMPARE(services.messages, (QStringList{QStringLiteral("There was a problem loading the sample data (IAE)."),
                                           QStringLiteral("There was a problem loading the sample data (NOE).")}));
  // Run from the build tree, the program finds the file the build made.
  QCOMPARE(SampleDataConnection::LocateSampleData(), QFileInfo(SampleFile()).absoluteFilePath());
  auto bundled = SampleDataConnection::CreateForBundledSampleData();
  QVERIFY(bundled);
  // Still the two messages from the failures above: opening the bundled file has added none.
  QCOMPARE(services.messages.size(), qsizetype(2));
}

// Each row gives one change to the database, the retrieval it should break, the short error name
// and the start of the message. Retrievals travel as int and are converted back in the test.
void tst_RetrievalFailures::missingTablesAndColumns_data() {
  QTest::addColumn<QString>("change");
  QTest::addColumn<int>("retrieval");
  QTest::addColumn<QString>("identifier");
  QTest::addColumn<QString>("message");
  // The code in brackets tells which statement failed. For houses, a dropped table is reported
  // under DCC.RHT.1 and a renamed column under DCC.RHT.2, so the two steps stay distinguishable.
  QTest::newRow("houses table") << "DROP TABLE ScheduleHouses" << int(Connection::eRetrieval::Houses) << "DatabaseError"
                                << "Database Error (DCC.RHT.1): no such table: ScheduleHouses";
  QTest::newRow("teams column") << "ALTER TABLE Gen DROP COLUMN Name" << int(Connection::eRetrieval::Teams)
                                << "DatabaseError"
                                << "Database Error (DCC.RTMT.2): no such column: Name";
  QTest::newRow("houses column renamed") << "ALTER TABLE ScheduleHouses RENAME COLUMN Description TO Descr"
                                         << int(Connection::eRetrieval::Houses) << "DatabaseError"
                                         << "Database Error (DCC.RHT.2): no such column: Description";
  QTest::newRow("terms table") << "DROP TABLE Terms" << int(Connection::eRetrieval::Terms) << "DatabaseError"
                               << "Database Error (DCC.RTT): no such table: Terms";
  // The course table is intact here. The retrieval fails because it also needs a column of the
  // Schools table.
  QTest::newRow("active course list") << "ALTER TABLE Schools DROP COLUMN ActiveCrsList"
                                      << int(Connection::eRetrieval::Courses) << "DatabaseError"
                                      << "Database Error (DCC.RCT.3): no such column: ActiveCrsList";
  QTest::newRow("students table") << "DROP TABLE Students" << int(Connection::eRetrieval::Students) << "DatabaseError"
                                  << "Database Error (DCC.RSTT.1): no such table: Students";
  QTest::newRow("teachers table") << "DROP TABLE Teachers" << int(Connection::eRetrieval::Teachers) << "DatabaseError"
                                  << "Database Error (DCC.RTCT.1): no such table: Teachers";
}

void tst_RetrievalFailures::missingTablesAndColumns() {
  QFETCH(QString, change);
  QFETCH(int, retrieval);
  QFETCH(QString, identifier);
  QFETCH(QString, message);
  // Each row asks for a copy of its own, so that the change of one row does not reach the next.
  const QString file = CopyOfSample(QDir(pFolder.path()), QStringLiteral("changed.sqlite"));
  // The change is complete and its connection closed before the tested connection opens the file.
  QVERIFY(Change(file, {change}));
  SampleDataConnection connection(file);
  Connection::ParameterDictionary parameters;
  parameters.Set(QStringLiteral("School"), HighSchool());
  // Given for all rows because a student retrieval without a field set is refused as
  // BadParameters, as badParameters() checks, and would not get as far as the dropped table.
  parameters.Set(QStringLiteral("FieldSet"), std::make_shared<FieldSet>());
  const StatusLog log = Run(
      [&](auto cb) { return connection.StartThreadedRetrieval(Connection::eRetrieval(retrieval), parameters, cb); });
  QVERIFY(log.Finished());
  QCOMPARE(log.Last().state, Connection::kFailed);
  QCOMPARE(log.Last().errorIdentifier, kPrefix + identifier);
  // Compares just the beginning, because the database layer may add its own text after the reason.
  QVERIFY2(log.Last().userMessage.startsWith(message), qPrintable(log.Last().userMessage));
}

void tst_RetrievalFailures::scheduleSideNeedsACurrentBuild() {
  const QString file = CopyOfSample(QDir(pFolder.path()), QStringLiteral("nobuild.sqlite"));
  // Leaves the school without a current build, while the table and its rows stay. The retrieval
  // therefore fails over its data and not over an SQL error.
  QVERIFY(Change(file, {QStringLiteral("UPDATE ScheduleBuilds SET CurrentBuild=0 WHERE SchoolID=300")}));
  SampleDataConnection connection(file);
  auto terms = std::make_shared<TermSet>();
  // One term is enough. With an empty set the retrieval would be refused for its parameters, as in
  // sectionsNeedTerms, before it looked for a build.
  terms->AddTerm(std::make_shared<Term>(3700, QString(), QString(), 37, std::nullopt, std::nullopt));
  const StatusLog log = Run([&](auto cb) {
    return connection.RetrieveSections(HighSchool(), true, terms, nullptr, nullptr, nullptr, QString(), nullptr, cb);
  });
  QCOMPARE(log.Last().errorIdentifier, kPrefix + QStringLiteral("DatabaseError"));
  // The identifier is DatabaseError, but the text starts directly with the code, because there is
  // no database message to quote.
  QVERIFY(log.Last().userMessage.startsWith(QStringLiteral("(DCC.RST.MD)")));
}

void tst_RetrievalFailures::sectionsNeedTerms() {
  SampleDataConnection connection(SampleFile());
  const StatusLog log = Run([&](auto cb) {
    // The set is present but empty, which is something a user can cause, so the message is a
    // readable sentence. A set that is absent altogether gives a bare code, as in the "no term
    // set" row.
    return connection.RetrieveSections(HighSchool(), false, std::make_shared<TermSet>(), nullptr, nullptr, nullptr,
                                       QString(), nullptr, cb);
  });
  QCOMPARE(log.Last().errorIdentifier, kPrefix + QStringLiteral("BadParameters"));
  QCOMPARE(log.Last().userMessage, QStringLiteral("Terms not selected. (DCC.RSECT)"));
}

// The ending of the expected code follows the kind of mistake: TME for a value of another type,
// ICE for an object of another class, NOE for a value that is absent or a null pointer.
void tst_RetrievalFailures::badParameters_data() {
  QTest::addColumn<int>("retrieval");
  QTest::addColumn<QString>("key");
  QTest::addColumn<std::any>("value");
  QTest::addColumn<QString>("code");
  // A valid object of an unrelated class, used below where a school or the field exclusions are
  // expected.
  const std::any house = std::make_shared<House>(1, QStringLiteral("Red"));
  QTest::newRow("school of the wrong kind")
      << int(Connection::eRetrieval::Terms) << "School" << std::any(true) << "(DCC.RTT.BP.TME)";
  QTest::newRow("school of another class")
      << int(Connection::eRetrieval::Courses) << "School" << house << "(DCC.RCT.BP.ICE)";
  // "NoSchool" is not a parameter name. It tells badParameters() to leave the school out.
  QTest::newRow("school missing") << int(Connection::eRetrieval::Houses) << "NoSchool" << std::any()
                                  << "(DCC.RHT.BP.NOE)";
  // The parameter is present and has the right type but holds a null pointer. It must be treated
  // like a missing school and not be followed.
  QTest::newRow("null school") << int(Connection::eRetrieval::Teams) << "School" << std::any(std::shared_ptr<School>())
                               << "(DCC.RTMT.BP.NOE)";
  QTest::newRow("flag as text") << int(Connection::eRetrieval::Teachers) << "UseOnlyActiveTeachers"
                                << std::any(QStringLiteral("yes")) << "(DCC.RTCT.BP.TME)";
  // "Nothing" is not a parameter name either, but the school is supplied for it, so the missing
  // term set is the first thing to go wrong.
  QTest::newRow("no term set") << int(Connection::eRetrieval::Sections) << "Nothing" << std::any()
                               << "(DCC.RSECT.BP.NOE)";
  QTest::newRow("no field set") << int(Connection::eRetrieval::Students) << "Nothing" << std::any()
                                << "(DCC.RSTT.BP.NOE)";
  QTest::newRow("flags of the wrong kind") << int(Connection::eRetrieval::Fields) << "FieldTypesFlags"
                                           << std::any(QStringLiteral("1")) << "(DCC.RTT.BP.TME)";
  QTest::newRow("exclusions of another class")
      << int(Connection::eRetrieval::Fields) << "StudentFieldExclusions" << house << "(DCC.RTT.BP.ICE)";
}

void tst_RetrievalFailures::badParameters() {
  QFETCH(int, retrieval);
  QFETCH(QString, key);
  QFETCH(std::any, value);
  QFETCH(QString, code);
  SampleDataConnection connection(SampleFile());
  Connection::ParameterDictionary parameters;
  // Rows about another parameter need a valid school, or the complaint would be about that one.
  // For "School" the row's own value is used, and for "NoSchool" none at all.
  if (key != u"School" && key != u"NoSchool") parameters.Set(QStringLiteral("School"), HighSchool());
  parameters.Set(key, value);
  const StatusLog log = Run(
      [&](auto cb) { return connection.StartThreadedRetrieval(Connection::eRetrieval(retrieval), parameters, cb); });
  QCOMPARE(log.Last().errorIdentifier, kPrefix + QStringLiteral("BadParameters"));
  QCOMPARE(log.Last().userMessage, code);
}

void tst_RetrievalFailures::fieldProblemsTravelInTheResult() {
  const QString file = CopyOfSample(QDir(pFolder.path()), QStringLiteral("noext.sqlite"));
  // The dropped table must cost an entry in the error list and not the whole retrieval. The
  // deleted row takes one legacy field away, which the expected count allows for.
  QVERIFY(Change(file, {QStringLiteral("DROP TABLE ExtSchemaDef"),
                        QStringLiteral("DELETE FROM FIELDSTABLE WHERE FileNo=100 AND Name='Allergies'")}));
  SampleDataConnection connection(file);
  const StatusLog log = Run([&](auto cb) {
    return connection.RetrieveFields(0x51, std::make_shared<FieldExclusions>(QStringList{QStringLiteral("SSN")}),
                                     nullptr, cb);
  });
  QVERIFY2(log.Succeeded(), qPrintable(log.Describe()));
  const auto fields = log.Results<FieldSet>();
  const QStringList legacy = [] {
    QStringList names;
    for (const auto& name :
         SampleCounts().value(QStringLiteral("legacy")).toObject().value(QStringLiteral("student_fields")).toArray())
      names << name.toString();
    return names;
  }();
  // Without the catalogues 130 fields remain, as postgresMissingTable shows. Excluding SSN leaves
  // 129, to which come the legacy names less the deleted Allergies. With 10 legacy names, for
  // example, that would be 129 + 10 - 1 = 138.
  QCOMPARE(fields->CountFields(), qsizetype(129 + legacy.size() - 1));
  QCOMPARE(fields->CountRetrievalErrors(), qsizetype(2));
  // The duplicate is found while the legacy fields are read and the missing table after that, so
  // the errors stand in the order in which they occurred.
  QCOMPARE(fields->RetrievalError(1), QStringLiteral("Duplicate legacy custom student field name: BUS ROUTE"));
  QVERIFY2(fields->RetrievalError(2).startsWith(QStringLiteral("Database Error (DCC.RFT.LDBE.D): no such table")),
           qPrintable(fields->RetrievalError(2)));

  // A broken table catalogue costs each definition its tables, nothing more.
  const QString renamed = CopyOfSample(QDir(pFolder.path()), QStringLiteral("renamed.sqlite"));
  // The definitions can still be read, but looking up the tables of each one now fails.
  QVERIFY(Change(renamed, {QStringLiteral("ALTER TABLE ExtSchemaDefTable RENAME COLUMN CoreTablePK TO PK")}));
  SampleDataConnection other(renamed);
  // Asks with 0x40 alone, so no other kind of field adds to the count or to the errors.
  const StatusLog second = Run([&](auto cb) { return other.RetrieveFields(0x40, nullptr, nullptr, cb); });
  QVERIFY(second.Succeeded());
  QCOMPARE(second.Results<FieldSet>()->CountFields(), qsizetype(0));
  const QStringList errors = second.Results<FieldSet>()->GetRetrievalErrors();
  QCOMPARE(errors.size(), qsizetype(3));  // one per active definition
  for (const QString& error : errors)
    QVERIFY2(error.startsWith(QStringLiteral("Database Error (DCC.RFT.LDBE.T): ")), qPrintable(error));
}

void tst_RetrievalFailures::unsafeFieldNameIsRefused() {
  SampleDataConnection connection(SampleFile());
  auto fields = std::make_shared<FieldSet>();
  // A template file names fields as it likes; this one would end the statement.
  fields->AddField(std::make_shared<FieldInfo_BuiltIn>(QStringLiteral("DOB FROM Teachers --"), 0));
  const StatusLog log = Run(
      [&](auto cb) { return connection.RetrieveStudents(HighSchool(), false, nullptr, fields, nullptr, nullptr, cb); });
  // BadParameters and not DatabaseError: the name is refused before any statement containing it
  // reaches the database.
  QCOMPARE(log.Last().errorIdentifier, kPrefix + QStringLiteral("BadParameters"));
  QCOMPARE(
      log.Last().userMessage,
      QStringLiteral("The student field \"DOB FROM Teachers --\" cannot be read: \"DOB FROM Teachers --\" is not a "
                     "valid table or column name. (DCC.RSTT.BP.ID)"));
}

void tst_RetrievalFailures::studentsWithoutListsKeepTheirTexts() {
  RecordingServices services;
  SampleDataConnection connection(SampleFile());
  const auto middle = std::make_shared<School>(2, QStringLiteral("Cedar Ridge Middle School"), 200, 6, 8);
  const StatusLog log = Run([&](auto cb) {
    // The null arguments leave the retrieval without house and team lists to match the students'
    // texts against.
    return connection.RetrieveStudents(middle, false, nullptr, std::make_shared<FieldSet>(), nullptr, nullptr, cb);
  });
  QVERIFY(log.Succeeded());
  const auto results = log.Results<StudentsRetrievalResults>();
  QSet<QString> houses;
  for (qsizetype n = 1; n <= results->CountStudentDatas(); ++n) {
    houses.insert(results->StudentData(n)->House());
    // Without the lists, the next-year values stay empty, while the current house keeps its text.
    QCOMPARE(results->StudentData(n)->NextYearHouse(), QString());
    QCOMPARE(results->StudentData(n)->NextYearTeam(), QString());
  }
  // The double space shows that the text comes straight from the record and was not tidied on the
  // way.
  QVERIFY(houses.contains(QStringLiteral("Red  House")));  // as typed, unmatched
  // One alert for the whole retrieval, not one per student.
  QCOMPARE(services.beeps, 1);
}

void tst_RetrievalFailures::postgresMissingTable() {
  // QSKIP leaves the function, so nothing below runs without a test server.
  if (!HavePostgres()) QSKIP(NoPostgresReason());
  const QString password = qEnvironmentVariable("QVL_PG_PASSWORD");
  ODBCConnection connection(qEnvironmentVariable("QVL_PG_EMPTY_DSN"), password);
  // The constructor merely starts the login. Waiting here makes sure that the errors below come
  // from the missing tables and not from the connection.
  QVERIFY(WaitForOpen(connection));
  const StatusLog terms = Run([&](auto cb) { return connection.RetrieveTerms(HighSchool(), false, cb); });
  QCOMPARE(terms.Last().errorIdentifier, kPrefix + QStringLiteral("DatabaseError"));
  // PostgreSQL turns unquoted names into lower case, hence "terms". The driver puts its own words
  // around the server's, so the text is searched for and not compared as a whole.
  QVERIFY2(terms.Last().userMessage.startsWith(QStringLiteral("Database Error (DCC.RTT): ")) &&
               terms.Last().userMessage.contains(QStringLiteral("\"terms\" does not exist")),
           qPrintable(terms.Last().userMessage));
  QVERIFY(!terms.Last().userMessage.contains(password));

  // The field retrieval goes on without the catalogues, noting each problem.
  const StatusLog fields = Run([&](auto cb) { return connection.RetrieveFields(0x51, nullptr, nullptr, cb); });
  QVERIFY(fields.Succeeded());
  const auto set = fields.Results<FieldSet>();
  // These fields do not depend on the catalogue tables, so an empty database still yields all 130.
  // No exclusions are given, so SSN is among them.
  QCOMPARE(set->CountFields(), qsizetype(130));
  QCOMPARE(set->CountRetrievalErrors(), qsizetype(2));
  // Each catalogue that cannot be read leaves one entry with its own code, and the second one is
  // still tried after the first has failed.
  QVERIFY(set->RetrievalError(1).startsWith(QStringLiteral("Database Error (DCC.RFT.LCS): ")));
  QVERIFY(set->RetrievalError(2).startsWith(QStringLiteral("Database Error (DCC.RFT.LDBE.D): ")));
}

void tst_RetrievalFailures::postgresWrongPasswordIsNeverShown() {
  if (!HavePostgres()) QSKIP(NoPostgresReason());
  // Built from the real password so that it is certain to differ from it. This is the text that
  // must not turn up in any notice.
  const QString wrong = QStringLiteral("not-") + qEnvironmentVariable("QVL_PG_PASSWORD");
  ODBCConnection connection(qEnvironmentVariable("QVL_PG_DSN"), wrong);
  // Optional, so that "not called yet" can be told from "called with false".
  std::optional<bool> opened;
  connection.WhenOpened([&](bool ok) { opened = ok; });
  // Asked for before the refusal is known: it runs after it, without a
  // database.
  const StatusLog log = Run([&](auto cb) { return connection.RetrieveSchools(cb); });
  QVERIFY(opened.has_value());
  QVERIFY(!*opened);
  QCOMPARE(connection.OpenState(), DatabaseConnectionCore::kOpenFailed);
  // DatabaseNil tells a caller that there was no open database, as opposed to a query that failed.
  QCOMPARE(log.Last().errorIdentifier, kPrefix + QStringLiteral("DatabaseNil"));
  QCOMPARE(log.Last().userMessage, QStringLiteral("(DCC.RST.DBN)"));
  // Looks at each notice, not just the last, since the driver's refusal could have been passed on
  // in an earlier one.
  for (const Notice& notice : log.notices) QVERIFY(!notice.userMessage.contains(wrong));
  // Nothing of the connection is left behind under a name that could be
  // looked up, once the workers of closed connections have ended.
  QTRY_COMPARE_WITH_TIMEOUT(Connection::CountClosingWorkers(), 0, 30000);
  // The connection of this test still exists at this point, so a failed login must have removed
  // its own name without waiting for the destructor.
  for (const QString& name : QSqlDatabase::connectionNames())
    QVERIFY(!name.startsWith(QStringLiteral("zelk_PS.Connection.")));
}

// Two ways to fail: a known data source whose server does not answer, and a name that no data
// source has.
void tst_RetrievalFailures::postgresServerNotThere_data() {
  QTest::addColumn<QString>("dataSource");
  QTest::newRow("no server on the port") << qEnvironmentVariable("QVL_PG_DOWN_DSN");
  QTest::newRow("no such data source") << QStringLiteral("NoSuchDataSource");
}

void tst_RetrievalFailures::postgresServerNotThere() {
  if (!HavePostgres()) QSKIP(NoPostgresReason());
  QFETCH(QString, dataSource);
  ODBCConnection connection(dataSource, qEnvironmentVariable("QVL_PG_PASSWORD"));
  // The constructor only started the login; the failure is heard later.
  QCOMPARE(connection.OpenState(), DatabaseConnectionCore::kOpening);
  std::optional<bool> opened;
  connection.WhenOpened([&](bool ok) { opened = ok; });
  // Registering must not call back at once. The outcome arrives through the event loop, which has
  // not run since the constructor.
  QVERIFY(!opened.has_value());
  // The time limit is generous because the driver decides how long it tries before it gives up.
  QTRY_VERIFY_WITH_TIMEOUT(opened.has_value(), 30000);
  QVERIFY(!*opened);
  // A callback registered afterwards hears it too, from the event loop.
  std::optional<bool> late;
  connection.WhenOpened([&](bool ok) { late = ok; });
  // The outcome is known by now, and still the callback waits for the event loop. Callers can
  // therefore rely on WhenOpened returning before their callback runs.
  QVERIFY(!late.has_value());
  QTRY_VERIFY(late.has_value());
  QVERIFY(!*late);
}

namespace {
// Runs validation directly, on the connection's worker thread.
class ValidatingConnection : public ODBCConnection {
 public:
  using ODBCConnection::ODBCConnection;
  // Qt allows a database connection to be used only in the thread that created it, so the check is
  // sent to the worker. Capturing local variables by reference is correct because the call waits
  // until the worker is done.
  bool Students(const StudentDataList& students) {
    bool valid = false;
    RunOnWorkerThreadAndWait([&] { valid = ValidateStudentsData(students); });
    return valid;
  }
};
}  // namespace

void tst_RetrievalFailures::postgresValidationNoticesAlteredRecords() {
  if (!HavePostgres()) QSKIP(NoPostgresReason());
  ValidatingConnection connection(qEnvironmentVariable("QVL_PG_DSN"), qEnvironmentVariable("QVL_PG_PASSWORD"));
  QVERIFY(WaitForOpen(connection));
  const StatusLog log = Run([&](auto cb) {
    return connection.RetrieveStudents(HighSchool(), false, nullptr, std::make_shared<FieldSet>(), nullptr, nullptr,
                                       cb);
  });
  QVERIFY2(log.Succeeded(), qPrintable(log.Describe()));
  const auto read = log.Results<StudentsRetrievalResults>()->GetStudentDataList();
  // The list exactly as read must pass first. Otherwise the refusals below would prove nothing.
  QVERIFY(connection.Students(*read));

  const auto first = read->StudentData(1);
  // Rebuilds the first student with the given last name and number and puts it behind the
  // unchanged second student. The faulty record comes last, so a check that stopped after one good
  // record would miss it.
  const auto altered = [&](const QString& last, qint64 number) {
    StudentDataList list;
    list.AddStudent(read->StudentData(2));
    // The later values are zeros and empty texts and not the student's own. The first check below
    // must pass all the same, so validation may not depend on them.
    list.AddStudent(std::make_shared<StudentData>(first->ID(), number, first->Gender(), last, first->FirstName(),
                                                  first->MiddleName(), first->GradeLevel(), 0, 0, QString(), QString(),
                                                  QString(), QString(), nullptr, false));
    return list;
  };
  // The rebuilt record with its true name and number passes, so the refusals that follow come from
  // the one value changed in each.
  QVERIFY(connection.Students(altered(first->LastName(), first->StudentNumber())));
  QVERIFY(!connection.Students(altered(first->LastName() + u'x', first->StudentNumber())));
  // The id stays the same, so the number has to be compared as well: finding the student by id is
  // not enough.
  QVERIFY(!connection.Students(altered(first->LastName(), first->StudentNumber() + 1)));
  // An empty last name is a difference like any other and must not be taken as "nothing to
  // compare".
  QVERIFY(!connection.Students(altered(QString(), first->StudentNumber())));
}

QVL_TEST_CLASS(tst_RetrievalFailures)
#include "tst_RetrievalFailures.moc"
