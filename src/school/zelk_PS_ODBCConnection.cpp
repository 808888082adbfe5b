#include "zelk_PS_ODBCConnection.h"

#include "TextUtil.h"
#include "zelk_PS_Exceptions.h"

#include <QMutex>
#include <QSqlDriver>
#include <QVariant>

#include <sql.h>
#include <sqlext.h>

namespace zelk_PS {

namespace {

QMutex g_accountMutex;
QString g_accountName;

// Asked of the driver itself: Qt reports no database type for some ODBC
// drivers (SQLite's among them).
QString QueryDBMSName(const QSqlDatabase& database) {
  // The ODBC driver's handle is the connection handle (SQLHDBC, a void*).
  const QVariant handle = database.driver() ? database.driver()->handle() : QVariant();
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
  if (g_accountName.isEmpty()) return QStringLiteral("qvlreporter");
  return g_accountName;
}

void ODBCConnection::SetReportingAccountName(const QString& name) {
  QMutexLocker lock(&g_accountMutex);
  g_accountName = Text::Trim(name);
}

ODBCConnection::ODBCConnection(const QString& dataSourceName, const QString& password) {
  const QString account = ReportingAccountName();
  const bool opened = OpenDatabase(
      QStringLiteral("QODBC"),
      [&](QSqlDatabase& database) {
        database.setDatabaseName(dataSourceName);
        database.setUserName(account);
      },
      password);
  if (!opened) {
    ShutDown();
    throw Exceptions::Core();
  }
  RunOnWorkerThreadAndWait([this] {
    pDBMSName = QueryDBMSName(Database());
    pIsSQLite = Text::Equals(pDBMSName, QStringLiteral("SQLite"));
  });
}

ODBCConnection::~ODBCConnection() { ShutDown(); }

SQLDialect ODBCConnection::Dialect() const { return SQLDialect(pIsSQLite ? SQLDialect::kSQLite : SQLDialect::kODBC); }

}  // namespace zelk_PS
