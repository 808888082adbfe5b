// Threaded tasks and method runners on real threads: bodies on workers,
// completions on the main thread in order, and no completion after KillTask.

#include "TestRunner.h"
#include "UserServices.h"
#include "zelk_ThreadedTask.h"

#include <QCoreApplication>
#include <QSemaphore>
#include <QTest>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <memory>
#include <vector>

namespace {

// Runs small tasks on real threads and checks where and when their bodies, completions and failure
// reports happen. A body fills a result on a worker, and the completion receives that result once
// the main thread turns its event loop, so the tests pump the loop with QTRY_COMPARE or qWait
// before they look. Semaphores and cancel tokens hold bodies at known points, which makes kills,
// dropped tasks and gone contexts hit a chosen moment. The last tests do the same for runners that
// start on construction and have no completion.
struct SumInput {
  std::vector<int> numbers;
};
struct SumResult {
  long long sum = 0;
  Qt::HANDLE bodyThread = nullptr;
};
using SumTask = zelk_ThreadedTask<SumInput, SumResult>;

// Stands in as the installed UserServices for its own lifetime and keeps the messages shown. The
// destructor installs null and not a previous object, so recorders must not be nested.
class MessageRecorder final : public UserServices {
 public:
  MessageRecorder() { UserServices::Install(this); }
  ~MessageRecorder() override { UserServices::Install(nullptr); }
  void ShowMessage(const QString& message) override { messages << message; }
  void Beep() override {}
  QStringList messages;
};

// Asks Qt directly, so the thread checks here do not depend on the helpers under test.
bool OnMainThread() { return QThread::currentThread() == QCoreApplication::instance()->thread(); }

}  // namespace

class ThreadedTaskTest : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  void bodyRunsOnAWorkerAndCompletionOnTheMainThread() {
    SumResult delivered;
    bool completedOnMain = false;
    int completions = 0;
    SumTask task(
        [](SumInput& in, SumResult& out, const zelk_CancelToken&) {
          out.bodyThread = QThread::currentThreadId();
          for (int n : in.numbers) out.sum += n;
        },
        [&](SumResult& out) {
          ++completions;
          completedOnMain = OnMainThread();
          delivered = out;
        },
        SumInput{{1, 2, 3, 4}});
    QVERIFY(!task.IsActive());
    QVERIFY(task.StartTask());
    // The event loop has not turned since the start, so the completion cannot have run yet,
    // however fast the body was.
    QVERIFY(task.IsActive());    // until the completion has run
    QVERIFY(!task.StartTask());  // a task runs once
    QTRY_COMPARE(completions, 1);
    QVERIFY(completedOnMain);
    // The body adds 1 + 2 + 3 + 4 from the input it was given, so 10 shows that input and result
    // both made the trip.
    QCOMPARE(delivered.sum, 10);
    QVERIFY(delivered.bodyThread != QThread::currentThreadId());
    QVERIFY(!task.IsActive() && !task.IsRunning() && task.HasCompleted() && !task.WasKilled());
    QTest::qWait(20);
    QCOMPARE(completions, 1);
  }

  // Either delegate missing is enough: StartTask returns false and the task does not become
  // active.
  void aTaskWithoutBothDelegatesNeverStarts() {
    SumTask noCompletion([](SumInput&, SumResult&, const zelk_CancelToken&) {}, nullptr);
    QVERIFY(!noCompletion.StartTask());
    SumTask noBody(nullptr, [](SumResult&) {});
    QVERIFY(!noBody.StartTask());
    QVERIFY(!noBody.IsActive());
  }

  void completionsFollowTheBodiesNotTheStarts() {
    // The first task's body is held up; the second, started later, completes
    // first, and the first completes once its body is let go.
    QSemaphore release;
    QStringList log;
    // Blocks in acquire until the test releases the semaphore. Both bodies need a thread at the
    // same time, since quick has to finish while this one is still held.
    zelk_ThreadedTask<int, int> slow([&](int&, int&, const zelk_CancelToken&) { release.acquire(); },
                                     [&](int&) { log << QStringLiteral("slow"); });
    zelk_ThreadedTask<int, int> quick([](int&, int&, const zelk_CancelToken&) {},
                                      [&](int&) { log << QStringLiteral("quick"); });
    QVERIFY(slow.StartTask());
    QVERIFY(quick.StartTask());
    // The log must hold quick alone here; slow was started first but its body has not returned.
    QTRY_COMPARE(log, QStringList{QStringLiteral("quick")});
    QVERIFY(slow.IsActive());
    release.release();
    QTRY_COMPARE(log, QStringList({"quick", "slow"}));
  }

  void manyTasksEachCompleteOnceOnTheMainThread() {
    std::vector<int> seen;
    bool allOnMain = true;
    std::vector<std::unique_ptr<zelk_ThreadedTask<int, int>>> tasks;
    for (int i = 0; i < 40; ++i)
      tasks.push_back(std::make_unique<zelk_ThreadedTask<int, int>>(
          [](int& in, int& out, const zelk_CancelToken&) { out = in * in; },
          [&](int& out) {
            allOnMain = allOnMain && OnMainThread();
            seen.push_back(out);
          },
          i));
    for (auto& t : tasks) QVERIFY(t->StartTask());
    QTRY_COMPARE(int(seen.size()), 40);
    QTest::qWait(20);
    QCOMPARE(int(seen.size()), 40);
    QVERIFY(allOnMain);
    // Bodies may finish in any order, so the results are sorted first. The squares of 0 to 39 are
    // distinct and rising, so entry i must be i * i, and a doubled or lost result would shift the
    // entries.
    std::sort(seen.begin(), seen.end());
    for (int i = 0; i < 40; ++i) QCOMPARE(seen[size_t(i)], i * i);
  }

  void chainedStepsFollowOneAnother() {
    // The build step's completion starts the fill step, as auto-distribute does.
    QStringList log;
    // Owns whichever step is current. It is declared outside both completions because the first
    // replaces it and the second clears it.
    std::unique_ptr<zelk_ThreadedTask<int, int>> step;
    step = std::make_unique<zelk_ThreadedTask<int, int>>(
        [](int& in, int& out, const zelk_CancelToken&) { out = in * 2; },
        [&](int& built) {
          log << QStringLiteral("built %1").arg(built);
          // The new task is constructed from built before the assignment destroys the old one,
          // whose completion is still running at this point.
          step = std::make_unique<zelk_ThreadedTask<int, int>>(
              [](int& in, int& out, const zelk_CancelToken&) { out = in + 1; },
              [&](int& filled) {
                log << QStringLiteral("filled %1").arg(filled);
                step.reset();  // the completion drops its own task
              },
              built);
          QVERIFY(step->StartTask());
        },
        21);
    QVERIFY(step->StartTask());
    // The second completion clears step as its last act, so a null pointer means that both steps
    // are done.
    QTRY_VERIFY(!step);
    // The build step turns 21 into 42, and the fill step receives that 42 and adds 1.
    QCOMPARE(log, QStringList({"built 42", "filled 43"}));
  }

  void aKilledRunningTaskNeverCompletes() {
    QSemaphore started, release;
    std::atomic<bool> sawCancel{false};
    int completions = 0;
    SumTask task(
        [&](SumInput&, SumResult&, const zelk_CancelToken& cancel) {
          started.release();
          release.acquire();
          sawCancel = cancel.IsCancelled();
        },
        [&](SumResult&) { ++completions; });
    QVERIFY(task.StartTask());
    // Waits until the body is really inside its delegate, so the kill below meets a running task
    // and not one still waiting for a thread.
    QVERIFY(started.tryAcquire(1, 5000));
    QVERIFY(task.IsRunning());
    task.KillTask();
    QVERIFY(task.WasKilled());
    QVERIFY(!task.IsActive());  // the document is free again at once
    // The body is let go only after the kill, so its look at the token comes later than the
    // cancellation and sawCancel has one possible outcome.
    release.release();
    QVERIFY(task.WaitUntilBodyReturned(5000));
    QVERIFY(sawCancel);
    // Turns the event loop so that a completion queued in spite of the kill would get its chance
    // to run and be counted.
    QTest::qWait(30);
    QCOMPARE(completions, 0);
    QVERIFY(!task.HasCompleted());
  }

  void aKillAfterTheBodyReturnedStillStopsTheCompletion() {
    // The body is done and its completion may already be queued; the main
    // thread has not yet got round to it when the kill comes.
    int completions = 0;
    for (int round = 0; round < 25; ++round) {
      SumTask task([](SumInput&, SumResult& out, const zelk_CancelToken&) { out.sum = 1; },
                   [&](SumResult&) { ++completions; });
      QVERIFY(task.StartTask());
      // Blocks the main thread instead of turning its loop, which keeps a queued completion from
      // running before the kill.
      QVERIFY(task.WaitUntilBodyReturned(5000));
      // The rounds cycle through 0, 1 and 2 ms, so the kill comes at different distances from the
      // end of the body.
      QThread::msleep(round % 3);  // sometimes well after the hand-over
      task.KillTask();
      // The loop turns while the task object still exists, so this tests the kill itself and not
      // the destructor.
      QTest::qWait(2);
    }
    QTest::qWait(30);
    QCOMPARE(completions, 0);
  }

  void droppingATaskCancelsItAndWaitsForItsBody() {
    QSemaphore started;
    std::atomic<bool> bodyReturned{false};
    int completions = 0;
    {
      // This body returns only once it sees the cancellation. The destructor therefore has to
      // cancel before it waits, or leaving the scope would hang.
      SumTask task(
          [&](SumInput&, SumResult&, const zelk_CancelToken& cancel) {
            started.release();
            while (!cancel.IsCancelled()) QThread::msleep(1);
            bodyReturned = true;
          },
          [&](SumResult&) { ++completions; });
      QVERIFY(task.StartTask());
      QVERIFY(started.tryAcquire(1, 5000));
    }
    QVERIFY(bodyReturned);  // the destructor waited
    QTest::qWait(30);
    QCOMPARE(completions, 0);
  }

  void aGoneContextGetsNoCompletion() {
    auto owner = std::make_unique<QObject>();
    int completions = 0;
    SumTask task([](SumInput&, SumResult&, const zelk_CancelToken&) { QThread::msleep(20); },
                 [&](SumResult&) { ++completions; }, SumInput{}, owner.get());
    QVERIFY(task.StartTask());
    // The body sleeps for 20 ms, so the context normally goes while the task is under way. The
    // task object itself lives on, and only its completion is dropped.
    owner.reset();
    QVERIFY(task.WaitUntilBodyReturned(5000));
    QTest::qWait(30);
    QCOMPARE(completions, 0);

    // The temporary object dies at the end of this statement, so the context is already gone when
    // StartTask is called, and the start is refused.
    SumTask orphan([](SumInput&, SumResult&, const zelk_CancelToken&) {}, [](SumResult&) {}, SumInput{},
                   std::make_unique<QObject>().get());
    QVERIFY(!orphan.StartTask());
  }

  void aThrowingBodyIsReportedInsteadOfCompleting() {
    MessageRecorder recorder;
    int completions = 0;
    SumTask reported([](SumInput&, SumResult&, const zelk_CancelToken&) { throw std::runtime_error("disk full"); },
                     [&](SumResult&) { ++completions; });
    QVERIFY(reported.StartTask());
    // With no failure delegate set, the text of the exception is shown through the installed
    // UserServices.
    QTRY_COMPARE(recorder.messages, QStringList{QStringLiteral("disk full")});
    // A failed task counts as completed too, although its completion delegate was not called.
    QVERIFY(reported.HasCompleted());

    bool failureOnMain = false;
    // Throws an int, which has no what(), to show that failures not derived from std::exception
    // reach the delegate as well.
    SumTask handled([](SumInput&, SumResult&, const zelk_CancelToken&) { throw 5; },
                    [&](SumResult&) { ++completions; });
    handled.SetFailureDelegate([&](std::exception_ptr) { failureOnMain = OnMainThread(); });
    QVERIFY(handled.StartTask());
    QTRY_VERIFY(handled.HasCompleted());
    QVERIFY(failureOnMain);
    QCOMPARE(completions, 0);
    // Still the one message from the first task: a failure delegate replaces the message.
    QCOMPARE(recorder.messages.size(), 1);
  }

  void methodRunnerRunsAtOnceOnAWorker() {
    // Written on the worker and read on the main thread, hence atomic.
    std::atomic<Qt::HANDLE> thread{nullptr};
    zelk_Threading::MethodRunner runner([&] { thread = QThread::currentThreadId(); });
    QVERIFY(runner.Wait(5000));
    QVERIFY(runner.IsFinished());
    QVERIFY(thread.load() != nullptr && thread.load() != QThread::currentThreadId());

    // With no method to run, the runner counts as finished from the start.
    zelk_Threading::MethodRunner nothing(nullptr);
    QVERIFY(nothing.IsFinished() && !nothing.IsRunning());
  }

  void methodRunnerStopsWhenPreparedForDestruction() {
    QSemaphore started;
    std::atomic<int> loops{0};
    auto runner = std::make_unique<zelk_Threading::MethodRunner>([&](const zelk_CancelToken& cancel) {
      started.release();
      while (!cancel.IsCancelled()) {
        ++loops;
        QThread::msleep(1);
      }
    });
    QVERIFY(started.tryAcquire(1, 5000));
    QVERIFY(!runner->IsFinished());
    // Cancels the token but leaves the runner in place; the loop sees it within about a
    // millisecond, so the Wait that follows can succeed.
    runner->PrepareForDestruction();
    QVERIFY(runner->Wait(5000));
    // Read after the body has returned, so the count must be the same once the runner is
    // destroyed.
    const int after = loops;
    runner.reset();
    QCOMPARE(loops.load(), after);
  }
};

QVL_TEST_CLASS(ThreadedTaskTest)
#include "tst_ThreadedTask.moc"
