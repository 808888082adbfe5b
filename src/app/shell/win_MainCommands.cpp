// The document window's menu enabling and the commands it handles itself.

#include "MenuBar1.h"
#include "TextUtil.h"
#include "UserServices.h"
#include "cc_ControlBar.h"
#include "App.h"
#include "qvlAutoDistribute.h"
#include "qvlEvenOutSections.h"
#include "qvlFillExplanation.h"
#include "zelk_Preferences.h"
#include "qvlAutoGroup.h"
#include "qvlAutoLayout.h"
#include "qvlCopyStudents.h"
#include "qvlCanvas.h"
#include "qvlDocument.h"
#include "qvlDocumentCommands.h"
#include "qvlGlobals.h"
#include "qvlGroupObject.h"
#include "qvlRuleCommands.h"
#include "qvlSectionObject.h"
#include "qvlStudentObject.h"
#include "qvlSectionLists.h"
#include "qvlStudentChanges.h"
#include "qvlTakeSelectedStudents.h"
#include "win_AutoDistribute.h"
#include "win_EvenOutSections.h"

#include <QRandomGenerator>
#include "win_AutoGroup.h"
#include "win_AutoLayout.h"
#include "win_FileSettings.h"
#include "win_Main.h"
#include "win_SimpleFieldEdit.h"
#include "zelk_IG_CanvasUndoActions.h"
#include "zelk_IG_CanvasView.h"
#include "zelk_IG_ObjectGroup.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QComboBox>
#include <QMenu>
#include <QMenuBar>

#include <algorithm>

namespace {

// Looks the item up by name and skips it when the bar has none, so a caller may name an item
// without checking that it exists. Left out, the last argument switches the item on.
void Enable(QMenuBar* bar, const char* name, bool on = true) {
  if (QAction* item = MenuBar1::Item(bar, QString::fromUtf8(name))) item->setEnabled(on);
}

// Reaches only the actions placed directly in the menu. A submenu is switched through its own
// action here, while the entries inside it keep their state. A menu missing from the bar is
// skipped.
void EnableWholeMenu(QMenuBar* bar, const char* name, bool on) {
  if (QMenu* menu = MenuBar1::Menu(bar, QString::fromUtf8(name)))
    for (QAction* item : menu->actions())
      if (!item->isSeparator()) item->setEnabled(on);
}

}  // namespace

// Works every state out afresh from the document, the canvas and its selection, so it can be
// called at any time and in any number. There are two passes: a short one while a task runs or no
// canvas exists, and a full one otherwise. The short pass greys whole menus, so an item of those
// four menus must also be named in the full pass, or nothing here switches it on again.
void win_Main::EnableMenuItems(QMenuBar* bar) {
  qvlCanvas* canvas = Canvas();
  // The canvas test has to stay ahead of the rest, since everything after this block uses the
  // pointer without asking again.
  if (ThreadedTaskIsRunning() || !canvas) {
    Enable(bar, "FileSave", false);
    Enable(bar, "FileSaveAs", false);
    for (const char* menu : {"StudentsMenu", "SectionsMenu", "ViewMenu", "LayoutMenu"})
      EnableWholeMenu(bar, menu, false);
    // Comes after the loop, which may just have greyed this item along with its menu. Placed
    // before it, full screen could be lost for as long as the task runs.
    Enable(bar, "ViewToggleFullScreen");
    return;
  }
  const bool scheduleSide = ExportWillBeForScheduleSide();
  // Both counts are needed. One section picked together with a loose student gives 2 objects and 1
  // section, so the item stays off; a single loose student gives 1 and 0, which is off too.
  Enable(bar, "SectionsMakeSelectedSectionDependentOnly",
         canvas->CountSelectedObjects() == 1 && canvas->CountSelectedSections() == 1 && !scheduleSide);
  Enable(bar, "SectionsAddNewSection", !scheduleSide);
  Enable(bar, "SectionsAddNewDependentOnlySection", !scheduleSide);
  Enable(bar, "SectionsEditSelectedSection",
         canvas->CountSelectedObjects() == 1 && canvas->CountSelectedSections() == 1);
  // Offered whenever the command's first step would take a student: loose,
  // or picked inside a group or a section.
  const bool studentsToTake = CountSelectedStudentsToTake(*canvas, canvas->GetCurrentPage()) > 0;
  Enable(bar, "StudentsAutoDistributeSelected", studentsToTake);
  Enable(bar, "StudentsCreateGroupFromSelected", studentsToTake);
  Enable(bar, "StudentsMoveSelectedStudentsIntoHomeRooms", studentsToTake);
  // Evening out moves students between sections, so a page with one section has nothing to offer
  // and the item needs at least two.
  Enable(bar, "StudentsEvenOutSections", canvas->GetSectionsForCurrentPage().size() >= 2);
  // One field with a non-blank name is enough. An empty list, or a list of blank names only,
  // leaves the item off, as does a window with no document.
  Enable(bar, "StudentsSelectStudents",
         m_document && std::any_of(m_document->pStudentFields.begin(), m_document->pStudentFields.end(),
                                   [](const QString& f) { return !Text::IsBlank(f); }));
  Enable(bar, "LayoutAutoLayoutAllObjects");
  Enable(bar, "FileFileSettings");
  Enable(bar, "FileExport");
  Enable(bar, "FileExportClassList");
  Enable(bar, "FileVersions");
  Enable(bar, "FileSaveVersion");
  Enable(bar, "EditSelectAll");
  Enable(bar, "EditClear", canvas->HasSelection());
  Enable(bar, "EditCopy", qvlCopyStudents::HasRows(*canvas));
  Enable(bar, "ViewToggleFullScreen");
  for (const char* item : {"StudentsFind", "SectionsFind", "ViewShowCourses", "StudentsShowModifiedStudents",
                           "StudentsShowDeletedStudents", "SectionsShowDependentOnlySections"})
    Enable(bar, item);
  for (const char* item : {"SectionsShowAddedSections", "SectionsShowModifiedSections", "SectionsShowDeletedSections"})
    Enable(bar, item, !scheduleSide);
  Enable(bar, "ViewShowHouseCounts");
  Enable(bar, "ViewShowTeamCounts");
  Enable(bar, "ViewShowAdminModificationReport");
  Enable(bar, "ViewShowBalance");
  // The rule commands count the rows picked inside boxes too.
  const size_t actedOn = qvlRuleCommands::ActedOn(*canvas).size();
  // A rule about being apart or together needs two students, while a pin concerns each one alone.
  // With one student acted on, the two Keep items are off and the two Pin items are on.
  Enable(bar, "StudentsKeepSelectedApart", actedOn >= 2);
  Enable(bar, "StudentsKeepSelectedTogether", actedOn >= 2);
  Enable(bar, "StudentsPinSelected", actedOn >= 1);
  Enable(bar, "StudentsUnpinSelected", actedOn >= 1);
  Enable(bar, "StudentsPlacementRules");
  Enable(bar, "ViewCheckPlacementRules");

  // These two are fetched directly instead of through Enable because their text changes along with
  // their state. Either may be missing from the bar, hence the null tests below.
  QAction* undo = MenuBar1::Item(bar, QStringLiteral("EditUndo"));
  QAction* redo = MenuBar1::Item(bar, QStringLiteral("EditRedo"));
  if (undo) {
    const bool can = canvas->CanUndo();
    // With nothing to undo the text goes back to the bare word, so the name of an earlier step
    // does not linger. If the canvas answers "Move", the item reads "Undo Move". Redo follows the
    // same pattern.
    undo->setText(can ? QStringLiteral("Undo ") + canvas->GetUndoMenuText() : QStringLiteral("Undo"));
    undo->setEnabled(can);
  }
  if (redo) {
    const bool can = canvas->CanRedo();
    redo->setText(can ? QStringLiteral("Redo ") + canvas->GetRedoMenuText() : QStringLiteral("Redo"));
    redo->setEnabled(can);
  }
}

// Matches the name against the same strings EnableMenuItems uses, so a renamed item must change in
// both. True means the name was recognised, not that the command did anything: a method that beeps
// or whose dialog is cancelled still gives true. Whether the item is enabled is not asked here, so
// a method must check its own preconditions.
bool win_Main::HandleMenuItem(const QString& name) {
  if (name == QStringLiteral("EditUndo")) {
    DoUndo();
  } else if (name == QStringLiteral("EditRedo")) {
    DoRedo();
  } else if (name == QStringLiteral("EditSelectAll")) {
    DoSelectAll();
  } else if (name == QStringLiteral("EditClear")) {
    DoDeleteSelection();
  } else if (name == QStringLiteral("EditCopy")) {
    DoCopyStudents();
  } else if (name == QStringLiteral("FileFileSettings")) {
    DoFileSettings();
  } else if (name == QStringLiteral("SectionsMakeSelectedSectionDependentOnly")) {
    DoMakeSelectedSectionDependentOnly();
  } else if (name == QStringLiteral("LayoutAutoLayoutAllObjects")) {
    DoAutoLayout();
  } else if (name == QStringLiteral("StudentsAutoDistributeSelected")) {
    DoAutoDistribute();
  } else if (name == QStringLiteral("StudentsEvenOutSections")) {
    DoEvenOutSections();
  } else if (name == QStringLiteral("StudentsCreateGroupFromSelected")) {
    DoCreateGroupsFromSelected();
  } else if (name == QStringLiteral("StudentsSelectStudents")) {
    DoSelectStudents();
  } else if (name == QStringLiteral("StudentsMoveSelectedStudentsIntoHomeRooms")) {
    DoMoveSelectedStudentsIntoHomeRooms();
  } else if (name == QStringLiteral("FileExport")) {
    FileExport_Action();
  } else if (name == QStringLiteral("FileExportClassList")) {
    FileExportClassList_Action();
  } else if (name == QStringLiteral("FileVersions")) {
    DoShowVersions();
  } else if (name == QStringLiteral("FileSaveVersion")) {
    DoSaveVersion();
  } else if (name == QStringLiteral("SectionsAddNewSection")) {
    DoAddNewSection();
  } else if (name == QStringLiteral("SectionsAddNewDependentOnlySection")) {
    DoAddNewDependentOnlySection();
  } else if (name == QStringLiteral("SectionsEditSelectedSection")) {
    DoEditSelectedSection();
  } else if (name == QStringLiteral("ViewToggleFullScreen")) {
    ToggleFullScreen();
  } else if (name == QStringLiteral("SectionsFind")) {
    DoFindSection();
  } else if (name == QStringLiteral("StudentsFind")) {
    DoFindStudent();
  } else if (name == QStringLiteral("ViewShowCourses")) {
    DoShowCourses();
  } else if (name == QStringLiteral("SectionsShowDependentOnlySections")) {
    // Four items share this one method, and the constant picks the list. The student lists further
    // down work the same way through DoShowStudentList.
    DoShowSectionList(qvlSectionLists::kDependentOnly);
  } else if (name == QStringLiteral("SectionsShowDeletedSections")) {
    DoShowSectionList(qvlSectionLists::kDeleted);
  } else if (name == QStringLiteral("SectionsShowAddedSections")) {
    DoShowSectionList(qvlSectionLists::kAdded);
  } else if (name == QStringLiteral("SectionsShowModifiedSections")) {
    DoShowSectionList(qvlSectionLists::kModified);
  } else if (name == QStringLiteral("StudentsShowDeletedStudents")) {
    DoShowStudentList(qvlStudentLists::kDeleted);
  } else if (name == QStringLiteral("StudentsShowModifiedStudents")) {
    DoShowStudentList(qvlStudentLists::kModified);
  } else if (name == QStringLiteral("ViewShowAdminModificationReport")) {
    ViewShowAdminModificationReport_Action();
  } else if (name == QStringLiteral("ViewShowHouseCounts")) {
    DoShowHouseCounts();
  } else if (name == QStringLiteral("ViewShowTeamCounts")) {
    DoShowTeamCounts();
  } else if (name == QStringLiteral("ViewShowBalance")) {
    DoShowBalance();
  } else if (name == QStringLiteral("StudentsKeepSelectedApart")) {
    DoKeepSelectedApart();
  } else if (name == QStringLiteral("StudentsKeepSelectedTogether")) {
    DoKeepSelectedTogether();
  } else if (name == QStringLiteral("StudentsPinSelected")) {
    DoPinSelected();
  } else if (name == QStringLiteral("StudentsUnpinSelected")) {
    DoUnpinSelected();
  } else if (name == QStringLiteral("StudentsPlacementRules")) {
    DoShowPlacementRules();
  } else if (name == QStringLiteral("ViewCheckPlacementRules")) {
    DoCheckPlacementRules();
  } else {
    // Reached only when no name matched, which lets the caller tell an unknown command from one
    // that was handled.
    return false;
  }
  return true;
}

void win_Main::DoUndo() { UndoOrRedo(true); }

void win_Main::DoRedo() { UndoOrRedo(false); }

// The single path behind DoUndo and DoRedo, so that both refuse, beep and refresh alike.
void win_Main::UndoOrRedo(bool undo) {
  if (ThreadedTaskIsRunning() || !Canvas()) {
    Beep();
    return;
  }
  // Exactly one of the two calls is made, and it does the work as part of the test. False means no
  // step was taken, so the page list and the student line need no refresh.
  if (!(undo ? Canvas()->Undo() : Canvas()->Redo())) {
    Beep();
    return;
  }
  // A step may take away or bring back the page it made.
  if (cc_ControlBar1->GradePopup()->count() != Canvas()->CountPages()) {
    // Differing counts show that the step added or removed a page: if redo brings back a fifth
    // page while the popup lists 4, the list is made anew. Refilling a combo box and choosing an
    // entry can emit its change signals, so the flag is up for both calls to keep them from being
    // recorded as new page switches on the stack just stepped through.
    pPageChangeActionsShouldNotAffectUndoRedoStack = true;
    RebuildGradesPopup();
    // Must follow the rebuild, because the current page may have had no entry in the old list.
    cc_ControlBar1->SetGradePopupToPage(Canvas()->GetCurrentPage());
    pPageChangeActionsShouldNotAffectUndoRedoStack = false;
  }
  UpdateStudentInfoText();
}

// The repaint and the menu update are both queued rather than done at once. The menus have to
// follow because items such as Clear and Copy depend on the selection that has just gone.
void win_Main::DoDeleteSelection() {
  if (ThreadedTaskIsRunning() || !Canvas()) {
    Beep();
    return;
  }
  Canvas()->DeleteSelection();
  UpdateStudentInfoText();
  if (CanvasView()) CanvasView()->viewport()->update();
  ScheduleMenuUpdate();
}

void win_Main::DoCopyStudents() {
  // A window with no canvas and a selection that yields no rows both end as an empty text. The
  // method then beeps and leaves what is already on the clipboard alone.
  const QString text = Canvas() ? qvlCopyStudents::ClipboardText(*Canvas()) : QString();
  if (text.isEmpty()) {
    Beep();
    return;
  }
  QGuiApplication::clipboard()->setText(text);
}

void win_Main::DoSelectAll() {
  if (ThreadedTaskIsRunning() || !Canvas()) {
    Beep();
    return;
  }
  Canvas()->SelectAllObjects(Canvas()->GetCurrentPage(), -1, true, true);
  UpdateStudentInfoText();
}

void win_Main::DoFileSettings() {
  // Changing the settings while a task owns the document would race it.
  if (ThreadedTaskIsRunning() || !m_document) {
    Beep();
    return;
  }
  // The dialog is handed the document's own settings object, not a copy made here. A false answer
  // skips the dirty mark and the refresh alike.
  if (!win_FileSettings::Edit(m_document->pFileSettings, this)) return;
  SetDirty(true);
  // The hiding state is asked for again after the edit, as the settings may have altered it, and
  // is handed to the sections before the canvas is refreshed and repainted with it.
  UpdateDetailsMaskedSettingOnAllSections(IsHidingSectionDetails());
  Canvas()->RefreshAndUpdate();
  if (CanvasView()) CanvasView()->viewport()->repaint();
}

// The command gets the canvas and a small context instead of the window, so whatever it must know
// about the window is copied in first. A running task is passed on as the busy flag rather than
// answered with a beep here, and only a true result refreshes the student line.
void win_Main::DoMakeSelectedSectionDependentOnly() {
  if (!Canvas()) return;
  qvlDocumentCommands::Context context;
  context.hidingSectionDetails = IsHidingSectionDetails();
  context.scheduleSide = ExportWillBeForScheduleSide();
  context.busy = ThreadedTaskIsRunning();
  if (qvlDocumentCommands::MakeSelectedSectionDependentOnly(*Canvas(), context)) UpdateStudentInfoText();
}

void win_Main::DoAutoLayout() {
  qvlCanvas* canvas = Canvas();
  if (ThreadedTaskIsRunning() || !canvas) {
    Beep();
    return;
  }
  // The dialog offers the standing section size; a size chosen there is
  // that run's alone.
  const auto options = win_AutoLayout::Ask(qvlGlobals::AutoPosition::pSectionWidthChars,
                                           qvlGlobals::AutoPosition::pSectionContainedObjects, this);
  if (!options) return;
  // An empty text means the layout ran; any other text is the reason it did not, which is shown to
  // the user. The return then keeps a refused run from marking the document as changed.
  if (const QString refusal = RunAutoLayout(*canvas, *options, canvas->LastWidth()); !refusal.isEmpty()) {
    ShowMessage(refusal);
    return;
  }
  SetDirty(true);
  UpdateStudentInfoText();
  if (CanvasView()) CanvasView()->viewport()->update();
  ScheduleMenuUpdate();
}

namespace {
// Whether auto-distribute's dialog starts with the option to even out.
const QString kEvenOutPref = QStringLiteral("AutoDistributeEvenOut");

// Keeps the order of the problems and drops all but their text, which is what the dialog's explain
// callback has to give back.
QStringList ProblemTexts(const std::vector<qvlFillProblem>& problems) {
  QStringList lines;
  for (const auto& p : problems) lines << p.text;
  return lines;
}

// The before/after table as lines a message box shows.
QString TableText(const QString& heading, const QStringList& lines) {
  QStringList shown{heading};
  // The copy is needed because replace changes the string it is called on and the line is const. A
  // tab becomes four spaces, so "A", a tab and "12" is shown as "A    12".
  for (const QString& line : lines) shown << QString(line).replace(QLatin1Char('\t'), QStringLiteral("    "));
  return shown.join(QLatin1Char('\n'));
}
}  // namespace

// Asks first and works later: a confirmation, then the dialog, then RunAutoDistribute. Saying no
// to either question returns before the run starts.
void win_Main::DoAutoDistribute() {
  qvlCanvas* canvas = Canvas();
  if (ThreadedTaskIsRunning() || !canvas || !m_document) {
    Beep();
    return;
  }
  if (!qvlAutoDistribute::ConfirmReassign(*canvas)) return;
  // Either the application object or its preferences may be absent. The even-out option then
  // starts switched off and the choice is not stored, but the command still works.
  zelk_Preferences* prefs = App::Instance() ? App::Instance()->Prefs() : nullptr;
  const qint64 page = canvas->GetCurrentPage();
  const auto students = canvas->GetStudents(page, true, false, false, nullptr);
  // The page and the student list are captured by value before the dialog opens, so each
  // explanation speaks of the same students whatever options are tried. The canvas is captured as
  // a bare pointer, so the callback must not outlive it.
  const auto explain = [canvas, page, students](const qvlAutoDistributeOptions& o) {
    return ProblemTexts(qvlExplainFill(*canvas, page, students, o.sections, o.MatchType()));
  };
  const auto options = win_AutoDistribute::Ask(m_document->pStudentFields, m_document->pStudentFieldAliases,
                                               canvas->GetSectionsForCurrentPage(), canvas->Selection().get(), this,
                                               prefs && prefs->GetBooleanPref(kEvenOutPref), explain);
  if (!options) return;
  // The even-out choice is remembered only after a random fill. A run with another fill type
  // leaves the stored preference as it was.
  if (prefs && options->fillType == SectionFiller::kFillRandom) {
    prefs->SetBooleanPref(kEvenOutPref, options->optimise);
    prefs->Save();
  }
  RunAutoDistribute(*options);
}

// Holds the part that needs no dialog, so it can be run with options that are already complete.
void win_Main::RunAutoDistribute(const qvlAutoDistributeOptions& options) {
  qvlCanvas* canvas = Canvas();
  if (!canvas) return;
  // Read before the run, since the work itself may touch the dirty state. A clean document and a
  // run without changes end clean; a document that was already dirty stays dirty even when the run
  // changed nothing.
  const bool wasDirty = IsDirty();
  qvlAutoDistribute command(*canvas, SchedulingForNextYear(), canvas->LastWidth());
  const auto result = command.Run(options);
  // A run that went wrong inside put the page back: the document is as
  // changed (or unchanged) as it was before.
  SetDirty(result.changed || wasDirty);
  UpdateStudentInfoText();
  if (CanvasView()) CanvasView()->viewport()->update();
  ScheduleMenuUpdate();
  if (result.optimised) ShowMessage(TableText(QStringLiteral("The sections were evened out:"), result.balanceLines));
}

// Works on the students already seated in the chosen sections, not on the selection, so it asks
// for no confirmation about reassigning. Otherwise it follows the same order as DoAutoDistribute:
// dialog, run, dirty state, refresh, message.
void win_Main::DoEvenOutSections() {
  qvlCanvas* canvas = Canvas();
  if (ThreadedTaskIsRunning() || !canvas || !m_document) {
    Beep();
    return;
  }
  const qint64 page = canvas->GetCurrentPage();
  const auto explain = [canvas, page](const qvlEvenOutOptions& o) {
    std::vector<std::shared_ptr<qvlStudentObject>> students;
    // Contained objects are numbered from 1, so the loop includes the count itself: with 3 objects
    // n takes 1, 2 and 3. A position that yields no student is skipped.
    for (const auto& section : o.sections)
      for (qint64 n = 1; n <= section->CountContainedObjects(); ++n)
        if (auto s = section->GetStudent(n)) students.push_back(std::move(s));
    // The students are already seated: only what the rules make impossible
    // is worth saying.
    QStringList lines;
    for (const auto& p : qvlExplainFill(*canvas, page, students, o.sections, o.MatchType()))
      if (p.kind != QLatin1String("seats")) lines << p.text;
    return lines;
  };
  auto options = win_EvenOutSections::Ask(m_document->pStudentFields, m_document->pStudentFieldAliases,
                                          canvas->GetSectionsForCurrentPage(), explain, this);
  if (!options) return;
  // Setting the lowest bit makes the seed odd and so never zero: a drawn 8 becomes 9, and a 9
  // stays 9. The options are left non-const for this assignment.
  options->seed = QRandomGenerator::global()->generate64() | 1u;
  const bool wasDirty = IsDirty();
  const auto result = qvlEvenOutSections(*canvas, SchedulingForNextYear()).Run(*options);
  SetDirty(result.changed || wasDirty);
  UpdateStudentInfoText();
  if (CanvasView()) CanvasView()->viewport()->update();
  ScheduleMenuUpdate();
  // Shown even when nobody moved, so the user learns that the command ran and found nothing to
  // improve. The heading tells the two outcomes apart.
  ShowMessage(TableText(
      result.changed ? QStringLiteral("The sections were evened out:") : QStringLiteral("No student needed to move:"),
      result.summaryLines));
}

void win_Main::DoCreateGroupsFromSelected() {
  qvlCanvas* canvas = Canvas();
  if (ThreadedTaskIsRunning() || !canvas || !m_document) {
    Beep();
    return;
  }
  if (!qvlAutoDistribute::ConfirmReassign(*canvas)) return;
  // A reference into the document, used by both the dialog and the command, so the document must
  // stay in place until the run is over.
  const TextDictionary& aliases = m_document->pStudentFieldAliases;
  const auto options = win_AutoGroup::Ask(m_document->pStudentFields, aliases, this);
  if (!options) return;
  const bool wasDirty = IsDirty();
  qvlAutoGroup command(*canvas, SchedulingForNextYear(), canvas->LastWidth(), aliases);
  const auto result = command.Run(*options);
  SetDirty(result.changed || wasDirty);
  UpdateStudentInfoText();
  if (CanvasView()) {
    CanvasView()->viewport()->update();
    // Gives the keyboard back to the canvas after the dialog, so the next key press goes there.
    CanvasView()->setFocus();
  }
  ScheduleMenuUpdate();
}

// Decides by what was hit, from the most specific to the least: a loose student, a student inside
// a box, a section, a group. An object of another kind opens nothing but still gets the refresh at
// the end.
void win_Main::DoDoubleClick() {
  qvlCanvas* canvas = Canvas();
  // Returns without a beep. The test for exactly one selected object also ensures that the front()
  // call below has an element to return.
  if (!canvas || ThreadedTaskIsRunning() || canvas->CountSelectedObjects() != 1) return;
  const auto selected = canvas->Selection()->Members().front();
  // Used only as a check: an object the canvas can give no place for is not opened for editing.
  const auto place = canvas->GetObjectHierarchyInfo(selected.get());
  if (!place) {
    Beep();
    return;
  }
  if (auto student = std::dynamic_pointer_cast<qvlStudentObject>(selected)) {
    DoEditStudent(student, nullptr);
  } else if (auto box = std::dynamic_pointer_cast<qvlCollapsableContainerObject>(selected);
             box && std::dynamic_pointer_cast<qvlStudentObject>(canvas->LastContainedObjectHit())) {
    // This case stands before those for sections and groups, so a double-click on a student's row
    // in a section opens the student rather than the section. The box goes along as the second
    // argument, where a loose student passes null. If the last hit was no student, the cast gives
    // null and the later cases get their turn.
    DoEditStudent(std::dynamic_pointer_cast<qvlStudentObject>(canvas->LastContainedObjectHit()), box);
  } else if (std::dynamic_pointer_cast<qvlSectionObject>(selected)) {
    EditSectionBox(std::static_pointer_cast<qvlSectionObject>(selected));
  } else if (auto group = std::dynamic_pointer_cast<qvlGroupObject>(selected)) {
    const std::optional<QString> name = win_SimpleFieldEdit::Ask(
        QStringLiteral("Edit Group Name"), QStringLiteral("Group Name:"), group->GetGroupName(), this);
    // No value means the dialog was cancelled, whereas an empty text is still a value and goes on
    // to RenameGroup. The document is marked as changed only when that call reports true.
    if (name && qvlEditing::RenameGroup(*canvas, group, *name)) SetDirty(true);
  }
  // Runs after each of the cases, a cancelled dialog included, so a branch needs no refresh of its
  // own.
  canvas->RefreshAndUpdate();
  UpdateStudentInfoText();
}
