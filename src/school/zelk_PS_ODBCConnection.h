#pragma once
// The school database, reached through an ODBC data source with the
// read-only reporting account. A data source whose driver reports an SQLite
// database is read in the SQLite dialect and is not validated.
// A subclass that overrides anything the worker runs must call ShutDown()
// first thing in its destructor.

#include "zelk_PS_DatabaseConnectionCore.h"

namespace zelk_PS {

class ODBCConnection : public DatabaseConnectionCore {
 public:
  // Connects at once; throws Exceptions::Core without a message when the
  // data source refuses (the caller says so in its own words). The password
  // is handed to the driver and not kept.
  ODBCConnection(const QString& dataSourceName, const QString& password);
  ~ODBCConnection() override;

  SQLDialect Dialect() const override;
  // What the driver reports as the database system ("PostgreSQL", "SQLite", ...).
  const QString& DBMSName() const { return pDBMSName; }
  bool IsSQLiteDatabase() const { return pIsSQLite; }

  // Validation finds drivers that alter values on the way. It is skipped for
  // SQLite databases unless asked for here (for measuring it, say).
  void SetValidateSQLiteDatabases(bool validate) { pValidateSQLite = validate; }

  // The account every connection logs in with; a setting, so that sites
  // whose reporting account is named differently can still connect.
  static QString ReportingAccountName();
  static void SetReportingAccountName(const QString& name);

 protected:
  bool ValidateSectionsData(const SectionDataSet& sections, const QString& sectionsTable,
                            const QString& coursesTable) override;
  bool ValidateStudentsData(const StudentDataList& students) override;
  bool ValidateTeachersData(const TeacherDataList& teachers) override;

 private:
  bool SkipsValidation() const { return pIsSQLite && !pValidateSQLite; }

  QString pDBMSName;
  bool pIsSQLite = false;
  bool pValidateSQLite = false;
};

}  // namespace zelk_PS
