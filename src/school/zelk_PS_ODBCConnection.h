#pragma once
// The school database, reached through an ODBC data source with the
// read-only reporting account. A data source whose driver reports an SQLite
// database is read in the SQLite dialect and is not validated.
//
// Constructing one starts the login on the connection's worker and returns
// at once; a data source that refuses, or does not answer within the login
// timeout, is reported through WhenOpened (and every retrieval asked for
// fails with DatabaseNil).

#include "zelk_PS_DatabaseConnectionCore.h"

namespace zelk_PS {

class ODBCConnection : public DatabaseConnectionCore {
 public:
  class Worker;

  // The password is handed to the driver and not kept.
  ODBCConnection(const QString& dataSourceName, const QString& password);
  ~ODBCConnection() override;

  SQLDialect Dialect() const override;
  // What the driver reports as the database system ("PostgreSQL",
  // "SQLite", ...), once the connection is open.
  const QString& DBMSName() const { return pDBMSName; }
  bool IsSQLiteDatabase() const { return pIsSQLite; }

  // Validation finds drivers that alter values on the way. It is skipped for
  // SQLite databases unless asked for here (for measuring it, say).
  void SetValidateSQLiteDatabases(bool validate);

  // The account every connection logs in with; a setting, so that sites
  // whose reporting account is named differently can still connect.
  static QString ReportingAccountName();
  static void SetReportingAccountName(const QString& name);
  // How long a login may take before it counts as failed, in seconds
  // (15 unless set; at least 1). A data source that never answers would
  // otherwise keep its worker for ever.
  static int LoginTimeoutSeconds();
  static void SetLoginTimeoutSeconds(int seconds);

 protected:
  void OpenFinished(bool opened, const QString& details) override;

 private:
  ODBCConnection(std::shared_ptr<Worker> worker, const QString& dataSourceName, const QString& password);

  std::shared_ptr<Worker> pODBCWorker;
  QString pDBMSName;
  bool pIsSQLite = false;
};

}  // namespace zelk_PS
