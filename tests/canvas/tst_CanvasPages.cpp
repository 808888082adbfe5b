// The canvas's pages model: which page stays current as pages come and go,
// and where objects are, checked against a plain model of lists.

#include "TestRunner.h"
#include "zelk_IG_BoxObject.h"
#include "zelk_IG_CanvasPage.h"
#include "zelk_IG_CanvasPages.h"

#include <QRandomGenerator>
#include <QTest>

#include <map>

namespace {

using PagePtr = zelk_IG_CanvasPages::PagePtr;
using ObjectPtr = zelk_IG_CanvasPages::ObjectPtr;

PagePtr NewPage(int layers) {
  auto page = std::make_shared<zelk_IG_CanvasPage>();
  for (int l = 1; l <= layers; ++l) page->AddLayer(QString());
  return page;
}

// Pages 1..count, each with one layer, current page `current`.
std::vector<PagePtr> Fill(zelk_IG_CanvasPages& pages, int count, qint64 current) {
  std::vector<PagePtr> made;
  for (int i = 0; i < count; ++i) {
    made.push_back(NewPage(1));
    pages.PushBack(made.back());
  }
  pages.currentPage = current;
  return made;
}

}  // namespace

// Pages, layers and positions count from 1 while the vectors used as the model count from 0, hence
// the - 1 and + 1 between them. Pages and objects are compared by pointer, so an equal-looking
// copy would not pass.
class CanvasPagesTest : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  void insertKeepsThePageOnShow_data() {
    QTest::addColumn<qint64>("current");
    QTest::addColumn<qint64>("index");
    QTest::addColumn<qint64>("newCurrent");
    QTest::addColumn<qint64>("placedAt");  // where the new page ends up
    // Three pages.
    QTest::newRow("before the current") << qint64(2) << qint64(1) << qint64(3) << qint64(1);
    // The new page takes number 2 and the page on show moves to 3: inserting at the current page
    // counts as inserting before it.
    QTest::newRow("at the current") << qint64(2) << qint64(2) << qint64(3) << qint64(2);
    QTest::newRow("after the current") << qint64(2) << qint64(3) << qint64(2) << qint64(3);
    QTest::newRow("past the end: last") << qint64(2) << qint64(4) << qint64(2) << qint64(4);
    // 0 does not mean the front: that would have made the current page 2.
    QTest::newRow("zero: last") << qint64(1) << qint64(0) << qint64(1) << qint64(4);
  }
  void insertKeepsThePageOnShow() {
    QFETCH(qint64, current);
    QFETCH(qint64, index);
    QFETCH(qint64, newCurrent);
    QFETCH(qint64, placedAt);
    zelk_IG_CanvasPages pages;
    const std::vector<PagePtr> old = Fill(pages, 3, current);
    const PagePtr added = NewPage(1);
    pages.Insert(index, added);
    QCOMPARE(pages.Count(), 4);
    QCOMPARE(pages.currentPage, newCurrent);
    QCOMPARE(pages.Get(placedAt), added);
    QCOMPARE(pages.Get(newCurrent), old[size_t(current - 1)]);  // the same page is on show
  }

  // Erasing a page before the current one lowers the current number by one; erasing the current
  // page keeps the number, unless it was the last.
  void eraseMovesTheCurrentPageByTheRule_data() {
    QTest::addColumn<qint64>("current");
    QTest::addColumn<qint64>("index");
    QTest::addColumn<qint64>("newCurrent");
    // Three pages.
    QTest::newRow("one before the current") << qint64(2) << qint64(1) << qint64(1);
    // The number stays 2 but now names the page that was 3.
    QTest::newRow("the current, not last: the next shows") << qint64(2) << qint64(2) << qint64(2);
    QTest::newRow("the first while it shows") << qint64(1) << qint64(1) << qint64(1);
    QTest::newRow("one after the current") << qint64(2) << qint64(3) << qint64(2);
    QTest::newRow("the last while it shows") << qint64(3) << qint64(3) << qint64(2);
    // Also ends at 2, but here the same page stays on show under its new number.
    QTest::newRow("one before the last on show") << qint64(3) << qint64(2) << qint64(2);
  }
  void eraseMovesTheCurrentPageByTheRule() {
    QFETCH(qint64, current);
    QFETCH(qint64, index);
    QFETCH(qint64, newCurrent);
    zelk_IG_CanvasPages pages;
    std::vector<PagePtr> model = Fill(pages, 3, current);
    pages.Erase(index);
    model.erase(model.begin() + (index - 1));
    QCOMPARE(pages.currentPage, newCurrent);
    QCOMPARE(pages.All(), model);
    // Two pages are left, so 0 and 3 are the nearest numbers outside the range; both give null.
    QVERIFY(!pages.Get(0) && !pages.Get(3));
  }

  // Random placements and removals on four pages of three layers; after
  // every step each object's place is where plain lists say it is.
  void placesAgreeWithListsUnderRandomEdits() {
    // The fixed seed brings the same steps on each run, so a failing step can be repeated.
    QRandomGenerator random(20270104);
    zelk_IG_CanvasPages pages;
    for (int p = 0; p < 4; ++p) pages.PushBack(NewPage(3));
    std::map<std::pair<qint64, qint64>, std::vector<ObjectPtr>> lists;  // (page, layer) -> objects in order
    // Removed boxes stay in here, so the check also proves that they have no place, and they can
    // be drawn again for a removal that must report false.
    std::vector<ObjectPtr> everyObject;
    const auto check = [&] {
      for (const ObjectPtr& o : everyObject) {
        std::optional<zelk_IG_ObjectHierarchyInfo> expected;
        for (const auto& [key, list] : lists)
          for (size_t i = 0; i < list.size(); ++i)
            if (list[i] == o) expected.emplace(key.first, key.second, qint64(i) + 1);
        const auto place = pages.PlaceOf(o.get());
        QCOMPARE(place.has_value(), expected.has_value());
        if (place) QVERIFY(place->IsEqualTo(*expected));
      }
      for (const auto& [key, list] : lists) QCOMPARE(pages.CountObjects(key.first, key.second), qint64(list.size()));
    };
    for (int step = 0; step < 300; ++step) {
      // The upper bound is excluded, so this gives 1 to 4. Lookups start at the current page, yet
      // for an object on one page the answer must not depend on it.
      pages.currentPage = random.bounded(1, 5);
      // 0 to 5 insert, 6 and 7 remove from the place found, 8 deletes starting at the current
      // page, 9 removes from all pages.
      const int what = random.bounded(10);
      if (what < 6 || everyObject.empty()) {
        auto box = std::make_shared<zelk_IG_BoxObject>();
        const qint64 page = random.bounded(1, 5), layer = random.bounded(1, 4);
        auto& list = lists[{page, layer}];
        // Up to one past the end: with two boxes the range is 1 to 3, and 3 appends.
        const qint64 position = random.bounded(1, int(list.size()) + 2);
        pages.Get(page)->InsertObject(box, layer, position);
        list.insert(list.begin() + (position - 1), box);
        everyObject.push_back(box);
      } else {
        const ObjectPtr victim = everyObject[size_t(random.bounded(int(everyObject.size())))];
        bool wasPlaced = false;
        for (auto& [key, list] : lists) {
          const auto it = std::find(list.begin(), list.end(), victim);
          if (it != list.end()) {
            list.erase(it);
            wasPlaced = true;
          }
        }
        if (what < 8) {
          QCOMPARE(pages.RemoveFromItsPlace(victim.get()), wasPlaced);
        } else if (what < 9) {
          QCOMPARE(pages.DeleteCurrentPageFirst(victim.get()), wasPlaced);
        } else {
          pages.RemoveFromAll({victim.get()});
        }
      }
      check();
      // A failed QCOMPARE in check() returns only from the lambda, so the test has to stop itself
      // here.
      if (QTest::currentTestFailed()) QFAIL(qPrintable(QStringLiteral("after step %1").arg(step)));
    }
    QVERIFY(pages.PlaceOf(nullptr) == std::nullopt);
  }

  // An object on two pages (a page's copy while a move is undone): the
  // current page is asked first, and deleted from first.
  void theCurrentPageComesFirst() {
    zelk_IG_CanvasPages pages;
    for (int p = 0; p < 3; ++p) pages.PushBack(NewPage(2));
    auto box = std::make_shared<zelk_IG_BoxObject>();
    pages.Get(1)->InsertObject(box, 2, 1);
    // Takes position 1 so that the box lands at 2, and its two places differ in every number: 3,
    // 1, 2 against 1, 2, 1.
    pages.Get(3)->InsertObject(std::make_shared<zelk_IG_BoxObject>(), 1, 1);
    pages.Get(3)->InsertObject(box, 1, 2);
    pages.currentPage = 3;
    QVERIFY(pages.PlaceOf(box.get())->IsEqualTo({3, 1, 2}));
    // Page 2 does not hold the box, so the search goes on to the other pages and gives the copy on
    // page 1.
    pages.currentPage = 2;
    QVERIFY(pages.PlaceOf(box.get())->IsEqualTo({1, 2, 1}));
    pages.currentPage = 3;
    QVERIFY(pages.DeleteCurrentPageFirst(box.get()));
    QVERIFY(pages.PlaceOf(box.get())->IsEqualTo({1, 2, 1}));
    QCOMPARE(pages.CountObjects(3, 1), 1);
    // Page 3 is still current but no longer holds the box, so the copy on page 1 goes.
    QVERIFY(pages.DeleteCurrentPageFirst(box.get()));
    QVERIFY(!pages.PlaceOf(box.get()));
    QVERIFY(!pages.DeleteCurrentPageFirst(box.get()));
    QCOMPARE(pages.CountLayers(2), 2);
    // A page past the end counts no layers and gives a null object instead of failing.
    QCOMPARE(pages.CountLayers(4), 0);
    QVERIFY(!pages.GetObject(4, 1, 1));
  }
};

QVL_TEST_CLASS(CanvasPagesTest)
#include "tst_CanvasPages.moc"
