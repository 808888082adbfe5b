#pragma once
// The background side of the school database access. A connection reads one
// kind of record at a time on its own long-lived worker thread and tells the
// caller how it goes: a started notice at once, progress notices while rows
// are read, and finally either the results or a failure. Every notice after
// the first reaches the main thread in the order it was sent.
//
// A connection is idle or busy with one retrieval; the delivery of the final
// notice makes it idle just before the callback hears of it, so a callback
// may start the next retrieval on the same connection.
//
// The main thread never waits for the worker of a database connection:
// opening happens on the worker (requests made meanwhile run after it),
// and closing gives the running retrieval up and returns at once, leaving
// the worker to finish its statement, close the database and end.

#include "Dictionary.h"
#include "zelk_PS_Fwd.h"
#include "zelk_PS_Shared.h"

#include <QString>

#include <any>
#include <functional>
#include <memory>

namespace zelk_PS {

class Connection;
class FieldExclusions;
class FieldSet;
struct ConnectionMailbox;
struct RetrievalRun;

// The side of a connection that runs on its worker thread: the retrieval
// methods and what they use to read their parameters and report. A
// connection is its own worker side unless it hands its retrievals to an
// object of their own (UseSeparateWorkerSide); only then can it close
// without waiting for a running statement.
class RetrievalWorker {
 public:
  RetrievalWorker() = default;
  RetrievalWorker(const RetrievalWorker&) = delete;
  RetrievalWorker& operator=(const RetrievalWorker&) = delete;
  virtual ~RetrievalWorker();

  // "org.quorvel.zelk_PS.Connection." + name.
  static QString ErrorIdentifier(const QString& name);

  // Worker thread: runs one retrieval to its end, unless it was given up
  // on before it started.
  void RunRetrieval(const std::shared_ptr<RetrievalRun>& run);

 protected:
  // The retrieval methods. Each reports exactly once through
  // ProcessAsyncRetrieval_Failed or _FinishedSuccessfully; the ones here
  // report NotImplemented.
  virtual void RetrieveSchools_Threaded();
  virtual void RetrieveTerms_Threaded();
  virtual void RetrieveCourses_Threaded();
  virtual void RetrieveHouses_Threaded();
  virtual void RetrieveTeams_Threaded();
  virtual void RetrieveTeachers_Threaded();
  virtual void RetrieveSections_Threaded();
  virtual void RetrieveStudents_Threaded();
  virtual void RetrieveFields_Threaded();

  // Worker thread: the current retrieval's parameter, nullptr when absent.
  const std::any* RetrievalParameter(const QString& key) const;
  // Worker thread: the owner no longer wants the answer; stop early.
  bool RetrievalCancelled() const;

  // Worker thread.
  void ProcessAsyncRetrieval_Progress(qint32 percentage, const QString& message = QString());
  void ProcessAsyncRetrieval_Failed(const QString& errorIdentifier, const QString& userMessage);
  void ProcessAsyncRetrieval_FinishedSuccessfully(std::shared_ptr<AsyncRetrievalResultsInterface> results,
                                                  const QString& message = QString());
  void SendAsyncRetrievalStatus(int state, qint32 progressPercentage,
                                std::shared_ptr<AsyncRetrievalResultsInterface> results, const QString& errorIdentifier,
                                const QString& userMessage);

  // Any thread: runs fn with the connection on the main thread, unless the
  // connection is gone by then.
  void RunOnOwner(std::function<void(Connection&)> fn) const;

 private:
  friend class Connection;
  std::shared_ptr<ConnectionMailbox> pMailbox;  // set before the worker first runs
  std::shared_ptr<RetrievalRun> pWorkerRun;     // worker thread only
};

class Connection : public RetrievalWorker {
 public:
  enum eAsyncRetrievalState {
    kStarted = 0,
    kProgress = 1,
    kFailed = 2,
    kFinishedSuccessfully = 3,
  };
  using AsyncRetrievalStatusDelegate =
      std::function<void(eAsyncRetrievalState state, qint32 progressPercentage,
                         const std::shared_ptr<AsyncRetrievalResultsInterface>& results, const QString& errorIdentifier,
                         const QString& userMessage)>;
  // Parameters of one retrieval by the keys "School", "UseScheduleSide", ...;
  // objects are held as std::shared_ptr of their own class.
  using ParameterDictionary = Dictionary<std::any>;

  enum class eRetrieval { Schools, Terms, Courses, Houses, Teams, Teachers, Sections, Students, Fields };

  Connection();
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;
  virtual ~Connection();

  // Each request answers whether it was accepted. A refused request
  // (after PrepareForDestruction, or while another retrieval runs) reports
  // its failure to its own callback, from the event loop, and leaves a
  // running retrieval alone.
  bool RetrieveSchools(AsyncRetrievalStatusDelegate status);
  bool RetrieveTerms(std::shared_ptr<School> school, bool useScheduleSide, AsyncRetrievalStatusDelegate status);
  bool RetrieveCourses(std::shared_ptr<School> school, bool useScheduleSide, AsyncRetrievalStatusDelegate status);
  bool RetrieveHouses(std::shared_ptr<School> school, AsyncRetrievalStatusDelegate status);
  bool RetrieveTeams(std::shared_ptr<School> school, AsyncRetrievalStatusDelegate status);
  bool RetrieveTeachers(std::shared_ptr<School> school, bool useOnlyActiveTeachers, std::shared_ptr<TeamDataList> teams,
                        AsyncRetrievalStatusDelegate status);
  bool RetrieveSections(std::shared_ptr<School> school, bool useScheduleSide, std::shared_ptr<TermSet> termSet,
                        std::shared_ptr<HouseDataList> houses, std::shared_ptr<TeamDataList> teams,
                        std::shared_ptr<TextDictionary> termMapping, const QString& defaultTermID,
                        std::shared_ptr<CourseList> courses, AsyncRetrievalStatusDelegate status);
  bool RetrieveStudents(std::shared_ptr<School> school, bool useNextYearFields, std::shared_ptr<GradesSet> grades,
                        std::shared_ptr<FieldSet> fieldSet, std::shared_ptr<HouseDataList> houses,
                        std::shared_ptr<TeamDataList> teams, AsyncRetrievalStatusDelegate status);
  bool RetrieveFields(quint32 fieldTypesFlags, std::shared_ptr<FieldExclusions> studentExclusions,
                      std::shared_ptr<FieldExclusions> teacherExclusions, AsyncRetrievalStatusDelegate status);

  // The common path of the requests above, for parameters built elsewhere.
  bool StartThreadedRetrieval(eRetrieval retrieval, ParameterDictionary parameters,
                              AsyncRetrievalStatusDelegate status);

  // No retrieval starts afterwards; notices still on their way are dropped
  // and a running retrieval is asked to stop.
  void PrepareForDestruction();
  bool PrepareForDestructionStarted() const { return pPrepareForDestructionStarted; }
  // Forgets the running retrieval: its callback hears nothing more.
  void CleanupAsyncRetrieval();
  bool IsRetrieving() const;

  // A parameter of the current retrieval (main thread); an empty value when
  // there is none.
  std::any WorkingAsyncRetrievalParameter(const QString& key) const;

  // Worker threads of closed connections that are still finishing a
  // statement or a login; each ends on its own.
  static int CountClosingWorkers();

 protected:
  // Runs work on the worker thread and waits for it. Only for work known to
  // be short (opening a local file, tests); never for the network.
  void RunOnWorkerThreadAndWait(const std::function<void()>& work);
  // Queues work on the worker thread, after everything queued before.
  void PostToWorker(std::function<void()> work);
  // Stops the worker after a last piece of work on it and waits for it. A
  // connection that is its own worker side calls this in its destructor,
  // before its own part is gone; later calls do nothing.
  void ShutDownWorker(const std::function<void()>& lastWork);

  // Hands the retrievals to an object of their own, shared with the jobs
  // queued on the worker (call in the constructor).
  void UseSeparateWorkerSide(std::shared_ptr<RetrievalWorker> worker);
  // For a connection with a separate worker side: gives the running
  // retrieval up, queues lastWork and lets the worker thread end on its own
  // once that is done. Returns at once; later calls do nothing.
  void CloseWorker(std::function<void()> lastWork);

 private:
  struct WorkerThread;

  void DeliverStatus(const std::shared_ptr<RetrievalRun>& run, eAsyncRetrievalState state, qint32 progress,
                     const std::shared_ptr<AsyncRetrievalResultsInterface>& results, const QString& errorIdentifier,
                     const QString& userMessage);
  void Refuse(AsyncRetrievalStatusDelegate status, const QString& name, const QString& code);
  friend class RetrievalWorker;

  bool pPrepareForDestructionStarted = false;
  // Main thread: the registered retrieval and its callback.
  std::shared_ptr<RetrievalRun> pWorkingAsyncRetrievalRun;
  AsyncRetrievalStatusDelegate pWorkingAsyncRetrievalStatusDelegate;

  std::unique_ptr<WorkerThread> pThread;
  std::shared_ptr<RetrievalWorker> pSeparateWorker;  // null: the connection is its own worker side
};

}  // namespace zelk_PS
