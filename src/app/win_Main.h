#pragma once
// The window of one open document: the document canvas under a control bar,
// the wait display that covers the canvas while a background task runs, the
// saving and loading behind a progress window, menu enabling and the
// document's commands.

#include "qvlCanvasWindow.h"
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
class qvlImportRun;
struct qvlImportOptions;
struct qvlAutoDistributeOptions;
class qvlSectionObject;
class win_Import;
class qvlStudentObject;
class qvlContainerObject;
namespace zelk_PS {
class SectionData;
}
class win_Balance;
class win_PlacementRules;
class win_Progress;
class win_TeamCounts;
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

  // The commands of this window.
  bool HandleMenuItem(const QString& name) override;
  void EnableMenuItems(QMenuBar* bar) override;
  void DoUndo();
  void DoRedo();
  // Edit > Delete: what the Delete key does on the canvas.
  void DoDeleteSelection();
  // Edit > Copy: the picked students as rows on the clipboard.
  void DoCopyStudents();
  void DoSelectAll();
  void DoFileSettings();
  void DoMakeSelectedSectionDependentOnly();
  void DoAutoLayout();
  void DoAutoDistribute();
  void DoEvenOutSections();
  void DoCreateGroupsFromSelected();
  // "Select Students..." and "Move Selected Students Into Home Rooms"
  // (win_MainStudents.cpp), and the auto-distribute run both moves share.
  void DoSelectStudents();
  void DoMoveSelectedStudentsIntoHomeRooms();
  void RunAutoDistribute(const qvlAutoDistributeOptions& options);
  void DoDoubleClick();
  // The section editor's commands (win_MainSections.cpp).
  void DoAddNewSection();
  void DoAddNewDependentOnlySection();
  void DoEditSelectedSection();
  void EditSectionBox(const std::shared_ptr<qvlSectionObject>& section);
  // Runs the section editor on a section list's record (the list records
  // the undo step); true when it saved.
  bool EditListedSection(QWidget* parent, const std::shared_ptr<zelk_PS::SectionData>& record);
  // Versions (win_MainVersions.cpp): the versions window and "Save Version...".
  void DoShowVersions();
  void DoSaveVersion();
  // Lookup and lists (win_MainLists.cpp).
  void DoFindSection();
  void DoFindStudent();
  void DoShowCourses();
  void DoShowSectionList(int type);  // qvlSectionLists::eListType
  void DoShowStudentList(int type);  // qvlStudentLists::eListType
  void DoEditStudent(const std::shared_ptr<qvlStudentObject>& student, const std::shared_ptr<qvlContainerObject>& box);
  // Replaces how a listed section is opened (EditListedSection unless set;
  // tests).
  void SetEditListedSection(std::function<bool(QWidget*, const std::shared_ptr<zelk_PS::SectionData>&)> hook) {
    m_editListedSection = std::move(hook);
  }
  // Fills this new window by an import (win_MainImport.cpp): through the
  // import wizard (from a school database, or the sample database), or with
  // every choice given up front. A cancelled or failed import shows its
  // messages and closes the window.
  void DoImport(bool useSampleData);
  void DoImport(const qvlImportOptions& options);
  // The import wizard while it is open.
  win_Import* ImportWizard() const;
  // Export (win_MainExport.cpp): the menu commands, with their refusals, and
  // the runs behind them.
  bool ExportRefused();
  void FileExport_Action();
  void FileExportClassList_Action();
  void DoExport();
  void DoExportClassLists(const std::vector<std::shared_ptr<qvlSectionObject>>& sections, const QString& lineEnding);
  // Reports (win_MainReports.cpp): the admin modification report with its
  // refusal, the house and team counts, the fields of the section
  // information's stats and the balance view.
  void ViewShowAdminModificationReport_Action();
  void ShowAdminModificationReport();
  void DoShowHouseCounts();
  void DoShowTeamCounts();
  void DoShowCounts(qint64 type);
  void ChooseFieldsForSectionInfoStats();
  void DoShowBalance();
  win_TeamCounts* CountsWindow() const;
  win_Balance* BalanceWindow() const;
  // Placement rules (win_MainRules.cpp): the Students menu's rule commands,
  // the rules window, "Check Placement Rules", the warning after a hand move
  // in the status line, and the marks of sections with a broken rule.
  void DoKeepSelectedApart();
  void DoKeepSelectedTogether();
  void DoPinSelected();
  void DoUnpinSelected();
  void DoShowPlacementRules();
  void DoCheckPlacementRules();
  // Switches to the page of these students and selects them there.
  void ShowRuleStudents(const std::vector<qint64>& ids);
  win_PlacementRules* PlacementRulesWindow() const;
  // The status line's text now.
  QString StatusText() const;
  void StudentsMovedByHand(const std::vector<std::shared_ptr<qvlStudentObject>>& students);
  // The section marks follow the rules when the event loop is next free
  // (many changes, one evaluation); UpdateRuleMarks does it now.
  void ScheduleRuleMarks();
  void UpdateRuleMarks();

  // What the canvas asks of the window.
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
  void ScheduleMenuUpdate();
  void FinishLoad();
  void DoImport_Finished(win_Import& wizard);
  void ShowPageFromCommand(qint64 page);
  void AfterListCommand(bool changed);

  std::unique_ptr<qvlDocument> m_document;
  std::shared_ptr<qvlImportRun> m_import;  // the running import of a new window
  QPointer<win_Import> m_importWizard;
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
  std::function<bool(QWidget*, const std::shared_ptr<zelk_PS::SectionData>&)> m_editListedSection;
  QPointer<win_TeamCounts> m_countsWindow;
  QPointer<win_Balance> m_balanceWindow;
  QPointer<win_PlacementRules> m_rulesWindow;
  bool m_ruleMarksPending = false;
  void AfterRuleCommand(bool changed);
};
