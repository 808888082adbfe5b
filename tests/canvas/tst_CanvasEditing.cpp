// Selection and editing commands: each is one named undo step that undoes
// and redoes to identical states.

#include "CanvasFixtures.h"
#include "RepaintScreen.h"
#include "TestRunner.h"
#include "zelk_IG_CanvasUndoActions.h"
#include "zelk_IG_Clipboard.h"
#include "zelk_IG_ObjectGroup.h"
#include "zelk_UndoCenter.h"

#include <QRandomGenerator>

#include <functional>

namespace {
// Three boxes in layer 1 and one in layer 2; the first three selected.
struct Scene {
  std::unique_ptr<RecordingCanvas> canvas = OpenCanvas(400, 300);
  std::vector<std::shared_ptr<zelk_IG_BoxObject>> boxes;
  zelk_IG_Clipboard clipboard;
  Scene() {
    canvas->AddLayer(1);
    for (int i = 0; i < 3; ++i) {
      // Left edges step by 50 and the boxes are 30 wide: b0 spans 10 to 40, b1 60 to 90, b2 110 to
      // 140. The gaps keep them from overlapping, and the tests below count on these numbers.
      boxes.push_back(Box(10 + 50 * i, 10, 40 + 50 * i, 40, 0x808080, QStringLiteral("b%1").arg(i)));
      canvas->AddObject(1, 1, boxes.back(), 0);
    }
    boxes.push_back(Box(200, 200, 230, 230, 0x808080, QStringLiteral("top")));
    canvas->AddObject(1, 2, boxes.back(), 0);
    for (int i = 0; i < 3; ++i) canvas->AddObjectToSelection(boxes[size_t(i)], 1, 1);
    // Drops whatever the setup recorded, so that a test's stack counts start from zero.
    canvas->ClearUndoCenter();
  }
};
// An object the canvas can hold that is none of its own kind.
class Foreign final : public zelk_IG_ObjectInterface {
 public:
  // Setters and moves do nothing and the edges are constants, a square from 280 to 290 both ways.
  // An edit applied to this object therefore leaves no trace.
  void AlignBottomEdgeTo(qint64) override {}
  void AlignLeftEdgeTo(qint64) override {}
  void AlignRightEdgeTo(qint64) override {}
  void AlignTopEdgeTo(qint64) override {}
  qint64 Bottom() const override { return 290; }
  void Draw(QPainter&, const zelk_IG_Boundary*, double, qint64, qint64) override {}
  void DrawHighlight(QPainter&, const zelk_IG_Boundary*, QRgb, int, bool, bool, double, qint64, qint64) override {}
  void DrawToHitTest(QPainter&, const zelk_IG_Boundary*, double, qint64, qint64) override {}
  void FinishCreation() override {}
  int GetAcceptDropMode() const override { return 0; }
  QString GetLabel() const override { return {}; }
  zelk_IG_Boundary GetRefreshBoundary(const zelk_IG_Boundary*) const override {
    return zelk_IG_Boundary(Left(), Top(), Right(), Bottom());
  }
  QString GetTypeName() const override { return QStringLiteral("Foreign"); }
  pugi::xml_node GetXML(pugi::xml_document*) const override { return {}; }
  qint64 Height() const override { return 10; }
  qint64 Left() const override { return 280; }
  void Move(qint64, qint64) override {}
  void Rebuild() override {}
  qint64 Right() const override { return 290; }
  void SetBottom(qint64) override {}
  void SetLabel(const QString&) override {}
  void SetLeft(qint64) override {}
  void SetRight(qint64) override {}
  void SetTop(qint64) override {}
  void StartCreation() override {}
  qint64 Top() const override { return 280; }
  qint64 Width() const override { return 10; }
  bool WillAcceptDroppedObject(const zelk_IG_ObjectInterface*) const override { return false; }
};
using Command = std::function<void(Scene&)>;
}  // namespace
// Lets QtTest carry a std::function in a data column and fetch it back. The macro specializes a Qt
// template, so it has to stand at global scope, after the namespace is closed.
Q_DECLARE_METATYPE(Command)

class CanvasEditingTest : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  // QtTest pairs this with undoRedoRoundTrip by the _data suffix and runs that test once for each
  // row. A row gives a step that shapes the selection, the command under test and the undo text it
  // must leave.
  void undoRedoRoundTrip_data() {
    QTest::addColumn<Command>("prepare");
    QTest::addColumn<Command>("command");
    QTest::addColumn<QString>("name");
    // For commands that work on the scene's own selection of three boxes as it stands.
    const Command none = [](Scene&) {};
    // The lambda is wrapped in Command because the row stores the type it is handed, and that must
    // match the column's type exactly. A bare lambda has a type of its own.
    QTest::newRow("cut") << none << Command([](Scene& s) { s.canvas->Cut(&s.clipboard, nullptr, nullptr); })
                         << "Cut Objects";
    QTest::newRow("delete") << none << Command([](Scene& s) { s.canvas->DeleteSelectedObjects({}, {}, nullptr); })
                            << "Delete Objects";
    // The copy is part of the command, so the check for exactly one recorded step also shows that
    // copying records none.
    QTest::newRow("paste") << none << Command([](Scene& s) {
      s.canvas->Copy(&s.clipboard, nullptr);
      s.canvas->Paste(&s.clipboard, true, nullptr, nullptr);
    }) << "Paste Objects";
    QTest::newRow("duplicate") << none
                               << Command([](Scene& s) { s.canvas->DuplicateSelectedObjects(nullptr, nullptr); })
                               << "Duplicate Objects";
    QTest::newRow("move") << none << Command([](Scene& s) { s.canvas->MoveSelectedObjects(7, -3); }) << "Move Objects";
    // Without b0 in the selection, b1 and b2 have an object beneath them to pass. With the whole
    // layer selected there would be nothing to move behind.
    QTest::newRow("to back") << Command([](Scene& s) { s.canvas->RemoveObjectFromSelection(s.boxes[0], 1, 1); })
                             << Command([](Scene& s) { s.canvas->MoveSelectedObjectsToBack(nullptr); })
                             << "Change Objects Positions";
    // The mirror case: b2 stays unselected at the top, so b0 and b1 have something to pass.
    QTest::newRow("to front") << Command([](Scene& s) { s.canvas->RemoveObjectFromSelection(s.boxes[2], 1, 1); })
                              << Command([](Scene& s) { s.canvas->MoveSelectedObjectsToFront(nullptr); })
                              << "Change Objects Positions";
    // Leaves b0 alone in the selection, which is why the expected text is in the singular here and
    // in the plural in the other reordering rows.
    QTest::newRow("forward") << Command([](Scene& s) {
      s.canvas->RemoveObjectFromSelection(s.boxes[1], 1, 1);
      s.canvas->RemoveObjectFromSelection(s.boxes[2], 1, 1);
    }) << Command([](Scene& s) { s.canvas->MoveSelectedObjectsForward(nullptr); })
                             << "Change Object Position";
    QTest::newRow("backward") << Command([](Scene& s) { s.canvas->RemoveObjectFromSelection(s.boxes[0], 1, 1); })
                              << Command([](Scene& s) { s.canvas->MoveSelectedObjectsBackward(nullptr); })
                              << "Change Objects Positions";
    QTest::newRow("to layer") << none << Command([](Scene& s) { s.canvas->MoveSelectedObjectsToLayer(2, 1, nullptr); })
                              << "Change Objects Positions";
    // The box in layer 2 is the one object not yet selected, so the command has something to
    // change. If it were selected too, nothing would be recorded and the row would fail.
    QTest::newRow("select all") << none << Command([](Scene& s) { s.canvas->SelectAllObjects(1, 0, true, true); })
                                << "Change Selection";
    QTest::newRow("unselect all") << none << Command([](Scene& s) { s.canvas->UnselectAllObjects(true, true); })
                                  << "Change Selection";
  }
  // Takes the state on both sides of the command, then walks back and forth over the single step.
  // Each undo must give the first snapshot and each redo the second.
  void undoRedoRoundTrip() {
    QFETCH(Command, prepare);
    QFETCH(Command, command);
    QFETCH(QString, name);
    Scene s;
    prepare(s);
    // The prepare step may have recorded something of its own; only the command's step is to be
    // counted below.
    s.canvas->ClearUndoCenter();
    const QString before = s.canvas->Test_GetUndoRedoTestSnapshot();
    const qint64 selectedBefore = s.canvas->CountSelectedObjects();
    command(s);
    const QString after = s.canvas->Test_GetUndoRedoTestSnapshot();
    const qint64 selectedAfter = s.canvas->CountSelectedObjects();
    QCOMPARE(s.canvas->UndoStackCount(), 1);
    QCOMPARE(s.canvas->GetUndoMenuText(), name);
    // Undo and redo repaint only what their step holds: what shows must
    // still be what painting everything gives.
    RepaintScreen screen(*s.canvas);
    QVERIFY(s.canvas->Undo());
    // UpToDate paints the areas requested since its last call, then compares with a full painting.
    // It has to run after each step: left until later, the requests of two steps would be added
    // together, and one step's area could hide what the other failed to ask for.
    QVERIFY2(screen.UpToDate(), "stale after undo");
    QCOMPARE(s.canvas->Test_GetUndoRedoTestSnapshot(), before);
    QCOMPARE(s.canvas->CountSelectedObjects(), selectedBefore);
    QVERIFY(s.canvas->Redo());
    QVERIFY2(screen.UpToDate(), "stale after redo");
    QCOMPARE(s.canvas->Test_GetUndoRedoTestSnapshot(), after);
    QCOMPARE(s.canvas->CountSelectedObjects(), selectedAfter);
    QVERIFY(s.canvas->Undo());
    QVERIFY2(screen.UpToDate(), "stale after the second undo");
    QCOMPARE(s.canvas->Test_GetUndoRedoTestSnapshot(), before);
    // The records keep what each step left, so further rounds come back to
    // the same two states.
    QVERIFY(s.canvas->Redo());
    QCOMPARE(s.canvas->Test_GetUndoRedoTestSnapshot(), after);
    QVERIFY(s.canvas->Undo());
    QCOMPARE(s.canvas->Test_GetUndoRedoTestSnapshot(), before);
    // The one step is used up, so a further undo must report that it did nothing.
    QVERIFY(!s.canvas->Undo());
  }

  void deleteTakesAdjacentObjects() {
    Scene s;
    // Leaves b0 and b1 selected, neighbours at positions 1 and 2. Once b0 is gone, b1 slides to
    // position 1, so a deletion that simply stepped on to the next index would miss it.
    s.canvas->RemoveObjectFromSelection(s.boxes[2], 1, 1);
    s.canvas->DeleteSelectedObjects({}, {}, nullptr);
    QCOMPARE(s.canvas->CountObjects(1, 1), 1);
    QCOMPARE(s.canvas->GetObject(1, 1, 1), std::static_pointer_cast<zelk_IG_ObjectInterface>(s.boxes[2]));
    QVERIFY(!s.canvas->HasSelection());
    QCOMPARE(s.canvas->GetUndoMenuText(), QStringLiteral("Delete Objects"));
    // Undo puts each back at its old index.
    s.canvas->Undo();
    // Positions count from 1 while the vector counts from 0, hence i + 1.
    for (int i = 0; i < 3; ++i) QCOMPARE(s.canvas->GetObjectHierarchyInfo(s.boxes[size_t(i)].get())->Position(), i + 1);
  }

  void pasteAtPointAndTwice() {
    Scene s;
    s.canvas->Copy(&s.clipboard, nullptr);
    s.canvas->SetZoomFactor(2.0);
    zelk_IG_Canvas::ObjectMap map;
    // The point is in control units. At zoom 2 the point 100, 100 is 50, 50 on the page, which is
    // where the top left corner of the pasted group must land. The map receives one entry for each
    // copied object.
    s.canvas->Paste(&s.clipboard, false, 100, 100, &map, nullptr);
    QCOMPARE(map.size(), size_t(3));
    QCOMPARE(s.canvas->Selection()->LeftMostEdge(), 50);
    QCOMPARE(s.canvas->Selection()->TopMostEdge(), 50);
    QCOMPARE(s.canvas->CountObjects(1, 1), 6);
    // Every paste makes new objects.
    s.canvas->Paste(&s.clipboard, false, nullptr, nullptr);
    QCOMPARE(s.canvas->CountObjects(1, 1), 9);
    // Objects 1 to 3 are the originals, 4 to 6 the first paste and 7 to 9 the second, so this
    // compares the first object of each paste.
    QVERIFY(s.canvas->GetObject(1, 1, 7) != s.canvas->GetObject(1, 1, 4));
    // Pasting from an empty clipboard must be harmless: the count stays at 9.
    s.clipboard.ClearContents();
    s.canvas->Paste(&s.clipboard, false, nullptr, nullptr);
    QCOMPARE(s.canvas->CountObjects(1, 1), 9);
  }

  // Undoing a paste that added layers takes them away again, gives back the
  // selection from before the paste, records nothing and keeps the redo.
  void pasteKeepingLayersAddsAndRemovesLayers() {
    Scene s;
    s.canvas->UnselectAllObjects(false, false);
    s.canvas->AddObjectToSelection(s.boxes[3], 1, 1);
    s.canvas->Copy(&s.clipboard, nullptr);
    s.canvas->AddPage();
    s.canvas->SetCurrentPage(2, false);
    auto mine = Box(10, 10, 40, 40);
    s.canvas->AddObject(2, 1, mine, 0);
    s.canvas->AddObjectToSelection(mine, 1, 1);
    s.canvas->ClearUndoCenter();
    // The copied box comes from layer 2 and page 2 has only one layer, so keeping layers forces
    // the paste to add a second.
    s.canvas->Paste(&s.clipboard, true, nullptr, nullptr);
    QCOMPARE(s.canvas->CountLayers(2), 2);
    QCOMPARE(s.canvas->CountObjects(2, 2), 1);
    s.canvas->SetCurrentLayer(2, false);  // working on the pasted layer
    QVERIFY(s.canvas->Undo());
    QCOMPARE(s.canvas->CountLayers(2), 1);
    // The layer being worked on went away with the undo, so the current layer must fall back to
    // one that exists.
    QCOMPARE(s.canvas->GetCurrentLayer(), 1);
    QCOMPARE(s.canvas->CountSelectedObjects(), 1);
    QVERIFY(s.canvas->IsObjectSelected(mine.get()));
    QCOMPARE(s.canvas->UndoStackCount(), 0);
    QCOMPARE(s.canvas->RedoStackCount(), 1);
    QVERIFY(s.canvas->Redo());
    QCOMPARE(s.canvas->CountObjects(2, 2), 1);
    // The test holds no pointer to the pasted copy, so it finds it by place: page 2, layer 2,
    // first object.
    QVERIFY(s.canvas->IsObjectSelected(s.canvas->GetObject(2, 2, 1).get()));
    QCOMPARE(s.canvas->UndoStackCount(), 1);
  }

  // Only canvas objects can be copied: anything else in the selection is
  // passed over.
  void duplicateSkipsWhatCannotBeCopied() {
    Scene s;
    auto foreign = std::make_shared<Foreign>();
    s.canvas->AddObject(1, 1, foreign, 0);
    s.canvas->AddObjectToSelection(foreign, 1, 1);
    s.canvas->DuplicateSelectedObjects(nullptr, nullptr);
    // Three boxes, the foreign object and three copies. A fourth copy would make it 8.
    QCOMPARE(s.canvas->CountObjects(1, 1), 3 + 1 + 3);
    // Four objects were selected before the command; three afterwards fits a selection that has
    // passed to the copies.
    QCOMPARE(s.canvas->CountSelectedObjects(), 3);
    QVERIFY(s.canvas->Undo());
    QCOMPARE(s.canvas->CountObjects(1, 1), 4);
  }

  // The ordered adds of the undo actions, against the rule written plainly
  // (a scan for the first later record) on random places.
  void orderedAddsKeepTheirRule() {
    // The fixed seed gives the same places on every run, so a failure can be repeated.
    QRandomGenerator rng(7);
    for (int round = 0; round < 40; ++round) {
      zelk_IG_ObjectsUndoAction objects(QStringLiteral("t"), 3, 0, 0);
      // Even rounds use order 1, rising positions, and odd rounds order 2, falling positions. Only
      // the legacy action takes this order; the other list always rises.
      const int order = 1 + round % 2;
      zelk_IG_LegacyUndoAction legacy(QStringLiteral("t"), 0, 0);
      std::vector<std::shared_ptr<zelk_UndoActionCore>> plainObjects;
      std::vector<std::shared_ptr<zelk_UndoObjectCore>> plainLegacy;
      for (int i = 0; i < 30; ++i) {
        // Mostly rising positions, as commands record them, with some out of
        // order, some on another layer and some without a place.
        const qint64 position = rng.bounded(4) == 0 ? qint64(rng.bounded(40)) : qint64(i);
        const bool placed = rng.bounded(10) != 0;
        const std::optional<zelk_IG_ObjectHierarchyInfo> place =
            placed ? std::optional(zelk_IG_ObjectHierarchyInfo(1, 1 + rng.bounded(2), position)) : std::nullopt;
        auto box = Box(0, 0, 10, 10);
        auto a = std::make_shared<zelk_IG_ObjectUndoAction>(QStringLiteral("o"), 3, box, place);
        objects.AddAction(a);
        // The end is the default: a record without a place, or with no later record to stand
        // before, is appended.
        auto at = plainObjects.end();
        if (place)
          for (auto it = plainObjects.begin(); it != plainObjects.end(); ++it) {
            const auto& o = static_cast<zelk_IG_ObjectUndoAction*>(it->get())->OriginalHierarchyInfo();
            // A record without a place ends the scan, and the new one goes to the very end. With
            // 5, no place, 9 in the list, a new 7 on the same layer lands after 9, not before it.
            if (!o) break;
            // Only records of the same page and layer are compared. The comparison is strict, so
            // equal positions keep the order in which they were added.
            if (o->Page() == place->Page() && o->Layer() == place->Layer() && place->Position() < o->Position()) {
              at = it;
              break;
            }
          }
        plainObjects.insert(at, a);
        auto u = std::make_shared<zelk_IG_ObjectUndoObject>(2, box, place);
        legacy.AddAffectedObject(u, order);
        auto lat = plainLegacy.end();
        if (place)
          for (auto it = plainLegacy.begin(); it != plainLegacy.end(); ++it) {
            const auto& o = static_cast<zelk_IG_ObjectUndoObject*>(it->get())->OriginalHierarchyInfo();
            // The legacy rule differs in two ways: it passes over records without a place instead
            // of stopping, and it compares positions without regard to layer. With 5, no place, 9
            // and order 1, a new 7 goes before 9.
            if (o && ((order == 1 && o->Position() > position) || (order == 2 && o->Position() < position))) {
              lat = it;
              break;
            }
          }
        plainLegacy.insert(lat, u);
      }
      // The actions count from 1 and the plain lists from 0. Pointers are compared, so the very
      // same record must stand at each place.
      for (qint64 i = 1; i <= objects.CountActions(); ++i) QCOMPARE(objects.Action(i), plainObjects[size_t(i - 1)]);
      for (qint64 i = 1; i <= legacy.CountAffectedObjects(); ++i)
        QCOMPARE(legacy.GetAffectedObject(i), plainLegacy[size_t(i - 1)]);
    }
  }

  // The offset starts at 5 and takes in any move made since the last duplicate. Each round copies
  // the copy before it, as that is what is selected: 10 gives 15, then 20.
  void duplicateRepeatsTheLastMove() {
    Scene s;
    s.canvas->UnselectAllObjects(false, false);
    s.canvas->AddObjectToSelection(s.boxes[0], 1, 1);
    s.canvas->DuplicateSelectedObjects(nullptr, nullptr);
    auto first = s.canvas->GetSelectedObject(1);
    QCOMPARE(first->Left(), 15);
    QCOMPARE(first->Top(), 15);
    s.canvas->DuplicateSelectedObjects(nullptr, nullptr);
    auto second = s.canvas->GetSelectedObject(1);
    QCOMPARE(second->Left(), 20);
    s.canvas->MoveSelectedObjects(40, 0);  // the user drags the copies along
    s.canvas->DuplicateSelectedObjects(nullptr, nullptr);
    // The drag took the copy from 20 to 60 and the offset from 5 to 45, so the next copy lands at
    // 105.
    QCOMPARE(s.canvas->GetSelectedObject(1)->Left(), 60 + 45);
  }

  void undoOfCreationOnlyWhereItWasCreated() {
    Scene s;
    auto made = Box(300, 10, 320, 30);
    s.canvas->AddObject(1, 1, made, 0);
    auto action = std::make_shared<zelk_IG_LegacyUndoAction>(QStringLiteral("Create Object"), 0, 1);
    // The place is read after the object was added, when it has one: layer 1, position 4, behind
    // the three boxes. Undo later compares the object's place with this record.
    action->AddAffectedObject(std::make_shared<zelk_IG_ObjectUndoObject>(zelk_UndoObjectCore::kCreate, made,
                                                                         s.canvas->GetObjectHierarchyInfo(made.get())));
    s.canvas->AddActionToUndoCenter(action);
    s.canvas->GetPage(1)->ChangeObjectPosition(made, 1, 1);  // moved since
    s.canvas->Undo();
    // The object now sits at position 1 instead of 4, so undoing its creation leaves it on the
    // canvas.
    QVERIFY(s.canvas->GetObjectHierarchyInfo(made.get()));
    // The undo used up the step even though the object stayed; redoing makes it available for a
    // second try.
    s.canvas->Redo();
    s.canvas->GetPage(1)->ChangeObjectPosition(made, 1, 4);  // back where it was made
    s.canvas->Undo();
    QVERIFY(!s.canvas->GetObjectHierarchyInfo(made.get()));
    QVERIFY(!s.canvas->GetPage(1)->ContainsObject(made.get()));
  }

  void legacyMoveAcrossPagesKeepsMembership() {
    // A legacy change whose object moved to another page is put back by
    // identity: no stale membership is left on the page it leaves.
    Scene s;
    auto box = s.boxes[1];
    s.canvas->InsertPage(2, std::make_shared<zelk_IG_CanvasPage>());
    // The record must be made before the move, while the box is still on page 1 at position 2.
    // Made afterwards, it would hold the new place and undo would have nothing to restore.
    auto action = s.canvas->PrepareSelectedObjectsForUndo(false, zelk_UndoObjectCore::kChange,
                                                          QStringLiteral("Move Objects"), 2, 0, 1);
    s.canvas->AddActionToUndoCenter(action);
    s.canvas->MoveObjectTo(box, 2, 1, 0, true);
    QVERIFY(s.canvas->Undo());
    const auto place = s.canvas->GetObjectHierarchyInfo(box.get());
    QCOMPARE(place->Page(), 1);
    // Back between its old neighbours, not appended at the end of the layer.
    QCOMPARE(place->Position(), 2);
    QVERIFY(!s.canvas->GetPage(2)->ContainsObject(box.get()));
    // Membership is checked twice, by asking the page for the object and by counting its layer, so
    // that neither can keep a trace of the box.
    QCOMPARE(s.canvas->GetPage(2)->CountObjects(1), 0);
  }

  void alignTakesControlUnits() {
    Scene s;
    s.canvas->SetZoomFactor(2.0);
    s.canvas->AlignSelectedObjectsLeftEdgeTo(100);
    // 100 control units at zoom 2 are 50 on the page. The first box ran from 10 to 40 and keeps
    // its width of 30, which gives the right edge of 80 below.
    for (int i = 0; i < 3; ++i) QCOMPARE(s.boxes[size_t(i)]->Left(), 50);
    QCOMPARE(s.boxes[0]->Right(), 80);  // both edges move
    s.canvas->AlignSelectedObjectsBottomEdgeTo(300);
    QCOMPARE(s.boxes[1]->Bottom(), 150);
    QCOMPARE(s.boxes[3]->Left(), 200);  // not selected: untouched
  }

  void selectionRules() {
    Scene s;
    // Already selected by the scene, so adding it again must leave the count at 3.
    s.canvas->AddObjectToSelection(s.boxes[0], 1, 1);
    QCOMPARE(s.canvas->CountSelectedObjects(), 3);
    // Selected objects count from 1 to 3; a number past the end gives null.
    QVERIFY(!s.canvas->GetSelectedObject(4));
    const zelk_IG_Boundary area = s.canvas->GetSelectionBoundary();
    QCOMPARE(area.GetLeft(), 10 - 4 - 3);  // handle reach, then half a handle
    // Setting up the scene may have raised the counter already.
    s.canvas->selectionChanges = 0;
    zelk_IG_ObjectGroup group;
    group.AddObject(s.boxes[3]);
    s.canvas->AddGroupToSelection(group, 1, 0);
    // One announcement for the group as a whole.
    QCOMPARE(s.canvas->selectionChanges, 1);
    // The group brought in the fourth box, so all objects of both layers are selected by now.
    s.canvas->SelectAllObjects(1, 0, false, true);  // nothing new: nothing recorded
    QCOMPARE(s.canvas->UndoStackCount(), 0);
  }
};

QVL_TEST_CLASS(CanvasEditingTest)
#include "tst_CanvasEditing.moc"
