/*
 * Runs the section editor for the document's add and edit commands and turns a saved result into
 * document changes. Each command first checks its context, then populates a qvlSectionEditor from
 * SourcesFor and hands it to the caller's RunEditor. The canvas and the undo center are touched
 * only after the editor reports a save. Edits write into the existing record, so their undo state
 * has to be captured before the editor runs, whereas the add commands build their step after the
 * save.
 */
#include "qvlSectionCommands.h"

#include "TextUtil.h"
#include "UserServices.h"
#include "qvlAutoLayout.h"
#include "qvlCanvas.h"
#include "qvlCanvasPage.h"
#include "qvlDependentSections.h"
#include "qvlDocument.h"
#include "qvlSectionLists.h"
#include "qvlSectionObject.h"
#include "zelk_CompoundUndoAction.h"
#include "zelk_IG_CanvasUndoActions.h"
#include "zelk_IG_ObjectUndoObject.h"
#include "zelk_PS_SectionData.h"
#include "zelk_PS_SectionDataSet.h"
#include "zelk_SimpleUndoAction.h"

namespace qvlSectionCommands {

namespace {

// Null when the document has no canvas or one of another type, so each caller has to test the
// result.
qvlCanvas* CanvasOf(const qvlDocument& document) { return dynamic_cast<qvlCanvas*>(document.Canvas()); }

// The refusals the two Add commands share; true when the command may go on.
bool MayAdd(const Context& context) {
  if (context.hidingSectionDetails) {
    ShowMessage(QStringLiteral("Adding sections has been disabled for this file."));
    return false;
  }
  if (context.scheduleSide) return false;
  if (context.busy) {
    Beep();
    return false;
  }
  return true;
}

// Unlike MayAdd, this lets the schedule side through: there the editor is opened with allowEdit
// false and can only show the section.
bool MayEdit(const Context& context) {
  if (context.hidingSectionDetails) {
    ShowMessage(QStringLiteral("Editing sections has been disabled for this file."));
    return false;
  }
  if (context.busy) {
    Beep();
    return false;
  }
  return true;
}

// A new record of the current page's grade and the document's school; null
// when the page holds no grade.
std::shared_ptr<zelk_PS::SectionData> NewRecord(const qvlDocument& document, const qvlCanvas& canvas) {
  const QString grade = GradeForNewSection(canvas);
  if (grade.isEmpty()) return nullptr;
  auto record = std::make_shared<zelk_PS::SectionData>();
  record->SetGradeLevel(grade);
  record->SetSchoolID(document.pSchoolID);
  return record;
}

}  // namespace

Context ContextOf(const qvlDocument& document, bool busy) {
  Context c;
  c.hidingSectionDetails = document.pFileSettings.HideSectionDetails();
  c.scheduleSide = document.pExportWillBeForScheduleSide;
  c.busy = busy;
  return c;
}

qvlSectionEditor::Sources SourcesFor(const qvlDocument& document, bool allowEdit) {
  qvlSectionEditor::Sources sources;
  // The list is created even when it stays empty, because the editor's Validate treats a null list
  // as an internal error and would refuse every save.
  auto deleted = std::make_shared<qvlSectionRules::DeletedRecords>();
  if (const qvlCanvas* canvas = CanvasOf(document)) {
    sources.set = canvas->GetFullSectionSet();
    for (const auto& d : canvas->GetDeletedSections())
      if (auto record = d.Record()) deleted->push_back(std::move(record));
  }
  sources.deletedSections = std::move(deleted);
  sources.terms = document.pTermsLookupDict;
  sources.teachers = document.pTeachers;
  sources.houses = document.pHouses;
  sources.teams = document.pTeams;
  sources.courses = document.pCourses;
  sources.allowTopLevelSectionsToBecomeDependent = false;
  sources.allowEdit = allowEdit;
  return sources;
}

QString GradeForNewSection(const qvlCanvas& canvas) {
  const auto page = canvas.GetDocumentPage(canvas.GetCurrentPage());
  if (!page) return {};
  // Blank grades are passed over and the result is trimmed: a page holding " ", " 9 " and "10"
  // gives "9".
  for (const QString& grade : page->GradesContained())
    if (!Text::IsBlank(grade)) return Text::Trim(grade);
  return {};
}

eOutcome AddNewSection(qvlDocument& document, const Context& context, const RunEditor& run,
                       std::shared_ptr<qvlSectionObject>* added) {
  qvlCanvas* canvas = CanvasOf(document);
  if (!canvas || !MayAdd(context)) return kRefused;
  auto record = NewRecord(document, *canvas);
  if (!record) return kRefused;
  qvlSectionEditor editor;
  editor.Populate(qvlSectionEditor::kNew, record, SourcesFor(document, true));
  // Set after Populate, which puts its own default title in place.
  editor.SetTitle(QStringLiteral("Edit New Section"));
  // The runner's answer alone is not enough; the editor must have been saved too. Leaving without
  // Cancel is fine here, since a new record was never taken out of the section set and has nothing
  // to be put back.
  if (!run || !run(editor, nullptr) || !editor.WasSaved()) return kCancelled;

  qvlAutoLayout layout(*canvas, canvas->LastWidth());
  // Runs while the new box is not on the page yet. A failure only beeps, and the section is still
  // added.
  if (!layout.RecalculateAutoObjectPositioningForCurrentPage()) Beep();
  const auto box = canvas->AddSection(record, zelk_IG_Canvas::kNotify);
  if (box) {
    box->SetWasAdded(true);
    layout.AutoPositionSection(*box, false);
    // The place can be asked for only once the box is on the canvas, and undoing the creation
    // needs it. Without a place no step is recorded, but the box stays.
    if (const auto place = canvas->GetObjectHierarchyInfo(box.get())) {
      // The selection change belongs to the same step, so that one undo
      // takes the new box away together with its selection.
      auto action = std::make_shared<zelk_IG_LegacyUndoAction>(AddSectionUndoName(), 1, 0);
      action->AddAffectedObject(std::make_shared<zelk_IG_ObjectUndoObject>(zelk_UndoActionCore::kCreate, box, place));
      action->AddAffectedObject(std::make_shared<zelk_IG_SelectionUndoObject>(*canvas->Selection()));
      canvas->AddActionToUndoCenter(action);
    } else {
      Beep();
    }
    // Comes after the step is built, so that the step holds the selection from before the new box
    // was selected.
    canvas->SelectObjectAndMakeVisible(box, false, false);
    if (added) *added = box;
  }
  canvas->SetDirty(true);
  return kDone;
}

eOutcome AddNewDependentOnlySection(qvlDocument& document, const Context& context, const RunEditor& run,
                                    std::shared_ptr<zelk_PS::SectionData>* added) {
  qvlCanvas* canvas = CanvasOf(document);
  if (!canvas || !MayAdd(context)) return kRefused;
  auto record = NewRecord(document, *canvas);
  if (!record) return kRefused;
  // Both flags are set before Populate. The editor reads the dependent flag to decide which rules
  // apply, and the added flag keeps its save from storing original data for a record that has no
  // earlier state.
  record->SetIsDependent(true);
  record->SetWasAdded(true);
  qvlSectionEditor editor;
  editor.Populate(qvlSectionEditor::kNew, record, SourcesFor(document, true));
  editor.SetTitle(QStringLiteral("Edit New Dependent Only Section"));
  if (!run || !run(editor, nullptr) || !editor.WasSaved()) return kCancelled;

  // Other steps restore the dependent-only set from their snapshots, so
  // adding to it must be a step of its own, or a later undo would drop or
  // bring back records behind this one's back.
  auto action = std::make_shared<zelk_SimpleUndoAction>(AddDependentOnlyUndoName(), zelk_UndoActionCore::kChange,
                                                        canvas->DependentSectionsObject());
  canvas->AddDependentSection(record);
  canvas->AddActionToUndoCenter(action);
  canvas->SetDirty(true);
  if (added) *added = record;
  return kDone;
}

eOutcome EditSection(qvlDocument& document, const Context& context, const std::shared_ptr<qvlSectionObject>& section,
                     const RunEditor& run) {
  qvlCanvas* canvas = CanvasOf(document);
  if (!canvas || !section || !MayEdit(context)) return kRefused;
  // A box without a record leaves the editor nothing to work on.
  if (!section->GetSectionData()) {
    Beep();
    return kRefused;
  }
  // Taken before the window opens: the state to go back to.
  auto action = std::make_shared<zelk_IG_LegacyUndoAction>(EditSectionUndoName(), 0, 0);
  action->AddAffectedObject(std::make_shared<zelk_IG_ObjectUndoObject>(zelk_UndoActionCore::kChange, section,
                                                                       canvas->GetObjectHierarchyInfo(section.get())));
  qvlSectionEditor editor;
  // On the schedule side the editor is view only: its Save then acts as Cancel, so the command
  // ends as kCancelled and the section stays as it was.
  editor.Populate(qvlSectionEditor::kExisting, section->GetSectionData(), SourcesFor(document, !context.scheduleSide));
  // The runner changes this local copy, so a cancelled edit leaves the box's label alone.
  QString masked = section->MaskedSectionLabel();
  const bool saved = run && run(editor, &masked);
  // Populate may have taken the record out of the section set. A runner that returns without
  // closing the editor would leave it missing there, so Cancel puts it back.
  if (!editor.IsClosed()) editor.Cancel();
  if (!saved || !editor.WasSaved()) return kCancelled;
  section->SetMaskedSectionLabel(qvlSectionRules::WithoutTabs(masked));
  // Follows the label and record changes, as the box is measured from what it now shows.
  section->UpdateDimensions();
  canvas->AddActionToUndoCenter(action);
  canvas->SetDirty(true);
  return kDone;
}

bool RunEditorOnRecord(qvlDocument& document, const Context& context,
                       const std::shared_ptr<zelk_PS::SectionData>& record, bool allowEdit, const RunEditor& run) {
  if (!record) return false;
  qvlSectionEditor editor;
  // Editing needs both the caller's permission and a document off the schedule side: allowEdit
  // true with scheduleSide true still gives a view-only editor.
  editor.Populate(qvlSectionEditor::kExisting, record, SourcesFor(document, allowEdit && !context.scheduleSide));
  const bool saved = run && run(editor, nullptr);
  // As in EditSection, an editor left open must be cancelled so that the record returns to its
  // set.
  if (!editor.IsClosed()) editor.Cancel();
  return saved && editor.WasSaved();
}

eOutcome EditDependentOnlySection(qvlDocument& document, const Context& context,
                                  const std::shared_ptr<zelk_PS::SectionData>& record, bool allowEdit,
                                  const RunEditor& run) {
  qvlCanvas* canvas = CanvasOf(document);
  if (!canvas || !record || !MayEdit(context)) return kRefused;
  // The step (the record and the dependent-only set as they were) is taken
  // before the editor opens; on Save it is recorded and the record's entry
  // follows its key.
  qvlSectionLists::RecordEdit edit(*canvas, qvlSectionLists::Row{nullptr, record});
  // MayEdit has already been passed at this point; RunEditorOnRecord itself checks neither hidden
  // details nor a busy document.
  if (!RunEditorOnRecord(document, context, record, allowEdit, run)) return kCancelled;
  edit.Finish();
  return kDone;
}

}  // namespace qvlSectionCommands
