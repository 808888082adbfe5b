#pragma once
// The retrievals themselves: the statements of every kind of record, how
// rows become records, and the failure codes. The two concrete connections
// differ only in their dialect and in whether they check the data they read.
// Everything that touches the database runs on the connection's worker
// thread.

#include "zelk_PS_Connection.h"
#include "zelk_PS_SQLDialect.h"

#include <QSqlDatabase>

#include <optional>

class QVariant;
struct sqlite3;

namespace zelk_PS {

class ResultCursor;

class DatabaseConnectionCore : public Connection {
 public:
  DatabaseConnectionCore();
  ~DatabaseConnectionCore() override;

  // The text of a value that may come back as number, text or date: empty
  // for no value, plain decimal for integers, at most five decimals (no
  // trailing zeros) for fractions, "YYYY-MM-DD" for dates.
  static QString SafeStringValue(const QVariant& value);
  // "Sections.TermID=2701 or Sections.TermID=2702"; empty without terms.
  static QString GetTermIDSelectionForSQL(const QString& tableName, const TermSet* termSet);

  // The dialect hooks; see SQLDialect.
  virtual SQLDialect Dialect() const { return SQLDialect(SQLDialect::kCore); }
  QString SQLFirstDay() const { return Dialect().SQLFirstDay(); }
  QString SQLLastDay() const { return Dialect().SQLLastDay(); }
  QString SectionsTeamSQL() const { return Dialect().SectionsTeamSQL(); }
  QString ConvertFieldNameSQLPartToChar(const QString& expression) const {
    return Dialect().ConvertFieldNameSQLPartToChar(expression);
  }

 protected:
  // Worker thread. True when every record reads back unchanged through a
  // lookup of its own; the base class cannot tell and answers false.
  virtual bool ValidateSectionsData(const SectionDataSet& sections, const QString& sectionsTable,
                                    const QString& coursesTable);
  virtual bool ValidateStudentsData(const StudentDataList& students);
  virtual bool ValidateTeachersData(const TeacherDataList& teachers);

  // The concrete connections open their database on the worker thread with
  // this, under a connection name of their own. A password is handed to the
  // driver for this one open only and is not kept.
  bool OpenDatabase(const QString& driver, const std::function<void(QSqlDatabase&)>& configure,
                    const QString& password = QString());
  // Closes the database and stops the worker; every subclass destructor
  // calls it first.
  void ShutDown();
  // Worker thread.
  QSqlDatabase& Database() { return pDatabase; }
  bool HasOpenDatabase() const { return pDatabase.isValid() && pDatabase.isOpen(); }

  void RetrieveSchools_Threaded() override;
  void RetrieveTerms_Threaded() override;
  void RetrieveCourses_Threaded() override;
  void RetrieveHouses_Threaded() override;
  void RetrieveTeams_Threaded() override;
  void RetrieveTeachers_Threaded() override;
  void RetrieveSections_Threaded() override;
  void RetrieveStudents_Threaded() override;
  void RetrieveFields_Threaded() override;

  // Frame helpers shared by the retrievals (worker thread).
  void Fail(const QString& name, const QString& message) {
    ProcessAsyncRetrieval_Failed(ErrorIdentifier(name), message);
  }
  bool CheckDatabase(const QString& code);
  // Runs text; on failure answers nullptr with the database's message.
  std::unique_ptr<ResultCursor> OpenCursor(const QString& text, QString* error);
  // The same, reporting a failure as DatabaseError with errorPrefix + the
  // database's message.
  std::unique_ptr<ResultCursor> Execute(const QString& text, const QString& errorPrefix);
  // Reads column "C" of a count statement; nothing after reporting the failure.
  std::optional<qint64> Count(const QString& text, const QString& errorPrefix, const QString& code);
  // Percentage of row out of total, kept within 0..100 (also when the total
  // is 0 or the joins gave more rows than the count); halved for the
  // retrievals whose second half is validation.
  static qint32 RowProgress(qint64 row, qint64 total, bool halved);
  static qint32 ValidationProgress(qint64 row, qint64 total);
  void ReportRowProgress(qint64 row, qint64 total, bool halved);

 private:
  void CloseDatabase();

  QSqlDatabase pDatabase;
  // The SQLite handle behind a QSQLITE database, read directly (worker thread).
  sqlite3* pSQLite = nullptr;
  QString pConnectionName;
  bool pShutDown = false;
};

}  // namespace zelk_PS
