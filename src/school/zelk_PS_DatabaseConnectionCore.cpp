/*
 * Opens and closes a database on a worker thread and turns query rows into lists of schools,
 * terms, houses and teams. The connection object posts jobs to its Worker, and the Worker hands
 * the outcome of an opening back through RunOnOwner, so pOpenState and the waiting callbacks stay
 * on the owner's side. A retrieval runs through fixed stages: database check, parameters where it
 * needs them, statement, column check, rows, result. A stage that fails reports through Fail and
 * ends the retrieval, so the result is delivered only after the last row was read.
 */
#include "zelk_PS_DatabaseConnectionCore_Worker.h"

#include "TextUtil.h"
#include "zelk_PS_DatabaseRows.h"
#include "zelk_PS_ResultCursor.h"
#include "zelk_PS_RetrievalParameters.h"
#include "zelk_PS_SQLStatements.h"
#include "zelk_PS_School.h"
#include "zelk_PS_Course.h"
#include "zelk_PS_House.h"
#include "zelk_PS_Team.h"
#include "zelk_PS_Term.h"
#include "zelk_PS_TermSet.h"

#include <QDate>
#include <QDateTime>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <QSqlDriver>

#include <sqlite3.h>

#include <algorithm>
#include <atomic>

namespace zelk_PS {

namespace {

// Makes each connection name unique within the process, since Qt replaces an existing connection
// when a name is added twice. Atomic, so workers created on different threads cannot draw the same
// number.
std::atomic<quint64> g_connectionCounter{0};

// The SQLite handle of a QSQLITE database, when it can be used with the
// SQLite this program is linked with: Qt's driver must use the same
// library (as Debian's does), which the versions it reports confirm.
sqlite3* DirectSQLiteHandle(QSqlDatabase& database) {
  // Null is a normal answer here: OpenCursor then goes through Qt's database instead of the direct
  // handle.
  if (database.driverName() != u"QSQLITE" || !database.driver()) return nullptr;
  const QVariant handle = database.driver()->handle();
  // The variant's type name is checked before the cast below, which would otherwise reinterpret
  // whatever another driver stores as its handle.
  if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0) return nullptr;
  QSqlQuery version(database);
  if (!version.exec(QStringLiteral("SELECT sqlite_version()")) || !version.next() ||
      version.value(0).toString() != QString::fromLatin1(sqlite3_libversion()))
    return nullptr;
  // constData() points at the pointer stored inside the variant, hence the cast to a pointer to a
  // pointer and the dereference.
  return *static_cast<sqlite3* const*>(handle.constData());
}

}  // namespace

// --- The connection (main thread) ---------------------------------------------

DatabaseConnectionCore::DatabaseConnectionCore(std::shared_ptr<Worker> worker)
    : pWorker(worker ? std::move(worker) : std::make_shared<Worker>()) {
  UseSeparateWorkerSide(pWorker);
}

DatabaseConnectionCore::~DatabaseConnectionCore() { ShutDown(); }

void DatabaseConnectionCore::ShutDown() {
  // Runs once only: a subclass destructor may have called it already when the base destructor
  // calls it again.
  if (pShutDown) return;
  pShutDown = true;
  // Callbacks waiting for the opening hear nothing more.
  pOpenCallbacks.clear();
  // The job holds its own shared_ptr, so the worker side outlives this connection until its
  // database is closed.
  CloseWorker([worker = pWorker] { worker->CloseDatabase(); });
}

void DatabaseConnectionCore::StartOpening(const QString& driver, std::function<void(QSqlDatabase&)> configure,
                                          const QString& password) {
  pOpenState = kOpening;
  // Everything is captured by value because the caller has long returned when the job runs. Open
  // answers with an optional: no value means failure, a value means success and carries the
  // details, which may be empty text.
  PostToWorker([worker = pWorker, driver, configure = std::move(configure), password] {
    const std::optional<QString> details = worker->Open(driver, configure, password);
    worker->RunOnOwner([opened = details.has_value(), text = details.value_or(QString())](Connection& connection) {
      static_cast<DatabaseConnectionCore&>(connection).FinishOpening(opened, text);
    });
  });
}

bool DatabaseConnectionCore::OpenAndWait(const QString& driver, const std::function<void(QSqlDatabase&)>& configure) {
  std::optional<QString> details;
  // Capturing by reference is sound only because this call blocks until the job is done; the same
  // lambda in PostToWorker would outlive its locals.
  RunOnWorkerThreadAndWait([&] { details = pWorker->Open(driver, configure, QString()); });
  FinishOpening(details.has_value(), details.value_or(QString()));
  return details.has_value();
}

void DatabaseConnectionCore::WhenOpened(std::function<void(bool opened)> callback) {
  if (!callback) return;
  // While opening is pending the callback is only stored, and FinishOpening calls it later;
  // ShutDown drops it uncalled.
  if (pOpenState == kOpening) {
    pOpenCallbacks.push_back(std::move(callback));
    return;
  }
  const bool opened = pOpenState == kOpen;
  // From the event loop, as when the opening is still to come; dropped if
  // the connection goes first.
  RunOnOwner([callback = std::move(callback), opened](Connection&) { callback(opened); });
}

void DatabaseConnectionCore::OpenFinished(bool, const QString&) {}

void DatabaseConnectionCore::FinishOpening(bool opened, const QString& details) {
  // The state is set before anyone is told, so OpenFinished and the callbacks already see the
  // final value in OpenState().
  pOpenState = opened ? kOpen : kOpenFailed;
  OpenFinished(opened, details);
  // The list is moved out first, so the loop does not run over a member that a callback could
  // change. A callback that calls WhenOpened again finds the state settled and is queued on the
  // event loop.
  const auto callbacks = std::move(pOpenCallbacks);
  pOpenCallbacks.clear();
  for (const auto& callback : callbacks) callback(opened);
}

bool DatabaseConnectionCore::ValidateSectionsData(const SectionDataSet& sections, const QString& sectionsTable,
                                                  const QString& coursesTable) {
  return pWorker->ValidateSectionsData(sections, sectionsTable, coursesTable);
}
bool DatabaseConnectionCore::ValidateStudentsData(const StudentDataList& students) {
  return pWorker->ValidateStudentsData(students);
}
bool DatabaseConnectionCore::ValidateTeachersData(const TeacherDataList& teachers) {
  return pWorker->ValidateTeachersData(teachers);
}

// --- The worker side (worker thread) -------------------------------------------

DatabaseConnectionCore::Worker::Worker()
    : pConnectionName(QStringLiteral("zelk_PS.Connection.") + Text::FromInt(qint64(++g_connectionCounter))) {}

// The database was closed and removed by the last job on the worker thread;
// a worker side whose thread never got that far only drops its handle.
DatabaseConnectionCore::Worker::~Worker() = default;

// Returns the details from AfterOpen on success and nullopt on failure. Must run on the worker
// thread, as Qt ties a connection to the thread that created it.
std::optional<QString> DatabaseConnectionCore::Worker::Open(const QString& driver,
                                                            const std::function<void(QSqlDatabase&)>& configure,
                                                            const QString& password) {
  pDatabase = QSqlDatabase::addDatabase(driver, pConnectionName);
  if (configure) configure(pDatabase);
  // open(user, password) passes the password on without storing it. The
  // ODBC driver puts it into the connection string as it stands, where a
  // ";" would end it early: such a value travels in braces, "}" doubled.
  const bool needsBraces = driver == u"QODBC" && (password.contains(u';') || password.contains(u'{') ||
                                                  password.contains(u'}') || password != password.trimmed());
  // With QODBC, the password a;b} has its brace doubled to a;b}} and is then wrapped, giving
  // {a;b}}}. Blanks at either end also call for braces. Other drivers get the password unchanged.
  const QString passed = needsBraces ? u'{' + QString(password).replace(u'}', QStringLiteral("}}")) + u'}' : password;
  if (pDatabase.isValid() && pDatabase.open(pDatabase.userName(), passed)) {
    // Set before AfterOpen, so that a statement run from there through OpenCursor already takes
    // the direct path.
    pSQLite = DirectSQLiteHandle(pDatabase);
    // An AfterOpen without a value counts as a failed opening even though the database did open;
    // control then falls through to CloseDatabase.
    if (std::optional<QString> details = AfterOpen()) return details;
  }
  CloseDatabase();
  return std::nullopt;
}

void DatabaseConnectionCore::Worker::CloseDatabase() {
  // The handle belongs to Qt's driver and is dead once the database closes, so it is forgotten
  // first.
  pSQLite = nullptr;
  if (!pDatabase.isValid()) return;
  pDatabase.close();
  // The member has to let go of the connection before removeDatabase, because Qt expects no
  // QSqlDatabase object to refer to a connection being removed.
  pDatabase = QSqlDatabase();
  QSqlDatabase::removeDatabase(pConnectionName);
}

// --- Shared helpers ----------------------------------------------------------

QString DatabaseConnectionCore::SafeStringValue(const QVariant& value) {
  // A database NULL becomes empty text, so callers cannot tell it from a stored empty string.
  if (!value.isValid() || value.isNull()) return {};
  switch (value.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar: return value.toString();
    case QMetaType::ULongLong: return QString::number(value.toULongLong());
    case QMetaType::QString: return value.toString();
    case QMetaType::Double:
    case QMetaType::Float: {
      // Five fixed decimals, then trimmed: 2.5 gives "2.50000" and ends as "2.5"; 100 gives
      // "100.00000", where the point stops the loop before it eats the zeros of the whole part,
      // and ends as "100".
      QString text = QString::number(value.toDouble(), 'f', 5);
      while (text.endsWith(u'0')) text.chop(1);
      if (text.endsWith(u'.')) text.chop(1);
      // A tiny negative such as -0.000001 rounds to "-0.00000" and is trimmed to "-0", which would
      // not compare equal to "0".
      if (text == u"-0") text = QStringLiteral("0");
      return text;
    }
    case QMetaType::QDate: return Text::DateToSQL(value.toDate());
    case QMetaType::QDateTime: {
      const QDateTime dateTime = value.toDateTime();
      // The time of day is dropped, so date columns read the same whether the driver delivers a
      // date or a date with time.
      return dateTime.isValid() ? Text::DateToSQL(dateTime.date()) : QString();
    }
    default: return value.toString();
  }
}

QString DatabaseConnectionCore::GetTermIDSelectionForSQL(const QString& tableName, const TermSet* termSet) {
  return SQLStatements::TermIDSelection(tableName, termSet);
}

// False means the failure has been reported, so callers just return. The code names the retrieval:
// "RST" gives "(DCC.RST.DBN)".
bool DatabaseConnectionCore::Worker::CheckDatabase(const QString& code) {
  if (HasOpenDatabase()) return true;
  Fail(QStringLiteral("DatabaseNil"), QStringLiteral("(DCC.") + code + QStringLiteral(".DBN)"));
  return false;
}

// Leaves the error text to the caller and reports nothing; Execute is the variant that also calls
// Fail.
std::unique_ptr<ResultCursor> DatabaseConnectionCore::Worker::OpenCursor(const QString& text, QString* error) {
  return pSQLite ? ResultCursor::Execute(pSQLite, text, error) : ResultCursor::Execute(pDatabase, text, error);
}

std::unique_ptr<ResultCursor> DatabaseConnectionCore::Worker::Execute(const QString& text, const QString& errorPrefix) {
  QString error;
  std::unique_ptr<ResultCursor> cursor = OpenCursor(text, &error);
  if (!cursor) Fail(QStringLiteral("DatabaseError"), errorPrefix + error);
  return cursor;
}

// The statement must name its result column "C". nullopt means a failure already reported, while a
// result without rows counts as 0, so callers must test the optional and not the number.
std::optional<qint64> DatabaseConnectionCore::Worker::Count(const QString& text, const QString& errorPrefix,
                                                            const QString& code) {
  const std::unique_ptr<ResultCursor> query = Execute(text, errorPrefix);
  if (!query) return std::nullopt;
  const int column = query->IndexOf(QStringLiteral("C"));
  if (column < 0) {
    Fail(QStringLiteral("DBFieldMismatch"), QStringLiteral("(DCC.") + code + QStringLiteral(".DBFMM)"));
    return std::nullopt;
  }
  return query->Next() ? query->Int(column) : 0;
}

qint32 DatabaseConnectionCore::RowProgress(qint64 row, qint64 total, bool halved) {
  // Avoids dividing by zero. Otherwise row 50 of 200 gives 25, or 12 when halved, and row 30 of 20
  // is held at 100.
  if (total <= 0) return 0;
  const qint64 percent = std::clamp<qint64>(row * 100 / total, 0, 100);
  return qint32(halved ? percent / 2 : percent);
}

qint32 DatabaseConnectionCore::ValidationProgress(qint64 row, qint64 total) {
  if (total <= 0) return 50;
  // Continues where the halved RowProgress ends: row 50 of 200 gives 50 + 12 = 62.
  return qint32(std::clamp<qint64>(50 + row * 100 / total / 2, 0, 100));
}

void DatabaseConnectionCore::Worker::ReportRowProgress(qint64 row, qint64 total, bool halved) {
  // Reporting only at each 25th row keeps a long retrieval from flooding its listener with
  // progress.
  if (row % 25 == 0) ProcessAsyncRetrieval_Progress(RowProgress(row, total, halved));
}

bool DatabaseConnectionCore::Worker::ValidateSectionsData(const SectionDataSet&, const QString&, const QString&) {
  return false;
}
bool DatabaseConnectionCore::Worker::ValidateStudentsData(const StudentDataList&) { return false; }
bool DatabaseConnectionCore::Worker::ValidateTeachersData(const TeacherDataList&) { return false; }

// --- Schools, terms, houses, teams -------------------------------------------

void DatabaseConnectionCore::Worker::RetrieveSchools_Threaded() {
  auto schools = std::make_shared<SchoolList>();
  if (!CheckDatabase(QStringLiteral("RST"))) return;
  const std::unique_ptr<ResultCursor> query =
      Execute(SQLStatements::Schools(), QStringLiteral("Database Error (DCC.RST): "));
  if (!query) return;
  // The numbers passed to rows below are positions in this list, so reordering the names means
  // changing the reads as well.
  DatabaseRows rows(*query, {"id", "Name", "School_Number", "Low_Grade", "High_Grade"});
  if (!rows.IsComplete()) return Fail(QStringLiteral("DBFieldMismatch"), QStringLiteral("(DCC.RST.DBFMM)"));
  while (query->Next()) {
    // A cancelled retrieval ends here with neither a result nor a failure, and the partly filled
    // list is discarded.
    if (RetrievalCancelled()) return;
    schools->AddSchool(std::make_shared<School>(rows.Int(0), rows.Text(1), rows.Int(2), rows.Int(3), rows.Int(4)));
  }
  ProcessAsyncRetrieval_FinishedSuccessfully(schools);
}

void DatabaseConnectionCore::Worker::RetrieveTerms_Threaded() {
  auto terms = std::make_shared<TermSet>();
  if (!CheckDatabase(QStringLiteral("RTT"))) return;
  RetrievalParameters parameters([this](const QString& key) { return RetrievalParameter(key); }, QStringLiteral("RTT"));
  const auto school = parameters.Object<School>(QStringLiteral("School"), true);
  const bool useScheduleSide = parameters.Boolean(QStringLiteral("UseScheduleSide"));
  // Has to come before school is used: the check is what stands between a missing required
  // parameter and the dereference in the statement below.
  if (parameters.HasProblem()) return Fail(QStringLiteral("BadParameters"), parameters.FailureCode());

  const std::unique_ptr<ResultCursor> query =
      Execute(SQLStatements::Terms(Dialect(), school->SchoolNumber_String(), useScheduleSide),
              QStringLiteral("Database Error (DCC.RTT): "));
  if (!query) return;
  DatabaseRows rows(*query, {"ID", "Name", "Abbreviation", "YearID", "FirstDay", "LastDay"});
  if (!rows.IsComplete()) return Fail(QStringLiteral("DBFieldMismatch"), QStringLiteral("(DCC.RTT.DBFMM)"));
  while (query->Next()) {
    if (RetrievalCancelled()) return;
    terms->AddTerm(
        std::make_shared<Term>(rows.Int(0), rows.Text(1), rows.Text(2), rows.Int(3), rows.Date(4), rows.Date(5)));
  }
  ProcessAsyncRetrieval_FinishedSuccessfully(terms);
}

void DatabaseConnectionCore::Worker::RetrieveHouses_Threaded() {
  auto houses = std::make_shared<HouseList>();
  if (!CheckDatabase(QStringLiteral("RHT"))) return;
  RetrievalParameters parameters([this](const QString& key) { return RetrievalParameter(key); }, QStringLiteral("RHT"));
  const auto school = parameters.Object<School>(QStringLiteral("School"), true);
  if (parameters.HasProblem()) return Fail(QStringLiteral("BadParameters"), parameters.FailureCode());

  const auto sql = SQLStatements::Houses(school->SchoolNumber_String());
  // The count serves only as the total for the progress. The ".1" and ".2" in the prefixes tell
  // which of the two statements failed.
  const auto total = Count(sql.count, QStringLiteral("Database Error (DCC.RHT.1): "), QStringLiteral("RHT"));
  if (!total) return;
  const std::unique_ptr<ResultCursor> query = Execute(sql.main, QStringLiteral("Database Error (DCC.RHT.2): "));
  if (!query) return;
  DatabaseRows rows(*query, {"ID", "Description"});
  if (!rows.IsComplete()) return Fail(QStringLiteral("DBFieldMismatch"), QStringLiteral("(DCC.RHT.DBFMM)"));
  // Rows are numbered from 1, so the first progress report comes at row 25 and lists shorter than
  // that send none.
  for (qint64 row = 1; query->Next(); ++row) {
    if (RetrievalCancelled()) return;
    houses->AddHouse(std::make_shared<House>(rows.Int(0), rows.Text(1)));
    ReportRowProgress(row, *total, false);
  }
  ProcessAsyncRetrieval_FinishedSuccessfully(houses);
}

void DatabaseConnectionCore::Worker::RetrieveTeams_Threaded() {
  auto teams = std::make_shared<TeamList>();
  if (!CheckDatabase(QStringLiteral("RTMT"))) return;
  // Teams use "RTMT" in their codes because "RTT" already stands for the terms.
  RetrievalParameters parameters([this](const QString& key) { return RetrievalParameter(key); },
                                 QStringLiteral("RTMT"));
  const auto school = parameters.Object<School>(QStringLiteral("School"), true);
  if (parameters.HasProblem()) return Fail(QStringLiteral("BadParameters"), parameters.FailureCode());

  const auto sql = SQLStatements::Teams(school->SchoolNumber_String());
  const auto total = Count(sql.count, QStringLiteral("Database Error (DCC.RTMT.1): "), QStringLiteral("RTMT"));
  if (!total) return;
  const std::unique_ptr<ResultCursor> query = Execute(sql.main, QStringLiteral("Database Error (DCC.RTMT.2): "));
  if (!query) return;
  DatabaseRows rows(*query, {"ID", "Name"});
  if (!rows.IsComplete()) return Fail(QStringLiteral("DBFieldMismatch"), QStringLiteral("(DCC.RTMT.DBFMM)"));
  for (qint64 row = 1; query->Next(); ++row) {
    if (RetrievalCancelled()) return;
    teams->AddTeam(std::make_shared<Team>(rows.Int(0), rows.Text(1)));
    // Not halved, since no validation pass follows and reading the rows covers the whole 0 to 100.
    ReportRowProgress(row, *total, false);
  }
  ProcessAsyncRetrieval_FinishedSuccessfully(teams);
}

}  // namespace zelk_PS
