// The document window's placement-rule commands. What they change and
// report is src/placement's qvlRuleCommands and src/reports' qvlRuleReport;
// these collect the choice and show the result.

#include "UserServices.h"
#include "qvlCanvas.h"
#include "qvlDocument.h"
#include "qvlRuleCommands.h"
#include "qvlRuleReport.h"
#include "win_Main.h"
#include "win_PlacementRules.h"
#include "win_TextReport.h"
#include "zelk_IG_CanvasView.h"

#include <QStatusBar>
#include <QTimer>

win_PlacementRules* win_Main::PlacementRulesWindow() const { return m_rulesWindow; }

QString win_Main::StatusText() const {
  // The status line is made by the first warning; until then there is none.
  const auto* bar = findChild<QStatusBar*>(QString(), Qt::FindDirectChildrenOnly);
  // Searches the direct children because statusBar() would create a bar merely by being asked.
  return bar ? bar->currentMessage() : QString();
}

// Only the dirty mark depends on the change; the rule marks, the view and the menus are brought up
// to date even after a refused command.
void win_Main::AfterRuleCommand(bool changed) {
  if (changed) SetDirty(true);
  UpdateRuleMarks();
  if (CanvasView()) CanvasView()->viewport()->update();
  ScheduleMenuUpdate();
}

namespace {
// The rule commands change the document: none while a task owns it.
template <class Command>
bool RunRuleCommand(win_Main& window, Command command) {
  // A refusal beeps and returns false, which AfterRuleCommand reads as no change, so the document
  // is not marked dirty.
  qvlCanvas* canvas = window.Canvas();
  if (window.ThreadedTaskIsRunning() || !canvas) {
    Beep();
    return false;
  }
  return command(*canvas);
}
}  // namespace

void win_Main::DoKeepSelectedApart() { AfterRuleCommand(RunRuleCommand(*this, qvlRuleCommands::KeepSelectedApart)); }

void win_Main::DoKeepSelectedTogether() {
  AfterRuleCommand(RunRuleCommand(*this, qvlRuleCommands::KeepSelectedTogether));
}

void win_Main::DoPinSelected() { AfterRuleCommand(RunRuleCommand(*this, qvlRuleCommands::PinSelected)); }

void win_Main::DoUnpinSelected() { AfterRuleCommand(RunRuleCommand(*this, qvlRuleCommands::UnpinSelected)); }

// Keeps a single rules window: the first call makes it, and a call while it is open refreshes it
// and brings it to the front.
void win_Main::DoShowPlacementRules() {
  qvlCanvas* canvas = Canvas();
  if (!canvas) return;
  if (!m_rulesWindow) {
    m_rulesWindow = new win_PlacementRules(
        *canvas, [this](const std::vector<qint64>& ids) { ShowRuleStudents(ids); }, this);
    // Closing deletes the window, so m_rulesWindow must not outlive it, or the next call would
    // refresh a deleted object.
    m_rulesWindow->setAttribute(Qt::WA_DeleteOnClose);
    // Passed as a function and not as a value, because a task may start or end while the window is
    // open.
    m_rulesWindow->SetBusyCheck([this] { return ThreadedTaskIsRunning(); });
  } else {
    m_rulesWindow->Refresh();
  }
  m_rulesWindow->show();
  m_rulesWindow->raise();
  m_rulesWindow->activateWindow();
}

void win_Main::DoCheckPlacementRules() {
  if (!Canvas()) return;
  ShowTextReport(this, qvlReports::RuleReportTitle(), qvlReports::BuildRuleReport(*Canvas()));
}

void win_Main::ShowRuleStudents(const std::vector<qint64>& ids) {
  qvlCanvas* canvas = Canvas();
  if (!canvas) return;
  const qint64 page = qvlRuleCommands::PageOfStudents(*canvas, ids);
  // Page 0 means that no page was found for these students; the current page and selection are
  // then left alone.
  if (page == 0) {
    ShowMessage(QStringLiteral("The rule's students are not in the document."));
    return;
  }
  // The page is turned only when it differs, so students on the page already showing just become
  // the selection.
  if (page != canvas->GetCurrentPage()) ShowPageFromCommand(page);
  qvlRuleCommands::SelectStudents(*canvas, ids);
  UpdateStudentInfoText();
  if (CanvasView()) CanvasView()->viewport()->update();
  ScheduleMenuUpdate();
}

void win_Main::StudentsMovedByHand(const std::vector<std::shared_ptr<qvlStudentObject>>& students) {
  qvlCanvas* canvas = Canvas();
  if (!canvas) return;
  // Said at once, and kept until the next hand move says something else.
  const QString warning = qvlRuleCommands::MoveWarning(*canvas, students);
  // Only a real warning goes through statusBar(), which creates the bar if needed; an empty one
  // clears a bar that exists and never makes one.
  if (!warning.isEmpty()) {
    statusBar()->showMessage(warning);
    if (isVisible()) statusBar()->show();
  } else if (auto* bar = findChild<QStatusBar*>(QString(), Qt::FindDirectChildrenOnly))
    bar->clearMessage();
  UpdateRuleMarks();
}

// Gathers several requests into one update: three calls before the event loop runs again start one
// timer. If UpdateRuleMarks runs directly in the meantime, it clears the flag and the queued call
// does nothing.
void win_Main::ScheduleRuleMarks() {
  if (m_ruleMarksPending) return;
  m_ruleMarksPending = true;
  QTimer::singleShot(0, this, [this] {
    if (m_ruleMarksPending) UpdateRuleMarks();
  });
}

void win_Main::UpdateRuleMarks() {
  // Cleared before the canvas is tested, so that a missing canvas cannot leave the flag set and
  // block later scheduling.
  m_ruleMarksPending = false;
  // The marks are worked out for the current page only, so they need another update once a
  // different page is shown.
  if (qvlCanvas* canvas = Canvas())
    canvas->SetMarkedSections(qvlRuleCommands::MarkedSections(*canvas, canvas->GetCurrentPage()));
}
