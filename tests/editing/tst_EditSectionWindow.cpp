// The section editor window offscreen: typing, the live status, Save,
// Cancel, Escape and the close box, view-only mode, and the document
// window's commands that open it.

#include "DependentSectionListBox.h"
#include "EditingFixtures.h"
#include "MenuBar1.h"
#include "TestRunner.h"
#include "qvlSectionCommands.h"
#include "win_EditSection.h"
#include "qvlEditingWindowCommands.h"
#include "win_Main.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

using namespace EditingTest;

namespace {

// A window on an existing ENG.1 of a set with ENG.2 and LAB.1 (LAB.1
// listing LAB.2, which is not there).
struct WindowOnSection {
  // Members are built in this order and destroyed in reverse, so school, record and set exist
  // before the window is populated and outlive it. Keep window last when adding members.
  School school;
  std::shared_ptr<zelk_PS::SectionData> record = Record(Spec(QStringLiteral("ENG"), QStringLiteral("1")));
  // The set shares the very record object held above, so tests can compare pointers to show that
  // the edited record itself, not a copy, is back in the set. The trailing true makes LAB.1 a
  // dependent-only section; the two ENG sections are top level.
  std::shared_ptr<zelk_PS::SectionDataSet> set =
      SetOf({record, Record(Spec(QStringLiteral("ENG"), QStringLiteral("2"))),
             Record(Spec(QStringLiteral("LAB"), QStringLiteral("1"), QStringLiteral("LAB.2"), true))});
  win_EditSection window;

  // Populating takes the record out of the set for as long as the window is open, which is why
  // tests find no ENG.1 there until Save, Cancel or closing. The false is the flag that the import
  // test passes as true.
  explicit WindowOnSection(bool allowEdit = true) { window.Populate(1, record, school.Sources(set, false, allowEdit)); }
};

}  // namespace

// Drives the editor in two ways. Most tests populate a win_EditSection themselves, set its fields
// and call its actions. The import and document window tests go through commands that open the
// window on their own, so there a responder set beforehand plays the user: it fills in the fields
// and returns true to save. Message texts are checked through a Recorder that is created before
// the action under test.
class tst_EditSectionWindow : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  // Qt Test runs this after each test function, also after a failed one. The responder is static
  // and may hold references to a test's locals, as the one capturing title does, so it must not
  // outlive that test.
  void cleanup() { win_EditSection::SetResponder({}); }

  void opensWithTheRecordsValues() {
    WindowOnSection w;
    QCOMPARE(w.window.windowTitle(), QStringLiteral("Edit Section"));
    QCOMPARE(w.window.pop_CourseNumber->currentText(), QStringLiteral("ENG"));
    QCOMPARE(w.window.l_CourseName->text(), QStringLiteral("English"));
    QCOMPARE(w.window.tf_SectionNumber->text(), QStringLiteral("1"));
    QCOMPARE(w.window.pop_Teacher->currentIndex(), 1);  // the section's own "Smith, Ann"
    QCOMPARE(w.window.l_TeacherID->text(), QStringLiteral("77"));
    QCOMPARE(w.window.pop_House->currentIndex(), 0);
    // These checks ask isHidden() and not isVisible() because the window is not shown here:
    // children of an unshown window all report not visible, while isHidden() still tells which
    // labels were hidden on purpose.
    QVERIFY(w.window.l_Problems->isHidden());
    QVERIFY(w.window.l_BadCourseNumber->isHidden());
    QVERIFY(w.window.tf_LabelWhenInfoHidden->isHidden());
    QCOMPARE(w.window.b_Save->text(), QStringLiteral("Save"));
  }

  // A stored value the lists lack shows, as it is stored, in the warning
  // label beside its pop-up; choosing a row hides the label.
  void warningLabelsShowTheStoredValues() {
    School school;
    auto record = Record(UnlistedSpec());
    win_EditSection window;
    window.Populate(1, record, school.Sources(SetOf({record})));
    // Each label is paired with the value stored in the record. The loop wants both the text and
    // the label not being hidden, since a label with the right text could still be out of sight.
    const std::vector<std::pair<QLabel*, QString>> labels{{window.l_BadCourseNumber, QStringLiteral("BIO")},
                                                          {window.l_BadTermID, QStringLiteral("4000")},
                                                          {window.l_BadTeacher, QStringLiteral("Nobody, Ned")},
                                                          {window.l_BadHouse, QStringLiteral("Green")},
                                                          {window.l_BadTeam, QStringLiteral("Omega")}};
    for (const auto& [label, stored] : labels) {
      QCOMPARE(label->text(), stored);
      QVERIFY(!label->isHidden());
    }
    // A teacher who is not in the list has no ID to show, so the ID label gives way to the warning
    // label.
    QVERIFY(window.l_TeacherID->isHidden());
    window.pop_House->setCurrentIndex(1);
    QVERIFY(window.l_BadHouse->isHidden());
    // Choosing a house clears the house warning alone; the team's stored value must still be on
    // display.
    QCOMPARE(window.l_BadTeam->text(), QStringLiteral("Omega"));
  }

  // Typing an expression is never interrupted by the check: the blank after
  // "1(A)" stays so that the next term can be typed.
  void liveStatusLeavesTheTextAlone() {
    WindowOnSection w;
    w.window.show();
    QLineEdit* field = w.window.tf_Expression;
    field->clear();
    field->setFocus();
    // The text after each burst of keys is compared whole, so a check that trimmed or rewrote the
    // field while typing would fail here.
    QTest::keyClicks(field, QStringLiteral("1(A) "));
    QCOMPARE(field->text(), QStringLiteral("1(A) "));
    QVERIFY(w.window.l_Problems->isHidden());
    // The open parenthesis makes the expression invalid for the moment. The message appears at
    // once, and the closing one typed below hides it again without a Save in between.
    QTest::keyClicks(field, QStringLiteral("2(b"));
    QCOMPARE(field->text(), QStringLiteral("1(A) 2(b"));
    QCOMPARE(w.window.l_Problems->text(), QStringLiteral("You must enter a valid Expression."));
    QVERIFY(!w.window.l_Problems->isHidden());
    QTest::keyClicks(field, QStringLiteral(") "));
    QCOMPARE(field->text(), QStringLiteral("1(A) 2(b) "));
    QVERIFY(w.window.l_Problems->isHidden());
    // Trimming is left to Save: the field holds "1(A) 2(b) " with a blank at the end, and the
    // record receives "1(A) 2(b)". The lower-case b is kept as typed.
    w.window.b_Save_Action();
    QVERIFY(w.window.WasSaved());
    QCOMPARE(w.record->Expression(), QStringLiteral("1(A) 2(b)"));
  }

  void problemsAndTreeFollowTheFields() {
    WindowOnSection w;
    // Two kinds of entry show up in the tree. LAB.1 is dependent only and brings its own dependent
    // LAB.2 as an indented row, marked missing because the set has none. ENG.2 exists but is top
    // level, so it is the entry that makes the field invalid.
    w.window.ta_DependentSections->setPlainText(QStringLiteral("LAB.1, ENG.2"));
    QCOMPARE(w.window.lb_DependentSections->RowTexts(),
             QStringList({"LAB.1", "  LAB.2 (Missing)", "ENG.2 (Not Dependent Only)"}));
    QCOMPARE(w.window.l_Problems->text(), QStringLiteral("You must enter valid Dependent Section(s)."));
    // The key becomes ENG.2, which another section in the set already has. Dependents cannot be
    // checked for an ambiguous section, so the tree is emptied, a reason is shown, and the
    // duplicate key replaces the earlier problem text.
    w.window.tf_SectionNumber->setText(QStringLiteral("2"));
    QVERIFY(!w.window.l_CantValidateDependentSections->isHidden());
    QCOMPARE(w.window.l_CantValidateDependentSectionsReason->text(),
             QStringLiteral("(This section has the same course number and section number of another section.)"));
    QCOMPARE(w.window.lb_DependentSections->topLevelItemCount(), 0);
    QCOMPARE(
        w.window.l_Problems->text(),
        QStringLiteral("There is already a section with that Course Name and Section Number - there can only be one."));
    // With the number still 2 the key is now MATH.2, which nobody else has, so the dependents can
    // be checked again.
    w.window.pop_CourseNumber->setCurrentIndex(1);  // MATH
    QCOMPARE(w.window.l_CourseName->text(), QStringLiteral("Mathematics"));
    QVERIFY(w.window.l_CantValidateDependentSections->isHidden());
  }

  void refusedSaveKeepsTheWindowOpen() {
    Recorder rec;
    WindowOnSection w;
    w.window.show();
    // Two blanks count as an empty room. The refusal must leave the window open and unsaved, with
    // the record still held out of the set, so that the user can go on editing.
    w.window.tf_Room->setText(QStringLiteral("  "));
    w.window.b_Save_Action();
    QCOMPARE(rec.messages, QStringList({"You must enter a valid Room."}));
    QVERIFY(w.window.isVisible());
    QVERIFY(!w.window.WasSaved());
    QVERIFY(!w.set->HasSection(QStringLiteral("ENG.1")));  // still out while open
  }

  // Escape and the close box put the record back into its set unchanged.
  void escapeAndCloseBoxActAsCancel() {
    // Each round gets a new fixture, because closing the window ends the edit and returns the
    // record to its set.
    for (bool escape : {true, false}) {
      WindowOnSection w;
      w.window.show();
      QVERIFY(QTest::qWaitForWindowExposed(&w.window));
      // This changes the field only. After closing, the set must return the same record object
      // under its old key ENG.1, with its number still 1.
      w.window.tf_SectionNumber->setText(QStringLiteral("7"));
      QVERIFY(!w.set->HasSection(QStringLiteral("ENG.1")));
      if (escape)
        QTest::keyClick(&w.window, Qt::Key_Escape);
      else
        w.window.close();
      QVERIFY(!w.window.isVisible());
      QVERIFY(!w.window.WasSaved());
      QCOMPARE(w.set->GetSection(QStringLiteral("ENG.1")), w.record);
      QCOMPARE(w.record->SectionNumber(), QStringLiteral("1"));
    }
  }

  void viewOnly() {
    WindowOnSection w(false);
    QCOMPARE(w.window.windowTitle(), QStringLiteral("View Section"));
    QVERIFY(w.window.b_Cancel->isHidden());
    QCOMPARE(w.window.b_Save->text(), QStringLiteral("Done"));
    QVERIFY(!w.window.tf_Room->isEnabled());
    QVERIFY(!w.window.pop_CourseNumber->isEnabled());
    // Done runs the same action as Save, but in view-only mode it just ends the viewing: nothing
    // counts as saved and the record goes back into the set.
    w.window.b_Save_Action();
    QVERIFY(!w.window.WasSaved());
    QCOMPARE(w.set->GetSection(QStringLiteral("ENG.1")), w.record);
  }

  void dependentOnlySectionRefusesRenumbering() {
    Recorder rec;
    School school;
    // The empty braces stand for the list of dependents, which has to be passed to reach the flag
    // after it that makes LAB.1 dependent only.
    auto lab = Record(Spec(QStringLiteral("LAB"), QStringLiteral("1"), {}, true));
    auto set = SetOf({lab, Record(Spec(QStringLiteral("ENG"), QStringLiteral("1"), QStringLiteral("LAB.1")))});
    win_EditSection window;
    window.Populate(1, lab, school.Sources(set));
    QCOMPARE(window.windowTitle(), QStringLiteral("Edit Dependent Only Section"));
    QVERIFY(!window.l_DependentOnly->isHidden());
    QVERIFY(!window.b_ShowSectionsDependingOn->isHidden());
    QVERIFY(window.l_NothingDependsOnMe->isHidden());
    // ENG.1 refers to this section by its key, so a new number would break that reference. The
    // field goes back to 1, and the count of one message shows that restoring the text does not
    // set off a second refusal.
    window.tf_SectionNumber->setText(QStringLiteral("12"));
    QCOMPARE(window.tf_SectionNumber->text(), QStringLiteral("1"));
    QCOMPARE(rec.messages.size(), 1);
    // The button reports the keys of the sections that list this one, here just ENG.1.
    window.b_ShowSectionsDependingOn->click();
    QCOMPARE(rec.messages.last(), QStringLiteral("ENG.1"));
  }

  // The import's sections page edits one section of its working set.
  void importPageEditsItsWorkingSet() {
    Recorder rec;
    School school;
    auto record = Record(Spec(QStringLiteral("ENG"), QStringLiteral("1")));
    auto set = SetOf({record, Record(Spec(QStringLiteral("ENG"), QStringLiteral("2")))});
    QString title;
    // The window is opened inside EditImportSection, so its title has to be copied out during the
    // callback. Returning true saves the edit.
    win_EditSection::SetResponder([&title](win_EditSection& w) {
      title = w.windowTitle();
      w.tf_SectionNumber->setText(QStringLiteral("5"));
      w.ta_DependentSections->setPlainText(QStringLiteral("ENG.2"));  // top level allowed here
      return true;
    });
    QVERIFY(EditImportSection(nullptr, record, school.Sources(set, true, true)));
    QCOMPARE(title, QStringLiteral("Edit Section"));
    // The record must be the same object, now found under its new key. The count of 2 below shows
    // that it was moved from ENG.1 to ENG.5 and not added a second time.
    QCOMPARE(set->GetSection(QStringLiteral("ENG.5")), record);
    QCOMPARE(record->DependentSecs(), QStringLiteral("ENG.2"));
    QCOMPARE(set->CountSections(), 2);
  }

  // The document window: a double-click on a section opens the editor and
  // records "Edit Section"; the Add commands and "Edit Selected Section..."
  // follow the file's settings.
  void documentWindowCommands() {
    Recorder rec;
    Desk desk;
    // The document is moved into the window below, so the canvas and the section are picked up
    // from the desk first and used through these handles afterwards.
    qvlCanvas* canvas = desk.canvas;
    auto eng2 = desk.eng2;
    win_Main w;
    w.SetDocument(std::move(desk.document));
    // Starts from a clean document, so that IsDirty() after the double-click speaks for the edit
    // alone.
    w.SetDirty(false);
    canvas->SetCurrentPage(1, false);
    canvas->SelectObjectAndMakeVisible(eng2, false, false);
    win_EditSection::SetResponder([](win_EditSection& e) {
      e.tf_Room->setText(QStringLiteral("301"));
      e.tf_LabelWhenInfoHidden->setText(QStringLiteral("Home Room"));
      return true;
    });
    w.DoDoubleClick();
    QCOMPARE(eng2->GetRoom(), QStringLiteral("301"));
    QCOMPARE(eng2->MaskedSectionLabel(), QStringLiteral("Home Room"));
    QVERIFY(w.IsDirty());
    w.EnableMenuItems(w.MenuBar());
    QCOMPARE(MenuBar1::Item(w.MenuBar(), QStringLiteral("EditUndo"))->text(), QStringLiteral("Undo Edit Section"));
    QVERIFY(MenuBar1::Item(w.MenuBar(), QStringLiteral("SectionsEditSelectedSection"))->isEnabled());
    QVERIFY(MenuBar1::Item(w.MenuBar(), QStringLiteral("SectionsAddNewSection"))->isEnabled());
    w.DoUndo();
    // The room is read from the section the canvas now has in second place, not through eng2, so
    // the check covers what the document holds after the undo. 104 is the room from before the
    // edit.
    QCOMPARE(canvas->GetSectionForCurrentPage(2)->GetRoom(), QStringLiteral("104"));

    // This responder stays in force for both Add commands. The first creates LAB.9; the second
    // fills in the same key and is refused as a duplicate, so the page still has its two sections.
    win_EditSection::SetResponder([](win_EditSection& e) {
      e.pop_CourseNumber->setCurrentIndex(2);  // LAB
      e.tf_SectionNumber->setText(QStringLiteral("9"));
      e.pop_TermID->setCurrentIndex(0);
      e.tf_Room->setText(QStringLiteral("1"));
      e.pop_Teacher->setCurrentIndex(2);
      e.tf_Expression->setText(QStringLiteral("1(A)"));
      return true;
    });
    w.HandleMenuItem(QStringLiteral("SectionsAddNewDependentOnlySection"));
    QVERIFY(canvas->HasDependentSection(QStringLiteral("LAB.9")));
    w.HandleMenuItem(QStringLiteral("SectionsAddNewSection"));  // LAB.9 exists now
    QCOMPARE(
        rec.messages.last(),
        QStringLiteral("There is already a section with that Course Name and Section Number - there can only be one."));
    QCOMPARE(canvas->CountSectionsForCurrentPage(), 2u);

    // Hidden details refuse all three.
    w.Document()->pFileSettings.SetHideSectionDetails(true);
    // Drops the duplicate message, so the list compared below holds just the three refusals, in
    // the order of the calls.
    rec.messages.clear();
    w.Commands<qvlEditingWindowCommands>().DoAddNewSection();
    w.Commands<qvlEditingWindowCommands>().DoAddNewDependentOnlySection();
    // Selects a section first, so that the edit command has something to work on and its refusal
    // comes from the file's setting.
    canvas->SelectObjectAndMakeVisible(eng2, false, false);
    w.Commands<qvlEditingWindowCommands>().DoEditSelectedSection();
    QCOMPARE(rec.messages, QStringList({"Adding sections has been disabled for this file.",
                                        "Adding sections has been disabled for this file.",
                                        "Editing sections has been disabled for this file."}));
    // The schedule side disables adding.
    w.Document()->pFileSettings.SetHideSectionDetails(false);
    // EnableMenuItems has to run again after this change, because the menu items keep their state
    // until it does.
    w.Document()->pExportWillBeForScheduleSide = true;
    w.EnableMenuItems(w.MenuBar());
    QVERIFY(!MenuBar1::Item(w.MenuBar(), QStringLiteral("SectionsAddNewSection"))->isEnabled());
    w.SetDirty(false);
  }
};

QVL_TEST_CLASS(tst_EditSectionWindow)
#include "tst_EditSectionWindow.moc"
