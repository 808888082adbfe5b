/*
 * Runs the balance optimiser on chosen sections and puts the result into the boxes. Optimise
 * builds the model, lets the page's rules mark it, scores the placement before and after the
 * search, and applies what was found. Run wraps this in an undo step and refreshes the canvas;
 * RunInto leaves both to its caller.
 */
#include "qvlEvenOutSections.h"

#include "SectionFiller.h"
#include "qvlBalanceRules.h"
#include "qvlCanvas.h"
#include "qvlSectionObject.h"
#include "qvlStudentObject.h"
#include "zelk_IG_CanvasUndoActions.h"

#include <unordered_set>

qint64 qvlEvenOutOptions::MatchType() const {
  // Both flags have to be tested first, or a run matching house and team would match the house
  // alone.
  if (matchHouse && matchTeam) return SectionFiller::kMatchHouseAndTeam;
  if (matchHouse) return SectionFiller::kMatchHouse;
  if (matchTeam) return SectionFiller::kMatchTeam;
  return SectionFiller::kMatchNone;
}

qvlEvenOutSections::Result qvlEvenOutSections::Optimise(const qvlEvenOutOptions& options) {
  qvlBalanceModel::Input input;
  input.sections = options.sections;
  input.fields = options.balancingFields;
  input.matchType = options.MatchType();
  input.nextYear = m_nextYear;
  input.movable = options.movable;
  qvlBalanceModel model(input);
  // The page's rules: pins stay, keep-together sets move whole, and every
  // step is asked of the evaluator.
  qvlBalanceRules rules(m_canvas, m_canvas.GetCurrentPage(), model);
  // Scored after the rules are built, because they write the friend requests that a score reads
  // when it is constructed.
  const qvlBalanceScore before(model.Problem(), model.Problem().section);
  qvlBalanceOptions search;
  search.seed = options.seed;
  search.budget = options.budget;
  const auto found = qvlOptimiseBalance(model.Problem(), search, rules.Gate());
  const qvlBalanceScore after(model.Problem(), found.placement);

  Result result;
  result.before = before.Summarise();
  result.after = after.Summarise();
  result.summaryLines = model.SummaryLines(before, after);
  result.beforeJson = model.SummaryJson(before);
  result.afterJson = model.SummaryJson(after);
  result.tried = found.tried;
  result.repaired = found.repaired;
  // Applied last, once both summaries are taken. The list of moved students also decides whether
  // the run counts as changed.
  result.moved = model.Apply(found.placement);
  result.changed = !result.moved.empty();
  return result;
}

// Does not mark the canvas dirty, notify it or refresh it, even when students moved.
qvlEvenOutSections::Result qvlEvenOutSections::RunInto(const qvlEvenOutOptions& options,
                                                       zelk_CompoundUndoAction* undo) {
  (void)undo;  // the caller recorded every section before the fill
  return Optimise(options);
}

qvlEvenOutSections::Result qvlEvenOutSections::Run(const qvlEvenOutOptions& options) {
  auto undo = std::make_shared<zelk_CompoundUndoAction>(UndoName(), zelk_UndoActionCore::kMultiple, 0, 0);
  // A section listed twice is recorded once, and null entries are passed over.
  std::unordered_set<const qvlSectionObject*> seen;
  for (const auto& section : options.sections) {
    if (!section || !seen.insert(section.get()).second) continue;
    if (const auto place = m_canvas.GetObjectHierarchyInfo(section.get()))
      undo->AddAction(std::make_shared<zelk_IG_ObjectUndoAction>(
          QStringLiteral("Change contents and internal selection"), zelk_UndoActionCore::kChange, section, place));
  }
  // The undo actions above have to be made before this call, while the boxes still hold their old
  // contents.
  Result result = Optimise(options);
  // With no student moved, the prepared step is dropped and the canvas is not marked dirty.
  if (!result.changed) return result;
  m_canvas.AddActionToUndoCenter(undo);
  m_canvas.SetDirty(true);
  m_canvas.NotifyObjectsChanged();
  m_canvas.RefreshAndUpdate();
  return result;
}
