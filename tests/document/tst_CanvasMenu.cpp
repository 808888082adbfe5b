// The contextual menu of boxes, revealing the selection, making a section
// dependent-only, and undo leaving contained students in their boxes.

#include "CanvasDesk.h"
#include "TestRunner.h"
#include "zelk_IG_ContextualMenuItem.h"
#include "zelk_IG_ObjectHierarchyInfo.h"

namespace {

// The mouse goes to p first, without modifiers, because the canvas has to know what lies under the
// pointer before it builds a menu for that same point. The returned flag is dropped here, so
// callers recognise a refused menu by its empty list.
std::vector<zelk_IG_ContextualMenuItem> MenuAt(Desk& d, QPoint p) {
  d.canvas->MouseMove(p.x(), p.y(), Qt::NoModifier);
  std::vector<zelk_IG_ContextualMenuItem> items;
  d.canvas->ConstructContextualMenu(items, p.x(), p.y());
  return items;
}

}  // namespace

// Qt Test calls the private slots one by one, and a slot ending in _data feeds its rows to the
// slot of the same name. A fresh Desk is built per row, so undo counts and beeps start from zero
// and no row depends on another.
class CanvasMenuTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  // Only expanded boxes that hold students offer a menu. The keyboard row uses the same box as row
  // "a", so the two differ in nothing but the coordinates handed over.
  void menuItems_data() {
    QTest::addColumn<QString>("where");
    QTest::addColumn<bool>("items");
    QTest::newRow("expanded section with students") << "a" << true;
    QTest::newRow("expanded group with students") << "group" << true;
    QTest::newRow("collapsed section") << "collapsed" << false;
    QTest::newRow("empty section") << "empty" << false;
    QTest::newRow("loose student") << "loose" << false;
    QTest::newRow("empty canvas") << "nowhere" << false;
    QTest::newRow("from the keyboard") << "keyboard" << false;
  }
  void menuItems() {
    QFETCH(QString, where);
    QFETCH(bool, items);
    Desk d;
    // This default serves the "nowhere" row, so it has to stay clear of whatever the desk places
    // on the canvas.
    QPoint p(1000, 850);
    if (where == QLatin1String("a") || where == QLatin1String("keyboard")) p = Desk::Middle(*d.a);
    if (where == QLatin1String("group")) p = Desk::Middle(*d.group);
    if (where == QLatin1String("loose")) p = Desk::Middle(*d.loose1);
    if (where == QLatin1String("collapsed")) {
      // The middle is taken after collapsing, since a point worked out from the expanded box could
      // lie outside the collapsed one.
      d.a->SetExpanded(false);
      p = Desk::Middle(*d.a);
    }
    if (where == QLatin1String("empty")) {
      // Takes the students out of page 1 without an undo record. Box b is measured again
      // afterwards, so that its middle is that of the emptied box.
      d.canvas->GetStudents(1, false, true, true, nullptr);
      d.b->UpdateDimensions();
      p = Desk::Middle(*d.b);
    }
    // The keyboard row moves the mouse over box a as well. A menu would be due there, so it is the
    // -1, -1 position alone that prevents it.
    d.canvas->MouseMove(p.x(), p.y(), Qt::NoModifier);
    std::vector<zelk_IG_ContextualMenuItem> menu;
    const bool keyboard = where == QLatin1String("keyboard");
    const bool added = d.canvas->ConstructContextualMenu(menu, keyboard ? -1 : p.x(), keyboard ? -1 : p.y());
    QCOMPARE(added, items);
    if (!items) {
      QVERIFY(menu.empty());
      return;
    }
    // The order counts. The separator is an entry of its own with tag -1, which is why the tests
    // below expect a size of 5 for four commands.
    const std::vector<zelk_IG_ContextualMenuItem> expected{
        {QStringLiteral("Add All To Selection"), qvlCanvas::kMenuAddAllToSelection},
        {QStringLiteral("Remove All From Selection"), qvlCanvas::kMenuRemoveAllFromSelection},
        {QStringLiteral("-"), -1},
        {QStringLiteral("Select All"), qvlCanvas::kMenuSelectAll},
        {QStringLiteral("Unselect All"), qvlCanvas::kMenuUnselectAll}};
    QVERIFY(menu == expected);
    QVERIFY(menu[2].IsSeparator());
    // Building the menu stores the object it was built for. ContextualMenuAction receives no
    // coordinates, so this stored object is what tells it which box to work on.
    QCOMPARE(d.canvas->GetContextClickObject(), d.canvas->GetMouseOverObject());
  }

  // Box a lists four students with row 1 picked, box b has its row picked
  // and a loose student is selected; then an item of a's menu is chosen.
  void menuActions_data() {
    // pickedInA is the number of picked rows in a afterwards, and restKept says whether b's row
    // and the loose student stay selected. Shift makes Select All behave like Add All: both end
    // with 4 and true, while plain Select All ends with 4 and false.
    QTest::addColumn<int>("tag");
    QTest::addColumn<bool>("shift");
    QTest::addColumn<qint64>("pickedInA");
    QTest::addColumn<bool>("restKept");
    QTest::newRow("select all") << int(qvlCanvas::kMenuSelectAll) << false << qint64(4) << false;
    QTest::newRow("select all with shift") << int(qvlCanvas::kMenuSelectAll) << true << qint64(4) << true;
    QTest::newRow("add all") << int(qvlCanvas::kMenuAddAllToSelection) << false << qint64(4) << true;
    QTest::newRow("unselect all") << int(qvlCanvas::kMenuUnselectAll) << false << qint64(0) << false;
    QTest::newRow("unselect all with shift") << int(qvlCanvas::kMenuUnselectAll) << true << qint64(0) << true;
    QTest::newRow("remove all") << int(qvlCanvas::kMenuRemoveAllFromSelection) << false << qint64(0) << true;
  }
  void menuActions() {
    QFETCH(int, tag);
    QFETCH(bool, shift);
    QFETCH(qint64, pickedInA);
    QFETCH(bool, restKept);
    Desk d;
    d.a->AddObjectNumToSelection(1);
    d.b->AddObjectNumToSelection(1);
    d.canvas->AddObjectToSelection(d.loose1, 0, 0);
    // Counted after the selections above, so that whatever they may have recorded is left out of
    // the comparison with steps + 1.
    const qint64 steps = d.canvas->UndoStackCount();
    QCOMPARE(MenuAt(d, Desk::Middle(*d.a)).size(), size_t(5));
    // The item carries an empty text, so the tag has to be enough to find the command.
    QVERIFY(d.canvas->ContextualMenuAction({QString(), tag}, shift ? Qt::ShiftModifier : Qt::NoModifier));
    QCOMPARE(d.a->CountSelectedObjects(), pickedInA);
    QCOMPARE(d.b->IsObjectSelected(1), restKept);
    QCOMPARE(d.canvas->IsObjectSelected(d.loose1.get()), restKept);
    // A single step covers the rows of a, the row of b and the loose student, so one Undo must
    // bring back the three together.
    QCOMPARE(d.canvas->UndoStackCount(), steps + 1);
    QCOMPARE(d.canvas->GetUndoMenuText(), QStringLiteral("Change Selection"));
    QVERIFY(d.canvas->Undo());
    // The exact position is compared, not just a count: after Select All went from {1} to four
    // rows, undo has to pick row 1 again and no other.
    QCOMPARE(d.a->SelectedPositions(), std::vector<qint64>({1}));
    QVERIFY(d.b->IsObjectSelected(1));
    QVERIFY(d.canvas->IsObjectSelected(d.loose1.get()));
    QVERIFY(d.canvas->Redo());
    QCOMPARE(d.a->CountSelectedObjects(), pickedInA);
    QCOMPARE(d.b->IsObjectSelected(1), restKept);
    d.VerifyConsistent();
    QCOMPARE(d.services.beeps, 0);
  }

  void menuActionRefusals() {
    Desk d;
    d.b->AddObjectNumToSelection(1);
    d.canvas->AddObjectToSelection(d.loose1, 0, 0);
    // The menu is built first so that a is the remembered box; the refusals that follow are then
    // due to the tag and to the missing box.
    QCOMPARE(MenuAt(d, Desk::Middle(*d.a)).size(), size_t(5));
    // An item the menu never had changes nothing, not even the selection.
    QVERIFY(!d.canvas->ContextualMenuAction({QStringLiteral("?"), 7}, Qt::NoModifier));
    QCOMPARE(d.services.beeps, 1);
    QVERIFY(d.b->IsObjectSelected(1));
    QVERIFY(d.canvas->IsObjectSelected(d.loose1.get()));
    // The box left the canvas after the menu was built.
    d.canvas->DeleteObject(d.a.get(), 0);
    QVERIFY(!d.canvas->ContextualMenuAction({QString(), qvlCanvas::kMenuSelectAll}, Qt::NoModifier));
    QCOMPARE(d.services.beeps, 2);
    // The desk's own pointer keeps the box alive after it leaves the canvas, so it can still be
    // asked for its picked rows.
    QCOMPARE(d.a->CountSelectedObjects(), qint64(0));
    QVERIFY(d.canvas->IsObjectSelected(d.loose1.get()));
    QCOMPARE(d.canvas->UndoStackCount(), 0);
  }

  void selectionIsRevealed_data() {
    QTest::addColumn<QString>("what");
    QTest::newRow("loose student") << "loose";
    QTest::newRow("picked row") << "row";
    QTest::newRow("nothing") << "";
  }
  void selectionIsRevealed() {
    QFETCH(QString, what);
    Desk d;
    // One object is sent far along x and the other far along y, so the two rows call for scrolling
    // in different directions.
    d.loose2->Move(2500, 0);
    d.b->Move(0, 2000);
    d.canvas->SetScrollBars(true, true);
    // Done after the moves, so that the canvas takes the new places into account before it is
    // asked to scroll to them.
    d.canvas->ReadjustSize();
    if (what == QLatin1String("loose")) d.canvas->AddObjectToSelection(d.loose2, 0, 0);
    if (what == QLatin1String("row")) d.b->AddObjectNumToSelection(1);
    d.canvas->MakeSelectedObjectsVisible(false, false, 0, 0);
    if (what.isEmpty()) {
      QCOMPARE(d.canvas->GetOffsetX(), 0);
      QCOMPARE(d.canvas->GetOffsetY(), 0);
      return;
    }
    // For a picked row only the boundary of the selected rows has to show, not the whole box
    // around them.
    const zelk_IG_Boundary shown = what == QLatin1String("loose") ? *d.canvas->GetObjectRefreshBoundary(d.loose2.get())
                                                                  : d.b->GetSelectedObjectsBoundary();
    // A place on the canvas plus the offset gives the place on the control, so scrolling right
    // makes the offset negative. A right edge at 2600 on a control 800 wide would need an offset
    // of -1800 or less: 2600 - 1800 = 800.
    QVERIFY(shown.GetLeft() + d.canvas->GetOffsetX() >= 0);
    QVERIFY(shown.GetRight() + d.canvas->GetOffsetX() <= d.canvas->ControlWidth());
    QVERIFY(shown.GetTop() + d.canvas->GetOffsetY() >= 0);
    QVERIFY(shown.GetBottom() + d.canvas->GetOffsetY() <= d.canvas->ControlHeight());
  }

  // Undo puts objects back at the places it recorded, except students that
  // live inside a box by then: they stay there and never reappear loose.
  void undoLeavesContainedStudentsInTheirBoxes_data() {
    QTest::addColumn<QString>("where");
    QTest::addColumn<bool>("staysContained");
    QTest::newRow("in a section") << "section" << true;
    QTest::newRow("in a group") << "group" << true;
    QTest::newRow("loose") << "loose" << false;
  }
  void undoLeavesContainedStudentsInTheirBoxes() {
    QFETCH(QString, where);
    QFETCH(bool, staysContained);
    Desk d;
    std::shared_ptr<qvlStudentObject> student = d.loose2;
    if (where == QLatin1String("section")) student = std::dynamic_pointer_cast<qvlStudentObject>(d.a->GetObject(2));
    if (where == QLatin1String("group")) student = std::dynamic_pointer_cast<qvlStudentObject>(d.group->GetObject(1));
    // Page 1, students layer, position 1: the place an undo record would ask for. Only the loose
    // student may really go there.
    const zelk_IG_ObjectHierarchyInfo stored(1, qvlCanvas::kStudentsLayer, 1);
    QVERIFY(d.canvas->FixObjectInHierarchyToStored(student, stored));
    QCOMPARE(d.canvas->IsStudentContained(student.get()), staysContained);
    // The count stays 2 in the three rows. A contained student put back loose would make it 3, and
    // so would a loose one inserted without being taken from its old position.
    QCOMPARE(d.canvas->CountObjects(1, qvlCanvas::kStudentsLayer), 2);
    if (!staysContained) QCOMPARE(d.canvas->GetObject(1, qvlCanvas::kStudentsLayer, 1), student);
    d.VerifyConsistent();
  }

  void sectionMadeDependentOnly() {
    Desk d;
    d.canvas->GetStudents(1, false, true, true, nullptr);  // the command takes only empty sections
    // The students left without an undo record, so the desk's total and the canvas's sanity count
    // are both taken anew; the old numbers would still include them.
    d.total = d.canvas->CountAllStudentsIncludingDeletedForAllPages();
    d.canvas->InitializeStudentSanityCount();
    const auto record = d.b->GetSectionData();
    record->SetWasAdded(false);
    d.canvas->AddObjectToSelection(d.b, 0, 0);
    const QString before = d.Snapshot();
    QVERIFY(d.canvas->MakeSectionDependentOnly(d.b));
    // The box is gone from the canvas, but its record lives on among the dependent sections, where
    // the key must lead to the very same object and not to a copy.
    QVERIFY(!d.canvas->GetObjectHierarchyInfo(d.b.get()));
    QVERIFY(!d.canvas->IsObjectSelected(d.b.get()));
    QVERIFY(record->IsDependent());
    QVERIFY(d.canvas->HasDependentSection(record));
    QCOMPARE(d.canvas->GetDependentSection(record->GetSectionDataKey()), record);
    QVERIFY(record->HasBeenModified());  // the original was kept first
    QCOMPARE(d.canvas->GetUndoMenuText(), QStringLiteral("Make Section Dependent Only"));
    QCOMPARE(d.canvas->UndoStackCount(), 1);

    QVERIFY(d.canvas->Undo());
    QCOMPARE(d.Snapshot(), before);
    QVERIFY(!record->IsDependent());
    QVERIFY(!d.canvas->HasDependentSection(record));
    // The box returns to position 2 of its layer, behind a.
    QCOMPARE(d.canvas->GetObject(1, qvlCanvas::kSectionsLayer, 2), d.b);
    QVERIFY(d.canvas->IsObjectSelected(d.b.get()));
    QVERIFY(d.canvas->Redo());
    QVERIFY(record->IsDependent());
    QVERIFY(d.canvas->HasDependentSection(record));
    QVERIFY(d.services.messages.isEmpty());
  }

  // Both refusals come before anything is changed: the box keeps its position, its record is not
  // marked and no undo step appears.
  void dependentOnlyRefusals() {
    Desk d;
    QVERIFY(!d.canvas->MakeSectionDependentOnly(nullptr));
    // Its students would leave the document with the box.
    QVERIFY(!d.canvas->MakeSectionDependentOnly(d.a));
    QCOMPARE(d.canvas->GetObject(1, qvlCanvas::kSectionsLayer, 1), d.a);
    QVERIFY(!d.a->GetSectionData()->IsDependent());
    QCOMPARE(d.canvas->UndoStackCount(), 0);
    d.VerifyConsistent();
  }
};

QVL_TEST_CLASS(CanvasMenuTest)
#include "tst_CanvasMenu.moc"
