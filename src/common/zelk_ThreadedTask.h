#pragma once
// Background work on real threads. A task's body runs on a worker thread with
// typed input it alone holds and fills typed results; its completion runs on
// the main thread afterwards, through Qt's queued delivery, and is where the
// results meet the document. Killing a task is cooperative: the body sees its
// cancel token and may stop early, and the completion never runs.
//
//   struct FillInput { Snapshot students; };
//   struct FillResult { QList<Placement> placements; };
//   pThreadedTask = std::make_unique<zelk_ThreadedTask<FillInput, FillResult>>(
//       [](FillInput& in, FillResult& out, const zelk_CancelToken& cancel) { ... },
//       [this](FillResult& out) { AD_Fill_Finished(out); },
//       std::move(input), this);
//   if (!pThreadedTask->StartTask()) ...
//
// A body touches no widget, no live document object and nothing the main
// thread may change meanwhile; it must not wait for the main thread either.

#include <QObject>

#include <atomic>
#include <exception>
#include <functional>
#include <memory>

// The worker's view of a cancellation request.
class zelk_CancelToken {
 public:
  zelk_CancelToken() = default;  // never cancelled
  explicit zelk_CancelToken(std::shared_ptr<const std::atomic<bool>> flag) : m_flag(std::move(flag)) {}
  bool IsCancelled() const { return m_flag && m_flag->load(std::memory_order_acquire); }

 private:
  std::shared_ptr<const std::atomic<bool>> m_flag;
};

// What a window keeps and asks, whatever the task's types.
class zelk_ThreadedTaskCore {
 public:
  using FailureDelegate = std::function<void(std::exception_ptr)>;

  zelk_ThreadedTaskCore(const zelk_ThreadedTaskCore&) = delete;
  zelk_ThreadedTaskCore& operator=(const zelk_ThreadedTaskCore&) = delete;
  // Kills the task and waits for a body that is still running to return, so
  // nothing it uses is pulled from under it.
  virtual ~zelk_ThreadedTaskCore();

  // Starts the body on a worker. False when a delegate is missing, the task
  // was started before, the context object is gone, or there is no
  // application object to deliver the completion to. A task runs once.
  bool StartTask();

  // From the main thread: asks the body to stop and makes sure the completion
  // (or failure report) never runs, even when it is already queued.
  void KillTask();

  bool IsRunning() const;  // the body is executing now
  // Started, and neither completed nor killed: while this holds, the owner's
  // document belongs to the task and changing commands beep.
  bool IsActive() const;
  bool WasKilled() const;
  bool HasCompleted() const;  // the completion (or failure report) has run

  // Blocks until a started body has returned; true when it has (or the task
  // never started). Never call it from the body's own thread, nor on the main
  // thread for a body that could run long.
  bool WaitUntilBodyReturned(int timeoutMs = -1) const;

  // When the body throws, the completion is skipped and this runs on the main
  // thread instead; by default the exception's text is shown to the user.
  void SetFailureDelegate(FailureDelegate failure);

  struct Run;

 protected:
  zelk_ThreadedTaskCore();
  // Called once by the typed constructor; a task without it never starts.
  void Install(std::function<void(const zelk_CancelToken&)> body, std::function<void()> completion,
               const QObject* context);

 private:
  std::shared_ptr<Run> m_run;
};

template <class TaskData, class Results>
class zelk_ThreadedTask final : public zelk_ThreadedTaskCore {
 public:
  using TaskDelegate = std::function<void(TaskData& data, Results& results, const zelk_CancelToken& cancel)>;
  using CompletionDelegate = std::function<void(Results& results)>;

  // Both delegates are needed; without either the task never starts. With a
  // context object (typically the owning window) the completion is also
  // skipped when the context has been destroyed by then.
  zelk_ThreadedTask(TaskDelegate task, CompletionDelegate completion, TaskData data = TaskData(),
                    const QObject* context = nullptr) {
    if (!task || !completion) return;
    auto payload = std::make_shared<Payload>(std::move(data));
    Install([task = std::move(task),
             payload](const zelk_CancelToken& cancel) { task(payload->data, payload->results, cancel); },
            [completion = std::move(completion), payload] { completion(payload->results); }, context);
  }

 private:
  struct Payload {
    explicit Payload(TaskData&& d) : data(std::move(d)) {}
    TaskData data;
    Results results{};
  };
};

// Background work on a worker thread whose result the caller collects itself
// (for example through zelk_ThreadUtils::RunOnMainThread). Runs at once.
namespace zelk_Threading {

class MethodRunner {
 public:
  using MethodRunnerDelegate = std::function<void()>;
  using CancellableDelegate = std::function<void(const zelk_CancelToken& cancel)>;

  explicit MethodRunner(MethodRunnerDelegate delegate);
  explicit MethodRunner(CancellableDelegate delegate);
  explicit MethodRunner(std::nullptr_t) {}  // runs nothing
  MethodRunner(const MethodRunner&) = delete;
  MethodRunner& operator=(const MethodRunner&) = delete;
  // PrepareForDestruction, then waits for a running method to return.
  ~MethodRunner();

  // The method will not start if it has not yet; a running one sees its token
  // cancelled. The runner drops the method once it returns.
  void PrepareForDestruction();

  bool IsRunning() const;
  bool IsFinished() const;  // the method returned, or was never to run
  bool Wait(int timeoutMs = -1) const;

 private:
  void Start(CancellableDelegate delegate);
  std::shared_ptr<zelk_ThreadedTaskCore::Run> m_run;
};

}  // namespace zelk_Threading
