#pragma once
// The retrievals themselves: the statements of every kind of record, how
// rows become records, and the failure codes. The two concrete connections
// differ only in their dialect and in whether they check the data they read.
//
// Everything that touches the database lives in the connection's worker
// side (DatabaseConnectionCore::Worker, zelk_PS_DatabaseConnectionCore_Worker.h),
// an object of its own that owns the database and runs only on the worker
// thread. The connection itself opens, asks and closes without waiting:
// closing leaves the worker side to finish its statement, close and remove
// its database on its own thread, and go.

#include "zelk_PS_Connection.h"
#include "zelk_PS_SQLDialect.h"

#include <functional>
#include <vector>

class QSqlDatabase;
class QVariant;

namespace zelk_PS {

class DatabaseConnectionCore : public Connection {
 public:
  class Worker;
  enum eOpenState { kOpening, kOpen, kOpenFailed };

  // worker: the worker side of the concrete class; a plain one when null.
  explicit DatabaseConnectionCore(std::shared_ptr<Worker> worker = nullptr);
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

  // Main thread: how opening the database went so far.
  eOpenState OpenState() const { return pOpenState; }
  // Main thread: callback(opened) once opening has succeeded or failed,
  // from the event loop (also when that is already known). Retrievals asked
  // for before then run after the opening; without a database they fail
  // with DatabaseNil.
  void WhenOpened(std::function<void(bool opened)> callback);

 protected:
  // Validation of what was read, on the worker thread only (see Worker).
  bool ValidateSectionsData(const SectionDataSet& sections, const QString& sectionsTable, const QString& coursesTable);
  bool ValidateStudentsData(const StudentDataList& students);
  bool ValidateTeachersData(const TeacherDataList& teachers);

  // Queues the opening on the worker and returns at once. The concrete
  // connections open their database this way, under a connection name of
  // their own. A password is handed to the driver for this one open only
  // and is not kept.
  void StartOpening(const QString& driver, std::function<void(QSqlDatabase&)> configure,
                    const QString& password = QString());
  // Opens while the caller waits: only for a local file, which opens in
  // moments. False when it cannot be opened.
  bool OpenAndWait(const QString& driver, const std::function<void(QSqlDatabase&)>& configure);
  // Main thread, once opening is over; details is what the worker side
  // learnt of the database (see Worker::AfterOpen).
  virtual void OpenFinished(bool opened, const QString& details);
  // Closes without waiting; every subclass destructor may call it first.
  void ShutDown();
  Worker& WorkerSide() const { return *pWorker; }

  // Percentage of row out of total, kept within 0..100 (also when the total
  // is 0 or the joins gave more rows than the count); halved for the
  // retrievals whose second half is validation.
  static qint32 RowProgress(qint64 row, qint64 total, bool halved);
  static qint32 ValidationProgress(qint64 row, qint64 total);

 private:
  void FinishOpening(bool opened, const QString& details);

  std::shared_ptr<Worker> pWorker;
  eOpenState pOpenState = kOpening;
  std::vector<std::function<void(bool)>> pOpenCallbacks;
  bool pShutDown = false;
};

}  // namespace zelk_PS
