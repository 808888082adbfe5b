/*
 * Opens an ODBC data source on a worker and works out which SQL dialect to use with it. The
 * constructor takes the current account and timeout and hands them to StartOpening; once the
 * database is open, the worker asks the driver for its system name. Connection and worker each
 * keep their own copy of that name and the SQLite flag, so each answers Dialect from its own
 * state. Until a name is known, both answer with the general ODBC dialect.
 */
#include "zelk_PS_ODBCConnection.h"

#include "TextUtil.h"
#include "zelk_PS_ODBCConnection_Worker.h"

#include <QMutex>
#include <QSqlDriver>
#include <QVariant>

#include <sql.h>
#include <sqlext.h>

#include <atomic>

namespace zelk_PS {

namespace {

// Guards g_accountName, since a QString may not be read while another thread assigns it. The
// timeout is a single atomic number and needs no lock.
QMutex g_accountMutex;
QString g_accountName;
std::atomic<int> g_loginTimeoutSeconds{15};

// Asked of the driver itself: Qt reports no database type for some ODBC
// drivers (SQLite's among them).
QString QueryDBMSName(const QSqlDatabase& database) {
  // The ODBC driver's handle is the connection handle (SQLHDBC, a void*).
  const QVariant handle = database.driver() ? database.driver()->handle() : QVariant();
  // The cast below reads the variant's raw storage as a SQLHANDLE, which is valid only if it holds
  // exactly that type. Another driver or handle type gives an empty name, meaning unknown.
  if (database.driverName() != u"QODBC" || handle.metaType() != QMetaType::fromType<SQLHANDLE>()) return {};
  SQLHANDLE connection = *static_cast<const SQLHANDLE*>(handle.constData());
  if (!connection) return {};
  SQLCHAR name[256] = {};
  SQLSMALLINT length = 0;
  const SQLRETURN result = SQLGetInfo(connection, SQL_DBMS_NAME, name, SQLSMALLINT(sizeof name), &length);
  if (!SQL_SUCCEEDED(result)) return {};
  return Text::Trim(QString::fromUtf8(reinterpret_cast<const char*>(name)));
}

}  // namespace

QString ODBCConnection::ReportingAccountName() {
  QMutexLocker lock(&g_accountMutex);
  // Empty stands for "not set", so storing an empty name brings the default account back.
  if (g_accountName.isEmpty()) return QStringLiteral("qvlreporter");
  return g_accountName;
}

void ODBCConnection::SetReportingAccountName(const QString& name) {
  QMutexLocker lock(&g_accountMutex);
  g_accountName = Text::Trim(name);
}

int ODBCConnection::LoginTimeoutSeconds() { return g_loginTimeoutSeconds.load(); }

// In ODBC a login timeout of 0 means waiting without limit, so 0 and negative values are raised to
// 1.
void ODBCConnection::SetLoginTimeoutSeconds(int seconds) { g_loginTimeoutSeconds.store(std::max(1, seconds)); }

ODBCConnection::ODBCConnection(const QString& dataSourceName, const QString& password)
    : ODBCConnection(std::make_shared<Worker>(), dataSourceName, password) {}

// The base is initialised before the members, so it has taken its copy of the pointer before the
// move empties the parameter.
ODBCConnection::ODBCConnection(std::shared_ptr<Worker> worker, const QString& dataSourceName, const QString& password)
    : DatabaseConnectionCore(worker), pODBCWorker(std::move(worker)) {
  // Account and timeout are read once here and captured by value, so a later change of either
  // setting affects only connections constructed afterwards. With the default timeout the option
  // reads "SQL_ATTR_LOGIN_TIMEOUT=15".
  const QString account = ReportingAccountName();
  const QString options = QStringLiteral("SQL_ATTR_LOGIN_TIMEOUT=") + Text::FromInt(LoginTimeoutSeconds());
  StartOpening(
      QStringLiteral("QODBC"),
      [dataSourceName, account, options](QSqlDatabase& database) {
        database.setDatabaseName(dataSourceName);
        database.setUserName(account);
        database.setConnectOptions(options);
      },
      password);
}

// Shutting down here, in the body, comes before pODBCWorker and the other members are destroyed.
ODBCConnection::~ODBCConnection() { ShutDown(); }

void ODBCConnection::SetValidateSQLiteDatabases(bool validate) { pODBCWorker->SetValidateSQLite(validate); }

void ODBCConnection::OpenFinished(bool opened, const QString& details) {
  // On success details is taken as the database system's name; after a failure it is dropped,
  // which leaves the name empty and the SQLite flag false.
  pDBMSName = opened ? details : QString();
  pIsSQLite = Text::Equals(pDBMSName, QStringLiteral("SQLite"));
}

SQLDialect ODBCConnection::Dialect() const { return SQLDialect(pIsSQLite ? SQLDialect::kSQLite : SQLDialect::kODBC); }

// --- The worker side -----------------------------------------------------------

std::optional<QString> ODBCConnection::Worker::AfterOpen() {
  pDBMSName = QueryDBMSName(Database());
  pIsSQLite = Text::Equals(pDBMSName, QStringLiteral("SQLite"));
  // An unknown name is still returned as a value, an empty text, and not as an empty optional.
  return pDBMSName;
}

SQLDialect ODBCConnection::Worker::Dialect() const {
  return SQLDialect(pIsSQLite ? SQLDialect::kSQLite : SQLDialect::kODBC);
}

}  // namespace zelk_PS
