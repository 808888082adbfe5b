// The section and student lists: which rows each list shows, and delete,
// undelete, make top level and edit of a listed section, each one undo step
// that works on the canvas's own sets and stays right next to the steps
// that snapshot the dependent-only set.

#include "ListFixtures.h"
#include "TestRunner.h"
#include "qvlDocumentCommands.h"
#include "qvlSectionLists.h"

#include <QTest>

using namespace Editing;
namespace SL = qvlSectionLists;
namespace ST = qvlStudentLists;

namespace {

// Grade 7 on page 1, grade 8 on page 2:
//   boxes   ENG.1 imported, ENG.2 added, ENG.3 imported and changed,
//           ENG.4 imported with an original equal to its values; ENG.9 added on page 2
//   records DEP.1 imported, DEP.2 added, DEP.4 imported and changed; DEP.8 added, grade 8
//   deleted the box DEL.1 and the record DEL.2 (grade 7), the record DEL.8 (grade 8)
struct ListDesk : Desk {
  // Handles to the fixture's objects, kept so that tests can check that the same object comes back
  // after undo and not an equal copy. ENG.9 has none and is reached through its key.
  std::shared_ptr<qvlSectionObject> eng1, eng2, eng3, eng4, del1;
  std::shared_ptr<zelk_PS::SectionData> dep1, dep2, dep4, dep8, del2, del8;

  // Builds sections in the states the lists tell apart. The added flag marks those made in the
  // program, a stored original that differs from the values marks a modified one, and the rest
  // count as imported and unchanged. Tests that need a fresh state create a second desk.
  ListDesk() {
    eng1 = AddBox(Record(QStringLiteral("ENG"), QStringLiteral("1")), 0);
    auto r2 = Record(QStringLiteral("ENG"), QStringLiteral("2"));
    r2->SetWasAdded(true);
    eng2 = AddBox(r2, 200);
    auto r3 = Record(QStringLiteral("ENG"), QStringLiteral("3"));
    // The original has to be stored before the room changes. Stored afterwards, it would equal the
    // new values and ENG.3 would not count as modified.
    r3->StoreOriginalData();
    r3->SetRoom(QStringLiteral("201"));
    eng3 = AddBox(r3, 400);
    auto r4 = Record(QStringLiteral("ENG"), QStringLiteral("4"));
    r4->StoreOriginalData();
    eng4 = AddBox(r4, 600);
    auto r9 = Record(QStringLiteral("ENG"), QStringLiteral("9"), QStringLiteral("8"));
    r9->SetWasAdded(true);
    AddBox(r9);
    dep1 = AddDependent(QStringLiteral("DEP"), QStringLiteral("1"));
    dep2 = AddDependent(QStringLiteral("DEP"), QStringLiteral("2"));
    dep2->SetWasAdded(true);
    dep4 = AddDependent(QStringLiteral("DEP"), QStringLiteral("4"));
    dep4->StoreOriginalData();
    dep4->SetTeamName(QStringLiteral("Blue"));
    dep8 = AddDependent(QStringLiteral("DEP"), QStringLiteral("8"), QStringLiteral("8"));
    dep8->SetWasAdded(true);
    // This box goes straight to the deleted sections without having been on a page, so undeleting
    // it has to find a place for it.
    del1 = qvlSectionObject::Create(0, 0, Record(QStringLiteral("DEL"), QStringLiteral("1")));
    canvas->AddSectionToDeletedSections(del1);
    del2 = Record(QStringLiteral("DEL"), QStringLiteral("2"));
    // Deleted dependent-only sections are kept as bare records, not boxes, so the deleted list
    // holds both kinds side by side.
    del2->SetIsDependent(true);
    canvas->AddSectionToDeletedSections(del2);
    del8 = Record(QStringLiteral("DEL"), QStringLiteral("8"), QStringLiteral("8"));
    del8->SetIsDependent(true);
    canvas->AddSectionToDeletedSections(del8);
    // Tests such as deleteRefusals rely on the finished desk having no undo step and not being
    // dirty.
    Settle();
  }
  // Builds the rows anew on each call, so a test can compare the list before and after a command.
  // Grade 7 is the default, which leaves out ENG.9, DEP.8 and DEL.8.
  QStringList Keys(int type, const QStringList& grades = {QStringLiteral("7")}) const {
    QStringList keys;
    for (const auto& row : SL::BuildRows(*canvas, type, grades)) keys << row.Key();
    return keys;
  }
  // Finds a row as the user would pick it from the list, looking through both grades. If no key
  // matches, the result is an empty row with neither box nor record, so a mistyped key shows up as
  // a failing command and not here.
  SL::Row RowFor(int type, const QString& key) const {
    for (const auto& row : SL::BuildRows(*canvas, type, SL::SplitGrades(QStringLiteral("7, 8"))))
      if (row.Key() == key) return row;
    return {};
  }
  bool Undo() { return canvas->Undo(); }
  bool Redo() { return canvas->Redo(); }
};

}  // namespace

// Tests the list commands on a canvas without any list window. A test asks ListDesk for a row,
// hands it to a command, then looks at the canvas sets, the undo text and the recorded questions
// and messages. Undo and redo are usually run at least once each, because a step must move a
// section between the same sets in both directions.
class ListsTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void rows_data() {
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("grades");
    QTest::addColumn<QStringList>("keys");
    QTest::newRow("dependent only, grade 7")
        << int(SL::kDependentOnly) << "7" << QStringList{"DEP.1", "DEP.2", "DEP.4"};
    QTest::newRow("dependent only, grade 8") << int(SL::kDependentOnly) << "8" << QStringList{"DEP.8"};
    QTest::newRow("deleted, grade 7") << int(SL::kDeleted) << "7" << QStringList{"DEL.1", "DEL.2"};
    // Order counts in the comparison. The boxes were put on the desk before the records, yet DEP.2
    // is expected ahead of ENG.2, so the rows come sorted by key across both kinds.
    QTest::newRow("added: boxes and records") << int(SL::kAdded) << "7" << QStringList{"DEP.2", "ENG.2"};
    QTest::newRow("added, two grades") << int(SL::kAdded) << "7,8" << QStringList{"DEP.2", "DEP.8", "ENG.2", "ENG.9"};
    // ENG.4 keeps an original equal to its values: not modified.
    QTest::newRow("modified") << int(SL::kModified) << "7" << QStringList{"DEP.4", "ENG.3"};
    // A type outside the known lists gives no rows instead of an error.
    QTest::newRow("unknown type") << 9 << "7" << QStringList{};
  }
  void rows() {
    QFETCH(int, type);
    QFETCH(QString, grades);
    QFETCH(QStringList, keys);
    ListDesk d;
    QCOMPARE(d.Keys(type, SL::SplitGrades(grades)), keys);
    // Asking leaves every original in place.
    QVERIFY(d.eng4->GetSectionData()->OriginalData() != nullptr);
  }

  void rowCells() {
    ListDesk d;
    const auto dep = d.RowFor(SL::kDependentOnly, QStringLiteral("DEP.1"));
    // The bullet marks a dependent-only section; a top-level box leaves the same cell empty, as
    // checked below.
    QCOMPARE(dep.Cell(SL::kColDependent), QStringLiteral("\u2022"));
    QCOMPARE(dep.Cell(SL::kColCourse), QStringLiteral("DEP"));
    QCOMPARE(dep.Cell(SL::kColTeacher), QStringLiteral("T1"));
    const auto box = d.RowFor(SL::kAdded, QStringLiteral("ENG.2"));
    QVERIFY(box.box);
    QCOMPARE(box.Cell(SL::kColDependent), QString());
    QCOMPARE(box.Cell(SL::kColRoom), QStringLiteral("104"));
    // Headings and widths are separate lists indexed by the same column numbers, so a new column
    // needs an entry in both.
    QCOMPARE(SL::Headings().size(), int(SL::kColumnCount));
    QCOMPARE(SL::ColumnWidths().size(), size_t(SL::kColumnCount));
    QCOMPARE(SL::ColumnWidths()[SL::kColGradeScale], 0);
    QCOMPARE(SL::Title(SL::kAdded), QStringLiteral("Added Sections"));
    QVERIFY(SL::Title(0).contains(QStringLiteral("(WS.BFSD)")));
  }

  // Deleting from the added list used to work on a copy: nothing changed.
  void deleteFromAddedListChangesTheDocument() {
    ListDesk d;
    QVERIFY(SL::Delete(*d.canvas, d.RowFor(SL::kAdded, QStringLiteral("DEP.2"))));
    // The test services record a question as its text, a bar and the label of the confirming
    // button.
    QCOMPARE(d.services.questions,
             QStringList{"Are you sure you want to delete the selected dependent only section?|Delete"});
    QVERIFY(!d.canvas->HasDependentSection(QStringLiteral("DEP.2")));
    QVERIFY(!d.canvas->GetFullSectionSet()->HasSection(QStringLiteral("DEP.2")));
    QVERIFY(!d.Keys(SL::kAdded).contains(QStringLiteral("DEP.2")));
    // Made in the program: no trace among the deleted sections.
    QCOMPARE(d.DeletedKeys(), (QStringList{"DEL.1", "DEL.2", "DEL.8"}));
    QVERIFY(d.canvas->IsDirty());
    QCOMPARE(d.canvas->GetUndoMenuText(), QStringLiteral("Delete Section"));
    QVERIFY(d.Undo());
    // Undo must bring back the very same record, since other steps and handles may refer to it.
    QVERIFY(d.canvas->GetDependentSection(QStringLiteral("DEP.2")) == d.dep2);
    QVERIFY(d.Redo());
    QVERIFY(!d.canvas->HasDependentSection(QStringLiteral("DEP.2")));
  }

  // The counterpart to the added record: DEP.1 was imported, so deleting it has to leave a trace
  // among the deleted sections. Each undo and redo must switch both memberships together, so that
  // the record is in exactly one of the two sets.
  void deleteImportedDependentMovesItToDeleted() {
    ListDesk d;
    QVERIFY(SL::Delete(*d.canvas, d.RowFor(SL::kDependentOnly, QStringLiteral("DEP.1"))));
    QVERIFY(!d.canvas->HasDependentSection(QStringLiteral("DEP.1")));
    QVERIFY(d.canvas->IsRecordDeleted(d.dep1.get()));
    QVERIFY(d.Keys(SL::kDeleted).contains(QStringLiteral("DEP.1")));
    QVERIFY(d.Undo());
    QVERIFY(d.canvas->HasDependentSection(QStringLiteral("DEP.1")));
    QVERIFY(!d.canvas->IsRecordDeleted(d.dep1.get()));
    QVERIFY(d.Redo());
    QVERIFY(!d.canvas->HasDependentSection(QStringLiteral("DEP.1")));
    QVERIFY(d.canvas->IsRecordDeleted(d.dep1.get()));
  }

  void deleteRefusals() {
    ListDesk d;
    // A top-level section.
    QVERIFY(!SL::Delete(*d.canvas, d.RowFor(SL::kAdded, QStringLiteral("ENG.2"))));
    // value(0) yields an empty string when no message was recorded, so a missing refusal fails the
    // comparison instead of stopping on a bad index.
    QCOMPARE(d.services.messages.value(0),
             QStringLiteral("You cannot delete top level sections from here - you need to deleted them from the "
                            "main view."));
    // A record that two sections list as a dependent.
    d.eng1->GetSectionData()->SetDependentSecs(QStringLiteral("DEP.1"));
    // One user is a box and the other a dependent-only record, so the search for users has to
    // cover both sets. The message must name both keys.
    d.dep4->SetDependentSecs(QStringLiteral("DEP.1"));
    // Clears the refusal from the first case, so the count of one below belongs to this one.
    d.services.Clear();
    QVERIFY(!SL::Delete(*d.canvas, d.RowFor(SL::kDependentOnly, QStringLiteral("DEP.1"))));
    QCOMPARE(d.services.messages.size(), 1);
    QVERIFY(d.services.messages[0].startsWith(
        "You can not delete this section because at least one section has it as a dependent:\n("));
    QVERIFY(d.services.messages[0].contains(QStringLiteral("ENG.1")));
    QVERIFY(d.services.messages[0].contains(QStringLiteral("DEP.4")));
    // The check for users comes before the confirmation: a deletion that cannot happen is not
    // asked about.
    QVERIFY(d.services.questions.isEmpty());
    // Declined.
    d.services.answer = false;
    QVERIFY(!SL::Delete(*d.canvas, d.RowFor(SL::kDependentOnly, QStringLiteral("DEP.2"))));
    QVERIFY(d.canvas->HasDependentSection(QStringLiteral("DEP.2")));
    // Covers all three refusals at once. The dependents above were set directly on the records and
    // not by a command, so they leave no undo step either.
    QVERIFY(!d.canvas->CanUndo());
    QVERIFY(!d.canvas->IsDirty());
  }

  // A step that snapshots the dependent-only set, undone after a list
  // change, must neither bring back a deleted record nor drop one.
  void listChangesStayRightBesideSnapshotSteps() {
    // The first half runs the list change and then the snapshot step. Undoing the snapshot step
    // must give back the set as it was just before it, which is DEP.2, DEP.4 and DEP.8 without
    // DEP.1; the second undo then adds DEP.1 again. Restoring a set from before the deletion would
    // show DEP.1 too early, while it is still among the deleted.
    ListDesk d;
    QVERIFY(SL::Delete(*d.canvas, d.RowFor(SL::kDependentOnly, QStringLiteral("DEP.1"))));
    d.canvas->AddObjectToSelection(d.eng1, 1, 1);
    qvlDocumentCommands::Context context;
    QVERIFY(qvlDocumentCommands::MakeSelectedSectionDependentOnly(*d.canvas, context));
    QVERIFY(d.canvas->HasDependentSection(QStringLiteral("ENG.1")));
    QVERIFY(d.Undo());  // the box comes back; DEP.1 stays deleted
    QCOMPARE(d.DependentKeys(), (QStringList{"DEP.2", "DEP.4", "DEP.8"}));
    QVERIFY(d.canvas->IsRecordDeleted(d.dep1.get()));
    QVERIFY(d.Undo());  // DEP.1 back, once
    QCOMPARE(d.DependentKeys(), (QStringList{"DEP.1", "DEP.2", "DEP.4", "DEP.8"}));
    QVERIFY(!d.canvas->IsRecordDeleted(d.dep1.get()));
    QVERIFY(d.Redo());
    QVERIFY(d.Redo());
    // After both redos DEP.1 is gone and ENG.1 has joined as dependent only: three of the four old
    // keys plus the converted box.
    QCOMPARE(d.DependentKeys(), (QStringList{"DEP.2", "DEP.4", "DEP.8", "ENG.1"}));
    QVERIFY(d.canvas->IsRecordDeleted(d.dep1.get()));

    // The other way round: undelete after the snapshot step.
    ListDesk e;
    e.canvas->AddObjectToSelection(e.eng1, 1, 1);
    QVERIFY(qvlDocumentCommands::MakeSelectedSectionDependentOnly(*e.canvas, context));
    // DEL.2 enters the set after the snapshot was taken. Undoing both steps must take it out again
    // and leave it among the deleted, with the four original records in place.
    QVERIFY(SL::Undelete(*e.canvas, e.RowFor(SL::kDeleted, QStringLiteral("DEL.2")), 1200));
    QVERIFY(e.Undo());
    QVERIFY(e.Undo());
    QCOMPARE(e.DependentKeys(), (QStringList{"DEP.1", "DEP.2", "DEP.4", "DEP.8"}));
    QVERIFY(e.canvas->IsRecordDeleted(e.del2.get()));
  }

  void undeleteBox() {
    ListDesk d;
    // Shows the other page first, so that the switch to page 1, where grade 7 belongs, can be
    // seen. The callback must report the same page; 0 would mean that it was not called.
    d.canvas->SetCurrentPage(2, false);
    qint64 shown = 0;
    QVERIFY(SL::Undelete(*d.canvas, d.RowFor(SL::kDeleted, QStringLiteral("DEL.1")), 1200,
                         [&](qint64 page) { shown = page; }));
    QCOMPARE(d.services.questions, QStringList{"Are you sure you want to undelete the selected section?|Undelete"});
    QCOMPARE(shown, qint64(1));
    QCOMPARE(d.canvas->GetCurrentPage(), qint64(1));
    QVERIFY(d.BoxKeys().contains(QStringLiteral("DEL.1")));
    QVERIFY(!d.canvas->IsSectionDeleted(d.del1.get()));
    QVERIFY(d.canvas->IsObjectSelected(d.del1.get()));
    // Placed where nothing else is.
    for (const auto& s : d.canvas->GetSectionsForPage(1))
      if (s != d.del1) QVERIFY(!d.del1->GetRefreshBoundary(nullptr).Intersects(s->GetRefreshBoundary(nullptr)));
    QCOMPARE(d.canvas->GetUndoMenuText(), QStringLiteral("Undelete Section"));
    QVERIFY(d.Undo());
    QVERIFY(!d.BoxKeys().contains(QStringLiteral("DEL.1")));
    QVERIFY(d.canvas->IsSectionDeleted(d.del1.get()));
    QVERIFY(d.Redo());
    QVERIFY(d.BoxKeys().contains(QStringLiteral("DEL.1")));
    QVERIFY(!d.canvas->IsSectionDeleted(d.del1.get()));
  }

  // A deleted box or student keeps its place in the file: undoing the
  // undelete puts it back there (and the saved document with it), redoing
  // places it again where the undelete did.
  void undoingAnUndeleteRestoresTheDeletedPlace() {
    ListDesk d;
    auto gone = d.AddLoose(QStringLiteral("Gone"));
    // Removing the student from the page and listing it as deleted are two separate calls, and
    // both are needed to set up a deleted student by hand.
    d.canvas->DeleteObject(gone.get(), zelk_IG_Canvas::kDoNotNotify);
    d.canvas->AddStudentToDeletedStudents(gone);
    // Move takes a distance, not a position, so the current left and top are subtracted to land
    // exactly on 4000, 3000.
    gone->Move(4000 - gone->Left(), 3000 - gone->Top());
    d.del1->Move(5000 - d.del1->Left(), 6000 - d.del1->Top());
    d.Settle();
    QVERIFY(SL::Undelete(*d.canvas, d.RowFor(SL::kDeleted, QStringLiteral("DEL.1")), 1200));
    QVERIFY(ST::Undelete(*d.canvas, gone, 1200));
    // Remembers where the undelete put both objects, because the redo below must use these places
    // again and not search for new ones.
    const QPoint boxPlaced(int(d.del1->Left()), int(d.del1->Top())), studentPlaced(int(gone->Left()), int(gone->Top()));
    QVERIFY(boxPlaced.x() < 1200 && studentPlaced.x() < 1200);  // placed on the page
    // Two undeletes made two steps, undone in reverse: the student first, then the box. The
    // positions are compared only after both.
    QVERIFY(d.canvas->Undo());
    QVERIFY(d.canvas->Undo());
    QCOMPARE(QPoint(int(d.del1->Left()), int(d.del1->Top())), QPoint(5000, 6000));
    QCOMPARE(QPoint(int(gone->Left()), int(gone->Top())), QPoint(4000, 3000));
    QVERIFY(d.canvas->Redo());
    QVERIFY(d.canvas->Redo());
    QCOMPARE(QPoint(int(d.del1->Left()), int(d.del1->Top())), boxPlaced);
    QCOMPARE(QPoint(int(gone->Left()), int(gone->Top())), studentPlaced);
  }

  // Undoing an undelete gives the record back its place among the deleted:
  // the list and the file keep deletion order.
  void undoingAnUndeleteKeepsTheDeletionOrder_data() {
    QTest::addColumn<QString>("key");
    // Both keys sit before the last entry on purpose. A record simply appended on undo would show:
    // DEL.2 would then give DEL.1, DEL.8, DEL.2 instead of the order before.
    QTest::newRow("a box, deleted first") << "DEL.1";
    QTest::newRow("a record, deleted between") << "DEL.2";
  }
  void undoingAnUndeleteKeepsTheDeletionOrder() {
    QFETCH(QString, key);
    ListDesk d;
    // Reads the deleted sections from the canvas directly, not through the list rows, whose own
    // sorting could hide a wrong order.
    auto keys = [&d] {
      QStringList k;
      for (const auto& s : d.canvas->GetDeletedSections()) k << s.Record()->GetSectionDataKey();
      return k;
    };
    const QStringList before{"DEL.1", "DEL.2", "DEL.8"};
    QCOMPARE(keys(), before);
    QVERIFY(SL::Undelete(*d.canvas, d.RowFor(SL::kDeleted, key), 1200));
    QVERIFY(!keys().contains(key));
    QVERIFY(d.canvas->Undo());
    QCOMPARE(keys(), before);
    QVERIFY(d.canvas->Redo());
    QVERIFY(!keys().contains(key));
  }
  void undoingAStudentUndeleteKeepsTheDeletionOrder() {
    Desk d;
    std::vector<std::shared_ptr<qvlStudentObject>> gone;
    for (const char* name : {"First", "Second", "Third"}) {
      auto s = d.AddLoose(QLatin1String(name));
      d.canvas->DeleteObject(s.get(), zelk_IG_Canvas::kDoNotNotify);
      d.canvas->AddStudentToDeletedStudents(s);
      gone.push_back(s);
    }
    d.Settle();
    // Takes the first of three, since putting the last one back at the end would prove nothing
    // about its place.
    QVERIFY(ST::Undelete(*d.canvas, gone[0], 1200));
    QVERIFY(d.canvas->Undo());
    // Compares the shared pointers one by one, so both the order and the identity of the students
    // have to match.
    QVERIFY(d.canvas->GetDeletedStudents() == gone);
  }

  void undeleteRecord() {
    ListDesk d;
    QVERIFY(SL::Undelete(*d.canvas, d.RowFor(SL::kDeleted, QStringLiteral("DEL.2")), 1200));
    QVERIFY(d.canvas->GetDependentSection(QStringLiteral("DEL.2")) == d.del2);
    QVERIFY(!d.canvas->IsRecordDeleted(d.del2.get()));
    QVERIFY(d.canvas->IsDirty());
    QVERIFY(d.Undo());
    QVERIFY(!d.canvas->HasDependentSection(QStringLiteral("DEL.2")));
    QVERIFY(d.canvas->IsRecordDeleted(d.del2.get()));
    QVERIFY(d.Redo());
    QVERIFY(d.canvas->HasDependentSection(QStringLiteral("DEL.2")));
    // A section made meanwhile under the same key keeps its place.
    ListDesk e;
    // Puts a live section under DEL.2, the key of a deleted one. Keys must be unique in the
    // dependent-only set, so the undelete is refused with a message and the old record stays
    // deleted.
    e.AddDependent(QStringLiteral("DEL"), QStringLiteral("2"));
    QVERIFY(!SL::Undelete(*e.canvas, e.RowFor(SL::kDeleted, QStringLiteral("DEL.2")), 1200));
    QCOMPARE(e.services.messages.size(), 1);
    QVERIFY(e.canvas->IsRecordDeleted(e.del2.get()));
  }

  void makeTopLevel() {
    ListDesk d;
    QVERIFY(SL::MakeTopLevel(*d.canvas, d.RowFor(SL::kDependentOnly, QStringLiteral("DEP.1")), 1200));
    QCOMPARE(d.services.questions,
             QStringList{"Are you sure you want to convert the selected dependent only section to top level?|Make "
                         "Top Level"});
    QVERIFY(!d.canvas->HasDependentSection(QStringLiteral("DEP.1")));
    QVERIFY(d.BoxKeys().contains(QStringLiteral("DEP.1")));
    // The move changes the record itself: its dependent flag is cleared, and undo has to set it
    // again as well as return the record to the dependent-only set.
    QVERIFY(!d.dep1->IsDependent());
    // Imported: the change is reported against the original.
    QVERIFY(d.dep1->HasBeenModified());
    QCOMPARE(d.canvas->GetUndoMenuText(), QStringLiteral("Make Section Top Level"));
    // The new box ends up as the one selected section, ready to be moved.
    QCOMPARE(d.canvas->CountSelectedSections(), quint32(1));
    QVERIFY(d.Undo());
    QVERIFY(!d.BoxKeys().contains(QStringLiteral("DEP.1")));
    QVERIFY(d.canvas->GetDependentSection(QStringLiteral("DEP.1")) == d.dep1);
    QVERIFY(d.dep1->IsDependent());
    QVERIFY(d.Redo());
    QVERIFY(d.BoxKeys().contains(QStringLiteral("DEP.1")));
    QVERIFY(!d.canvas->HasDependentSection(QStringLiteral("DEP.1")));

    ListDesk e;
    // DEP.4 stands second in the list, so the search has to split the text into keys and not
    // compare it as a whole. A top-level section may not be listed as a dependent, hence the
    // refusal.
    e.eng2->GetSectionData()->SetDependentSecs(QStringLiteral("ENG.1, DEP.4"));
    QVERIFY(!SL::MakeTopLevel(*e.canvas, e.RowFor(SL::kDependentOnly, QStringLiteral("DEP.4")), 1200));
    QCOMPARE(e.services.messages,
             QStringList{"You cannot make this section top level because at least one section has it as a "
                         "dependent:\n(ENG.2)"});
    QVERIFY(!e.canvas->CanUndo());
  }

  // Editing a listed dependent-only record under a new key.
  void editRecordKeepsTheSetKeyed() {
    ListDesk d;
    {
      // The edit object must exist before the record changes, because undo needs the old values.
      // The record is then altered in place, and Finish moves it from DEP.2 to DEP.22 in the set
      // and records the step.
      SL::RecordEdit edit(*d.canvas, d.RowFor(SL::kDependentOnly, QStringLiteral("DEP.2")));
      d.dep2->SetSectionNumber(QStringLiteral("22"));  // what the editor's Save does
      edit.Finish();
    }
    QVERIFY(d.canvas->GetDependentSection(QStringLiteral("DEP.22")) == d.dep2);
    QVERIFY(!d.canvas->HasDependentSection(QStringLiteral("DEP.2")));
    QCOMPARE(d.canvas->GetUndoMenuText(), QStringLiteral("Edit Section"));
    QVERIFY(d.Undo());
    // Undo has to restore both the number inside the record and the key it is filed under; if one
    // lagged behind, a lookup would return a record with another key.
    QCOMPARE(d.dep2->SectionNumber(), QStringLiteral("2"));
    QVERIFY(d.canvas->GetDependentSection(QStringLiteral("DEP.2")) == d.dep2);
    QVERIFY(!d.canvas->HasDependentSection(QStringLiteral("DEP.22")));
    QVERIFY(d.Redo());
    QVERIFY(d.canvas->HasDependentSection(QStringLiteral("DEP.22")));
    // Without a Save nothing is recorded.
    ListDesk e;
    { SL::RecordEdit edit(*e.canvas, e.RowFor(SL::kAdded, QStringLiteral("ENG.2"))); }
    // The inner braces end the edit object without a call to Finish, as when the user cancels, so
    // there must be nothing to undo.
    QVERIFY(!e.canvas->CanUndo());
  }

  void studentRows() {
    Desk d;
    auto gone7 = d.AddLoose(QStringLiteral("Gone"));
    auto gone8 = d.AddLoose(QStringLiteral("Away"), QStringLiteral("8"));
    auto changed = d.AddLoose(QStringLiteral("Moved"));
    d.AddLoose(QStringLiteral("Same"));
    // Changed after the student was added, which makes it differ from its original. The student
    // named Same is left alone and must stay out of the modified list.
    changed->SetSchedulingTeamName(QStringLiteral("Blue"));
    for (const auto& s : {gone7, gone8}) {
      d.canvas->DeleteObject(s.get(), zelk_IG_Canvas::kDoNotNotify);
      d.canvas->AddStudentToDeletedStudents(s);
    }
    d.Settle();
    const QStringList seven{QStringLiteral("7")};
    auto deleted = ST::BuildRows(*d.canvas, ST::kDeleted, seven);
    QCOMPARE(deleted.size(), size_t(1));
    QVERIFY(deleted[0] == gone7);
    auto modified = ST::BuildRows(*d.canvas, ST::kModified, seven);
    QCOMPARE(modified.size(), size_t(1));
    QVERIFY(modified[0] == changed);
    QCOMPARE(ST::Cell(*changed, ST::kColTeam), QStringLiteral("Blue"));
    QCOMPARE(ST::Cell(*changed, ST::kColName), changed->GetFullName());
    QCOMPARE(ST::Cell(*changed, ST::kColGender), QStringLiteral("F"));

    // This count covers students on pages and deleted ones alike, so moving one between the two
    // must leave it unchanged. Losing or doubling the student would show here.
    const qint64 count = d.canvas->CountAllStudentsIncludingDeletedForAllPages();
    QVERIFY(ST::Undelete(*d.canvas, gone7, 1200));
    QVERIFY(!d.canvas->IsStudentDeleted(gone7.get()));
    // An object has hierarchy information as long as it sits on a page, which makes this the test
    // for being placed.
    QVERIFY(d.canvas->GetObjectHierarchyInfo(gone7.get()).has_value());
    QCOMPARE(d.canvas->GetUndoMenuText(), QStringLiteral("Undelete Student"));
    QCOMPARE(d.canvas->CountAllStudentsIncludingDeletedForAllPages(), count);
    QVERIFY(d.canvas->Undo());
    QVERIFY(d.canvas->IsStudentDeleted(gone7.get()));
    QVERIFY(!d.canvas->GetObjectHierarchyInfo(gone7.get()).has_value());
    QVERIFY(d.canvas->Redo());
    QVERIFY(!d.canvas->IsStudentDeleted(gone7.get()));
    QVERIFY(d.services.messages.isEmpty());  // the student count check stayed quiet
    // One not deleted cannot be undeleted.
    QVERIFY(!ST::Undelete(*d.canvas, changed, 1200));
    // The refusal is a beep without a message, and the student stays where it is.
    QCOMPARE(d.services.beeps, 1);
  }
  // A command that had to make its grade's page (grade 10 has none) puts
  // the page into its step: undo takes the page away with the section or
  // student and shows the page shown before; redo brings both back.
  void aPageMadeByACommandBelongsToItsStep_data() {
    // The number picks the branch in the test below; each branch creates its own grade 10 object
    // and runs one command.
    QTest::addColumn<int>("command");
    QTest::newRow("undelete a section box") << 0;
    QTest::newRow("make a dependent-only section top level") << 1;
    QTest::newRow("undelete a student") << 2;
  }
  void aPageMadeByACommandBelongsToItsStep() {
    QFETCH(int, command);
    ListDesk d;
    // Starts on page 2, so that undo has a page to return to that is neither the new page 3 nor
    // the first one.
    d.canvas->SetCurrentPage(2, false);
    const QString ten = QStringLiteral("10");
    // Held as the common base type, so the checks after the branches serve boxes and students
    // alike.
    std::shared_ptr<zelk_IG_Object> placed;
    bool done = false;
    if (command == 0) {
      auto box = qvlSectionObject::Create(0, 0, Record(QStringLiteral("ART"), QStringLiteral("1"), ten));
      d.canvas->AddSectionToDeletedSections(box);
      placed = box;
      done = SL::Undelete(*d.canvas, SL::Row{box, nullptr}, 1200);
    } else if (command == 1) {
      auto record = d.AddDependent(QStringLiteral("ART"), QStringLiteral("1"), ten);
      done = SL::MakeTopLevel(*d.canvas, SL::Row{nullptr, record}, 1200);
      // The box comes into being during the command, so it can be fetched only afterwards, as the
      // first section on the new page.
      placed = d.canvas->GetSectionForPage(3, 1);
    } else {
      auto student = d.NewStudent(QStringLiteral("Ames"), {}, {}, ten);
      d.canvas->AddStudentToDeletedStudents(student);
      placed = student;
      done = ST::Undelete(*d.canvas, student, 1200);
    }
    QVERIFY(done);
    QVERIFY(placed);
    // The branches put objects on the desk by hand, so the student count is taken afresh here. The
    // empty message list at the end then shows that undo and redo kept that count right.
    d.canvas->InitializeStudentSanityCount();
    QCOMPARE(d.canvas->CountPages(), qint64(3));
    QCOMPARE(d.canvas->GetCurrentPage(), qint64(3));
    QCOMPARE(d.canvas->GetObjectHierarchyInfo(placed.get())->Page(), qint64(3));
    // Kept to show that redo puts the same page object back and does not build a second one for
    // the grade.
    const auto page = d.canvas->GetPage(3);

    QVERIFY(d.Undo());
    QCOMPARE(d.canvas->CountPages(), qint64(2));
    QCOMPARE(d.canvas->GetCurrentPage(), qint64(2));
    QVERIFY(!d.canvas->GetObjectHierarchyInfo(placed.get()));
    QVERIFY(!d.canvas->HasGradeLevel(ten));

    QVERIFY(d.Redo());
    QCOMPARE(d.canvas->CountPages(), qint64(3));
    QVERIFY(d.canvas->GetPage(3) == page);
    QCOMPARE(d.canvas->GetCurrentPage(), qint64(3));
    QCOMPARE(d.canvas->GetObjectHierarchyInfo(placed.get())->Page(), qint64(3));
    // Undoes a second time, because a step that was redone has to be able to remove the page
    // again.
    QVERIFY(d.Undo());
    QCOMPARE(d.canvas->CountPages(), qint64(2));
    QVERIFY(d.services.messages.isEmpty());
  }
};

QVL_TEST_CLASS(ListsTest)
#include "tst_Lists.moc"
