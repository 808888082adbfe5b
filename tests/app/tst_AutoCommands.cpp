// The auto-layout and auto-distribute dialogs answered through their
// responders, and the two commands of the document window from the menu
// enabling to the undo step.

#include "AppTestUtil.h"
#include "MenuBar1.h"
#include "TestRunner.h"
#include "qvlAutoDistribute.h"
#include "qvlAutoLayout.h"
#include "win_AutoDistribute.h"
#include "win_AutoLayout.h"
#include "qvlPlacementWindowCommands.h"
#include "win_Main.h"
#include "zelk_IG_ObjectGroup.h"
#include "zelk_ThreadedTask.h"

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QThread>
#include <QTreeWidget>

namespace {

// Carries nothing; it only fills the two type parameters of the task in BusyTask, whose work needs
// no input and gives no result.
struct Idle {};

// Builds a task that does no work but keeps a worker busy: its loop sleeps 2 ms at a time and ends
// only once the cancel token is set. It never finishes by itself, so a test can hold the window
// busy for as long as it needs and must let go of the task afterwards.
std::unique_ptr<zelk_ThreadedTaskCore> BusyTask(QObject* context) {
  auto task = std::make_unique<zelk_ThreadedTask<Idle, Idle>>(
      [](Idle&, Idle&, const zelk_CancelToken& cancel) {
        while (!cancel.IsCancelled()) QThread::msleep(2);
      },
      [](Idle&) {}, Idle{}, context);
  // Started before it is handed over, so the caller gets a task that is already running.
  task->StartTask();
  return task;
}

// Gives each test its own window on a fresh document. The dirty flag is cleared last, after the
// document is set, so that a later IsDirty() tells only what the tested command did.
std::unique_ptr<win_Main> Window() {
  auto w = std::make_unique<win_Main>();
  w->SetDocument(ShellDocument({"7"}));
  w->resize(1200, 800);
  w->SetDirty(false);
  return w;
}

// Refreshes the menu before reading it, so the answer follows the present selection and task and
// not an earlier refresh. The item must exist in the menu bar, as the result of the lookup is used
// without a check.
bool Enabled(win_Main& w, const char* item) {
  w.EnableMenuItems(w.MenuBar());
  return MenuBar1::Item(w.MenuBar(), QString::fromLatin1(item))->isEnabled();
}

// Maps a sort type to its radio button by array position. The order matters: layoutDialogAnswers
// checks this button and then expects the same number back in sortType. Only 0 to 4 are valid, and
// there is no range check.
QRadioButton* SortButton(win_AutoLayout& d, int type) {
  QRadioButton* buttons[] = {d.rb_SortCourseSection, d.rb_SortSectionsRoom, d.rb_SortSectionsTeacher,
                             d.rb_SortSectionsHouse, d.rb_SortSectionsTeam};
  return buttons[type];
}

}  // namespace

class AutoCommandsTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  // QTest runs this after each test function and each data row. The responders are static and
  // several capture locals of their test by reference, so one left in place would point at
  // variables that are gone.
  void cleanup() {
    win_AutoLayout::SetResponder({});
    win_AutoDistribute::SetResponder({});
  }

  void layoutDialogOpensWithTheStandingChoices() {
    win_AutoLayout d(23, 30);
    QCOMPARE(d.windowTitle(), QStringLiteral("Auto Layout"));
    QCOMPARE(d.rb_AllObjectsCurrentGrade->text(), QStringLiteral("All objects for currently showing grade(s) "));
    QVERIFY(d.rb_AllObjectsCurrentGrade->isChecked());
    QVERIFY(d.rb_DoNotChangeSections->isChecked());
    QVERIFY(d.rb_DoNotChangeGroups->isChecked());
    QVERIFY(d.rb_SortCourseSection->isChecked());
    QCOMPARE(d.tf_NumCharsWidth->text(), QStringLiteral("23"));
    QCOMPARE(d.tf_NumStudentsHeight->text(), QStringLiteral("30"));
    const qvlAutoLayoutOptions o = d.Options();
    QVERIFY(!o.allPages);
    // One sum covers three options: with no negative values it is 0 only if each of them is 0, the
    // number of the first choice in its group.
    QCOMPARE(o.sectionOption + o.groupOption + o.sortType, 0);
  }

  void layoutDialogAnswers_data() {
    QTest::addColumn<int>("sortType");
    QTest::addColumn<int>("boxOption");  // for sections and groups alike
    // Five sort types times three box options gives 15 rows, each named after its pair so that a
    // failure shows the combination.
    for (int sort = 0; sort <= 4; ++sort)
      for (int option = 0; option <= 2; ++option)
        QTest::newRow(qPrintable(QStringLiteral("sort %1, option %2").arg(sort).arg(option))) << sort << option;
  }
  void layoutDialogAnswers() {
    QFETCH(int, sortType);
    QFETCH(int, boxOption);
    ShellRecorder rec;
    // The responder stands in for the user: it sets the controls of the dialog that Ask made, and
    // returning true accepts them.
    win_AutoLayout::SetResponder([&](win_AutoLayout& d) {
      d.rb_AllObjectsAllGrades->setChecked(true);
      SortButton(d, sortType)->setChecked(true);
      (boxOption == 2   ? d.rb_CollapseAllSections
       : boxOption == 1 ? d.rb_ExpandAllSections
                        : d.rb_DoNotChangeSections)
          ->setChecked(true);
      (boxOption == 2   ? d.rb_CollapseAllGroups
       : boxOption == 1 ? d.rb_ExpandAllGroups
                        : d.rb_DoNotChangeGroups)
          ->setChecked(true);
      d.tf_NumCharsWidth->setText(QStringLiteral("31.9"));
      d.tf_NumStudentsHeight->setText(QStringLiteral("12"));
      return true;
    });
    const auto o = win_AutoLayout::Ask(23, 30);
    QVERIFY(o);
    QVERIFY(o->allPages);
    QCOMPARE(o->sortType, sortType);
    QCOMPARE(o->sectionOption, boxOption);
    QCOMPARE(o->groupOption, boxOption);
    // The fraction typed above is dropped, not rounded: "31.9" comes back as 31.
    QCOMPARE(o->sectionWidthChars, qint64(31));
    QCOMPARE(o->sectionHeightStudents, qint64(12));
    QVERIFY(rec.messages.isEmpty());
  }

  // Ask calls the responder again after each refused entry, with the typed text still in the
  // fields. Round one sees 23x30 and types width 9, which is refused; round two sees 9x30 and
  // types 10 and 0, so now the height is refused; round three sees 10x0 and types height 1, which
  // passes. This pins both limits from either side: 9 and 10, 0 and 1.
  void layoutDialogRefusesSmallSizes() {
    ShellRecorder rec;
    QStringList seen;
    win_AutoLayout::SetResponder([&](win_AutoLayout& d) {
      // Recorded before any edit, so each entry shows what the dialog held when the round began.
      seen << d.tf_NumCharsWidth->text() + QLatin1Char('x') + d.tf_NumStudentsHeight->text();
      if (seen.size() == 1) d.tf_NumCharsWidth->setText(QStringLiteral("9"));
      if (seen.size() == 2) {
        d.tf_NumCharsWidth->setText(QStringLiteral("10"));
        d.tf_NumStudentsHeight->setText(QStringLiteral("0"));
      }
      if (seen.size() == 3) d.tf_NumStudentsHeight->setText(QStringLiteral("1"));
      return true;
    });
    const auto o = win_AutoLayout::Ask(23, 30);
    QVERIFY(o);
    QCOMPARE(seen, QStringList({"23x30", "9x30", "10x0"}));
    QCOMPARE(rec.messages, QStringList({"Secttion width must be at least 10 characters.",
                                        "Section height must be at least 1 student.)"}));
    QCOMPARE(o->sectionWidthChars, qint64(10));

    // Cancel gives nothing.
    win_AutoLayout::SetResponder([](win_AutoLayout&) { return false; });
    QVERIFY(!win_AutoLayout::Ask(23, 30));
  }

  void distributeDialogCollectsTheChoice() {
    ShellRecorder rec;
    auto w = Window();
    qvlCanvas* canvas = w->Canvas();
    const auto sections = canvas->GetSectionsForCurrentPage();
    TextDictionary aliases;
    aliases.Set(QStringLiteral("GENDER"), QStringLiteral("Sex"));
    win_AutoDistribute d;
    // Three fields go in but the list shows two, since the empty name gets no row. The alias
    // changes only the shown text; GetSelectedFields still answers with the field name, GENDER and
    // not Sex.
    d.SetStudentFields({"GENDER", "ETH", ""}, aliases);
    d.SetupSections(sections, canvas->Selection().get());
    QCOMPARE(d.windowTitle(), QStringLiteral("Auto Distribute Options"));
    QCOMPARE(d.minimumSize(), QSize(1014, 672));
    QCOMPARE(d.lb_All->count(), 2);
    QCOMPARE(d.lb_All->item(0)->text(), QStringLiteral("Sex"));
    QVERIFY(d.rb_Distribute[0]->isChecked() && d.gb_RandomD->isEnabled());
    QVERIFY(!d.b_Select->isEnabled() && !d.b_Remove->isEnabled());
    QCOMPARE(d.GetSelectedSections(), sections);  // nothing selected: every section

    d.lb_All->item(0)->setSelected(true);
    QVERIFY(d.b_Select->isEnabled());
    // The action is called directly instead of through a button click, and works on the rows
    // selected in the list at that moment.
    d.b_Select_Action();
    d.b_Select_Action();  // already chosen: not twice
    d.lb_All->item(1)->setSelected(true);
    d.b_Select_Action();
    QCOMPARE(d.GetSelectedFields(), QStringList({"GENDER", "ETH"}));
    d.lb_Selected->item(0)->setSelected(true);
    d.b_Remove_Action();
    QCOMPARE(d.GetSelectedFields(), QStringList({"ETH"}));

    d.cb_MatchHouse->setChecked(true);
    // Rows are addressed by position, not by section. After the move sections[1] is in row 0 and
    // sections[0] in row 1, so clearing row 1 leaves sections[1] as the only one in the options.
    d.MoveSectionRow(1, 0);
    d.SetSectionChecked(1, false);
    auto o = d.Options();
    QCOMPARE(o.fillType, qint64(0));
    QVERIFY(o.matchHouse && !o.matchTeam);
    QCOMPARE(o.balancingFields, QStringList({"ETH"}));
    QCOMPARE(o.sections, std::vector<std::shared_ptr<qvlSectionObject>>({sections[1]}));

    // Alphabetical: the random options go away and are cleared.
    d.rb_Distribute[1]->setChecked(true);
    QVERIFY(!d.gb_RandomD->isEnabled());
    QVERIFY(d.GetSelectedFields().isEmpty());
    QCOMPARE(d.GetDistributionOption(), 1);

    // Only the selected section is checked when one is selected.
    canvas->AddObjectToSelection(sections[1], 1, 1);
    d.SetupSections(sections, canvas->Selection().get());
    QCOMPARE(d.GetSelectedSections(), std::vector<std::shared_ptr<qvlSectionObject>>({sections[1]}));
  }

  // The text "25.0" does not count as a valid maximum. In the first round both sections are
  // checked, so Ask shows the message and calls the responder again; in the second, row 1 is
  // unchecked and the remaining section is accepted. Hence two rounds, one message and one
  // section.
  void distributeDialogProceedCheck() {
    ShellRecorder rec;
    auto w = Window();
    const auto sections = w->Canvas()->GetSectionsForCurrentPage();
    sections[1]->GetSectionData()->SetMaxEnrollment(QStringLiteral("25.0"));
    int asked = 0;
    win_AutoDistribute::SetResponder([&](win_AutoDistribute& d) {
      ++asked;
      d.rb_Distribute[1]->setChecked(true);
      if (asked == 2) d.SetSectionChecked(1, false);  // leave out the section without a valid maximum
      return true;
    });
    const auto o = win_AutoDistribute::Ask({}, {}, sections, w->Canvas()->Selection().get());
    QVERIFY(o);
    QCOMPARE(asked, 2);
    QCOMPARE(rec.messages, QStringList{qvlAutoDistributeOptions::MaxEnrollmentMessage()});
    QCOMPARE(o->fillType, qint64(1));
    QCOMPARE(o->sections.size(), size_t(1));
  }

  void menuEnabling() {
    ShellRecorder rec;
    auto w = Window();
    qvlCanvas* canvas = w->Canvas();
    QVERIFY(Enabled(*w, "LayoutAutoLayoutAllObjects"));
    QVERIFY(!Enabled(*w, "StudentsAutoDistributeSelected"));
    // A student picked inside a group is taken by the command too.
    auto group = canvas->GetGroupForPage(1, 1);
    // Selects the student through its group and not through the canvas, as the call further down
    // does.
    group->SelectObject(group->GetObject(1).get());
    QVERIFY(Enabled(*w, "StudentsAutoDistributeSelected"));
    group->RemoveObjectNumFromSelection(1);
    QVERIFY(!Enabled(*w, "StudentsAutoDistributeSelected"));
    canvas->AddObjectToSelection(canvas->GetStudentForPage(1, 1), 1, 1);
    QVERIFY(Enabled(*w, "StudentsAutoDistributeSelected"));
    // The loose student stays selected, so from here on only the running task can be what disables
    // the item.
    w->SetThreadedTask(BusyTask(w.get()));
    QVERIFY(!Enabled(*w, "StudentsAutoDistributeSelected"));
    QVERIFY(!Enabled(*w, "LayoutAutoLayoutAllObjects"));
    // While busy the commands beep and ask nothing.
    bool asked = false;
    // The assignment is also the return value: it notes that a dialog was opened and would accept
    // it.
    win_AutoLayout::SetResponder([&](win_AutoLayout&) { return asked = true; });
    win_AutoDistribute::SetResponder([&](win_AutoDistribute&) { return asked = true; });
    const int beeps = rec.beeps;
    // The item counts as handled even when the command declines to run, so the result is true and
    // only the beep shows the refusal.
    QVERIFY(w->HandleMenuItem(QStringLiteral("LayoutAutoLayoutAllObjects")));
    QVERIFY(w->HandleMenuItem(QStringLiteral("StudentsAutoDistributeSelected")));
    QCOMPARE(rec.beeps, beeps + 2);
    QVERIFY(!asked);
    // The worker loops until it is cancelled, so the window gives up the task before the test
    // ends.
    w->SetThreadedTask(nullptr);
  }

  // Runs the command twice on one window: first cancelled, which must leave snapshot and dirty
  // flag alone, then accepted. The first snapshot serves both as proof that cancelling changes
  // nothing and as the state that undo must bring back.
  void autoLayoutFromTheMenu() {
    ShellRecorder rec;
    auto w = Window();
    qvlCanvas* canvas = w->Canvas();
    const QString before = canvas->Test_GetUndoRedoTestSnapshot();
    win_AutoLayout::SetResponder([](win_AutoLayout&) { return false; });
    w->Commands<qvlPlacementWindowCommands>().DoAutoLayout();
    QCOMPARE(canvas->Test_GetUndoRedoTestSnapshot(), before);
    QVERIFY(!w->IsDirty());

    win_AutoLayout::SetResponder([](win_AutoLayout& d) {
      d.rb_CollapseAllSections->setChecked(true);
      return true;
    });
    w->Commands<qvlPlacementWindowCommands>().DoAutoLayout();
    QVERIFY(canvas->Test_GetUndoRedoTestSnapshot() != before);
    QVERIFY(w->IsDirty());
    QVERIFY(!w->IsWaiting());
    for (const auto& s : canvas->GetSectionsForCurrentPage()) QVERIFY(!s->IsExpanded());
    // The undo text is read from the menu, so the menu is refreshed first.
    w->EnableMenuItems(w->MenuBar());
    QCOMPARE(MenuBar1::Item(w->MenuBar(), QStringLiteral("EditUndo"))->text(), QStringLiteral("Undo Auto-Layout"));
    w->DoUndo();
    QCOMPARE(canvas->Test_GetUndoRedoTestSnapshot(), before);
  }

  void autoDistributeFromTheMenu() {
    ShellRecorder rec;
    auto w = Window();
    qvlCanvas* canvas = w->Canvas();
    for (quint32 i = 1; i <= 2; ++i) canvas->AddObjectToSelection(canvas->GetStudentForPage(1, i), 1, 1);
    // Taken after the two students are selected, so that the comparison after undo starts from the
    // state the command found.
    const QString before = canvas->Test_GetUndoRedoTestSnapshot();
    const QString infoBefore = w->StudentInfoText();
    QStringList rows;
    // Changes nothing in the dialog, so the command runs with its preset choices; it only notes
    // two columns of each section row.
    win_AutoDistribute::SetResponder([&](win_AutoDistribute& d) {
      for (int i = 0; i < d.lb_Sections->topLevelItemCount(); ++i)
        rows << d.lb_Sections->topLevelItem(i)->text(1) + QLatin1Char('/') + d.lb_Sections->topLevelItem(i)->text(8);
      return true;
    });
    w->Commands<qvlPlacementWindowCommands>().DoAutoDistribute();
    QCOMPARE(rows, QStringList({"ENG/3", "MAT/3"}));
    QVERIFY(rec.messages.isEmpty());  // ENG has one place left, MAT three: everyone fits
    QCOMPARE(canvas->CountObjects(1, qvlCanvas::kStudentsLayer), 0);
    QCOMPARE(canvas->CountSectionsForCurrentPage(), 2u);
    // The sum is checked because it does not depend on how the students are split: 3 and 1 would
    // pass as well as 2 and 2.
    QCOMPARE(canvas->GetSectionForCurrentPage(1)->CountContainedObjects() +
                 canvas->GetSectionForCurrentPage(2)->CountContainedObjects(),
             qint64(4));
    QVERIFY(w->IsDirty());
    QVERIFY(!w->IsWaiting());
    QVERIFY(w->StudentInfoText() != infoBefore);
    w->EnableMenuItems(w->MenuBar());
    QCOMPARE(MenuBar1::Item(w->MenuBar(), QStringLiteral("EditUndo"))->text(), QStringLiteral("Undo Auto-Distribute"));
    w->DoUndo();
    QCOMPARE(canvas->Test_GetUndoRedoTestSnapshot(), before);
  }

  // One selected student already sits in a section and the other is loose. The question about
  // reassigning comes before the dialog, so answering no ends the whole command: the dialog never
  // opens and the loose student is not placed either.
  void declinedReassignmentChangesNothing() {
    ShellRecorder rec;
    auto w = Window();
    qvlCanvas* canvas = w->Canvas();
    auto eng = canvas->GetSectionForCurrentPage(1);
    eng->SelectObject(eng->GetObject(1).get());
    canvas->AddObjectToSelection(canvas->GetStudentForPage(1, 1), 1, 1);
    const QString before = canvas->Test_GetUndoRedoTestSnapshot();
    // Makes the recorder answer no to the confirmation.
    rec.confirmAnswer = false;
    bool dialogShown = false;
    win_AutoDistribute::SetResponder([&](win_AutoDistribute&) { return dialogShown = true; });
    w->Commands<qvlPlacementWindowCommands>().DoAutoDistribute();
    QCOMPARE(rec.messages, QStringList{qvlAutoDistribute::ReassignQuestion()});
    QVERIFY(!dialogShown);
    QCOMPARE(canvas->Test_GetUndoRedoTestSnapshot(), before);
    QVERIFY(!w->IsDirty());
  }
};

// The class uses Q_OBJECT inside a .cpp file, so the moc output has to be included here, after the
// full class declaration.
QVL_TEST_CLASS(AutoCommandsTest)
#include "tst_AutoCommands.moc"
