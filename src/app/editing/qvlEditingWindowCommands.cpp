// The document window's editing commands (see qvlEditingWindowCommands.h).

#include "qvlEditingWindowCommands.h"

#include "UserServices.h"
#include "qvlCanvas.h"
#include "qvlDocument.h"
#include "qvlDocumentCommands.h"
#include "qvlFind.h"
#include "qvlGroupObject.h"
#include "qvlRuleCommands.h"
#include "qvlSectionCommands.h"
#include "qvlSectionLists.h"
#include "qvlSectionObject.h"
#include "qvlStudentChanges.h"
#include "qvlStudentObject.h"
#include "win_Courses.h"
#include "win_EditSection.h"
#include "win_FileSettings.h"
#include "win_FindSection.h"
#include "win_FindStudent.h"
#include "win_Main.h"
#include "win_Sections.h"
#include "win_SimpleFieldEdit.h"
#include "win_StudentDetails.h"
#include "win_Students.h"
#include "zelk_IG_CanvasView.h"
#include "zelk_IG_ObjectGroup.h"
#include "zelk_PS.h"

namespace {
const QString kViewingDisabled = QStringLiteral("Viewing section details has been disabled for this file.");

// Wraps the section editor window as the callback that qvlSectionCommands takes, so the commands
// need not know the window class. The callback holds parent as a plain pointer and must not be run
// after that widget is gone.
qvlSectionCommands::RunEditor WindowRunner(QWidget* parent) {
  return [parent](qvlSectionEditor& editor, QString* maskedLabel) {
    return win_EditSection::Run(editor, maskedLabel, parent);
  };
}

}  // namespace

// Builds the table of commands, each entry holding a name, a rule for when it is available and the
// action. An empty rule, {}, sets no condition here. The actions capture this, so the table must
// not be used after this object is gone.
std::vector<qvlWindowCommand> qvlEditingWindowCommands::Commands() {
  // The rules are asked only while the window has a canvas.
  win_Main* window = &Window();
  // The rules capture the window pointer by value, because the local variable ends with this
  // method while the rules live on in the returned table.
  const auto notScheduleSide = [window] { return !window->ExportWillBeForScheduleSide(); };
  const auto oneSectionSelected = [window] {
    // Both counts are needed: a section and a student selected together count 2 objects and 1
    // section, and a lone group counts 1 object and 0 sections. Neither passes.
    return window->Canvas()->CountSelectedObjects() == 1 && window->Canvas()->CountSelectedSections() == 1;
  };
  return {
      {"FileFileSettings", {}, [this] { DoFileSettings(); }},
      {"SectionsMakeSelectedSectionDependentOnly", [=] { return oneSectionSelected() && notScheduleSide(); },
       [this] { DoMakeSelectedSectionDependentOnly(); }},
      {"SectionsAddNewSection", notScheduleSide, [this] { DoAddNewSection(); }},
      {"SectionsAddNewDependentOnlySection", notScheduleSide, [this] { DoAddNewDependentOnlySection(); }},
      {"SectionsEditSelectedSection", oneSectionSelected, [this] { DoEditSelectedSection(); }},
      {"SectionsFind", {}, [this] { DoFindSection(); }},
      {"StudentsFind", {}, [this] { DoFindStudent(); }},
      {"ViewShowCourses", {}, [this] { DoShowCourses(); }},
      {"SectionsShowDependentOnlySections", {}, [this] { DoShowSectionList(qvlSectionLists::kDependentOnly); }},
      {"SectionsShowDeletedSections", notScheduleSide, [this] { DoShowSectionList(qvlSectionLists::kDeleted); }},
      {"SectionsShowAddedSections", notScheduleSide, [this] { DoShowSectionList(qvlSectionLists::kAdded); }},
      {"SectionsShowModifiedSections", notScheduleSide, [this] { DoShowSectionList(qvlSectionLists::kModified); }},
      {"StudentsShowDeletedStudents", {}, [this] { DoShowStudentList(qvlStudentLists::kDeleted); }},
      {"StudentsShowModifiedStudents", {}, [this] { DoShowStudentList(qvlStudentLists::kModified); }},
  };
}

// ---------------------------------------------------------------- the document and its sections

void qvlEditingWindowCommands::DoFileSettings() {
  win_Main& w = Window();
  // Changing the settings while a task owns the document would race it.
  if (w.ThreadedTaskIsRunning() || !w.Document()) {
    Beep();
    return;
  }
  // A false answer ends the command before anything is marked dirty or redrawn.
  if (!win_FileSettings::Edit(w.Document()->pFileSettings, &w)) return;
  w.SetDirty(true);
  // IsHidingSectionDetails is asked after the edit, so the sections get the value that holds now,
  // and they get it before the canvas is refreshed.
  w.UpdateDetailsMaskedSettingOnAllSections(w.IsHidingSectionDetails());
  w.Canvas()->RefreshAndUpdate();
  // Qt's repaint() draws at once, where update() would wait for the event loop.
  if (w.CanvasView()) w.CanvasView()->viewport()->repaint();
}

void qvlEditingWindowCommands::DoMakeSelectedSectionDependentOnly() {
  win_Main& w = Window();
  if (!w.Canvas()) return;
  // The window's state is handed over as three flags, so the running task, the export side and the
  // hidden details are not tested here but left to the shared command.
  qvlDocumentCommands::Context context;
  context.hidingSectionDetails = w.IsHidingSectionDetails();
  context.scheduleSide = w.ExportWillBeForScheduleSide();
  context.busy = w.ThreadedTaskIsRunning();
  if (qvlDocumentCommands::MakeSelectedSectionDependentOnly(*w.Canvas(), context)) w.UpdateStudentInfoText();
}

void qvlEditingWindowCommands::DoAddNewSection() {
  win_Main& w = Window();
  if (!w.Canvas() || !w.Document()) return;
  const auto outcome = qvlSectionCommands::AddNewSection(
      *w.Document(), qvlSectionCommands::ContextOf(*w.Document(), w.ThreadedTaskIsRunning()), WindowRunner(&w));
  // Any outcome other than kDone leaves the dirty state, the info text and the canvas alone.
  if (outcome != qvlSectionCommands::kDone) return;
  w.UpdateStudentInfoText();
  w.SetDirty(true);
  w.Canvas()->RefreshAndUpdate();
}

void qvlEditingWindowCommands::DoAddNewDependentOnlySection() {
  win_Main& w = Window();
  if (!w.Canvas() || !w.Document()) return;
  const auto outcome = qvlSectionCommands::AddNewDependentOnlySection(
      *w.Document(), qvlSectionCommands::ContextOf(*w.Document(), w.ThreadedTaskIsRunning()), WindowRunner(&w));
  // Only the dirty state changes here; unlike DoAddNewSection, this does not refresh the canvas or
  // the student info text.
  if (outcome == qvlSectionCommands::kDone) w.SetDirty(true);
}

void qvlEditingWindowCommands::DoEditSelectedSection() {
  win_Main& w = Window();
  qvlCanvas* canvas = w.Canvas();
  // The selection is checked again here, so a call that did not pass the table's rule ends in a
  // beep. One selected object that is not a section fails the last test.
  if (!canvas || canvas->CountSelectedObjects() != 1 || !canvas->GetFirstSelectedSection()) {
    Beep();
    return;
  }
  // The outcome is not returned, so the canvas and the info text are refreshed whether or not the
  // section changed.
  EditSectionBox(canvas->GetFirstSelectedSection());
  canvas->RefreshAndUpdate();
  w.UpdateStudentInfoText();
}

// Shared by the menu command and the double-click. It marks the document dirty only on kDone and
// leaves the redrawing to those two callers.
void qvlEditingWindowCommands::EditSectionBox(const std::shared_ptr<qvlSectionObject>& section) {
  win_Main& w = Window();
  if (!w.Canvas() || !w.Document() || !section) return;
  const auto outcome = qvlSectionCommands::EditSection(
      *w.Document(), qvlSectionCommands::ContextOf(*w.Document(), w.ThreadedTaskIsRunning()), section,
      WindowRunner(&w));
  if (outcome == qvlSectionCommands::kDone) w.SetDirty(true);
}

// Edits a record picked in a section list and hands the result back to that list. It does not set
// the dirty state: DoShowSectionList does so after the list closes, from DataWasModified().
bool qvlEditingWindowCommands::EditListedSection(QWidget* parent, const std::shared_ptr<zelk_PS::SectionData>& record) {
  win_Main& w = Window();
  if (!w.Document()) return false;
  // qobject_cast gives null for a null parent or another kind of widget, and editing is then
  // allowed. Only a win_Sections parent can turn it off, through AllowEdit().
  auto* list = qobject_cast<win_Sections*>(parent);
  const bool allowEdit = list ? list->AllowEdit() : true;
  // The editor opens above the list that asked for it, or above the main window when there is no
  // parent.
  return qvlSectionCommands::RunEditorOnRecord(*w.Document(),
                                               qvlSectionCommands::ContextOf(*w.Document(), w.ThreadedTaskIsRunning()),
                                               record, allowEdit, WindowRunner(parent ? parent : &w));
}

// ---------------------------------------------------------------- lookup and lists

void qvlEditingWindowCommands::AfterListCommand(bool changed) {
  win_Main& w = Window();
  // The dirty state is only ever raised here; false does not clear it.
  if (changed) w.SetDirty(true);
  if (w.Canvas()) w.Canvas()->RefreshAndUpdate();
  w.RefreshAfterCommand(false);
}

void qvlEditingWindowCommands::DoFindSection() {
  win_Main& w = Window();
  qvlCanvas* canvas = w.Canvas();
  if (!canvas) return;
  if (w.IsHidingSectionDetails()) {
    ShowMessage(kViewingDisabled);
    return;
  }
  QString course, section;
  // course and section are filled by Ask and read only when it answers true.
  if (!win_FindSection::Ask(canvas->GetCourseInfosForCurrentPage(), &w, course, section)) return;
  qvlFind::FindSection(*canvas, course, section);
  AfterListCommand(false);
}

void qvlEditingWindowCommands::DoFindStudent() {
  win_Main& w = Window();
  qvlCanvas* canvas = w.Canvas();
  if (!canvas) return;
  const auto chosen = win_FindStudent::Ask(canvas->GetStudentLocationInfosForCurrentPage(), &w);
  if (!chosen) return;
  // The outer test has shown that a choice was made; the choice itself may hold a null pointer,
  // which is passed on as nullptr.
  qvlFind::FindStudent(*canvas, *chosen ? &**chosen : nullptr);
  AfterListCommand(false);
}

void qvlEditingWindowCommands::DoShowCourses() {
  win_Main& w = Window();
  // The courses come from the document, so no canvas is needed, and nothing is refreshed
  // afterwards.
  if (!w.Document()) return;
  if (w.IsHidingSectionDetails()) {
    ShowMessage(kViewingDisabled);
    return;
  }
  win_Courses window(&w);
  window.BuildFromCourses(w.Document()->pCourses);
  window.ShowModal();
}

void qvlEditingWindowCommands::DoShowSectionList(int type) {
  win_Main& w = Window();
  qvlCanvas* canvas = w.Canvas();
  if (!canvas) return;
  // Hidden details are tested before the running task, so the user gets the message and not a beep
  // when both hold.
  if (w.IsHidingSectionDetails()) {
    ShowMessage(kViewingDisabled);
    return;
  }
  if (w.ThreadedTaskIsRunning()) {
    Beep();
    return;
  }
  win_Sections window(*canvas, type, canvas->GetGradesForCurrentPage(), w.ExportWillBeForScheduleSide(),
                      canvas->LastWidth(), &w);
  // Lets the list switch the main window to another page while it is still open.
  window.showPage = [this](qint64 page) { Window().ShowPageFromCommand(page); };
  // m_editListedSection, when set, replaces EditListedSection as the list's editor. The choice is
  // made each time a list opens, so a later change to the member does not reach a list already
  // open.
  if (m_editListedSection)
    window.editSection = m_editListedSection;
  else
    window.editSection = [this](QWidget* parent, const std::shared_ptr<zelk_PS::SectionData>& record) {
      return EditListedSection(parent, record);
    };
  window.ShowModal();
  // However the window was closed: every change it made is in the document.
  AfterListCommand(window.DataWasModified());
}

void qvlEditingWindowCommands::DoShowStudentList(int type) {
  win_Main& w = Window();
  qvlCanvas* canvas = w.Canvas();
  if (!canvas) return;
  // A list can change the document, so it does not open while a task is running.
  if (w.ThreadedTaskIsRunning()) {
    Beep();
    return;
  }
  win_Students window(*canvas, type, canvas->GetGradesForCurrentPage(), canvas->LastWidth(), &w);
  window.showPage = [this](qint64 page) { Window().ShowPageFromCommand(page); };
  window.ShowModal();
  AfterListCommand(window.DataWasModified());
}

// Edits one student; box may be null, as EditSelectedObject passes it for a student selected
// directly. Missing input gives a beep and not a silent return.
void qvlEditingWindowCommands::DoEditStudent(const std::shared_ptr<qvlStudentObject>& student,
                                             const std::shared_ptr<qvlContainerObject>& box) {
  win_Main& w = Window();
  qvlCanvas* canvas = w.Canvas();
  if (!canvas || !w.Document() || !student) {
    Beep();
    return;
  }
  // details must outlive the window, so it is declared before the inner block. The block destroys
  // the window first, and only then does Finish() report whether anything changed.
  qvlStudentDetails details(*canvas, student, box, w.Document()->pHouses.get(), w.Document()->pTeams.get());
  {
    win_StudentDetails window(details, w.SchedulingForNextYear(), w.Document()->pStudentFields,
                              &w.Document()->pStudentFieldAliases, &w);
    window.SetRuleLines(qvlRuleCommands::StudentRuleLines(*canvas, student->GetStudentID()));
    window.ShowModal();
  }
  // Done, Escape and the close box alike: what was chosen stays.
  AfterListCommand(details.Finish());
}

// ---------------------------------------------------------------- a double-click

void qvlEditingWindowCommands::EditSelectedObject() {
  win_Main& w = Window();
  qvlCanvas* canvas = w.Canvas();
  // A running task or a selection of any size but one ends the double-click without a beep. With
  // exactly one object selected, front() below has a member to return.
  if (!canvas || w.ThreadedTaskIsRunning() || canvas->CountSelectedObjects() != 1) return;
  const auto selected = canvas->Selection()->Members().front();
  const auto place = canvas->GetObjectHierarchyInfo(selected.get());
  // An object the canvas cannot place in its hierarchy is not edited.
  if (!place) {
    Beep();
    return;
  }
  // The order of the cases matters. A student selected directly comes first, then a student hit
  // inside a selected container, and only then the section or group itself. So a double-click on a
  // student within a box opens the student and passes the box along.
  if (auto student = std::dynamic_pointer_cast<qvlStudentObject>(selected)) {
    DoEditStudent(student, nullptr);
  } else if (auto box = std::dynamic_pointer_cast<qvlCollapsableContainerObject>(selected);
             box && std::dynamic_pointer_cast<qvlStudentObject>(canvas->LastContainedObjectHit())) {
    DoEditStudent(std::dynamic_pointer_cast<qvlStudentObject>(canvas->LastContainedObjectHit()), box);
  } else if (std::dynamic_pointer_cast<qvlSectionObject>(selected)) {
    // The dynamic cast in the condition has already proved the type, so a static cast is enough.
    EditSectionBox(std::static_pointer_cast<qvlSectionObject>(selected));
  } else if (auto group = std::dynamic_pointer_cast<qvlGroupObject>(selected)) {
    // An optional without a value means no name came back. An empty text is still a value and goes
    // to RenameGroup, whose answer decides whether the document becomes dirty.
    const std::optional<QString> name = win_SimpleFieldEdit::Ask(
        QStringLiteral("Edit Group Name"), QStringLiteral("Group Name:"), group->GetGroupName(), &w);
    if (name && qvlEditing::RenameGroup(*canvas, group, *name)) w.SetDirty(true);
  }
  // Reached after each of the cases, and also when none matched or the edit changed nothing.
  canvas->RefreshAndUpdate();
  w.UpdateStudentInfoText();
}
