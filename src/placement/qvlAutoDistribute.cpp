/*
 * Distributes the selected students of the current page over the given sections as one undoable
 * command. Run goes through Begin, which records the state before anything moves, then the build
 * step, the fill step and AD_Fill_Finished, which checks the outcome and commits it. The steps
 * hand over through members: the compound undo action, the taken students, the filler and its
 * rules model. Failures caught on the way go through Abandon, which walks the recorded changes
 * back.
 */
#include "qvlAutoDistribute.h"

#include "UserServices.h"
#include "qvlAutoLayout.h"
#include "qvlAutoPositionState.h"
#include "qvlEvenOutSections.h"
#include "qvlCanvas.h"
#include "qvlGroupObject.h"
#include "qvlPlacementRules.h"
#include "qvlRuleEvaluator.h"
#include "qvlSectionObject.h"
#include "qvlStudentObject.h"
#include "qvlTakeSelectedStudents.h"
#include "zelk_IG_CanvasUndoActions.h"
#include "zelk_IG_ObjectGroup.h"

#include <QRandomGenerator>

#include <unordered_set>

// ---------------------------------------------------------------- options

qint64 qvlAutoDistributeOptions::MatchType() const {
  // Both flags must be tested before either one alone, or a house-and-team request would end as
  // house only.
  if (matchHouse && matchTeam) return SectionFiller::kMatchHouseAndTeam;
  if (matchHouse) return SectionFiller::kMatchHouse;
  if (matchTeam) return SectionFiller::kMatchTeam;
  return SectionFiller::kMatchNone;
}

// An empty text means the fill may go ahead. Only alphabetical fill asks for a valid maximum in
// each section, and the first section without one settles the answer.
QString qvlAutoDistributeOptions::ProceedMessage() const {
  if (fillType != SectionFiller::kFillAlphabetical) return {};
  for (const auto& section : sections)
    if (section && !section->MaxEnrollmentIsValid()) return MaxEnrollmentMessage();
  return {};
}

// ---------------------------------------------------------------- the command

qvlAutoDistribute::qvlAutoDistribute(qvlCanvas& canvas, bool schedulingForNextYear, qint64 pageWidth)
    : m_canvas(canvas),
      m_schedulingForNextYear(schedulingForNextYear),
      m_pageWidth(pageWidth),
      m_starter([](const std::function<void()>& step) {
        // The default starter runs the step at once on the calling thread. A starter that returns
        // false makes Run abandon, while an exception from the step passes through to Run's
        // handler.
        step();
        return true;
      }) {}

// Ends a wait still open if the run was left without reaching its normal end; otherwise EndWait
// does nothing.
qvlAutoDistribute::~qvlAutoDistribute() { EndWait(); }

// Asks only when the selection holds students who are already assigned; with none, the answer is
// yes without a question.
bool qvlAutoDistribute::ConfirmReassign(const qvlCanvas& canvas) {
  if (canvas.CountSelectedAssignedStudents() == 0) return true;
  return UserServices::Instance().ConfirmWithButtons(ReassignQuestion(), QStringLiteral("Yes"), QStringLiteral("No"));
}

QString qvlAutoDistribute::InternalErrorMessage(const QString& code) {
  if (code == QLatin1String("SADS-FAR")) return QStringLiteral("Internal Error please contact tech support (SADS-FAR)");
  if (code == QLatin1String("SADS-SWM"))
    return QStringLiteral(
        "Internal error - some students went missing - do not save your changes - contact tech support. (SADS-SWM)");
  if (code == QLatin1String("SADS-LGN"))
    return QStringLiteral(
        "Internal error. Do not save your changes, as there could be data loss and/or corruption. Please contact "
        "tech support. (SADS-LGN)");
  // The home-room move's own code names no command in its message.
  if (code == QLatin1String("BSFHR"))
    return QStringLiteral("There was an internal problem (%1) - please contact tech support.").arg(code);
  // Codes without their own wording land here with the code filled in, so a failed fill step reads
  // "(F)".
  return QStringLiteral("There was an internal problem during auto-distribute (%1) - please contact tech support.")
      .arg(code);
}

qvlAutoDistribute::Result qvlAutoDistribute::Run(const qvlAutoDistributeOptions& options) {
  Begin(options);
  // Once the build step has run, the selected students are off the page:
  // whatever goes wrong after that (an exception included) must walk the
  // run back, or they would be lost with no undo step to bring them back.
  try {
    if (!m_starter([this] { AD_BuildSectionFiller_BeginTask(); }))
      return Abandon(m_options.buildStepCode, InternalErrorMessage(m_options.buildStepCode));
    if (!m_starter([this] { AD_Fill_BeginTask(); }))
      return Abandon(QStringLiteral("F"), InternalErrorMessage(QStringLiteral("F")));
    return AD_Fill_Finished();
  } catch (const std::exception&) {
    return Abandon(kExceptionCode, InternalErrorMessage(kExceptionCode));
  }
}

// Takes every snapshot that Abandon and the final checks rely on, so it must finish before the
// build step takes students off the page.
void qvlAutoDistribute::Begin(const qvlAutoDistributeOptions& options) {
  m_options = options;
  if (m_options.homeRoomField.isEmpty()) m_options.homeRoomField = QStringLiteral("HOME_ROOM");
  m_page = m_canvas.GetCurrentPage();
  // AD_Fill_Finished compares against this count, so it has to be read while the selected students
  // are still on the page.
  m_countBefore = m_canvas.CountStudentsForPage(m_page, true, true);
  m_wasDirty = m_canvas.IsDirty();
  m_undo = std::make_shared<zelk_CompoundUndoAction>(m_options.undoName, zelk_UndoActionCore::kMultiple, 0, 0);
  m_originalSelection = m_canvas.Selection()->CopySelection();
  // Placing the leftover group moves the page's running positions.
  if (const auto page = m_canvas.GetDocumentPage(m_page))
    m_undo->AddAction(std::make_shared<zelk_SimpleUndoAction>(
        QStringLiteral("Auto-Position"), zelk_UndoActionCore::kChange, std::make_shared<qvlAutoPositionState>(page)));
  // Section contents are recorded before the fill, so that undo can bring them back. A section
  // with no place in the document's hierarchy gets a beep and no undo entry.
  for (const auto& section : m_options.sections) {
    if (!section) continue;
    if (const auto place = m_canvas.GetObjectHierarchyInfo(section.get()))
      m_undo->AddAction(std::make_shared<zelk_IG_ObjectUndoAction>(
          QStringLiteral("Change contents and internal selection"), zelk_UndoActionCore::kChange, section, place));
    else
      Beep();
  }
  m_canvas.DoStartWait(m_options.waitText);
  m_waiting = true;
}

void qvlAutoDistribute::AD_BuildSectionFiller_BeginTask() {
  // An existing filler means the students were already taken; a second call must not take them
  // again.
  if (!m_undo || m_filler) return;
  m_taken = TakeSelectedStudents(m_canvas, m_page, m_undo.get());
  m_filler = std::make_unique<SectionFiller>(m_options.fillType, m_options.MatchType(), m_options.sections, m_taken,
                                             m_schedulingForNextYear, m_options.random);
  // The taken students are off the page now; the rules see them unplaced.
  if (!m_canvas.PlacementRules().IsEmpty()) {
    // The model is a member because the filler works with its evaluator during DoFill, which runs
    // in the next step.
    m_rulesModel = std::make_unique<qvlRulePageModel>(m_canvas, m_page, m_taken);
    m_filler->UseRules(*m_rulesModel);
  }
}

void qvlAutoDistribute::AD_Fill_BeginTask() {
  if (!m_filler) return;
  // The over-fill pass is never asked for here.
  m_fillResult = m_filler->DoFill(m_options.balancingFields, SectionFiller::kOverFillNone, m_options.homeRoomField);
}

qvlAutoDistribute::Result qvlAutoDistribute::AD_Fill_Finished() {
  if (!m_undo) return {};
  if (!m_filler) return Abandon({}, {});
  if (m_fillResult != 0) {
    // Result 1 means the filler had already run. Any other non-zero result walks back with no code
    // and no message.
    const QString code = m_fillResult == 1 ? QStringLiteral("SADS-FAR") : QString();
    return Abandon(code, code.isEmpty() ? QString() : InternalErrorMessage(code));
  }
  const auto leftovers = m_filler->GetLeftoverStudents();
  // No student may vanish: those on the page plus the leftovers, not yet put back, must equal the
  // count before. With 30 before and 3 left over, the page must now hold 27. The check therefore
  // has to come before the leftover group is added.
  if (qint64(m_canvas.CountStudentsForPage(m_page, true, true)) + qint64(leftovers.size()) != m_countBefore)
    return Abandon(QStringLiteral("SADS-SWM"), InternalErrorMessage(QStringLiteral("SADS-SWM")));

  Result result;
  if (m_options.optimise && m_options.fillType == SectionFiller::kFillRandom) {
    // Only the students this run placed move; the boxes were recorded
    // before the fill, so the moves belong to the same undo step.
    std::unordered_set<const qvlStudentObject*> placedHere;
    for (const auto& s : m_taken) placedHere.insert(s.get());
    qvlEvenOutOptions even;
    even.sections = m_options.sections;
    even.balancingFields = m_options.balancingFields;
    even.matchHouse = m_options.matchHouse;
    even.matchTeam = m_options.matchTeam;
    // A seed of 0 asks for a random one. The | binds tighter than the ?:, so only the drawn number
    // gets its lowest bit set (8 becomes 9), which keeps it from being 0.
    even.seed = m_options.optimiseSeed ? m_options.optimiseSeed : QRandomGenerator::global()->generate64() | 1u;
    even.budget = m_options.optimiseBudget;
    even.movable = [&placedHere](const qvlStudentObject& s) { return placedHere.count(&s) > 0; };
    const auto balanced = qvlEvenOutSections(m_canvas, m_schedulingForNextYear).RunInto(even, m_undo.get());
    result.optimised = true;
    result.balanceLines = balanced.summaryLines;
    result.balanceBeforeJson = balanced.beforeJson;
    result.balanceAfterJson = balanced.afterJson;
  }
  auto group = qvlGroupObject::Create(0, 0, QStringLiteral("Undistributed"));
  if (!group) return Abandon(QStringLiteral("SADS-LGN"), InternalErrorMessage(QStringLiteral("SADS-LGN")));
  for (const auto& s : leftovers) group->AddObject(s);
  // The group is created in any case but joins the page only when it holds someone.
  if (group->CountContainedObjects() >= 1) {
    m_canvas.AddGroup(group, m_page, zelk_IG_Canvas::kNotify);
    // Recorded at once, so that a failure while placing it still takes the
    // group away again when the run is walked back.
    if (const auto place = m_canvas.GetObjectHierarchyInfo(group.get()))
      m_undo->AddAction(std::make_shared<zelk_IG_ObjectUndoAction>(QStringLiteral("Create Leftover Group"),
                                                                   zelk_UndoActionCore::kCreate, group, place));
    else
      Beep();
    group->SetExpanded(true);
    qvlAutoLayout(m_canvas, m_pageWidth).AutoPositionGroup(*group, m_page);
    ShowMessage(LeftoverMessage());
    result.leftoverGroup = group;
  }
  if (m_canvas.Selection()->DoesNotMatch(*m_originalSelection))
    m_undo->AddAction(
        std::make_shared<zelk_IG_SelectionUndoAction>(m_originalSelection.get(), m_canvas.Selection().get()));
  // The whole run reaches the undo centre as a single step.
  if (m_undo->CountActions() >= 1) m_canvas.AddActionToUndoCenter(m_undo);

  // Placements are read back from the sections rather than from the filler, so moves made by the
  // balancing are included.
  std::unordered_set<const qvlStudentObject*> taken;
  for (const auto& s : m_taken) taken.insert(s.get());
  std::unordered_set<const qvlSectionObject*> seen;
  for (const auto& section : m_options.sections) {
    // A section listed twice is read once, or its students would be reported twice.
    if (!section || !seen.insert(section.get()).second) continue;
    for (qint64 n = 1; n <= section->CountContainedObjects(); ++n)
      if (auto s = section->GetStudent(n); s && taken.count(s.get())) result.placed.emplace_back(s, section);
  }
  result.leftovers = leftovers;
  result.outcome = kDone;
  result.changed = true;
  // Without the undo action, a further call of AD_Fill_Finished returns an empty result at once.
  m_undo.reset();
  EndWait();
  m_canvas.SetDirty(true);
  m_canvas.NotifyObjectsChanged();
  m_canvas.RefreshAndUpdate();
  return result;
}

qvlAutoDistribute::Result qvlAutoDistribute::Abandon(const QString& code, const QString& message) {
  Result result;
  result.errorCode = code;
  // Every student goes back where it was and the run leaves no trace.
  WalkBackPlacement(m_canvas, m_page, m_undo, m_originalSelection.get(), m_wasDirty);
  // The filler goes before the rules model, since it was set up to use that model's evaluator.
  m_filler.reset();
  m_rulesModel.reset();
  m_taken.clear();
  // The wait ends before the message is shown.
  EndWait();
  if (!message.isEmpty()) ShowMessage(message);
  return result;
}

void qvlAutoDistribute::EndWait() {
  if (!m_waiting) return;
  // Cleared before the call, so each started wait is ended at most once, even if EndWait is
  // entered again.
  m_waiting = false;
  m_canvas.DoEndWait();
}
