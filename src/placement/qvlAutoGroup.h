#pragma once
// The auto-group command after its dialog ("Create Group(s) From Selected
// Students..."): takes the selected students of the current page out of
// their places into a pool of its own, groups them by the chosen fields
// (one group per combination of values the grouping options give), puts the
// rest into one group "Group", selects the new groups and records all of it
// as one undo step "Create Groups". The window, the command-line tool and
// the tests all run it; it never sees a widget.
//
// Every student taken out ends in a group: one whose grade level has no page
// goes into the "Group" of the page it came from. A run that goes wrong
// inside walks every change back, so the page is as it was and no student
// is left waiting in the pool.

#include "Dictionary.h"
#include "qvlStudentPoolGrouping.h"

#include <QString>

#include <functional>
#include <memory>
#include <vector>

class qvlCanvas;
class zelk_CompoundUndoAction;
class zelk_IG_ObjectSelection;

// What the dialog (or the command line) chose.
struct qvlAutoGroupOptions {
  // The fields to group by, each with its options; none puts every student
  // into one group "Group".
  std::vector<qvlStudentPool::Field> fields;
};

class qvlAutoGroup {
 public:
  using StudentPtr = qvlStudentPool::StudentPtr;
  using GroupPtr = qvlStudentPool::GroupPtr;
  // Starts the grouping step; false when it could not be started.
  using StepStarter = std::function<bool(const std::function<void()>& step)>;

  enum eOutcome { kDone = 0, kInternalError = 1 };
  struct Result {
    eOutcome outcome = kInternalError;
    bool changed = false;          // false after an internal error: the page was put back
    QString errorCode;             // "AGSS1", "AGSS2", "AGSS3"
    std::vector<GroupPtr> groups;  // every group the run made, by field first, then "Group"
  };

  qvlAutoGroup(qvlCanvas& canvas, bool schedulingForNextYear, qint64 pageWidth, const TextDictionary& aliases);
  ~qvlAutoGroup();
  qvlAutoGroup(const qvlAutoGroup&) = delete;
  qvlAutoGroup& operator=(const qvlAutoGroup&) = delete;

  void SetStepStarter(StepStarter starter) { m_starter = std::move(starter); }

  // "Internal error (CODE) processing request. Please contact tech support."
  static QString InternalErrorMessage(const QString& code);

  // The whole run: start, the grouping step and the finish.
  Result Run(const qvlAutoGroupOptions& options);

  // The steps one by one, in this order (Run is made of them). Start is
  // false when the run was refused (a field without options).
  bool AutoGroupSelectedStudents(const qvlAutoGroupOptions& options);
  void AutoGroupSelectedStudents_BeginTask();
  Result AutoGroupSelectedStudents_Finished();
  // Ends a run that went wrong: every collected change is undone, so the
  // page is as it was, then the message is shown.
  Result Abandon(const QString& code);

  // Between the steps, for tests.
  const std::vector<StudentPtr>& Pool() const { return m_pool; }
  std::vector<StudentPtr>& PoolForTest() { return m_pool; }

 private:
  void EndWait();

  qvlCanvas& m_canvas;
  bool m_schedulingForNextYear;
  qint64 m_pageWidth;
  const TextDictionary& m_aliases;
  StepStarter m_starter;
  qvlAutoGroupOptions m_options;
  qint64 m_page = 0;
  bool m_wasDirty = false;
  bool m_waiting = false;
  bool m_grouped = false;  // the grouping step ran and every student found a group
  qint64 m_taken = 0;
  std::shared_ptr<zelk_CompoundUndoAction> m_undo;
  std::shared_ptr<zelk_IG_ObjectSelection> m_originalSelection;
  std::vector<StudentPtr> m_pool;
  std::vector<GroupPtr> m_groups;     // every new group
  std::vector<GroupPtr> m_newGroups;  // the ones the finish selects
};
