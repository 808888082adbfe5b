// The hit maps are brought up to date by repainting only what changed. After
// any sequence of edits they must answer exactly as maps rebuilt from
// nothing: random moves, resizes, additions, deletions, reorderings,
// selections, pointer moves and hidden layers are checked against a full
// rebuild, pixel for pixel and lookup for lookup.

#include "CanvasFixtures.h"
#include "TestRunner.h"
#include "zelk_IG_HitTester.h"
#include "zelk_IG_MouseOverInfo.h"

#include <QImage>

#include <random>

namespace {

constexpr int kWidth = 400, kHeight = 300;

struct Answer {
  qint64 layer, object, hotSpot;
  bool operator==(const Answer&) const = default;
};

// What the maps say at a grid of points and at some random ones.
std::vector<Answer> Answers(zelk_IG_Canvas& c, unsigned seed) {
  std::vector<Answer> answers;
  const auto ask = [&](qint64 x, qint64 y) {
    const zelk_IG_MouseOverInfo info = c.MouseOverInfo(x, y);
    answers.push_back({info.LayerNum(), info.ObjectNum(), info.HotSpotNum()});
  };
  for (int y = 0; y < kHeight; y += 6)
    for (int x = 0; x < kWidth; x += 6) ask(x, y);
  std::uniform_int_distribution<int> px(-5, kWidth + 5), py(-5, kHeight + 5);
  std::mt19937 points(seed);
  for (int i = 0; i < 300; ++i) ask(px(points), py(points));
  return answers;
}

}  // namespace

class HitMapsTest : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  void incrementalMatchesFullRebuild_data() {
    QTest::addColumn<unsigned>("seed");
    QTest::addColumn<double>("zoom");
    QTest::addColumn<int>("scroll");
    QTest::newRow("plain") << 1u << 1.0 << 0;
    QTest::newRow("other edits") << 77u << 1.0 << 0;
    QTest::newRow("zoomed") << 5u << 1.5 << 0;
    QTest::newRow("scrolled") << 9u << 1.0 << 40;
  }
  void incrementalMatchesFullRebuild() {
    QFETCH(unsigned, seed);
    QFETCH(double, zoom);
    QFETCH(int, scroll);
    std::mt19937 random(seed);
    const auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
    auto c = OpenCanvas(kWidth, kHeight);
    c->AddLayer(1);
    c->AddLayer(1);
    c->SetZoomFactor(zoom);
    if (scroll) {
      c->SetScrollBars(true, true);
      for (int i = 0; i < 3; ++i) c->AddObject(1, 1, Box(900, 900, 950, 950), zelk_IG_Canvas::kDoNotNotify);
      c->UpdateWorkingArea();
      c->UpdateScrollBars();
      c->SetScrollBarValues(scroll, scroll / 2);
    }
    const auto anyObject = [&]() -> zelk_IG_Canvas::ObjectPtr {
      const qint64 layer = pick(1, 3);
      const qint64 n = c->CountObjects(1, layer);
      return n ? c->GetObject(1, layer, pick(1, int(n))) : nullptr;
    };
    const auto newBox = [&] {
      const int l = pick(-30, kWidth), t = pick(-30, kHeight);
      return Box(l, t, l + pick(0, 120), t + pick(0, 90));
    };
    for (int i = 0; i < 25; ++i) c->AddObject(1, pick(1, 3), newBox(), zelk_IG_Canvas::kDoNotNotify);

    int steps = 0;
    for (int round = 0; round < 60; ++round) {
      const int what = pick(0, 9);
      const auto object = anyObject();
      switch (what) {
        case 0: c->InsertObject(1, pick(1, 3), pick(1, 4), newBox(), zelk_IG_Canvas::kDoNotNotify); break;
        case 1:
          if (object) c->DeleteObject(object.get(), zelk_IG_Canvas::kDoNotNotify);
          break;
        case 2:
          if (object) object->Move(pick(-40, 40), pick(-40, 40));
          break;
        case 3:
          if (object) {
            object->SetRight(object->Right() + pick(-20, 30));
            object->SetBottom(object->Bottom() + pick(-20, 30));
          }
          break;
        case 4:
          if (object) c->AddObjectToSelection(object, 1, 1);
          break;
        case 5:
          if (pick(0, 2) == 0)
            c->UnselectAllObjects(false, false);
          else if (object)
            c->RemoveObjectFromSelection(object, 1, 1);
          break;
        case 6: c->MouseMove(pick(0, kWidth), pick(0, kHeight), Qt::NoModifier); break;
        case 7:
          if (object) c->MoveObjectTo(object, 1, pick(1, 3), pick(0, 3), false);
          break;
        case 8: c->SetLayerVisibility(1, pick(1, 3), pick(0, 3) != 0, 0); break;
        default:
          if (object) c->MoveObjectTo(object, 1, 1, 1, false);  // to the bottom
          break;
      }
      c->RefreshHitTester();  // what the editing commands ask for after a change
      const unsigned points = random();
      const auto incremental = Answers(*c, points);
      const QImage objects = c->HitTester()->ObjectsPicture().copy();
      const QImage hotSpots = c->HitTester()->HotSpotPicture().copy();
      c->RefreshHitTesterCompletely();
      const auto full = Answers(*c, points);
      QVERIFY2(incremental == full,
               qPrintable(QStringLiteral("lookups differ after step %1 (edit %2)").arg(round).arg(what)));
      QVERIFY2(objects == c->HitTester()->ObjectsPicture(),
               qPrintable(QStringLiteral("object map, step %1").arg(round)));
      QVERIFY2(hotSpots == c->HitTester()->HotSpotPicture(),
               qPrintable(QStringLiteral("hot-spot map, step %1").arg(round)));
      ++steps;
    }
    QCOMPARE(steps, 60);
    // The comparison means something only if the partial path was taken.
    QVERIFY(c->HitTesterRebuildCounts().partial >= 20);
  }

  // A move of one box repaints a small part of the maps; the rest stays.
  void oneMoveRepaintsOnlyItsArea() {
    auto c = OpenCanvas(kWidth, kHeight);
    auto still = Box(10, 10, 60, 60);
    auto moving = Box(200, 100, 240, 140);
    c->AddObject(1, 1, still, zelk_IG_Canvas::kDoNotNotify);
    c->AddObject(1, 1, moving, zelk_IG_Canvas::kDoNotNotify);
    QCOMPARE(c->MouseOverInfo(220, 120).ObjectNum(), 2);
    const auto before = c->HitTesterRebuildCounts();
    moving->Move(100, 0);
    c->RefreshHitTester();
    QCOMPARE(c->MouseOverInfo(220, 120).ObjectNum(), 0);
    QCOMPARE(c->MouseOverInfo(320, 120).ObjectNum(), 2);
    QCOMPARE(c->MouseOverInfo(30, 30).ObjectNum(), 1);
    QCOMPARE(c->HitTesterRebuildCounts().partial, before.partial + 1);
    QCOMPARE(c->HitTesterRebuildCounts().full, before.full);
    // Asking again without a change repaints nothing.
    c->RefreshHitTester();
    QCOMPARE(c->MouseOverInfo(320, 120).ObjectNum(), 2);
    QCOMPARE(c->HitTesterRebuildCounts().partial, before.partial + 1);
  }

  // New pictures (a resize, a reopened control) are always rebuilt whole.
  void newPicturesAreRebuiltWhole() {
    auto c = OpenCanvas(kWidth, kHeight);
    c->AddObject(1, 1, Box(10, 10, 60, 60), zelk_IG_Canvas::kDoNotNotify);
    QCOMPARE(c->MouseOverInfo(30, 30).ObjectNum(), 1);
    const qint64 full = c->HitTesterRebuildCounts().full;
    c->DoResize(kWidth, kHeight);  // same size, fresh pictures
    QCOMPARE(c->MouseOverInfo(30, 30).ObjectNum(), 1);
    QCOMPARE(c->HitTesterRebuildCounts().full, full + 1);
    c->Open(kWidth, kHeight);
    QCOMPARE(c->MouseOverInfo(30, 30).ObjectNum(), 1);
    QCOMPARE(c->HitTesterRebuildCounts().full, full + 2);
  }
};

QVL_TEST_CLASS(HitMapsTest)
#include "tst_HitMaps.moc"
