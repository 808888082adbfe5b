// The action classes: type names, simple and dictionary snapshots, compound
// insert positions and merging, affected objects, preparing for destruction.

#include "TestRunner.h"
#include "UndoTestFixtures.h"
#include "zelk_CompoundUndoAction.h"
#include "zelk_DictionaryUndoAction.h"
#include "zelk_SimpleUndoAction.h"
#include "zelk_UndoAction.h"

#include <QTest>

namespace {

using VariantDictionary = Dictionary<QVariant>;

// Action() takes positions from 1, so the loop runs from 1 up to and including CountActions(). A
// null slot is written as "nil" instead of being skipped, so a stored null still shows its place
// in the order being compared.
QStringList Texts(const zelk_CompoundUndoAction& compound) {
  QStringList texts;
  for (qint64 i = 1; i <= compound.CountActions(); ++i) {
    const auto a = compound.Action(i);
    texts << (a ? a->MenuText() : QStringLiteral("nil"));
  }
  return texts;
}

// The menu text doubles as a label by which the order of actions is checked; the type is 2
// (change) for all of them and plays no part in the order.
std::shared_ptr<zelk_UndoActionCore> Named(const char* text) {
  return std::make_shared<zelk_UndoActionCore>(QString::fromLatin1(text), 2);
}

// A subclass that records its own part before the snapshot, as the canvas's
// object undo action does.
class PlacedUndoAction : public zelk_SimpleUndoAction {
 public:
  // The base constructor gets no object, so no snapshot exists until the body calls CaptureObject.
  // By then the member place has been initialised, which would not be so if the base constructor
  // took the snapshot. In place(place) the outer name is the member and the inner one the
  // parameter.
  PlacedUndoAction(std::shared_ptr<ValueObject> object, int place)
      : zelk_SimpleUndoAction(QStringLiteral("Move"), kChange), place(place) {
    CaptureObject(std::move(object));
  }
  int place;
};

}  // namespace

// Each slot builds its own actions and objects, so no state passes from one test to the next. A
// slot ending in _data supplies the rows for the test of the same name, which Qt Test then runs
// once per row.
class UndoActionsTest : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  // The action and the affected object name their types separately, and they differ at 4: the
  // action says "Multiple", the object "Unknown". Types 0 and 9 are unknown to both.
  void actionTypeNames_data() {
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("actionName");
    QTest::addColumn<QString>("objectName");
    QTest::newRow("create") << 1 << "Create"
                            << "Create";
    QTest::newRow("change") << 2 << "Change"
                            << "Change";
    QTest::newRow("delete") << 3 << "Delete"
                            << "Delete";
    QTest::newRow("multiple") << 4 << "Multiple"
                              << "Unknown";
    QTest::newRow("none") << 0 << "Unknown"
                          << "Unknown";
    QTest::newRow("other") << 9 << "Unknown"
                           << "Unknown";
  }
  // The zelk_UndoObject is made without an object, so its type name must come from the number
  // alone.
  void actionTypeNames() {
    QFETCH(int, type);
    QFETCH(QString, actionName);
    QFETCH(QString, objectName);
    zelk_UndoActionCore action(QStringLiteral("x"), type);
    QCOMPARE(action.ActionType(), type);
    QCOMPARE(action.ActionTypeName(), actionName);
    QCOMPARE(zelk_UndoObject(type, nullptr).GetActionTypeName(), objectName);
  }

  void menuTextCanBeChanged() {
    zelk_UndoActionCore action(QStringLiteral("Create Section"), zelk_UndoActionCore::kCreate);
    action.SetMenuText(QStringLiteral("Add New Section"));
    QCOMPARE(action.MenuText(), QStringLiteral("Add New Section"));
  }

  // The value 1 is captured at construction. After the change to 2, each undo must give 1 and each
  // redo 2; three rounds show that neither saved state is used up by being restored.
  void simpleUndoAlternatesWithRedo() {
    auto object = std::make_shared<ValueObject>(1);
    zelk_SimpleUndoAction action(QStringLiteral("Edit"), 2, object);
    QCOMPARE(action.ObjectReference(), std::static_pointer_cast<zelk_CopyableObject>(object));
    action.RedoObjectChanges();  // nothing undone yet: nothing to redo
    QCOMPARE(object->value, 1);
    object->value = 2;
    for (int round = 0; round < 3; ++round) {
      action.UndoObjectChanges();
      QCOMPARE(object->value, 1);
      action.RedoObjectChanges();
      QCOMPARE(object->value, 2);
    }
    // Redo brings back the state from just before the latest undo.
    object->value = 5;
    // With the value now 5, undo goes back to 1 and redo must give 5. A redo state kept from the
    // earlier rounds would give 2 here.
    action.UndoObjectChanges();
    action.RedoObjectChanges();
    QCOMPARE(object->value, 5);

    // Preparing releases the action's reference, but the test still owns the object through its
    // own pointer, so its value can be read after the undo that must leave it alone.
    action.PrepareForDestruction();
    QVERIFY(!action.ObjectReference());
    action.UndoObjectChanges();  // prepared: does nothing
    QCOMPARE(object->value, 5);

    // A null object is accepted. Both calls must return without touching it; there is no value to
    // compare, so the check is simply that they do not crash.
    zelk_SimpleUndoAction empty(QStringLiteral("None"), 2, nullptr);
    empty.UndoObjectChanges();
    empty.RedoObjectChanges();
  }

  // Undo gives 7, the value at construction, which shows that the snapshot taken in the subclass
  // constructor works like one taken by the base. The subclass's own field is no part of it and
  // stays 4.
  void subclassesCaptureAfterTheirOwnFields() {
    auto object = std::make_shared<ValueObject>(7);
    PlacedUndoAction action(object, 4);
    object->value = 8;
    action.UndoObjectChanges();
    QCOMPARE(object->value, 7);
    QCOMPARE(action.place, 4);
  }

  // Keys match without regard to case, and the first spelling stays: setting "size" changes the
  // value stored under "Size". Undo restores the whole content, so "Colour", added after the
  // snapshot, disappears instead of merely keeping its value. Redo brings it back behind "Size".
  void dictionaryUndoAlternatesWithRedo() {
    auto dict = std::make_shared<VariantDictionary>();
    dict->Set(QStringLiteral("Size"), 10);
    zelk_DictionaryUndoAction action(QStringLiteral("Change Settings"), 2, dict);
    QCOMPARE(action.DictionaryReference(), dict);
    dict->Set(QStringLiteral("size"), 12);
    dict->Set(QStringLiteral("Colour"), QStringLiteral("red"));
    action.UndoDictionaryChanges();
    QCOMPARE(dict->Keys(), QStringList{QStringLiteral("Size")});
    QCOMPARE(dict->Value(QStringLiteral("SIZE")).toInt(), 10);
    action.RedoDictionaryChanges();
    QCOMPARE(dict->Keys(), QStringList({"Size", "Colour"}));
    QCOMPARE(dict->Value(QStringLiteral("size")).toInt(), 12);
    action.PrepareForDestruction();
    QVERIFY(!action.DictionaryReference());
  }

  // The saved copy is made at construction, so adding "b" to the original later leaves the copy
  // with just "a". The original is held by reference, so that getter returns the same dictionary
  // the test owns.
  void dictionaryUndoObjectKeepsAnIndependentCopy() {
    auto dict = std::make_shared<VariantDictionary>();
    dict->Set(QStringLiteral("a"), 1);
    auto other = std::make_shared<UndoOtherData>();
    other->Set(QStringLiteral("page"), 3);
    zelk_DictionaryUndoObject object(zelk_UndoObjectCore::kDelete, dict, other);
    dict->Set(QStringLiteral("b"), 2);
    QCOMPARE(object.GetSavedObjectCopy()->Keys(), QStringList{QStringLiteral("a")});
    QCOMPARE(object.GetOriginalObjectReference(), dict);
    QCOMPARE(object.GetOtherData()->Value(QStringLiteral("PAGE")).toInt(), 3);
    QCOMPARE(object.GetActionTypeName(), QStringLiteral("Delete"));
    // Preparing drops both dictionary references but treats the other data differently: that
    // dictionary is emptied in place and stays attached. The test's own pointer sees it empty too,
    // so whoever shares such a dictionary loses its entries.
    object.PrepareForDestruction();
    QVERIFY(!object.GetSavedObjectCopy() && !object.GetOriginalObjectReference());
    QVERIFY(other->IsEmpty());
    QVERIFY(object.GetOtherData()->IsEmpty());
  }

  // InsertAction counts from 0 while Action() counts from 1, so an index used for one must not be
  // passed unchanged to the other.
  void compoundInsertPositions() {
    zelk_CompoundUndoAction compound(QStringLiteral("Paste"), 4, 0, 1);
    // Positions outside the list append: -1 on the empty list gives a, then 99 gives a, b.
    // Position 0 is the front, which gives c, a, b.
    compound.InsertAction(-1, Named("a"));
    compound.InsertAction(99, Named("b"));
    compound.InsertAction(0, Named("c"));
    QCOMPARE(Texts(compound), QStringList({"c", "a", "b"}));
    compound.InsertAction(2, Named("d"));  // before zero-based position 2
    compound.InsertAction(4, Named("e"));  // one past the last index: the end
    QCOMPARE(Texts(compound), QStringList({"c", "a", "d", "b", "e"}));
    // A null action is stored and counted, unlike a null affected object in zelk_UndoAction. With
    // "f" the count is 7, so 0 and 8 are the nearest positions outside the range, and both return
    // null.
    compound.AddAction(nullptr);
    compound.AppendAction(Named("f"));
    QCOMPARE(Texts(compound), QStringList({"c", "a", "d", "b", "e", "nil", "f"}));
    QVERIFY(!compound.Action(0));
    QVERIFY(!compound.Action(8));
    QCOMPARE(compound.Action(1)->MenuText(), QStringLiteral("c"));
    // The last two constructor arguments, 0 and 1, come back as the undo and redo order flags.
    // They did not affect where the insertions above landed.
    QVERIFY(!compound.UndoOperationOrderIsReversed());
    QVERIFY(compound.RedoOperationOrderIsReversed());
    QCOMPARE(compound.ActionTypeName(), QStringLiteral("Multiple"));
  }

  // Merging appends the other action's entries in their stored order, even though its order flags
  // are both 1, and leaves the source with its own two. A null source changes nothing.
  void compoundMerge() {
    zelk_CompoundUndoAction first(QStringLiteral("Cut"), 4, 0, 0);
    first.AddAction(Named("a"));
    zelk_CompoundUndoAction second(QStringLiteral("x"), 3, 1, 1);
    second.AddAction(Named("b"));
    second.AddAction(Named("c"));
    first.Merge(&second);
    first.Merge(nullptr);
    QCOMPARE(Texts(first), QStringList({"a", "b", "c"}));
    QCOMPARE(second.CountActions(), 2);
    // Merging an action into itself must add just the three entries present at the start; a loop
    // that followed the growing list would never reach its end.
    first.Merge(&first);
    QCOMPARE(Texts(first), QStringList({"a", "b", "c", "a", "b", "c"}));
    QCOMPARE(first.Action(1), first.Action(4));  // shared, not copied
  }

  // Preparing runs from the last entry to the first and goes down into nested compounds: the null
  // is passed over, inner logs i2 and then i1, and o1 comes last.
  void compoundPreparesSubActionsLastFirst() {
    auto log = std::make_shared<QStringList>();
    auto inner = std::make_shared<zelk_CompoundUndoAction>(QStringLiteral("inner"), 4, 0, 0);
    inner->AddAction(std::make_shared<TrackedAction>(QStringLiteral("i1"), log));
    inner->AddAction(std::make_shared<TrackedAction>(QStringLiteral("i2"), log));
    zelk_CompoundUndoAction outer(QStringLiteral("outer"), 4, 0, 0);
    outer.AddAction(std::make_shared<TrackedAction>(QStringLiteral("o1"), log));
    outer.AddAction(inner);
    outer.AddAction(nullptr);
    outer.PrepareForDestruction();
    QCOMPARE(*log, QStringList({"i2", "i1", "o1"}));
    // Both lists end up empty, including that of inner, although the test still holds a pointer to
    // it.
    QCOMPARE(outer.CountActions(), 0);
    QCOMPARE(inner->CountActions(), 0);
  }

  // The two numbers after the text are processing directions, not a type, so the type stays 0 and
  // its name is "Unknown".
  void undoActionHasNoTypeOfItsOwn() {
    zelk_UndoAction action(QStringLiteral("Move Objects"), 1, 0);
    QCOMPARE(action.ActionType(), 0);
    QCOMPARE(action.ActionTypeName(), QStringLiteral("Unknown"));
    QCOMPARE(action.UndoObjectProcessingDirection(), int(zelk_UndoAction::kUndoLastToFirst));
    QCOMPARE(action.RedoObjectProcessingDirection(), int(zelk_UndoAction::kRedoFirstToLast));
  }

  // The new object has the value 9 and goes into a list of 1, 2, 3. The index counts from 0 and
  // names the object to insert before, so 2 still lands ahead of the 3; index 3 and negative ones
  // append.
  void affectedObjectInsertPositions_data() {
    QTest::addColumn<qint64>("index");
    QTest::addColumn<QList<int>>("values");
    QTest::newRow("front") << qint64(0) << QList<int>{9, 1, 2, 3};
    QTest::newRow("middle") << qint64(1) << QList<int>{1, 9, 2, 3};
    QTest::newRow("last index") << qint64(2) << QList<int>{1, 2, 9, 3};
    QTest::newRow("past the end") << qint64(3) << QList<int>{1, 2, 3, 9};
    QTest::newRow("negative") << qint64(-1) << QList<int>{1, 2, 3, 9};
  }
  void affectedObjectInsertPositions() {
    QFETCH(qint64, index);
    QFETCH(QList<int>, values);
    zelk_UndoAction action(QStringLiteral("Move"), 0, 0);
    for (int v : {1, 2, 3})
      action.AddAffectedObject(std::make_shared<zelk_UndoObject>(2, std::make_shared<ValueObject>(v)));
    // Nulls are ignored by both the add and the insert call. If either were stored, the index in
    // the data row would point one place off and the loop below would dereference a null pointer.
    action.AddAffectedObject(nullptr);
    action.InsertAffectedObject(nullptr, 0);
    action.InsertAffectedObject(std::make_shared<zelk_UndoObject>(2, std::make_shared<ValueObject>(9)), index);
    QList<int> got;
    // Reading counts from 1, in contrast to the insert index. The value is taken from the saved
    // copy, which was made when the zelk_UndoObject was constructed.
    for (qint64 i = 1; i <= action.CountAffectedObjects(); ++i) {
      auto u = std::dynamic_pointer_cast<zelk_UndoObject>(action.GetAffectedObject(i));
      got << static_cast<const ValueObject&>(*u->GetSavedObjectCopy()).value;
    }
    QCOMPARE(got, values);
  }

  // The counter installs itself as the user services when built and removes itself when destroyed,
  // so it must exist before the calls that may beep. With one object stored, position 1 is silent,
  // while 0 and 2 each return null and beep once.
  void outOfRangeAffectedObjectsBeep() {
    BeepCounter services;
    zelk_UndoAction action(QStringLiteral("Move"), 0, 0);
    action.AddAffectedObject(std::make_shared<zelk_UndoObject>(2, std::make_shared<ValueObject>(1)));
    QVERIFY(action.GetAffectedObject(1));
    QCOMPARE(services.beeps, 0);
    QVERIFY(!action.GetAffectedObject(0));
    QVERIFY(!action.GetAffectedObject(2));
    QCOMPARE(services.beeps, 2);
  }

  // Unlike the compound action, which empties its list, this one keeps its count of 2 and clears
  // the slots, so a position within range can still return null. Keeping a pointer to the first
  // object lets the test see that the object itself was prepared as well, and that its shared
  // other data was emptied.
  void undoActionPreparesItsObjectsAndKeepsTheSlots() {
    auto other = std::make_shared<UndoOtherData>();
    other->Set(QStringLiteral("k"), 1);
    auto first = std::make_shared<zelk_UndoObject>(2, std::make_shared<ValueObject>(1), other);
    zelk_UndoAction action(QStringLiteral("Move"), 0, 0);
    action.AddAffectedObject(first);
    action.AddAffectedObject(std::make_shared<zelk_UndoObject>(3, std::make_shared<ValueObject>(2)));
    action.PrepareForDestruction();
    QCOMPARE(action.CountAffectedObjects(), 2);
    QVERIFY(!action.GetAffectedObject(1));
    QVERIFY(!action.GetAffectedObject(2));
    QVERIFY(!first->GetOriginalObjectReference() && !first->GetSavedObjectCopy());
    QVERIFY(other->IsEmpty());
  }
};

QVL_TEST_CLASS(UndoActionsTest)
#include "tst_UndoActions.moc"
