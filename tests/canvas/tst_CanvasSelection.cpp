// The selection commands: which objects select-all takes, when a step is
// recorded and the change told, and the area the selection shows in.

#include "CanvasFixtures.h"
#include "TestRunner.h"
#include "zelk_IG_ObjectGroup.h"

#include <QSignalSpy>

namespace {

// Three layers on page 1, a box on each; layer 2 hidden.
struct Scene {
  std::unique_ptr<RecordingCanvas> canvas = OpenCanvas();
  std::shared_ptr<zelk_IG_BoxObject> a = Box(10, 10, 40, 40), b = Box(50, 10, 80, 40), c = Box(90, 10, 120, 40);
  Scene() {
    canvas->AddLayer(1);
    canvas->AddLayer(1);
    canvas->AddObject(1, 1, a, zelk_IG_Canvas::kNotify);
    canvas->AddObject(1, 2, b, zelk_IG_Canvas::kNotify);
    canvas->AddObject(1, 3, c, zelk_IG_Canvas::kNotify);
    canvas->SetLayerVisibility(1, 2, false, 0);
  }
  bool Selected(const std::shared_ptr<zelk_IG_BoxObject>& o) const { return canvas->IsObjectSelected(o.get()); }
};

}  // namespace

class CanvasSelectionTest : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  void selectAllTakesTheVisibleLayersAndRecordsOnlyAChange() {
    Scene s;
    const qint64 steps = s.canvas->UndoStackCount();
    const int told = s.canvas->selectionChanges;
    s.canvas->SelectAllObjects(1, 0, false, true);
    QVERIFY(s.Selected(s.a) && !s.Selected(s.b) && s.Selected(s.c));
    QCOMPARE(s.canvas->UndoStackCount(), steps + 1);
    QCOMPARE(s.canvas->selectionChanges, told + 1);
    // Nothing new to select: no step, nothing told.
    s.canvas->SelectAllObjects(1, 0, false, true);
    s.canvas->SelectAllObjects(1, 3, false, true);
    QCOMPARE(s.canvas->UndoStackCount(), steps + 1);
    QCOMPARE(s.canvas->selectionChanges, told + 1);
    // A hidden layer named on its own gives nothing either.
    s.canvas->UnselectAllObjects(false, false);
    s.canvas->SelectAllObjects(1, 2, false, true);
    QVERIFY(!s.canvas->HasSelection());
    s.canvas->SelectAllObjects(1, 1, false, false);
    QCOMPARE(s.canvas->CountSelectedObjects(), 1);
    QVERIFY(s.Selected(s.a));
  }

  void unselectAllIsOneStepThatUndoes() {
    Scene s;
    s.canvas->SelectAllObjects(1, 0, false, false);
    const qint64 steps = s.canvas->UndoStackCount();
    s.canvas->UnselectAllObjects(false, true);
    QVERIFY(!s.canvas->HasSelection());
    QCOMPARE(s.canvas->UndoStackCount(), steps + 1);
    s.canvas->UnselectAllObjects(false, true);  // nothing selected: no step
    QCOMPARE(s.canvas->UndoStackCount(), steps + 1);
    QVERIFY(s.canvas->Undo());
    QVERIFY(s.Selected(s.a) && s.Selected(s.c) && !s.Selected(s.b));
  }

  void redrawAndTriggerFlags_data() {
    QTest::addColumn<int>("redraw");
    QTest::addColumn<int>("trigger");
    QTest::newRow("repaint and tell") << 0 << 0;
    QTest::newRow("repaint only") << 0 << 1;
    QTest::newRow("tell only") << 1 << 0;
    QTest::newRow("neither") << 1 << 1;
  }
  void redrawAndTriggerFlags() {
    QFETCH(int, redraw);
    QFETCH(int, trigger);
    Scene s;
    zelk_IG_ObjectGroup group;
    group.AddObject(s.c);
    const auto run = [&](const std::function<void()>& command) {
      QSignalSpy repaints(s.canvas.get(), &zelk_IG_Canvas::repaintRequested);
      const int told = s.canvas->selectionChanges;
      command();
      QCOMPARE(repaints.isEmpty(), redraw != 0);
      QCOMPARE(s.canvas->selectionChanges - told, trigger == 0 ? 1 : 0);
    };
    run([&] { s.canvas->AddObjectToSelection(s.a, redraw, trigger); });
    QVERIFY(s.Selected(s.a));
    run([&] { s.canvas->AddGroupToSelection(group, redraw, trigger); });
    QVERIFY(s.Selected(s.c));
    run([&] { s.canvas->RemoveObjectFromSelection(s.a, redraw, trigger); });
    QVERIFY(!s.Selected(s.a) && s.Selected(s.c));
  }

  // The union of the refresh areas of the selected objects that show (a
  // box's reaches 4 past its edges, for its corner handles), grown by half a
  // handle (3); one far off the control does not count.
  void selectionBoundaryIsTheUnionOfWhatShows() {
    Scene s;
    QVERIFY(s.canvas->GetSelectionBoundary().IsEmpty());
    const auto far = Box(5000, 5000, 5020, 5020);
    s.canvas->AddObject(1, 1, far, zelk_IG_Canvas::kNotify);
    s.canvas->AddObjectToSelection(s.a, 1, 1);
    s.canvas->AddObjectToSelection(s.c, 1, 1);
    s.canvas->AddObjectToSelection(far, 1, 1);
    const zelk_IG_Boundary area = s.canvas->GetSelectionBoundary();
    QCOMPARE(area.GetLeft(), 10 - 4 - 3);
    QCOMPARE(area.GetTop(), 10 - 4 - 3);
    QCOMPARE(area.GetRight(), 120 + 4 + 3);
    QCOMPARE(area.GetBottom(), 40 + 4 + 3);
    s.canvas->RemoveObjectFromSelection(s.a, 1, 1);
    QCOMPARE(s.canvas->GetSelectionBoundary().GetLeft(), 90 - 4 - 3);
  }
};

QVL_TEST_CLASS(CanvasSelectionTest)
#include "tst_CanvasSelection.moc"
