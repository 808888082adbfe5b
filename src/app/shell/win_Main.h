#pragma once
// The window of one open document: the document canvas under a control bar,
// the wait display that covers the canvas while a background task runs, the
// saving and loading behind a progress window, menu enabling and the
// document's commands.

#include "qvlCanvasWindow.h"
#include "qvlWindowCommands.h"
#include "zelk_DocWindow.h"

#include <QPointer>

#include <functional>
#include <memory>
#include <vector>

class QLabel;
class QProgressBar;
class QStackedWidget;
class cc_ControlBar;
class qvlCanvas;
class qvlDocument;
class qvlSectionObject;
class qvlStudentObject;
class win_Progress;
class zelk_IG_CanvasView;
class zelk_ThreadedTaskCore;

class win_Main : public zelk_DocWindow, public qvlCanvasWindow {
  Q_OBJECT

 public:
  explicit win_Main(QWidget* parent = nullptr);
  ~win_Main() override;

  // Installs a document (a new one, or one just read) and shows its first
  // page; page switches made here record no undo step.
  void SetDocument(std::unique_ptr<qvlDocument> document);
  qvlDocument* Document() const { return m_document.get(); }
  qvlCanvas* Canvas() const;
  zelk_IG_CanvasView* CanvasView() const { return m_view; }
  cc_ControlBar* ControlBar() const { return cc_ControlBar1; }
  QLabel* WaitText() const { return l_WaitText; }
  QMenuBar* MenuBar() const;

  void DoStartWait(const QString& text);
  void DoUpdateWait();
  void DoEndWait();
  bool IsWaiting() const;

  void SetDirty(bool dirty) override;
  bool IsHidingSectionDetails() const;
  bool ExportWillBeForScheduleSide() const;
  bool IsRunningThreadedTask() const { return pThreadedTask != nullptr; }
  bool ThreadedTaskIsRunning() const;
  // A background task of this window (the window owns it; null clears).
  void SetThreadedTask(std::unique_ptr<zelk_ThreadedTaskCore> task);

  void UpdateStudentInfoText();
  QString StudentInfoText() const;
  void UpdateControlBarGradeLabel();
  void RebuildGradesPopup();
  void RemoveEmptyPages();
  void UpdateDetailsMaskedSettingOnAllSections(bool masked);
  void ToggleFullScreen();

  // The commands of this window: the shell's own (undo and redo, delete,
  // copy, select all, full screen) and every subsystem's, registered when the
  // window is made (see qvlWindowCommands.h).
  bool HandleMenuItem(const QString& name) override;
  void EnableMenuItems(QMenuBar* bar) override;
  // The names of the registered commands, the shell's first, each once.
  QStringList CommandNames() const;
  // The commands object of one subsystem, e.g. Commands<qvlExportWindowCommands>().
  template <class T>
  T& Commands() const {
    for (const auto& subsystem : m_subsystems)
      if (auto* commands = dynamic_cast<T*>(subsystem.get())) return *commands;
    qFatal("win_Main: a subsystem's commands were not registered");
  }
  void DoUndo();
  void DoRedo();
  // Edit > Delete: what the Delete key does on the canvas.
  void DoDeleteSelection();
  // Edit > Copy: the picked students as rows on the clipboard.
  void DoCopyStudents();
  void DoSelectAll();
  // A double-click on the canvas (the editing commands say what it opens).
  void DoDoubleClick();
  // Shows a page a command made or chose, making the page list anew when
  // the command added the page.
  void ShowPageFromCommand(qint64 page);
  // The menus follow the window's state when the event loop is next free.
  void ScheduleMenuUpdate();
  // After a command changed the canvas: the student line, a repaint and the
  // menus; with focusCanvas the keyboard goes back to the canvas.
  void RefreshAfterCommand(bool focusCanvas);
  // The area the document's canvas fills.
  QRect DocumentArea() const;
  // The status line's text now.
  QString StatusText() const;

  // What the canvas asks of the window (a hand move and the section
  // information are answered by the placement and report commands).
  void StudentsMovedByHand(const std::vector<std::shared_ptr<qvlStudentObject>>& students);
  bool ProcessUndoAction(const std::shared_ptr<zelk_UndoActionCore>& action) override;
  bool ProcessRedoAction(const std::shared_ptr<zelk_UndoActionCore>& action) override;
  QString GetSectionInfoStatsFields() override;
  std::shared_ptr<TextDictionary> GetStudentFieldAliasesLookupDict() override;
  bool SchedulingForNextYear() override;
  bool ShouldHideSectionDetails() override { return IsHidingSectionDetails(); }
  void StartWait(const QString& text) override { DoStartWait(text); }
  void UpdateWait() override { DoUpdateWait(); }
  void EndWait() override { DoEndWait(); }
  bool ShowingFloatingSectionWindow() override;
  void SetInfoFromSection(const std::shared_ptr<qvlSectionObject>& section, const QString& statsFields, bool nextYear,
                          bool hideDetails, const std::shared_ptr<TextDictionary>& aliases) override;

  // The progress window of a running save or load, or null.
  win_Progress* ProgressWindow() const { return pProgressWindow; }

 Q_SIGNALS:
  void pageShown(qint64 page);

 protected:
  void WriteDocument(const QString& path, Done done) override;
  void ReadDocument(const QString& path, Done done) override;
  bool DoCancelClose() override;
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void PageChanged(qint64 gradeLevel, qint64 page);
  void UndoOrRedo(bool undo);
  bool SwitchPageFromUndo(const std::shared_ptr<zelk_UndoActionCore>& action, bool undo);
  void BeginFileWork(const QString& text);
  void EndFileWork();
  std::vector<qvlWindowCommand> ShellCommands();

  std::unique_ptr<qvlDocument> m_document;
  std::unique_ptr<zelk_ThreadedTaskCore> pThreadedTask;
  std::unique_ptr<zelk_ThreadedTaskCore> m_fileTask;  // the running save or load
  cc_ControlBar* cc_ControlBar1 = nullptr;
  QStackedWidget* m_stack = nullptr;
  zelk_IG_CanvasView* m_view = nullptr;
  QWidget* m_waitPanel = nullptr;
  QLabel* l_WaitText = nullptr;
  QProgressBar* ProgressWheel1 = nullptr;
  win_Progress* pProgressWindow = nullptr;
  bool pPageChangeActionsShouldNotAffectUndoRedoStack = false;
  bool m_menuUpdatePending = false;
  // Each subsystem's commands object, then every command in registration
  // order; made last, so that they go first.
  std::vector<std::unique_ptr<qvlWindowCommands>> m_subsystems;
  std::vector<qvlWindowCommand> m_commands;
};
