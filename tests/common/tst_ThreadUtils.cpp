// Coalesced menu refreshes and main-thread delivery from workers.

#include "TestRunner.h"
#include "zelk_ThreadUtils.h"

#include <QCoreApplication>
#include <QTest>
#include <QThread>

#include <atomic>
#include <memory>
#include <vector>

// Checks that refresh requests made on the main thread or on workers are folded into one handler
// call on the main thread, and that calls posted from a worker arrive there in posting order. init
// installs a handler that counts into the shared members and cleanup takes it away. Workers only
// post; delivery waits until the test turns the event loop through QTRY_COMPARE or qWait.
class ThreadUtilsTest : public QObject {
  Q_OBJECT
 private:
  std::atomic<int> m_refreshes{0};
  bool m_refreshedOnMain = true;

 private Q_SLOTS:
  void init() {
    m_refreshes = 0;
    m_refreshedOnMain = true;
    zelk_ThreadUtils::SetMenuRefreshHandler([this] {
      // Once false this stays false for the test, so one call on the wrong thread is remembered
      // even if later ones are right.
      m_refreshedOnMain = m_refreshedOnMain && zelk_ThreadUtils::IsMainThread();
      ++m_refreshes;
    });
  }
  void cleanup() { zelk_ThreadUtils::SetMenuRefreshHandler(nullptr); }

  void threeRequestsInARowGiveOneRefresh() {
    zelk_ThreadUtils::EnableMenuItemsOnMainThread();
    zelk_ThreadUtils::EnableMenuItemsOnMainThread();
    zelk_ThreadUtils::EnableMenuItemsOnMainThread();
    QCOMPARE(m_refreshes.load(), 0);  // only from the event loop
    QTRY_COMPARE(m_refreshes.load(), 1);
    // QTRY_COMPARE stops as soon as the count is 1, so the loop is turned a little longer to let a
    // surplus refresh show itself.
    QTest::qWait(20);
    QCOMPARE(m_refreshes.load(), 1);
    zelk_ThreadUtils::EnableMenuItemsOnMainThread();  // a later request is a new one
    QTRY_COMPARE(m_refreshes.load(), 2);
  }

  void requestsFromWorkersRefreshOnceOnTheMainThread() {
    std::vector<QThread*> workers;
    for (int i = 0; i < 4; ++i)
      workers.push_back(QThread::create([] {
        for (int n = 0; n < 50; ++n) zelk_ThreadUtils::EnableMenuItemsOnMainThread();
      }));
    for (QThread* w : workers) w->start();
    // Waiting blocks without turning the event loop, so 4 times 50 requests are in before a
    // refresh can be delivered. That is why exactly 1 is expected.
    for (QThread* w : workers) QVERIFY(w->wait(5000));  // the main thread is busy meanwhile
    qDeleteAll(workers);
    QTRY_COMPARE(m_refreshes.load(), 1);
    QTest::qWait(20);
    QCOMPARE(m_refreshes.load(), 1);
    QVERIFY(m_refreshedOnMain);
  }

  void aRequestDuringARefreshGetsItsOwn() {
    zelk_ThreadUtils::SetMenuRefreshHandler([this] {
      // Asks again on the first call only; without the condition each refresh would ask for the
      // next and the count would not settle at 2.
      if (++m_refreshes == 1) zelk_ThreadUtils::EnableMenuItemsOnMainThread();
    });
    zelk_ThreadUtils::EnableMenuItemsOnMainThread();
    QTRY_COMPARE(m_refreshes.load(), 2);
  }

  void runOnMainThreadKeepsOrderAndDropsForGoneContexts() {
    std::vector<int> seen;
    bool allOnMain = true;
    auto context = std::make_unique<QObject>();
    auto gone = std::make_unique<QObject>();
    QObject* contextPtr = context.get();
    QObject* gonePtr = gone.get();
    QThread* worker = QThread::create([&] {
      for (int i = 0; i < 100; ++i)
        zelk_ThreadUtils::RunOnMainThread(
            [&, i] {
              allOnMain = allOnMain && zelk_ThreadUtils::IsMainThread();
              seen.push_back(i);
            },
            i % 2 ? contextPtr : nullptr);
      zelk_ThreadUtils::RunOnMainThread([&] { seen.push_back(-1); }, gonePtr);
    });
    worker->start();
    QVERIFY(worker->wait(5000));
    delete worker;
    // The worker has posted everything, but nothing has been delivered yet. Destroying the context
    // now leaves its call pending, and it must be dropped, or -1 would become entry 101.
    gone.reset();
    QTRY_COMPARE(int(seen.size()), 100);
    QTest::qWait(20);
    QCOMPARE(int(seen.size()), 100);
    QVERIFY(allOnMain);
    // Even numbers were posted without a context and odd ones with contextPtr, so this also checks
    // that the two kinds keep one common order.
    for (int i = 0; i < 100; ++i) QCOMPARE(seen[size_t(i)], i);
  }
};

QVL_TEST_CLASS(ThreadUtilsTest)
#include "tst_ThreadUtils.moc"
