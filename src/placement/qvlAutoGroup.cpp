/*
 * Runs one grouping as start, step and finish, which hand over through the members: the start
 * moves the selected students into m_pool and opens m_undo, the step empties the pool into groups,
 * and the finish counts the students before it hands m_undo to the canvas. A step that cannot
 * start or a count that does not add up goes to Abandon, which uses the same undo record to put
 * the page back. Without m_undo the step returns at once and the finish reports an internal error
 * without a message.
 */
#include "qvlAutoGroup.h"

#include "TextUtil.h"
#include "UserServices.h"
#include "qvlAutoLayout.h"
#include "qvlAutoPositionState.h"
#include "qvlCanvas.h"
#include "qvlGroupObject.h"
#include "qvlObject.h"
#include "qvlTakeSelectedStudents.h"
#include "zelk_IG_CanvasUndoActions.h"
#include "zelk_IG_ObjectGroup.h"

// The canvas and the alias dictionary are held by reference and must outlive this object. The
// default starter runs the step at once on the calling thread.
qvlAutoGroup::qvlAutoGroup(qvlCanvas& canvas, bool schedulingForNextYear, qint64 pageWidth,
                           const TextDictionary& aliases)
    : m_canvas(canvas),
      m_schedulingForNextYear(schedulingForNextYear),
      m_pageWidth(pageWidth),
      m_aliases(aliases),
      m_starter([](const std::function<void()>& step) {
        step();
        return true;
      }) {}

qvlAutoGroup::~qvlAutoGroup() { EndWait(); }

QString qvlAutoGroup::InternalErrorMessage(const QString& code) {
  return QStringLiteral("Internal error (%1) processing request. Please contact tech support.").arg(code);
}

qvlAutoGroup::Result qvlAutoGroup::Run(const qvlAutoGroupOptions& options) {
  if (!AutoGroupSelectedStudents(options)) {
    Result refused;
    refused.errorCode = QStringLiteral("AGSS1");
    return refused;
  }
  if (!m_starter([this] { AutoGroupSelectedStudents_BeginTask(); })) return Abandon(QStringLiteral("AGSS2"));
  // The finish reads the groups at once, so a starter must have completed the step when it returns
  // true; otherwise m_grouped is still false and the run ends with AGSS3.
  return AutoGroupSelectedStudents_Finished();
}

bool qvlAutoGroup::AutoGroupSelectedStudents(const qvlAutoGroupOptions& options) {
  // Checked before the wait and the undo record exist, so a refusal has nothing to walk back.
  for (const auto& field : options.fields)
    if (!field.options) {
      ShowMessage(InternalErrorMessage(QStringLiteral("AGSS1")));
      return false;
    }
  m_options = options;
  m_canvas.DoStartWait(QStringLiteral("Auto-Grouping..."));
  m_waiting = true;
  m_page = m_canvas.GetCurrentPage();
  m_wasDirty = m_canvas.IsDirty();
  m_originalSelection = m_canvas.Selection()->CopySelection();
  m_pool.clear();
  m_groups.clear();
  m_newGroups.clear();
  m_grouped = false;
  m_undo =
      std::make_shared<zelk_CompoundUndoAction>(QStringLiteral("Create Groups"), zelk_UndoActionCore::kMultiple, 0, 0);
  // The grouping step recalculates the page's running positions before it
  // places anything.
  if (const auto page = m_canvas.GetDocumentPage(m_page))
    m_undo->AddAction(std::make_shared<zelk_SimpleUndoAction>(
        QStringLiteral("Auto-Position"), zelk_UndoActionCore::kChange, std::make_shared<qvlAutoPositionState>(page)));
  m_pool = TakeSelectedStudents(m_canvas, m_page, m_undo.get());
  m_taken = qint64(m_pool.size());
  return true;
}

void qvlAutoGroup::AutoGroupSelectedStudents_BeginTask() {
  if (!m_undo || m_grouped) return;
  qvlAutoLayout(m_canvas, m_pageWidth).RecalculateAutoObjectPositioningForCurrentPage();
  qvlStudentPool::Placement where;
  where.pageWidth = m_pageWidth;
  where.undo = m_undo.get();
  where.schedulingForNextYear = m_schedulingForNextYear;
  where.aliases = &m_aliases;
  std::vector<qvlStudentPool::Field> fields;
  for (const auto& field : m_options.fields)
    if (!Text::IsBlank(field.name)) fields.push_back(field);
  if (!fields.empty()) {
    m_groups = qvlStudentPool::ExtractStudentsFromPoolToNewGroups(m_canvas, m_pool, fields, where);
    m_newGroups = m_groups;
  }
  const auto rest = qvlStudentPool::MakeGroupsFromRemainingStudentsInPool(m_canvas, m_pool, m_page, where);
  // No result leaves m_grouped false, which makes the finish abandon the run.
  if (!rest) return;
  m_groups.insert(m_groups.end(), rest->begin(), rest->end());
  // A single remaining group is selected with the others; two or more are reported in the result
  // but left unselected.
  if (rest->size() == 1) m_newGroups.push_back(rest->front());
  m_grouped = true;
}

qvlAutoGroup::Result qvlAutoGroup::AutoGroupSelectedStudents_Finished() {
  if (!m_undo) return {};
  // Every student taken out must sit in one of the new groups by now.
  qint64 grouped = 0;
  for (const auto& group : m_groups) grouped += group->CountContainedObjects();
  // With 30 students taken, groups holding 29 fail here even when the pool is empty.
  if (!m_grouped || !m_pool.empty() || grouped != m_taken) return Abandon(QStringLiteral("AGSS3"));

  m_canvas.SetDirty(true);
  if (!m_newGroups.empty()) {
    if (m_canvas.HasSelection()) m_canvas.UnselectAllObjects(false, false);
    for (const auto& group : m_newGroups) m_canvas.AddObjectToSelection(group, 1, 1);
    m_canvas.ProcessSelectionChanged();
    m_canvas.MakeSelectedObjectsVisible(false, false, 0, 0);
  }
  // Recorded last, once the new selection is final, so the undo step carries both selections.
  if (m_canvas.Selection()->DoesNotMatch(*m_originalSelection))
    m_undo->AddAction(
        std::make_shared<zelk_IG_SelectionUndoAction>(m_originalSelection.get(), m_canvas.Selection().get()));
  if (m_undo->CountActions() >= 1) m_canvas.AddActionToUndoCenter(m_undo);
  m_undo.reset();

  Result result;
  result.outcome = kDone;
  result.changed = true;
  result.groups = m_groups;
  EndWait();
  m_canvas.NotifyObjectsChanged();
  m_canvas.RefreshAndUpdate();
  return result;
}

qvlAutoGroup::Result qvlAutoGroup::Abandon(const QString& code) {
  Result result;
  result.errorCode = code;
  // Every student goes back where it was and the run leaves no trace.
  WalkBackPlacement(m_canvas, m_page, m_undo, m_originalSelection.get(), m_wasDirty);
  // The students are back in their places: none may stay waiting.
  m_pool.clear();
  m_groups.clear();
  m_newGroups.clear();
  EndWait();
  ShowMessage(InternalErrorMessage(code));
  return result;
}

void qvlAutoGroup::EndWait() {
  // The finish, Abandon and the destructor may each come here; the flag lets one DoEndWait answer
  // each DoStartWait.
  if (!m_waiting) return;
  m_waiting = false;
  m_canvas.DoEndWait();
}
