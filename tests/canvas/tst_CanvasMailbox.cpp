// Requests from other threads: one delivery asked for per batch, repaint
// areas united, everything wins over areas, notifications in the order each
// thread sent them.

#include "TestRunner.h"
#include "zelk_IG_CanvasMailbox.h"

#include <QTest>
#include <QThread>

#include <atomic>
#include <map>
#include <vector>

class CanvasMailboxTest : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  void repaintsAreUnitedAndAskForOneDelivery() {
    zelk_IG_CanvasMailbox box;
    int posts = 0;
    const auto post = [&] { ++posts; };
    QVERIFY(!box.TakeRedraw().area && !box.TakeRedraw().all);  // nothing asked
    const zelk_IG_Boundary a(10, 20, 30, 40), b(25, 5, 60, 35);
    box.PostRedraw(&a, post);
    box.PostRedraw(&b, post);
    QCOMPARE(posts, 1);
    const auto first = box.TakeRedraw();
    QVERIFY(!first.all);
    QVERIFY(first.area);
    QCOMPARE(first.area->GetLeft(), 10);
    QCOMPARE(first.area->GetTop(), 5);
    QCOMPARE(first.area->GetRight(), 60);
    QCOMPARE(first.area->GetBottom(), 40);
    // After a take the next request asks again; everything is remembered
    // beside an area.
    box.PostRedraw(&a, post);
    box.PostRedraw(nullptr, post);
    QCOMPARE(posts, 2);
    const auto second = box.TakeRedraw();
    QVERIFY(second.all);
    QCOMPARE(second.area->GetRight(), 30);
    QVERIFY(!box.TakeRedraw().all);
  }

  void notificationsKeepEachThreadsOrder() {
    zelk_IG_CanvasMailbox box;
    std::atomic<int> posts{0};
    constexpr int kThreads = 4, kEach = 2000;
    std::vector<QThread*> threads;
    for (int t = 0; t < kThreads; ++t)
      threads.push_back(QThread::create([&box, &posts, t] {
        for (int i = 0; i < kEach; ++i) box.PostNotification(t * kEach + i, [&posts] { ++posts; });
      }));
    for (QThread* t : threads) t->start();
    for (QThread* t : threads) {
      QVERIFY(t->wait(30000));
      delete t;
    }
    QCOMPARE(posts.load(), 1);  // never taken in between: one delivery asked for
    const std::deque<int> got = box.TakeNotifications();
    QCOMPARE(int(got.size()), kThreads * kEach);
    std::map<int, int> next;  // thread -> the value it must send next
    for (const int v : got) {
      const int t = v / kEach;
      QCOMPARE(v, t * kEach + next[t]);
      ++next[t];
    }
    QVERIFY(box.TakeNotifications().empty());
    box.PostNotification(7, [&posts] { ++posts; });
    QCOMPARE(posts.load(), 2);
  }
};

QVL_TEST_CLASS(CanvasMailboxTest)
#include "tst_CanvasMailbox.moc"
