// The page, layer and object commands and the undo records of selected
// objects, each part driven on its own over a small canvas.

#include "CanvasFixtures.h"
#include "TestRunner.h"
#include "zelk_IG_CanvasPageCommands.h"
#include "zelk_IG_CanvasUndoActions.h"
#include "zelk_IG_CanvasUndoRecorder.h"
#include "zelk_IG_LayerRange.h"
#include "zelk_IG_ObjectUndoObject.h"

#include <QTest>

namespace {
// Where object is, as (page, layer, position); (0, 0, 0) when on no page.
QList<qint64> PlaceOf(const zelk_IG_Canvas& canvas, const zelk_IG_ObjectInterface* object) {
  // Pages, layers and positions count from 1, so three zeros cannot be mistaken for a real place.
  const auto place = canvas.GetObjectHierarchyInfo(object);
  return place ? QList<qint64>{place->Page(), place->Layer(), place->Position()} : QList<qint64>{0, 0, 0};
}
}  // namespace

// Each test opens its own canvas and builds the commands or the recorder over it, so no test
// depends on another having run. The fixture canvas starts with page 1 holding one layer; the
// counts and layer numbers expected below rest on that.
class CanvasPageCommandsTest : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  void addsLayersUpToLimit_data() {
    QTest::addColumn<qint64>("page");
    QTest::addColumn<qint64>("layer");
    QTest::addColumn<int>("outcome");  // 0 null, 1 empty range, 2 the range first..layer
    QTest::addColumn<qint64>("first");
    QTest::addColumn<qint64>("layersAfter");
    QTest::newRow("two more") << qint64(1) << qint64(3) << 2 << qint64(2) << qint64(3);
    QTest::newRow("up to the limit") << qint64(1) << qint64(5) << 2 << qint64(2) << qint64(5);
    // Layer 1 exists, so there is nothing to add: the range is there but empty, which tells this
    // case from the null of a refusal.
    QTest::newRow("there already") << qint64(1) << qint64(1) << 1 << qint64(0) << qint64(1);
    // Refused as a whole: with a limit of 5, asking for 6 does not add layers 2 to 5 first, and
    // the count stays 1.
    QTest::newRow("past the limit") << qint64(1) << qint64(6) << 0 << qint64(0) << qint64(1);
    QTest::newRow("layer zero") << qint64(1) << qint64(0) << 0 << qint64(0) << qint64(1);
    // The count is read from page 1, so this row shows that a request for a missing page adds
    // nothing there.
    QTest::newRow("no such page") << qint64(2) << qint64(3) << 0 << qint64(0) << qint64(1);
  }
  void addsLayersUpToLimit() {
    QFETCH(qint64, page);
    QFETCH(qint64, layer);
    QFETCH(int, outcome);
    QFETCH(qint64, first);
    QFETCH(qint64, layersAfter);
    auto canvas = OpenCanvas();
    zelk_IG_CanvasPageCommands commands(*canvas);
    const auto range = commands.CheckAndAddLayersUpTo(page, layer, 5);
    // Null is tested before IsEmpty() is called. For layer 3 the range is 2..3, which gives 2.
    QCOMPARE(range ? (range->IsEmpty() ? 1 : 2) : 0, outcome);
    if (outcome == 2) {
      QCOMPARE(range->StartingLayerNum(), first);
      QCOMPARE(range->EndingLayerNum(), layer);
      QCOMPARE(canvas->GetLayerName(1, layer), QStringLiteral("Layer %1").arg(layer));
    }
    QCOMPARE(canvas->CountLayers(1), layersAfter);
  }

  void layerVisibilityOfTheOthers_data() {
    QTest::addColumn<int>("othersMode");
    QTest::addColumn<QList<bool>>("shown");
    // Before: layers 1 and 2 shown, 3 hidden; then layer 2 is hidden.
    QTest::newRow("others kept") << 0 << QList<bool>{true, false, false};
    // Mode 1 shows layer 3, hidden before, but does not bring back layer 2, the one named in the
    // call.
    QTest::newRow("others shown") << 1 << QList<bool>{true, false, true};
    QTest::newRow("others hidden") << 2 << QList<bool>{false, false, false};
  }
  void layerVisibilityOfTheOthers() {
    QFETCH(int, othersMode);
    QFETCH(QList<bool>, shown);
    auto canvas = OpenCanvas();
    zelk_IG_CanvasPageCommands commands(*canvas);
    QVERIFY(commands.AddLayer(1, QStringLiteral("Two")));
    QVERIFY(commands.AddLayer(1, QStringLiteral("Three")));
    QVERIFY(!commands.AddLayer(4, QStringLiteral("Nowhere")));
    // Without a hidden layer among the others, modes 0 and 1 would both end as true, false, true
    // and the rows could not tell them apart.
    canvas->GetPage(1)->SetLayerVisible(3, false);
    commands.SetLayerVisibility(1, 2, false, othersMode);
    QList<bool> after;
    for (qint64 l = 1; l <= 3; ++l) after << canvas->IsLayerVisible(1, l);
    QCOMPARE(after, shown);
  }

  void objectsMoveAndNotifyOnRequest() {
    auto canvas = OpenCanvas();
    zelk_IG_CanvasPageCommands commands(*canvas);
    commands.AddLayer(1, QStringLiteral("Two"));
    auto a = Box(0, 0, 10, 10), b = Box(20, 0, 30, 10), c = Box(40, 0, 50, 10);
    // Taken after the layer is added, so the differences below come from the object commands
    // alone.
    const int before = canvas->objectsChanges;
    // Position 99 lies past the end of the layer, which puts the object last: a at 1, then b at 2.
    // The final false asks for no notification.
    commands.InsertObject(1, 1, 99, a, false);
    commands.InsertObject(1, 1, 99, b, false);
    QCOMPARE(canvas->objectsChanges, before);
    commands.InsertObject(1, 1, 1, c, true);  // below a and b
    QCOMPARE(canvas->objectsChanges, before + 1);
    QVERIFY(canvas->IsDirty());
    QCOMPARE(PlaceOf(*canvas, c.get()), (QList<qint64>{1, 1, 1}));
    QCOMPARE(PlaceOf(*canvas, b.get()), (QList<qint64>{1, 1, 3}));

    commands.MoveObjectTo(a, 1, 2, 0, true);  // no position: last on layer 2
    QCOMPARE(canvas->objectsChanges, before + 2);
    commands.MoveObjectTo(b, 1, 2, 1, false);  // below a
    QCOMPARE(canvas->objectsChanges, before + 2);
    QCOMPARE(PlaceOf(*canvas, b.get()), (QList<qint64>{1, 2, 1}));
    QCOMPARE(PlaceOf(*canvas, a.get()), (QList<qint64>{1, 2, 2}));
    QCOMPARE(PlaceOf(*canvas, c.get()), (QList<qint64>{1, 1, 1}));
    // The refused move asks for a notification but sends none: the delete below is the one that
    // brings the counter to before + 3.
    commands.MoveObjectTo(c, 1, 3, 1, true);  // no layer 3: stays
    QCOMPARE(PlaceOf(*canvas, c.get()), (QList<qint64>{1, 1, 1}));

    // The object is named by its place, not by its pointer. The test still holds b, so its place
    // can be asked for after the delete, and a closes up from 2 to 1.
    commands.DeleteObject(1, 2, 1, true);  // b
    QCOMPARE(PlaceOf(*canvas, b.get()), (QList<qint64>{0, 0, 0}));
    QCOMPARE(PlaceOf(*canvas, a.get()), (QList<qint64>{1, 2, 1}));
    QCOMPARE(canvas->objectsChanges, before + 3);
  }

  void storedPlaceIsRestoredByIdentity() {
    auto canvas = OpenCanvas();
    canvas->AddPage();
    zelk_IG_CanvasPageCommands commands(*canvas);
    auto a = Box(0, 0, 10, 10), b = Box(20, 0, 30, 10), c = Box(40, 0, 50, 10);
    for (const auto& box : {a, b}) commands.InsertObject(1, 1, 99, box, false);
    commands.InsertObject(2, 1, 99, c, false);
    // b goes to the bottom of page 2, below c.
    QVERIFY(commands.FixObjectInHierarchyToStored(b, zelk_IG_ObjectHierarchyInfo(2, 1, 1)));
    QCOMPARE(PlaceOf(*canvas, b.get()), (QList<qint64>{2, 1, 1}));
    QCOMPARE(PlaceOf(*canvas, c.get()), (QList<qint64>{2, 1, 2}));
    // Only a is left: b was moved, not put on both pages.
    QCOMPARE(canvas->CountObjects(1, 1), 1);
    // Already there: true and nothing moves.
    QVERIFY(commands.FixObjectInHierarchyToStored(a, zelk_IG_ObjectHierarchyInfo(1, 1, 1)));
    // A layer the page does not have, or an object on no page: false.
    QVERIFY(!commands.FixObjectInHierarchyToStored(a, zelk_IG_ObjectHierarchyInfo(2, 4, 1)));
    // The target exists here, so the refusal comes from the box being on no page.
    QVERIFY(!commands.FixObjectInHierarchyToStored(Box(0, 0, 1, 1), zelk_IG_ObjectHierarchyInfo(1, 1, 1)));
    // Still at 1: the failed move to page 2 did not take a out, and the loose box was not put
    // below it.
    QCOMPARE(PlaceOf(*canvas, a.get()), (QList<qint64>{1, 1, 1}));
  }

  void recordsOfSelectedObjectsInOrder_data() {
    QTest::addColumn<int>("order");
    QTest::addColumn<QList<qint64>>("positions");
    // Selected in the order c, a, b; on the layer a, b, c are at 1, 2, 3.
    QTest::newRow("as selected") << 0 << QList<qint64>{3, 1, 2};
    QTest::newRow("ascending") << 1 << QList<qint64>{1, 2, 3};
    QTest::newRow("descending") << 2 << QList<qint64>{3, 2, 1};
  }
  void recordsOfSelectedObjectsInOrder() {
    QFETCH(int, order);
    QFETCH(QList<qint64>, positions);
    auto canvas = OpenCanvas();
    zelk_IG_CanvasUndoRecorder recorder(*canvas);
    zelk_IG_LegacyUndoAction empty(QStringLiteral("Move"), 0, 1);
    // With no object selected even the record of the selection is left out, hence 0 and not 1.
    recorder.PrepareSelectedObjects(true, zelk_UndoObjectCore::kChange, &empty, order);
    QCOMPARE(empty.CountAffectedObjects(), 0);  // nothing selected
    QVERIFY(!recorder.BuildForSelectedObjects(QStringLiteral("Move"), zelk_UndoObjectCore::kChange, 0, 1));

    auto a = Box(0, 0, 10, 10), b = Box(20, 0, 30, 10), c = Box(40, 0, 50, 10);
    for (const auto& box : {a, b, c}) canvas->AddObject(1, 1, box, zelk_IG_Canvas::kNotify);
    // An order unlike that on the layer, so that the three modes give three different lists.
    for (const auto& box : {c, a, b}) canvas->AddObjectToSelection(box, 0, 0);
    zelk_IG_LegacyUndoAction action(QStringLiteral("Move"), 0, 1);
    recorder.PrepareSelectedObjects(true, zelk_UndoObjectCore::kChange, &action, order);
    QCOMPARE(action.CountAffectedObjects(), 4);  // three objects and the selection
    QList<qint64> recorded;
    // Records are numbered from 1: the objects take 1 to 3 in the order asked for, and the
    // selection comes last, at 4.
    for (qint64 i = 1; i <= 3; ++i) {
      const auto record = std::dynamic_pointer_cast<zelk_IG_ObjectUndoObject>(action.GetAffectedObject(i));
      QVERIFY(record);
      recorded << record->OriginalHierarchyInfo()->Position();
    }
    QCOMPARE(recorded, positions);
    QVERIFY(std::dynamic_pointer_cast<zelk_IG_SelectionUndoObject>(action.GetAffectedObject(4)));

    const auto built = recorder.BuildForSelectedObjects(QStringLiteral("Move"), zelk_UndoObjectCore::kChange, 0, 1);
    QVERIFY(built);
    QCOMPARE(built->CountActions(), 3);
  }

  void objectOnNoPageIsPlacedOnTheCurrentLayer() {
    auto canvas = OpenCanvas();
    canvas->AddPage();
    canvas->AddLayer(2);
    // The page goes first, because only page 2 has a second layer to make current.
    canvas->SetCurrentPage(2, false);
    canvas->SetCurrentLayer(2, false);
    zelk_IG_CanvasUndoRecorder recorder(*canvas);
    auto loose = Box(0, 0, 1, 1);
    const auto place = recorder.PlaceOrCurrent(loose.get());
    // Page and layer are the current ones; position 0 stands for none, as the object is on no
    // layer yet.
    QCOMPARE((QList<qint64>{place->Page(), place->Layer(), place->Position()}), (QList<qint64>{2, 2, 0}));
    canvas->AddObject(1, 1, loose, zelk_IG_Canvas::kNotify);
    // The object's own place now wins, although page 2 and layer 2 are still current.
    const auto placed = recorder.PlaceOrCurrent(loose.get());
    QCOMPARE((QList<qint64>{placed->Page(), placed->Layer(), placed->Position()}), (QList<qint64>{1, 1, 1}));
  }
};

QVL_TEST_CLASS(CanvasPageCommandsTest)
#include "tst_CanvasPageCommands.moc"
