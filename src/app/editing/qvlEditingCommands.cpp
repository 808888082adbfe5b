// The document window's lookup and list commands: Find (sections and
// students), Show Courses, the section and student lists, and the student
// details opened by a double-click. The windows only show and collect; the
// changes are the editing library's.

#include "UserServices.h"
#include "cc_ControlBar.h"
#include "qvlCanvas.h"
#include "qvlDocument.h"
#include "qvlFind.h"
#include "qvlSectionLists.h"
#include "qvlStudentChanges.h"
#include "qvlStudentObject.h"
#include "win_Courses.h"
#include "win_FindSection.h"
#include "win_FindStudent.h"
#include "qvlRuleCommands.h"
#include "win_Main.h"
#include "win_Sections.h"
#include "win_StudentDetails.h"
#include "win_Students.h"
#include "zelk_IG_CanvasView.h"
#include "zelk_PS.h"

#include <QComboBox>

namespace {
const QString kViewingDisabled = QStringLiteral("Viewing section details has been disabled for this file.");
}

void win_Main::ShowPageFromCommand(qint64 page) {
  qvlCanvas* canvas = Canvas();
  // Without a canvas there are no pages to count or show.
  if (!canvas) return;
  // A command may have made the page (its grade's page had gone).
  if (cc_ControlBar1->GradePopup()->count() != canvas->CountPages()) {
    // The flag is up only while the popup is rebuilt and down again before the page is chosen
    // below, so that last step runs as an ordinary page change.
    pPageChangeActionsShouldNotAffectUndoRedoStack = true;
    RebuildGradesPopup();
    pPageChangeActionsShouldNotAffectUndoRedoStack = false;
  }
  cc_ControlBar1->SetGradePopupToPage(page);
}

void win_Main::AfterListCommand(bool changed) {
  // Passing false leaves the dirty state as it was, so earlier unsaved changes stay marked.
  if (changed) SetDirty(true);
  if (Canvas()) Canvas()->RefreshAndUpdate();
  UpdateStudentInfoText();
  if (CanvasView()) CanvasView()->viewport()->update();
  ScheduleMenuUpdate();
}

void win_Main::DoFindSection() {
  qvlCanvas* canvas = Canvas();
  if (!canvas) return;
  if (IsHidingSectionDetails()) {
    ShowMessage(kViewingDisabled);
    return;
  }
  QString course, section;
  // When Ask answers false, course and section are not used and the window is left as it was.
  if (!win_FindSection::Ask(canvas->GetCourseInfosForCurrentPage(), this, course, section)) return;
  qvlFind::FindSection(*canvas, course, section);
  AfterListCommand(false);
}

void win_Main::DoFindStudent() {
  qvlCanvas* canvas = Canvas();
  if (!canvas) return;
  const auto chosen = win_FindStudent::Ask(canvas->GetStudentLocationInfosForCurrentPage(), this);
  if (!chosen) return;
  // There are two levels here: an empty chosen ends the command above, while a chosen that holds a
  // null pointer still reaches FindStudent, as nullptr.
  qvlFind::FindStudent(*canvas, *chosen ? &**chosen : nullptr);
  AfterListCommand(false);
}

void win_Main::DoShowCourses() {
  // This needs only the document and no canvas, and nothing is refreshed after the window closes.
  if (!m_document) return;
  if (IsHidingSectionDetails()) {
    ShowMessage(kViewingDisabled);
    return;
  }
  win_Courses window(this);
  window.BuildFromCourses(m_document->pCourses);
  window.ShowModal();
}

void win_Main::DoShowSectionList(int type) {
  qvlCanvas* canvas = Canvas();
  if (!canvas) return;
  if (IsHidingSectionDetails()) {
    ShowMessage(kViewingDisabled);
    return;
  }
  // The hidden-details check comes first, so a file with hidden details gives the message even
  // while a task runs; the beep is for the task alone.
  if (ThreadedTaskIsRunning()) {
    Beep();
    return;
  }
  win_Sections window(*canvas, type, canvas->GetGradesForCurrentPage(), ExportWillBeForScheduleSide(),
                      canvas->LastWidth(), this);
  window.showPage = [this](qint64 page) { ShowPageFromCommand(page); };
  // An editor set in m_editListedSection takes the place of the built-in one. In both cases the
  // window gets a callable before ShowModal starts.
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

void win_Main::DoShowStudentList(int type) {
  qvlCanvas* canvas = Canvas();
  if (!canvas) return;
  // The student lists have no check for hidden section details, only the one for a running task.
  if (ThreadedTaskIsRunning()) {
    Beep();
    return;
  }
  win_Students window(*canvas, type, canvas->GetGradesForCurrentPage(), canvas->LastWidth(), this);
  window.showPage = [this](qint64 page) { ShowPageFromCommand(page); };
  window.ShowModal();
  AfterListCommand(window.DataWasModified());
}

void win_Main::DoEditStudent(const std::shared_ptr<qvlStudentObject>& student,
                             const std::shared_ptr<qvlContainerObject>& box) {
  qvlCanvas* canvas = Canvas();
  if (!canvas || !m_document || !student) {
    Beep();
    return;
  }
  // details stands outside the inner block because it must outlive the window that works on it.
  // The window is gone by the time Finish() is called, and the result of Finish() decides whether
  // the document becomes dirty. The houses and teams are passed as raw pointers, so the document
  // has to keep them until then.
  qvlStudentDetails details(*canvas, student, box, m_document->pHouses.get(), m_document->pTeams.get());
  {
    win_StudentDetails window(details, SchedulingForNextYear(), m_document->pStudentFields,
                              &m_document->pStudentFieldAliases, this);
    window.SetRuleLines(qvlRuleCommands::StudentRuleLines(*canvas, student->GetStudentID()));
    window.ShowModal();
  }
  // Done, Escape and the close box alike: what was chosen stays.
  AfterListCommand(details.Finish());
}
