#pragma once
// Takes the selected students of a page out of their places (loose, in
// groups, in sections), recording each removal in an undo action; a group
// left empty goes too. The students come back in the canvas's own order:
// loose students from the last, then section rows, then group rows, each box
// from its last row.
//
// qvlCanvas::GetStudents does the same one student at a time, re-reading the
// selection's bounds and looking every student up by search for each
// removal; with thousands of selected students that is quadratic. Here the
// loose students leave their layer in one pass and the selection is told
// once, at the end.

#include <QtGlobal>

#include <memory>
#include <vector>

class qvlCanvas;
class qvlStudentObject;
class zelk_CompoundUndoAction;

std::vector<std::shared_ptr<qvlStudentObject>> TakeSelectedStudents(qvlCanvas& canvas, qint64 page,
                                                                    zelk_CompoundUndoAction* record);
