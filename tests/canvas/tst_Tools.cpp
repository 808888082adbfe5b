// The mouse tools, driven as a person uses them: through the canvas's mouse
// entry points with a controlled clock, and through the widget with QTest.

#include "CanvasFixtures.h"
#include "TestClock.h"
#include "TestRunner.h"
#include "UserServices.h"
#include "zelk_IG_CanvasView.h"
#include "zelk_IG_MouseOverInfo.h"
#include "zelk_IG_ObjectGroup.h"
#include "zelk_IG_Tool_Arrow.h"

#include <QScrollBar>

namespace {

class Messages final : public UserServices {
 public:
  Messages() { Install(this); }
  ~Messages() override { Install(nullptr); }
  void ShowMessage(const QString& m) override { shown << m; }
  void Beep() override {}
  QStringList shown;
};

// A canvas that performs drops by recording them, as the document canvas does.
class DropCanvas : public RecordingCanvas {
 public:
  int drops = 0;

 protected:
  zelk_IG_Area ProcessToolOperation_ObjectsDroppedOntoObject(const std::shared_ptr<zelk_IG_Tool>&) override {
    ++drops;
    return std::nullopt;
  }
};

struct Desk {
  FakeClock clock;
  std::unique_ptr<DropCanvas> canvas;
  std::vector<std::shared_ptr<zelk_IG_BoxObject>> boxes;
  Desk() {
    canvas = zelk_IG_Canvas::New<DropCanvas>();
    canvas->Open(600, 400);
    for (int i = 0; i < 3; ++i) {
      boxes.push_back(Box(20 + 100 * i, 20, 80 + 100 * i, 80));
      canvas->AddObject(1, 1, boxes.back(), 0);
    }
    canvas->SetDirty(false);
  }
  void Click(qint64 x, qint64 y, Qt::KeyboardModifiers m = Qt::NoModifier) {
    canvas->MouseDown(x, y, m);
    clock.Advance(30);
    canvas->MouseUp(x, y, m);
  }
  // Press, wait past the settling time, drag in steps, release.
  void Drag(qint64 x0, qint64 y0, qint64 x1, qint64 y1, Qt::KeyboardModifiers m = Qt::NoModifier, int steps = 4) {
    canvas->MouseDown(x0, y0, m);
    clock.Advance(120);
    for (int i = 1; i <= steps; ++i) {
      clock.Advance(25);
      canvas->MouseDrag(x0 + (x1 - x0) * i / steps, y0 + (y1 - y0) * i / steps, m);
    }
    canvas->MouseUp(x1, y1, m);
  }
  bool Selected(int i) const { return canvas->IsObjectSelected(boxes[size_t(i)].get()); }
};

}  // namespace

class ToolsTest : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  void clicksSelect() {
    Desk d;
    d.Click(50, 50);
    QVERIFY(d.Selected(0));
    QCOMPARE(d.canvas->CountSelectedObjects(), 1);
    QCOMPARE(d.canvas->GetUndoMenuText(), QStringLiteral("Change Selection"));
    d.Click(150, 50);
    QVERIFY(!d.Selected(0));
    QVERIFY(d.Selected(1));
    d.Click(50, 50, Qt::ShiftModifier);  // Shift adds
    QCOMPARE(d.canvas->CountSelectedObjects(), 2);
    d.Click(150, 50, Qt::ShiftModifier);  // and removes
    QVERIFY(!d.Selected(1));
    QVERIFY(d.Selected(0));
    QVERIFY(!d.canvas->IsDirty());  // clicks that only select change nothing to save
    QVERIFY(d.canvas->Undo());      // the Shift-click is one step
    QVERIFY(d.Selected(1));
    QVERIFY(d.canvas->IsDirty());  // as every undo does
    const qint64 steps = d.canvas->UndoStackCount();
    d.canvas->UnselectAllObjects(false, false);
    d.canvas->ClearUndoCenter();
    d.Click(500, 300);  // empty canvas, nothing selected: nothing happens
    QCOMPARE(d.canvas->UndoStackCount(), 0);
    d.Click(250, 50);
    d.Click(500, 300);  // empty canvas with a selection: it empties, one step
    QVERIFY(!d.canvas->HasSelection());
    QCOMPARE(d.canvas->UndoStackCount(), 2);
    QCOMPARE(d.canvas->GetUndoMenuText(), QStringLiteral("Change Selection"));
    Q_UNUSED(steps);
  }

  void shiftClickOnAHandleKeepsTheSelection() {
    Desk d;
    d.Click(50, 50);
    // (80, 80) is the bottom-right handle of the selected first box.
    QCOMPARE(d.canvas->MouseOverInfo(80, 80).HotSpotNum(), 8);
    d.Click(80, 80, Qt::ShiftModifier);
    QVERIFY(d.Selected(0));
  }

  void quickClickMovesNothing() {
    Desk d;
    d.canvas->MouseDown(50, 50, Qt::NoModifier);
    d.clock.Advance(40);  // within the settling time
    d.canvas->MouseDrag(70, 60, Qt::NoModifier);
    d.canvas->MouseUp(70, 60, Qt::NoModifier);
    QCOMPARE(d.boxes[0]->Left(), 20);
    QCOMPARE(d.canvas->GetUndoMenuText(), QStringLiteral("Change Selection"));  // the click still selected it
  }

  void movingSeveralIsOneStep() {
    Desk d;
    for (qint64 x : {50, 150, 250}) d.Click(x, 50, Qt::ShiftModifier);
    d.canvas->ClearUndoCenter();
    d.Drag(150, 50, 187, 72);
    for (int i = 0; i < 3; ++i) {
      QCOMPARE(d.boxes[size_t(i)]->Left(), 20 + 100 * i + 37);
      QCOMPARE(d.boxes[size_t(i)]->Top(), 42);
    }
    QCOMPARE(d.canvas->CountSelectedObjects(), 3);
    QCOMPARE(d.canvas->UndoStackCount(), 1);
    QCOMPARE(d.canvas->GetUndoMenuText(), QStringLiteral("Move Objects"));
    QVERIFY(d.canvas->IsDirty());
    d.canvas->Undo();
    for (int i = 0; i < 3; ++i) QCOMPARE(d.boxes[size_t(i)]->Left(), 20 + 100 * i);
    d.canvas->Redo();
    QCOMPARE(d.boxes[2]->Left(), 257);
  }

  void clickOnOneOfSeveralKeepsOnlyIt() {
    Desk d;
    for (qint64 x : {50, 150, 250}) d.Click(x, 50, Qt::ShiftModifier);
    d.canvas->MouseDown(150, 50, Qt::NoModifier);
    QCOMPARE(d.canvas->CountSelectedObjects(), 3);  // all stay selected during the press
    d.clock.Advance(30);
    d.canvas->MouseUp(150, 50, Qt::NoModifier);
    QCOMPARE(d.canvas->CountSelectedObjects(), 1);
    QVERIFY(d.Selected(1));
  }

  void firstDragStepStartsAtThePress() {
    Desk d;
    d.canvas->MouseMove(500, 300, Qt::NoModifier);  // hovering far away first
    d.Drag(50, 50, 60, 50, Qt::NoModifier, 1);
    QCOMPARE(d.boxes[0]->Left(), 30);
  }

  void pendingStepIsDeliveredAtRelease() {
    Desk d;
    d.canvas->MouseDown(50, 50, Qt::NoModifier);
    d.clock.Advance(120);
    d.canvas->MouseDrag(55, 50, Qt::NoModifier);  // arms the throttle: waiting
    d.clock.Advance(5);
    d.canvas->MouseDrag(90, 50, Qt::NoModifier);  // replaces the waiting step
    QVERIFY(d.canvas->HasPendingDrag());
    d.canvas->MouseUp(90, 50, Qt::NoModifier);
    QCOMPARE(d.boxes[0]->Left(), 60);  // all the way to the pointer
  }

  // Changing tools mid-gesture drops the step still waiting: the old tool,
  // detached, would move the object with nothing recorded or marked.
  void changingToolsDropsTheWaitingStep() {
    Desk d;
    d.canvas->MouseDown(50, 50, Qt::NoModifier);
    d.clock.Advance(120);
    d.canvas->MouseDrag(80, 50, Qt::NoModifier);
    QVERIFY(d.canvas->HasPendingDrag());
    d.canvas->SetDirty(false);
    QVERIFY(d.canvas->SetActiveTool(QStringLiteral("zelk_IG_Tool_Arrow")));
    QVERIFY(!d.canvas->HasPendingDrag());
    QTest::qWait(3 * zelk_IG_Canvas::kMouseDragDelayMilliseconds);
    QCOMPARE(d.boxes[0]->Left(), 20);
    QVERIFY(!d.canvas->IsDirty());
  }

  void rubberBand() {
    Desk d;
    d.Drag(10, 10, 190, 90);  // encloses the first two boxes wholly
    QVERIFY(d.Selected(0));
    QVERIFY(d.Selected(1));
    QVERIFY(!d.Selected(2));
    QCOMPARE(d.canvas->GetUndoMenuText(), QStringLiteral("Change Selection"));
    d.Drag(210, 10, 290, 90);  // touching edges count: box 3 spans 220..280
    QVERIFY(d.Selected(2));
    QVERIFY(!d.Selected(0));  // without Shift the band replaces the selection
    d.Drag(10, 10, 90, 90, Qt::ShiftModifier);
    QVERIFY(d.Selected(0));
    QVERIFY(d.Selected(2));  // kept from before the gesture
    d.Drag(10, 10, 85, 75);  // not wholly inside: nothing
    QVERIFY(!d.canvas->HasSelection());
  }

  void resizingThroughOneHandleResizesAll() {
    Desk d;
    for (qint64 x : {50, 150, 250}) d.Click(x, 50, Qt::ShiftModifier);
    d.canvas->ClearUndoCenter();
    d.Drag(180, 80, 190, 100);  // the bottom-right handle of the middle box
    for (int i = 0; i < 3; ++i) {
      QCOMPARE(d.boxes[size_t(i)]->Right(), 80 + 100 * i + 10);
      QCOMPARE(d.boxes[size_t(i)]->Bottom(), 100);
      QCOMPARE(d.boxes[size_t(i)]->Left(), 20 + 100 * i);
    }
    QCOMPARE(d.canvas->GetUndoMenuText(), QStringLiteral("Resize Objects"));
    d.canvas->Undo();
    QCOMPARE(d.boxes[0]->Right(), 80);
  }

  void rectangleToolCreatesAndUndoes() {
    Desk d;
    QVERIFY(d.canvas->SetActiveTool(QStringLiteral("zelk_IG_Tool_Rectangle")));
    d.Drag(400, 200, 460, 250);
    QCOMPARE(d.canvas->CountObjects(1, 1), 4);
    const auto made = d.canvas->GetObject(1, 1, 4);
    QCOMPARE(made->Left(), 400);
    QCOMPARE(made->Right(), 460);
    QCOMPARE(made->Bottom(), 250);
    QCOMPARE(d.canvas->GetUndoMenuText(), QStringLiteral("Create Object"));
    d.canvas->Undo();
    QCOMPARE(d.canvas->CountObjects(1, 1), 3);

    QVERIFY(d.canvas->SetActiveTool(QStringLiteral("zelk_IG_Tool_OVAL")));
    QCOMPARE(d.canvas->ActiveTool()->Name(), QStringLiteral("zelk_IG_Tool_Oval"));
    d.Drag(400, 200, 460, 250);
    QCOMPARE(d.canvas->CountObjects(1, 1), 3);  // creates nothing
    QVERIFY(!d.canvas->SetActiveTool(QStringLiteral("no such tool")));
    QCOMPARE(d.canvas->ActiveTool()->Name(), QStringLiteral("zelk_IG_Tool_Oval"));

    Messages messages;
    d.canvas->SetActiveTool(QStringLiteral("zelk_IG_Tool_Rectangle"));
    d.canvas->SetLayerVisibility(1, 1, false, 0);
    d.Drag(400, 200, 460, 250);
    QCOMPARE(messages.shown, QStringList({"The current layer needs to be visible to create an object"}));
  }

  void dropTargets_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("dropped");
    QTest::newRow("any object (-2)") << -2 << true;
    QTest::newRow("asks each object (-1), box refuses") << -1 << false;
    QTest::newRow("no drops (0)") << 0 << false;
  }
  void dropTargets() {
    QFETCH(int, mode);
    QFETCH(bool, dropped);
    Desk d;
    d.boxes[2]->SetAcceptDropMode(mode);
    d.canvas->MouseDown(50, 50, Qt::NoModifier);
    d.clock.Advance(120);
    for (qint64 x = 75; x <= 250; x += 25) {
      d.clock.Advance(25);
      d.canvas->MouseDrag(x, 50, Qt::NoModifier);
    }
    auto arrow = std::dynamic_pointer_cast<zelk_IG_Tool_Arrow>(d.canvas->ActiveTool());
    QVERIFY(arrow);
    QCOMPARE(arrow->PotentialDropOntoObject() == d.boxes[2], dropped);
    const qint64 before = d.canvas->UndoStackCount();
    d.canvas->MouseUp(250, 50, Qt::NoModifier);
    QCOMPARE(d.canvas->drops, dropped ? 1 : 0);
    // A drop records no move step of its own; a plain move does.
    QCOMPARE(d.canvas->UndoStackCount(), before + (dropped ? 0 : 1));
  }

  void widgetGestures() {
    FakeClock clock;
    auto canvas = zelk_IG_Canvas::New<RecordingCanvas>();
    auto box = Box(20, 20, 80, 80);
    canvas->AddObject(1, 1, box, 0);
    zelk_IG_CanvasView view(canvas.get());
    view.resize(400, 300);
    view.show();
    QWidget* port = view.viewport();
    QTest::mouseClick(port, Qt::LeftButton, Qt::NoModifier, QPoint(50, 50));
    QVERIFY(canvas->IsObjectSelected(box.get()));
    QTest::mousePress(port, Qt::LeftButton, Qt::NoModifier, QPoint(50, 50));
    clock.Advance(150);
    for (int x = 60; x <= 90; x += 10) {
      clock.Advance(25);
      QMouseEvent move(QEvent::MouseMove, QPointF(x, 55), port->mapToGlobal(QPointF(x, 55)), Qt::NoButton,
                       Qt::LeftButton, Qt::NoModifier);
      QApplication::sendEvent(port, &move);
    }
    QTest::mouseRelease(port, Qt::LeftButton, Qt::NoModifier, QPoint(90, 55));
    QCOMPARE(box->Left(), 60);
    QCOMPARE(box->Top(), 25);
    QCOMPARE(canvas->GetUndoMenuText(), QStringLiteral("Move Object"));
    // Shift is read from the event.
    QTest::mouseClick(port, Qt::LeftButton, Qt::ShiftModifier, QPoint(70, 50));
    QVERIFY(!canvas->IsObjectSelected(box.get()));
    // The middle button starts no gesture: nothing is picked or left open,
    // and the next click is a gesture of its own.
    const qint64 steps = canvas->UndoStackCount();
    QTest::mousePress(port, Qt::MiddleButton, Qt::NoModifier, QPoint(50, 50));
    QVERIFY(!canvas->ActiveTool()->MouseIsDown());
    QTest::mouseRelease(port, Qt::MiddleButton, Qt::NoModifier, QPoint(50, 50));
    QVERIFY(!canvas->IsObjectSelected(box.get()));
    QCOMPARE(canvas->UndoStackCount(), steps);
    clock.Advance(150);
    QTest::mouseClick(port, Qt::LeftButton, Qt::NoModifier, QPoint(200, 200));
    QVERIFY(!canvas->IsObjectSelected(box.get()));
    QCOMPARE(canvas->UndoStackCount(), steps);
  }
};

QVL_TEST_CLASS(ToolsTest)
#include "tst_Tools.moc"
