// The document window's student commands that choose students by their
// values: "Select Students..." and "Move Selected Students Into Home Rooms".

#include "UserServices.h"
#include "qvlAutoDistribute.h"
#include "qvlCanvas.h"
#include "qvlDocument.h"
#include "qvlHomeRoomMove.h"
#include "qvlSelectStudents.h"
#include "win_ChooseHRField.h"
#include "win_Main.h"
#include "win_SelectStudents.h"
#include "zelk_IG_CanvasView.h"

// Needs an idle window with a canvas and a document before the dialog opens. The selection is
// brought into view only after Run has made it; the info text, the view and the menus are then
// brought up to date.
void win_Main::DoSelectStudents() {
  qvlCanvas* canvas = Canvas();
  if (ThreadedTaskIsRunning() || !canvas || !m_document) {
    Beep();
    return;
  }
  const auto choice = win_SelectStudents::Ask(m_document->pStudentFields, m_document->pStudentFieldAliases, this);
  if (!choice) return;
  qvlSelectStudents::Run(*canvas, *choice, SchedulingForNextYear());
  canvas->MakeSelectedObjectsVisible(true, true, 0, 50);
  UpdateStudentInfoText();
  if (CanvasView()) {
    CanvasView()->viewport()->update();
    CanvasView()->setFocus();
  }
  ScheduleMenuUpdate();
}

// The reassignment question comes before the field dialog, so a no ends the command early; the run
// itself is left to RunAutoDistribute.
void win_Main::DoMoveSelectedStudentsIntoHomeRooms() {
  qvlCanvas* canvas = Canvas();
  if (ThreadedTaskIsRunning() || !canvas || !m_document) {
    Beep();
    return;
  }
  if (!qvlAutoDistribute::ConfirmReassign(*canvas)) return;
  const auto field = win_ChooseHRField::Ask(this);
  if (!field) return;
  RunAutoDistribute(qvlHomeRoomMove::Options(*canvas, *field));
}
