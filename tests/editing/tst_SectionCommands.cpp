// The document's section commands: adding a section or a dependent-only
// section and editing one, each one undo step, with their refusals.

#include "EditingFixtures.h"
#include "TestRunner.h"
#include "qvlDocumentCommands.h"
#include "qvlSectionCommands.h"

#include <QTest>

using namespace EditingTest;
using namespace qvlSectionCommands;

namespace {

// A runner that fills a new section MATH.<number> and saves.
RunEditor FillNew(const QString& number, int* calls = nullptr) {
  // The closure copies number but keeps calls as a raw pointer, so the caller's counter must
  // outlive the command. With number "2" the filled section gets the key MATH.2.
  return [number, calls](qvlSectionEditor& e, QString*) {
    if (calls) ++*calls;
    e.SelectCourseByText(QStringLiteral("MATH"));
    e.SetSectionNumber(number);
    e.SelectTermByText(QStringLiteral("3500"));
    e.room = QStringLiteral("12");
    e.SelectTeacherByID(QStringLiteral("88"));
    e.expression = QStringLiteral("3(C)");
    // Save's own result goes back to the command, so a form that fails its checks is not reported
    // as filled.
    return e.Save();
  };
}

// Leaves the editor untouched and returns false, which the commands report as kCancelled. A count
// still at 0 after a refusal proves that the refusal came before the editor was run.
RunEditor Counting(int* calls) {
  return [calls](qvlSectionEditor&, QString*) {
    ++*calls;
    return false;
  };
}

}  // namespace

// Each test builds its own Desk, so undo counts, dirty flags and snapshots start fresh and the
// tests do not depend on their order.
class tst_SectionCommands : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  // On a page of grades 8 and 9 a new section is of grade 8 (no page holds
  // "8,9" as one grade) and lands on that page, placed and selected.
  void addNewSectionOnAPageOfCombinedGrades() {
    Recorder rec;
    Desk desk;
    desk.canvas->SetCurrentPage(2, false);
    QCOMPARE(GradeForNewSection(*desk.canvas), QStringLiteral("8"));
    const QString before = desk.Snapshot();
    std::shared_ptr<qvlSectionObject> box;
    // The runner supplies the fields a user would fill in. The last argument hands back the placed
    // box, so that the checks below can compare the very object and not a look-alike.
    QCOMPARE(AddNewSection(*desk.document, ContextOf(*desk.document, false), FillNew(QStringLiteral("2")), &box),
             kDone);
    QVERIFY(box);
    QCOMPARE(box->GetGradeLevel(), QStringLiteral("8"));
    // The runner sets the room to "12" but no school ID, so this equal text says nothing about the
    // room: the ID has to be filled in elsewhere than in the runner.
    QCOMPARE(box->GetSectionData()->SchoolID(), QStringLiteral("12"));
    QVERIFY(box->WasAdded());
    QCOMPARE(desk.canvas->CountSectionsForPage(2), 2u);
    QCOMPARE(desk.canvas->GetFirstSelectedSection(), box);
    QVERIFY(desk.canvas->IsDirty());
    QCOMPARE(desk.canvas->UndoStackCount(), 1);
    QCOMPARE(desk.canvas->GetUndoMenuText(), QStringLiteral("Add New Section"));
    // Taken before the undo, because redo has to reproduce exactly this state, not merely some
    // state with one more section.
    const QString after = desk.Snapshot();
    QVERIFY(desk.canvas->Undo());
    QCOMPARE(desk.Snapshot(), before);
    // The added box was the selection, so undo must drop it from there too; otherwise the
    // selection would hold a section that is no longer on the page.
    QCOMPARE(desk.canvas->CountSelectedObjects(), 0);
    QVERIFY(desk.canvas->Redo());
    QCOMPARE(desk.Snapshot(), after);
    // Redo brings back and selects the same object, not a newly built copy, so pointers taken
    // before the undo still match.
    QCOMPARE(desk.canvas->GetFirstSelectedSection(), box);
  }

  void addRefusals() {
    Desk desk;
    // Both passes share one desk, while the recorder and the call count start anew in each. The
    // checks for an empty undo stack and a clean document thus also cover what the first pass
    // might have left behind.
    for (bool dependentOnly : {false, true}) {
      Recorder rec;
      int calls = 0;
      // Runs either command with the same counting runner, so both are held to the same refusals.
      // It captures by reference because calls and dependentOnly belong to the current pass.
      auto add = [&](const Context& c) {
        return dependentOnly ? AddNewDependentOnlySection(*desk.document, c, Counting(&calls))
                             : AddNewSection(*desk.document, c, Counting(&calls));
      };
      Context hidden;
      hidden.hidingSectionDetails = true;
      QCOMPARE(add(hidden), kRefused);
      QCOMPARE(rec.messages, QStringList({"Adding sections has been disabled for this file."}));
      Context scheduleSide;
      scheduleSide.scheduleSide = true;
      QCOMPARE(add(scheduleSide), kRefused);
      Context busy;
      busy.busy = true;
      QCOMPARE(add(busy), kRefused);
      // These are totals over the three refusals. The one message is that of the hidden-details
      // case, so the schedule-side and busy refusals add no text, and a single beep is heard in
      // all.
      QCOMPARE(rec.beeps, 1);
      QCOMPARE(rec.messages.size(), 1);
      QCOMPARE(calls, 0);
      // A default Context sets none of the refusing flags, so the runner is reached this time. Its
      // false return gives kCancelled rather than kRefused, and the unfinished section must leave
      // neither an undo step nor a dirty document.
      QCOMPARE(add(Context()), kCancelled);
      QCOMPARE(calls, 1);
      QCOMPARE(desk.canvas->UndoStackCount(), 0);
      QVERIFY(!desk.canvas->IsDirty());
    }
  }

  void addNewDependentOnlySectionIsOneUndoStep() {
    Recorder rec;
    Desk desk;
    const QString before = desk.Snapshot();
    std::shared_ptr<zelk_PS::SectionData> record;
    // A dependent-only section has no box on a page, so the command hands back the record itself.
    // The number "7" makes its key MATH.7, under which it is looked up below.
    QCOMPARE(AddNewDependentOnlySection(*desk.document, Context(), FillNew(QStringLiteral("7")), &record), kDone);
    QVERIFY(record && record->IsDependent() && record->WasAdded());
    QCOMPARE(desk.canvas->GetDependentSection(QStringLiteral("MATH.7")), record);
    QCOMPARE(desk.canvas->GetUndoMenuText(), QStringLiteral("Add New Dependent Only Section"));
    const QString after = desk.Snapshot();
    QVERIFY(desk.canvas->Undo());
    QCOMPARE(desk.Snapshot(), before);
    QVERIFY(desk.canvas->Redo());
    QCOMPARE(desk.Snapshot(), after);
  }

  // Making a section dependent-only snapshots the dependent-only set; a
  // dependent-only section added after it must survive undoing its own step
  // and then the earlier one, and come back in order on redo.
  void undoAcrossAnEarlierDependentOnlyStep() {
    Recorder rec;
    Desk desk;
    // The namespace has to be spelled out here, since plain Context means the one of
    // qvlSectionCommands.
    qvlDocumentCommands::Context context;
    desk.canvas->SelectObjectAndMakeVisible(desk.eng2, false, false);
    // First step: ENG.2 joins the two dependent-only sections the desk starts with, making three.
    // Adding MATH.7 then makes four. The undos below go from 4 to 3 to 2, and the redos back to 4.
    QVERIFY(qvlDocumentCommands::MakeSelectedSectionDependentOnly(*desk.canvas, context));
    QVERIFY(desk.canvas->HasDependentSection(QStringLiteral("ENG.2")));
    QCOMPARE(AddNewDependentOnlySection(*desk.document, Context(), FillNew(QStringLiteral("7"))), kDone);
    const QString both = desk.Snapshot();
    // Takes back the later step alone: MATH.7 goes and ENG.2 must stay. Restoring too old a set
    // here would lose both.
    QVERIFY(desk.canvas->Undo());
    QVERIFY(!desk.canvas->HasDependentSection(QStringLiteral("MATH.7")));
    QVERIFY(desk.canvas->HasDependentSection(QStringLiteral("ENG.2")));
    QVERIFY(desk.canvas->Undo());
    QVERIFY(!desk.canvas->HasDependentSection(QStringLiteral("ENG.2")));
    QCOMPARE(desk.canvas->GetDependentSections().Count(), 2);
    QVERIFY(desk.canvas->Redo());
    QVERIFY(desk.canvas->Redo());
    QCOMPARE(desk.Snapshot(), both);
    QCOMPARE(desk.canvas->GetDependentSections().Count(), 4);
  }

  void editSectionWithUndoAndRedo() {
    Recorder rec;
    Desk desk;
    const QString before = desk.Snapshot();
    QString shownLabel;
    // The label is passed in and out through masked: it arrives with the current text and leaves
    // with the new one. The text "(none)" stands for a null pointer, so that this case can be told
    // from an empty label.
    auto run = [&](qvlSectionEditor& e, QString* masked) {
      shownLabel = masked ? *masked : QStringLiteral("(none)");
      if (masked) *masked = QStringLiteral("Room\tA");
      e.room = QStringLiteral("200");
      e.SelectHouseByText(QStringLiteral("Red"));
      return e.Save();
    };
    QCOMPARE(EditSection(*desk.document, Context(), desk.eng2, run), kDone);
    // Empty, not "(none)": the command did pass a label, and eng2 had none yet.
    QCOMPARE(shownLabel, QString());
    QCOMPARE(desk.eng2->GetRoom(), QStringLiteral("200"));
    QCOMPARE(desk.eng2->GetHouseName(), QStringLiteral("Red"));
    // The runner returned "Room\tA"; the tab is stored as a space, as in the section's other text
    // fields.
    QCOMPARE(desk.eng2->MaskedSectionLabel(), QStringLiteral("Room A"));
    QCOMPARE(desk.eng2->GetMainDisplayText(2), QStringLiteral("200 : Smith, Ann : Red"));
    QVERIFY(desk.eng2->HasBeenModified(false));
    QCOMPARE(desk.canvas->GetUndoMenuText(), QStringLiteral("Edit Section"));
    QCOMPARE(desk.canvas->UndoStackCount(), 1);
    QVERIFY(desk.canvas->IsDirty());
    QVERIFY(desk.canvas->Undo());
    QCOMPARE(desk.eng2->GetRoom(), QStringLiteral("104"));
    QVERIFY(!desk.eng2->HasBeenModified(false));
    QVERIFY(desk.canvas->Redo());
    QCOMPARE(desk.eng2->GetRoom(), QStringLiteral("200"));
    // Undone a second time so that the test ends in the starting state and can compare the whole
    // snapshot, not just the room.
    QVERIFY(desk.canvas->Undo());
    // Undo takes the label back too.
    QCOMPARE(desk.eng2->MaskedSectionLabel(), QString());
    QCOMPARE(desk.Snapshot(), before);
  }

  void editRefusalsAndCancel() {
    Recorder rec;
    Desk desk;
    int calls = 0;
    Context hidden;
    hidden.hidingSectionDetails = true;
    QCOMPARE(EditSection(*desk.document, hidden, desk.eng1, Counting(&calls)), kRefused);
    QCOMPARE(rec.messages, QStringList({"Editing sections has been disabled for this file."}));
    QCOMPARE(calls, 0);
    // The same section without the hiding flag gets as far as the runner, whose false return
    // cancels the edit and leaves nothing to undo.
    QCOMPARE(EditSection(*desk.document, Context(), desk.eng1, Counting(&calls)), kCancelled);
    QCOMPARE(calls, 1);
    QCOMPARE(desk.canvas->UndoStackCount(), 0);
    QVERIFY(!desk.canvas->IsDirty());
  }

  // On the schedule side the editor only shows the section: "Done" saves
  // nothing and records nothing.
  void scheduleSideOnlyShows() {
    Recorder rec;
    Desk desk;
    Context scheduleSide;
    scheduleSide.scheduleSide = true;
    QString title;
    // Unlike adding, editing is not refused on the schedule side: the editor opens for viewing.
    // The changed room stays in the editor's own field, because Save returns false there and
    // copies nothing to the record.
    auto run = [&](qvlSectionEditor& e, QString*) {
      title = e.Title();
      e.room = QStringLiteral("999");
      return e.Save();
    };
    QCOMPARE(EditSection(*desk.document, scheduleSide, desk.eng1, run), kCancelled);
    QCOMPARE(title, QStringLiteral("View Section"));
    QCOMPARE(desk.eng1->GetRoom(), QStringLiteral("104"));
    QCOMPARE(desk.canvas->UndoStackCount(), 0);
  }

  // Renumbering a dependent-only section moves its entry to the new key:
  // the old key is gone, the new one finds it, and undo puts both back.
  void renumberedDependentOnlySectionFollowsItsKey() {
    Recorder rec;
    Desk desk;
    const QString before = desk.Snapshot();
    auto run = [](qvlSectionEditor& e, QString*) {
      e.SetSectionNumber(QStringLiteral("5"));
      return e.Save();
    };
    QCOMPARE(EditDependentOnlySection(*desk.document, Context(), desk.lab2, true, run), kDone);
    QCOMPARE(desk.canvas->GetDependentSection(QStringLiteral("LAB.5")), desk.lab2);
    QVERIFY(!desk.canvas->HasDependentSection(QStringLiteral("LAB.2")));
    // Still two entries: the section was moved, not entered a second time under LAB.5 with the old
    // entry left behind.
    QCOMPARE(desk.canvas->GetDependentSections().Count(), 2);
    QCOMPARE(desk.canvas->GetFullSectionSet()->CountSections(), 5);
    QCOMPARE(desk.canvas->GetUndoMenuText(), QStringLiteral("Edit Section"));
    QVERIFY(desk.canvas->Undo());
    QCOMPARE(desk.Snapshot(), before);
    QCOMPARE(desk.canvas->GetDependentSection(QStringLiteral("LAB.2")), desk.lab2);
    // The record's own number has to go back together with the key. If one were restored without
    // the other, the set would list the section under a key that the record itself no longer
    // gives.
    QCOMPARE(desk.lab2->SectionNumber(), QStringLiteral("2"));
  }

  // Keys listed with blanks around them still name their sections.
  void dependentKeysOfABoxAreTrimmed() {
    Desk desk;
    // Written straight to the record, past the editor, whose Save would have trimmed the list. The
    // blanks therefore reach the box, which must trim each key as it reads it.
    desk.eng1->GetSectionData()->SetDependentSecs(QStringLiteral(" LAB.1 , LAB.2 "));
    QCOMPARE(desk.eng1->CountDependentSections(), 2);
    // Positions count from 1, not 0: LAB.1 is key 1 and LAB.2 is key 2.
    QCOMPARE(desk.eng1->GetDependentSectionKey(1), QStringLiteral("LAB.1"));
    QCOMPARE(desk.eng1->GetDependentSectionKey(2), QStringLiteral("LAB.2"));
    QCOMPARE(desk.canvas->GetDependentSection(desk.eng1->GetDependentSectionKey(2)), desk.lab2);
    // A list of nothing but blanks counts as no dependents, not as one empty key.
    desk.eng1->GetSectionData()->SetDependentSecs(QStringLiteral("  "));
    QCOMPARE(desk.eng1->CountDependentSections(), 0);
  }
};

// The test class is declared in a .cpp, so the code moc generates for its Q_OBJECT has to be
// included after the class, as the next line does.
QVL_TEST_CLASS(tst_SectionCommands)
#include "tst_SectionCommands.moc"
