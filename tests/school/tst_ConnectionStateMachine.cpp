// The background machinery of a connection: notices and their order, one
// retrieval at a time, chaining from a callback, refusals, and giving a
// connection up while it works.

#include "RetrievalTestUtil.h"
#include "TestRunner.h"
#include "zelk_PS_Connection.h"
#include "zelk_PS_School.h"

#include <QThread>
#include <QTest>

#include <atomic>
#include <stdexcept>

using namespace zelk_PS;
using RetrievalTestUtil::StatusLog;

namespace {

// A connection whose schools retrieval does what the test tells it.
class ScriptedConnection final : public Connection {
 public:
  // The worker runs the overrides below and reads this object's fields, all of which are gone by
  // the time the base destructor runs. It therefore has to be shut down here, in the most derived
  // class.
  ~ScriptedConnection() override { ShutDownWorker({}); }

  // The plain fields are script settings: set them before starting a retrieval, because the worker
  // reads them without a lock. The atomics further down are the ones touched while it runs.
  int progressNotices = 0;
  bool throwInstead = false;
  bool runUntilCancelled = false;
  std::atomic<bool> hold{false};
  // Set once the late failure has been tried, so a test that sees true knows that every notice of
  // the schools retrieval has been sent. It is not reset, so it serves for one schools retrieval
  // per connection.
  std::atomic<bool> returned{false};
  std::atomic<QThread*> thread{nullptr};
  std::any parameterSeen;

 protected:
  // Stores the thread first, so that a test can tell the worker has entered. Then come the waits,
  // the throw, the progress notices and the final one; a throw thus leaves the failure as the only
  // notice after the started one.
  void RetrieveSchools_Threaded() override {
    thread = QThread::currentThread();
    // A schools request may carry no School parameter, so the lookup is tested before it is
    // dereferenced.
    parameterSeen =
        RetrievalParameter(QStringLiteral("School")) ? *RetrievalParameter(QStringLiteral("School")) : std::any();
    while (hold.load()) QThread::msleep(1);
    while (runUntilCancelled && !RetrievalCancelled()) QThread::msleep(1);
    if (throwInstead) throw std::runtime_error("broken row");
    for (int n = 1; n <= progressNotices; ++n) ProcessAsyncRetrieval_Progress(n);
    ProcessAsyncRetrieval_FinishedSuccessfully(std::make_shared<SchoolList>(), QStringLiteral("done"));
    // A second final notice must go nowhere.
    ProcessAsyncRetrieval_Failed(ErrorIdentifier(QStringLiteral("Late")), QStringLiteral("late"));
    returned = true;
  }
  // Ignores the script settings and does not touch the returned flag, so a test can run it before
  // a schools retrieval. The School parameter is dereferenced untested and must be present.
  void RetrieveTerms_Threaded() override {
    thread = QThread::currentThread();
    parameterSeen = *RetrievalParameter(QStringLiteral("School"));
    ProcessAsyncRetrieval_FinishedSuccessfully(nullptr);
  }
};

}  // namespace

class tst_ConnectionStateMachine : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void notImplemented_data();
  void notImplemented();
  void noticesArriveInOrder();
  void secondRequestIsRefusedAlone();
  void callbackMayStartTheNextRetrieval();
  void preparedForDestructionDropsQueuedNotices();
  void destroyingWhileRunningStopsTheWork();
  void failureOfTheMethodIsReported();
};

// The rows pair each retrieval with the code expected as its user message. The enum travels as an
// int and is cast back in the test.
void tst_ConnectionStateMachine::notImplemented_data() {
  QTest::addColumn<int>("retrieval");
  QTest::addColumn<QString>("code");
  QTest::newRow("schools") << int(Connection::eRetrieval::Schools) << "(RSCT.NI)";
  QTest::newRow("terms") << int(Connection::eRetrieval::Terms) << "(RTRT.NI)";
  QTest::newRow("courses") << int(Connection::eRetrieval::Courses) << "(RCT.NI)";
  QTest::newRow("houses") << int(Connection::eRetrieval::Houses) << "(RHT.NI)";
  QTest::newRow("teams") << int(Connection::eRetrieval::Teams) << "(RTMT.NI)";
  QTest::newRow("teachers") << int(Connection::eRetrieval::Teachers) << "(RTCT.NI)";
  QTest::newRow("sections") << int(Connection::eRetrieval::Sections) << "(RSECT.NI)";
  QTest::newRow("students") << int(Connection::eRetrieval::Students) << "(RSTT.NI)";
  QTest::newRow("fields") << int(Connection::eRetrieval::Fields) << "(RFT.NI)";
}

// Uses the plain base class, where no retrieval is overridden. The request is still accepted and
// returns true; the failure follows as a second notice after the started one, unlike a refusal,
// which returns false and sends one notice.
void tst_ConnectionStateMachine::notImplemented() {
  QFETCH(int, retrieval);
  QFETCH(QString, code);
  Connection connection;
  StatusLog log;
  QVERIFY(connection.StartThreadedRetrieval(Connection::eRetrieval(retrieval), {}, log.Callback()));
  QVL_WAIT_FOR_RETRIEVAL(log);
  QCOMPARE(log.notices.size(), size_t(2));
  QCOMPARE(log.Last().state, Connection::kFailed);
  QCOMPARE(log.Last().progress, -1);
  QCOMPARE(log.Last().errorIdentifier, QStringLiteral("org.quorvel.zelk_PS.Connection.NotImplemented"));
  QCOMPARE(log.Last().userMessage, code);
  QVERIFY(!connection.IsRetrieving());
}

void tst_ConnectionStateMachine::noticesArriveInOrder() {
  ScriptedConnection connection;
  connection.progressNotices = 60;
  StatusLog log;
  bool idleWhenFinalHeard = false;
  auto record = log.Callback();
  // The callback holds references to locals, so they must stay alive until the final notice has
  // been heard.
  QVERIFY(connection.RetrieveSchools(
      [&](auto state, auto progress, const auto& results, const auto& id, const auto& message) {
        // Relies on the enum placing success at or above kFailed. The connection must already be
        // idle when the final notice is heard, or a callback could not start the next retrieval.
        if (state >= Connection::kFailed) idleWhenFinalHeard = !connection.IsRetrieving();
        record(state, progress, results, id, message);
      }));
  // The started notice comes at once, on the caller's thread.
  QCOMPARE(log.notices.size(), size_t(1));
  QCOMPARE(log.notices[0].state, Connection::kStarted);
  QCOMPARE(log.notices[0].progress, 0);
  // No event loop has run since the request, so the final notice cannot have been heard and the
  // connection must count as busy, however quick the worker was.
  QVERIFY(connection.IsRetrieving());
  QVL_WAIT_FOR_RETRIEVAL(log);
  // The final notice is sent before the late failure is tried, so the log can be complete while
  // the worker is still in its method.
  QTRY_VERIFY(connection.returned.load());
  QTest::qWait(20);  // the late failure, had it been sent, would have arrived by now

  // One started notice, 60 of progress and one final make 62. The started notice has index 0, so
  // progress n stands at index n.
  QCOMPARE(log.notices.size(), size_t(62));
  for (int n = 1; n <= 60; ++n) {
    QCOMPARE(log.notices[size_t(n)].state, Connection::kProgress);
    QCOMPARE(log.notices[size_t(n)].progress, n);
  }
  QCOMPARE(log.Last().state, Connection::kFinishedSuccessfully);
  QCOMPARE(log.Last().progress, 100);
  QCOMPARE(log.Last().userMessage, QStringLiteral("done"));
  QVERIFY(std::dynamic_pointer_cast<SchoolList>(log.Last().results));
  QVERIFY(idleWhenFinalHeard);
  QVERIFY(connection.thread.load() != QThread::currentThread());
}

// The hold keeps the first retrieval running while the second is asked for. A refusal returns
// false, yet its own callback still hears one failure, with no started notice before it.
void tst_ConnectionStateMachine::secondRequestIsRefusedAlone() {
  ScriptedConnection connection;
  connection.hold = true;
  StatusLog first;
  StatusLog second;
  auto school = std::make_shared<School>(1, QStringLiteral("North"), 100, 9, 12);
  QVERIFY(connection.RetrieveSchools(first.Callback()));
  QVERIFY(!connection.RetrieveTerms(school, false, second.Callback()));
  QVL_WAIT_FOR_RETRIEVAL(second);
  QCOMPARE(second.notices.size(), size_t(1));
  QCOMPARE(second.Last().errorIdentifier, QStringLiteral("org.quorvel.zelk_PS.Connection.AlreadyRetrieving"));
  QCOMPARE(second.Last().userMessage, QStringLiteral("(STR.AR)"));
  // The running retrieval did not hear of it and goes on.
  QVERIFY(connection.IsRetrieving());
  QCOMPARE(first.notices.size(), size_t(1));
  // The worker spins until this is cleared, so it must come before the wait for the first
  // retrieval.
  connection.hold = false;
  QVL_WAIT_FOR_RETRIEVAL(first);
  QVERIFY(first.Succeeded());
}

void tst_ConnectionStateMachine::callbackMayStartTheNextRetrieval() {
  ScriptedConnection connection;
  StatusLog terms;
  auto school = std::make_shared<School>(1, QStringLiteral("North"), 100, 9, 12);
  QThread* firstThread = nullptr;
  bool accepted = false;
  StatusLog schools;
  auto recordSchools = schools.Callback();
  QVERIFY(connection.RetrieveSchools(
      [&](auto state, auto progress, const auto& results, const auto& id, const auto& message) {
        recordSchools(state, progress, results, id, message);
        if (state == Connection::kFinishedSuccessfully) {
          // Read before the next request, since the terms retrieval stores its own thread in the
          // same field.
          firstThread = connection.thread.load();
          accepted = connection.RetrieveTerms(school, true, terms.Callback());
        }
      }));
  QVL_WAIT_FOR_RETRIEVAL(schools);
  QVERIFY(accepted);
  QVL_WAIT_FOR_RETRIEVAL(terms);
  QVERIFY(terms.Succeeded());
  // Both ran on the connection's one long-lived worker.
  QCOMPARE(connection.thread.load(), firstThread);
  QCOMPARE(std::any_cast<std::shared_ptr<School>>(connection.parameterSeen), school);
  // The parameters of a retrieval are dropped once it has ended.
  QVERIFY(!connection.WorkingAsyncRetrievalParameter(QStringLiteral("School")).has_value());
}

void tst_ConnectionStateMachine::preparedForDestructionDropsQueuedNotices() {
  ScriptedConnection connection;
  connection.progressNotices = 5;
  StatusLog log;
  auto school = std::make_shared<School>(1, QStringLiteral("North"), 100, 9, 12);
  QVERIFY(connection.RetrieveTerms(school, false, [](auto, auto, const auto&, const auto&, const auto&) {}));
  // While a retrieval is under way its parameters can be read from the caller's thread too.
  QCOMPARE(std::any_cast<std::shared_ptr<School>>(connection.WorkingAsyncRetrievalParameter(QStringLiteral("School"))),
           school);
  // Runs the event loop until the terms retrieval has ended; a schools request before that would
  // be refused as already retrieving.
  QTRY_VERIFY(!connection.IsRetrieving());

  QVERIFY(connection.RetrieveSchools(log.Callback()));
  // Let the worker finish and queue all its notices, without running the
  // event loop that would deliver them.
  for (int waited = 0; waited < 10000 && !connection.returned.load(); ++waited) QThread::msleep(1);
  QVERIFY(connection.returned.load());
  // Five progress notices and the final one are waiting at this point. None may reach the callback
  // when the event loop runs next.
  connection.PrepareForDestruction();
  QTest::qWait(50);
  QCOMPARE(log.notices.size(), size_t(1));  // only the started notice
  QVERIFY(connection.PrepareForDestructionStarted());

  StatusLog refused;
  QVERIFY(!connection.RetrieveSchools(refused.Callback()));
  QVL_WAIT_FOR_RETRIEVAL(refused);
  QCOMPARE(refused.notices.size(), size_t(1));
  QCOMPARE(refused.Last().errorIdentifier, QStringLiteral("org.quorvel.zelk_PS.Connection.PreparedForDestruction"));
  QCOMPARE(refused.Last().userMessage, QStringLiteral("(STR.PD)"));
}

// The log stands outside the block so that it outlives the connection. Once cancelled, the
// scripted method goes on to send a success notice, and that must not be heard: only the started
// one counts.
void tst_ConnectionStateMachine::destroyingWhileRunningStopsTheWork() {
  StatusLog log;
  {
    ScriptedConnection connection;
    connection.runUntilCancelled = true;
    QVERIFY(connection.RetrieveSchools(log.Callback()));
    // A stored thread shows that the worker is inside the method, so the destructor really meets
    // running work.
    QTRY_VERIFY(connection.thread.load() != nullptr);
  }  // must not wait for ever, nor leave the worker running
  QTest::qWait(20);
  QCOMPARE(log.notices.size(), size_t(1));
}

// An exception thrown on the worker must end as an ordinary failed notice that carries its text,
// and must leave the connection idle.
void tst_ConnectionStateMachine::failureOfTheMethodIsReported() {
  ScriptedConnection connection;
  connection.throwInstead = true;
  StatusLog log;
  QVERIFY(connection.RetrieveSchools(log.Callback()));
  QVL_WAIT_FOR_RETRIEVAL(log);
  QCOMPARE(log.Last().state, Connection::kFailed);
  QCOMPARE(log.Last().errorIdentifier, QStringLiteral("org.quorvel.zelk_PS.Connection.InternalError"));
  QVERIFY(log.Last().userMessage.contains(QStringLiteral("broken row")));
  QVERIFY(!connection.IsRetrieving());
}

QVL_TEST_CLASS(tst_ConnectionStateMachine)
#include "tst_ConnectionStateMachine.moc"
