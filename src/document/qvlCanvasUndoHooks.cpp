// Keeping the deleted sets right through undo and redo (qvlCanvasUndoHooks.h).

#include "qvlCanvasUndoHooks.h"

#include "qvlCanvas.h"
#include "qvlDeletedRecordUndoAction.h"
#include "qvlSectionObject.h"
#include "qvlStudentObject.h"
#include "qvlUndeleteUndoAction.h"
#include "zelk_CompoundUndoAction.h"
#include "zelk_IG_CanvasUndoActions.h"

namespace qvlCanvasUndoHooks {

namespace {
// One object action of a deletion step: a removed section (one the document
// had from the start) or student joins the deleted sets, or leaves them.
void UpdateFromDeletion(qvlCanvas& c, const zelk_UndoActionCore* action, bool deletionsHappen) {
  auto* objectAction = dynamic_cast<const zelk_IG_ObjectUndoAction*>(action);
  if (!objectAction || action->ActionType() != zelk_UndoActionCore::kDelete) return;
  const auto& object = objectAction->ObjectReference();
  if (auto section = std::dynamic_pointer_cast<qvlSectionObject>(object)) {
    if (section->WasAdded()) return;
    if (deletionsHappen)
      c.AddSectionToDeletedSections(section);
    else
      c.RemoveFromDeletedSections(section.get());
  } else if (auto student = std::dynamic_pointer_cast<qvlStudentObject>(object)) {
    if (deletionsHappen)
      c.AddStudentToDeletedStudents(student);
    else
      c.RemoveFromDeletedStudents(student.get());
  }
}
}  // namespace

void UpdateDeletedSets(qvlCanvas& c, const zelk_UndoActionCore* action, bool deletionsHappen) {
  if (!action) return;
  if (auto* moved = dynamic_cast<const qvlDeletedRecordUndoAction*>(action)) {
    // Undoing a deletion (or redoing an undelete) takes the record back out.
    if (moved->Deleted() == deletionsHappen) {
      if (moved->Record()) c.InsertIntoDeletedSections(moved->Deleted() ? -1 : moved->At(), {nullptr, moved->Record()});
    } else
      c.RemoveRecordFromDeletedSections(moved->Record().get());
    return;
  }
  if (auto* undelete = dynamic_cast<const qvlUndeleteUndoAction*>(action)) {
    // Undoing an undelete deletes again.
    const bool deleted = !deletionsHappen;
    const auto& object = undelete->ObjectReference();
    if (auto section = std::dynamic_pointer_cast<qvlSectionObject>(object)) {
      if (section->WasAdded()) return;
      if (deleted)
        c.InsertIntoDeletedSections(undelete->DeletedAt(), {section, nullptr});
      else
        c.RemoveFromDeletedSections(section.get());
    } else if (auto student = std::dynamic_pointer_cast<qvlStudentObject>(object)) {
      if (deleted)
        c.InsertIntoDeletedStudents(undelete->DeletedAt(), student);
      else
        c.RemoveFromDeletedStudents(student.get());
    }
    return;
  }
  if (auto* compound = dynamic_cast<const zelk_CompoundUndoAction*>(action)) {
    // Only the deletions of an objects action are deletions from the
    // document; a drop also "deletes" the loose objects it pours into a box.
    const bool deletions = dynamic_cast<const zelk_IG_ObjectsUndoAction*>(compound) != nullptr;
    for (qint64 i = 1; i <= compound->CountActions(); ++i) {
      const auto* sub = compound->Action(i).get();
      if (dynamic_cast<const zelk_CompoundUndoAction*>(sub) || dynamic_cast<const qvlUndeleteUndoAction*>(sub) ||
          dynamic_cast<const qvlDeletedRecordUndoAction*>(sub))
        UpdateDeletedSets(c, sub, deletionsHappen);
      else if (deletions)
        UpdateFromDeletion(c, sub, deletionsHappen);
    }
    return;
  }
}

}  // namespace qvlCanvasUndoHooks
