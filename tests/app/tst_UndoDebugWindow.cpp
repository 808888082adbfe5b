// The undo debug window: the rows of both stacks, expanding on demand, and
// the windows' numbering and self-deletion.

#include "TestRunner.h"
#include "../undo/UndoTestFixtures.h"
#include "zelk_Undo_Debug.h"
#include "zelk_CompoundUndoAction.h"
#include "zelk_UndoAction.h"
#include "zelk_UndoCenter.h"

#include <QGroupBox>
#include <QPointer>
#include <QTest>

namespace {

// Fills an undo center with known actions, opens its debug window and compares the rows with fixed
// texts. ShowDebugState() depends on a viewer installed statically for zelk_UndoCenter, so init()
// installs it before a test and cleanup() takes it away again. This action supplies a display text
// of its own, which the window adds in brackets at the end of the row.
class DisplayableAction : public zelk_UndoActionCore, public zelk_Undo_Debug::DebugDisplayable {
 public:
  using zelk_UndoActionCore::zelk_UndoActionCore;
  QString DebugDisplayText() const override { return QStringLiteral("page 2"); }
};

QStringList RowTexts(const QTreeWidget* list) {
  QStringList texts;
  for (int i = 0; i < list->topLevelItemCount(); ++i) texts << list->topLevelItem(i)->text(0);
  return texts;
}

}  // namespace

class UndoDebugWindowTest : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  void init() { zelk_Undo_Debug::InstallAsUndoCenterViewer(); }
  void cleanup() { zelk_UndoCenter::SetDebugStateViewer(nullptr); }

  void debugWindowListsBothStacks() {
    zelk_UndoCenter center(50);
    auto compound = std::make_shared<zelk_CompoundUndoAction>(QStringLiteral("Auto-Distribute"), 4, 0, 0);
    compound->AddAction(std::make_shared<DisplayableAction>(QStringLiteral("Place"), 2));
    // A null member has to keep its place in the compound and show as a "nil" row.
    compound->AddAction(nullptr);
    auto legacy = std::make_shared<zelk_UndoAction>(QStringLiteral("Move Objects"), 1, 0);
    legacy->AddAffectedObject(std::make_shared<zelk_UndoObject>(2, std::make_shared<ValueObject>(3)));
    // This object carries no value, so its row ends in "nil", where the one before it names the
    // value's class.
    legacy->AddAffectedObject(std::make_shared<zelk_UndoObject>(1, nullptr));
    center.AddAction(compound);
    center.AddAction(legacy);
    center.AddAction(std::make_shared<DisplayableAction>(QStringLiteral("Edit Section"), 2));
    // Moves "Edit Section" to the redo stack. The two actions left are listed newest first: "Move
    // Objects", then "Auto-Distribute".
    center.Undo();

    // A QPointer turns null when the window deletes itself after closing. A plain pointer would
    // dangle, and the last check could not be made.
    QPointer<zelk_Undo_DebugWindow> first = qobject_cast<zelk_Undo_DebugWindow*>(center.ShowDebugState());
    QVERIFY(first);
    QVERIFY(first->windowTitle().endsWith(QStringLiteral(" (1)")));
    QCOMPARE(first->gb_Undo->title(), QStringLiteral("Undo"));
    QCOMPARE(first->gb_Redo->title(), QStringLiteral("Redo"));
    QCOMPARE(RowTexts(first->lb_Undo),
             QStringList({"uAction: Move Objects", "zelk_CompoundUndoAction : Auto-Distribute : Multiple"}));
    QCOMPARE(RowTexts(first->lb_Redo),
             QStringList{QStringLiteral("(anonymous namespace)::DisplayableAction : Edit Section : Change  [page 2]")});

    QTreeWidgetItem* legacyRow = first->lb_Undo->topLevelItem(0);
    // Children are filled in by expanding, so childCount() is read only afterwards.
    legacyRow->setExpanded(true);
    QCOMPARE(legacyRow->childCount(), 2);
    QCOMPARE(legacyRow->child(0)->text(0), QStringLiteral("uObject: zelk_UndoObject : Change : ValueObject"));
    QCOMPARE(legacyRow->child(1)->text(0), QStringLiteral("uObject: zelk_UndoObject : Create : nil"));
    QTreeWidgetItem* compoundRow = first->lb_Undo->topLevelItem(1);
    compoundRow->setExpanded(true);
    compoundRow->setExpanded(false);
    compoundRow->setExpanded(true);  // filled once only
    QCOMPARE(compoundRow->childCount(), 2);
    QCOMPARE(compoundRow->child(0)->text(0),
             QStringLiteral("(anonymous namespace)::DisplayableAction : Place : Change  [page 2]"));
    QCOMPARE(compoundRow->child(1)->text(0), QStringLiteral("nil"));

    // Asking again opens another window instead of raising the first, which is still open.
    QPointer<zelk_Undo_DebugWindow> second = qobject_cast<zelk_Undo_DebugWindow*>(center.ShowDebugState());
    QVERIFY(second->windowTitle().endsWith(QStringLiteral(" (2)")));
    QVERIFY(first->close());
    QVERIFY(second->close());
    QTRY_VERIFY(!first && !second);  // they delete themselves
  }
};

QVL_TEST_CLASS(UndoDebugWindowTest)
#include "tst_UndoDebugWindow.moc"
