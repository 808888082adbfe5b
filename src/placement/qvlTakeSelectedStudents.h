#pragma once
// Takes the selected students of a page out of their places (loose, in
// groups, in sections), recording the removals in an undo action; a group
// the removal empties goes too. This is qvlCanvas::GetStudents (page,
// selected only, all places, removing), under the name the placement
// commands use; a pinned student picked in the section it is pinned to is
// left where it is (docs/placement.md).

#include <QtGlobal>

#include <memory>
#include <vector>

class qvlCanvas;
class qvlStudentObject;
class zelk_CompoundUndoAction;
class zelk_IG_ObjectSelection;

std::vector<std::shared_ptr<qvlStudentObject>> TakeSelectedStudents(qvlCanvas& canvas, qint64 page,
                                                                    zelk_CompoundUndoAction* record);

// How many students TakeSelectedStudents would take from page, changing
// nothing: the selected loose students and the rows picked inside sections
// and groups (a selected box alone gives none), less the students picked in
// the section they are pinned to, which stay. The placement commands are
// offered while this is at least one.
qint64 CountSelectedStudentsToTake(const qvlCanvas& canvas, qint64 page);

// Walks back what a placement command on page collected in undo since it
// took its students out: every student goes back where it was, new boxes
// go, the selection returns to original and the changed mark to wasDirty.
// Nothing is recorded; undo is released.
void WalkBackPlacement(qvlCanvas& canvas, qint64 page, std::shared_ptr<zelk_CompoundUndoAction>& undo,
                       const zelk_IG_ObjectSelection* original, bool wasDirty);
