/*
 * Runs a body once on a pool thread and, for tasks with a completion, passes the outcome to the
 * main thread. StartTask or MethodRunner::Start hands the shared Run to DoTask, which runs the
 * body, records that it returned and queues Deliver to choose between completion and failure
 * report. The owner, the pool job and the queued call each hold the Run by shared_ptr. Install has
 * to come before StartTask, which refuses a Run lacking a body or completion.
 */
#include "zelk_ThreadedTask.h"

#include "UserServices.h"
#include "zelk_ThreadUtils.h"

#include <QCoreApplication>
#include <QPointer>
#include <QThread>
#include <QThreadPool>

#include <condition_variable>
#include <mutex>

// One run of a body on a worker, shared by the owner, the worker and the
// queued completion, so that whichever lets go last frees it.
struct zelk_ThreadedTaskCore::Run {
  std::function<void(const zelk_CancelToken&)> body;  // moved to the worker when it starts
  std::function<void()> completion;                   // empty for method runners
  FailureDelegate failure;
  bool deliversCompletion = false;
  bool hasContext = false;
  QPointer<QObject> context;

  // Shared apart from the Run, so a token the body copied elsewhere can still read the flag after
  // the Run is freed.
  std::shared_ptr<std::atomic<bool>> cancelled = std::make_shared<std::atomic<bool>>(false);
  std::atomic<bool> started{false};
  std::atomic<bool> running{false};
  // Set only by Deliver, so the Run of a MethodRunner never sets it.
  std::atomic<bool> completed{false};
  std::exception_ptr error;  // written by the worker before it hands over

  mutable std::mutex mutex;
  mutable std::condition_variable returned;
  // Also turns true when the body threw or was skipped after a kill; otherwise a waiting
  // destructor would hang.
  bool bodyReturned = false;
  Qt::HANDLE worker = nullptr;
};

namespace {

using Run = zelk_ThreadedTaskCore::Run;

// Our own pool rather than the global one, so that long database retrievals
// elsewhere cannot keep a document's task waiting for a thread. It is drained
// while the application object is being destroyed, before the main thread is
// gone.
std::mutex g_poolMutex;
QThreadPool* g_pool = nullptr;

void ShutDownPool() {
  QThreadPool* pool = nullptr;
  {
    // The lock is let go before the wait: a body still running may call Launch, which needs this
    // mutex, and waiting with it held would deadlock.
    std::lock_guard<std::mutex> lock(g_poolMutex);
    pool = g_pool;
    g_pool = nullptr;
  }
  if (!pool) return;
  pool->waitForDone();
  delete pool;
}

void Launch(std::function<void()> work) {
  std::lock_guard<std::mutex> lock(g_poolMutex);
  if (!g_pool) {
    g_pool = new QThreadPool;
    g_pool->setMaxThreadCount(16);
    qAddPostRoutine(ShutDownPool);
  }
  g_pool->start(std::move(work));
}

// A null error must not be passed, since rethrow_exception requires a real one.
void ReportFailure(const zelk_ThreadedTaskCore::FailureDelegate& failure, std::exception_ptr error) {
  if (failure) {
    failure(error);
    return;
  }
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    ShowMessage(QString::fromStdString(e.what()));
  } catch (...) {
    ShowMessage(QStringLiteral("There was an internal problem in a background task - please contact tech support."));
  }
}

// Runs on the main thread, as KillTask does, so a kill lands either before these checks or after
// the completion has begun, not between.
void Deliver(const std::shared_ptr<Run>& run) {
  if (run->cancelled->load() || run->completed.load()) return;
  if (run->hasContext && !run->context) return;
  // Set before the completion runs, so IsActive is already false inside it.
  run->completed = true;
  // Taken out of the run first: the completion commonly drops the task that
  // holds it.
  auto completion = std::move(run->completion);
  auto failure = run->failure;
  if (run->error) {
    // Dropping the unrun completion releases its hold on the results before the failure is
    // reported.
    completion = nullptr;
    ReportFailure(failure, run->error);
    return;
  }
  try {
    completion();
  } catch (...) {
    ReportFailure(failure, std::current_exception());
  }
}

void DoTask(const std::shared_ptr<Run>& run) {
  std::function<void(const zelk_CancelToken&)> body;
  {
    std::lock_guard<std::mutex> lock(run->mutex);
    run->worker = QThread::currentThreadId();
    body = std::move(run->body);
  }
  // A kill that arrives while the job waits for a thread skips the body, but the steps below still
  // run and release waiters.
  if (!run->cancelled->load()) {
    run->running = true;
    try {
      body(zelk_CancelToken(run->cancelled));
    } catch (...) {
      run->error = std::current_exception();
    }
    run->running = false;
  }
  body = nullptr;  // what the body captured is freed here, off the main thread
  {
    // Set after the body's captures are freed, so a waiter that wakes knows the worker has let go
    // of them. Changing it under the mutex keeps a waiter from missing the signal between its test
    // and its sleep.
    std::lock_guard<std::mutex> lock(run->mutex);
    run->bodyReturned = true;
    run->worker = nullptr;
  }
  run->returned.notify_all();

  // A killed body's exception is dropped here too. A kill made after this point is caught by
  // Deliver.
  if (run->cancelled->load()) return;
  if (run->deliversCompletion) {
    zelk_ThreadUtils::RunOnMainThread([run] { Deliver(run); });
  } else if (run->error) {
    zelk_ThreadUtils::RunOnMainThread([error = run->error] { ReportFailure(nullptr, error); });
  }
}

// On the body's own thread this answers at once, false while the body runs, because waiting there
// would never end. A negative timeout waits without limit; zero only asks.
bool WaitForBody(const Run& run, int timeoutMs) {
  if (!run.started.load()) return true;
  std::unique_lock<std::mutex> lock(run.mutex);
  if (run.worker == QThread::currentThreadId()) return run.bodyReturned;
  if (timeoutMs < 0) {
    run.returned.wait(lock, [&] { return run.bodyReturned; });
    return true;
  }
  return run.returned.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] { return run.bodyReturned; });
}

}  // namespace

// --- zelk_ThreadedTaskCore ---------------------------------------------------

zelk_ThreadedTaskCore::zelk_ThreadedTaskCore() : m_run(std::make_shared<Run>()) {}

// The kill comes first so that a body watching its token can return early and shorten the wait.
// When a completion destroys its own task, the body has already returned and nothing blocks.
zelk_ThreadedTaskCore::~zelk_ThreadedTaskCore() {
  KillTask();
  WaitForBody(*m_run, -1);
}

void zelk_ThreadedTaskCore::Install(std::function<void(const zelk_CancelToken&)> body, std::function<void()> completion,
                                    const QObject* context) {
  m_run->body = std::move(body);
  m_run->completion = std::move(completion);
  m_run->deliversCompletion = true;
  // Kept separately because a null QPointer cannot tell a context that was never given from one
  // since destroyed.
  m_run->hasContext = context != nullptr;
  m_run->context = const_cast<QObject*>(context);
}

bool zelk_ThreadedTaskCore::StartTask() {
  Run& run = *m_run;
  if (run.started.load()) return false;
  if (!run.body || !run.completion) return false;
  if (!QCoreApplication::instance()) return false;
  if (run.hasContext && !run.context) return false;
  // A kill made before the start is cleared here and does not stop the task.
  run.cancelled->store(false);
  // Set before Launch, since WaitForBody takes a Run that is not started as having nothing to wait
  // for.
  run.started = true;
  Launch([run = m_run] { DoTask(run); });
  return true;
}

void zelk_ThreadedTaskCore::KillTask() { m_run->cancelled->store(true, std::memory_order_release); }

bool zelk_ThreadedTaskCore::IsRunning() const { return m_run->running.load(); }

bool zelk_ThreadedTaskCore::IsActive() const {
  return m_run->started.load() && !m_run->completed.load() && !m_run->cancelled->load();
}

bool zelk_ThreadedTaskCore::WasKilled() const { return m_run->cancelled->load(); }

bool zelk_ThreadedTaskCore::HasCompleted() const { return m_run->completed.load(); }

bool zelk_ThreadedTaskCore::WaitUntilBodyReturned(int timeoutMs) const { return WaitForBody(*m_run, timeoutMs); }

void zelk_ThreadedTaskCore::SetFailureDelegate(FailureDelegate failure) { m_run->failure = std::move(failure); }

// --- zelk_Threading::MethodRunner -----------------------------------------------

namespace zelk_Threading {

MethodRunner::MethodRunner(MethodRunnerDelegate delegate) {
  if (!delegate) return;
  // This body ignores its token, so once running it goes on to its end and the destructor waits
  // for it.
  Start([delegate = std::move(delegate)](const zelk_CancelToken&) { delegate(); });
}

MethodRunner::MethodRunner(CancellableDelegate delegate) {
  if (!delegate) return;
  Start(std::move(delegate));
}

MethodRunner::~MethodRunner() {
  if (!m_run) return;
  PrepareForDestruction();
  WaitForBody(*m_run, -1);
}

// With deliversCompletion left false, DoTask posts nothing to the main thread except a thrown
// error.
void MethodRunner::Start(CancellableDelegate delegate) {
  m_run = std::make_shared<zelk_ThreadedTaskCore::Run>();
  m_run->body = std::move(delegate);
  m_run->started = true;
  Launch([run = m_run] { DoTask(run); });
}

void MethodRunner::PrepareForDestruction() {
  if (m_run) m_run->cancelled->store(true, std::memory_order_release);
}

bool MethodRunner::IsRunning() const { return m_run && m_run->running.load(); }

bool MethodRunner::IsFinished() const {
  if (!m_run) return true;
  std::lock_guard<std::mutex> lock(m_run->mutex);
  return m_run->bodyReturned;
}

bool MethodRunner::Wait(int timeoutMs) const { return !m_run || WaitForBody(*m_run, timeoutMs); }

}  // namespace zelk_Threading
