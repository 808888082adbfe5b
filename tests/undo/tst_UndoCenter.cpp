// The undo center: bounded stacks, the redo stack's end, clearing, depths
// below 1, menu refreshes, the viewer of the debug state.

#include "TestRunner.h"
#include "UndoTestFixtures.h"
#include "zelk_CompoundUndoAction.h"
#include "zelk_UndoAction.h"
#include "zelk_UndoCenter.h"

#include <QTest>
#include <QThread>

namespace {

// Keeps the order of the stack, so a comparison checks the order as well as the contents; the
// action that arrived first stands first.
QStringList Texts(const zelk_UndoCenter::ActionList& actions) {
  QStringList texts;
  for (const auto& a : actions) texts << a->MenuText();
  return texts;
}

}  // namespace

// Tests that must know which actions were prepared for destruction use TrackedAction, whose shared
// log also shows the order.
class UndoCenterTest : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  void theFiftyFirstActionDropsTheOldest() {
    auto log = std::make_shared<QStringList>();
    zelk_UndoCenter center(50);
    // The 51st action pushes "1" off a stack of 50, leaving "2" to "51".
    for (int i = 1; i <= 51; ++i) center.AddAction(std::make_shared<TrackedAction>(QString::number(i), log));
    QCOMPARE(center.UndoStackCount(), 50);
    QCOMPARE(center.UndoStack().front()->MenuText(), QStringLiteral("2"));
    QCOMPARE(*log, QStringList{QStringLiteral("1")});  // prepared as it fell off
    QCOMPARE(center.GetUndoMenuText(), QStringLiteral("51"));
    center.AddAction(nullptr);
    QCOMPARE(center.UndoStackCount(), 50);
  }

  void undoAndRedoMoveActionsBetweenTheStacks() {
    zelk_UndoCenter center(50);
    // An empty center answers null from Undo and Redo and gives empty menu texts, so callers need
    // no count first.
    QVERIFY(!center.Undo());
    QVERIFY(!center.Redo());
    QCOMPARE(center.GetUndoMenuText(), QString());
    QCOMPARE(center.GetRedoMenuText(), QString());

    auto a = std::make_shared<zelk_UndoActionCore>(QStringLiteral("Add New Section"), 1);
    auto b = std::make_shared<zelk_UndoActionCore>(QStringLiteral("Edit Section"), 2);
    center.AddAction(a);
    center.AddAction(b);
    // Undo returns the very action it moved, not a copy: the pointers are compared.
    QCOMPARE(center.Undo(), b);
    QCOMPARE(center.GetUndoMenuText(), QStringLiteral("Add New Section"));
    QCOMPARE(center.GetRedoMenuText(), QStringLiteral("Edit Section"));
    QCOMPARE(center.Undo(), a);
    QVERIFY(!center.Undo());  // empty: nothing changes
    QCOMPARE(center.RedoStackCount(), 2);
    QCOMPARE(center.GetUndoMenuText(), QString());
    QCOMPARE(center.Redo(), a);
    QCOMPARE(center.Redo(), b);
    QVERIFY(!center.Redo());
    QCOMPARE(Texts(center.UndoStack()), QStringList({"Add New Section", "Edit Section"}));
  }

  void aNewActionEndsRedo() {
    auto log = std::make_shared<QStringList>();
    zelk_UndoCenter center(50);
    center.AddAction(std::make_shared<TrackedAction>(QStringLiteral("one"), log));
    center.AddAction(std::make_shared<TrackedAction>(QStringLiteral("two"), log));
    // "two" now waits on the redo stack, where the next AddAction drops it.
    auto undone = center.Undo();
    center.AddAction(std::make_shared<TrackedAction>(QStringLiteral("three"), log));
    QCOMPARE(center.RedoStackCount(), 0);
    QVERIFY(!center.Redo());
    QCOMPARE(Texts(center.UndoStack()), QStringList({"one", "three"}));
    QVERIFY(log->isEmpty());  // the dropped redo action is not prepared
  }

  void eachStackIsTrimmedWhenAnActionMovesOntoIt() {
    auto log = std::make_shared<QStringList>();
    zelk_UndoCenter center(5);
    for (int i = 1; i <= 5; ++i) center.AddAction(std::make_shared<TrackedAction>(QString::number(i), log));
    center.SetMaxUndo(2);
    QCOMPARE(center.UndoStackCount(), 5);  // setting the depth does not trim
    QCOMPARE(center.MaxUndo(), 2);
    // The three undos send "5", "4" and "3" to the redo stack in turn, and with a depth of 2 the
    // earliest, "5", is prepared and dropped; "1" and "2" stay on the undo stack.
    center.Undo();
    center.Undo();
    center.Undo();  // "3" goes to a redo stack that already holds two
    QCOMPARE(Texts(center.RedoStack()), QStringList({"4", "3"}));
    QCOMPARE(*log, QStringList{QStringLiteral("5")});
    // "3" joins "1" and "2", so "1" is dropped and the undo stack ends as "2" and "3", while "4"
    // stays to be redone.
    center.Redo();  // back onto an undo stack of two: its oldest falls off
    QCOMPARE(Texts(center.UndoStack()), QStringList({"2", "3"}));
    QCOMPARE(*log, QStringList({"5", "1"}));
  }

  void depthsBelowOneAreTakenAsOne_data() {
    QTest::addColumn<int>("depth");
    QTest::newRow("zero") << 0;
    QTest::newRow("negative") << -7;
  }
  void depthsBelowOneAreTakenAsOne() {
    QFETCH(int, depth);
    auto log = std::make_shared<QStringList>();
    zelk_UndoCenter center(depth);
    QCOMPARE(center.MaxUndo(), 1);
    // With a depth of 1 each new action pushes the one before it off: "1" and then "2" are
    // prepared, and "3" remains.
    for (int i = 1; i <= 3; ++i) center.AddAction(std::make_shared<TrackedAction>(QString::number(i), log));
    QCOMPARE(Texts(center.UndoStack()), QStringList{QStringLiteral("3")});
    QCOMPARE(center.Undo()->MenuText(), QStringLiteral("3"));
    QCOMPARE(center.Redo()->MenuText(), QStringLiteral("3"));
    center.SetMaxUndo(depth);
    QCOMPARE(center.MaxUndo(), 1);
    center.AddAction(std::make_shared<TrackedAction>(QStringLiteral("4"), log));
    QCOMPARE(center.UndoStackCount(), 1);
    QCOMPARE(*log, QStringList({"1", "2", "3"}));
  }

  void clearPreparesEveryAction() {
    auto log = std::make_shared<QStringList>();
    zelk_UndoCenter center(50);
    for (const char* t : {"a", "b", "c"})
      center.AddAction(std::make_shared<TrackedAction>(QString::fromLatin1(t), log));
    // Puts "c" on the redo stack, so that both stacks hold something when they are emptied.
    center.Undo();
    center.PrepareForDestruction();
    QCOMPARE(center.UndoStackCount(), 0);
    QCOMPARE(center.RedoStackCount(), 0);
    QCOMPARE(*log, QStringList({"a", "b", "c"}));  // undo stack oldest first, then redo
  }

  void changesRefreshTheMenusOnceEach() {
    // Declared before the center, so it is destroyed after it and its handler stays installed
    // while the center lives.
    MenuRefreshCounter refreshes;
    zelk_UndoCenter center(50);
    center.AddAction(std::make_shared<zelk_UndoActionCore>(QStringLiteral("x"), 2));
    center.AddAction(std::make_shared<zelk_UndoActionCore>(QStringLiteral("y"), 2));
    center.Undo();
    // The refresh waits for the event loop, which QTRY_COMPARE runs while it waits, so changes
    // made before that share one.
    QTRY_COMPARE(refreshes.count.load(), 1);  // three changes before the loop ran
    center.Redo();
    QTRY_COMPARE(refreshes.count.load(), 2);

    // A worker step may hand its action over; the refresh still runs here.
    QThread* worker = QThread::create([&] { center.AddAction(std::make_shared<zelk_UndoActionCore>("z", 1)); });
    worker->start();
    // wait blocks this thread without running its event loop, and the worker must have ended
    // before it is deleted and before the center is read here.
    QVERIFY(worker->wait(5000));
    delete worker;
    QTRY_COMPARE(refreshes.count.load(), 3);
    QCOMPARE(center.GetUndoMenuText(), QStringLiteral("z"));
    QVERIFY(center.Undo());
    // A fixed wait, unlike QTRY_COMPARE, does not stop at the first match, so one refresh too many
    // has time to show.
    QTest::qWait(20);
    QCOMPARE(refreshes.count.load(), 4);
    center.Clear();
    center.Clear();  // already empty: nothing to refresh
    QTest::qWait(20);
    QCOMPARE(refreshes.count.load(), 5);
  }

  void debugStateGoesToTheInstalledViewer() {
    zelk_UndoCenter first(50), second(50);
    QVERIFY(!first.ShowDebugState());  // no viewer: nothing opens
    std::vector<std::pair<zelk_UndoCenter*, quint32>> shown;
    QObject opened;
    // The viewer holds references to shown and opened, so it must be taken out again before these
    // locals end.
    zelk_UndoCenter::SetDebugStateViewer([&](zelk_UndoCenter& center) -> QObject* {
      // Asking for the number advances this center's own count, so it is asked once per showing.
      shown.emplace_back(&center, center.NextDebugStateNumber());
      return &opened;
    });
    QCOMPARE(first.ShowDebugState(), &opened);
    QCOMPARE(first.ShowDebugState(), &opened);
    QCOMPARE(second.ShowDebugState(), &opened);
    zelk_UndoCenter::SetDebugStateViewer(nullptr);
    QVERIFY(!second.ShowDebugState());
    // Each center numbers its own showings.
    const std::vector<std::pair<zelk_UndoCenter*, quint32>> expected{{&first, 1}, {&first, 2}, {&second, 1}};
    QCOMPARE(shown, expected);
  }
};

QVL_TEST_CLASS(UndoCenterTest)
#include "tst_UndoCenter.moc"
