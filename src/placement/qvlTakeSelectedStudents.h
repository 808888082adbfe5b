#pragma once
// Takes the selected students of a page out of their places (loose, in
// groups, in sections), recording the removals in an undo action; a group
// the removal empties goes too. This is qvlCanvas::GetStudents (page,
// selected only, all places, removing), under the name the placement
// commands use.

#include <QtGlobal>

#include <memory>
#include <vector>

class qvlCanvas;
class qvlStudentObject;
class zelk_CompoundUndoAction;

std::vector<std::shared_ptr<qvlStudentObject>> TakeSelectedStudents(qvlCanvas& canvas, qint64 page,
                                                                    zelk_CompoundUndoAction* record);
