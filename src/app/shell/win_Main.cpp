/*
 * Runs a document window: it ties the control bar, the canvas view, the menus and the subsystems
 * to the one document it holds. SetDocument swaps the document and connects the new canvas, and a
 * page chosen in the grades popup then reaches the canvas through PageChanged. Shell and subsystem
 * commands share one list, which EnableMenuItems and HandleMenuItem read. Saving and loading
 * disable the window between BeginFileWork and EndFileWork and report through a callback. Code
 * that moves the popup without wanting an undo step sets
 * pPageChangeActionsShouldNotAffectUndoRedoStack around the move, and PageChanged reads it.
 */
#include "win_Main.h"

#include "zelk_Application.h"
#include "MenuBar1.h"
#include "StartupProbe.h"
#include "UserServices.h"
#include "cc_ControlBar.h"
#include "qvlCanvas.h"
#include "qvlCanvasPage.h"
#include "qvlCopyStudents.h"
#include "qvlDocument.h"
#include "qvlDocumentFile.h"
#include "qvlNewDocument.h"
#include "qvlPlacementWindowCommands.h"
#include "qvlReportWindowCommands.h"
#include "qvlEditingWindowCommands.h"
#include "qvlSectionObject.h"
#include "win_Progress.h"
#include "zelk_Dialog.h"
#include "zelk_IG_CanvasUndoActions.h"
#include "zelk_IG_CanvasView.h"
#include "zelk_ThreadedTask.h"

#include <QAction>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QScreen>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// A save or load that ends this quickly never shows its progress window.
constexpr int kProgressDelayMs = 200;

}  // namespace

win_Main::win_Main(QWidget* parent) : zelk_DocWindow(parent) {
  setMinimumSize(1000, 660);
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect available = screen->availableGeometry();
    // Nearly fills the primary screen but never goes below the minimum size: 1920 by 1080
    // available gives 1913 by 1050, while 1000 by 680 gives 1000 by 660, since 993 and 650 are
    // both too small.
    resize(std::max(1000, available.width() - 7), std::max(660, available.height() - 30));
  }

  auto* central = new QWidget(this);
  auto* column = new QVBoxLayout(central);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  cc_ControlBar1 = new cc_ControlBar(central);
  m_stack = new QStackedWidget(central);
  m_waitPanel = new QWidget(m_stack);
  auto* waitColumn = new QVBoxLayout(m_waitPanel);
  waitColumn->setContentsMargins(0, 30, 0, 0);
  l_WaitText = new QLabel(QStringLiteral("Loading..."), m_waitPanel);
  l_WaitText->setObjectName(QStringLiteral("l_WaitText"));
  l_WaitText->setAlignment(Qt::AlignHCenter);
  ProgressWheel1 = new QProgressBar(m_waitPanel);
  ProgressWheel1->setObjectName(QStringLiteral("ProgressWheel1"));
  // A range of 0 to 0 turns a QProgressBar into a busy indicator that shows no amount done.
  ProgressWheel1->setRange(0, 0);
  ProgressWheel1->setTextVisible(false);
  ProgressWheel1->setFixedWidth(160);
  waitColumn->addWidget(l_WaitText);
  waitColumn->addSpacing(40);
  waitColumn->addWidget(ProgressWheel1, 0, Qt::AlignHCenter);
  waitColumn->addStretch(1);
  m_stack->addWidget(m_waitPanel);
  column->addWidget(cc_ControlBar1);
  column->addWidget(m_stack, 1);
  setCentralWidget(central);

  connect(cc_ControlBar1, &cc_ControlBar::PageChanged, this, &win_Main::PageChanged);
  connect(cc_ControlBar1, &cc_ControlBar::ToggleFullScreenButtonPushed, this, &win_Main::ToggleFullScreen);

  // The subsystems have to exist before their commands can be gathered. The shell's own commands
  // go into the list first, so they win in HandleMenuItem if a subsystem ever uses the same name.
  m_subsystems = MakeSubsystemCommands(*this);
  m_commands = ShellCommands();
  for (const auto& subsystem : m_subsystems)
    for (qvlWindowCommand& command : subsystem->Commands()) m_commands.push_back(std::move(command));

  MenuBar1::Build(menuBar());
  if (zelk_Application* app = zelk_Application::Instance()) app->AttachMenuBar(menuBar(), this);
  connect(this, &zelk_DocWindow::menusNeedUpdate, this, &win_Main::ScheduleMenuUpdate);
}

win_Main::~win_Main() {
  // A save or load still running is cancelled; its completion never runs.
  m_fileTask.reset();
  if (pThreadedTask) pThreadedTask->KillTask();
  pThreadedTask.reset();
  // The view and the subsystems' windows refer to the canvas the document
  // owns; they go first.
  for (const auto& subsystem : m_subsystems) subsystem->DocumentLeaving();
  // Left to Qt, the view would be deleted as a child widget in the base destructor, which runs
  // after the members of this class are gone. The exchange clears m_view before the delete, so
  // eventFilter ignores events that arrive while the view is being destroyed.
  delete std::exchange(m_view, nullptr);
}

QMenuBar* win_Main::MenuBar() const { return menuBar(); }

// Null until SetDocument has run, so callers test it. The static_cast checks nothing at run time:
// a document in this window must have a qvlCanvas as its canvas.
qvlCanvas* win_Main::Canvas() const { return m_document ? static_cast<qvlCanvas*>(m_document->Canvas()) : nullptr; }

// Needs a document that has a canvas, as both are used without a test. The order matters: the
// subsystems let go of the old contents and the old view is deleted while the old canvas still
// exists; only then is the document replaced and the new canvas connected.
void win_Main::SetDocument(std::unique_ptr<qvlDocument> document) {
  for (const auto& subsystem : m_subsystems) subsystem->DocumentLeaving();
  if (m_view) {
    m_stack->removeWidget(m_view);
    delete std::exchange(m_view, nullptr);
  }
  m_document = std::move(document);
  qvlCanvas* canvas = Canvas();
  canvas->SetWindow(this);
  m_view = new zelk_IG_CanvasView(canvas, m_stack);
  m_view->setObjectName(QStringLiteral("qvlCanvas1"));
  m_view->viewport()->installEventFilter(this);
  StartupProbe::ReportWhenPainted(m_view->viewport(), "document");
  m_stack->addWidget(m_view);
  m_stack->setCurrentWidget(m_view);
  // Only the change to dirty is passed up. Clean travels the other way, from the window's SetDirty
  // to the canvas, so a canvas that becomes clean by itself does not mark the window as saved.
  connect(canvas, &zelk_IG_Canvas::dirtyStateChanged, this, [this](bool dirty) {
    if (dirty) SetDirty(true);
  });
  connect(canvas, &qvlCanvas::studentInfoTextNeedsUpdate, this, &win_Main::UpdateStudentInfoText);
  connect(canvas, &qvlCanvas::studentsMovedByHand, this, &win_Main::StudentsMovedByHand);
  connect(canvas, &zelk_IG_Canvas::selectionChanged, this, &win_Main::ScheduleMenuUpdate);
  connect(canvas, &zelk_IG_Canvas::objectsChanged, this, &win_Main::ScheduleMenuUpdate);
  connect(canvas, &zelk_IG_Canvas::pagesChanged, this, &win_Main::ScheduleMenuUpdate);
  for (const auto& subsystem : m_subsystems) subsystem->DocumentInstalled(*canvas);
  // After a change made without the mouse (undo, redo, a command), the
  // section information shows the selected section as it is now.
  connect(canvas, &zelk_IG_Canvas::objectsChanged, this, [this] {
    if (QGuiApplication::mouseButtons() == Qt::NoButton && Canvas() && ShowingFloatingSectionWindow())
      Canvas()->UpdateSectionInfoWindow(nullptr);
  });

  cc_ControlBar1->SetSchoolName(m_document->pSchoolName.isEmpty() ? QStringLiteral("-") : m_document->pSchoolName);
  UpdateDetailsMaskedSettingOnAllSections(IsHidingSectionDetails());
  // Refilling the popup and going to the first grade can send PageChanged. With the flag set, that
  // page change is not recorded, so a newly installed document does not start with an undo step
  // nobody made.
  pPageChangeActionsShouldNotAffectUndoRedoStack = true;
  RebuildGradesPopup();
  UpdateControlBarGradeLabel();
  cc_ControlBar1->GotoFirstGrade();
  pPageChangeActionsShouldNotAffectUndoRedoStack = false;
  UpdateStudentInfoText();
  canvas->RefreshAndUpdate();
  ScheduleMenuUpdate();
}

// ---------------------------------------------------------------- wait display

void win_Main::DoStartWait(const QString& text) {
  l_WaitText->setText(text);
  m_stack->setCurrentWidget(m_waitPanel);
  // repaint() draws at once, where update() would wait for the event loop, which a caller going
  // straight into long work does not reach in time. DoUpdateWait repaints the wheel for the same
  // reason.
  m_waitPanel->repaint();
  ScheduleMenuUpdate();
}

void win_Main::DoUpdateWait() { ProgressWheel1->repaint(); }

void win_Main::DoEndWait() {
  // With no document installed there is no view to go back to, and the wait panel stays in front.
  if (m_view) m_stack->setCurrentWidget(m_view);
  ScheduleMenuUpdate();
}

// Read from the stack rather than kept in a flag. It is also true before the first document,
// because the wait panel is the first page added and so the current one.
bool win_Main::IsWaiting() const { return m_stack->currentWidget() == m_waitPanel; }

// ---------------------------------------------------------------- state

void win_Main::SetDirty(bool dirty) {
  zelk_DocWindow::SetDirty(dirty);
  // Saving makes the canvas clean along with the window. Dirty is not passed down, since it
  // normally comes from the canvas in the first place.
  if (!dirty && Canvas()) Canvas()->SetDirty(false);
}

bool win_Main::IsHidingSectionDetails() const { return m_document && m_document->pFileSettings.HideSectionDetails(); }

bool win_Main::ExportWillBeForScheduleSide() const { return m_document && m_document->pExportWillBeForScheduleSide; }

// A threaded task counts for as long as the window holds its pointer, not just while it works.
// Saving and loading are not part of this answer; DoCancelClose asks about them separately.
bool win_Main::ThreadedTaskIsRunning() const {
  // A subsystem's run filling or changing the document (an import) counts
  // as the window's task.
  return pThreadedTask != nullptr ||
         std::any_of(m_subsystems.begin(), m_subsystems.end(), [](const auto& s) { return s->IsBusy(); }) ||
         (Canvas() && Canvas()->IsRunningThreadedTask());
}

void win_Main::SetThreadedTask(std::unique_ptr<zelk_ThreadedTaskCore> task) {
  // The old task is told to stop before its object is released. Passing null just ends the current
  // task, after which the scheduled update can turn the document menus on again.
  if (pThreadedTask) pThreadedTask->KillTask();
  pThreadedTask = std::move(task);
  ScheduleMenuUpdate();
}

QString win_Main::GetSectionInfoStatsFields() {
  const QString fields = m_document ? m_document->pSectionInfoStatsFields : QString();
  // Blank text counts as no choice, so "" and "   " both give GENDER. Other text is returned as
  // stored, with any spaces around it, because the trimming is only for the test.
  return fields.trimmed().isEmpty() ? QStringLiteral("GENDER") : fields;
}

std::shared_ptr<TextDictionary> win_Main::GetStudentFieldAliasesLookupDict() {
  // A copy of the document's aliases as they are now: the receiver may keep
  // it, and the document's own list changes with an import.
  return m_document ? std::make_shared<TextDictionary>(m_document->pStudentFieldAliases) : nullptr;
}

bool win_Main::SchedulingForNextYear() { return m_document && m_document->pSchedulingForNextYear; }

// ---------------------------------------------------------------- control bar

QString win_Main::StudentInfoText() const {
  const qvlCanvas* canvas = Canvas();
  if (!canvas) return QStringLiteral("-");
  bool someInvalid = false;
  // Called for its flag alone; the count is dropped. One section without a valid number of slots
  // makes a total meaningless, so the text then says "Unlimited" instead of a sum.
  canvas->CountAllSectionSlots(&someInvalid);
  bool ignored = false;
  const QString space =
      someInvalid ? QStringLiteral("Unlimited") : QString::number(canvas->CountOpenSectionSlots(&ignored));
  // Reads, for example, "Students: 120 (Selected: 5 | Assigned: 90 | Unassigned: 30) -- Sections:
  // 6 | Available space: 42".
  return QStringLiteral("Students: ") + QString::number(canvas->CountStudentsForCurrentPage(true, true)) +
         QStringLiteral(" (Selected: ") + QString::number(canvas->CountSelectedStudents(false, false)) +
         QStringLiteral(" | Assigned: ") + QString::number(canvas->CountFilledSectionSpots()) +
         QStringLiteral(" | Unassigned: ") + QString::number(canvas->CountUnassignedStudents()) + QStringLiteral(")") +
         QStringLiteral(" -- Sections: ") + QString::number(canvas->CountSectionsForCurrentPage()) +
         QStringLiteral(" | Available space: ") + space;
}

void win_Main::UpdateStudentInfoText() { cc_ControlBar1->SetStudentInfo(StudentInfoText()); }

void win_Main::UpdateControlBarGradeLabel() {
  cc_ControlBar1->SetGradeLabel(SchedulingForNextYear() ? QStringLiteral("Next Grade:") : QStringLiteral("Grade:"));
}

void win_Main::RebuildGradesPopup() {
  cc_ControlBar1->ClearGradesPopup();
  qvlCanvas* canvas = Canvas();
  if (!canvas) return;
  // Pages are numbered from 1, and each item carries its page number. ShowPageFromCommand and
  // UndoOrRedo compare the number of items with CountPages() to find out whether the popup has to
  // be refilled.
  for (qint64 n = 1; n <= canvas->CountPages(); ++n)
    if (const auto page = canvas->GetDocumentPage(n)) cc_ControlBar1->AddItemToGradesPopup(page->GetName(), n);
}

void win_Main::RemoveEmptyPages() {
  qvlCanvas* canvas = Canvas();
  if (!canvas) return;
  // Goes from the last page to the first because deleting a page moves the later ones down. With
  // pages 2 and 3 of 4 empty, counting upwards would delete 2, turn the old 3 into the new 2 and
  // step past it.
  for (qint64 n = canvas->CountPages(); n >= 1; --n)
    if (canvas->PageIsEmpty(n)) canvas->DeletePage(n);
}

void win_Main::UpdateDetailsMaskedSettingOnAllSections(bool masked) {
  qvlCanvas* canvas = Canvas();
  if (!canvas) return;
  for (qint64 page = 1; page <= canvas->CountPages(); ++page) {
    const quint32 count = canvas->CountSectionsForPage(page);
    for (quint32 n = 1; n <= count; ++n) {
      if (const auto section = canvas->GetSectionForPage(page, n)) {
        // The setting comes first, so that UpdateDimensions measures the section by what it will
        // now show.
        section->SetDetailsMasked(masked);
        section->UpdateDimensions();
      }
    }
  }
}

void win_Main::PageChanged(qint64 /*gradeLevel*/, qint64 page) {
  qvlCanvas* canvas = Canvas();
  if (!canvas) return;
  // The second argument says whether the change may be undone. It is false while the window itself
  // is moving the popup, as in SetDocument or during an undo, and true when a person picks a
  // grade.
  canvas->SetCurrentPage(page, !pPageChangeActionsShouldNotAffectUndoRedoStack);
  canvas->SetScrollBarValues(0, 0);
  canvas->RefreshAndUpdate();
  UpdateStudentInfoText();
  ScheduleMenuUpdate();
  Q_EMIT pageShown(page);
}

void win_Main::ShowPageFromCommand(qint64 page) {
  qvlCanvas* canvas = Canvas();
  if (!canvas) return;
  // A command may have made the page (its grade's page had gone).
  if (cc_ControlBar1->GradePopup()->count() != canvas->CountPages()) {
    // The popup must list the page before it can be set to it: with 5 items and 6 pages it is
    // refilled first. The flag keeps the refill itself off the undo stack.
    pPageChangeActionsShouldNotAffectUndoRedoStack = true;
    RebuildGradesPopup();
    pPageChangeActionsShouldNotAffectUndoRedoStack = false;
  }
  // Done with the flag off again, so a page change that follows from a command can be undone,
  // unlike the one in SwitchPageFromUndo.
  cc_ControlBar1->SetGradePopupToPage(page);
}

QRect win_Main::DocumentArea() const { return m_stack->contentsRect(); }

// Looks for an existing bar with findChild because QMainWindow::statusBar() would create one just
// by being asked.
QString win_Main::StatusText() const {
  // The status line is made by the first warning; until then there is none.
  const auto* bar = findChild<QStatusBar*>(QString(), Qt::FindDirectChildrenOnly);
  return bar ? bar->currentMessage() : QString();
}

// The result says whether the action was a page change, not whether the page was switched: a page
// number outside the document is skipped and still gives true. For a change from page 2 to page 5,
// undo shows 2 and redo shows 5.
bool win_Main::SwitchPageFromUndo(const std::shared_ptr<zelk_UndoActionCore>& action, bool undo) {
  const auto* change = dynamic_cast<const zelk_IG_CurrentPageChangeUndoAction*>(action.get());
  if (!change) return false;
  const qint64 page = undo ? change->OldPageNum() : change->NewPageNum();
  if (Canvas() && page >= 1 && page <= Canvas()->CountPages()) {
    // Without the flag, replaying a page change would record a new one in the middle of the undo
    // or redo.
    pPageChangeActionsShouldNotAffectUndoRedoStack = true;
    cc_ControlBar1->SetGradePopupToPage(page);
    pPageChangeActionsShouldNotAffectUndoRedoStack = false;
  }
  return true;
}

bool win_Main::ProcessUndoAction(const std::shared_ptr<zelk_UndoActionCore>& action) {
  return SwitchPageFromUndo(action, true);
}

bool win_Main::ProcessRedoAction(const std::shared_ptr<zelk_UndoActionCore>& action) {
  return SwitchPageFromUndo(action, false);
}

void win_Main::ToggleFullScreen() {
  if (isFullScreen())
    showNormal();
  else
    showFullScreen();
  // The button and the menu item both take their state from isFullScreen() after the switch, so
  // they agree with the window and with each other.
  cc_ControlBar1->SetFullScreenShown(isFullScreen());
  if (QAction* item = MenuBar1::Item(menuBar(), QStringLiteral("ViewToggleFullScreen")))
    item->setText(isFullScreen() ? QStringLiteral("Exit Full Screen") : QStringLiteral("Enter Full Screen"));
}

void win_Main::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    // Escape works in both directions: it enters full screen as well as leaving it.
    ToggleFullScreen();
    event->accept();
    return;
  }
  zelk_DocWindow::keyPressEvent(event);
}

bool win_Main::eventFilter(QObject* watched, QEvent* event) {
  if (m_view && watched == m_view->viewport()) {
    if (event->type() == QEvent::MouseButtonDblClick) {
      // Let the press that came with it finish first.
      QTimer::singleShot(0, this, &win_Main::DoDoubleClick);
      // Returning false lets the view handle the double click as well.
      return false;
    }
    // A release may end a click or drag that changed the selection. The filter sees the event
    // before the view does, so the update is put off until the view has dealt with it.
    if (event->type() == QEvent::MouseButtonRelease || event->type() == QEvent::KeyRelease) ScheduleMenuUpdate();
    // Leaving the canvas puts the section information back to the
    // selected section.
    if (event->type() == QEvent::Leave && Canvas() && ShowingFloatingSectionWindow())
      Canvas()->UpdateSectionInfoWindow(nullptr);
  }
  return zelk_DocWindow::eventFilter(watched, event);
}

// Gathers many requests into one update: a command that changes ten objects asks ten times, but
// the menus are worked out once, when control is back in the event loop. The window is the timer's
// context, so nothing runs if it is destroyed first.
void win_Main::ScheduleMenuUpdate() {
  if (m_menuUpdatePending) return;
  m_menuUpdatePending = true;
  QTimer::singleShot(0, this, [this] {
    // Cleared before the update, so that a request made during it schedules another round instead
    // of being lost.
    m_menuUpdatePending = false;
    if (zelk_Application* app = zelk_Application::Instance()) app->UpdateMenus(menuBar(), this);
  });
}

// ---------------------------------------------------------------- saving and loading

void win_Main::BeginFileWork(const QString& text) {
  // The document is the task's until it ends: the window takes no input,
  // and a progress window appears when the work takes a noticeable time.
  setEnabled(false);
  // A window being loaded into may not be visible yet. The progress window then has no parent and
  // blocks the whole application, as there is no visible window for it to belong to.
  pProgressWindow = new win_Progress(isVisible() ? this : nullptr);
  pProgressWindow->setAttribute(Qt::WA_DeleteOnClose);
  pProgressWindow->setWindowModality(isVisible() ? Qt::WindowModal : Qt::ApplicationModal);
  pProgressWindow->SetIndeterminate(text);
  QPointer<win_Progress> progress(pProgressWindow);
  // Work that ends after 120 ms closes the progress window, which deletes it, before the 200 ms
  // are up, so it never flashes on the screen. Work that takes 500 ms shows it for about the last
  // 300.
  QTimer::singleShot(kProgressDelayMs, progress, [progress] {
    if (progress) progress->show();
  });
}

void win_Main::EndFileWork() {
  if (pProgressWindow) pProgressWindow->close();
  pProgressWindow = nullptr;
  setEnabled(true);
}

// done gets false straight away when there is no document or when StartSave returns no task;
// otherwise it is called later, from the event loop's side, once the save has ended. Callers must
// not expect the file to be written when this returns.
void win_Main::WriteDocument(const QString& path, Done done) {
  if (!m_document) {
    done(false);
    return;
  }
  BeginFileWork(QStringLiteral("Saving to file..."));
  // The snapshot is taken before StartSave returns; the text, checksum and
  // writing happen on a worker.
  m_fileTask =
      qvlDocumentFile::StartSave(*m_document, path, this, [this, done](const qvlDocumentFile::Outcome& outcome) {
        // The task is dropped and the window enabled again before done runs, because done may go
        // on to close the window or start other file work.
        m_fileTask.reset();
        EndFileWork();
        // A failure marked saveProblem is not announced here, but done still receives false for
        // it.
        if (!outcome.ok && !outcome.message.isEmpty() && !outcome.saveProblem) ShowMessage(outcome.message);
        done(outcome.ok);
      });
  if (!m_fileTask) {
    // Each BeginFileWork needs its EndFileWork, on this path too, or the window would stay
    // disabled with a progress window about to appear.
    EndFileWork();
    done(false);
  }
}

void win_Main::ReadDocument(const QString& path, Done done) {
  BeginFileWork(QStringLiteral("Loading from file..."));
  // Handles both ways a load can end: the task's completion, and the case below where no task was
  // started, which passes an empty outcome and no document and so takes the failure branch.
  auto finished = [this, done](const qvlDocumentFile::Outcome& outcome, std::unique_ptr<qvlDocument> document) {
    m_fileTask.reset();
    EndFileWork();
    if (!outcome.ok || !document) {
      ShowMessage(outcome.message.isEmpty() ? qvlDocumentFileText::FormatProblemMessage() : outcome.message);
      zelk_DocWindow::SetDirty(false);
      done(false);
      return;
    }
    // The checksum and rules messages are notices, not failures: the document is installed after
    // they have been shown.
    if (!outcome.checksumMessage.isEmpty()) ShowMessage(outcome.checksumMessage);
    if (!outcome.rulesMessage.isEmpty()) ShowMessage(outcome.rulesMessage);
    show();
    SetDocument(std::move(document));
    done(true);
  };
  m_fileTask = qvlDocumentFile::StartOpen(path, this, finished);
  if (!m_fileTask) finished(qvlDocumentFile::Outcome{}, nullptr);
}

// ---------------------------------------------------------------- closing

bool win_Main::DoCancelClose() {
  // Returning true calls the close off. File work refuses it outright with a beep, without
  // offering a choice.
  if (IsSavingOrLoading()) {
    Beep();
    return true;
  }
  if (ThreadedTaskIsRunning()) {
    // With no unsaved changes there is nothing to lose, so the window may close without a question
    // although a task is running.
    if (!IsDirty()) return false;
    zelk_Dialog dialog(zelk_Dialog::kIconCaution,
                       QStringLiteral("There is a task still running on your document \"") + TrueTitle() +
                           QStringLiteral("\", are you sure you want to close it and lose any changes?"),
                       QStringLiteral("Changes cannot be saved unless the task is allowed to finish first. "));
    dialog.SetButtons(QStringLiteral("Do Not Close"), QString(), QStringLiteral("Close and Lose All Changes"));
    dialog.SetDefaultButton(zelk_Dialog::kActionButton);
    dialog.SetParent(this);
    // Only the button that gives up the changes lets the close go on; any other result keeps the
    // window open.
    return dialog.ShowModalForButton() != zelk_Dialog::kAlternateButton;
  }
  return zelk_DocWindow::DoCancelClose();
}

void win_Main::closeEvent(QCloseEvent* event) {
  zelk_DocWindow::closeEvent(event);
  if (!event->isAccepted()) return;
  // Reached only when the base class has accepted the close, so a close that was called off leaves
  // the task running.
  if (pThreadedTask) pThreadedTask->KillTask();
}

// ---------------------------------------------------------------- commands

namespace {

// A name the menu bar does not have is passed over silently, so a command without a menu item does
// no harm here.
void Enable(QMenuBar* bar, const char* name, bool on = true) {
  if (QAction* item = MenuBar1::Item(bar, QString::fromUtf8(name))) item->setEnabled(on);
}

void EnableWholeMenu(QMenuBar* bar, const char* name, bool on) {
  if (QMenu* menu = MenuBar1::Menu(bar, QString::fromUtf8(name)))
    for (QAction* item : menu->actions())
      if (!item->isSeparator()) item->setEnabled(on);
}

}  // namespace

// The rules for EditClear and EditCopy use Canvas() without a test. They can, because
// EnableMenuItems returns before asking any rule when there is no canvas; asking them from
// elsewhere needs the same check first.
std::vector<qvlWindowCommand> win_Main::ShellCommands() {
  // Undo and Redo are enabled, and named, in EnableMenuItems.
  return {
      {"EditUndo", {}, [this] { DoUndo(); }},
      {"EditRedo", {}, [this] { DoRedo(); }},
      {"EditClear", [this] { return Canvas()->HasSelection(); }, [this] { DoDeleteSelection(); }},
      {"EditCopy", [this] { return qvlCopyStudents::HasRows(*Canvas()); }, [this] { DoCopyStudents(); }},
      {"EditSelectAll", {}, [this] { DoSelectAll(); }},
      {"ViewToggleFullScreen", {}, [this] { ToggleFullScreen(); }},
  };
}

QStringList win_Main::CommandNames() const {
  QStringList names;
  for (const qvlWindowCommand& command : m_commands) names << QString::fromUtf8(command.name);
  return names;
}

void win_Main::EnableMenuItems(QMenuBar* bar) {
  qvlCanvas* canvas = Canvas();
  // While a task owns the document, or there is none yet, the menus that act
  // on it are off as a whole and no subsystem is asked.
  if (ThreadedTaskIsRunning() || !canvas) {
    Enable(bar, "FileSave", false);
    Enable(bar, "FileSaveAs", false);
    for (const char* menu : {"StudentsMenu", "SectionsMenu", "ViewMenu", "LayoutMenu"})
      EnableWholeMenu(bar, menu, false);
    // Has to follow the loop, which has just switched off the whole View menu. Full screen
    // concerns the window and not the document, so it stays available.
    Enable(bar, "ViewToggleFullScreen");
    return;
  }
  for (const auto& subsystem : m_subsystems) subsystem->PrepareEnabling();
  // Undo and Redo have no rule, so this loop always enables them. The lines below then set their
  // real state and must stay after it.
  for (const qvlWindowCommand& command : m_commands) Enable(bar, command.name, !command.enabled || command.enabled());

  QAction* undo = MenuBar1::Item(bar, QStringLiteral("EditUndo"));
  QAction* redo = MenuBar1::Item(bar, QStringLiteral("EditRedo"));
  if (undo) {
    const bool can = canvas->CanUndo();
    // An undo text of "Delete" makes the item read "Undo Delete"; with nothing to undo it goes
    // back to plain "Undo" and is disabled.
    undo->setText(can ? QStringLiteral("Undo ") + canvas->GetUndoMenuText() : QStringLiteral("Undo"));
    undo->setEnabled(can);
  }
  if (redo) {
    const bool can = canvas->CanRedo();
    redo->setText(can ? QStringLiteral("Redo ") + canvas->GetRedoMenuText() : QStringLiteral("Redo"));
    redo->setEnabled(can);
  }
}

// False means the name is not one of this window's commands. The enabling rule is not asked again,
// which is why handlers such as DoSelectAll check for a running task or a missing canvas
// themselves and beep.
bool win_Main::HandleMenuItem(const QString& name) {
  const auto found = std::find_if(m_commands.begin(), m_commands.end(),
                                  [&name](const qvlWindowCommand& c) { return name == QLatin1String(c.name); });
  if (found == m_commands.end()) return false;
  found->run();
  return true;
}

void win_Main::DoUndo() { UndoOrRedo(true); }

void win_Main::DoRedo() { UndoOrRedo(false); }

void win_Main::UndoOrRedo(bool undo) {
  if (ThreadedTaskIsRunning() || !Canvas()) {
    Beep();
    return;
  }
  if (!(undo ? Canvas()->Undo() : Canvas()->Redo())) {
    Beep();
    return;
  }
  // A step may take away or bring back the page it made.
  if (cc_ControlBar1->GradePopup()->count() != Canvas()->CountPages()) {
    // Refilling loses the popup's choice, so it is set back to the page the canvas is on. The flag
    // stops both moves from adding a step to the stack that was just used.
    pPageChangeActionsShouldNotAffectUndoRedoStack = true;
    RebuildGradesPopup();
    cc_ControlBar1->SetGradePopupToPage(Canvas()->GetCurrentPage());
    pPageChangeActionsShouldNotAffectUndoRedoStack = false;
  }
  UpdateStudentInfoText();
}

void win_Main::DoDeleteSelection() {
  if (ThreadedTaskIsRunning() || !Canvas()) {
    Beep();
    return;
  }
  Canvas()->DeleteSelection();
  RefreshAfterCommand(false);
}

// For commands that changed the document outside the view. DoDeleteSelection passes false, which
// leaves the keyboard focus where it is.
void win_Main::RefreshAfterCommand(bool focusCanvas) {
  UpdateStudentInfoText();
  if (CanvasView()) {
    CanvasView()->viewport()->update();
    if (focusCanvas) CanvasView()->setFocus();
  }
  ScheduleMenuUpdate();
}

void win_Main::DoCopyStudents() {
  const QString text = Canvas() ? qvlCopyStudents::ClipboardText(*Canvas()) : QString();
  // Empty text covers both a missing canvas and nothing to copy; the clipboard then keeps what it
  // had.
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
  // The control bar shows the number of selected students, so it is refreshed after the selection
  // changes.
  UpdateStudentInfoText();
}

void win_Main::DoDoubleClick() { Commands<qvlEditingWindowCommands>().EditSelectedObject(); }

void win_Main::StudentsMovedByHand(const std::vector<std::shared_ptr<qvlStudentObject>>& students) {
  Commands<qvlPlacementWindowCommands>().StudentsMovedByHand(students);
}

// Asks a static function rather than this window's own subsystem object, so every document window
// gets the same answer.
bool win_Main::ShowingFloatingSectionWindow() { return qvlReportWindowCommands::ShowingFloatingSectionWindow(); }

void win_Main::SetInfoFromSection(const std::shared_ptr<qvlSectionObject>& section, const QString& statsFields,
                                  bool nextYear, bool hideDetails, const std::shared_ptr<TextDictionary>& aliases) {
  Commands<qvlReportWindowCommands>().SetInfoFromSection(section, statsFields, nextYear, hideDetails, aliases);
}
