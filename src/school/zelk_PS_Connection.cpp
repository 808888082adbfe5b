#include "zelk_PS_Connection.h"

#include "zelk_PS_FieldSet.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QObject>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <vector>

namespace zelk_PS {

// One retrieval, shared by the main thread (which registered it) and the
// worker (which runs it).
struct RetrievalRun {
  RetrievalRun(Connection::eRetrieval r, Connection::ParameterDictionary p)
      : retrieval(r), parameters(std::make_shared<const Connection::ParameterDictionary>(std::move(p))) {}

  const Connection::eRetrieval retrieval;
  // Never changed once made, so both threads may read it.
  const std::shared_ptr<const Connection::ParameterDictionary> parameters;
  std::atomic<bool> cancelled{false};
  bool finalSent = false;    // worker thread only
  qint32 lastProgress = -1;  // worker thread only
};

// Where the worker's notices go. Read and written on the main thread only:
// the connection clears it when it goes, and a notice that arrives later
// finds nobody and is dropped.
struct ConnectionMailbox {
  Connection* owner = nullptr;
  // Set with owner cleared; read by the worker, which then posts nothing.
  std::atomic<bool> closed{false};
};

namespace {

// Set when the application object starts going: a worker still busy then
// must not post to it.
std::atomic<bool> g_applicationGone{false};

// Worker threads whose connection has closed. Each is deleted once it has
// finished; the list is never destroyed, so a thread still blocked in a
// driver when the program exits is left to the end of the process instead
// of being destroyed while it runs.
class ClosingWorkers {
 public:
  static ClosingWorkers& Instance() {
    static auto* instance = new ClosingWorkers;  // never destroyed, see above
    return *instance;
  }

  void Add(QThread* thread) {
    quint64 id = 0;
    {
      std::lock_guard lock(pMutex);
      id = ++pLastId;
      pThreads.push_back({thread, id});
    }
    QCoreApplication* app = QCoreApplication::instance();
    if (!app) return;  // no event loop to hear of the end: left to the process
    static std::once_flag registered;
    std::call_once(registered, [] { qAddPostRoutine(&ClosingWorkers::AtExit); });
    // Queued to the main thread, where the thread object lives. The entry
    // is found by its number: another thread may reuse the address later.
    QObject::connect(thread, &QThread::finished, app, [id] { Instance().Reap(id); });
  }

  // The threads that have not ended yet.
  int CountRunning() {
    std::lock_guard lock(pMutex);
    return int(std::count_if(pThreads.begin(), pThreads.end(), [](const Entry& e) { return !e.thread->isFinished(); }));
  }

 private:
  struct Entry {
    QThread* thread;
    quint64 id;
  };

  void Reap(quint64 id) {
    QThread* thread = nullptr;
    {
      std::lock_guard lock(pMutex);
      const auto it = std::find_if(pThreads.begin(), pThreads.end(), [id](const Entry& e) { return e.id == id; });
      if (it == pThreads.end()) return;
      thread = it->thread;
      pThreads.erase(it);
    }
    thread->wait();  // finished is sent just before the thread ends
    delete thread;
  }

  // When the application goes, the workers still closing get a short while
  // to end; the rest are left running to the end of the process.
  static void AtExit() {
    g_applicationGone.store(true);
    ClosingWorkers& self = Instance();
    const QDeadlineTimer deadline(3000);
    std::vector<Entry> entries;
    {
      std::lock_guard lock(self.pMutex);
      entries = self.pThreads;
    }
    for (const Entry& entry : entries)
      if (entry.thread->wait(deadline)) self.Reap(entry.id);
  }

  std::mutex pMutex;
  std::vector<Entry> pThreads;
  quint64 pLastId = 0;
};

}  // namespace

// The long-lived worker thread of one connection and the object through
// which work is queued on it.
struct Connection::WorkerThread {
  WorkerThread() : thread(new QThread), context(new QObject) {
    thread->setObjectName(QStringLiteral("zelk_PS.Connection"));
    context->moveToThread(thread);
    thread->start();
  }
  ~WorkerThread() {
    if (!thread) return;
    thread->quit();
    thread->wait();
    delete context;
    delete thread;
  }
  void Post(std::function<void()> work) { QMetaObject::invokeMethod(context, std::move(work), Qt::QueuedConnection); }
  // After everything queued so far, the thread ends on its own; its object
  // goes to the closing workers, which delete it once it has ended.
  void Release() {
    // Handed over before the thread can end, so its end is always heard.
    ClosingWorkers::Instance().Add(thread);
    QObject* ownContext = context;
    Post([ownContext] {
      ownContext->deleteLater();  // deleted as the thread finishes
      QThread::currentThread()->quit();
    });
    thread = nullptr;
    context = nullptr;
  }

  QThread* thread;
  QObject* context;  // lives on thread
};

// --- Worker side ---------------------------------------------------------------

RetrievalWorker::~RetrievalWorker() = default;

QString RetrievalWorker::ErrorIdentifier(const QString& name) {
  return QStringLiteral("org.quorvel.zelk_PS.Connection.") + name;
}

void RetrievalWorker::RunRetrieval(const std::shared_ptr<RetrievalRun>& run) {
  if (!run || run->cancelled.load()) return;
  pWorkerRun = run;
  try {
    switch (run->retrieval) {
      case Connection::eRetrieval::Schools: RetrieveSchools_Threaded(); break;
      case Connection::eRetrieval::Terms: RetrieveTerms_Threaded(); break;
      case Connection::eRetrieval::Courses: RetrieveCourses_Threaded(); break;
      case Connection::eRetrieval::Houses: RetrieveHouses_Threaded(); break;
      case Connection::eRetrieval::Teams: RetrieveTeams_Threaded(); break;
      case Connection::eRetrieval::Teachers: RetrieveTeachers_Threaded(); break;
      case Connection::eRetrieval::Sections: RetrieveSections_Threaded(); break;
      case Connection::eRetrieval::Students: RetrieveStudents_Threaded(); break;
      case Connection::eRetrieval::Fields: RetrieveFields_Threaded(); break;
    }
  } catch (const std::exception& e) {
    ProcessAsyncRetrieval_Failed(ErrorIdentifier(QStringLiteral("InternalError")),
                                 QString::fromUtf8(e.what()) + QStringLiteral(" (STR.EX)"));
  }
  // A retrieval that forgot to report would leave its caller waiting for ever.
  if (!run->finalSent)
    ProcessAsyncRetrieval_Failed(ErrorIdentifier(QStringLiteral("InternalError")), QStringLiteral("(STR.NF)"));
  pWorkerRun.reset();
}

const std::any* RetrievalWorker::RetrievalParameter(const QString& key) const {
  if (!pWorkerRun) return nullptr;
  return pWorkerRun->parameters->Find(key);
}

bool RetrievalWorker::RetrievalCancelled() const { return pWorkerRun && pWorkerRun->cancelled.load(); }

void RetrievalWorker::ProcessAsyncRetrieval_Progress(qint32 percentage, const QString& message) {
  // A notice that would tell the main thread nothing new is not sent.
  if (pWorkerRun && message.isEmpty()) {
    if (pWorkerRun->lastProgress == percentage) return;
    pWorkerRun->lastProgress = percentage;
  }
  SendAsyncRetrievalStatus(Connection::kProgress, percentage, nullptr, QString(), message);
}

void RetrievalWorker::ProcessAsyncRetrieval_Failed(const QString& errorIdentifier, const QString& userMessage) {
  SendAsyncRetrievalStatus(Connection::kFailed, -1, nullptr, errorIdentifier, userMessage);
}

void RetrievalWorker::ProcessAsyncRetrieval_FinishedSuccessfully(
    std::shared_ptr<AsyncRetrievalResultsInterface> results, const QString& message) {
  SendAsyncRetrievalStatus(Connection::kFinishedSuccessfully, 100, std::move(results), QString(), message);
}

void RetrievalWorker::SendAsyncRetrievalStatus(int state, qint32 progressPercentage,
                                               std::shared_ptr<AsyncRetrievalResultsInterface> results,
                                               const QString& errorIdentifier, const QString& userMessage) {
  const std::shared_ptr<RetrievalRun> run = pWorkerRun;
  if (!run || run->finalSent) return;  // only the first final notice counts
  if (state == Connection::kFailed || state == Connection::kFinishedSuccessfully) run->finalSent = true;
  RunOnOwner(
      [run, state, progressPercentage, results = std::move(results), errorIdentifier, userMessage](Connection& owner) {
        owner.DeliverStatus(run, Connection::eAsyncRetrievalState(state), progressPercentage, results, errorIdentifier,
                            userMessage);
      });
}

void RetrievalWorker::RunOnOwner(std::function<void(Connection&)> fn) const {
  if (!fn || !pMailbox || pMailbox->closed.load() || g_applicationGone.load()) return;
  QCoreApplication* app = QCoreApplication::instance();
  if (!app) return;
  // The application object carries the call, so nothing that the main
  // thread may be destroying meanwhile is touched from here.
  QMetaObject::invokeMethod(
      app,
      [mailbox = pMailbox, fn = std::move(fn)] {
        if (mailbox->owner) fn(*mailbox->owner);
      },
      Qt::QueuedConnection);
}

// --- Retrievals a connection class does not provide --------------------------

namespace {
const QString kNotImplemented = QStringLiteral("NotImplemented");
}

void RetrievalWorker::RetrieveSchools_Threaded() {
  ProcessAsyncRetrieval_Failed(ErrorIdentifier(kNotImplemented), QStringLiteral("(RSCT.NI)"));
}
void RetrievalWorker::RetrieveTerms_Threaded() {
  ProcessAsyncRetrieval_Failed(ErrorIdentifier(kNotImplemented), QStringLiteral("(RTRT.NI)"));
}
void RetrievalWorker::RetrieveCourses_Threaded() {
  ProcessAsyncRetrieval_Failed(ErrorIdentifier(kNotImplemented), QStringLiteral("(RCT.NI)"));
}
void RetrievalWorker::RetrieveHouses_Threaded() {
  ProcessAsyncRetrieval_Failed(ErrorIdentifier(kNotImplemented), QStringLiteral("(RHT.NI)"));
}
void RetrievalWorker::RetrieveTeams_Threaded() {
  ProcessAsyncRetrieval_Failed(ErrorIdentifier(kNotImplemented), QStringLiteral("(RTMT.NI)"));
}
void RetrievalWorker::RetrieveTeachers_Threaded() {
  ProcessAsyncRetrieval_Failed(ErrorIdentifier(kNotImplemented), QStringLiteral("(RTCT.NI)"));
}
void RetrievalWorker::RetrieveSections_Threaded() {
  ProcessAsyncRetrieval_Failed(ErrorIdentifier(kNotImplemented), QStringLiteral("(RSECT.NI)"));
}
void RetrievalWorker::RetrieveStudents_Threaded() {
  ProcessAsyncRetrieval_Failed(ErrorIdentifier(kNotImplemented), QStringLiteral("(RSTT.NI)"));
}
void RetrievalWorker::RetrieveFields_Threaded() {
  ProcessAsyncRetrieval_Failed(ErrorIdentifier(kNotImplemented), QStringLiteral("(RFT.NI)"));
}

// --- Connection ------------------------------------------------------------------

Connection::Connection() : pThread(std::make_unique<WorkerThread>()) {
  pMailbox = std::make_shared<ConnectionMailbox>();
  pMailbox->owner = this;
}

Connection::~Connection() {
  pMailbox->owner = nullptr;
  pMailbox->closed.store(true);
  if (pSeparateWorker)
    CloseWorker({});
  else
    ShutDownWorker({});
}

int Connection::CountClosingWorkers() { return ClosingWorkers::Instance().CountRunning(); }

// --- Requests ----------------------------------------------------------------

bool Connection::RetrieveSchools(AsyncRetrievalStatusDelegate status) {
  return StartThreadedRetrieval(eRetrieval::Schools, {}, std::move(status));
}

bool Connection::RetrieveTerms(std::shared_ptr<School> school, bool useScheduleSide,
                               AsyncRetrievalStatusDelegate status) {
  ParameterDictionary p;
  p.Set(QStringLiteral("School"), std::move(school));
  p.Set(QStringLiteral("UseScheduleSide"), useScheduleSide);
  return StartThreadedRetrieval(eRetrieval::Terms, std::move(p), std::move(status));
}

bool Connection::RetrieveCourses(std::shared_ptr<School> school, bool useScheduleSide,
                                 AsyncRetrievalStatusDelegate status) {
  ParameterDictionary p;
  p.Set(QStringLiteral("School"), std::move(school));
  p.Set(QStringLiteral("UseScheduleSide"), useScheduleSide);
  return StartThreadedRetrieval(eRetrieval::Courses, std::move(p), std::move(status));
}

bool Connection::RetrieveHouses(std::shared_ptr<School> school, AsyncRetrievalStatusDelegate status) {
  ParameterDictionary p;
  p.Set(QStringLiteral("School"), std::move(school));
  return StartThreadedRetrieval(eRetrieval::Houses, std::move(p), std::move(status));
}

bool Connection::RetrieveTeams(std::shared_ptr<School> school, AsyncRetrievalStatusDelegate status) {
  ParameterDictionary p;
  p.Set(QStringLiteral("School"), std::move(school));
  return StartThreadedRetrieval(eRetrieval::Teams, std::move(p), std::move(status));
}

bool Connection::RetrieveTeachers(std::shared_ptr<School> school, bool useOnlyActiveTeachers,
                                  std::shared_ptr<TeamDataList> teams, AsyncRetrievalStatusDelegate status) {
  ParameterDictionary p;
  p.Set(QStringLiteral("School"), std::move(school));
  p.Set(QStringLiteral("UseOnlyActiveTeachers"), useOnlyActiveTeachers);
  p.Set(QStringLiteral("Teams"), std::move(teams));
  return StartThreadedRetrieval(eRetrieval::Teachers, std::move(p), std::move(status));
}

bool Connection::RetrieveSections(std::shared_ptr<School> school, bool useScheduleSide,
                                  std::shared_ptr<TermSet> termSet, std::shared_ptr<HouseDataList> houses,
                                  std::shared_ptr<TeamDataList> teams, std::shared_ptr<TextDictionary> termMapping,
                                  const QString& defaultTermID, std::shared_ptr<CourseList> courses,
                                  AsyncRetrievalStatusDelegate status) {
  ParameterDictionary p;
  p.Set(QStringLiteral("School"), std::move(school));
  p.Set(QStringLiteral("UseScheduleSide"), useScheduleSide);
  p.Set(QStringLiteral("TermSet"), std::move(termSet));
  p.Set(QStringLiteral("Houses"), std::move(houses));
  p.Set(QStringLiteral("Teams"), std::move(teams));
  p.Set(QStringLiteral("TermMappingDict"), std::move(termMapping));
  p.Set(QStringLiteral("DefaultTermID"), defaultTermID);
  p.Set(QStringLiteral("CourseList"), std::move(courses));
  return StartThreadedRetrieval(eRetrieval::Sections, std::move(p), std::move(status));
}

bool Connection::RetrieveStudents(std::shared_ptr<School> school, bool useNextYearFields,
                                  std::shared_ptr<GradesSet> grades, std::shared_ptr<FieldSet> fieldSet,
                                  std::shared_ptr<HouseDataList> houses, std::shared_ptr<TeamDataList> teams,
                                  AsyncRetrievalStatusDelegate status) {
  ParameterDictionary p;
  p.Set(QStringLiteral("School"), std::move(school));
  p.Set(QStringLiteral("UseStudentNextYearFields"), useNextYearFields);
  p.Set(QStringLiteral("GradesSet"), std::move(grades));
  p.Set(QStringLiteral("FieldSet"), std::move(fieldSet));
  p.Set(QStringLiteral("Teams"), std::move(teams));
  p.Set(QStringLiteral("Houses"), std::move(houses));
  return StartThreadedRetrieval(eRetrieval::Students, std::move(p), std::move(status));
}

bool Connection::RetrieveFields(quint32 fieldTypesFlags, std::shared_ptr<FieldExclusions> studentExclusions,
                                std::shared_ptr<FieldExclusions> teacherExclusions,
                                AsyncRetrievalStatusDelegate status) {
  ParameterDictionary p;
  p.Set(QStringLiteral("FieldTypesFlags"), fieldTypesFlags);
  p.Set(QStringLiteral("StudentFieldExclusions"), std::move(studentExclusions));
  p.Set(QStringLiteral("TeacherFieldExclusions"), std::move(teacherExclusions));
  return StartThreadedRetrieval(eRetrieval::Fields, std::move(p), std::move(status));
}

// --- State machine (main thread) ---------------------------------------------

bool Connection::StartThreadedRetrieval(eRetrieval retrieval, ParameterDictionary parameters,
                                        AsyncRetrievalStatusDelegate status) {
  if (pPrepareForDestructionStarted || !pThread) {
    Refuse(std::move(status), QStringLiteral("PreparedForDestruction"), QStringLiteral("(STR.PD)"));
    return false;
  }
  if (pWorkingAsyncRetrievalRun) {
    Refuse(std::move(status), QStringLiteral("AlreadyRetrieving"), QStringLiteral("(STR.AR)"));
    return false;
  }
  auto run = std::make_shared<RetrievalRun>(retrieval, std::move(parameters));
  pWorkingAsyncRetrievalRun = run;
  pWorkingAsyncRetrievalStatusDelegate = status;
  if (status) status(kStarted, 0, nullptr, QString(), QString());
  if (pSeparateWorker)
    PostToWorker([worker = pSeparateWorker, run] { worker->RunRetrieval(run); });
  else  // this connection's destructor waits for its worker
    PostToWorker([this, run] { RunRetrieval(run); });
  return true;
}

void Connection::Refuse(AsyncRetrievalStatusDelegate status, const QString& name, const QString& code) {
  if (!status) return;
  const std::shared_ptr<ConnectionMailbox> mailbox = pMailbox;
  QMetaObject::invokeMethod(
      QCoreApplication::instance(),
      [mailbox, status = std::move(status), identifier = ErrorIdentifier(name), code] {
        if (mailbox->owner) status(kFailed, -1, nullptr, identifier, code);
      },
      Qt::QueuedConnection);
}

void Connection::PrepareForDestruction() {
  pPrepareForDestructionStarted = true;
  CleanupAsyncRetrieval();
}

void Connection::CleanupAsyncRetrieval() {
  if (pWorkingAsyncRetrievalRun) pWorkingAsyncRetrievalRun->cancelled.store(true);
  pWorkingAsyncRetrievalRun.reset();
  pWorkingAsyncRetrievalStatusDelegate = nullptr;
}

bool Connection::IsRetrieving() const { return pWorkingAsyncRetrievalRun != nullptr; }

std::any Connection::WorkingAsyncRetrievalParameter(const QString& key) const {
  if (!pWorkingAsyncRetrievalRun) return {};
  return pWorkingAsyncRetrievalRun->parameters->Value(key);
}

void Connection::DeliverStatus(const std::shared_ptr<RetrievalRun>& run, eAsyncRetrievalState state, qint32 progress,
                               const std::shared_ptr<AsyncRetrievalResultsInterface>& results,
                               const QString& errorIdentifier, const QString& userMessage) {
  // Notices of a retrieval that was given up on, or that come after
  // PrepareForDestruction, go nowhere.
  if (pPrepareForDestructionStarted || run != pWorkingAsyncRetrievalRun) return;
  const AsyncRetrievalStatusDelegate status = pWorkingAsyncRetrievalStatusDelegate;
  if (state == kFailed || state == kFinishedSuccessfully) CleanupAsyncRetrieval();
  if (status) status(state, progress, results, errorIdentifier, userMessage);
}

// --- The worker thread -----------------------------------------------------------

void Connection::PostToWorker(std::function<void()> work) {
  if (work && pThread) pThread->Post(std::move(work));
}

void Connection::RunOnWorkerThreadAndWait(const std::function<void()>& work) {
  if (!work || !pThread) return;
  if (QThread::currentThread() == pThread->thread) {
    work();
    return;
  }
  QMetaObject::invokeMethod(pThread->context, work, Qt::BlockingQueuedConnection);
}

void Connection::ShutDownWorker(const std::function<void()>& lastWork) {
  if (!pThread) return;
  if (pWorkingAsyncRetrievalRun) pWorkingAsyncRetrievalRun->cancelled.store(true);
  RunOnWorkerThreadAndWait(lastWork);
  pThread.reset();  // quits and waits
}

void Connection::UseSeparateWorkerSide(std::shared_ptr<RetrievalWorker> worker) {
  if (!worker) return;
  worker->pMailbox = pMailbox;
  pSeparateWorker = std::move(worker);
}

void Connection::CloseWorker(std::function<void()> lastWork) {
  if (!pThread) return;
  if (pWorkingAsyncRetrievalRun) pWorkingAsyncRetrievalRun->cancelled.store(true);
  // The last job keeps the worker side alive until it has run; the worker
  // side is then destroyed on its own thread.
  pThread->Post([worker = std::move(pSeparateWorker), lastWork = std::move(lastWork)]() mutable {
    if (lastWork) lastWork();
    worker.reset();
  });
  pThread->Release();
  pThread.reset();
}

}  // namespace zelk_PS
