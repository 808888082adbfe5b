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

qvlSectionCommands::RunEditor WindowRunner(QWidget* parent) {
  return [parent](qvlSectionEditor& editor, QString* maskedLabel) {
    return win_EditSection::Run(editor, maskedLabel, parent);
  };
}

}  // namespace

std::vector<qvlWindowCommand> qvlEditingWindowCommands::Commands() {
  win_Main& window = Window();
  const auto notScheduleSide = [&window] { return !window.ExportWillBeForScheduleSide(); };
  const auto oneSectionSelected = [&window] {
    return window.Canvas()->CountSelectedObjects() == 1 && window.Canvas()->CountSelectedSections() == 1;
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
  // Changing the settings while a task owns the document would race it.
  if (Window().ThreadedTaskIsRunning() || !Window().Document()) {
    Beep();
    return;
  }
  if (!win_FileSettings::Edit(Window().Document()->pFileSettings, &Window())) return;
  Window().SetDirty(true);
  Window().UpdateDetailsMaskedSettingOnAllSections(Window().IsHidingSectionDetails());
  Window().Canvas()->RefreshAndUpdate();
  if (Window().CanvasView()) Window().CanvasView()->viewport()->repaint();
}

void qvlEditingWindowCommands::DoMakeSelectedSectionDependentOnly() {
  if (!Window().Canvas()) return;
  qvlDocumentCommands::Context context;
  context.hidingSectionDetails = Window().IsHidingSectionDetails();
  context.scheduleSide = Window().ExportWillBeForScheduleSide();
  context.busy = Window().ThreadedTaskIsRunning();
  if (qvlDocumentCommands::MakeSelectedSectionDependentOnly(*Window().Canvas(), context))
    Window().UpdateStudentInfoText();
}

void qvlEditingWindowCommands::DoAddNewSection() {
  if (!Window().Canvas() || !Window().Document()) return;
  const auto outcome = qvlSectionCommands::AddNewSection(
      *Window().Document(), qvlSectionCommands::ContextOf(*Window().Document(), Window().ThreadedTaskIsRunning()),
      WindowRunner(&Window()));
  if (outcome != qvlSectionCommands::kDone) return;
  Window().UpdateStudentInfoText();
  Window().SetDirty(true);
  Window().Canvas()->RefreshAndUpdate();
}

void qvlEditingWindowCommands::DoAddNewDependentOnlySection() {
  if (!Window().Canvas() || !Window().Document()) return;
  const auto outcome = qvlSectionCommands::AddNewDependentOnlySection(
      *Window().Document(), qvlSectionCommands::ContextOf(*Window().Document(), Window().ThreadedTaskIsRunning()),
      WindowRunner(&Window()));
  if (outcome == qvlSectionCommands::kDone) Window().SetDirty(true);
}

void qvlEditingWindowCommands::DoEditSelectedSection() {
  qvlCanvas* canvas = Window().Canvas();
  if (!canvas || canvas->CountSelectedObjects() != 1 || !canvas->GetFirstSelectedSection()) {
    Beep();
    return;
  }
  EditSectionBox(canvas->GetFirstSelectedSection());
  canvas->RefreshAndUpdate();
  Window().UpdateStudentInfoText();
}

void qvlEditingWindowCommands::EditSectionBox(const std::shared_ptr<qvlSectionObject>& section) {
  if (!Window().Canvas() || !Window().Document() || !section) return;
  const auto outcome = qvlSectionCommands::EditSection(
      *Window().Document(), qvlSectionCommands::ContextOf(*Window().Document(), Window().ThreadedTaskIsRunning()),
      section, WindowRunner(&Window()));
  if (outcome == qvlSectionCommands::kDone) Window().SetDirty(true);
}

bool qvlEditingWindowCommands::EditListedSection(QWidget* parent, const std::shared_ptr<zelk_PS::SectionData>& record) {
  if (!Window().Document()) return false;
  auto* list = qobject_cast<win_Sections*>(parent);
  const bool allowEdit = list ? list->AllowEdit() : true;
  return qvlSectionCommands::RunEditorOnRecord(
      *Window().Document(), qvlSectionCommands::ContextOf(*Window().Document(), Window().ThreadedTaskIsRunning()),
      record, allowEdit, WindowRunner(parent ? parent : &Window()));
}

// ---------------------------------------------------------------- lookup and lists

void qvlEditingWindowCommands::AfterListCommand(bool changed) {
  if (changed) Window().SetDirty(true);
  if (Window().Canvas()) Window().Canvas()->RefreshAndUpdate();
  Window().UpdateStudentInfoText();
  if (Window().CanvasView()) Window().CanvasView()->viewport()->update();
  Window().ScheduleMenuUpdate();
}

void qvlEditingWindowCommands::DoFindSection() {
  qvlCanvas* canvas = Window().Canvas();
  if (!canvas) return;
  if (Window().IsHidingSectionDetails()) {
    ShowMessage(kViewingDisabled);
    return;
  }
  QString course, section;
  if (!win_FindSection::Ask(canvas->GetCourseInfosForCurrentPage(), &Window(), course, section)) return;
  qvlFind::FindSection(*canvas, course, section);
  AfterListCommand(false);
}

void qvlEditingWindowCommands::DoFindStudent() {
  qvlCanvas* canvas = Window().Canvas();
  if (!canvas) return;
  const auto chosen = win_FindStudent::Ask(canvas->GetStudentLocationInfosForCurrentPage(), &Window());
  if (!chosen) return;
  qvlFind::FindStudent(*canvas, *chosen ? &**chosen : nullptr);
  AfterListCommand(false);
}

void qvlEditingWindowCommands::DoShowCourses() {
  if (!Window().Document()) return;
  if (Window().IsHidingSectionDetails()) {
    ShowMessage(kViewingDisabled);
    return;
  }
  win_Courses window(&Window());
  window.BuildFromCourses(Window().Document()->pCourses);
  window.ShowModal();
}

void qvlEditingWindowCommands::DoShowSectionList(int type) {
  qvlCanvas* canvas = Window().Canvas();
  if (!canvas) return;
  if (Window().IsHidingSectionDetails()) {
    ShowMessage(kViewingDisabled);
    return;
  }
  if (Window().ThreadedTaskIsRunning()) {
    Beep();
    return;
  }
  win_Sections window(*canvas, type, canvas->GetGradesForCurrentPage(), Window().ExportWillBeForScheduleSide(),
                      canvas->LastWidth(), &Window());
  window.showPage = [this](qint64 page) { Window().ShowPageFromCommand(page); };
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
  qvlCanvas* canvas = Window().Canvas();
  if (!canvas) return;
  if (Window().ThreadedTaskIsRunning()) {
    Beep();
    return;
  }
  win_Students window(*canvas, type, canvas->GetGradesForCurrentPage(), canvas->LastWidth(), &Window());
  window.showPage = [this](qint64 page) { Window().ShowPageFromCommand(page); };
  window.ShowModal();
  AfterListCommand(window.DataWasModified());
}

void qvlEditingWindowCommands::DoEditStudent(const std::shared_ptr<qvlStudentObject>& student,
                                             const std::shared_ptr<qvlContainerObject>& box) {
  qvlCanvas* canvas = Window().Canvas();
  if (!canvas || !Window().Document() || !student) {
    Beep();
    return;
  }
  qvlStudentDetails details(*canvas, student, box, Window().Document()->pHouses.get(),
                            Window().Document()->pTeams.get());
  {
    win_StudentDetails window(details, Window().SchedulingForNextYear(), Window().Document()->pStudentFields,
                              &Window().Document()->pStudentFieldAliases, &Window());
    window.SetRuleLines(qvlRuleCommands::StudentRuleLines(*canvas, student->GetStudentID()));
    window.ShowModal();
  }
  // Done, Escape and the close box alike: what was chosen stays.
  AfterListCommand(details.Finish());
}

// ---------------------------------------------------------------- a double-click

void qvlEditingWindowCommands::EditSelectedObject() {
  qvlCanvas* canvas = Window().Canvas();
  if (!canvas || Window().ThreadedTaskIsRunning() || canvas->CountSelectedObjects() != 1) return;
  const auto selected = canvas->Selection()->Members().front();
  const auto place = canvas->GetObjectHierarchyInfo(selected.get());
  if (!place) {
    Beep();
    return;
  }
  if (auto student = std::dynamic_pointer_cast<qvlStudentObject>(selected)) {
    DoEditStudent(student, nullptr);
  } else if (auto box = std::dynamic_pointer_cast<qvlCollapsableContainerObject>(selected);
             box && std::dynamic_pointer_cast<qvlStudentObject>(canvas->LastContainedObjectHit())) {
    DoEditStudent(std::dynamic_pointer_cast<qvlStudentObject>(canvas->LastContainedObjectHit()), box);
  } else if (std::dynamic_pointer_cast<qvlSectionObject>(selected)) {
    EditSectionBox(std::static_pointer_cast<qvlSectionObject>(selected));
  } else if (auto group = std::dynamic_pointer_cast<qvlGroupObject>(selected)) {
    const std::optional<QString> name = win_SimpleFieldEdit::Ask(
        QStringLiteral("Edit Group Name"), QStringLiteral("Group Name:"), group->GetGroupName(), &Window());
    if (name && qvlEditing::RenameGroup(*canvas, group, *name)) Window().SetDirty(true);
  }
  canvas->RefreshAndUpdate();
  Window().UpdateStudentInfoText();
}
