#pragma once
// The worker side of a database connection: it owns the database, opens and
// closes it on the worker thread, and runs every retrieval. It outlives its
// connection when the connection closes during a statement or a login, so
// nothing here may refer to the connection; what it reports goes through
// the connection's mailbox, which is empty once the connection is gone.

#include "zelk_PS_DatabaseConnectionCore.h"

#include <QSqlDatabase>

#include <optional>

struct sqlite3;

namespace zelk_PS {

class ResultCursor;

class DatabaseConnectionCore::Worker : public RetrievalWorker {
 public:
  Worker();
  ~Worker() override;

  virtual SQLDialect Dialect() const { return SQLDialect(SQLDialect::kCore); }

  // True when every record reads back unchanged through a lookup of its
  // own; the base class cannot tell and answers false.
  virtual bool ValidateSectionsData(const SectionDataSet& sections, const QString& sectionsTable,
                                    const QString& coursesTable);
  virtual bool ValidateStudentsData(const StudentDataList& students);
  virtual bool ValidateTeachersData(const TeacherDataList& teachers);

  // Opens the database; what AfterOpen learnt of it, or nothing when it
  // could not be opened.
  std::optional<QString> Open(const QString& driver, const std::function<void(QSqlDatabase&)>& configure,
                              const QString& password);
  // Closes the database and removes it from Qt's list of connections.
  void CloseDatabase();

 protected:
  // After a successful open: learns what it needs of the database and
  // answers what the connection should hear of it; nothing when the
  // database will not do after all.
  virtual std::optional<QString> AfterOpen() { return QString(); }

  QSqlDatabase& Database() { return pDatabase; }
  bool HasOpenDatabase() const { return pDatabase.isValid() && pDatabase.isOpen(); }

  friend class DatabaseConnectionCore;

  void RetrieveSchools_Threaded() override;
  void RetrieveTerms_Threaded() override;
  void RetrieveCourses_Threaded() override;
  void RetrieveHouses_Threaded() override;
  void RetrieveTeams_Threaded() override;
  void RetrieveTeachers_Threaded() override;
  void RetrieveSections_Threaded() override;
  void RetrieveStudents_Threaded() override;
  void RetrieveFields_Threaded() override;

  // Frame helpers shared by the retrievals.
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
  void ReportRowProgress(qint64 row, qint64 total, bool halved);

 private:
  QSqlDatabase pDatabase;
  // The SQLite handle behind a QSQLITE database, read directly.
  sqlite3* pSQLite = nullptr;
  QString pConnectionName;
};

}  // namespace zelk_PS
