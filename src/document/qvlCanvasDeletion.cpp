// Deleting from a document canvas (qvlCanvasDeletion.h).

#include "qvlCanvasDeletion.h"

#include "qvlCanvas.h"
#include "qvlCanvasUndoHooks.h"
#include "qvlDependentSections.h"
#include "qvlSectionObject.h"
#include "qvlStudentObject.h"
#include "UserServices.h"
#include "zelk_IG_CanvasUndoActions.h"
#include "zelk_IG_ObjectGroup.h"
#include "zelk_PS.h"

namespace qvlCanvasDeletion {

// The three checks come before DeleteSelectedObjects, so a refusal or a declined confirmation
// returns false with no step made and nothing passed to the deleted sets.
bool DeleteSelection(qvlCanvas& c) {
  if (!c.HasSelection()) {
    ShowMessage(QStringLiteral("Nothing is selected to delete."));
    return false;
  }
  if (c.SelectedSectionOrGroupContainsStudents()) {
    ShowMessage(QStringLiteral(
        "You cannot delete sections or groups that contain students, or students inside a section or group."));
    return false;
  }
  if (!c.ConfirmDelete()) return false;
  // The deleted records join the deleted sets from the step itself, in the
  // order its redo adds them again, so that redoing gives the same lists.
  const auto step = c.DeleteSelectedObjects(QStringLiteral("Delete Object"), QStringLiteral("Delete Objects"), nullptr);
  qvlCanvasUndoHooks::UpdateDeletedSets(c, step.get(), true);
  return true;
}

void StoreSelectedObjectsToBeDeleted(qvlCanvas& c) {
  for (const auto& o : c.Selection()->Members()) {
    // The casts sort the members by type. Students join without a WasAdded test, and a member that
    // is neither a section nor a student is passed over.
    if (auto section = std::dynamic_pointer_cast<qvlSectionObject>(o)) {
      if (!section->WasAdded()) c.AddSectionToDeletedSections(section);
    } else if (auto student = std::dynamic_pointer_cast<qvlStudentObject>(o)) {
      c.AddStudentToDeletedStudents(student);
    }
  }
}

bool MakeSectionDependentOnly(qvlCanvas& c, const std::shared_ptr<qvlSectionObject>& section) {
  if (!section || !section->GetSectionData()) return false;
  // A dependent-only section has no box, so students in this one would
  // leave the document with it.
  if (section->CountContainedObjects() > 0) return false;
  // The record is held on its own because the box is deleted further down while the record goes on
  // as a dependent section.
  const qvlCanvas::RecordPtr record = section->GetSectionData();
  auto compound = std::make_shared<zelk_CompoundUndoAction>(QStringLiteral("Make Section Dependent Only"),
                                                            zelk_UndoActionCore::kMultiple, 0, 0);
  // The place has to be read while the box is still on the canvas. If none is found, the removal
  // step is left out and the rest goes ahead after a beep.
  if (const auto place = c.GetObjectHierarchyInfo(section.get()))
    compound->AddAction(std::make_shared<zelk_IG_ObjectUndoAction>(QStringLiteral("Remove Section as Top Level"),
                                                                   zelk_UndoActionCore::kDelete, section, place));
  else
    Beep();
  // Copied before RemoveObjectFromSelection runs, so that the selection step built near the end
  // can compare the state before with the state after.
  const auto selectionBefore = c.Selection()->CopySelection();
  compound->AddAction(std::make_shared<zelk_SimpleUndoAction>(QStringLiteral("Modify Section Data"),
                                                              zelk_UndoActionCore::kChange, record));
  compound->AddAction(std::make_shared<zelk_SimpleUndoAction>(
      QStringLiteral("Modify Dependent Sections"), zelk_UndoActionCore::kChange, c.DependentSectionsObject()));
  // StoreOriginalData must run ahead of SetIsDependent, or the new flag would already be in what
  // it stores. A record that was added or is already modified skips it.
  if (!record->WasAdded() && !record->HasBeenModified(true) && !record->StoreOriginalData()) Beep();
  record->SetIsDependent(true);
  c.AddDependentSection(record);
  c.RemoveObjectFromSelection(section, 0, 0);
  c.DeleteObject(section.get(), qvlCanvas::kNotify);
  compound->AddAction(std::make_shared<zelk_IG_SelectionUndoAction>(selectionBefore.get(), c.Selection().get()));
  c.AddActionToUndoCenter(compound);
  c.RefreshAndUpdate();
  c.SetDirty(true);
  return true;
}

}  // namespace qvlCanvasDeletion
